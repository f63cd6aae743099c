/*
 * Computes the dashboard's contract list and statistics from a dossier's SQLite file, for a window
 * that starts at the opening of rights and ends at today or at the locked period's end.
 * listeContrats runs one UNION query over contracts and social-security periods, groups the sorted
 * rows by calendar month into a heading row, item rows and a totals row, and emits one bar per
 * month. statistiques sums contracts, social-security periods and payments for the current month
 * and for the window, then sets the re-examination message, its colour and its visibility flag.
 * Each call opens its own connection, so results follow the file at that moment.
 */
#include "unemployment/TableauDeBord_v4.h"

#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/Preferences.h"
#include "base/Sqlite.h"
#include "rules/FiltreContrats.h"
#include "rules/Requetes.h"

#include <algorithm>

namespace {

// Keys are built from UTF-8 so accented keys such as "Libellé" match the ones the screen reads.
QString cle(const char *text) { return QString::fromUtf8(text); }

// An empty path yields a default-constructed connection instead of opening a file.
sql::Connection ouvre(const QString &path)
{
    // The model only reads: a missing file is not created.
    return path.isEmpty() ? sql::Connection() : sql::Connection(path, sql::OpenMode::ReadWrite);
}

// Running sums of the month being listed; reset after each totals row.
struct Totaux {
    int jours = 0;
    int heures = 0;
    double bruts = 0;
    double net = 0;
    double netAPayer = 0;
};

// Sums of the contracts done starting within the days.
struct SommesContrats {
    int jours = 0;
    int heures = 0;
    int heuresAE = 0;
    double bruts = 0;
    double net = 0;
    double netAPayer = 0;
};

// One aggregate row over contracts marked done whose start falls in the window; heuresAE sums
// hours only for the listed c_type values. When no row is read every sum stays 0.
SommesContrats sommesContrats(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    SommesContrats s;
    std::vector<sql::Arg> args;
    // Bounds for the placeholders of the entreLesJours clause below; one call per filtered clause,
    // in the same order.
    regles::ajouteLesJours(args, debut, fin);
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT SUM(c_nbre_jours), SUM(c_nbre_heures), "
                       "SUM(CASE WHEN c_type IN (100, 101, 102, 103) THEN c_nbre_heures ELSE 0 END), "
                       "SUM(c_salaire_brut), SUM(c_salaire_net), SUM(c_salaire_net_a_payer) "
                       "FROM contrats WHERE c_effectue = 1 AND %1;")
            .arg(regles::entreLesJours("c_debut_contrat")));
    query.bindAll(args);
    if (query.next()) {
        s.jours = query.columnInt(0);
        s.heures = query.columnInt(1);
        s.heuresAE = query.columnInt(2);
        s.bruts = query.columnDouble(3);
        s.net = query.columnDouble(4);
        s.netAPayer = query.columnDouble(5);
    }
    return s;
}

struct SommesSecuriteSociale {
    int heures = 0;
    int jours = 0;
    int joursSuspendus = 0;
};

SommesSecuriteSociale sommesSecuriteSociale(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    SommesSecuriteSociale s;
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, debut, fin);
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT SUM(ss_incidence_heures), SUM(ss_nbre_jours), SUM(ss_nbre_jours_suspendus) "
                                  "FROM securitesociale WHERE %1;")
                       .arg(regles::entreLesJours("ss_debut")));
    query.bindAll(args);
    if (query.next()) {
        // Social-security hours are scaled by the assimilation factor before they are added to
        // worked hours.
        s.heures = query.columnInt(0) * Functions::assimilationTravailSecuriteSociale();
        s.jours = query.columnInt(1);
        s.joursSuspendus = query.columnInt(2);
    }
    return s;
}

// Total of the payments in assedichistorique dated within the window; 0 when no row is read.
double versements(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    std::vector<sql::Arg> args;
    regles::ajouteLesJours(args, debut, fin);
    sql::Statement query = db.prepare(QStringLiteral("SELECT SUM(ah_montant) FROM assedichistorique WHERE %1;")
                                          .arg(regles::entreLesJours("ah_date")));
    query.bindAll(args);
    return query.next() ? query.columnDouble(0) : 0.0;
}

// One statistics row keyed as the screen's stats table expects; hours come separately because the
// month and period rows combine them differently.
QVariantMap ligneStatistiques(const QString &libelle, const SommesContrats &c, int heures,
                              const SommesSecuriteSociale &ss, double poleEmploi)
{
    return {{cle("Libellé"), libelle},
            {cle("Jours"), c.jours},
            {cle("Heures"), heures},
            {cle("Bruts"), c.bruts},
            {cle("Net imposable"), c.net},
            {cle("Net"), c.netAPayer},
            {cle("Pôle Emploi"), poleEmploi},
            {cle("Jours SS"), ss.jours},
            {cle("Jours suspendus"), ss.joursSuspendus}};
}

} // namespace

// Delegates with an empty path, for which ouvre opens nothing.
TableauDeBord_v4::TableauDeBord_v4() : TableauDeBord_v4(QStringLiteral("")) {}

// The period lock is read from the preferences once, here; later changes go through
// setBloquePeriode.
TableauDeBord_v4::TableauDeBord_v4(const QString &path)
    : file_(path), bloquePeriode_(Preferences().litTDBBloquePeriode())
{
}

QDate TableauDeBord_v4::debutDeLaFenetre(const sql::Connection &db) const
{
    // The window starts on the opening date stored as text, turned into a date by regles::jour.
    return regles::jour(lookups::dateOuvertureDroitsTexte(db));
}

QDate TableauDeBord_v4::finDeLaFenetre(const sql::Connection &db) const
{
    // Unlocked: the window runs up to today whatever the period's end.
    if (!bloquePeriode_)
        return aujourdhui_;
    const regles::PeriodeEnCours periode = regles::periodeEnCours(db);
    if (!periode.fin.isValid())
        return aujourdhui_;
    // Locked: the earlier of today and the lengthened end, so a period already ended limits the
    // window to its end.
    return std::min(aujourdhui_, periode.finAllongee());
}

QString TableauDeBord_v4::messagePourHeures(int heures)
{
    const int minimum = Functions::heuresMinimumARealiser();
    // At or above the minimum the message announces a reopening; below it counts the missing
    // hours, so one hour short gives "1 heure".
    if (heures >= minimum)
        return QStringLiteral("Vous pouvez prétendre à une réouverture de droits.");
    const int manque = minimum - heures;
    return QStringLiteral("%1 %2 à réaliser avant le réexamen des droits")
        .arg(manque)
        .arg(manque <= 1 ? QStringLiteral("heure") : QStringLiteral("heures"));
}

// Convenience overload: the filled lists are discarded and ordre follows sens.
TableauDeBord_v4::Liste TableauDeBord_v4::listeContrats(const QString &sens)
{
    QList<QVariantMap> lignes;
    QList<BarPlotRecord> barres;
    return listeContrats(sens, lignes, barres, sens);
}

TableauDeBord_v4::Liste TableauDeBord_v4::listeContrats(const QString &sens, QList<QVariantMap> &dataSource,
                                                        QList<BarPlotRecord> &dsGraph, const QString &ordre)
{
    // The output lists are emptied even when sens is rejected or the file does not open.
    dataSource.clear();
    dsGraph.clear();
    Liste liste;
    if (sens != QLatin1String("ASC") && sens != QLatin1String("DESC"))
        return liste;
    const sql::Connection db = ouvre(file_);
    if (!db.isOpen())
        return liste;

    const QDate debut = debutDeLaFenetre(db);
    const QDate fin = finDeLaFenetre(db);
    std::vector<sql::Arg> args;
    // Two pairs of bounds, first for the contracts clause (%1) then for the social-security clause
    // (%2), in placeholder order.
    regles::ajouteLesJours(args, debut, fin);
    regles::ajouteLesJours(args, debut, fin);
    // Only "DESC" sorts newest first; any other ordre sorts ascending, and only these two literals
    // reach the SQL text.
    const QString direction = ordre == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Every row of both sets is listed: two identical contracts are two rows.
    // A self-employed contract's kind is a row of its own table, not of
    // contratstypes: it is listed under that name, so that the months add up
    // to the period's gross.
    sql::Statement query = db.prepare(
        QStringLiteral(
            "SELECT c_debut_contrat AS debut, c_fin_contrat, COALESCE(ct_type, ae_type), e_raison_sociale, c_paye, "
            "c_nbre_jours, c_nbre_heures, c_salaire_brut, c_salaire_net, c_salaire_net_a_payer, e_guso, 0 AS genre, "
            "c_id AS id "
            "FROM contrats JOIN employeurs ON c_employeur_id = e_id "
            "LEFT JOIN contratstypes ON c_type = ct_id LEFT JOIN autoentrepreneurtypes ON c_type = ae_id "
            "WHERE c_effectue = 1 AND (ct_id IS NOT NULL OR ae_id IS NOT NULL) AND %1 "
            "UNION ALL "
            "SELECT ss_debut, ss_fin, sst_type, ss_note, ss_rembourse, ss_nbre_jours, ss_incidence_heures * %3, "
            "0, 0, 0, 0, 1, ss_id "
            "FROM securitesociale JOIN securitesocialetypes ON ss_type_id = sst_id WHERE %2 "
            "ORDER BY debut %4, genre, id %4;")
            .arg(regles::entreLesJours("c_debut_contrat"), regles::entreLesJours("ss_debut"))
            .arg(Functions::assimilationTravailSecuriteSociale())
            .arg(direction));
    // The second SELECT puts 0 in the pay columns and 1 in genre, so rows sort by start date, then
    // contracts before social-security periods of the same date, then by id in the chosen
    // direction.
    query.bindAll(args);

    // Month names indexed from 0, so a month number is looked up at month − 1.
    const QStringList mois = Functions::mois();
    Totaux totaux;
    int compteur = 0;
    QDate precedent;  // no previous row
    QString nomDuMois;
    // Each row goes both to the caller's list and to the returned Liste.
    auto ajouteLigne = [&](const QVariantMap &ligne) {
        dataSource.append(ligne);
        liste.lignes.append(ligne);
    };
    // Closing a month appends its totals row and a bar at x = 10 × the month's ordinal, then
    // resets the sums; the third month's bar sits at 30.
    auto fermeLeMois = [&] {
        ajouteLigne({{cle("Date Debut"), cle("Totaux")},
                     {cle("Nombre Jours"), totaux.jours},
                     {cle("Nombre Heures"), totaux.heures},
                     {cle("Bruts"), totaux.bruts},
                     {cle("Net imposable"), totaux.net},
                     {cle("Net"), totaux.netAPayer}});
        // maximum keeps the largest monthly gross, which scales the chart.
        liste.maximum = std::max(liste.maximum, totaux.bruts);
        const BarPlotRecord barre{10.0 * compteur, totaux.bruts, nomDuMois, QColor(Qt::white)};
        dsGraph.append(barre);
        liste.barres.append(barre);
        totaux = Totaux();
    };

    while (query.next()) {
        const QDate jour = regles::jour(query.columnText(0));
        // A new month starts on the first row or when the month or the year changes, so the same
        // month of two years gives two groups.
        if (!precedent.isValid() || jour.month() != precedent.month() || jour.year() != precedent.year()) {
            // The first row has no month before it to close.
            if (precedent.isValid())
                fermeLeMois();
            ++compteur;
            nomDuMois = mois.value(jour.month() - 1);
            // A heading has Date Debut and Date Fin but no Raison Sociale, and a totals row has no
            // Date Fin; the list's style tells the row kinds apart by these keys.
            ajouteLigne({{cle("Date Debut"), nomDuMois}, {cle("Date Fin"), QString::number(jour.year())}});
        }
        // Social-security rows show no amounts and no GUSO flag, whatever their columns hold.
        const bool securiteSociale = query.columnInt(11) == 1;
        QVariantMap item{{cle("Date Debut"), Functions::dateAffichee(jour)},
                         {cle("Date Fin"), Functions::dateAffichee(regles::jour(query.columnText(1)))},
                         {cle("Type"), query.columnText(2)},
                         {cle("Raison Sociale"), query.isNull(3) ? QStringLiteral("") : query.columnText(3)},
                         {cle("Paye"), query.columnInt(4)},
                         {cle("Nombre Jours"), query.columnInt(5)},
                         {cle("Nombre Heures"), query.columnInt(6)},
                         {cle("Bruts"), securiteSociale ? 0.0 : query.columnDouble(7)},
                         {cle("Net imposable"), securiteSociale ? 0.0 : query.columnDouble(8)},
                         {cle("Net"), securiteSociale ? 0.0 : query.columnDouble(9)},
                         {cle("GUSO"), securiteSociale ? 0 : query.columnInt(10)}};
        // A start date that does not parse leaves the start cell empty.
        if (!jour.isValid())
            item[cle("Date Debut")] = QStringLiteral("");
        ajouteLigne(item);
        // Sums are read back from the item, so social-security rows add their days and scaled
        // hours but no money.
        totaux.jours += item.value(cle("Nombre Jours")).toInt();
        totaux.heures += item.value(cle("Nombre Heures")).toInt();
        totaux.bruts += item.value(cle("Bruts")).toDouble();
        totaux.net += item.value(cle("Net imposable")).toDouble();
        totaux.netAPayer += item.value(cle("Net")).toDouble();
        precedent = jour;
    }
    // With no row at all, no totals row and no bar are made.
    if (precedent.isValid())
        fermeLeMois();
    return liste;
}

QList<QVariantMap> TableauDeBord_v4::statistiques()
{
    QList<QVariantMap> rows;
    return statistiques(rows);
}

QList<QVariantMap> TableauDeBord_v4::statistiques(QList<QVariantMap> &rows)
{
    // The caller's list is emptied before the two rows are computed.
    rows.clear();
    const sql::Connection db = ouvre(file_);

    // The calendar month of the model's day: a 30-day month gives day 1 to day 30.
    const QDate premierDuMois(aujourdhui_.year(), aujourdhui_.month(), 1);
    const QDate dernierDuMois = premierDuMois.addDays(premierDuMois.daysInMonth() - 1);
    const SommesContrats mois = sommesContrats(db, premierDuMois, dernierDuMois);
    const SommesSecuriteSociale ssMois = sommesSecuriteSociale(db, premierDuMois, dernierDuMois);

    // Without an open file both window bounds are invalid dates.
    const QDate debut = db.isOpen() ? debutDeLaFenetre(db) : QDate();
    const QDate fin = db.isOpen() ? finDeLaFenetre(db) : QDate();
    const SommesContrats periode = sommesContrats(db, debut, fin);
    const SommesSecuriteSociale ssPeriode = sommesSecuriteSociale(db, debut, fin);

    // The month row adds social-security hours to contract hours; the period row also subtracts
    // the heuresAE hours.
    QList<QVariantMap> resultat{
        ligneStatistiques(QStringLiteral("Ce mois-ci"), mois, mois.heures + ssMois.heures, ssMois,
                          versements(db, premierDuMois, dernierDuMois)),
        ligneStatistiques(QStringLiteral("Période"), periode, periode.heures + ssPeriode.heures - periode.heuresAE,
                          ssPeriode, versements(db, debut, fin))};
    rows = resultat;

    // The message and its colour use contract hours alone, not the combined hours of the Période
    // row.
    dossierValidable_ = messagePourHeures(periode.heures);
    dossierValidableCouleur_ = periode.heures >= Functions::heuresMinimumARealiser()
                                   ? QColor(0, 0, 255)
                                   : Preferences().litCouleurMontantsNegatifs();
    // Once statistics are computed the message is shown; a new model starts with it hidden.
    dossierValidableCache_ = false;
    return resultat;
}
