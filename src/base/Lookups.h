#pragma once
// The lookups of the dossier's reference tables and of the user's row, on a
// given connection. Functions runs them on a connection of its own for one
// call, a record object on its own connection: one query for both forms.

#include "base/Sqlite.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class PopUpMenu;

namespace lookups {

// Label to id: "SELECT <idColumn> FROM <table> WHERE <keyColumn> = ?;". The
// names are the program's own, never user text.
int idForLabel(const sql::Connection &db, const char *table, const char *idColumn, const char *keyColumn,
               const QString &label);
// Id to label.
QString labelForId(const sql::Connection &db, const char *table, const char *labelColumn, const char *idColumn,
                   int id);

int contratTypeOuTypeAEId(const sql::Connection &db, const QString &label);
QString abattementDepuisId(const sql::Connection &db, int id);
QString discountTypeFromId(const sql::Connection &db, int id);
int discountIdFromTitle(const sql::Connection &db, const QString &title, const QString &unit);
int delayIdFromNumber(const sql::Connection &db, int number, const QString &unit);

// A calendar-day range on a stored date column: the column's day lies within
// [debut, fin]. Stored texts begin with the day "yyyy-MM-dd", whatever follows.
QString entreLesJours(const char *column);
void ajouteLesJours(std::vector<sql::Arg> &args, const QDate &debut, const QDate &fin);

// Sum of ss_incidence_periode of the social-security periods beginning within the days.
int allongement(const sql::Connection &db, const QDate &debut, const QDate &fin);

// The current rights period of the user's profile.
struct PeriodeEnCours {
    QDate debut;
    QDate fin;           // the stored end
    int allongement = 0; // days added by the social-security periods inside it
    QDate finAllongee() const { return allongement >= 1 ? fin.addDays(allongement) : fin; }
};
// Invalid dates when there is none.
PeriodeEnCours bornesPeriodeEnCours(const sql::Connection &db);

QString emploiUtilisateur(const sql::Connection &db);
QString dateOuvertureDroitsTexte(const sql::Connection &db);
QString periodeEnCours(const sql::Connection &db);
int idPeriodeLaPlusRecente(const sql::Connection &db);

// Fills a menu from the first column of the statement's rows.
struct FillRule {
    bool emptiesFirst = false;
    bool needsRows = false;
    const char *countedTable = nullptr;
    bool enables = false;
};
void fill(PopUpMenu &menu, const sql::Connection &db, const QString &statement, const FillRule &rule);
void fillDelais(PopUpMenu &menu, const sql::Connection &db);

} // namespace lookups
