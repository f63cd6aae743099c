#pragma once
// The catalogue from which quote lines are taken: groups (table prestations)
// and their items (table prestationstypes). Labels stay unique: a second
// group or item of the same non-empty label is refused, and what a quote line
// uses cannot be deleted.

#include "base/Sqlite.h"
#include "manager/ResultatManager.h"

#include <QList>
#include <QString>

#include <optional>

struct GroupeDePrestations {
    int id = 0;
    QString libelle;
};

struct Prestation {
    int id = 0;
    int groupeId = 0;
    QString libelle;
    double montant = 0;
    QString note;
    bool parPersonne = false;
};

class Prestations {
public:
    explicit Prestations(const sql::Connection &db) : db_(db) {}

    // Groups by label, ascending (SQLite's byte order).
    QList<GroupeDePrestations> groupes() const;
    // The items of a group, in the order they were added.
    QList<Prestation> prestationsDuGroupe(int groupeId) const;
    std::optional<Prestation> prestation(int id) const;

    // An empty label is not checked for duplicates and is stored empty.
    ResultatManager ajouteGroupe(const QString &libelle) const;
    // A price that is no number or past Functions::montantMaximal is refused.
    ResultatManager ajoutePrestation(int groupeId, const QString &libelle, double montant, const QString &note,
                                     bool parPersonne) const;
    // Refused while a quote line uses the group's items or the item.
    ResultatManager supprimeGroupe(int id) const;
    ResultatManager supprimePrestation(int id) const;

private:
    const sql::Connection &db_;
};
