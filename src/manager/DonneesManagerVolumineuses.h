#pragma once
// The manager module's part of a big dossier for benchmarks: about 500 quotes
// of 5 lines, a catalogue of 40 items in 8 groups, 6 discounts, 30 employees
// in 6 structures and 100 events with their payments. Added to an existing
// dossier (its employers are used, none is made) in one transaction, from a
// random stream of its own: the same options always give the same rows.

#include "manager/ResultatManager.h"

#include <QDate>
#include <QString>

class DonneesManagerVolumineuses {
public:
    struct Options {
        QDate aujourdhui = QDate::currentDate();
        quint64 graine = 0x4D414E41474552ULL;
        int propositions = 500;
        int lignesParProposition = 5;
        int evenements = 100;
    };

    // Why no rows can be dated from options.aujourdhui: the quotes run from
    // five years before it to ninety days after, the events three years back,
    // and every date must be one a date field takes. Empty when they can.
    static QString refus(const Options &options);
    // Refuses what refus refuses before anything is written.
    static ResultatManager ajoute(const QString &path, const Options &options);
};
