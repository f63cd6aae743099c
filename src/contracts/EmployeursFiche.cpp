/*
 * Saves the employer form and deletes employers, each operation opening its own connection to the
 * dossier at path and writing inside one transaction that commits only after every statement
 * succeeded. ajoute and modifie trim the name, refuse an empty name or town, then write every
 * column, with the template and status ids first looked up in their tables; only ajoute tests for
 * a duplicate, through an Employeurs record. nombreDeContrats, nombreDeFraisLies and
 * questionContratsAttribues build the question the screen asks before calling supprime with or
 * without avecSesContrats.
 */
#include "contracts/EmployeursFiche.h"

#include "base/MessagesDossier.h"
#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "contracts/Contrats.h"
#include "contracts/Employeurs.h"

#include <vector>

namespace {

using employeurs::ResultatEnregistrement;
using employeurs::ResultatSuppression;

// A null text is bound as the empty text, so no text column of the row is written as NULL.
QString texte(const QString &v) { return v.isNull() ? QStringLiteral("") : v; }

ResultatEnregistrement resultat(ResultatEnregistrement::Statut statut, const QString &message = QString())
{
    return {statut, message};
}

// Ids that name no row are saved as 0, as the pop-ups' labels once were.
int modeleExistant(const sql::Connection &db, const FicheEmployeur &fiche)
{
    // An unticked box (nullopt) and an explicit 0 both give 0 without a query; any other id is
    // read back from its row in contratsmodeles.
    if (!fiche.contratModeleId || *fiche.contratModeleId == 0)
        return 0;
    return db.scalarInt(QStringLiteral("SELECT cm_id FROM contratsmodeles WHERE cm_id = ?;"), {*fiche.contratModeleId});
}

int qualiteExistante(const sql::Connection &db, int id)
{
    // The same lookup for the status, run even for id 0.
    return db.scalarInt(QStringLiteral("SELECT q_id FROM qualites WHERE q_id = ?;"), {id});
}

// Tested on the trimmed form, so a name made only of blanks counts as empty.
bool nomOuCommuneVide(const FicheEmployeur &fiche) { return fiche.nom.isEmpty() || fiche.commune.isEmpty(); }

// The name as it is stored and compared: without the blanks around it.
FicheEmployeur sansBlancsAutourDuNom(const FicheEmployeur &saisi)
{
    // Only the name changes; every other field stays as typed.
    FicheEmployeur fiche = saisi;
    fiche.nom = saisie::nom(saisi.nom);
    return fiche;
}

} // namespace

namespace employeurs {

ResultatEnregistrement ajoute(const QString &path, const FicheEmployeur &saisi)
{
    // Trimmed before any test, so the empty check and the duplicate check see the name as it will
    // be stored.
    const FicheEmployeur fiche = sansBlancsAutourDuNom(saisi);
    if (path.isEmpty())
        return resultat(ResultatEnregistrement::AucunFichier, messageAucunFichier);
    if (nomOuCommuneVide(fiche))
        return resultat(ResultatEnregistrement::ChampsManquants,
                        QStringLiteral("Veuillez renseigner l'enseigne et la commune."));
    // Built only for its duplicate test, which reads the name, postcode and town; the template id
    // passed does not matter there.
    const Employeurs record(path, fiche.nom, fiche.adresse, fiche.codePostal, fiche.commune, fiche.email,
                            fiche.interlocuteur, fiche.telephone, fiche.fax, 0, fiche.conventionne);
    // existanceEmployeur also returns false when its query cannot run, so that case goes on to the
    // insert.
    if (record.existanceEmployeur())
        return resultat(ResultatEnregistrement::Doublon, QStringLiteral("Cet établissement existe déjà..."));

    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    sql::Transaction transaction(db);
    // Nineteen values bound in the column list's order; the two id lookups run on this same
    // connection inside the transaction. Success needs the transaction to be active, the insert to
    // succeed, exactly one row changed and the commit; any earlier failure skips the commit.
    const bool ecrit =
        transaction.isActive()
        && db.exec(QStringLiteral(
                       "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, "
                       "e_interlocuteur, e_telephone, e_fax, e_contratmodele_id, e_conventionne, e_latitude, "
                       "e_longitude, e_no_siret, e_no_licence_spectacle, e_couleur, e_guso, e_qualite_id, e_no_guso, "
                       "e_code_ape) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                   std::vector<sql::Arg>{texte(fiche.nom), texte(fiche.adresse), texte(fiche.codePostal),
                                         texte(fiche.commune), texte(fiche.email), texte(fiche.interlocuteur),
                                         texte(fiche.telephone), texte(fiche.fax), modeleExistant(db, fiche),
                                         fiche.conventionne ? 1 : 0, fiche.latitude, fiche.longitude,
                                         texte(fiche.siret), texte(fiche.licenceSpectacle), texte(fiche.couleur),
                                         fiche.guso ? 1 : 0, qualiteExistante(db, fiche.qualiteId),
                                         texte(fiche.numeroGuso), texte(fiche.ape)})
        && db.changes() == 1 && transaction.commit();
    if (!ecrit)
        return resultat(ResultatEnregistrement::Echec, messagesdossier::echecEcriture(path));
    return resultat(ResultatEnregistrement::Enregistre);
}

ResultatEnregistrement modifie(const QString &path, int id, const FicheEmployeur &saisi)
{
    // The same trimming and checks as ajoute, but with no duplicate test.
    const FicheEmployeur fiche = sansBlancsAutourDuNom(saisi);
    if (path.isEmpty())
        return resultat(ResultatEnregistrement::AucunFichier, messageAucunFichier);
    if (nomOuCommuneVide(fiche))
        return resultat(ResultatEnregistrement::ChampsManquants,
                        QStringLiteral("Veuillez renseigner l'enseigne et la commune."));

    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    sql::Transaction transaction(db);
    // The last bound value is id, for the WHERE; an id that names no row changes nothing, so
    // changes() == 1 turns it into an Echec.
    const bool ecrit =
        transaction.isActive()
        && db.exec(QStringLiteral(
                       "UPDATE employeurs SET e_raison_sociale=?, e_adresse=?, e_codepostal=?, e_commune=?, "
                       "e_email=?, e_interlocuteur=?, e_telephone=?, e_fax=?, e_no_siret=?, "
                       "e_no_licence_spectacle=?, e_couleur=?, e_contratmodele_id=?, e_conventionne=?, "
                       "e_latitude=?, e_longitude=?, e_guso=?, e_qualite_id=?, e_no_guso=?, e_code_ape=? "
                       "WHERE e_id=?;"),
                   std::vector<sql::Arg>{texte(fiche.nom), texte(fiche.adresse), texte(fiche.codePostal),
                                         texte(fiche.commune), texte(fiche.email), texte(fiche.interlocuteur),
                                         texte(fiche.telephone), texte(fiche.fax), texte(fiche.siret),
                                         texte(fiche.licenceSpectacle), texte(fiche.couleur),
                                         modeleExistant(db, fiche), fiche.conventionne ? 1 : 0, fiche.latitude,
                                         fiche.longitude, fiche.guso ? 1 : 0, qualiteExistante(db, fiche.qualiteId),
                                         texte(fiche.numeroGuso), texte(fiche.ape), id})
        && db.changes() == 1 && transaction.commit();
    if (!ecrit)
        return resultat(ResultatEnregistrement::Echec, messagesdossier::echecEcriture(path));
    return resultat(ResultatEnregistrement::Enregistre);
}

int nombreDeContrats(const QString &path, int id)
{
    // No dossier or a negative id counts as 0 without opening anything, so the unsigned cast only
    // ever sees id ≥ 0.
    if (path.isEmpty() || id < 0)
        return 0;
    return Contrats(path).compteLesContratsParEmployeur(unsigned(id));
}

int nombreDeFraisLies(const QString &path, int id)
{
    if (path.isEmpty() || id < 0)
        return 0;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // DISTINCT so that an expense linked to two of the employer's contracts is counted once.
    return db.scalarInt(QStringLiteral("SELECT COUNT(DISTINCT frais_id) FROM contrats_frais WHERE contrat_id IN "
                                       "(SELECT c_id FROM contrats WHERE c_employeur_id = ?);"),
                        {id});
}

QString questionContratsAttribues(int contrats, int fraisLies)
{
    // Example: contrats 3 and fraisLies 1 give "3 contrats sont attribués à cet employeur, avec 1
    // frais lié (les frais eux-mêmes seront conservés)." followed by the question; 0 contracts
    // takes the plural wording.
    QString texte = contrats == 1 ? QStringLiteral("1 contrat est attribué à cet employeur")
                                  : QStringLiteral("%1 contrats sont attribués à cet employeur").arg(contrats);
    if (fraisLies > 0)
        texte += (fraisLies == 1 ? QStringLiteral(", avec 1 frais lié")
                                 : QStringLiteral(", avec %1 frais liés").arg(fraisLies))
                 + QStringLiteral(" (les frais eux-mêmes seront conservés)");
    return texte + QStringLiteral(".\n\nSouhaitez-vous tout supprimer, ou ne rien faire ?");
}

ResultatSuppression supprime(const QString &path, int id, bool avecSesContrats)
{
    if (path.isEmpty())
        return {ResultatSuppression::AucunFichier};
    // Employer 1 is refused before any connection is opened.
    if (id == 1)
        return {ResultatSuppression::Protege};
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return {ResultatSuppression::Echec};
    // Counted inside the transaction, so the refusal and the deletions below see the same rows.
    if (!avecSesContrats
        && db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_employeur_id = ?;"), {id}) != 0)
        return {ResultatSuppression::ContratsAttribues};

    // The data file enforces no foreign keys: whatever names a deleted row goes or is reset with it.
    bool ok = true;
    if (avecSesContrats) {
        // The links go first, while the contracts their subquery selects still exist; deleting the
        // contracts first would leave their links out of reach of this query.
        ok = db.exec(QStringLiteral("DELETE FROM contrats_frais WHERE contrat_id IN "
                                    "(SELECT c_id FROM contrats WHERE c_employeur_id = ?);"),
                     {id})
             && db.exec(QStringLiteral("DELETE FROM contrats WHERE c_employeur_id = ?;"), {id});
    }
    // changes() == 1 after the employer's delete makes an unknown id fail. Other employers'
    // template ids are reset before the templates go, because the reset's subquery reads them: if
    // employer 7 owns template 4 and employer 9 names it, employer 9's e_contratmodele_id becomes
    // 0, then template 4 is deleted.
    ok = ok && db.exec(QStringLiteral("DELETE FROM employeurs WHERE e_id = ?;"), {id}) && db.changes() == 1
         && db.exec(QStringLiteral("UPDATE employeurs SET e_contratmodele_id = 0 WHERE e_contratmodele_id IN "
                                   "(SELECT cm_id FROM contratsmodeles WHERE cm_employeur = ?);"),
                    {id})
         && db.exec(QStringLiteral("DELETE FROM contratsmodeles WHERE cm_employeur = ?;"), {id})
         && transaction.commit();
    // Any failed step skips the commit and gives Echec.
    return {ok ? ResultatSuppression::Supprime : ResultatSuppression::Echec};
}

} // namespace employeurs
