#pragma once
// Quotes: one header per quote (table propositionslibelles) and its lines
// (table propositions, ordered by p_id). There is no record object for them:
// the module reads and writes these tables with its own statements. A line is
// read only when its item, the item's group, its discount, its employer, its
// delay and its header all exist, and the same lines make the amount of a quote
// in the list, the editor and the printouts.

#include "base/Sqlite.h"
#include "manager/MontantsProposition.h"
#include "manager/ResultatManager.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The header of a quote as stored.
struct EnTeteDeProposition {
    int id = 0;
    QString libelle;
    int employeurId = 0;
    QDate date;
    int statut = 0;
    QString commune;
    QTime heure;
    bool heureDonnee = false;
    QTime duree;
    bool dureeDonnee = false;
    double chargesMontant = 0;
    bool chargesIncluses = false;  // pl_charges_flag 1; 0: added to the prices
    int qualiteId = 0;
};

// One line as read with its item, group, discount, employer and delay.
struct LigneDeProposition {
    int id = 0;
    QDate date;
    int personnes = 0;
    int prestationId = 0;
    QString prestation;
    double prix = 0;
    QString note;
    bool parPersonne = false;
    int groupeId = 0;
    QString groupe;
    int employeurId = 0;
    QString employeur;
    RemiseAppliquee remise;
    int delaiId = 0;
    int delaiNombre = 0;
    int delaiType = 0;

    double montant() const;
};

// A quote as its lines read it. The header values come with the lines: a quote
// none of whose lines can be read has no header here.
struct PropositionLue {
    std::optional<EnTeteDeProposition> enTete;
    QList<LigneDeProposition> lignes;
    // The quote's discount: that of its last line, which the editor sets alike on every line.
    RemiseAppliquee remise() const;
    MontantsProposition montants() const;
};

// One row of the quotes list.
struct LigneDeListeDePropositions {
    int id = 0;
    QString libelle;
    QDate date;
    int employeurId = 0;
    QString employeur;  // empty when the employer is gone
    int statut = 0;
    double montant = 0;  // the amount to pay
};

struct LigneAEnregistrer {
    int prestationId = 0;
    QDate date;
    int personnes = 1;
};

// What the editor saves.
struct PropositionAEnregistrer {
    QString libelle;
    int employeurId = 0;
    int qualiteId = 0;
    QDate date;
    QString commune;
    QTime heure;
    bool heureDonnee = true;
    QTime duree;
    bool dureeDonnee = true;
    // NaN for charges typed as no number, an infinity for a number too large to read.
    double chargesMontant = 0;
    bool chargesAjoutees = false;
    bool remiseActive = false;
    int remiseId = RemiseAppliquee::AucuneRemise;
    int delaiId = 0;
    QList<LigneAEnregistrer> lignes;
};

class PropositionsLibelles {
public:
    explicit PropositionsLibelles(const sql::Connection &db) : db_(db) {}

    // Every quote by wording, ascending (SQLite's byte order), with its amount to pay.
    QList<LigneDeListeDePropositions> liste() const;
    std::optional<EnTeteDeProposition> enTete(int id) const;
    PropositionLue lis(int id) const;
    MontantsProposition montants(int id) const;
    // The first quote of that wording; 0 when there is none.
    int idPourLibelle(const QString &libelle) const;
    // Every wording, ascending, with its id.
    QList<QPair<int, QString>> libelles() const;

    // Writes the quote in one transaction. A quote of the same wording is
    // updated in place (its id kept, its status back to written, its lines
    // replaced), unless it is invoiced; otherwise a new quote is made.
    ResultatManager enregistre(const PropositionAEnregistrer &proposition) const;
    // Invoiced quotes keep their status.
    ResultatManager changeStatut(int id, int statut) const;
    // Refused while an event refers to the quote; lines and header go together.
    ResultatManager supprime(int id) const;

private:
    const sql::Connection &db_;
};
