#pragma once
// The printed reports of the dashboard and of the unemployment-insurance
// screen, composed from what the screen shows, and the self-employed sworn
// statement. Each composes into a TextView; the screen prints it.

#include "base/TextView.h"
#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

// What the dashboard's report reads of the screen.
struct DonneesRapportTableauDeBord {
    QList<QVariantMap> statistiques;  // "Ce mois-ci", "Période"
    QList<QVariantMap> liste;         // the dashboard list: headings, items, "Totaux"
    QString periodeReference;         // the reference-period ring's label
    QString situation;                // the hours label
    QString dossierValidable;         // the re-examination message
    // Sections ("TDB_ImpressionsCompteRendu", "...JourJ", "...ListeContrats", "...JoursHeures").
    bool compteRendu = true;
    bool jourJ = true;
    bool listeContrats = true;
    bool joursHeures = true;
};

// What the unemployment-insurance reports read of the screen.
struct DonneesRapportPoleEmploi {
    int mode = 0;  // 0 monthly declaration, 1 analyses, 2 simulation
    QList<LabelValueRow> periode;
    QList<LabelValueRow> heures;
    QList<LabelValueRow> montants;
    QList<LabelValueRow> allocations;
    QList<QVariantMap> contrats;     // the monthly declaration's list
    QString nextAllocation;          // the estimate message
    const TextView *report = nullptr;  // the analysis or simulation text
    bool compteRendu = true;        // item 2 of the print menu
    bool explicationsOuListe = true;  // item 3 (modes 1 and 2) or 4 (mode 0)
};

class Rapports {
public:
    Rapports() = delete;

    // "Activité dans la période de référence", with the dates of the current
    // period read from the file.
    static void tableauDeBord(const QString &path, const DonneesRapportTableauDeBord &donnees,
                              const QDate &aujourdhui, TextView &view);
    static QString nomTableauDeBord() { return QStringLiteral("Activité dans la période de référence"); }

    // "Actualisation mensuelle", "Analyses des droits" or "Simulation de droits".
    static void poleEmploi(const DonneesRapportPoleEmploi &donnees, TextView &view);
    // The job title: "Actualisation mensuelle <year> <month>" of the month
    // declared (mois: 0 previous, 1 current), "Analyse des droits en cours
    // <y> <m> <d>" or "Simulation de droits <y> <m> <d>".
    static QString titrePoleEmploi(int mode, int mois, const QDate &aujourdhui);

    // The sworn statement of no self-employed income in the month before today.
    static void attestationAE(const QString &path, const QDate &aujourdhui, TextView &view);
    static QString titreAttestationAE() { return QStringLiteral("Attestation AE"); }

    // A number as plain text: a point, at most seven significant digits.
    static QString texteSimple(const QVariant &value);
};
