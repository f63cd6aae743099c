#pragma once
// Contract templates (table contratsmodeles): named presets of a contract that
// the contract form copies into a new contract, and that an employer may name
// as its usual template (employeurs.e_contratmodele_id, 0 for none).

#include "base/Ruvedovazavu.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One template as stored, all fourteen columns.
struct ModeleContrat {
    int id = 0;                 // cm_id
    QString libelle;            // cm_libelle
    int emploiId = 1;           // cm_emploi_id
    int typeId = 1;             // cm_type_id: ct_id, or ae_id for job 5
    int jours = 0;              // cm_nbre_jours
    int heures = 0;             // cm_nbre_heures
    double brut = 0;            // cm_salaire_brut
    double net = 0;             // cm_salaire_net
    int employeur = 1;          // cm_employeur
    int associerFrais = 0;      // cm_associer_frais
    int fraisTypeId = 0;        // cm_fraistype_id
    double fraisMontant = 0;    // cm_frais_montant
    QString fraisDetails;       // cm_frais_details
    double netAPayer = 0;       // cm_salaire_net_a_payer
};

// What an employer's own template puts in the contract form.
struct ContenuModele {
    int emploiId = 0;
    int typeId = 0;
    int jours = 0;
    int heures = 0;
    double brut = 0;
    double net = 0;
};

// The templates window's form, its fields as typed and its pop-ups by id.
struct SaisieModele {
    QString etat;             // "ajout", "modif" or ""
    int id = 0;               // the template modified
    QString libelle;
    int emploiId = 1;
    int typeId = 1;           // ct_id, or ae_id for the self-employed job
    QString jours;
    QString heures;
    QString brut;
    QString net;
    QString netAPayer;
    int employeurId = 0;      // 0 when the name is not found
    bool associerFrais = false;
    int fraisTypeId = 0;
    QString fraisMontant;
    QString fraisDetails;
};

struct ResultatModele {
    bool ecrit = false;
    // False when the save stopped before its edit state was looked at (no
    // dossier, no days): the contracts screen is then not told.
    bool aSignaler = false;
    QString message;          // a refusal, under "Gestion des modèles de contrats"
    QString champ;            // the field a refusal is about, by its label ("Jours", "Montant"...); empty for none
    qint64 id = 0;
};

class ContratsModeles : public Ruvedovazavu {
public:
    ContratsModeles();                                 // init
    explicit ContratsModeles(const QString &path);     // initWithFile:
    ContratsModeles(const QString &libelle, int emploiId, int typeId, int nombreJours, int nombreHeures,
                    double salaireBrut, double salaireNet, int employeur);   // initWithLibelle:...
    ContratsModeles(const QString &path, const QString &libelle, int emploiId, int typeId, int nombreJours,
                    int nombreHeures, double salaireBrut, double salaireNet, int employeur);  // initWithFile:libelle:...

    int compteLesContratsModeles() const;
    // 0 when no template has that name.
    int retrouveIdContratsModele(const QString &libelle) const;
    // Null when no template has that id.
    QString retrouveLibelleFromId(int id) const;
    // Every name, ascending.
    QStringList tousLesModeles() const;
    // One row per template in name order, keys "Id", "Nom du modèle", "Emploi",
    // "Type", "Jours", "Heures", "Salaire brut", "Salaire net", "Employeur",
    // "Associer Frais", "FraisType Id", "Frais Montant", "Frais Note",
    // "Salaire net à payer", and the ids of the three labels, "Emploi Id",
    // "Type Id" and "Employeur Id".
    QList<QVariantMap> listeLesModeles_v4() const;
    // The template the employer names; all 0 when it names none.
    ContenuModele contenuDuModeleDepuisEmployeurId(unsigned employeurId) const;
    // The template of that name, all its columns.
    std::optional<ModeleContrat> modeleNomme(const QString &libelle) const;

    // ---- Writes of the templates window. Thirteen columns, every value bound.
    std::optional<qint64> enregistreModele(const ModeleContrat &modele);
    // False when the row is gone or the file refuses the write.
    bool modifieModele(int id, const ModeleContrat &modele);
    // Employers that named the template name none afterwards; together or not at all.
    bool supprimeModele(int id);

    // The window's save: the days, then the name, then the numbers are
    // checked; the first refusal is told and nothing is written. The name is
    // stored without the blanks around it (saisie::nom).
    static ResultatModele save(const QString &path, const SaisieModele &saisie);
    static QString titreFenetre();   // "Gestion des modèles de contrats"

    // The values this record holds, as a template to write.
    ModeleContrat modele() const;

    const QString &libelle() const { return libelle_; }
    void setLibelle(const QString &v) { libelle_ = v; }
    int emploiId() const { return emploiId_; }
    void setEmploiId(int v) { emploiId_ = v; }
    int typeId() const { return typeId_; }
    void setTypeId(int v) { typeId_ = v; }
    int nombreJours() const { return nombreJours_; }
    void setNombreJours(int v) { nombreJours_ = v; }
    int nombreHeures() const { return nombreHeures_; }
    void setNombreHeures(int v) { nombreHeures_ = v; }
    double salaireBrut() const { return salaireBrut_; }
    void setSalaireBrut(double v) { salaireBrut_ = v; }
    double salaireNet() const { return salaireNet_; }
    void setSalaireNet(double v) { salaireNet_ = v; }
    int employeur() const { return employeur_; }
    void setEmployeur(int v) { employeur_ = v; }

private:
    QString libelle_ = QStringLiteral("");
    int emploiId_ = 1;
    int typeId_ = 1;
    int nombreJours_ = 0;
    int nombreHeures_ = 0;
    double salaireBrut_ = 0;
    double salaireNet_ = 0;
    int employeur_ = 1;
};
