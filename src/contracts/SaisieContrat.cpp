/*
 * Turns the contract form's typed values into a Contrat, checks it against the dossier and writes
 * it. litLesChamps parses every field and, on a save, brings the derived amounts up to date.
 * verifieContrat then runs its checks in a fixed order on a read-only connection, and the first
 * failure returns a refusal with a title, a message and the field concerned. contratsValider
 * writes only after verifieContrat passes, through its own read-write Contrats. contratsDupliquer
 * skips the form checks but still guards the dossier totals. The list's flags are toggled on a
 * copy and saved by a separate call.
 */
#include "contracts/SaisieContrat.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "contracts/ReglesContrats.h"
#include "contracts/Superpositions.h"
#include "datafile/NombresFinis.h"

#include <cmath>
#include <optional>

namespace saisiecontrat {

namespace {

// These are the two edit states compared with SaisieContrat::etat. With any other state,
// verifieContrat reads the fields and then returns without checking or writing anything.
const QString ajout = QStringLiteral("ajout");
const QString modif = QStringLiteral("modif");

// Builds a fresh result, so valeursLues stays false. Compare the refuse lambda in verifieContrat,
// which keeps the values already read.
ResultatSaisie refus(const QString &titre, const QString &message, const QString &champ = QString())
{
    ResultatSaisie r;
    r.issue = ResultatSaisie::Issue::Refuse;
    r.titre = titre;
    r.message = message;
    r.champ = champ;
    return r;
}

// The form's fields read as numbers, the amounts brought up to date as the
// save does before its checks; a refusal for bad input.
ResultatSaisie litLesChamps(const SaisieContrat &s, const QDate &aujourdhui, bool recalcule)
{
    const bool autoEntrepreneur = s.emploiId == emplois::AutoEntrepreneur;
    // Each entry ties a field's text to the label used in messages and to the local double it
    // fills. montant chooses the amount parser over the count parser.
    struct Champ {
        const QString *texte;
        QString nom;
        double *cible;
        bool montant = true;  // else a count, bound below in its own words
    };
    double brut = 0, net = 0, netAPayer = 0, pas = 0, heures = 0, jours = 0;
    const Champ champs[] = {
        {&s.brut, autoEntrepreneur ? QStringLiteral("Montant facturé") : QStringLiteral("Salaire brut"), &brut},
        {&s.net, QStringLiteral("Salaire net"), &net},
        {&s.netAPayer, QStringLiteral("Net à payer"), &netAPayer},
        {&s.pas, QStringLiteral("PAS"), &pas},
        {&s.heures, QStringLiteral("Heures"), &heures, false},
        {&s.jours, QStringLiteral("Jours"), &jours, false},
    };
    // Fields are read in table order, from brut to jours. The first field that cannot be read
    // gives the refusal and its champ, and later fields are not read.
    for (const Champ &champ : champs) {
        QString message;
        const std::optional<double> value = champ.montant
                                                ? Functions::lisMontantSaisi(*champ.texte, champ.nom, &message)
                                                : Functions::lisNombreSaisi(*champ.texte, champ.nom, &message);
        if (!value)
            return refus(titreGestion(), message, champ.nom);
        *champ.cible = *value;
    }
    const QString champHeures = QStringLiteral("Heures");
    const QString champJours = QStringLiteral("Jours");
    // These bounds run only after every field has parsed. Hours are checked before days, and
    // negatives before excess.
    if (heures < 0)
        return refus(titreGestion(), fichiers::negatif(champHeures), champHeures);
    if (jours < 0)
        return refus(titreGestion(), fichiers::negatif(champJours), champJours);
    // More would make the dossier refuse to open.
    if (heures > fichiers::compteMaximal)
        return refus(titreGestion(), fichiers::depassement(champHeures), champHeures);
    if (jours > fichiers::compteMaximal)
        return refus(titreGestion(), fichiers::depassement(champJours), champJours);
    // A rate in percent: a negative one withheld less than nothing.
    const QString champPas = QStringLiteral("PAS");
    // An empty text means pas is within its bounds, with 100 as the upper one. Any other text is
    // the refusal message itself.
    if (const QString horsBornes = fichiers::refusHorsBornes(champPas, pas, 100); !horsBornes.isEmpty())
        return refus(titreGestion(), horsBornes, champPas);

    // From here on the result carries the values read. verifieContrat keeps building on this r, so
    // a later refusal still returns them to the form.
    ResultatSaisie r;
    r.valeursLues = true;
    Contrat &c = r.valeurs;
    c.id = s.idContrat;
    c.employeurId = s.employeurId;
    c.emploiId = s.emploiId;
    c.debut = s.debut;
    c.fin = s.fin;
    // Whole hours and days, as the fields' integer values read them.
    c.heures = int(std::trunc(heures));
    c.jours = int(std::trunc(jours));
    c.brut = brut;
    c.net = net;
    c.abattementId = s.abattementId;
    // The booleans of the form are stored as 1 or 0.
    c.effectue = s.effectue ? 1 : 0;
    c.paye = s.paye ? 1 : 0;
    c.note = s.note;
    c.type = s.typeId;
    c.fonction = s.fonction;
    c.conges = s.conges ? 1 : 0;
    c.datesTravaillees = s.datesTravaillees;
    c.netAPayer = netAPayer;
    c.anneeEncaissement = s.anneeEncaissement;
    c.lieu = s.lieu;
    c.aemFp = s.aemFp ? 1 : 0;
    c.pas = pas;
    // Only a save passes recalcule true. A duplicate reads with false, so its brutApresAbattement
    // stays 0 and its hours stay as typed.
    if (recalcule) {
        if (autoEntrepreneur) {
            // For the self-employed job the invoiced amount is both brut and net. calculsContratAE
            // derives the turnover and the hours from it, using the hourly minimum wage in force
            // on aujourdhui. tropDHeures refuses on the "Montant facturé" field.
            c.net = c.brut;
            const reglescontrats::ChiffreAE ae =
                reglescontrats::calculsContratAE(c.brut, s.typeId, Functions::smicHoraireEnCours(aujourdhui));
            if (ae.tropDHeures)
                return refus(titreGestion(), reglescontrats::montantFactureTropEleve(),
                             QStringLiteral("Montant facturé"));
            r.brutApresAbattement = ae.chiffreAffaires;
            // The derived hours replace whatever was typed in Heures.
            c.heures = ae.heures;
        } else {
            // For every other job, the selected rate in percent is applied to brut.
            r.brutApresAbattement = reglescontrats::brutAbattu(c.brut, s.tauxAbattement);
        }
    }
    return r;
}

// An employer, job or kind deleted since the form was filled. A count that
// could not be read is no missing row: the save fails for that reason.
QString elementDisparu(const sql::Connection &db, const QString &path, const SaisieContrat &s)
{
    // The type id is looked up in the self-employed types or in the contract types, depending on
    // the kind of typeId.
    const QString typeQuery = typescontrat::estAutoEntrepreneur(s.typeId)
                                  ? QStringLiteral("SELECT COUNT(*) FROM autoentrepreneurtypes WHERE ae_id = ?;")
                                  : QStringLiteral("SELECT COUNT(*) FROM contratstypes WHERE ct_id = ?;");
    const struct {
        QString requete;
        int id;
        QString disparu;
    } elements[] = {
        {QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), s.employeurId,
         QStringLiteral("L'employeur « %1 » n'existe plus dans ce dossier.").arg(s.employeur)},
        {QStringLiteral("SELECT COUNT(*) FROM emplois WHERE e_id = ?;"), s.emploiId,
         QStringLiteral("L'emploi « %1 » n'existe plus dans ce dossier.").arg(s.emploi)},
        {typeQuery, s.typeId, QStringLiteral("Le type de contrat « %1 » n'existe plus dans ce dossier.").arg(s.type)},
    };
    // Rows are checked in the order employer, job, type, and the first count of 0 names what
    // vanished. A count that fails returns the write-failure message instead.
    for (const auto &element : elements) {
        const std::optional<qint64> nombre = db.checkedScalarInt(element.requete, {element.id});
        if (!nombre)
            return messagesdossier::echecEcriture(path);
        if (*nombre == 0)
            return element.disparu;
    }
    return QString();
}

// The hours and days of every other contract of the dossier (all of them
// when exclu is none) with those of c: past fichiers::totalMaximal the dossier
// would not open again, each contract within its bounds. The refusal names
// the field the hours come from; a total that cannot be read fails the save.
std::optional<ResultatSaisie> refusDesTotaux(const sql::Connection &db, const QString &path, const Contrat &c,
                                             std::optional<qint64> exclu)
{
    // On a modify, exclu leaves the contract's stored row out so its old hours are not added to
    // its new ones. For example, stored total 900, this contract stored at 100 and now typed 150:
    // the check is 800 + 150. TOTAL gives 0.0 when no row matches.
    sql::Statement q = db.prepare(exclu ? QStringLiteral("SELECT TOTAL(c_nbre_heures), TOTAL(c_nbre_jours) FROM "
                                                         "contrats WHERE c_id <> ?;")
                                        : QStringLiteral("SELECT TOTAL(c_nbre_heures), TOTAL(c_nbre_jours) FROM "
                                                         "contrats;"));
    if (exclu)
        q.bindAll({*exclu});
    // No row means the totals could not be read, and the save fails with the write-failure
    // message.
    if (!q.next())
        return refus(titreGestion(), messageEchec(path));
    const double maximum = double(fichiers::totalMaximal);
    const QString ensemble = QStringLiteral("tous les contrats");
    if (q.columnDouble(0) + c.heures > maximum) {
        // Self-employed hours come from the invoiced amount, so the refusal points at that field
        // rather than at Heures.
        const QString champ = c.emploiId == emplois::AutoEntrepreneur ? QStringLiteral("Montant facturé")
                                                                       : QStringLiteral("Heures");
        return refus(titreGestion(), fichiers::depassementDuTotal(QStringLiteral("Heures"), ensemble), champ);
    }
    if (q.columnDouble(1) + c.jours > maximum)
        return refus(titreGestion(), fichiers::depassementDuTotal(QStringLiteral("Jours"), ensemble),
                     QStringLiteral("Jours"));
    return std::nullopt;
}

// The dossier can be read now: another program may hold it, or it may be gone.
bool lisible(const sql::Connection &db)
{
    // The connection being open is not taken as enough: this read on the schema must also succeed.
    return db.checkedScalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;")).has_value();
}

// The record on an existing dossier: a save never creates a file.
bool ouvre(Contrats &contrats, const QString &path)
{
    return contrats.db().open(path, sql::OpenMode::ReadWrite);
}

} // namespace

QString titreGestion() { return QStringLiteral("Gestion des contrats"); }
QString titreNouveau() { return QStringLiteral("Nouveau contrat"); }
QString messageAucunFichier()
{
    return QStringLiteral(
        "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
}
QString messageEchec(const QString &path) { return messagesdossier::echecEcriture(path); }

// The checks run in order: no dossier, field parsing, edit state, dates, dossier readable,
// overlaps, worked days, kind limits, employer, deleted rows, and finally totals.
ResultatSaisie verifieContrat(const QString &path, const SaisieContrat &s, const QDate &aujourdhui)
{
    // With no dossier path, the refusal comes before any field is read.
    if (path.isEmpty())
        return refus(titreGestion(), messageAucunFichier());
    // recalcule is true here, so derived amounts use today's date.
    ResultatSaisie r = litLesChamps(s, aujourdhui, true);
    if (r.issue == ResultatSaisie::Issue::Refuse)
        return r;
    const bool ajoute = s.etat == ajout;
    // With neither state, r leaves with its default issue, RienAFaire, but still carries the
    // values read.
    if (!ajoute && s.etat != modif)
        return r;
    // Unlike refus, this lambda writes into r. The refusal therefore keeps the values read and
    // valeursLues true.
    auto refuse = [&r](const QString &titre, const QString &message, const QString &champ = QString()) {
        r.issue = ResultatSaisie::Issue::Refuse;
        r.titre = titre;
        r.message = message;
        r.champ = champ;
        return r;
    };

    // Equal dates pass, which gives a one-day contract. Invalid or reversed dates refuse on the
    // "au" field.
    if (!s.debut.isValid() || !s.fin.isValid() || s.fin < s.debut)
        return refuse(titreGestion(),
                      QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."),
                      QStringLiteral("au"));
    // This read-only connection serves every remaining check and lives until the function returns.
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // Gone since it was shown, or held by another program: the save cannot
    // happen, whatever the form holds, and no check can tell anything.
    if (!db.isOpen() || !lisible(db))
        return refuse(titreGestion(), messageEchec(path));
    // Overlap with social-security periods is checked only for a new contract. A count of 1 picks
    // the singular message and more picks the plural.
    if (ajoute) {
        const int superpositions = superpositions::nombreDeSuperpositionsAvecContratsDu(db, s.debut, s.fin);
        if (superpositions == 1)
            return refuse(titreGestion(), QStringLiteral("Ce contrat chevauche une période de Sécurité Sociale existante."));
        if (superpositions > 1)
            return refuse(titreGestion(),
                          QStringLiteral("Ce contrat chevauche plusieurs périodes de Sécurité Sociale existantes."));
    }
    // The bounds come from the worked-days text. When the list is empty, premier is invalid and
    // the check is skipped.
    const reglescontrats::BornesJoursTravailles joursTravailles =
        reglescontrats::bornesJoursTravailles(reglescontrats::datesTravailleesDepuisTexte(s.datesTravaillees));
    if (joursTravailles.premier.isValid() && (joursTravailles.premier < s.debut || joursTravailles.dernier > s.fin))
        return refuse(titreGestion(), QStringLiteral("Les jours travaillés doivent être compris entre la date de "
                                                     "début et la date de fin du contrat. Choisissez-les dans le "
                                                     "calendrier ou corrigez les dates « Du » et « au »."));
    // The limit uses the truncated day count stored in r.valeurs. For example, 28.5 typed days
    // become 28 and pass.
    if (s.typeId == typescontrat::Prestations && r.valeurs.jours > 28)
        return refuse(titreNouveau(),
                      QStringLiteral("Vous ne pouvez pas déclarer plus de 28 jours de prestations dans le même mois."));
    // Enseignements must start and end in the same year and month. For example, 30 January to 2
    // February is refused.
    if (s.typeId == typescontrat::Enseignements
        && (s.debut.year() != s.fin.year() || s.debut.month() != s.fin.month()))
        return refuse(titreNouveau(),
                      QStringLiteral("Vous ne pouvez déclarer des heures d'enseignement que sur un même mois."));
    // An employer id of 0 or an empty employer name both count as no choice. The title depends on
    // whether the contract is new.
    if (s.employeurId == 0 || s.employeur.isEmpty())
        return refuse(ajoute ? titreNouveau() : titreGestion(),
                      QStringLiteral("Veuillez choisir un employeur avant d'enregistrer votre contrat."),
                      QStringLiteral("Employeurs"));
    // Rows deleted since the form was filled are checked only after the form's own rules pass.
    const QString disparu = elementDisparu(db, path, s);
    if (!disparu.isEmpty())
        return refuse(titreGestion(), disparu);
    // On a modify, the contract's own id is excluded from the totals.
    if (const std::optional<ResultatSaisie> total =
            refusDesTotaux(db, path, r.valeurs, ajoute ? std::nullopt : std::optional<qint64>(s.idContrat)))
        return refuse(total->titre, total->message, total->champ);
    // Enregistre here only means every check passed. contratsValider does the writing.
    r.issue = ResultatSaisie::Issue::Enregistre;
    return r;
}

ResultatSaisie contratsValider(const QString &path, const SaisieContrat &s, const QDate &aujourdhui)
{
    // Anything other than Enregistre is returned as is: a refusal, or RienAFaire with nothing to
    // write.
    ResultatSaisie r = verifieContrat(path, s, aujourdhui);
    if (r.issue != ResultatSaisie::Issue::Enregistre)
        return r;
    Contrats contrats;
    bool ecrit = false;
    // If the dossier fails to open, ecrit stays false and the refusal below follows.
    if (ouvre(contrats, path)) {
        if (s.etat == ajout) {
            // The new id, or 0 when the insert fails.
            const std::optional<qint64> id = contrats.ajouteContrat(r.valeurs, s.frais);
            ecrit = id.has_value();
            r.id = id.value_or(0);
        } else {
            ecrit = contrats.modifieContrat(s.idContrat, r.valeurs, s.frais);
            r.id = s.idContrat;
        }
    }
    // Any write failure becomes a refusal with the dossier message. id is reset to 0 while the
    // values read are kept.
    if (!ecrit) {
        r.issue = ResultatSaisie::Issue::Refuse;
        r.titre = titreGestion();
        r.message = messageEchec(path);
        r.id = 0;
        return r;
    }
    // The written id is copied into valeurs so the form shows the stored contract.
    r.valeurs.id = r.id;
    return r;
}

// Dates, employer, overlaps and kind limits are not checked here. Only parsing and the dossier
// totals are.
ResultatSaisie contratsDupliquer(const QString &path, const SaisieContrat &s)
{
    if (path.isEmpty())
        return refus(titreGestion(), messageAucunFichier());
    // recalcule is false, so the invalid date is never used.
    ResultatSaisie r = litLesChamps(s, QDate(), false);
    if (r.issue == ResultatSaisie::Issue::Refuse)
        return r;
    {
        const sql::Connection db(path, sql::OpenMode::ReadOnly);
        if (!db.isOpen() || !lisible(db))
            return refus(titreGestion(), messageEchec(path));
        // A duplicate adds a row, so every stored contract counts in the totals.
        if (std::optional<ResultatSaisie> total = refusDesTotaux(db, path, r.valeurs, std::nullopt))
            return *total;
    }
    Contrats contrats;
    // dupliqueContrat runs only when the open succeeds. Both failures end in the same refusal.
    const std::optional<qint64> id = ouvre(contrats, path) ? contrats.dupliqueContrat(r.valeurs) : std::nullopt;
    if (!id)
        return refus(titreGestion(), messageEchec(path));
    r.issue = ResultatSaisie::Issue::Enregistre;
    r.id = *id;
    return r;
}

bool supprimeContrats(const QString &path, const QList<qint64> &ids)
{
    Contrats contrats;
    // A failed open and a failed delete both give false.
    return ouvre(contrats, path) && contrats.supprimeContrats(ids);
}

Coches basculeCoche(const Coches &coches, const QString &colonne)
{
    Coches c = coches;
    // 1 becomes 0, and any other value (0, 2, -1) becomes 1.
    auto bascule = [](int &flag) { flag = flag == 1 ? 0 : 1; };
    // Column names are compared exactly. An unknown column returns the copy unchanged.
    if (colonne == QStringLiteral("Effectue"))
        bascule(c.effectue);
    else if (colonne == QStringLiteral("Paye"))
        bascule(c.paye);
    else if (colonne == QStringLiteral("Conges"))
        bascule(c.conges);
    else if (colonne == QStringLiteral("AEM - FP"))
        bascule(c.aemFp);
    return c;
}

bool enregistreCoches(const QString &path, qint64 id, const Coches &coches)
{
    Contrats contrats;
    // The id and the four flags are passed as unsigned. The write happens only if the open
    // succeeds.
    return ouvre(contrats, path)
           && contrats.enregistreLesCochesPourId(unsigned(id), unsigned(coches.effectue), unsigned(coches.paye),
                                                 unsigned(coches.conges), unsigned(coches.aemFp));
}

} // namespace saisiecontrat
