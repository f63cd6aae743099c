#pragma once
// The read-only lists a quote refers to: validity delays (table delais),
// employer statuses (qualites) and the employers themselves, read with the
// module's own queries. Employers are written only by the employer record.

#include "base/Sqlite.h"

#include <QList>
#include <QString>

#include <optional>

struct Delai {
    int id = 0;
    int nombre = 0;
    int type = 0;  // 0 days, 1 months
    // "jours", "mois", or "" for another type.
    QString unite() const;
    // "15 jours", "2 mois".
    QString titre() const;
};

struct Qualite {
    int id = 0;
    QString libelle;
};

struct EmployeurDeProposition {
    int id = 0;
    QString raisonSociale;
    QString adresse;
    QString codePostal;
    QString commune;
    int qualiteId = 0;
    QString licenceSpectacle;
};

class References {
public:
    explicit References(const sql::Connection &db) : db_(db) {}

    // By type, then number: "7 jours", "15 jours", "1 mois", "2 mois".
    QList<Delai> delais() const;
    std::optional<Delai> delai(int id) const;
    // By label, ascending.
    QList<Qualite> qualites() const;
    QString qualite(int id) const;
    // Every employer by name, ascending (id and name only).
    QList<EmployeurDeProposition> employeurs() const;
    std::optional<EmployeurDeProposition> employeur(int id) const;

private:
    const sql::Connection &db_;
};
