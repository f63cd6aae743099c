// Creation of a new dossier from the answers of the start assistant. A new
// file is written whole into a temporary file of the target folder, in one
// transaction, and renamed at the end: an existing dossier is never touched,
// and a failed creation leaves nothing behind.
#include "datafile/Fichiers.h"

#include "base/AnnexeParametres.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Saisie.h"
#include "datafile/Ecriture.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QtDebug>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>

// Log category used only by the warning written when a creation fails to write its temporary file.
Q_LOGGING_CATEGORY(lcCreation, "tramelo.datafile.creation")

namespace {

Fichiers::Resultat echec(const QString &message) { return {false, message}; }

// Paths shown in messages use the platform's separators, so "C:/Dossiers/a.tramelo" reads
// "C:\Dossiers\a.tramelo" on Windows.
QString affiche(const QString &path) { return QDir::toNativeSeparators(path); }

// A text column named with '' in the profile row: an absent text is stored as ''.
QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// The temporary file of a creation that failed, and the journals SQLite gave
// it: names of its own making (".<name>.tramelo-tmp-XXXXXX-journal"), never
// those of the dossier it was to become.
void supprimeFichierTemporaire(const QString &path)
{
    // An empty path means no temporary file was made. Without this return, the removals below
    // would aim at "-journal", "-wal" and "-shm" in the working directory.
    if (path.isEmpty())
        return;
    // Each removal fails quietly when its file is absent, since SQLite may have made only some of
    // these journals.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

} // namespace

// Only stores the assistant's answers. Nothing is checked until nouveauV4.
Fichiers::Fichiers(const QString &nomDuFichier, int abattementState, double taux, int emploiId,
                   const QDate &dateOuvertureDesDroits, int civiliteId, const QString &prenom, const QString &nom,
                   bool isAutoEntrepreneur, const QString &password, int isLocked)
    : nomDuFichier_(nomDuFichier),
      abattementState_(abattementState),
      taux_(taux),
      emploiId_(emploiId),
      dateOuvertureDesDroits_(dateOuvertureDesDroits),
      civiliteId_(civiliteId),
      prenom_(prenom),
      nom_(nom),
      isAutoEntrepreneur_(isAutoEntrepreneur),
      password_(password),
      isLocked_(isLocked)
{
}

// Element i is paired with dates.at(i) in ecritNouveauDossier. The 15 names here and the 15 dates
// there must stay in the same order and count.
const QStringList &Fichiers::elementsDatesPreferees()
{
    static const QStringList elements = {
        QStringLiteral("contrats_debut"),
        QStringLiteral("contrats_fin"),
        QStringLiteral("frais_debut"),
        QStringLiteral("frais_fin"),
        QStringLiteral("conges_debut"),
        QStringLiteral("conges_fin"),
        QStringLiteral("fiscalite_debut"),
        QStringLiteral("fiscalite_fin"),
        QStringLiteral("simulation_debut"),
        QStringLiteral("simulation_fin"),
        QStringLiteral("securite_sociale_verification"),
        QStringLiteral("securite_sociale_debut"),
        QStringLiteral("securite_sociale_fin"),
        QStringLiteral("assedichistorique_debut"),
        QStringLiteral("assedichistorique_fin"),
    };
    return elements;
}

// emploiId is a 1-based index into Functions::professions(). For example, 3 picks jobs.at(2),
// which matches jobs.value(2) and gives the worker and technician period. A result of 0 means the
// job is not recognized, and callers treat that as a refusal.
int Fichiers::dureePeriodeDeReference(int emploiId)
{
    const QStringList jobs = Functions::professions();
    if (emploiId < 1 || emploiId > jobs.size())
        return 0;
    const QString &job = jobs.at(emploiId - 1);
    if (job == jobs.value(0))
        return Artiste().periodeDeReference();
    if (job == jobs.value(1) || job == jobs.value(2))
        return OuvrierTechnicien().periodeDeReference();
    return 0;
}

// Returns an empty string when the date is accepted, otherwise the message to show.
QString Fichiers::refusDeLOuverture(int emploiId, const QDate &ouverture)
{
    const QString champ = QStringLiteral("Ouverture des droits");
    if (!ouverture.isValid())
        return QStringLiteral("La date d'ouverture des droits n'est pas valide : le fichier n'a pas été créé.");
    if (const QString refus = saisie::refusDeLaDate(champ, ouverture); !refus.isEmpty())
        return refus;
    const int duree = dureePeriodeDeReference(emploiId);
    // The first period runs duree days from the opening.
    const QDate derniereOuverture = saisie::dernierJour().addDays(1 - qMax(duree, 1));
    if (ouverture > derniereOuverture)
        return saisie::apresLeDernierJour(champ, derniereOuverture);
    return QString();
}

QString Fichiers::refusDeLAllocation(double taux)
{
    const QString champ = QStringLiteral("Allocation journalière");
    // Every comparison with NaN is false, so NaN and infinities are caught before the bounds
    // check.
    if (!std::isfinite(taux))
        return Functions::pasUnNombre(champ);
    return fichiers::refusHorsBornes(champ, taux, fichiers::allocationMaximale);
}

Fichiers::Resultat Fichiers::creeFichier(const QString &path,
                                         const std::function<bool(const sql::Connection &)> &remplissage)
{
    // A name made only of spaces is refused like an empty one.
    if (path.trimmed().isEmpty())
        return echec(QStringLiteral("Aucun nom de fichier n'a été donné : le fichier n'a pas été créé."));
    // isLocked_ is an int, and only the value 1 means locked. Any other value writes no lock.
    if (isLocked_ == 1 && password_.isEmpty())
        return echec(QStringLiteral("Le mot de passe d'un fichier verrouillé ne peut pas être vide : le fichier n'a "
                                    "pas été créé."));
    const QFileInfo target(path);
    // exists() follows links, so a dangling link reports false even though its name is taken;
    // isSymLink catches it.
    if (target.exists() || target.isSymLink())
        return echec(QStringLiteral("Le fichier « %1 » existe déjà. Il a été laissé tel quel : choisissez un "
                                    "autre nom pour le nouveau fichier.")
                         .arg(affiche(path)));
    if (const QString refus = fichiers::refusDeDestination(path); !refus.isEmpty())
        return echec(refus);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return echec(QStringLiteral("Le dossier « %1 » n'existe pas : le fichier n'a pas été créé.")
                         .arg(affiche(folder.path())));
    // The temporary file and its journal must fit within the longest name
    // the folder takes, as the dossier's own journal must.
    const long nomMaximal = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    if (QFile::encodeName(target.fileName()).size() + fichiers::octetsDuTemporaire > (nomMaximal > 0 ? nomMaximal : 255))
        return echec(QStringLiteral("Le nom « %1 » est trop long : choisissez un nom plus court. Le fichier n'a pas "
                                    "été créé.")
                         .arg(target.fileName()));

    // Kept open, and so held, until it has its name: another creation of the
    // same name would otherwise take it for a leftover and remove it.
    QTemporaryFile temporary;
    // Auto-removal is off so the file survives until it is renamed. On failure,
    // supprimeFichierTemporaire removes it and its journals.
    temporary.setAutoRemove(false);
    if (!fichiers::ouvreTemporaire(temporary, target.absoluteFilePath()))
        return echec(QStringLiteral("Impossible d'écrire dans le dossier « %1 » : le fichier n'a pas été créé.")
                         .arg(affiche(folder.path())));
    const QString temporaryPath = temporary.fileName();

    db_.open(temporaryPath, sql::OpenMode::ReadWrite);
    bool written = db_.isOpen();
    if (written) {
        sql::Transaction transaction(db_);
        // The schema runs only inside an active transaction, and the filling runs only after the
        // schema succeeded. A commit is attempted only when all three succeeded.
        written = transaction.isActive() && executeSchema(db_) && remplissage(db_);
        if (written)
            written = transaction.commit();
    }
    // The row count of each table is returned in fait.lignes. Double quotes in a name are doubled,
    // so a table a"b is queried as "a""b".
    Resultat fait{true, QString()};
    if (written) {
        // The names are those of the schema script just run.
        for (const QString &table :
             db_.columnTexts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table';")))
            fait.lignes.insert(table, db_.scalarInt64(QStringLiteral("SELECT COUNT(*) FROM \"%1\";")
                                                          .arg(QString(table).replace(QLatin1Char('"'),
                                                                                      QStringLiteral("\"\"")))));
        // The lock state is read back from the written file, not taken from isLocked_.
        fait.verrouille = verrou::isFileLocked(db_);
    }
    if (!written) {
        qCWarning(lcCreation).noquote() << "creation of" << path << "failed:" << db_.errorMessage();
        // The low 8 bits of an SQLite extended result code are its primary code, so every extended
        // form of SQLITE_FULL counts as a full disk. It is read before the connection is closed.
        const bool disquePlein = (sql::dernierEchec().code & 0xff) == SQLITE_FULL;
        // Closed before the removal, so the temporary file and its journals are no longer held
        // open.
        db_.close();
        supprimeFichierTemporaire(temporaryPath);
        if (disquePlein)
            return echec(messagesdossier::manqueDePlace(affiche(path)) + QStringLiteral(" Aucun fichier n'a été créé."));
        return echec(QStringLiteral("L'écriture du fichier « %1 » a échoué : aucun fichier n'a été créé.")
                         .arg(affiche(path)));
    }
    // Closed before the rename, so nothing still holds the temporary file or a journal under its
    // name.
    db_.close();

    // Never over a file that appeared while this one was written (a creation
    // of the same name at the same moment), nor beside a journal that did.
    QString journal;
    // The journal message, when one is set, explains the refusal best, so it is returned first.
    if (!fichiers::placeSansRemplacer(temporaryPath, path, &journal)) {
        supprimeFichierTemporaire(temporaryPath);
        if (!journal.isEmpty())
            return echec(journal);
        // Tells a file created under this name during the writing apart from any other failed
        // rename.
        if (QFileInfo::exists(path))
            return echec(QStringLiteral("Le fichier « %1 » existe déjà. Il a été laissé tel quel : choisissez un "
                                        "autre nom pour le nouveau fichier.")
                             .arg(affiche(path)));
        return echec(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : aucun fichier n'a été créé.")
                         .arg(affiche(path)));
    }
    // cheminDuFichier_ is set only once the dossier has its final name.
    cheminDuFichier_ = path;
    return fait;
}

// Uses today's date. The dated overload lets a fixed day be given instead.
Fichiers::Resultat Fichiers::nouveauV4() { return nouveauV4(QDate::currentDate()); }

Fichiers::Resultat Fichiers::nouveauV4(const QDate &aujourdhui)
{
    // The job is checked first, because refusDeLOuverture depends on its reference period.
    if (dureePeriodeDeReference(emploiId_) == 0)
        return echec(QStringLiteral("L'emploi choisi n'est pas reconnu : choisissez Artiste, Ouvrier ou "
                                    "Technicien. Le fichier n'a pas été créé."));
    if (const QString refus = refusDeLOuverture(emploiId_, dateOuvertureDesDroits_); !refus.isEmpty())
        return echec(refus);
    if (const QString refus = refusDeLAllocation(taux_); !refus.isEmpty())
        return echec(refus);
    // The lambda captures aujourdhui by reference. It is called within creeFichier, before this
    // call returns.
    return creeFichier(nomDuFichier_,
                       [&](const sql::Connection &connection) { return ecritNouveauDossier(connection, aujourdhui); });
}

bool Fichiers::ecritNouveauDossier(const sql::Connection &connection, const QDate &aujourdhui) const
{
    // Returning false here leaves the transaction uncommitted, so no file is created.
    const int duree = dureePeriodeDeReference(emploiId_);
    if (duree == 0 || !dateOuvertureDesDroits_.isValid() || !aujourdhui.isValid())
        return false;
    const QDate ouverture = dateOuvertureDesDroits_;
    // The period is inclusive. With duree 365 and an opening on 2024-01-01, fin is 2024-12-30,
    // because 2024 has 366 days.
    const QDate fin = ouverture.addDays(duree - 1);

    // Nine placeholders take nine values in order: nom, prenom, the empty birth date, job,
    // opening, civility, rate, abattement and auto-entrepreneur. An abattementState of 1 is stored
    // as 1, and any other value as 2.
    const bool profil = connection.exec(
        QStringLiteral(
            "INSERT INTO utilisateur (u_id, u_nom, u_prenom, u_pseudonyme, u_telephone, u_nir, u_naissance, "
            "u_adresse, u_codepostal, u_commune, u_emploi_id, u_identifiant_assedic, u_date_debut_dossier, "
            "u_conges_spectacles, u_guso, u_civilite_id, u_audiens, u_email, u_lieu_naissance, u_nationalite, "
            "u_pays, u_fax, u_photo, u_srj_valide, u_taux_valide, u_abattement, u_periode_en_cours, "
            "u_nbre_enfants, u_carte_identite, u_permis_conduire, u_telephone_mobile, u_rib_etablissement, "
            "u_rib_guichet, u_rib_compte, u_rib_cle, u_autoentrepreneur_flag) VALUES (1, ?, ?, '', '', '', ?, "
            "'', '', '', ?, '', ?, '', '', ?, '', '', '', '', '', '', '', 0.0, ?, ?, 1, 0, '', '', '', '', '', "
            "'', '', ?);"),
        // The birth date is not asked for: it stays empty until the profile gives it.
        {texte(nom_), texte(prenom_), QStringLiteral(""), emploiId_, ouverture, civiliteId_, taux_,
         abattementState_ == 1 ? 1 : 2, isAutoEntrepreneur_ ? 1 : 0});
    if (!profil)
        return false;

    // Example label: "Période du" followed by the opening and fin as formatted by
    // Functions::dateAffichee.
    const QString libelle =
        QStringLiteral("Période du %1 au %2").arg(Functions::dateAffichee(ouverture), Functions::dateAffichee(fin));
    if (!connection.exec(QStringLiteral("INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) "
                                        "VALUES (?, ?, ?, ?);"),
                         {ouverture, fin, libelle, QStringLiteral("Période initiale")}))
        return false;

    // With y = 2025, the pairs give frais and assedichistorique the whole of 2025, conges
    // 2024-04-01 to 2025-03-31, and fiscalite the whole of 2024. Contrats, simulation and
    // securite_sociale follow the first period, and the verification date is the opening.
    const int y = aujourdhui.year();
    const QList<QDate> dates = {
        ouverture,         fin,          QDate(y, 1, 1),     QDate(y, 12, 31), QDate(y - 1, 4, 1),
        QDate(y, 3, 31),   QDate(y - 1, 1, 1), QDate(y - 1, 12, 31), ouverture, fin,
        ouverture,         ouverture,    fin,                QDate(y, 1, 1),   QDate(y, 12, 31),
    };
    sql::Statement insertDate =
        connection.prepare(QStringLiteral("INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES (?, ?);"));
    const QStringList &elements = elementsDatesPreferees();
    for (int i = 0; i < elements.size(); ++i) {
        // The prepared statement is reset before each new binding so it can run again.
        insertDate.reset();
        if (!insertDate.bindAll({elements.at(i), dates.at(i)}).exec())
            return false;
    }

    // The lock is written last, in the same transaction, so a failure here also leaves no file.
    return ecritVerrou(connection);
}

bool Fichiers::ecritVerrou(const sql::Connection &connection) const
{
    // Without a lock there is nothing more to write, and the creation goes on.
    if (isLocked_ != 1)
        return true;
    const QString stored = verrou::storedFormOfPassword(password_);
    // An empty stored form is treated as a failure, and the creation is abandoned.
    if (stored.isEmpty())
        return false;
    // Exactly one row must change. If the file row with f_id 1 is absent, nothing is updated and
    // the creation fails.
    return connection.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"), {stored})
           && connection.changes() == 1;
}
