/*
 * Validates and writes the social-security form. save and duplicate first refuse a missing dossier
 * or bad dates. They then read the typed numbers through litLeFormulaire, which also derives the
 * incidence, and only then write. save also refuses a period that overlaps contracts or other
 * periods; duplicate inserts without those checks. Overlap refusals and writes return the computed
 * incidence, so the form can show it. The flag toggle and the deletion write to the table
 * directly.
 */
#include "protection/SecuriteSocialeEcritures.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace securitesociale {

namespace {

QString jourSeul(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// The incidence defaults to empty for refusals made before the form is read.
Resultat refus(const QString &message, const SecuriteSociale::Incidence &incidence = {})
{
    Resultat r;
    r.statut = Resultat::Refuse;
    r.titre = titreDesAlertes();
    r.message = message;
    r.incidence = incidence;
    return r;
}

Resultat echec(const QString &path, const SecuriteSociale::Incidence &incidence)
{
    Resultat r;
    r.statut = Resultat::Echec;
    r.titre = titreDesAlertes();
    r.message = messageEchecEcriture(path);
    r.incidence = incidence;
    return r;
}

// A number of the form that cannot be read.
Resultat refusDuChamp(const Lecture &l)
{
    Resultat r = refus(l.message);
    r.champ = l.champ;
    return r;
}

// The checks every write of a form makes before anything else.
std::optional<Resultat> refusAvantEcriture(const QString &path, const Formulaire &f)
{
    // The missing dossier is reported first. Then an invalid date, or an end before the start, is
    // refused on the field "Au".
    if (path.isEmpty())
        return refus(messageAucunFichier());
    if (!f.debut.isValid() || !f.fin.isValid() || f.fin < f.debut)
    {
        Resultat r = refus(QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
        r.champ = QStringLiteral("Au");
        return r;
    }
    return std::nullopt;
}

std::vector<sql::Arg> valeurs(const Formulaire &f, const Lecture &l)
{
    // The order matches Colonnes and the SET list of modifie. A null note is stored as empty text,
    // and booleans go in as 1 or 0.
    return {f.debut,
            f.fin,
            f.typeId,
            f.note.isNull() ? QStringLiteral("") : f.note,
            f.rembourse ? 1 : 0,
            l.jours,
            l.suspendus,
            l.incidence.heures,
            l.incidence.periode,
            l.totalIJ,
            f.ald ? 1 : 0,
            f.rembourseMutuelle ? 1 : 0};
}

const QString Colonnes = QStringLiteral(
    "ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, ss_nbre_jours_suspendus, "
    "ss_incidence_heures, ss_incidence_periode, ss_total_ij, ss_ald, ss_rembourse_mutuelle");

Resultat insere(const QString &path, const Formulaire &f, const Lecture &l)
{
    // Each write opens its own read-write connection for its one statement.
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    if (!db.exec(QStringLiteral("INSERT INTO securitesociale (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);")
                     .arg(Colonnes),
                 valeurs(f, l)))
        return echec(path, l.incidence);
    Resultat r;
    r.statut = Resultat::Enregistre;
    r.incidence = l.incidence;
    // The id of the row just inserted, read from the same connection.
    r.id = db.lastInsertRowId();
    return r;
}

Resultat modifie(const QString &path, int id, const Formulaire &f, const Lecture &l)
{
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    std::vector<sql::Arg> args = valeurs(f, l);
    // The id goes last, for the WHERE clause.
    args.emplace_back(id);
    if (!db.exec(QStringLiteral("UPDATE securitesociale SET ss_debut = ?, ss_fin = ?, ss_type_id = ?, ss_note = ?, "
                                "ss_rembourse = ?, ss_nbre_jours = ?, ss_nbre_jours_suspendus = ?, "
                                "ss_incidence_heures = ?, ss_incidence_periode = ?, ss_total_ij = ?, ss_ald = ?, "
                                "ss_rembourse_mutuelle = ? WHERE ss_id = ?;"),
                 args))
        return echec(path, l.incidence);
    Resultat r;
    r.statut = Resultat::Enregistre;
    r.incidence = l.incidence;
    r.id = id;
    return r;
}

} // namespace

QString titreDesAlertes() { return QStringLiteral("Gestion des périodes"); }

QString messageAucunFichier()
{
    return QStringLiteral(
        "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
}

QString messageEchecEcriture(const QString &path) { return messagesdossier::echecEcriture(path); }

int chevauchementsAvecContrats(const QString &path, const QDate &debut, const QDate &fin)
{
    if (path.isEmpty() || !debut.isValid() || !fin.isValid())
        return 0;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // A contract overlaps when it starts before the day after fin and ends on or after debut. A
    // period from the 10th to the 12th meets a contract from the 12th to the 20th, but not one
    // starting on the 13th.
    return db.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_debut_contrat < ? AND c_fin_contrat >= ?;"),
        {jourSeul(fin.addDays(1)), jourSeul(debut)});
}

int chevauchementsAvecSecuriteSociale(const QString &path, const QDate &debut, const QDate &fin, int idExclu)
{
    if (path.isEmpty() || !debut.isValid() || !fin.isValid())
        return 0;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // Same test on the periods, leaving out idExclu so that an edited period does not meet itself.
    // save passes 0 when adding.
    return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale WHERE ss_debut < ? AND ss_fin >= ? "
                                       "AND ss_id <> ?;"),
                        {jourSeul(fin.addDays(1)), jourSeul(debut), idExclu});
}

int joursSuspendusDansLaPeriode(double saisis, int jours)
{
    // The typed count keeps its whole part within 0..jours: 3.7 gives 3, -2 gives 0, and 40 in a
    // 30-day period gives 30.
    return int(std::clamp(std::trunc(saisis), 0.0, double(std::max(jours, 0))));
}

Lecture litLeFormulaire(const Formulaire &f, SecuriteSociale::Regles regles)
{
    Lecture l;
    // A period ending before it starts counts 0 days here.
    l.jours = std::max(0, SecuriteSociale::nombreDeJours(f.debut, f.fin));
    // l.champ is set before each read so that a failed read leaves it naming the field at fault.
    // It is cleared once both fields have been read.
    l.champ = QStringLiteral("Jours suspendus");
    const std::optional<double> suspendus = Functions::lisNombreSaisi(f.joursSuspendus, l.champ, &l.message);
    if (!suspendus)
        return l;
    l.champ = QStringLiteral("Total des I.J.");
    const std::optional<double> total = Functions::lisMontantSaisi(f.totalIJ, l.champ, &l.message);
    if (!total)
        return l;
    l.champ.clear();
    l.suspendus = joursSuspendusDansLaPeriode(*suspendus, l.jours);
    // The total is kept at two decimals; if rounding gives nothing, it is stored as 0.
    l.totalIJ = Functions::montantADeuxDecimales(*total).value_or(0.0);
    l.incidence = SecuriteSociale::calculeIncidence(regles, f.typeId, l.jours, l.suspendus, f.ald);
    l.ok = true;
    return l;
}

Resultat save(const QString &path, const QString &etat, int idModifie, const Formulaire &f,
              SecuriteSociale::Regles regles)
{
    if (const std::optional<Resultat> r = refusAvantEcriture(path, f))
        return *r;
    const Lecture l = litLeFormulaire(f, regles);
    if (!l.ok)
        return refusDuChamp(l);

    // Contracts are checked before the other periods. One overlap and several overlaps get
    // different messages, and both carry the incidence.
    const int contrats = chevauchementsAvecContrats(path, f.debut, f.fin);
    if (contrats == 1)
        return refus(QStringLiteral("Cette période chevauche un contrat existant."), l.incidence);
    if (contrats > 1)
        return refus(QStringLiteral("Cette période chevauche plusieurs contrats existants."), l.incidence);

    const bool modification = etat == QStringLiteral("modif");
    // Read-only: a dossier gone missing is not created again by the check.
    if (sql::Connection(path, sql::OpenMode::ReadOnly).scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale;"))
        > 0) {
        // The other periods are only checked when the table holds at least one row. When editing,
        // the edited period itself is left out.
        const int periodes = chevauchementsAvecSecuriteSociale(path, f.debut, f.fin, modification ? idModifie : 0);
        if (periodes == 1)
            return refus(QStringLiteral("Cette période chevauche une période existante."), l.incidence);
        if (periodes > 1)
            return refus(QStringLiteral("Cette période chevauche plusieurs périodes existantes."), l.incidence);
    }

    if (etat == QStringLiteral("ajout"))
        return insere(path, f, l);
    if (modification)
        return modifie(path, idModifie, f, l);
    // An etat other than "ajout" or "modif" writes nothing. The status stays at the struct's
    // default, with no title, and only the incidence is filled in.
    Resultat r;
    r.incidence = l.incidence;
    return r;
}

Resultat save(const QString &path, const QString &etat, int idModifie, const Formulaire &f)
{
    // The rules are read from the dossier, so an empty path is refused before reading them.
    if (path.isEmpty())
        return refus(messageAucunFichier());
    return save(path, etat, idModifie, f, SecuriteSociale::reglesDuDossier(path));
}

Resultat duplicate(const QString &path, const Formulaire &f, SecuriteSociale::Regles regles)
{
    if (const std::optional<Resultat> r = refusAvantEcriture(path, f))
        return *r;
    const Lecture l = litLeFormulaire(f, regles);
    if (!l.ok)
        return refusDuChamp(l);
    // Duplicating skips the overlap checks of save.
    return insere(path, f, l);
}

Resultat duplicate(const QString &path, const Formulaire &f)
{
    if (path.isEmpty())
        return refus(messageAucunFichier());
    return duplicate(path, f, SecuriteSociale::reglesDuDossier(path));
}

bool deleteSelectedItems(const QString &path, const QList<int> &ids)
{
    if (path.isEmpty())
        return false;
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    // All deletions share one transaction. A failing DELETE returns early without commit; an empty
    // list commits at once.
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    for (int id : ids) {
        if (!db.exec(QStringLiteral("DELETE FROM securitesociale WHERE ss_id = ?;"), {id}))
            return false;
    }
    return transaction.commit();
}

int basculeDrapeau(const QString &path, int id, const QString &colonne, int valeurActuelle)
{
    // The list's column identifiers and the only columns a click may write.
    static const QList<std::pair<QString, QString>> colonnes = {
        {QStringLiteral("Rembourse"), QStringLiteral("ss_rembourse")},
        {QStringLiteral("Remboursement Mutuelle"), QStringLiteral("ss_rembourse_mutuelle")},
        {QStringLiteral("ALD"), QStringLiteral("ss_ald")},
    };
    // Only an identifier from the table above yields a column name, so no other text is put into
    // the UPDATE built below.
    QString nom;
    for (const auto &[identifiant, colonneSql] : colonnes) {
        if (identifiant == colonne)
            nom = colonneSql;
    }
    if (nom.isEmpty() || path.isEmpty())
        return -1;
    // A current value other than 1 becomes 1, and 1 becomes 0. -1 means an unknown column, no
    // path, or a failed write.
    const int nouvelle = valeurActuelle != 1 ? 1 : 0;
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    if (!db.exec(QStringLiteral("UPDATE securitesociale SET %1 = ? WHERE ss_id = ?;").arg(nom), {nouvelle, id}))
        return -1;
    return nouvelle;
}

} // namespace securitesociale
