/*
 * Builds the contracts list and all its figures from one pass over the filtered contracts table,
 * and sorts the rows. contratsListeLesContrats first loads the employers, the jobs and the expense
 * links into hashes. It then walks the contracts once, adding each row to the sums and the nine
 * hour counters, and keeps a LigneContrat only for rows whose employer and job were both found.
 * remplis turns the sums into the statistics, grids and pies, and premierContenu calls it with
 * zeros before replacing part of the result. trie orders row positions by the requested keys, then
 * relocates the rows by byte copies.
 */
#include "contracts/ListeContrats.h"

#include "base/Functions.h"
#include "contracts/Contrats.h"
#include "contracts/ReglesContrats.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace {

// A null text read from a column becomes an empty string.
QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// 7 gives "7 h".
QString heures(int h) { return QStringLiteral("%1 h").arg(h); }

// Running totals of one listing. heures and jours are copied in at the end from 64-bit counters.
struct Sommes {
    int heures = 0;
    int jours = 0;
    double bruts = 0;
    double nets = 0;
    double maxi = 0;
    double moyen = 0;
    double mini = 0;
    // salaires[kind][scheme]. The scheme index is the regime chosen per contract in the listing
    // loop.
    double salaires[3][3] = {};   // [gross, net, net to pay][annexes, general scheme, self-employed]
};

// Fills the grids and the pies from the figures read (all 0 for an empty listing).
void remplis(ListeContrats &r, const Sommes &s, const QList<int> &h)
{
    r.tableauHeures = h;
    // The gross and net totals and the average are rounded to the cent. maxi and mini are shown as
    // read.
    r.statistiques = {
        {QStringLiteral("Heures"), double(s.heures), true},
        {QStringLiteral("Jours"), double(s.jours), true},
        {QStringLiteral("Salaires Bruts"), reglescontrats::auCentime(s.bruts), false},
        {QStringLiteral("Salaires Nets"), reglescontrats::auCentime(s.nets), false},
        {QStringLiteral("Périodes groupées"), double(r.periodesGroupees), true},
        {QStringLiteral("Revenu maxi"), s.maxi, false},
        {QStringLiteral("Revenu moyen"), reglescontrats::auCentime(s.moyen), false},
        {QStringLiteral("Revenu mini"), s.mini, false},
    };
    // h[3*j + t] sits under job column j (Artiste, Ouvrier, Technicien) in type row t
    // (Prestations, Enseignements, Formations). For example, h[4] is Ouvrier teaching. Totaux adds
    // a column's three rows.
    r.heures = {
        {QStringLiteral(""), QStringLiteral("Artiste"), QStringLiteral("Ouvrier"), QStringLiteral("Technicien")},
        {QStringLiteral("Prestations"), heures(h[0]), heures(h[3]), heures(h[6])},
        {QStringLiteral("Enseignements"), heures(h[1]), heures(h[4]), heures(h[7])},
        {QStringLiteral("Formations"), heures(h[2]), heures(h[5]), heures(h[8])},
        {QStringLiteral("Totaux"), heures(h[0] + h[1] + h[2]), heures(h[3] + h[4] + h[5]), heures(h[6] + h[7] + h[8])},
    };
    r.salaires = {
        {QStringLiteral("Salaires bruts"), s.salaires[0][0], s.salaires[0][1], s.salaires[0][2]},
        {QStringLiteral("Salaires nets"), s.salaires[1][0], s.salaires[1][1], s.salaires[1][2]},
        {QStringLiteral("Nets à payer"), s.salaires[2][0], s.salaires[2][1], s.salaires[2][2]},
    };
    // graphHeures sums each job's three types. graphHeuresParEmploi sums each type over the three
    // jobs.
    r.graphHeures = {{QStringLiteral("Artiste"), double(h[0] + h[1] + h[2])},
                     {QStringLiteral("Ouvrier"), double(h[3] + h[4] + h[5])},
                     {QStringLiteral("Technicien"), double(h[6] + h[7] + h[8])}};
    r.graphHeuresParEmploi = {{QStringLiteral("Prestations"), double(h[0] + h[3] + h[6])},
                              {QStringLiteral("Enseignements"), double(h[1] + h[4] + h[7])},
                              {QStringLiteral("Formations"), double(h[2] + h[5] + h[8])}};
    // Whole euros, cut toward zero.
    r.graphRevenus = {{QStringLiteral("Annexes"), std::trunc(s.salaires[0][0])},
                      {QStringLiteral("Régime Général"), std::trunc(s.salaires[0][1])},
                      {QStringLiteral("Auto-entrepreneur"), std::trunc(s.salaires[0][2])}};
}

// A stored day: the usual "yyyy-MM-dd..." text is read in place, anything
// else through the shared conversion.
QDate jourStocke(const QString &stored)
{
    // Reads `length` digits starting at `from` into value and fails on any non-digit. The
    // characters at positions 4 and 7 are not checked. "2024-03-05 10:00" reads as 2024, 3 and 5.
    auto chiffres = [&stored](int from, int length, int &value) {
        value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = stored.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int annee = 0, mois = 0, jour = 0;
    // A size of at least 10 keeps every index read, up to 9, inside the text. A month or day out
    // of range gives an invalid QDate here, with no fallback.
    if (stored.size() >= 10 && chiffres(0, 4, annee) && chiffres(5, 2, mois) && chiffres(8, 2, jour))
        return QDate(annee, mois, jour);
    // Shorter texts and texts with non-digits in those places go to the shared conversion.
    return Functions::convertionDateSQLiteEnNSDate(stored);
}

// What the list shows of an employer and of a job, read once per listing.
struct EmployeurLu {
    QString nom;
    int guso = 0;
    // Kept apart from conventionne so that NULL is not taken for 0. The teaching test in the
    // listing needs both.
    bool conventionneNul = true;   // e_conventionne NULL
    int conventionne = 0;
    QString couleur;
};

QHash<qint64, EmployeurLu> employeursLus(const sql::Connection &db)
{
    QHash<qint64, EmployeurLu> employeurs;
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT e_id, e_raison_sociale, e_guso, e_conventionne, e_couleur FROM employeurs;"));
    while (query.next()) {
        // operator[] creates the entry for the id and fills it in place.
        EmployeurLu &e = employeurs[query.columnInt64(0)];
        e.nom = texte(query.columnText(1));
        e.guso = query.columnInt(2);
        e.conventionneNul = query.isNull(3);
        e.conventionne = query.columnInt(3);
        e.couleur = texte(query.columnText(4));
    }
    return employeurs;
}

QHash<qint64, QString> emploisLus(const sql::Connection &db)
{
    QHash<qint64, QString> emplois;
    sql::Statement query = db.prepare(QStringLiteral("SELECT e_id, e_emploi FROM emplois;"));
    while (query.next())
        emplois.insert(query.columnInt64(0), texte(query.columnText(1)));
    return emplois;
}

// The linked expenses of every listed contract, in the order of their links.
QHash<qint64, QList<FraisLie>> fraisLies(const sql::Connection &db)
{
    // Keyed by contract id. ORDER BY cf.id keeps each contract's expenses in the order their links
    // were made.
    QHash<qint64, QList<FraisLie>> liens;
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT cf.contrat_id, cf.frais_id, ft.ft_type, f.f_montant, f.f_date, f.f_categorie FROM contrats_frais cf "
        "LEFT JOIN frais f ON f.f_id = cf.frais_id LEFT JOIN fraistypes ft ON ft.ft_id = f.f_categorie "
        "ORDER BY cf.id;"));
    while (query.next()) {
        FraisLie frais;
        // The id comes from the link table, so it is set even when the LEFT JOIN finds no expense
        // row.
        frais.id = query.columnInt64(1);
        frais.categorie = texte(query.columnText(2));
        frais.montant = query.columnDouble(3);
        frais.dateSQLite = texte(query.columnText(4));
        frais.date = Functions::convertionDateSQLiteEnNSDate(frais.dateSQLite);
        frais.categorieId = query.columnInt(5);
        liens[query.columnInt64(0)].append(frais);
    }
    return liens;
}

} // namespace

QString FiltreListeContrats::cle(Periode periode)
{
    // Tous breaks to the final return, so that value and any other value give "tous".
    switch (periode) {
    case Periode::PeriodeReference:
        return QStringLiteral("periode_reference");
    case Periode::Annee:
        return QStringLiteral("annee");
    case Periode::Periode:
        return QStringLiteral("periode");
    case Periode::Tous:
        break;
    }
    return QStringLiteral("tous");
}

std::optional<FiltreListeContrats::Periode> FiltreListeContrats::periodeDepuisCle(const QString &cle)
{
    // Inverts cle by trying each period in turn. An unknown key gives nullopt, and each value
    // round-trips through cle.
    for (Periode p : {Periode::Tous, Periode::PeriodeReference, Periode::Annee, Periode::Periode})
        if (FiltreListeContrats::cle(p) == cle)
            return p;
    return std::nullopt;
}

QVariant LigneContrat::valeur(const QString &cle) const
{
    // Built once, on the first call. An unknown key gives -1, which the switch turns into an
    // invalid QVariant.
    static const QHash<QString, int> cles = {
        {QStringLiteral("Id Contrat"), 0},      {QStringLiteral("Id Employeur"), 1},
        {QStringLiteral("Employeur"), 2},       {QStringLiteral("Guso"), 3},
        {QStringLiteral("Emploi"), 4},          {QStringLiteral("Date Debut"), 5},
        {QStringLiteral("Date Fin"), 6},        {QStringLiteral("Date Debut SQLite"), 7},
        {QStringLiteral("Date Fin SQLite"), 8}, {QStringLiteral("Heures"), 9},
        {QStringLiteral("Jours"), 10},          {QStringLiteral("Salaire Brut"), 11},
        {QStringLiteral("Salaire Net"), 12},    {QStringLiteral("Salaire Net à Payer"), 13},
        {QStringLiteral("PAS"), 14},            {QStringLiteral("Abattement"), 15},
        {QStringLiteral("Effectue"), 16},       {QStringLiteral("Paye"), 17},
        {QStringLiteral("Conges"), 18},         {QStringLiteral("AEM - FP"), 19},
        {QStringLiteral("Type"), 20},           {QStringLiteral("Annee Encaissement"), 21},
        {QStringLiteral("Note"), 22},           {QStringLiteral("Fonction"), 23},
        {QStringLiteral("Liste Dates"), 24},    {QStringLiteral("Dates Travaillées"), 25},
        {QStringLiteral("Lieu"), 26},           {QStringLiteral("Id Frais Lie"), 27},
    };
    switch (cles.value(cle, -1)) {
    case 0: return id;
    case 1: return employeurId;
    case 2: return employeur;
    case 3: return guso;
    case 4: return emploi;
    // The shown "dd/MM/yyyy" text, which does not sort in date order. trie therefore compares
    // these two keys on the QDate members instead.
    case 5: return Functions::dateAffichee(debut);
    case 6: return Functions::dateAffichee(fin);
    case 7: return debutSQLite;
    case 8: return finSQLite;
    case 9: return heures;
    case 10: return jours;
    case 11: return brut;
    case 12: return net;
    case 13: return netAPayer;
    case 14: return pas;
    case 15: return abattement;
    case 16: return effectue;
    case 17: return paye;
    case 18: return conges;
    case 19: return aemFp;
    case 20: return type;
    case 21: return anneeEncaissement;
    case 22: return note;
    case 23: return fonction;
    case 24: return listeDates;
    case 25: return datesTravaillees;
    case 26: return lieu;
    // No links give an invalid QVariant rather than an empty string.
    case 27: return idFraisLies.isEmpty() ? QVariant() : QVariant(idFraisLies);
    default: return {};
    }
}

// Both ends count: 1 to 5 March gives 5. A missing end gives 0.
int LigneContrat::span() const { return debut.isValid() && fin.isValid() ? int(debut.daysTo(fin)) + 1 : 0; }

namespace listecontrats {

ListeContrats premierContenu()
{
    ListeContrats r;
    // Zero sums and nine zero counters fill every grid and pie, and the lines below then replace
    // the statistics and trim the salaries.
    remplis(r, Sommes(), QList<int>(9, 0));
    r.premier = true;
    r.statistiques = {{QStringLiteral("Jours"), 0, true},
                      {QStringLiteral("Périodes groupées"), 0, true},
                      {QStringLiteral("Heures"), 0, true},
                      {QStringLiteral("Salaires bruts"), 0, false},
                      {QStringLiteral("Salaires nets"), 0, false}};
    // Drops the third salaries row, "Nets à payer".
    r.salaires.removeLast();
    return r;
}

ListeContrats contratsListeLesContrats(const QString &path, const FiltreListeContrats &filtre,
                                       const QDate &aujourdhui)
{
    ListeContrats r;
    Sommes sommes;
    QList<int> h(9, 0);
    // No path: zeroed grids, and no dossier is opened.
    if (path.isEmpty()) {
        remplis(r, sommes, h);
        return r;
    }

    const BornesDePeriode bornes =
        Functions::bornesDePeriode(int(filtre.periode), path, aujourdhui, filtre.du, filtre.au);
    // Without open rights the reference period has no days to show.
    const bool sansDroits = filtre.periode == FiltreListeContrats::Periode::PeriodeReference && bornes.estVide();
    // Without rights, both bounds are invalid, so the result shows no period.
    r.du = sansDroits ? QDate() : bornes.du;
    r.au = sansDroits ? QDate() : bornes.au;
    // A period without its two days (no open rights, a custom day missing) lists nothing.
    bool rien = bornes.estVide()
                || (filtre.periode != FiltreListeContrats::Periode::Tous && (!r.du.isValid() || !r.au.isValid()));
    // A filter on an id the dossier does not know matches nothing.
    for (const std::optional<int> &id : {filtre.emploiId, filtre.typeId, filtre.employeurId})
        if (id && *id == 0)
            rien = true;

    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (rien) {
        remplis(r, sommes, h);
        return r;
    }

    FiltreContrats f;
    f.effectue = filtre.effectues;
    f.paiement = filtre.payes;
    // An unset filter is passed as 0. A filter set to 0 never gets here, because it made rien true
    // above.
    f.emploiId = filtre.emploiId.value_or(0);
    f.typeId = filtre.typeId.value_or(0);
    f.employeurId = filtre.employeurId.value_or(0);
    f.du = r.du;
    f.au = r.au;
    std::vector<sql::Arg> args;
    // clause appends its bound values to args, and they are bound after the statement is prepared.
    const QString clause = f.clause(args);

    // The whole link table is read once and found per row by contract id.
    const QHash<qint64, QList<FraisLie>> liens = fraisLies(db);
    // Employers and jobs are few: read once, they spare every row a lookup
    // and give the rows of one employer the same shared texts.
    const QHash<qint64, EmployeurLu> employeurs = employeursLus(db);
    const QHash<qint64, QString> emploisParId = emploisLus(db);
    // One read gives the list and every figure. The figures count the
    // contracts whose employer or job row is gone; the list shows only those
    // that have both.
    auto requete = [&db, &clause](const QString &aemFp, const QString &pas) {
        return db.prepare(
            QStringLiteral("SELECT c_employeur_id, c_debut_contrat, c_fin_contrat, c_emploi_id, c_nbre_heures, "
                           "c_nbre_jours, c_salaire_brut, c_salaire_net, c_id, c_liste_dates, c_abattement, "
                           "c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, c_dates_travaillees, "
                           "c_salaire_net_a_payer, c_annee_encaissement, c_lieu, %2, %3 FROM contrats WHERE %1;")
                .arg(clause, aemFp, pas));
    };
    // The first attempt names both columns. An invalid statement means the prepare failed.
    sql::Statement liste = requete(QStringLiteral("c_aem_fp"), QStringLiteral("c_pas"));
    // A dossier read before its first opening by this version lacks the two
    // latest columns: they read as their defaults.
    if (!liste.isValid())
        liste = requete(db.hasColumn(QStringLiteral("contrats"), QStringLiteral("c_aem_fp")) ? QStringLiteral("c_aem_fp")
                                                                                             : QStringLiteral("1"),
                        db.hasColumn(QStringLiteral("contrats"), QStringLiteral("c_pas")) ? QStringLiteral("c_pas")
                                                                                          : QStringLiteral("0"));
    liste.bindAll(args);
    // 64-bit counters, narrowed to int once the loop ends.
    qint64 heures = 0, jours = 0, brutsComptes = 0;
    // The first non-NULL gross sets both maxi and mini, so they are never compared with the
    // starting 0. Grosses of 300 and 500 give a mini of 300, not 0.
    bool premierBrut = true;
    while (liste.next()) {
        QString debutSQLite = texte(liste.columnText(1));
        QString finSQLite = texte(liste.columnText(2));
        const QDate debut = jourStocke(debutSQLite);
        const QDate fin = jourStocke(finSQLite);
        const int emploiId = liste.columnInt(3);
        const int nbreHeures = liste.columnInt(4);
        const int nbreJours = liste.columnInt(5);
        const int type = liste.columnInt(14);
        const double brut = liste.columnDouble(6);
        const double net = liste.columnDouble(7);
        const double netAPayer = liste.columnDouble(18);
        // A NULL employer id and an id missing from the hash both give constEnd, which later means
        // the row is not listed.
        const auto employeur = liste.isNull(0) ? employeurs.constEnd() : employeurs.constFind(liste.columnInt64(0));
        const auto emploi = liste.isNull(3) ? emploisParId.constEnd() : emploisParId.constFind(liste.columnInt64(3));

        // The sums take every row that passes the filter, listed or not.
        heures += nbreHeures;
        jours += nbreJours;
        sommes.bruts += brut;
        sommes.nets += net;
        // A NULL gross still goes into the totals, but it is left out of maxi, mini and the
        // average's count. Grosses of 100 and 200 plus one NULL give an average of 150.
        if (!liste.isNull(6)) {
            sommes.maxi = premierBrut ? brut : std::max(sommes.maxi, brut);
            sommes.mini = premierBrut ? brut : std::min(sommes.mini, brut);
            premierBrut = false;
            ++brutsComptes;
        }
        // Spans of at least 5 calendar days count, so 1 to 5 March is a grouped period.
        if (debut.isValid() && fin.isValid() && debut.daysTo(fin) + 1 >= 5)
            ++r.periodesGroupees;
        // Annexes come first, then the general scheme, then self-employment. Any other type gets
        // -1 and stays out of the salaries grid, though it is still in the totals.
        const int regime = typescontrat::estAnnexe(type) ? 0
                           : type == typescontrat::RegimeGeneral ? 1
                           : typescontrat::estAutoEntrepreneur(type) ? 2
                                                                     : -1;
        if (regime >= 0) {
            sommes.salaires[0][regime] += brut;
            sommes.salaires[1][regime] += net;
            sommes.salaires[2][regime] += netAPayer;
        }
        // Teaching for an employer not approved for it is left out of the
        // hours on the day it starts.
        const bool enseignementNonConventionne = type == typescontrat::Enseignements
                                                 && employeur != employeurs.constEnd()
                                                 && !employeur->conventionneNul && employeur->conventionne == 0
                                                 && debut == aujourdhui;
        // Only jobs 1 to 3 with an annex type reach the grid. Job 2 with type 1 adds to h[3],
        // Ouvrier Prestations.
        if (emploiId >= 1 && emploiId <= 3 && typescontrat::estAnnexe(type) && !enseignementNonConventionne)
            h[3 * (emploiId - 1) + (type - 1)] += nbreHeures;

        // Tested after the sums, so a row whose employer or job is gone is counted in the figures
        // but not listed.
        if (employeur == employeurs.constEnd() || emploi == emploisParId.constEnd())
            continue;
        // emplaceBack builds the row in the list and returns it, so its fields are filled in
        // place.
        LigneContrat &l = r.lignes.emplaceBack();
        l.employeurId = liste.columnInt(0);
        // The stored texts are moved, because this iteration does not use them after this point.
        l.debutSQLite = std::move(debutSQLite);
        l.finSQLite = std::move(finSQLite);
        l.debut = debut;
        l.fin = fin;
        l.emploiId = emploiId;
        l.heures = nbreHeures;
        l.jours = nbreJours;
        l.brut = brut;
        l.net = net;
        l.employeur = employeur->nom;
        l.id = liste.columnInt64(8);
        l.listeDates = texte(liste.columnText(9));
        l.abattement = liste.columnInt(10);
        l.effectue = liste.columnInt(11);
        l.paye = liste.columnInt(12);
        l.note = texte(liste.columnText(13));
        l.type = type;
        l.fonction = texte(liste.columnText(15));
        l.conges = liste.columnInt(16);
        l.datesTravaillees = texte(liste.columnText(17));
        l.netAPayer = netAPayer;
        l.anneeEncaissement = liste.columnInt(19);
        l.lieu = texte(liste.columnText(20));
        l.guso = employeur->guso;
        l.emploi = *emploi;
        l.aemFp = liste.columnInt(21);
        l.pas = liste.columnDouble(22);
        l.couleurEmployeur = employeur->couleur;
        // The linked ids are joined in link order: links to 4 and then 9 give "4,9".
        const auto frais = liens.constFind(l.id);
        if (frais != liens.constEnd()) {
            l.fraisLies = *frais;
            QStringList ids;
            for (const FraisLie &lie : l.fraisLies)
                ids.append(QString::number(lie.id));
            l.idFraisLies = ids.join(QLatin1Char(','));
        }
    }
    sommes.heures = int(heures);
    sommes.jours = int(jours);
    // The average is over the grosses that are not NULL, and 0 when there are none.
    sommes.moyen = brutsComptes > 0 ? sommes.bruts / double(brutsComptes) : 0.0;
    remplis(r, sommes, h);
    return r;
}

void trie(QList<LigneContrat> &lignes, const QList<CleDeTri> &cles)
{
    // No keys, or fewer than two rows, leave the list as it is.
    if (cles.isEmpty() || lignes.size() < 2)
        return;
    // Days compare as days, stored days as their text, names in the
    // language's order, numbers as numbers. Each key's comparison is chosen
    // once, not at every comparison of the sort.
    using Comparaison = std::function<int(const LigneContrat &, const LigneContrat &)>;
    // Turns a pointer to a member into a three-way comparison that uses only operator<. For equal
    // values it returns 0, so the next key decides.
    auto selon = [](auto membre) -> Comparaison {
        return [membre](const LigneContrat &a, const LigneContrat &b) {
            return a.*membre < b.*membre ? -1 : (b.*membre < a.*membre ? 1 : 0);
        };
    };
    struct Critere {
        Comparaison compare;
        bool ascendant;
    };
    std::vector<Critere> criteres;
    for (const CleDeTri &cle : cles) {
        Comparaison compare;
        if (cle.cle == QLatin1String("Date Debut"))
            compare = selon(&LigneContrat::debut);
        else if (cle.cle == QLatin1String("Date Fin"))
            compare = selon(&LigneContrat::fin);
        else if (cle.cle == QLatin1String("Date Debut SQLite"))
            compare = [](const LigneContrat &a, const LigneContrat &b) { return a.debutSQLite.compare(b.debutSQLite); };
        else if (cle.cle == QLatin1String("Date Fin SQLite"))
            compare = [](const LigneContrat &a, const LigneContrat &b) { return a.finSQLite.compare(b.finSQLite); };
        else
            compare = [nom = cle.cle](const LigneContrat &a, const LigneContrat &b) {
                const QVariant va = a.valeur(nom);
                const QVariant vb = b.valeur(nom);
                // A string on either side makes both compare as text in the locale's order.
                // Otherwise an unordered result, such as an invalid value or mixed types, counts
                // as equal.
                if (va.typeId() == QMetaType::QString || vb.typeId() == QMetaType::QString)
                    return QString::localeAwareCompare(va.toString(), vb.toString());
                const QPartialOrdering ordre = QVariant::compare(va, vb);
                if (ordre == QPartialOrdering::Less)
                    return -1;
                if (ordre == QPartialOrdering::Greater)
                    return 1;
                return 0;
            };
        // The keys keep their given order, and the first one that gives a nonzero comparison
        // decides.
        criteres.push_back({std::move(compare), cle.ascendant});
    }
    // Rows are heavy: sort their positions, then move each row once.
    std::vector<qsizetype> ordre(size_t(lignes.size()));
    for (qsizetype i = 0; i < lignes.size(); ++i)
        ordre[size_t(i)] = i;
    const QList<LigneContrat> &source = lignes;
    // stable_sort keeps equal rows in their current order. A descending key reverses the test to c
    // > 0.
    std::stable_sort(ordre.begin(), ordre.end(), [&](qsizetype ia, qsizetype ib) {
        const LigneContrat &a = source.at(ia);
        const LigneContrat &b = source.at(ib);
        for (const Critere &critere : criteres) {
            const int c = critere.compare(a, b);
            if (c != 0)
                return critere.ascendant ? c < 0 : c > 0;
        }
        // All keys equal: neither row is before the other.
        return false;
    });
    // Relocatable rows change places by a copy of their bytes, each once.
    static_assert(QTypeInfo<LigneContrat>::isRelocatable);
    // The non-const data() detaches a shared list before any bytes move.
    LigneContrat *rangees = lignes.data();
    const size_t taille = sizeof(LigneContrat);
    // Each row's bytes are copied once into the buffer in sorted order, then all of them are
    // copied back. No copy or destructor runs, so each row's strings and lists move with their
    // bytes. Each index appears once in ordre, so no row is doubled or lost.
    std::vector<std::byte> tampon(ordre.size() * taille);
    for (size_t position = 0; position < ordre.size(); ++position)
        std::memcpy(tampon.data() + position * taille, static_cast<const void *>(rangees + ordre[position]), taille);
    std::memcpy(static_cast<void *>(rangees), tampon.data(), tampon.size());
}

} // namespace listecontrats
