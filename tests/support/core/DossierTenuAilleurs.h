#pragma once
// Another program using a dossier: a program of its own (autre_programme,
// built with the tests) takes SQLite's lock of the file, as a program does
// for its own write or read, and keeps it until the object goes, or for the
// time given.

#include "ProcessusEnGroupe.h"

#include <QString>

class DossierTenuAilleurs {
public:
    enum class Verrou {
        Exclusif,  // BEGIN EXCLUSIVE: nobody else reads or writes
        Reserve,   // BEGIN IMMEDIATE: others still read, nobody else writes
        // A reader: the shared lock, taken without SQLite, so that a journal
        // left beside the file is neither replayed nor rolled back.
        Lecture,
    };

    // Held until the object goes, or for `millisecondes` when not negative.
    explicit DossierTenuAilleurs(const QString &path, Verrou verrou = Verrou::Exclusif, int millisecondes = -1);
    ~DossierTenuAilleurs() { libere(); }
    DossierTenuAilleurs(const DossierTenuAilleurs &) = delete;
    DossierTenuAilleurs &operator=(const DossierTenuAilleurs &) = delete;

    // True once the other program holds the lock.
    bool tenu() const { return tenu_; }
    // The other program lets the file go and ends.
    void libere();

private:
    ProcessusEnGroupe autre_;
    bool tenu_ = false;
};
