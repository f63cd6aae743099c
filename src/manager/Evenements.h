#pragma once
// Events (table evenements): a dated performance for an employer by one
// structure, optionally linked to the quote that sold it. Each event has one
// payments row (table evenementspaiements): the ids of the employees to pay,
// fixed when the event is saved from its structure's members, and the ids of
// those already paid.

#include "base/Sqlite.h"
#include "manager/ResultatManager.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Evenement {
    int id = 0;
    QDate date;
    QString dateStockee;
    QString nom;
    int propositionId = 0;
    int employeurId = 0;
    int structureId = 0;
    QString employeur;   // empty when the employer is gone
    QString structure;   // empty when the structure is gone
    int nonPayes = 0;
};

struct PaiementDEvenement {
    int employeId = 0;
    QString prenom;  // empty when the employee is gone
    QString nom;
    bool paye = false;
};

// The three lists of an event: to pay, paid (as stored, "" elements
// included) and not yet paid, in the order of the first.
struct ListesDEvenement {
    QStringList salaries;
    QStringList payes;
    QStringList nonPayes;
};

struct EvenementAEnregistrer {
    QDate date;
    QString nom;
    int propositionId = 0;  // 0: not linked to a quote
    int employeurId = 0;
    int structureId = 0;
};

class Evenements {
public:
    explicit Evenements(const sql::Connection &db) : db_(db) {}

    // The latest first.
    QList<Evenement> liste() const;
    std::optional<Evenement> evenement(int id) const;
    ListesDEvenement listes(int id) const;
    QList<PaiementDEvenement> paiements(int id) const;

    // id 0 makes a new event with its payments row; another id rewrites the
    // event and its list of employees to pay, keeping those paid. Either only
    // with a name, stored without the blanks around it (saisie::nom):
    // otherwise nothing is written and the refusal names the field.
    ResultatManager enregistre(int id, const EvenementAEnregistrer &evenement) const;
    // The event and its payments row go together.
    ResultatManager supprime(int id) const;
    // Ticks or unticks one employee as paid.
    ResultatManager basculePaiement(int id, int employeId) const;

private:
    const sql::Connection &db_;
};
