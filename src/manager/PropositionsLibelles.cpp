/*
 * Reads quotes and writes them through its own SQL statements on the borrowed connection. lis runs
 * requeteLignes once and takes the header from columns 18 onward of its first row. montants and
 * liste turn line prices into totals through montantDeLigne and calculeMontants, so the list and a
 * single quote use the same arithmetic. enregistre validates the input, then checks every
 * reference, then either updates the header of the same wording or inserts a new one, and rewrites
 * the lines inside one transaction. changeStatut and supprime guard invoiced or linked quotes
 * before writing.
 */
#include "manager/PropositionsLibelles.h"

#include "base/Functions.h"
#include "datafile/NombresFinis.h"
#include "manager/QuoteStatus.h"

#include <cmath>

namespace {

// Title for every refusal and alert from enregistre.
const QString titreProposition = QStringLiteral("Proposition");

// The lines with everything they refer to; inner joins, so that a line whose
// item, group, discount, employer, delay or header is gone is not read.
const QString requeteLignes = QStringLiteral(
    "SELECT l.p_id, l.p_date, l.p_nbre_personnes, pt.pt_id, pt.pt_libelle, pt.pt_montant, pt.pt_note, "
    "pt.pt_par_personne, g.p_id, g.p_libelle, e.e_id, e.e_raison_sociale, r.r_id, r.r_type, r.r_montant, "
    "d.d_id, d.d_nombre, d.d_type, "
    "pl.pl_id, pl.pl_libelle, pl.pl_employeur_id, pl.pl_date, pl.pl_statut, pl.pl_commune, time(pl.pl_heure), "
    "pl.pl_heure_flag, time(pl.pl_duree), pl.pl_duree_flag, pl.pl_charges_montant, pl.pl_charges_flag, "
    "pl.pl_qualite "
    "FROM propositions l "
    "JOIN prestationstypes pt ON l.p_prestationtype_id = pt.pt_id "
    "JOIN prestations g ON pt.pt_prestation_id = g.p_id "
    "JOIN remises r ON l.p_remise_id = r.r_id "
    "JOIN employeurs e ON l.p_employeur_id = e.e_id "
    "JOIN delais d ON l.p_delai_id = d.d_id "
    "JOIN propositionslibelles pl ON l.p_libelle_id = pl.pl_id ");

// The same 13 header columns, in the same order, that requeteLignes carries at positions 18 to 30,
// so lisEnTete reads both with only a different start.
const QString colonnesEnTete = QStringLiteral(
    "SELECT pl_id, pl_libelle, pl_employeur_id, pl_date, pl_statut, pl_commune, time(pl_heure), pl_heure_flag, "
    "time(pl_duree), pl_duree_flag, pl_charges_montant, pl_charges_flag, pl_qualite FROM propositionslibelles ");

// The format matches what SQLite's time() produces. Text that does not fit gives an invalid QTime.
QTime heureLue(const QString &text) { return QTime::fromString(text, QStringLiteral("HH:mm:ss")); }

// premiere is the column index of pl_id: 0 after colonnesEnTete, 18 after requeteLignes. Each flag
// is true only for a stored 1.
EnTeteDeProposition lisEnTete(const sql::Statement &q, int premiere)
{
    EnTeteDeProposition h;
    h.id = q.columnInt(premiere);
    h.libelle = q.columnText(premiere + 1);
    h.employeurId = q.columnInt(premiere + 2);
    h.date = Functions::convertionDateSQLiteEnNSDate(q.columnText(premiere + 3));
    h.statut = q.columnInt(premiere + 4);
    h.commune = q.columnText(premiere + 5);
    h.heure = heureLue(q.columnText(premiere + 6));
    h.heureDonnee = q.columnInt(premiere + 7) == 1;
    h.duree = heureLue(q.columnText(premiere + 8));
    h.dureeDonnee = q.columnInt(premiere + 9) == 1;
    h.chargesMontant = q.columnDouble(premiere + 10);
    h.chargesIncluses = q.columnInt(premiere + 11) == 1;
    h.qualiteId = q.columnInt(premiere + 12);
    return h;
}

// Reads columns 0 to 17 of requeteLignes; the header columns that follow are left to lisEnTete.
LigneDeProposition lisLigne(const sql::Statement &q)
{
    LigneDeProposition l;
    l.id = q.columnInt(0);
    l.date = Functions::convertionDateSQLiteEnNSDate(q.columnText(1));
    l.personnes = q.columnInt(2);
    l.prestationId = q.columnInt(3);
    l.prestation = q.columnText(4);
    l.prix = q.columnDouble(5);
    l.note = q.columnText(6);
    l.parPersonne = q.columnInt(7) == 1;
    l.groupeId = q.columnInt(8);
    l.groupe = q.columnText(9);
    l.employeurId = q.columnInt(10);
    l.employeur = q.columnText(11);
    l.remise.id = q.columnInt(12);
    l.remise.type = q.columnInt(13);
    l.remise.montant = q.columnDouble(14);
    l.delaiId = q.columnInt(15);
    l.delaiNombre = q.columnInt(16);
    l.delaiType = q.columnInt(17);
    return l;
}

// An invalid time is stored as 00:00:00. Whether an hour or duration was given is kept by the
// separate flags, not by the time itself.
QString heureStockee(const QTime &heure)
{
    return (heure.isValid() ? heure : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// Uses the same montantDeLigne as liste, so a line's amount agrees in the editor and in the list.
double LigneDeProposition::montant() const { return montantDeLigne(prix, parPersonne, personnes); }

// With no lines, the discount is a default RemiseAppliquee.
RemiseAppliquee PropositionLue::remise() const { return lignes.isEmpty() ? RemiseAppliquee() : lignes.last().remise; }

MontantsProposition PropositionLue::montants() const
{
    QList<double> montants;
    montants.reserve(lignes.size());
    for (const LigneDeProposition &ligne : lignes)
        montants.append(ligne.montant());
    // Without lines, the charges are those of the header when the caller read it.
    const double charges = enTete ? enTete->chargesMontant : 0.0;
    // With no header, the charges are 0 and are not added. With a header, they are added only when
    // pl_charges_flag was not 1.
    const bool ajoutees = enTete && !enTete->chargesIncluses;
    return calculeMontants(montants, charges, ajoutees, remise());
}

std::optional<EnTeteDeProposition> PropositionsLibelles::enTete(int id) const
{
    // An id with no header row gives nullopt.
    sql::Statement q = db_.prepare(colonnesEnTete + QStringLiteral("WHERE pl_id = ?;"));
    q.bindAll({id});
    if (!q.next())
        return std::nullopt;
    return lisEnTete(q, 0);
}

PropositionLue PropositionsLibelles::lis(int id) const
{
    PropositionLue p;
    sql::Statement q = db_.prepare(requeteLignes + QStringLiteral("WHERE l.p_libelle_id = ? ORDER BY l.p_id;"));
    q.bindAll({id});
    while (q.next()) {
        // Only the first row fills the header; later rows repeat the same header columns. With no
        // readable line, enTete stays empty.
        if (!p.enTete)
            p.enTete = lisEnTete(q, 18);
        p.lignes.append(lisLigne(q));
    }
    return p;
}

MontantsProposition PropositionsLibelles::montants(int id) const
{
    // lis comes first, so a quote with lines needs no second query for its header.
    PropositionLue p = lis(id);
    if (!p.enTete)
        p.enTete = enTete(id);  // a quote without lines amounts to its added charges
    return p.montants();
}

QList<LigneDeListeDePropositions> PropositionsLibelles::liste() const
{
    // The amounts of every quote from one read of the lines, with the joins of
    // a quote's own read, so that the list shows what the editor and the
    // printouts show.
    struct Somme {
        double lignes = 0;
        bool aDesLignes = false;
        RemiseAppliquee remise;
    };
    // Running totals keyed by header id (p_libelle_id).
    QHash<int, Somme> sommes;
    sql::Statement l = db_.prepare(QStringLiteral(
        "SELECT l.p_libelle_id, pt.pt_montant, pt.pt_par_personne, l.p_nbre_personnes, r.r_id, r.r_type, r.r_montant "
        "FROM propositions l "
        "JOIN prestationstypes pt ON l.p_prestationtype_id = pt.pt_id "
        "JOIN prestations g ON pt.pt_prestation_id = g.p_id "
        "JOIN remises r ON l.p_remise_id = r.r_id "
        "JOIN employeurs e ON l.p_employeur_id = e.e_id "
        "JOIN delais d ON l.p_delai_id = d.d_id "
        "JOIN propositionslibelles pl ON l.p_libelle_id = pl.pl_id "
        "ORDER BY l.p_libelle_id, l.p_id;"));
    while (l.next()) {
        // operator[] creates a zeroed Somme the first time a quote id is met.
        Somme &somme = sommes[l.columnInt(0)];
        somme.lignes += montantDeLigne(l.columnDouble(1), l.columnInt(2) == 1, l.columnInt(3));
        somme.aDesLignes = true;
        // Overwritten on every row. With ORDER BY p_id, the discount kept is the last line's, the
        // same one PropositionLue::remise returns.
        somme.remise = {l.columnInt(4), l.columnInt(5), l.columnDouble(6)};
    }

    QList<LigneDeListeDePropositions> resultat;
    // LEFT JOIN so that a quote whose employer is gone is still listed, with the empty name set
    // just below.
    sql::Statement q = db_.prepare(QStringLiteral(
        "SELECT pl_id, pl_libelle, pl_employeur_id, pl_date, pl_statut, pl_charges_montant, pl_charges_flag, "
        "e.e_raison_sociale FROM propositionslibelles LEFT JOIN employeurs e ON pl_employeur_id = e.e_id "
        "ORDER BY pl_libelle ASC;"));
    while (q.next()) {
        LigneDeListeDePropositions ligne;
        ligne.id = q.columnInt(0);
        ligne.libelle = q.columnText(1);
        ligne.employeurId = q.columnInt(2);
        ligne.date = Functions::convertionDateSQLiteEnNSDate(q.columnText(3));
        ligne.statut = q.columnInt(4);
        ligne.employeur = q.isNull(7) ? QStringLiteral("") : q.columnText(7);
        // value() gives a default Somme for a quote with no readable line: aDesLignes is false and
        // the discount is the default.
        const Somme somme = sommes.value(ligne.id);
        // The lines go in as one total, or as an empty list when there are none. This matches
        // PropositionLue::montants on a quote without lines.
        const QList<double> lignes = somme.aDesLignes ? QList<double>{somme.lignes} : QList<double>{};
        // Charges are added when pl_charges_flag is not 1, the inverse of chargesIncluses in
        // lisEnTete. Only aRegler is kept for the list.
        ligne.montant = calculeMontants(lignes, q.columnDouble(5), q.columnInt(6) != 1, somme.remise).aRegler;
        resultat.append(ligne);
    }
    return resultat;
}

int PropositionsLibelles::idPourLibelle(const QString &libelle) const
{
    // Callers compare the result with 0 to tell an existing wording from a new one.
    return db_.scalarInt(QStringLiteral("SELECT pl_id FROM propositionslibelles WHERE pl_libelle = ?;"), {libelle});
}

QList<QPair<int, QString>> PropositionsLibelles::libelles() const
{
    QList<QPair<int, QString>> resultat;
    sql::Statement q =
        db_.prepare(QStringLiteral("SELECT pl_id, pl_libelle FROM propositionslibelles ORDER BY pl_libelle ASC;"));
    while (q.next())
        resultat.append({q.columnInt(0), q.columnText(1)});
    return resultat;
}

ResultatManager PropositionsLibelles::enregistre(const PropositionAEnregistrer &p) const
{
    // Champ::Nom is chosen only when the label is empty. For example, label "X" with no lines
    // gives Champ::Aucun with the same message.
    if (p.libelle.isEmpty() || p.lignes.isEmpty())
        return ResultatManager::refusDuChamp(
            p.libelle.isEmpty() ? ResultatManager::Champ::Nom : ResultatManager::Champ::Aucun, titreProposition,
            QStringLiteral("Un libellé ainsi qu'au moins un élément sont nécessaires."));
    // The charges go through the same refusDuMontant check as item prices; NaN and infinities come
    // from the editor.
    if (const QString refus = textesmanager::refusDuMontant(QStringLiteral("Charges"), p.chargesMontant);
        !refus.isEmpty())
        return ResultatManager::refusDuChamp(ResultatManager::Champ::Montant, titreProposition, refus);
    // Lines no dossier holds would make it refuse to open.
    for (const LigneAEnregistrer &ligne : p.lignes)
        if (ligne.personnes < 0 || ligne.personnes > fichiers::compteMaximal)
            return ResultatManager::alerte(titreProposition,
                                           ligne.personnes < 0
                                               ? fichiers::negatif(QStringLiteral("Nombre de personnes"))
                                               : fichiers::depassement(QStringLiteral("Nombre de personnes")));

    // Shared by every failure to read or write the dossier from here on.
    const auto echec = [this] {
        return ResultatManager::alerte(titreProposition, textesmanager::echecEcriture(db_.path()));
    };
    // A dossier that cannot be opened (gone since it was shown) is a failed
    // write, not a line pointing at a missing item.
    if (!db_.isOpen())
        return echec();

    // Every line must be readable once saved: a line whose item, employer,
    // discount or delay is gone would vanish from its quote.
    const bool remiseActive = p.remiseActive && p.remiseId != RemiseAppliquee::AucuneRemise;
    // A disabled discount, or one already set to AucuneRemise, is saved as AucuneRemise. That id
    // is then checked against remises like any other, so the row must exist for the save to go
    // through.
    const int remiseId = remiseActive ? p.remiseId : RemiseAppliquee::AucuneRemise;
    // A count that could not be read is a failed save, not a missing item.
    std::optional<ResultatManager> refus;
    // Sets refus and returns true either when the count cannot be read (a failed save) or when it
    // is 0 (a missing reference). ligne numbers the message from 1.
    const auto manque = [&](const QString &requete, int id, int ligne) {
        const std::optional<qint64> nombre = db_.checkedScalarInt(requete, {id});
        if (!nombre)
            refus = echec();
        else if (*nombre == 0)
            refus = ResultatManager::alerte(
                titreProposition,
                QStringLiteral("La ligne %1 fait référence à un élément qui n'existe plus.").arg(ligne));
        return refus.has_value();
    };
    if (manque(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), p.employeurId, 1)
        || manque(QStringLiteral("SELECT COUNT(*) FROM delais WHERE d_id = ?;"), p.delaiId, 1)
        || manque(QStringLiteral("SELECT COUNT(*) FROM remises WHERE r_id = ?;"), remiseId, 1))
        return *refus;
    // The item is checked together with its group, the same inner join requeteLignes uses, so a
    // saved line stays readable. A missing third item reports "La ligne 3".
    for (int i = 0; i < p.lignes.size(); ++i)
        if (manque(QStringLiteral("SELECT COUNT(*) FROM prestationstypes JOIN prestations "
                                  "ON pt_prestation_id = p_id WHERE pt_id = ?;"),
                   p.lignes[i].prestationId, i + 1))
            return *refus;

    // The invoiced check comes before the transaction opens, so an invoiced quote is refused
    // without writing anything.
    int id = idPourLibelle(p.libelle);
    if (id != 0
        && db_.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {id})
               == QuoteStatus::Facturee)
        return textesmanager::propositionFacturee();

    // Every write below goes through this transaction, and a successful commit is the only path to
    // fait.
    sql::Transaction transaction(db_);
    if (!transaction.isActive())
        return echec();
    // The order matches both the UPDATE's SET list and the INSERT's column list. chargesAjoutees
    // is inverted into the flag: charges added store 0. A null commune is stored as an empty
    // string.
    const std::vector<sql::Arg> valeurs{p.libelle,
                                        p.employeurId,
                                        p.date,
                                        p.commune.isNull() ? QStringLiteral("") : p.commune,
                                        heureStockee(p.heure),
                                        heureStockee(p.duree),
                                        p.chargesMontant,
                                        p.chargesAjoutees ? 0 : 1,
                                        p.qualiteId,
                                        p.heureDonnee ? 1 : 0,
                                        p.dureeDonnee ? 1 : 0};
    // The id is appended last for the WHERE clause. The status is reset to 0, and the old lines
    // are deleted so that the loop below replaces them all.
    if (id != 0) {
        std::vector<sql::Arg> avecId = valeurs;
        avecId.emplace_back(id);
        // Updated in place: the events that refer to the quote keep their link.
        if (!db_.exec(QStringLiteral("UPDATE propositionslibelles SET pl_libelle = ?, pl_employeur_id = ?, "
                                     "pl_date = ?, pl_commune = ?, pl_heure = time(?), pl_duree = time(?), "
                                     "pl_charges_montant = ?, pl_charges_flag = ?, pl_qualite = ?, "
                                     "pl_heure_flag = ?, pl_duree_flag = ?, pl_statut = 0 WHERE pl_id = ?;"),
                      avecId)
            || !db_.exec(QStringLiteral("DELETE FROM propositions WHERE p_libelle_id = ?;"), {id}))
            return echec();
    } else {
        if (!db_.exec(QStringLiteral("INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date, "
                                     "pl_commune, pl_heure, pl_duree, pl_charges_montant, pl_charges_flag, "
                                     "pl_qualite, pl_heure_flag, pl_duree_flag) "
                                     "VALUES (?, ?, ?, ?, time(?), time(?), ?, ?, ?, ?, ?);"),
                      valeurs))
            return echec();
        // A new quote takes the row id of its header.
        id = int(db_.lastInsertRowId());
    }
    // Prepared once, then reset and rebound for each line. Employer, discount and delay are
    // quote-level values repeated on every line; only the item, date and number of persons vary.
    sql::Statement insertion = db_.prepare(
        QStringLiteral("INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, "
                       "p_delai_id, p_date, p_nbre_personnes) VALUES (?, ?, ?, ?, ?, ?, ?);"));
    for (const LigneAEnregistrer &ligne : p.lignes) {
        insertion.reset();
        insertion.bindAll({id, p.employeurId, remiseId, ligne.prestationId, p.delaiId, ligne.date, ligne.personnes});
        if (!insertion.exec())
            return echec();
    }
    if (!transaction.commit())
        return echec();
    return ResultatManager::fait(id);
}

// Any statut value is written as given. Only an invoiced quote is refused.
ResultatManager PropositionsLibelles::changeStatut(int id, int statut) const
{
    if (db_.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {id})
        == QuoteStatus::Facturee)
        return textesmanager::propositionFacturee();
    if (!db_.exec(QStringLiteral("UPDATE propositionslibelles SET pl_statut = ? WHERE pl_id = ?;"), {statut, id}))
        return ResultatManager::alerte(QStringLiteral("Propositions"), textesmanager::echecEcriture(db_.path()));
    return ResultatManager::fait(id);
}

ResultatManager PropositionsLibelles::supprime(int id) const
{
    // A quote linked to an event is refused before any transaction opens.
    if (db_.scalarInt(QStringLiteral("SELECT COUNT(*) FROM evenements WHERE e_proposition_id = ?;"), {id}) > 0)
        return ResultatManager::alerte(
            QStringLiteral("Gestion des Propositions"),
            QStringLiteral("Cette proposition ne peut pas être supprimée tant qu'elle est liée à un événement."));
    const auto echec = [this] {
        return ResultatManager::alerte(QStringLiteral("Gestion des Propositions"),
                                       textesmanager::echecEcriture(db_.path()));
    };
    // Lines are deleted before the header, both in one transaction. Any failure, including the
    // commit, is reported as one write failure.
    sql::Transaction transaction(db_);
    if (!transaction.isActive()
        || !db_.exec(QStringLiteral("DELETE FROM propositions WHERE p_libelle_id = ?;"), {id})
        || !db_.exec(QStringLiteral("DELETE FROM propositionslibelles WHERE pl_id = ?;"), {id})
        || !transaction.commit())
        return echec();
    return ResultatManager::fait(id);
}
