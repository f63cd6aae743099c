#pragma once
// The people paid for events (table employes) and the structures they form
// (table structures). Membership is stored twice, in mirrored id lists:
// e_structures of an employee and s_employes of a structure; every change
// writes both, together.

#include "base/Sqlite.h"
#include "manager/ResultatManager.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct Employe {
    int id = 0;
    QString structures;  // e_structures
    QString prenom;
    QString nom;
    QString adresse;
    QString codePostal;
    QString ville;
    QDate naissance;
    QString naissanceStockee;  // e_dob as stored
    QString lieuNaissance;
    QString nir;
    QString fonction;
};

struct MembreDeStructure {
    int employeId = 0;
    QString nom;
    QString prenom;
    QString nomPrenom() const { return nom + QLatin1Char(' ') + prenom; }
};

struct StructureEtMembres {
    int id = 0;
    QString nom;
    QList<MembreDeStructure> membres;
    // "0 membre", "1 membre", "2 membres".
    QString libelleMembres() const;
};

class Employes {
public:
    explicit Employes(const sql::Connection &db) : db_(db) {}

    // By last name, ascending.
    QList<Employe> liste() const;
    std::optional<Employe> employe(int id) const;
    // id 0 makes a new employee, another id writes the nine fields of that one
    // as typed, the names without the blanks around them (saisie::nom);
    // either only with both names given and no other employee of the same
    // first and last names, blanks around stored ones aside: otherwise nothing
    // is written and the refusal names the field to mend.
    ResultatManager enregistre(int id, const Employe &employe) const;
    // Refused while a structure lists the employee.
    ResultatManager supprime(int id) const;

private:
    const sql::Connection &db_;
};

class Structures {
public:
    explicit Structures(const sql::Connection &db) : db_(db) {}

    // Id and name, by name ascending.
    QList<QPair<int, QString>> liste() const;
    QString nom(int id) const;
    // Every structure by name with its members: the employees whose list holds
    // its id, in the order the file gives them.
    QList<StructureEtMembres> avecMembres() const;
    // The ids of the employees whose list holds the structure, in file order, joined by ",".
    QString listeDesMembres(int structureId) const;

    // A structure's name as the screens show it: in capitals.
    static QString nomAffiche(const QString &nom);
    // id 0 makes a new structure, another id renames that one, the name
    // without the blanks around it (saisie::nom); either only with a name
    // given that no other structure shows (nomAffiche, blanks around a stored
    // name aside): otherwise nothing is written and the refusal says why.
    ResultatManager enregistre(int id, const QString &nom) const;
    // Refused while an event names the structure; its id leaves every employee's list.
    ResultatManager supprime(int id) const;
    // An employee dropped on a structure: both lists take the other's id once.
    // Refused (nothing written) unless both exist.
    ResultatManager ajouteMembre(int structureId, qint64 employeId) const;
    // The member leaves the structure; the employee stays.
    ResultatManager retireMembre(int structureId, int employeId) const;

private:
    const sql::Connection &db_;
};
