#include "contracts/ListeContrats.h"

#include "base/Functions.h"
#include "contracts/ReglesContrats.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

QString heures(int h) { return QStringLiteral("%1 h").arg(h); }

struct Sommes {
    int heures = 0;
    int jours = 0;
    double bruts = 0;
    double nets = 0;
    double maxi = 0;
    double moyen = 0;
    double mini = 0;
    double salaires[3][3] = {};   // [gross, net, net to pay][annexes, general scheme, self-employed]
};

// Fills the grids and the pies from the figures read (all 0 for an empty listing).
void remplis(ListeContrats &r, const Sommes &s, const QList<int> &h)
{
    r.tableauHeures = h;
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

// The linked expenses of every listed contract, in the order of their links.
QHash<qint64, QList<FraisLie>> fraisLies(const sql::Connection &db)
{
    QHash<qint64, QList<FraisLie>> liens;
    sql::Statement query = db.prepare(QStringLiteral(
        "SELECT cf.contrat_id, cf.frais_id, ft.ft_type, f.f_montant, f.f_date FROM contrats_frais cf "
        "LEFT JOIN frais f ON f.f_id = cf.frais_id LEFT JOIN fraistypes ft ON ft.ft_id = f.f_categorie "
        "ORDER BY cf.id;"));
    while (query.next()) {
        FraisLie frais;
        frais.id = query.columnInt64(1);
        frais.categorie = texte(query.columnText(2));
        frais.montant = query.columnDouble(3);
        frais.dateSQLite = texte(query.columnText(4));
        frais.date = Functions::convertionDateSQLiteEnNSDate(frais.dateSQLite);
        liens[query.columnInt64(0)].append(frais);
    }
    return liens;
}

} // namespace

QString FiltreListeContrats::cle(Periode periode)
{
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
    for (Periode p : {Periode::Tous, Periode::PeriodeReference, Periode::Annee, Periode::Periode})
        if (FiltreListeContrats::cle(p) == cle)
            return p;
    return std::nullopt;
}

QVariant LigneContrat::valeur(const QString &cle) const
{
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
    case 27: return idFraisLies.isEmpty() ? QVariant() : QVariant(idFraisLies);
    default: return {};
    }
}

int LigneContrat::span() const { return debut.isValid() && fin.isValid() ? int(debut.daysTo(fin)) + 1 : 0; }

namespace listecontrats {

ListeContrats premierContenu()
{
    ListeContrats r;
    remplis(r, Sommes(), QList<int>(9, 0));
    return r;
}

ListeContrats contratsListeLesContrats(const QString &path, const FiltreListeContrats &filtre,
                                       const QDate &aujourdhui)
{
    ListeContrats r;
    Sommes sommes;
    QList<int> h(9, 0);
    if (path.isEmpty()) {
        remplis(r, sommes, h);
        return r;
    }

    const BornesDePeriode bornes =
        Functions::bornesDePeriode(int(filtre.periode), path, aujourdhui, filtre.du, filtre.au);
    // Without open rights the reference period has no days to show.
    const bool sansDroits = filtre.periode == FiltreListeContrats::Periode::PeriodeReference && bornes.estVide();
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
    if (rien || db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")) == 0) {
        remplis(r, sommes, h);
        return r;
    }

    FiltreContrats f;
    f.effectue = filtre.effectues;
    f.paiement = filtre.payes;
    f.emploiId = filtre.emploiId.value_or(0);
    f.typeId = filtre.typeId.value_or(0);
    f.employeurId = filtre.employeurId.value_or(0);
    f.du = r.du;
    f.au = r.au;
    std::vector<sql::Arg> args;
    const QString clause = f.clause(args);

    const QHash<qint64, QList<FraisLie>> liens = fraisLies(db);
    sql::Statement liste = db.prepare(
        QStringLiteral("SELECT c_employeur_id, c_debut_contrat, c_fin_contrat, c_emploi_id, c_nbre_heures, "
                       "c_nbre_jours, c_salaire_brut, c_salaire_net, e_raison_sociale, contrats.c_id, c_liste_dates, "
                       "c_abattement, c_effectue, c_paye, c_note, c_type, c_fonction, c_conges, c_dates_travaillees, "
                       "c_salaire_net_a_payer, c_annee_encaissement, c_lieu, e_guso, e_emploi, %2, %3 "
                       "FROM contrats JOIN employeurs ON c_employeur_id = employeurs.e_id "
                       "JOIN emplois ON c_emploi_id = emplois.e_id WHERE %1;")
            .arg(clause,
                 // A dossier read before its first opening by this version lacks the two latest columns.
                 db.hasColumn(QStringLiteral("contrats"), QStringLiteral("c_aem_fp")) ? QStringLiteral("c_aem_fp")
                                                                                      : QStringLiteral("1"),
                 db.hasColumn(QStringLiteral("contrats"), QStringLiteral("c_pas")) ? QStringLiteral("c_pas")
                                                                                   : QStringLiteral("0")));
    liste.bindAll(args);
    while (liste.next()) {
        LigneContrat l;
        l.employeurId = liste.columnInt(0);
        l.debutSQLite = texte(liste.columnText(1));
        l.finSQLite = texte(liste.columnText(2));
        l.debut = Functions::convertionDateSQLiteEnNSDate(l.debutSQLite);
        l.fin = Functions::convertionDateSQLiteEnNSDate(l.finSQLite);
        l.emploiId = liste.columnInt(3);
        l.heures = liste.columnInt(4);
        l.jours = liste.columnInt(5);
        l.brut = liste.columnDouble(6);
        l.net = liste.columnDouble(7);
        l.employeur = texte(liste.columnText(8));
        l.id = liste.columnInt64(9);
        l.listeDates = texte(liste.columnText(10));
        l.abattement = liste.columnInt(11);
        l.effectue = liste.columnInt(12);
        l.paye = liste.columnInt(13);
        l.note = texte(liste.columnText(14));
        l.type = liste.columnInt(15);
        l.fonction = texte(liste.columnText(16));
        l.conges = liste.columnInt(17);
        l.datesTravaillees = texte(liste.columnText(18));
        l.netAPayer = liste.columnDouble(19);
        l.anneeEncaissement = liste.columnInt(20);
        l.lieu = texte(liste.columnText(21));
        l.guso = liste.columnInt(22);
        l.emploi = texte(liste.columnText(23));
        l.aemFp = liste.columnInt(24);
        l.pas = liste.columnDouble(25);
        l.fraisLies = liens.value(l.id);
        QStringList ids;
        for (const FraisLie &frais : l.fraisLies)
            ids.append(QString::number(frais.id));
        l.idFraisLies = ids.join(QLatin1Char(','));
        r.lignes.append(l);
    }

    {
        sql::Statement groupes = db.prepare(
            QStringLiteral("SELECT COUNT(c_id) FROM contrats WHERE "
                           "((julianday(date(c_fin_contrat)) - julianday(date(c_debut_contrat))) + 1 >= 5) AND %1;")
                .arg(clause));
        groupes.bindAll(args);
        r.periodesGroupees = groupes.next() ? groupes.columnInt(0) : 0;
    }

    // Hours by job and type. Teaching for an employer not approved for it is
    // left out of the grid on the day it starts.
    {
        const QString jour = aujourdhui.toString(QStringLiteral("yyyy-MM-dd"));
        sql::Statement query = db.prepare(
            QStringLiteral("SELECT c_emploi_id, c_type, SUM(c_nbre_heures), "
                           "SUM(CASE WHEN c_type = 2 AND e_conventionne = 0 AND c_debut_contrat >= ? "
                           "AND c_debut_contrat < ? THEN c_nbre_heures ELSE 0 END) "
                           "FROM contrats LEFT JOIN employeurs ON c_employeur_id = e_id "
                           "WHERE %1 AND c_emploi_id IN (1, 2, 3) AND c_type IN (1, 2, 3) "
                           "GROUP BY c_emploi_id, c_type;")
                .arg(clause));
        std::vector<sql::Arg> tous{jour, aujourdhui.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
        tous.insert(tous.end(), args.begin(), args.end());
        query.bindAll(tous);
        while (query.next()) {
            const int cellule = 3 * (query.columnInt(0) - 1) + (query.columnInt(1) - 1);
            if (cellule >= 0 && cellule < 9)
                h[cellule] = query.columnInt(2) - query.columnInt(3);
        }
    }

    {
        sql::Statement query = db.prepare(
            QStringLiteral("SELECT SUM(c_nbre_heures), SUM(c_nbre_jours), SUM(c_salaire_brut), SUM(c_salaire_net), "
                           "MAX(c_salaire_brut), AVG(c_salaire_brut), MIN(c_salaire_brut) FROM contrats WHERE (%1);")
                .arg(clause));
        query.bindAll(args);
        if (query.next()) {
            sommes.heures = query.columnInt(0);
            sommes.jours = query.columnInt(1);
            sommes.bruts = query.columnDouble(2);
            sommes.nets = query.columnDouble(3);
            sommes.maxi = query.columnDouble(4);
            sommes.moyen = query.columnDouble(5);
            sommes.mini = query.columnDouble(6);
        }
    }
    {
        // The three schemes in one read: annexes, general scheme, self-employed.
        sql::Statement query = db.prepare(
            QStringLiteral("SELECT CASE WHEN c_type IN (1, 2, 3) THEN 0 WHEN c_type = 4 THEN 1 "
                           "WHEN c_type IN (100, 101, 102, 103) THEN 2 END AS regime, SUM(c_salaire_brut), "
                           "SUM(c_salaire_net), SUM(c_salaire_net_a_payer) FROM contrats WHERE (%1) "
                           "GROUP BY regime HAVING regime IS NOT NULL;")
                .arg(clause));
        query.bindAll(args);
        while (query.next()) {
            const int regime = query.columnInt(0);
            for (int i = 0; i < 3; ++i)
                sommes.salaires[i][regime] = query.columnDouble(1 + i);
        }
    }
    remplis(r, sommes, h);
    return r;
}

void trie(QList<LigneContrat> &lignes, const QList<CleDeTri> &cles)
{
    if (cles.isEmpty())
        return;
    std::stable_sort(lignes.begin(), lignes.end(), [&cles](const LigneContrat &a, const LigneContrat &b) {
        for (const CleDeTri &cle : cles) {
            const QVariant va = a.valeur(cle.cle);
            const QVariant vb = b.valeur(cle.cle);
            const QPartialOrdering ordre = QVariant::compare(va, vb);
            int c = 0;
            if (ordre == QPartialOrdering::Less)
                c = -1;
            else if (ordre == QPartialOrdering::Greater)
                c = 1;
            if (va.typeId() == QMetaType::QString && vb.typeId() == QMetaType::QString)
                c = QString::localeAwareCompare(va.toString(), vb.toString());
            if (c != 0)
                return cle.ascendant ? c < 0 : c > 0;
        }
        return false;
    });
}

} // namespace listecontrats
