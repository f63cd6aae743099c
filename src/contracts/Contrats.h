#pragma once
// The contract record: one row of table contrats, and the links of table
// contrats_frais that tie a contract to the expenses it carries. The contracts
// screen is the only writer of both; every other subsystem reads them.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Contract kinds (c_type). 1 to 3 are the annexes, 4 the general scheme,
// 100 to 103 the self-employed kinds (autoentrepreneurtypes.ae_id).
namespace typescontrat {
constexpr int Prestations = 1;
constexpr int Enseignements = 2;
constexpr int Formations = 3;
constexpr int RegimeGeneral = 4;
constexpr int VentesMarchandises = 100;
constexpr int PrestationsBIC = 101;
constexpr int PrestationsBNC = 102;
constexpr int ActivitesLiberales = 103;
inline bool estAutoEntrepreneur(int type) { return type >= 100 && type <= 103; }
inline bool estAnnexe(int type) { return type >= 1 && type <= 3; }
} // namespace typescontrat

// Jobs (emplois.e_id).
namespace emplois {
constexpr int Artiste = 1;
constexpr int Ouvrier = 2;
constexpr int Technicien = 3;
constexpr int RegimeGeneral = 4;
constexpr int AutoEntrepreneur = 5;
} // namespace emplois

// The values of one contract as they are written to the row. Dates are
// calendar days; amounts are stored as given.
struct Contrat {
    qint64 id = 0;                   // c_id, 0 until the row exists
    int employeurId = 0;             // c_employeur_id
    int emploiId = 0;                // c_emploi_id
    QDate debut;                     // c_debut_contrat
    QDate fin;                       // c_fin_contrat
    int heures = 0;                  // c_nbre_heures
    double brut = 0;                 // c_salaire_brut
    double net = 0;                  // c_salaire_net
    int abattementId = 0;            // c_abattement
    int jours = 0;                   // c_nbre_jours
    int effectue = 0;                // c_effectue
    int paye = 0;                    // c_paye
    QString note;                    // c_note
    int type = 0;                    // c_type
    QString fonction;                // c_fonction
    int conges = 0;                  // c_conges
    QString datesTravaillees;        // c_dates_travaillees, "dd/MM/yyyy" joined by ","
    double netAPayer = 0;            // c_salaire_net_a_payer
    int anneeEncaissement = 0;       // c_annee_encaissement
    QString lieu;                    // c_lieu
    int aemFp = 1;                   // c_aem_fp
    double pas = 0;                  // c_pas, percent
};

class Contrats : public Ruvedovazavu {
public:
    Contrats();                               // init
    explicit Contrats(const QString &path);   // initWithFile:

    // Number of contracts of an employer; 0 without a connection.
    int compteLesContratsParEmployeur(unsigned employeurId) const;
    // True when the employer of that name names a contract template.
    bool isModeleExistePourEmployeur(const QString &employeur) const;
    // Writes the four flags of the list's columns in one statement. True when
    // the statement ran (an id that no row has changes nothing).
    bool enregistreLesCochesPourId(unsigned id, unsigned effectue, unsigned paye, unsigned conges,
                                   unsigned aemfp);

    // ---- Writes of the contracts screen. Each stands alone or not at all:
    // on failure nothing of it is left in the file.
    // A new contract and its links; the new id, or nothing on failure.
    std::optional<qint64> ajouteContrat(const Contrat &contrat, const QList<qint64> &frais);
    // Rewrites contract `id` and replaces its links. False when the row is
    // gone or the file refuses the write.
    bool modifieContrat(qint64 id, const Contrat &contrat, const QList<qint64> &frais);
    // A copy without links: amounts to the cent, "AEM - FP" 1, rate 0.
    std::optional<qint64> dupliqueContrat(const Contrat &contrat);
    // The contracts and every link of their expenses.
    bool supprimeContrats(const QList<qint64> &ids);
    // One link, at once (the expense itself stays).
    bool supprimeLienFrais(qint64 contratId, qint64 fraisId);

    // The same deletion on a connection of the caller's, inside the caller's
    // transaction when it holds one (an employer deleted with its contracts).
    static bool supprimeContrats(const sql::Connection &db, const QList<qint64> &ids);
    static bool supprimeContratsDeLEmployeur(const sql::Connection &db, int employeurId);

    // ---- Fields of one contract in memory
    int employeurId() const { return employeurId_; }
    void setEmployeurId(int v) { employeurId_ = v; }
    int emploi() const { return emploi_; }
    void setEmploi(int v) { emploi_ = v; }
    const QDate &dateDebut() const { return dateDebut_; }
    void setDateDebut(const QDate &v) { dateDebut_ = v; }
    const QDate &dateFin() const { return dateFin_; }
    void setDateFin(const QDate &v) { dateFin_ = v; }
    int heures() const { return heures_; }
    void setHeures(int v) { heures_ = v; }
    double brut() const { return brut_; }
    void setBrut(double v) { brut_ = v; }
    double net() const { return net_; }
    void setNet(double v) { net_ = v; }
    int abattement() const { return abattement_; }
    void setAbattement(int v) { abattement_ = v; }
    int jours() const { return jours_; }
    void setJours(int v) { jours_ = v; }
    const QString &dates() const { return dates_; }
    void setDates(const QString &v) { dates_ = v; }
    int effectue() const { return effectue_; }
    void setEffectue(int v) { effectue_ = v; }
    int contratPaye() const { return contratPaye_; }
    void setContratPaye(int v) { contratPaye_ = v; }
    const QString &note() const { return note_; }
    void setNote(const QString &v) { note_ = v; }
    int type() const { return type_; }
    void setType(int v) { type_ = v; }
    const QString &fonction() const { return fonction_; }
    void setFonction(const QString &v) { fonction_ = v; }
    int conges() const { return conges_; }
    void setConges(int v) { conges_ = v; }

    // ---- Totals, kept at 0: the screen computes its own
    int nombrePeriodesGroupees() const { return nombrePeriodesGroupees_; }
    void setNombrePeriodesGroupees(int v) { nombrePeriodesGroupees_ = v; }
    int totalHeures() const { return totalHeures_; }
    void setTotalHeures(int v) { totalHeures_ = v; }
    int totalJours() const { return totalJours_; }
    void setTotalJours(int v) { totalJours_ = v; }
    double totalBruts() const { return totalBruts_; }
    void setTotalBruts(double v) { totalBruts_ = v; }
    double totalNets() const { return totalNets_; }
    void setTotalNets(double v) { totalNets_ = v; }
    const QString &clauseWhere() const { return clauseWhere_; }
    void setClauseWhere(const QString &v) { clauseWhere_ = v; }

private:
    int employeurId_ = 0;
    int emploi_ = 0;
    QDate dateDebut_ = QDate::currentDate();
    QDate dateFin_ = QDate::currentDate();
    int heures_ = 0;
    double brut_ = 0;
    double net_ = 0;
    int abattement_ = 0;
    int jours_ = 0;
    QString dates_ = QStringLiteral("");
    int effectue_ = 0;
    int contratPaye_ = 0;
    QString note_;
    int type_ = 0;
    QString fonction_;
    int conges_ = 0;
    int nombrePeriodesGroupees_ = 0;
    int totalHeures_ = 0;
    int totalJours_ = 0;
    double totalBruts_ = 0;
    double totalNets_ = 0;
    QString clauseWhere_ = QStringLiteral("");
};
