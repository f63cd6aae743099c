#pragma once
// The expenses screen's figures: the list of expenses for a period, a
// category filter and the orphans switch; the totals by category, the
// kilometre total and the totals by employer; the printed report. Distances
// (category 1) and euros are never added together.

#include "base/Functions.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TextView;

// What the screen's period pop-up, pickers and filters hold.
struct FiltresFrais {
    int periode = 0;  // 0 all expenses, 1 current rights period, 2 current year, 3 chosen dates
    QDate du, au;     // the pickers (chosen dates)
    bool filtreCategorie = false;
    int categorie = 1;
    bool orphelins = false;
    QDate aujourdhui = QDate::currentDate();
};

struct TotauxFrais {
    QList<QVariantMap> parCategorie;  // "Category", "Amount": euros, categories other than 1
    QList<QVariantMap> kilometres;    // at most one row, category 1
    QList<QVariantMap> parEmployeur;  // "Company", "km", "depenses", "Amount" (text "<km> km")
    double totalEuros = 0;
};

struct SectionsRapportFrais {
    bool filtres = true;
    bool liste = true;
};

class NotesDeFrais {
public:
    NotesDeFrais() = delete;

    // The titles of the period pop-up, by FiltresFrais::periode.
    static QStringList periodes();
    // The span of the period (Functions::bornesDePeriode): no bound for all expenses.
    static BornesDePeriode bornes(const FiltresFrais &filtres, const QString &path);
    // ExpenseRow: "Id Frais", "Date", "Date SQLite", "Categorie", "Id Categorie",
    // "Montant", "Repaid", "KmOuEuro", "Note", "Fichier". An expense comes once per
    // contract link; the rows come in no particular order.
    static QList<QVariantMap> listItems(const QString &path, const FiltresFrais &filtres);
    // The filters do not apply; the period applies to the category and
    // kilometre totals, never to the employer totals.
    static TotauxFrais listByCategoryAndEmployer(const QString &path, const FiltresFrais &filtres);
    // The title of the unit column: "Km", "Euros" or "Km/Euros".
    static QString titreColonneUnite(const FiltresFrais &filtres);

    // The category names in alphabetical order, and the lookups by name and id.
    static QStringList tousLesTypesDeFrais(const QString &path);
    // Every category as id and name, by name; two categories may share a name.
    struct Categorie {
        int id = 0;
        QString nom;
    };
    static QList<Categorie> categories(const QString &path);
    static int retrouveIdFraisType(const QString &name, const QString &path);
    static QString retrouveTypeFromId(int id, const QString &path);

    // The printed report: the filters in force and the rows as listed.
    // `categorieAffichee` is the filter pop-up's name, printed when `fraisTous` is 1.
    static void composeRapport(TextView &view, const SectionsRapportFrais &sections, const FiltresFrais &filtres,
                               const QString &path, int fraisTous, const QString &categorieAffichee,
                               const QList<QVariantMap> &lignes);
    // The sections "fraistous", "fraisperiode" and "fraisannee" of the PDF
    // dossier: every expense of all dates, of the current rights period or of
    // the current year, by date, both report sections. False for another name
    // or without a file.
    static bool composeRapportDossierPdf(const QString &reportName, const QString &path, const QDate &aujourdhui,
                                         TextView &view);
    // The period line of the report's filters, after "Période" and a tab.
    static QString lignePeriode(const FiltresFrais &filtres, const QString &path);
};
