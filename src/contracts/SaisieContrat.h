#pragma once
// The contract form's save, duplicate, delete and flag toggles, from the
// form's values as plain values. The checks run in a fixed order; the first
// that fails gives the alert's title and message and nothing is written.

#include "contracts/Contrats.h"

#include <QDate>
#include <QList>
#include <QString>

// What the form holds when the user saves: the choices of its pop-ups by id
// (with their titles, for the messages) and its fields as typed.
struct SaisieContrat {
    QString etat;                 // "ajout", "modif" or ""
    qint64 idContrat = 0;         // the contract loaded from the list, for "modif"
    int employeurId = 0;          // 0: no employer selected
    QString employeur;
    int emploiId = 0;
    QString emploi;
    int typeId = 0;               // ct_id, or ae_id for the self-employed job
    QString type;
    int abattementId = 1;
    int tauxAbattement = 0;       // the selected rate, in percent
    QDate debut;
    QDate fin;
    QString heures;
    QString jours;
    QString brut;
    QString net;
    QString netAPayer;
    QString pas;
    bool effectue = false;
    bool paye = false;
    bool conges = false;
    bool aemFp = true;
    QString note;
    QString fonction;
    QString lieu;
    QString datesTravaillees;
    int anneeEncaissement = 0;
    QList<qint64> frais;          // the linked expenses, in list order
};

struct ResultatSaisie {
    enum class Issue {
        Enregistre,   // written; id holds the contract
        Refuse,       // a check failed: titre and message say which
        RienAFaire,   // no edit state: nothing checked, nothing written
    };
    Issue issue = Issue::RienAFaire;
    QString titre;
    QString message;
    // The field a refusal is about, by its label ("Salaire brut", "Heures",
    // "au", "Employeurs"...); empty when the refusal names none.
    QString champ;
    qint64 id = 0;
    // The amounts the form shows after the save ran, whatever its outcome
    // (empty fields read 0, derived amounts refreshed). Valid once the fields
    // could be read.
    bool valeursLues = false;
    Contrat valeurs;
    double brutApresAbattement = 0;   // the turnover to declare for the self-employed job

    bool ok() const { return issue == Issue::Enregistre; }
};

namespace saisiecontrat {

// Titles and messages of the form.
QString titreGestion();            // "Gestion des contrats"
QString titreNouveau();            // "Nouveau contrat"
QString messageAucunFichier();
// A write on the dossier at path failed and changed nothing: why, as the
// user is told (the dossier gone, held by another program...).
QString messageEchec(const QString &path);

// The checks of a save, without writing.
ResultatSaisie verifieContrat(const QString &path, const SaisieContrat &saisie, const QDate &aujourdhui);
// Checks and writes: a new contract in "ajout", contract idContrat in "modif".
ResultatSaisie contratsValider(const QString &path, const SaisieContrat &saisie, const QDate &aujourdhui);
// Inserts a copy of the form's contract, without checks.
ResultatSaisie contratsDupliquer(const QString &path, const SaisieContrat &saisie);
// The contracts and their links; false when the file refused it (nothing deleted).
bool supprimeContrats(const QString &path, const QList<qint64> &ids);

// The four flags of a list row, toggled by a click in one column.
struct Coches {
    int effectue = 0;
    int paye = 0;
    int conges = 0;
    int aemFp = 0;
};
// A click in "Effectue", "Paye", "Conges" or "AEM - FP" toggles that flag
// (1 becomes 0, anything else 1); any other column leaves them.
Coches basculeCoche(const Coches &coches, const QString &colonne);
bool enregistreCoches(const QString &path, qint64 id, const Coches &coches);

} // namespace saisiecontrat
