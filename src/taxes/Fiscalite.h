#pragma once
// The yearly tax statement: over a calendar year (by the year the pay was
// cashed) or a defined period (by contract dates), the figures the worker
// copies into the income declaration, the contracts behind them, the totals by
// employer with the tax withheld at source, the neighbouring-rights income by
// collecting body, the mileage allowance and the self-employed block. Reads
// the dossier only.

#include "base/BarPlotRecord.h"
#include "base/PreferenceKeys.h"
#include "rules/LabelValueRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <optional>

class TextView;

// The neighbouring-rights income of one collecting body.
struct SommeOrganisme {
    QString nom;
    double montant = 0;
};

// What the screen's controls hold when a statement is asked for.
struct ReglagesFiscalite {
    int indexPeriode = 0;      // 0 to 5: this year back to five years ago; 6 the defined period
    int annee = 0;             // when not 0, a calendar year asked for directly, in place of the index
    QDate du, au;              // the defined period's pickers
    bool arrondir = false;     // whole euros on each contract's net pay and the sickness benefits
    bool primeEmploi = false;  // "Heures" then reads "0"
    bool aeOnly = false;       // contracts of the self-employed kinds only
    bool aeLimiter = false;    // self-employed block limited to a month or a quarter
    int aePeriode = 0;         // 0 previous month, 1 current month, 2 to 5 the quarters
    QDate aujourdhui = QDate::currentDate();
    // Column orders the user last chose; applied after each computation.
    prefs::SortDescriptors triListe;
    prefs::SortDescriptors triTotaux;

    int anneeChoisie() const { return annee != 0 ? annee : aujourdhui.year() - std::max(0, indexPeriode); }

    // The choices the taxes screen stores: the period pop-up, the switches, the
    // column orders, and the dossier's remembered dates of the defined period.
    // The prime-emploi switch counts only for a performer ("Artiste").
    static ReglagesFiscalite depuisPreferences(const QString &path, const QDate &aujourdhui);
};

// Sections of the printed statement.
struct SectionsRapportFiscalite {
    bool compteRendu = true;
    bool totauxParEmployeurs = true;
    bool listeContrats = true;
};

class Fiscalite {
public:
    static const QString Complet;  // "COMPLET"
    static const QString Periode;  // "PERIODE"

    explicit Fiscalite(const QString &path = QString());
    const QString &file() const { return file_; }
    void setFile(const QString &path) { file_ = path; }

    // The seven titles of the period pop-up.
    static QStringList initialisePeriodes(const QDate &aujourdhui);
    // The ten placeholder rows of the statistics grid (in their own order).
    static QList<LabelValueRow> grilleStatsVide();
    // The six placeholder collecting bodies, each at the number 0.
    static QList<QVariantMap> grilleDroitsVoisinsVide();
    // The six titles of the self-employed block's period pop-up.
    static QStringList periodesAE();

    // Resets the grids to their placeholders and empties the lists.
    void initialiseGrillesFiscalite();
    void initialiseGrilleDroitsVoisins();

    // The whole statement. False, computing nothing, when no file is open.
    bool declarationFiscale(const ReglagesFiscalite &reglages);
    // The dated sums, the contract rows and the neighbouring rights; nothing
    // when the contract selection could not be prepared.
    std::optional<QList<QVariantMap>> declaration(const QString &typePeriode, const ReglagesFiscalite &reglages);
    QList<QVariantMap> totauxParEmployeur() const;
    // The block alone (also run by the statement), over the statement's bounds
    // or the month or quarter of the limiter.
    void blocAutoEntrepreneur(const ReglagesFiscalite &reglages);

    // Sorts a list the way the user clicked its header.
    void trieListe(const prefs::SortDescriptors &tri);
    void trieTotaux(const prefs::SortDescriptors &tri);

    // The hand-off of one employer's contracts to the contracts screen: stores
    // the statement's dates as that screen's remembered period and returns the
    // dates to apply there.
    struct PassageAuxContrats {
        QString employeur;
        QDate du;
        QDate au;
    };
    PassageAuxContrats showContracts(const QString &employeur, const ReglagesFiscalite &reglages) const;

    // The printed statement, from the rows as they stand (sorted as shown).
    void composeRapport(TextView &view, const SectionsRapportFiscalite &sections) const;
    // The "fiscalite" section of the PDF dossier: the statement the taxes screen
    // would show, all three sections. False when no file is open.
    static bool composeRapportDossierPdf(const QString &path, const QDate &aujourdhui, TextView &view);

    // ---- State of the last computation
    const QString &typePeriode() const { return typePeriode_; }
    const QDate &dateDebut() const { return dateDebut_; }
    const QDate &dateFin() const { return dateFin_; }
    const QDate &dateDebutDeRecherche() const { return dateDebutDeRecherche_; }
    const QDate &dateFinDeRecherche() const { return dateFinDeRecherche_; }
    bool arrondirMontants() const { return arrondirMontants_; }
    bool aeOnly() const { return aeOnly_; }
    int nombreCachets() const { return nombreCachets_; }
    int nombreHeuresTotal() const { return nombreHeuresTotal_; }
    double revenusNet() const { return revenusNet_; }
    double totalFrais() const { return totalFrais_; }
    double totalKm() const { return totalKm_; }
    double cumulAssedic() const { return cumulAssedic_; }
    double cumulConges() const { return cumulConges_; }
    double totalIJ() const { return totalIJ_; }
    double fraisReels() const { return fraisReels_; }
    // False when the year of the period's start has no mileage scale.
    bool baremeDisponible() const { return baremeDisponible_; }
    int anneeDuBareme() const { return anneeDuBareme_; }
    double maxNets() const { return maxNets_; }

    const QList<LabelValueRow> &dataSourceStats() const { return dataSourceStats_; }
    const QList<QVariantMap> &dataSourceDroitsVoisins() const { return dataSourceDroitsVoisins_; }
    const QList<SommeOrganisme> &droitsVoisins() const { return droitsVoisins_; }
    const QList<QVariantMap> &dataSource() const { return dataSource_; }
    const QList<QVariantMap> &dataSourceTotaux() const { return dataSourceTotaux_; }
    // One bar per listed contract, in list order, white.
    const QList<BarPlotRecord> &dsGraphNets() const { return dsGraphNets_; }

    // Self-employed block
    const QDate &dateDebutPourLimiteAE() const { return dateDebutPourLimiteAE_; }
    const QDate &dateFinPourLimiteAE() const { return dateFinPourLimiteAE_; }
    double totalRevenusRevente() const { return totalRevenusRevente_; }
    double totalRevenusCommerciaux() const { return totalRevenusCommerciaux_; }
    double totalRevenusNonCommerciaux() const { return totalRevenusNonCommerciaux_; }
    double totalRevenusActiviteLiberale() const { return totalRevenusActiviteLiberale_; }
    int anneeDesTauxAE() const { return anneeDesTauxAE_; }
    double chargesAEMontant() const { return chargesAEMontant_; }
    const QString &chargesAE() const { return chargesAE_; }
    const QList<QVariantMap> &dataSourceAE() const { return dataSourceAE_; }

private:
    void bornes(const QString &typePeriode, const ReglagesFiscalite &reglages);
    void grilleStats(const ReglagesFiscalite &reglages);
    void fraisKilometriques();

    QString file_;
    QString typePeriode_;
    QDate dateDebut_ = QDate::currentDate();
    QDate dateFin_ = QDate::currentDate();
    QDate dateDebutDeRecherche_ = QDate::currentDate();
    QDate dateFinDeRecherche_ = QDate::currentDate();
    QDate duSelecteur_, auSelecteur_;
    bool arrondirMontants_ = false;
    bool aeOnly_ = false;
    int nombreCachets_ = 0;
    int nombreHeuresTotal_ = 0;
    double revenusNet_ = 0;
    double totalFrais_ = 0;
    double totalKm_ = 0;
    double cumulAssedic_ = 0;
    double cumulConges_ = 0;
    double totalIJ_ = 0;
    double fraisReels_ = 0;
    bool baremeDisponible_ = false;
    int anneeDuBareme_ = 0;
    double maxNets_ = 0;
    QList<LabelValueRow> dataSourceStats_;
    QList<QVariantMap> dataSourceDroitsVoisins_;
    QList<SommeOrganisme> droitsVoisins_;
    QList<QVariantMap> dataSource_;
    QList<QVariantMap> dataSourceTotaux_;
    QList<BarPlotRecord> dsGraphNets_;

    QDate dateDebutPourLimiteAE_, dateFinPourLimiteAE_;
    double totalRevenusRevente_ = 0;
    double totalRevenusCommerciaux_ = 0;
    double totalRevenusNonCommerciaux_ = 0;
    double totalRevenusActiviteLiberale_ = 0;
    int anneeDesTauxAE_ = 0;
    double chargesAEMontant_ = 0;
    QString chargesAE_;
    QList<QVariantMap> dataSourceAE_;
};
