#pragma once
// A big, realistic dossier for benchmarks and load tests: years of contracts
// over many employers, with expenses and their links, rights periods,
// allowances, leave and tax payments, and social-security periods. Written
// through the real schema and creation path, in one transaction. The same
// options always give the same dossier.

#include "datafile/Fichiers.h"

#include <QDate>
#include <QString>

#include <optional>

class LargeDossier {
public:
    struct Options {
        int annees = 20;
        // The day the dossier is made on: the last year ends with it, later
        // contracts are planned ones.
        QDate aujourdhui = QDate::currentDate();
        quint64 graine = 0x5452414D454C4FULL;
        // Locks the dossier with this password, as a new dossier's lock does.
        std::optional<QString> motDePasse;
    };

    // Why a dossier of these options cannot be made: its dates would run
    // outside the days a dossier holds (saisie::premierJour to dernierJour),
    // or the number of years is not 1 to 100. Empty when it can.
    static QString refus(const Options &options);

    static Fichiers::Resultat cree(const QString &path, const Options &options);
};
