#pragma once
// The monthly declaration of the unemployment-insurance screen: the contracts
// done in the previous or the current calendar month, the period, hours and
// amounts grids, the estimate of the next allowance with its franchise days,
// and what the screen shows around them. Also the empty grids of the screen
// and the recording of the estimate among the allowances received.

#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

struct EcranPoleEmploi;

struct Declaration {
    int annee = 0;  // the month declared
    int mois = 0;
    QList<QVariantMap> contrats;  // "Du", "Au", "Heures", "Bruts abattus", "Bruts", "Raison sociale", "Type"
    QList<LabelValueRow> periode;
    QList<LabelValueRow> heures;
    QList<LabelValueRow> montants;

    // Empty when the profile lacks the daily rate (or, for rights opened
    // before 1 April 2007, the reference daily wage).
    std::optional<double> estimation;
    int franchiseCongesPayes = 0;
    int franchiseSalaires = 0;
    bool franchisesVisibles = false;

    QString nextAllocation;
    bool nextAllocationVisible = false;
    QString nextAllocationAmout;
    // The estimate can be added to the allowances received: there is one, of
    // at least a cent. Otherwise nothing is offered and the title is empty.
    bool ajouterHistoriqueVisible = false;
    QString titreAjouterHistorique;
    bool rappelDeclarationAEVisible = false;
    bool plusDeDouzeVisible = false;
};

class DeclarationMensuelle {
public:
    DeclarationMensuelle() = delete;

    // mois: 0 the previous calendar month, 1 the current one. Nothing is written.
    static Declaration actualisationMensuelle(const QString &path, int mois, const QDate &aujourdhui);

    // The period grid: first and last day of the month, "Journées analysées"
    // empty, the days and the grouped periods.
    static QList<LabelValueRow> statistiques(int mois, int totalJours, int periodesGroupees, const QDate &aujourdhui);
    // First day of the declared month.
    static QDate premierJour(int mois, const QDate &aujourdhui);

    // The screen's grids with their labels and empty values, the report empty.
    static void initialiseGrillesPoleEmploi(EcranPoleEmploi &ecran);
    static QList<LabelValueRow> grillePeriodeVide();
    static QList<LabelValueRow> grilleHeuresVide();
    static QList<LabelValueRow> grilleMontantsVide();
    static QList<LabelValueRow> grilleAllocationsVide();

    // An estimate worth adding: one of at least a cent once rounded.
    static bool versementAAjouter(const std::optional<double> &estimation);
    // Records the estimate as an allowance received today, rounded to the
    // cent. False when nothing was written: no estimate worth adding, or the
    // write failed.
    static bool addToHistory(const QString &path, const std::optional<double> &estimation, const QDate &aujourdhui);
    static QString messageAjoute() { return QStringLiteral("Le versement a bien été ajouté à l'historique."); }
    static QString messageNonAjoute() { return QStringLiteral("Le versement n'a pas pu être ajouté à l'historique."); }

    static QString messageSansFichier()
    {
        return QStringLiteral("Pour estimer votre prochaine allocation, ouvrez d'abord un fichier.");
    }
    static QString messageSansTaux()
    {
        return QStringLiteral("Pour estimer votre prochaine allocation, indiquez le taux journalier dans le Profil.");
    }
};
