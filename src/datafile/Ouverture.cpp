#include "datafile/Ouverture.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Preferences.h"
#include "datafile/Controle.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"

#include <sqlite3.h>

#include <QFileInfo>

namespace {

bool estOuvrable(const QString &version) { return version == QLatin1String("3") || version == QLatin1String("4"); }

bool estAConvertir(const QString &version)
{
    return version == QLatin1String("1") || version == QLatin1String("2") || version == QLatin1String("2.5");
}

// An SQLite file whose very list of tables cannot be read: a damaged dossier
// rather than a file of some other kind.
bool listeDesTablesEndommagee(const QString &path)
{
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (!db.isOpen())
        return false;
    sql::Statement q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    const int code = !q.isValid() ? sqlite3_errcode(db.handle()) : (q.next() ? SQLITE_ROW : q.lastResult());
    return (code & 0xff) == SQLITE_CORRUPT;
}

// A file that another program held while it was read is refused for that
// alone: what the reads found says nothing of the file itself.
QString refusSaufOccupe(const QString &path, const QString &refus)
{
    return fichiers::occupe(path) ? messagesdossier::occupe(QFileInfo(path).fileName()) : refus;
}

} // namespace

bool OuvertureDossier::demande(const QString &titre, const QString &message, const QString &oui,
                               const QString &non) const
{
    return question_ && question_(titre, message, oui, non);
}

ResultatOuverture OuvertureDossier::ouvre(const QString &path, Origine origine)
{
    ResultatOuverture r;
    if (path.isEmpty())
        return r;
    const QFileInfo info(path);
    const QString nom = info.fileName();
    const auto echec = [&r](const QString &titre, const QString &message) {
        r.etat = ResultatOuverture::Etat::Echec;
        r.titre = titre;
        r.message = message;
        return r;
    };
    if (!info.exists())
        return echec(titreOuverture(), QStringLiteral("Le fichier %1 est introuvable.").arg(nom));
    const QString nonOrdinaire = fichiers::refusNonOrdinaire(path);
    if (!nonOrdinaire.isEmpty())
        return echec(titreOuverture(), nonOrdinaire);
    // Before SQLite reads it, which would take that for its journal.
    if (const QString voisinage = fichiers::refusDuVoisinage(path); !voisinage.isEmpty())
        return echec(titreOuverture(), voisinage);
    // Held by another program for its own write, the file cannot be read:
    // it would read as no dossier at all.
    if (fichiers::occupe(path))
        return echec(titreOuverture(), messagesdossier::occupe(nom));
    // Detection only reads: a journal left by an interrupted write must be
    // replayed first, or the dossier would read as unknown.
    const QString recuperation = fichiers::recupereEcritureInterrompue(path);
    if (!recuperation.isEmpty())
        return echec(titreOuverture(), recuperation);

    Fichiers fichiers;
    // A version-4 file reads "3" here, which opens it the same way.
    const QString version = origine == Origine::Exemple ? fichiers.version(path) : fichiers.checkVersion(path);
    r.version = version;

    if (estOuvrable(version)) {
        if (!path.endsWith(QStringLiteral(".nv3"), Qt::CaseInsensitive))
            return ouvreDossier(path, origine, r);
        // A predecessor "nv3" file is never written: its copy "tm4" is the
        // dossier, made only of a file that passes the checks. A "tm4" file
        // already there is opened as it is.
        fichiers::ExamenDesNombres nombres;
        const fichiers::Controle controle = fichiers::controleDossier(path, version, &nombres);
        if (!controle.accepte())
            return echec(titreOuverture(), refusSaufOccupe(path, controle.message));
        const QString copie = path.chopped(4) + QStringLiteral(".tm4");
        if (!QFileInfo::exists(copie)) {
            // Damage is told before a copy is made of it.
            if (nombres.abime)
                return echec(titreOuverture(), fichiers::refusNombreNonFini(*nombres.abime, nom));
            if (const QString journal = fichiers::refusDuJournal(copie); !journal.isEmpty())
                return echec(titreOuverture(), journal);
            QString raison;
            QString refus;
            if (!fichiers::copieFichier(path, copie, &raison, &refus))
                return echec(titreOuverture(),
                             !refus.isEmpty()
                                 ? refus
                                 : QStringLiteral("Le fichier %1 n'a pas pu être copié au format Tramelo : %2. Il "
                                                  "n'a pas été ouvert.")
                                       .arg(nom, raison));
        }
        ResultatOuverture suite = ouvre(copie, origine);
        suite.version = version;
        return suite;
    }

    if (estAConvertir(version)) {
        const fichiers::Controle controle = fichiers::controleDossier(path, version);
        if (!controle.accepte())
            return echec(titreOuverture(), refusSaufOccupe(path, controle.message));
        r.conversionProposee = true;
        bool convertir = false;
        switch (origine) {
        case Origine::Ouverture:
            convertir = demande(titreOuverture(),
                                QStringLiteral("Ce fichier est issu d'Tramelo %1\n\nIl peut être sauvegardé, puis "
                                               "converti dans le nouveau format.\n\nSouhaitez-vous le convertir ?")
                                    .arg(version),
                                QStringLiteral("Convertir"), QStringLiteral("Ne rien faire"));
            break;
        case Origine::ParChemin:
            convertir = demande(titreOuverture(),
                                QStringLiteral("Ce fichier est issu de Nuvra %1. Il peut être sauvegardé, puis "
                                               "converti dans le nouveau format.\n\nSouhaitez-vous le convertir ?")
                                    .arg(version),
                                QStringLiteral("Convertir le fichier"), QStringLiteral("Ne rien faire"));
            break;
        case Origine::Exemple:
            convertir = demande(titreOuverture(),
                                QStringLiteral("Ce fichier est issu d'Tramelo %1. Il peut être sauvegardé, puis "
                                               "converti dans le nouveau format.\n\nSouhaitez-vous le convertir ?")
                                    .arg(version),
                                QStringLiteral("Convertir, puis ouvrir le fichier"), QStringLiteral("Ne rien faire"));
            break;
        }
        if (!convertir)
            return r;
        Fichiers conversion;
        const QString nouveau = conversion.conversionFichier(path, version, progression_);
        if (nouveau.isEmpty())
            return echec(titreOuverture(), conversion.erreur());
        r.fichierConverti = nouveau;
        if (origine == Origine::ParChemin &&
            !demande(titreGestion(),
                     QStringLiteral("%1\n\nSouhaitez-vous ouvrir le nouveau fichier maintenant ?")
                         .arg(conversion.messageFichierAncienFormat()),
                     QStringLiteral("Ouvrir"), QStringLiteral("Ne pas ouvrir")))
            return r;
        return ouvreDossier(nouveau, origine, r);
    }

    if (listeDesTablesEndommagee(path))
        return echec(titreOuverture(), fichiers::messageEndommage(nom));
    if (fichiers::occupe(path))
        return echec(titreOuverture(), messagesdossier::occupe(nom));
    if (origine == Origine::Exemple)
        return echec(titreGestion(),
                     QStringLiteral("Le fichier %1 n'est pas reconnu.\n\nIl ne sera pas ouvert par Tramelo.\n\nSi vous "
                                    "utilisiez ce fichier avec Nuvra 2 pour Windows, il sera nécessaire de le "
                                    "convertir au préalable au format Mac.")
                         .arg(nom));
    return echec(titreOuverture(), fichiers::messageNonReconnu(nom));
}

QString OuvertureDossier::refusLectureSeule(const QString &path, const QString &nom, const QString &suite)
{
    const QFileInfo info(path);
    if (!info.isWritable())
        return QStringLiteral("Le fichier %1 est en lecture seule : %2").arg(nom, suite);
    // SQLite writes its journal beside the dossier.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("Le dossier qui contient le fichier %1 est en lecture seule : %2").arg(nom, suite);
    return QString();
}

ResultatOuverture OuvertureDossier::ouvreDossier(const QString &path, Origine origine, ResultatOuverture r)
{
    const QFileInfo info(path);
    const QString nom = info.fileName();
    const auto echec = [&r](const QString &message) {
        r.etat = ResultatOuverture::Etat::Echec;
        r.titre = titreOuverture();
        r.message = message;
        return r;
    };
    Fichiers fichiers;
    const QString version = fichiers.checkVersion(path);
    if (!estOuvrable(version))
        return echec(refusSaufOccupe(path, fichiers::messageNonReconnu(nom)));
    // Every edit is written to the dossier when it is made: a dossier that
    // cannot be written is not opened, rather than losing the user's edits.
    const QString lectureSeule =
        QStringLiteral("Tramelo ne pourrait pas y enregistrer vos modifications. Il ne sera pas ouvert.");
    if (const QString refus = refusLectureSeule(path, nom, lectureSeule); !refus.isEmpty())
        return echec(refus);
    // Checked before anything is written: the upgrade pass would otherwise
    // add its tables and columns to a file that is no dossier.
    fichiers::ExamenDesNombres nombres;
    const fichiers::Controle controle = fichiers::controleDossier(path, version, &nombres);
    if (!controle.accepte())
        return echec(refusSaufOccupe(path, controle.message));
    if (nombres.abime)
        return echec(fichiers::refusNombreNonFini(*nombres.abime, nom));
    fichiers.setExigeLeFormat(true);
    fichiers.openV4(path);
    fichiers.closeConnection();
    if (!fichiers.erreur().isEmpty())
        return echec(fichiers.erreur());

    r.etat = ResultatOuverture::Etat::Ouvert;
    r.chemin = info.canonicalFilePath();
    r.verrouille = verrou::isFileLocked(r.chemin);
    if (origine == Origine::Ouverture && enregistre_) {
        Preferences preferences;
        if (preferences.litRootPath() == 0) {
            Functions::addFileToPreferences(r.chemin);
            preferences.enregistreCheminDuFichier(r.chemin);
        }
    }
    return r;
}
