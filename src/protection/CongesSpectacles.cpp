/*
 * Computes the paid-leave estimate from the contracts table and renders it as a grid and a report.
 * congesSpectacles picks the period by mode and calls listeConges, which reads the qualifying
 * contracts and sums their days and gross pay. It then derives the earned days with
 * joursAcquisPour and the two allowances with indemnite. grilleStatistiques turns an Estimation
 * into the seven labelled rows, and compteRendu writes the report from that grid and the contract
 * rows, reading the grid by position. The grid it gets must therefore come from grilleStatistiques
 * or grilleVide.
 */
#include "protection/CongesSpectacles.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "protection/Rapports.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace conges {

namespace rapports = protection::rapports;

namespace {

// ISO year-month-day text, the form the query compares against c_debut_contrat and c_fin_contrat
// as strings.
QString jourSeul(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// Drops the fraction toward zero and saturates at the int range: 1234.9 gives 1234, -1.5 gives -1,
// 3e10 gives the int maximum, and NaN or infinity gives 0.
int tronqueEnEntier(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    return int(std::clamp(t, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Grid labels in display order; grilleStatistiques and compteRendu address rows by position (0
// start, 1 end, 2 gross pay, 3 days retained, 4 days earned, 5 and 6 the allowances), so
// reordering this list changes both.
const QStringList Libelles = {
    QStringLiteral("Du"),
    QStringLiteral("Au"),
    QStringLiteral("Salaires bruts"),
    QStringLiteral("Journées retenues"),
    QStringLiteral("Journées acquises"),
    QStringLiteral("Indemnité brute"),
    QStringLiteral("Indemnité nette estimée"),
};

} // namespace

Periode anneeDeConges(const QDate &aujourdhui)
{
    // January to March belong to the leave year that began the previous April: a day in February
    // of year N gives 1 April N-1 to 31 March N, while 1 April N gives 1 April N to 31 March N+1.
    const int annee = aujourdhui.month() <= 3 ? aujourdhui.year() - 1 : aujourdhui.year();
    return {QDate(annee, 4, 1), QDate(annee + 1, 3, 31)};
}

Estimation listeConges(const QString &path, const QDate &du, const QDate &au)
{
    Estimation e;
    // The period is set before the checks, so an empty path or invalid date still returns the
    // requested dates with zero figures.
    e.periode = {du, au};
    if (path.isEmpty() || !du.isValid() || !au.isValid())
        return e;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT c_debut_contrat, c_fin_contrat, employeurs.e_raison_sociale, employeurs.e_codepostal, "
        "emplois.e_emploi, c_nbre_heures, c_nbre_jours, c_salaire_brut, c_salaire_net, c_salaire_net_a_payer "
        "FROM contrats JOIN employeurs ON c_employeur_id = employeurs.e_id "
        "JOIN emplois ON emplois.e_id = c_emploi_id "
        "WHERE c_debut_contrat >= ?1 AND c_debut_contrat < ?2 AND c_fin_contrat >= ?1 AND c_fin_contrat < ?2 "
        "AND c_effectue = 1 AND c_conges = 1 AND c_type NOT IN (4, 100, 101, 102) "
        "ORDER BY c_debut_contrat ASC, c_id ASC;"));
    // The upper bound is the day after au because the query uses a strict <, which makes au itself
    // count; start and end must both fall inside, so a contract straddling either bound is left
    // out.
    query.bindAll({jourSeul(du), jourSeul(au.addDays(1))});
    // NULL text columns become empty strings.
    const auto texte = [&query](int column) {
        return query.isNull(column) ? QStringLiteral("") : query.columnText(column);
    };
    // Running gross total in whole euros: contracts of 100.60 and 200.70 give 100 then 300, one
    // less than the 301 from truncating their exact sum 301.30.
    double brut = 0.0;
    while (query.next()) {
        const QString debut = texte(0);
        const QString fin = texte(1);
        const int jours = query.columnInt(6);
        const double salaireBrut = query.columnDouble(7);
        e.joursRetenus += jours;
        // The cents of every contract are dropped as it is added.
        brut = std::trunc(brut + salaireBrut);
        QVariantMap ligne;
        // Display dates for the report; the stored SQLite text is kept as well under "Du SQLite"
        // and "Au SQLite".
        ligne.insert(QStringLiteral("Du"), Functions::dateAffichee(Functions::convertionDateSQLiteEnNSDate(debut)));
        ligne.insert(QStringLiteral("Au"), Functions::dateAffichee(Functions::convertionDateSQLiteEnNSDate(fin)));
        ligne.insert(QStringLiteral("Enseigne"), texte(2));
        ligne.insert(QStringLiteral("CP"), texte(3));
        ligne.insert(QStringLiteral("Emploi"), texte(4));
        ligne.insert(QStringLiteral("Heures"), query.columnInt(5));
        ligne.insert(QStringLiteral("Jours"), jours);
        ligne.insert(QStringLiteral("Salaire brut"), salaireBrut);
        ligne.insert(QStringLiteral("Salaire net"), query.columnDouble(8));
        ligne.insert(QStringLiteral("Salaire net à payer"), query.columnDouble(9));
        ligne.insert(QStringLiteral("Du SQLite"), debut);
        ligne.insert(QStringLiteral("Au SQLite"), fin);
        e.contrats.append(ligne);
    }
    // The double total goes back to int through tronqueEnEntier, which saturates instead of
    // overflowing on a huge sum.
    e.brutTotal = tronqueEnEntier(brut);
    return e;
}

Estimation congesSpectacles(const QString &path, const QString &mode, const QDate &du, const QDate &au,
                            const QDate &aujourdhui)
{
    Estimation e;
    e.periode = {du, au};
    // Without a file nothing is read and calculee stays false, so grilleStatistiques shows blank
    // values.
    if (path.isEmpty())
        return e;
    if (mode == QStringLiteral("COMPLET")) {
        // In COMPLET mode du and au are ignored; listeConges replaces e whole, e.periode included,
        // with the leave year holding aujourdhui.
        const Periode annee = anneeDeConges(aujourdhui);
        e = listeConges(path, annee.du, annee.au);
    } else if (mode == QStringLiteral("PERIODE")) {
        e = listeConges(path, du, au);
    } else {
        // Any other mode returns the empty estimate with the given period.
        return e;
    }
    // Figures are derived only when at least one worked day was found; with zero days calculee
    // stays false even if contracts were listed.
    if (e.joursRetenus > 0) {
        e.calculee = true;
        e.joursAcquis = joursAcquisPour(e.joursRetenus);
        e.indemniteBrute = indemnite(e.brutTotal, 10);
        e.indemniteNette = indemnite(e.brutTotal, 8);
    }
    return e;
}

double joursAcquisPour(int joursRetenus)
{
    // 2.5 days per 24 worked days, rounded up: 50 days give 50 / 24 × 2.5 = 5.21, so 6; 288 days
    // give exactly 30, and anything above is capped at 30.
    const double jours = std::ceil(joursRetenus / 24.0 * 2.5);
    return jours >= 30.0 ? 30.0 : jours;
}

// The product is formed in 64 bits so a large brutTotal times the percentage cannot overflow
// before dividing: 12345 at 10 gives 1234, at 8 gives 987.
int indemnite(int brutTotal, int pourcentage)
{
    // Whole euros, the quotient truncated toward zero.
    return int((qint64(brutTotal) * pourcentage) / 100);
}

QList<LabelValueRow> grilleVide()
{
    QList<LabelValueRow> grille;
    for (const QString &libelle : Libelles)
        grille.append(LabelValueRow(libelle, QStringLiteral("")));
    return grille;
}

QList<LabelValueRow> grilleStatistiques(const Estimation &e)
{
    QList<LabelValueRow> grille = grilleVide();
    if (!e.calculee)
        return grille;
    // Fixed indices follow the order of Libelles.
    grille[0].valeur = Functions::dateAffichee(e.periode.du);
    grille[1].valeur = Functions::dateAffichee(e.periode.au);
    grille[2].valeur = Functions::montantEnEuros(e.brutTotal);
    grille[3].valeur = QString::number(e.joursRetenus);
    // Earned days shown with no decimals.
    grille[4].valeur = Functions::chiffres(e.joursAcquis, 0);
    grille[5].valeur = Functions::montantEnEuros(e.indemniteBrute);
    grille[6].valeur = Functions::montantEnEuros(e.indemniteNette);
    return grille;
}

// Writes in order the title, the period line and a rule, then the optional summary and contract
// list, then the stamp, and applies the tab stops last, over the whole text.
void compteRendu(TextView &v, const Periode &periode, const QList<LabelValueRow> &statistiques,
                 const QList<QVariantMap> &contrats, bool sectionCompteRendu, bool sectionListe)
{
    const Couleurs couleurs;
    const QTextCharFormat gras = couleurs.attributsPourTexteNoirGras();
    const QTextCharFormat normal = couleurs.attributsPourTexteNoir();

    v.insertText(QStringLiteral("Congés Spectacles\n"), rapports::titre(22));
    v.insertText(QStringLiteral("Du %1 au %2").arg(Functions::dateAffichee(periode.du),
                                                     Functions::dateAffichee(periode.au)),
                 gras);
    v.insertText(QStringLiteral("\n"), gras);
    rapports::ajouteLigne(v);
    v.insertText(QStringLiteral("\n"), gras);

    if (sectionCompteRendu) {
        v.insertText(QStringLiteral("\n"), gras);
        v.insertText(QStringLiteral("Compte rendu\n\n"), gras);
        // Only rows 2 to 6 are printed, the period already heading the report; the size check
        // stops a shorter grid from being read past its end.
        for (int i = 2; i <= 6 && i < statistiques.size(); ++i) {
            v.insertText(statistiques.at(i).libelle + QStringLiteral("\t"), gras);
            v.insertText(statistiques.at(i).texte() + QStringLiteral("\n"), normal);
        }
        v.insertText(QStringLiteral("\n"), normal);
        rapports::ajouteLigne(v);
        v.insertText(QStringLiteral("\n"), normal);
    }

    if (sectionListe) {
        v.insertText(QStringLiteral("\n"), gras);
        v.insertText(QStringLiteral("Liste des contrats\n\n"), gras);
        // Two lines per contract: dates and employer in bold, then job, hours, days and gross pay
        // in normal weight.
        for (const QVariantMap &ligne : contrats) {
            v.insertText(QStringLiteral("%1 au %2\t\t%3\n")
                             .arg(ligne.value(QStringLiteral("Du")).toString(),
                                  ligne.value(QStringLiteral("Au")).toString(),
                                  ligne.value(QStringLiteral("Enseigne")).toString()),
                         gras);
            v.insertText(QStringLiteral("%1\t%2 heure(s)\t%3 jour(s)\tsalaire brut: %4 €\n")
                             .arg(ligne.value(QStringLiteral("Emploi")).toString(),
                                  QString::number(ligne.value(QStringLiteral("Heures")).toInt()),
                                  QString::number(ligne.value(QStringLiteral("Jours")).toInt()),
                                  rapports::nombreSimple(ligne.value(QStringLiteral("Salaire brut")).toDouble())),
                         normal);
        }
    }

    Functions::ajouteTamponDans(v);
    // The right stop at 250 aligns the summary values; the stops at 250, 300 and 400 line up the
    // tab-separated contract fields.
    rapports::appliqueTabulations(v, {QTextOption::Tab(250, QTextOption::RightTab),
                                      QTextOption::Tab(300, QTextOption::LeftTab),
                                      QTextOption::Tab(400, QTextOption::LeftTab)});
}

} // namespace conges
