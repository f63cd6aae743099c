#pragma once
// Discounts (table remises): a percentage (type 0, "%") or a fixed amount in
// euros (type 1, "€"), with a note. Row 1, "Aucune remise", stands for no
// discount: it is never listed and never deleted. No two discounts share an
// amount and a type.

#include "base/Sqlite.h"
#include "manager/MontantsProposition.h"
#include "manager/ResultatManager.h"

#include <QList>
#include <QString>

#include <optional>

struct Remise {
    int id = 0;
    double montant = 0;
    int type = 0;
    QString note;

    RemiseAppliquee appliquee() const { return {id, type, montant}; }
    // "%" for type 0, "€" for type 1, "" otherwise.
    QString unite() const;
    // The editor's title: two decimals with grouping, "10,00 %", "1 000,00 €".
    QString titreEditeur() const;
    // The discounts window's title: no decimals for a whole amount, up to three
    // otherwise, "10 %", "12,5 %", "200 €".
    QString titreFenetre() const;
};

class Remises {
public:
    explicit Remises(const sql::Connection &db) : db_(db) {}

    // Every discount but row 1, percentages first.
    QList<Remise> liste() const;
    // Any row, row 1 included.
    std::optional<Remise> remise(int id) const;

    // type 0 (%) or 1 (€). Refused when a discount of that amount and type
    // exists, a percentage outside 0 to 100, a negative amount in euros and
    // an amount past Functions::montantMaximal.
    ResultatManager ajoute(double montant, int type, const QString &note, const QString &titre) const;
    // Refused while a quote line carries it; row 1 is never deleted.
    ResultatManager supprime(int id) const;

private:
    const sql::Connection &db_;
};
