#pragma once
// The analysis and simulation runs of the unemployment-insurance screen, as
// core operations. A run reads the screen's choices as plain values, drives
// one engine (Analyses or Simulation) through its steps, and writes what the
// screen shows into an EcranPoleEmploi: the report, the four grids, the
// visibility of the allowance grid and the net daily allowance. The screen
// keeps one EcranPoleEmploi and renders it after each run: a run changes only
// what it is meant to change and leaves the rest as the previous run left it.

#include "base/TextView.h"
#include "rules/FiltreContrats.h"
#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the runs show on the screen.
struct EcranPoleEmploi {
    TextView report;
    // An insertion takes effect only while the report is editable; clearing
    // works either way. The screen's window description sets it at first.
    bool reportEditable = true;
    bool reportVisible = true;  // its scroll view
    QList<LabelValueRow> periode;       // "Depuis le", "Jusqu'au", ...
    QList<LabelValueRow> heures;        // "Prestations", ..., "Total"
    QList<LabelValueRow> montants;      // "Salaires bruts", "Bruts abattus retenus"
    QList<LabelValueRow> allocations;   // the five allowance rows
    bool allocationsVisibles = false;   // the allowance grid
    QString prochaineAllocation;        // the net daily allowance, as currency

    // What the screen's option actions do: clear the report, empty the grids.
    void reinitialise();
};

// The screen's choices that a run reads.
struct ReglagesPoleEmploi {
    QString file;                     // the open data file, "" when none
    bool securiteSociale = false;     // count the social-security periods
    QDate periodFrom;                 // the simulation window
    QDate periodTo;
    // The contracts pop-up: all, done, planned; none keeps the engine's own filter.
    std::optional<TriContrats> contracts = TriContrats::Tous;
    bool allocationTransitoire = false;
    // The screen remembers the simulation window in the dossier; a tool that
    // only reads the dossier does not.
    bool retientFenetre = true;
    // The day the run is made on (the age of the worker, the hours table).
    QDate aujourdhui = QDate::currentDate();
};

// Which run a dispatch made.
enum class RunPoleEmploi {
    Aucun,           // nothing ran (a simulation whose last day is before 2007-04-01)
    AucunFichier,    // no file open: the alert was shown
    AucunContrat,    // no hours of contracts done since the opening of rights
    Analyse2003,
    Analyse2007,
    Analyse2016,
    Simulation2007,
    Simulation2016,
};

class PoleEmploiRuns {
public:
    PoleEmploiRuns() = delete;

    // The analysis action: checks the file and the hours since the opening of
    // rights, then runs the analysis of the rule set of the last worked day.
    static RunPoleEmploi analyses(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran);
    // The rule set of 2003 has no analysis: the screen keeps what it shows.
    static void analysesProtocole2003(EcranPoleEmploi &ecran);

    // The Go action on the simulation: the last worked day of the window
    // chooses the 2016 simulation from 2016-08-01 on, else the 2007 one from
    // 2007-04-01 on, else none.
    static RunPoleEmploi lanceSimulation(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran);
    // The last worked day of the window under the contract filter (the window
    // end when no contract counts).
    static QDate dernierJourDeLaFenetre(const ReglagesPoleEmploi &reglages);
    static void simulation(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran);
    static void simulation_2016(const ReglagesPoleEmploi &reglages, EcranPoleEmploi &ecran);

    static QString messageAucunFichier();
};
