/*
 * Builds the yearly tax statement from a dossier database, which it opens read-only each time it
 * needs it. declarationFiscale is the entry point. It fixes the search bounds through bornes, then
 * calls declaration for the dated sums, the contract rows and the neighbouring rights, and
 * totauxParEmployeur for the per-employer totals. grilleStats, blocAutoEntrepreneur and
 * fraisKilometriques then fill the remaining grids. These steps share the bounds, typePeriode_,
 * aeOnly_ and the running totals, so their order matters. composeRapport only prints the grids as
 * they stand after sorting.
 */
#include "taxes/Fiscalite.h"

#include "base/Functions.h"
#include "base/Ruvedovazavu.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "rules/RVTMAutoEntrepreneur.h"
#include "taxes/BaremeKilometrique.h"
#include "taxes/Montants.h"
#include "taxes/TriLignes.h"

#include <QImage>
#include <QTextBlockFormat>

#include <algorithm>
#include <cmath>

// The two period kinds, compared by value; declarationFiscale picks Periode only when indexPeriode
// is 6.
const QString Fiscalite::Complet = QStringLiteral("COMPLET");
const QString Fiscalite::Periode = QStringLiteral("PERIODE");

namespace {

// Map keys written when rows are built and read back by composeRapport, so renaming one breaks the
// printed report.
const QString kDu = QStringLiteral("Du");
const QString kAu = QStringLiteral("Au");
const QString kOrganisme = QStringLiteral("Organisme");
const QString kMontant = QStringLiteral("Montant");
// Also the label composeRapport uses to recognise the mileage row.
const QString kFraisReels = QStringLiteral("Frais réels (km)");

// The self-employed kinds: sales of goods, commercial and non-commercial services, liberal activity.
const QString critereAE = QStringLiteral(" AND (c_type = 100 OR c_type = 101 OR c_type = 102 OR c_type = 103) ");

QString jour(const QDate &date) { return Functions::dateAffichee(date); }

// Binds the values to the ? placeholders in order and returns the query's single number.
double somme(const sql::Connection &db, const QString &text, std::initializer_list<sql::Arg> values)
{
    return db.scalarDouble(text, values);
}

// The amount is a QVariant so one row type can hold the placeholder number 0, a formatted euro
// string, or an empty string for padding rows.
QVariantMap ligneDroitsVoisins(const QString &organisme, const QVariant &montant)
{
    return {{kOrganisme, organisme}, {kMontant, montant}};
}

// The contracts of the statement: done, cashed in the year of the search start
// ("COMPLET"), or started and ended within the pickers ("PERIODE").
struct SelectionContrats {
    QString condition;
    std::vector<sql::Arg> valeurs;
};
// The placeholders of condition match valeurs in order: one year for COMPLET, and du, au twice for
// PERIODE because both contract dates must fall inside. For example, with du 1 March and au 30
// June, a contract running 20 June to 5 July is left out. critereAE starts with " AND", so it is
// appended as is.
SelectionContrats selectionContrats(const QString &typePeriode, const QDate &debutDeRecherche, const QDate &du,
                                    const QDate &au, bool aeOnly)
{
    SelectionContrats s;
    if (typePeriode == Fiscalite::Complet) {
        s.condition = QStringLiteral("c_effectue = 1 AND c_annee_encaissement = ?");
        s.valeurs = {debutDeRecherche.year()};
    } else {
        s.condition = QStringLiteral(
            "c_effectue = 1 AND c_debut_contrat BETWEEN ? AND ? AND c_fin_contrat BETWEEN ? AND ?");
        s.valeurs = {du, au, du, au};
    }
    if (aeOnly)
        s.condition += critereAE;
    return s;
}

QImage separateur() { return QImage(QStringLiteral(":/images/ligne.png")); }

// The years of the period pop-up before today's.
constexpr int anneesPassees = 5;

} // namespace

// Only fills the placeholders and touches no database; with an empty path, declarationFiscale
// later returns false.
Fiscalite::Fiscalite(const QString &path) : file_(path)
{
    initialiseGrillesFiscalite();
    initialiseGrilleDroitsVoisins();
}

// Six year titles, this year back to five years ago, then the defined period, which therefore sits
// at index 6. That is the index every other method treats as PERIODE.
QStringList Fiscalite::initialisePeriodes(const QDate &aujourdhui)
{
    QStringList titres;
    for (int i = 0; i <= anneesPassees; ++i)
        titres.append(QStringLiteral("Revenus de %1").arg(aujourdhui.year() - i));
    titres.append(QStringLiteral("Période définie"));
    return titres;
}

// Placeholder order differs from the order grilleStats produces, but both start with Du and Au,
// which composeRapport skips by starting at row 2.
QList<LabelValueRow> Fiscalite::grilleStatsVide()
{
    QList<LabelValueRow> rows;
    for (const char *label : {"Du", "Au", "Journées", "Heures", "Net Imp.", "Montant frais", "Dist. parcourue",
                              "Pôle Emploi", "Congés Spectacles", "IJ Sécurité Sociale"})
        rows.append(LabelValueRow(QString::fromUtf8(label), QStringLiteral("")));
    return rows;
}

QList<QVariantMap> Fiscalite::grilleDroitsVoisinsVide()
{
    QList<QVariantMap> rows;
    for (const char *name : {"Adami", "Sacem", "Scpp", "Spedidam", "Sppf", "Spré"})
        rows.append(ligneDroitsVoisins(QString::fromUtf8(name), 0));
    return rows;
}

// Index 0 is the previous month, 1 the current month and 2 to 5 the quarters, matching the switch
// in blocAutoEntrepreneur.
QStringList Fiscalite::periodesAE()
{
    return {QStringLiteral("Mois précédent"), QStringLiteral("Mois en cours"), QStringLiteral("1er trimestre"),
            QStringLiteral("2e trimestre"), QStringLiteral("3e trimestre"), QStringLiteral("4e trimestre")};
}

void Fiscalite::initialiseGrillesFiscalite()
{
    dataSource_.clear();
    dataSourceTotaux_.clear();
    dataSourceStats_ = grilleStatsVide();
}

void Fiscalite::initialiseGrilleDroitsVoisins() { dataSourceDroitsVoisins_ = grilleDroitsVoisinsVide(); }

// The picker dates are always copied, even for a calendar year, because the PERIODE contract and
// rights queries bind them. For COMPLET the bounds are 1 January to 31 December of anneeChoisie.
// Called again by declaration and blocAutoEntrepreneur with the same settings, so the result does
// not change.
void Fiscalite::bornes(const QString &typePeriode, const ReglagesFiscalite &reglages)
{
    duSelecteur_ = reglages.du;
    auSelecteur_ = reglages.au;
    if (typePeriode == Complet) {
        const int annee = reglages.anneeChoisie();
        dateDebutDeRecherche_ = QDate(annee, 1, 1);
        dateFinDeRecherche_ = QDate(annee, 12, 31);
    } else {
        dateDebutDeRecherche_ = reglages.du;
        dateFinDeRecherche_ = reglages.au;
    }
}

// An empty path returns before any state is touched. dateFin_ starts at the search end and may be
// moved by declaration to a contract's end. typePeriode_ must be set before totauxParEmployeur,
// which reads it. grilleStats needs the totals from declaration. fraisKilometriques must come
// after declaration, which rebuilds the rights grid it appends to.
bool Fiscalite::declarationFiscale(const ReglagesFiscalite &reglages)
{
    if (file_.isEmpty())
        return false;
    const QString type = reglages.indexPeriode == 6 ? Periode : Complet;
    bornes(type, reglages);
    dateDebut_ = dateDebutDeRecherche_;
    dateFin_ = dateFinDeRecherche_;
    typePeriode_ = type;
    arrondirMontants_ = reglages.arrondir;

    // A statement that could not be prepared leaves the contract list empty.
    dataSource_ = declaration(type, reglages).value_or(QList<QVariantMap>());
    dataSourceTotaux_ = totauxParEmployeur();
    trilignes::trie(dataSourceTotaux_, reglages.triTotaux);
    trilignes::trie(dataSource_, reglages.triListe);
    grilleStats(reglages);
    blocAutoEntrepreneur(reglages);
    fraisKilometriques();
    return true;
}

// Counters are zeroed first so repeated runs do not accumulate. aeOnly_ is kept because
// totauxParEmployeur reuses it. typePeriode_ is set only by declarationFiscale, so calling this
// alone leaves the totals query on the previous kind.
std::optional<QList<QVariantMap>> Fiscalite::declaration(const QString &typePeriode, const ReglagesFiscalite &reglages)
{
    nombreCachets_ = 0;
    nombreHeuresTotal_ = 0;
    revenusNet_ = 0;
    totalKm_ = 0;
    cumulAssedic_ = 0;
    cumulConges_ = 0;
    totalIJ_ = 0;
    totalFrais_ = 0;
    aeOnly_ = reglages.aeOnly;
    bornes(typePeriode, reglages);

    const sql::Connection db(file_, sql::OpenMode::ReadOnly);
    const QDate &debut = dateDebutDeRecherche_;
    const QDate &fin = dateFinDeRecherche_;
    // Category 1 expenses are summed apart as distance, shown with the km unit and fed to the
    // mileage scale; every other category counts as money. These sums always use the search
    // bounds, even when contracts are chosen by cash year.
    totalKm_ = somme(db, QStringLiteral("SELECT SUM(f_montant) FROM frais WHERE f_date BETWEEN ? AND ? AND f_categorie = 1;"),
                     {debut, fin});
    totalFrais_ = somme(
        db, QStringLiteral("SELECT SUM(f_montant) FROM frais WHERE f_date BETWEEN ? AND ? AND f_categorie <> 1;"),
        {debut, fin});
    cumulAssedic_ = somme(
        db, QStringLiteral("SELECT SUM(ah_montant) FROM assedichistorique WHERE ah_date BETWEEN ? AND ?;"), {debut, fin});
    cumulConges_ = somme(
        db, QStringLiteral("SELECT SUM(ch_montant) FROM congeshistorique WHERE ch_date BETWEEN ? AND ?;"), {debut, fin});
    totalIJ_ = somme(db,
                     QStringLiteral("SELECT SUM(ss_total_ij) FROM securitesociale WHERE ss_debut BETWEEN ? AND ? "
                                    "AND ss_ald = 0;"),
                     {debut, fin});
    // The benefits total goes through the rounding once, whereas each contract net is rounded
    // before being added, so the net total is a sum of rounded values.
    if (arrondirMontants_)
        totalIJ_ = montants::arrondiALEuro(totalIJ_);

    // Contracts: one row and one bar each, in start order.
    std::optional<QList<QVariantMap>> rows;
    const SelectionContrats s =
        selectionContrats(typePeriode, dateDebutDeRecherche_, duSelecteur_, auSelecteur_, aeOnly_);
    // Ordering on c_id after the start date keeps contracts starting the same day in a stable
    // order.
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT c_debut_contrat, c_fin_contrat, c_salaire_net, EMP.e_codepostal, EMP.e_raison_sociale, "
                       "c_nbre_jours, c_nbre_heures, EM.e_emploi FROM contrats "
                       "JOIN employeurs EMP ON c_employeur_id = EMP.e_id JOIN emplois EM ON c_emploi_id = EM.e_id "
                       "WHERE ") +
        s.condition + QStringLiteral(" ORDER BY c_debut_contrat ASC, c_id ASC;"));
    if (query.isValid()) {
        query.bindAll(s.valeurs);
        // A prepared query with no match yields an empty list rather than no list.
        rows = QList<QVariantMap>();
        dsGraphNets_.clear();
        maxNets_ = 0;
        QString derniereFin;
        int n = 0;
        while (query.next()) {
            // Dates come back as SQLite text; the row keeps that raw text under "Du SQLite" next
            // to the displayed date.
            const QString debutContrat = query.columnText(0);
            const QString finContrat = query.columnText(1);
            const double net = query.columnDouble(2);
            const double netRetenu = arrondirMontants_ ? montants::arrondiALEuro(net) : net;
            // Days and hours are summed as integers, while the row shows the column text.
            nombreCachets_ += query.columnInt(5);
            nombreHeuresTotal_ += query.columnInt(6);
            revenusNet_ += netRetenu;
            const QString employeur = query.columnText(4);
            rows->append({{kDu, jour(Functions::convertionDateSQLiteEnNSDate(debutContrat))},
                          {QStringLiteral("Du SQLite"), debutContrat},
                          {kAu, jour(Functions::convertionDateSQLiteEnNSDate(finContrat))},
                          {QStringLiteral("Net imposable"), netRetenu},
                          {QStringLiteral("CP"), query.columnText(3)},
                          {QStringLiteral("Enseigne"), employeur},
                          {QStringLiteral("Jours"), query.columnText(5)},
                          {QStringLiteral("Heures"), query.columnText(6)},
                          {QStringLiteral("Emploi"), query.columnText(7)}});
            // Bars sit at x = 0, 10, 20… in query order; later sorting of dataSource_ does not
            // reorder them.
            dsGraphNets_.append(BarPlotRecord{double(n) * 10, netRetenu, employeur, QColor(Qt::white)});
            // The peak compares the unrounded net, even when rounding is on.
            if (net > maxNets_)
                maxNets_ = net;
            // Contracts are ordered by start, so this keeps the end of the last one to start, not
            // the latest end. For example, A runs 1 March–30 June and B 1 April–10 April: dateFin_
            // becomes 10 April.
            derniereFin = finContrat;
            ++n;
        }
        // With no contract, dateFin_ stays at the search end.
        if (n > 0)
            dateFin_ = Functions::convertionDateSQLiteEnNSDate(derniereFin);
    }

    // Neighbouring rights: every collecting body, in the order of its id.
    dataSourceDroitsVoisins_.clear();
    // Both lists are rebuilt from the database's collecting bodies, replacing the six
    // placeholders.
    droitsVoisins_.clear();
    sql::Statement organismes;
    if (typePeriode == Complet) {
        // SQLite's TOTAL gives 0.0 when a body has no matching row, so every body appears, in id
        // order.
        organismes = db.prepare(QStringLiteral(
            "SELECT dvo_nom, (SELECT TOTAL(dv_montant) FROM droitsvoisins WHERE dv_organisme_id = dvo_id "
            "AND substr(dv_date, 1, 4) = ?) FROM droitsvoisinsorganismes ORDER BY dvo_id ASC;"));
        // The year is zero-padded to four digits so it compares as text with the first four
        // characters of dv_date.
        organismes.bindAll({QStringLiteral("%1").arg(dateDebutDeRecherche_.year(), 4, 10, QLatin1Char('0'))});
    } else {
        organismes = db.prepare(QStringLiteral(
            "SELECT dvo_nom, (SELECT TOTAL(dv_montant) FROM droitsvoisins WHERE dv_organisme_id = dvo_id "
            "AND dv_date BETWEEN ? AND ?) FROM droitsvoisinsorganismes ORDER BY dvo_id ASC;"));
        // The defined period uses the picker dates, bounding both ends of dv_date.
        organismes.bindAll({duSelecteur_, auSelecteur_});
    }
    while (organismes.next()) {
        droitsVoisins_.append({organismes.columnText(0), organismes.columnDouble(1)});
        dataSourceDroitsVoisins_.append(
            ligneDroitsVoisins(droitsVoisins_.last().nom, Functions::montantEnEuros(droitsVoisins_.last().montant)));
    }
    // Three blank rows pad the grid. composeRapport skips them by their empty name, and
    // fraisKilometriques adds its row after them.
    for (int i = 0; i < 3; ++i)
        dataSourceDroitsVoisins_.append(ligneDroitsVoisins(QStringLiteral(""), QStringLiteral("")));
    return rows;
}

// Reuses declaration's contract selection from the stored typePeriode_, bounds and aeOnly_, so it
// only makes sense after declarationFiscale. Grouping by company name merges employers that share
// a name. Nets here are never rounded.
QList<QVariantMap> Fiscalite::totauxParEmployeur() const
{
    QList<QVariantMap> rows;
    if (file_.isEmpty())
        return rows;
    const sql::Connection db(file_, sql::OpenMode::ReadOnly);
    // Files never opened by the application may lack the withholding rate: none withheld.
    const QString taux = db.hasColumn(QStringLiteral("contrats"), QStringLiteral("c_pas")) ? QStringLiteral("c_pas")
                                                                                            : QStringLiteral("0");
    const SelectionContrats s =
        selectionContrats(typePeriode_, dateDebutDeRecherche_, duSelecteur_, auSelecteur_, aeOnly_);
    // The withheld tax is net times rate over 100 per contract, then totalled: a net of 1000 at a
    // rate of 7.5 gives 75. TOTAL returns hours as a double, which is truncated to a whole number
    // for display.
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT EMP.e_raison_sociale, TOTAL(c_nbre_heures), TOTAL(c_salaire_net), "
                       "TOTAL(c_salaire_net * %1 / 100.0) FROM contrats "
                       "JOIN employeurs EMP ON c_employeur_id = EMP.e_id WHERE ")
            .arg(taux) +
        s.condition + QStringLiteral(" GROUP BY EMP.e_raison_sociale ORDER BY EMP.e_raison_sociale ASC;"));
    query.bindAll(s.valeurs);
    while (query.next())
        rows.append({{QStringLiteral("Employeurs"), query.columnText(0)},
                     {QStringLiteral("Heures"), QString::number(qint64(query.columnDouble(1)))},
                     {QStringLiteral("Montants"), query.columnDouble(2)},
                     {QStringLiteral("PAS"), query.columnDouble(3)}});
    return rows;
}

// Rebuilds every row from the totals of the last declaration. With primeEmploi the hours row reads
// "0" whatever was counted.
void Fiscalite::grilleStats(const ReglagesFiscalite &reglages)
{
    dataSourceStats_ = {
        LabelValueRow(QStringLiteral("Du"), jour(dateDebut_)),
        LabelValueRow(QStringLiteral("Au"), jour(dateFin_)),
        LabelValueRow(QStringLiteral("Journées"), QString::number(nombreCachets_)),
        LabelValueRow(QStringLiteral("Heures"),
                      reglages.primeEmploi ? QStringLiteral("0") : QString::number(nombreHeuresTotal_)),
        LabelValueRow(QStringLiteral("Net Imp."), Functions::montantEnEuros(revenusNet_)),
        LabelValueRow(QStringLiteral("Montant frais"), Functions::montantEnEuros(totalFrais_)),
        LabelValueRow(QStringLiteral("IJ Sécurité Sociale"), Functions::montantEnEuros(totalIJ_)),
        LabelValueRow(QStringLiteral("Pôle Emploi"), Functions::montantEnEuros(cumulAssedic_)),
        LabelValueRow(QStringLiteral("Congés Spectacles"), Functions::montantEnEuros(cumulConges_)),
        LabelValueRow(QStringLiteral("Dist. parcourue"), montants::monnaie(totalKm_, QStringLiteral("km"))),
    };
}

// The scale year is the year the period starts, even when a defined period runs into the next
// year. fraisReels_ is computed even when no scale exists; the grid then shows the sentence
// instead of the amount.
void Fiscalite::fraisKilometriques()
{
    anneeDuBareme_ = dateDebut_.year();
    baremeDisponible_ = BaremeKilometrique::estDisponible(anneeDuBareme_);
    fraisReels_ = BaremeKilometrique::calculeFraisKmReelsAnnee(anneeDuBareme_, totalKm_, file_);
    // A year without a scale says so rather than show 0 € as if it were computed.
    const QString montant = baremeDisponible_
                                ? Functions::montantEnEuros(fraisReels_)
                                : QStringLiteral("Barème kilométrique %1 non disponible").arg(anneeDuBareme_);
    dataSourceDroitsVoisins_.append(ligneDroitsVoisins(kFraisReels, montant));
}

// Starts from the statement's bounds, then replaces them with a month or quarter of today's year
// when the limiter is on. In January, case 0 gives 1 to 31 December of the previous year.
void Fiscalite::blocAutoEntrepreneur(const ReglagesFiscalite &reglages)
{
    bornes(reglages.indexPeriode == 6 ? Periode : Complet, reglages);
    dateDebutPourLimiteAE_ = dateDebutDeRecherche_;
    dateFinPourLimiteAE_ = dateFinDeRecherche_;
    const QDate &aujourdhui = reglages.aujourdhui;
    if (reglages.aeLimiter) {
        const int annee = aujourdhui.year();
        const QDate premierDuMois(annee, aujourdhui.month(), 1);
        switch (reglages.aePeriode) {
        case 0:
            dateDebutPourLimiteAE_ = premierDuMois.addMonths(-1);
            dateFinPourLimiteAE_ = premierDuMois.addDays(-1);
            break;
        case 1:
            dateDebutPourLimiteAE_ = premierDuMois;
            dateFinPourLimiteAE_ = premierDuMois.addMonths(1).addDays(-1);
            break;
        default: {
            // aePeriode 2 to 5 maps to quarters 0 to 3, starting in months 1, 4, 7 and 10. For
            // example, aePeriode 4 gives 1 July to 30 September. A quarter still to come is
            // allowed.
            const int trimestre = qBound(2, reglages.aePeriode, 5) - 2;
            dateDebutPourLimiteAE_ = QDate(annee, trimestre * 3 + 1, 1);
            dateFinPourLimiteAE_ = dateDebutPourLimiteAE_.addMonths(3).addDays(-1);
            break;
        }
        }
    }

    // This query always bounds both contract dates, ignoring the cash year and aeOnly. Types other
    // than 100 to 103 are dropped, and nets are never rounded.
    totalRevenusRevente_ = 0;
    totalRevenusCommerciaux_ = 0;
    totalRevenusNonCommerciaux_ = 0;
    totalRevenusActiviteLiberale_ = 0;
    {
        const sql::Connection db(file_, sql::OpenMode::ReadOnly);
        sql::Statement query = db.prepare(QStringLiteral(
            "SELECT c_type, c_salaire_net FROM contrats WHERE c_effectue = 1 AND c_debut_contrat BETWEEN ? AND ? "
            "AND c_fin_contrat BETWEEN ? AND ?;"));
        query.bindAll(
            {dateDebutPourLimiteAE_, dateFinPourLimiteAE_, dateDebutPourLimiteAE_, dateFinPourLimiteAE_});
        while (query.next()) {
            const double net = query.columnDouble(1);
            switch (query.columnInt(0)) {
            case 100:
                totalRevenusRevente_ += net;
                break;
            case 101:
                totalRevenusCommerciaux_ += net;
                break;
            case 102:
                totalRevenusNonCommerciaux_ += net;
                break;
            case 103:
                totalRevenusActiviteLiberale_ += net;
                break;
            default:
                break;
            }
        }
    }
    dataSourceAE_ = {
        {{QStringLiteral("Label"), QStringLiteral("Achat Revente")}, {kMontant, totalRevenusRevente_}},
        {{QStringLiteral("Label"), QStringLiteral("Commerciaux")}, {kMontant, totalRevenusCommerciaux_}},
        {{QStringLiteral("Label"), QStringLiteral("Non commerciaux")}, {kMontant, totalRevenusNonCommerciaux_}},
        {{QStringLiteral("Label"), QStringLiteral("Activité libérale")}, {kMontant, totalRevenusActiviteLiberale_}},
    };

    // The liberal activity has no input in the calculator.
    RVTMAutoEntrepreneur calculateur;
    calculateur.setIsPrelevementLiberatoire(Functions::isPrelevementLiberatoireFromFile(file_));
    calculateur.setIsAlsace(Functions::isAlsaceWithFile(file_));
    calculateur.setIsMoselle(Functions::isMoselleWithFile(file_));
    calculateur.setIdCategoriePro(Functions::retrouveAECategorieProFromFile(file_));
    calculateur.setIdActivite(Functions::retrouveAEActiviteFromFile(file_));
    calculateur.setCaVentesDeMarchandisesBIC(totalRevenusRevente_);
    calculateur.setCaPrestationsDeServicesBIC(totalRevenusCommerciaux_);
    calculateur.setCaPrestationsDeServicesBNC(totalRevenusNonCommerciaux_);
    // With the limiter, the rate year is the limit period's start year, which can be last year for
    // the previous month in January. Otherwise it is today's year, not the statement's.
    anneeDesTauxAE_ = reglages.aeLimiter ? dateDebutPourLimiteAE_.year() : aujourdhui.year();
    calculateur.setAnnee(anneeDesTauxAE_);
    // Charges are cut down to whole euros: 1234.56 becomes 1234.
    chargesAEMontant_ = std::floor(calculateur.calculeLesCharges());
    chargesAE_ = QStringLiteral("Charges à payer : %1").arg(Functions::montantEnEuros(chargesAEMontant_));
}

// Sorts the shown rows in place; the bar records keep their query order.
void Fiscalite::trieListe(const prefs::SortDescriptors &tri) { trilignes::trie(dataSource_, tri); }

void Fiscalite::trieTotaux(const prefs::SortDescriptors &tri) { trilignes::trie(dataSourceTotaux_, tri); }

// The returned dates come from the settings, but the stored dates are the last computation's
// dateDebut_ and dateFin_. dateFin_ may be a contract's end rather than the period's.
Fiscalite::PassageAuxContrats Fiscalite::showContracts(const QString &employeur,
                                                       const ReglagesFiscalite &reglages) const
{
    PassageAuxContrats passage;
    passage.employeur = employeur;
    if (reglages.indexPeriode == 6) {
        passage.du = reglages.du;
        passage.au = reglages.au;
    } else {
        const int annee = reglages.anneeChoisie();
        passage.du = QDate(annee, 1, 1);
        passage.au = QDate(annee, 12, 31);
    }
    if (!file_.isEmpty()) {
        // Rows 1 and 2 are the contracts screen's remembered period.
        Functions::enregistreDatePreferee(dateDebut_, 1, file_);
        Functions::enregistreDatePreferee(dateFin_, 2, file_);
    }
    return passage;
}

// Each switch is on only when its stored value is exactly 1. The period indexes are clamped to 0–6
// and 0–5. Without a path, or with an invalid stored date, both pickers fall back to today.
ReglagesFiscalite ReglagesFiscalite::depuisPreferences(const QString &path, const QDate &aujourdhui)
{
    ReglagesFiscalite r;
    r.aujourdhui = aujourdhui;
    r.indexPeriode = qBound(0, prefs::readInt(QStringLiteral("Fiscalite_DatesTri")), 6);
    r.arrondir = prefs::readInt(QStringLiteral("Fiscalite_ToutArrondir")) == 1;
    r.aeOnly = prefs::readInt(QStringLiteral("Fiscalite_AutoEntrepreneur")) == 1;
    r.aeLimiter = prefs::readInt(QStringLiteral("Fiscalite_AE_Limiter")) == 1;
    r.aePeriode = qBound(0, prefs::readInt(QStringLiteral("Fiscalite_AE_Periode")), 5);
    r.triListe = prefs::readSort(QStringLiteral("gridFiscaliteListeSortOrder"));
    r.triTotaux = prefs::readSort(QStringLiteral("gridFiscaliteTotauxEmployeursSortOrder"));
    if (!path.isEmpty()) {
        // Prime-emploi needs both the switch and the dossier's profession equal to the first entry
        // of the professions list.
        r.primeEmploi = prefs::readInt(QStringLiteral("Fiscalite_PrimeEmploi")) == 1 &&
                        Functions::retrouveEmploiUtilisateurFromFile(path) == Functions::professions().first();
        r.du = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_debut"), path);
        r.au = Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_fin"), path);
    }
    if (!r.du.isValid())
        r.du = aujourdhui;
    if (!r.au.isValid())
        r.au = aujourdhui;
    return r;
}

// Uses its own instance, so a screen's state is untouched; rows are sorted by the stored column
// orders and all three sections print.
bool Fiscalite::composeRapportDossierPdf(const QString &path, const QDate &aujourdhui, TextView &view)
{
    Fiscalite fiscalite(path);
    if (!fiscalite.declarationFiscale(ReglagesFiscalite::depuisPreferences(path, aujourdhui)))
        return false;
    fiscalite.composeRapport(view, SectionsRapportFiscalite{});
    return true;
}

// Tab stops are set only at the end, over the whole document, so inserted text relies on them
// being merged after every block exists.
void Fiscalite::composeRapport(TextView &view, const SectionsRapportFiscalite &sections) const
{
    const Ruvedovazavu attributs;
    const TextAttributes &plain = attributs.attributsPourTexteNoir();
    const TextAttributes &bold = attributs.attributsPourTexteNoirGras();
    const QImage ligne = separateur();
    auto titreDeSection = [&](const QString &titre) {
        view.insertImage(ligne, QStringLiteral("ligne.png"));
        view.insertText(QStringLiteral("\n"));
        view.insertText(titre + QStringLiteral("\n"), bold);
        view.insertImage(ligne, QStringLiteral("ligne.png"));
        view.insertText(QStringLiteral("\n"));
    };

    Functions::write(QStringLiteral("Fiscalité\n"), 22, QColor(Qt::black), 0, view);
    // The header shows the search bounds, not dateFin_ as moved by declaration.
    view.insertText(QStringLiteral("Du %1 au %2").arg(jour(dateDebutDeRecherche_), jour(dateFinDeRecherche_)), bold);
    view.insertText(QStringLiteral("\n\n"), bold);

    if (sections.compteRendu) {
        titreDeSection(QStringLiteral("Compte rendu"));
        // Inside this block, ligne names this row writer, hiding the separator image that
        // titreDeSection already captured.
        auto ligne = [&](const QString &libelle, const QString &valeur, bool large = false) {
            // A value too wide for its column runs on after its label: a space keeps them apart.
            view.insertText(libelle + (large ? QStringLiteral(" \t") : QStringLiteral("\t")), bold);
            view.insertText(valeur + QStringLiteral("\n"), plain);
        };
        // Every row the screen shows from "Journées" on (the period has its own
        // line): the statement, then the neighbouring rights and the mileage
        // allowance, all figures the worker copies onto the tax return.
        for (int i = 2; i < dataSourceStats_.size(); ++i)
            ligne(dataSourceStats_.at(i).libelle, dataSourceStats_.at(i).texte());
        for (const QVariantMap &row : dataSourceDroitsVoisins_) {
            const QString organisme = row.value(kOrganisme).toString();
            // Blank padding rows are skipped. The mileage row gets the extra space only when its
            // value is the long "not available" sentence.
            if (!organisme.isEmpty())
                ligne(organisme, row.value(kMontant).toString(),
                      organisme == kFraisReels && !baremeDisponible_);
        }
        view.insertText(QStringLiteral("\n"), plain);
    }
    if (sections.totauxParEmployeurs) {
        titreDeSection(QStringLiteral("Cumuls par employeur"));
        // Rows print in their sorted order; the withheld tax is not printed.
        for (const QVariantMap &row : dataSourceTotaux_)
            view.insertText(QStringLiteral("%1\t%2 h\t%3\n")
                                .arg(row.value(QStringLiteral("Employeurs")).toString(),
                                     row.value(QStringLiteral("Heures")).toString(),
                                     Functions::montantEnEuros(row.value(QStringLiteral("Montants")).toDouble())),
                            plain);
        view.insertText(QStringLiteral("\n"), plain);
    }
    if (sections.listeContrats) {
        titreDeSection(QStringLiteral("Liste des contrats"));
        for (const QVariantMap &row : dataSource_) {
            view.insertText(QStringLiteral("%1 au %2\t\t%3\n")
                                .arg(row.value(kDu).toString(), row.value(kAu).toString(),
                                     row.value(QStringLiteral("Enseigne")).toString()),
                            bold);
            view.insertText(
                QStringLiteral("%1\t%2 heure(s)\t%3 jour(s)\tsalaire net: %4\n")
                    .arg(row.value(QStringLiteral("Emploi")).toString(), row.value(QStringLiteral("Heures")).toString(),
                         row.value(QStringLiteral("Jours")).toString(),
                         Functions::montantEnEuros(row.value(QStringLiteral("Net imposable")).toDouble())),
                plain);
        }
    }
    Functions::ajouteTamponDans(view);

    QTextBlockFormat paragraphe;
    // The first tab right-aligns values at 250, and the next stops align left at 300 and 400. For
    // example, "%1 au %2\t\t%3" puts the employer at 300.
    paragraphe.setTabPositions({QTextOption::Tab(250, QTextOption::RightTab), QTextOption::Tab(300, QTextOption::LeftTab),
                                QTextOption::Tab(400, QTextOption::LeftTab)});
    QTextCursor tout(view.document());
    tout.select(QTextCursor::Document);
    tout.mergeBlockFormat(paragraphe);
}
