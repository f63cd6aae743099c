/*
 * Imports the employers of another dossier file into the open one. importationDepuis checks the
 * source path first, then opens the source without writing to it and checks its employeurs table,
 * its columns, its numbers and its password when it is locked. Every row is read into memory
 * before the open dossier is touched; then, in one transaction, each row whose name, postcode and
 * town are not already present is inserted. Sources ending in .TM4 carry seven more columns,
 * copied as well. The result counts the rows imported and those already present.
 */
#include "contracts/EmployeursImport.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "datafile/Chemins.h"
#include "datafile/Ecriture.h"
#include "datafile/Lock.h"
#include "datafile/NombresFinis.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

// Columns read from the source, in the order they are bound into the new row.
const QStringList colonnesCommunes = {
    QStringLiteral("e_raison_sociale"), QStringLiteral("e_adresse"),       QStringLiteral("e_codepostal"),
    QStringLiteral("e_commune"),        QStringLiteral("e_email"),         QStringLiteral("e_interlocuteur"),
    QStringLiteral("e_telephone"),      QStringLiteral("e_fax"),           QStringLiteral("e_contratmodele_id"),
};
// Read and written only for .TM4 sources, after the common columns.
const QStringList colonnesTm4 = {
    QStringLiteral("e_conventionne"), QStringLiteral("e_latitude"),  QStringLiteral("e_longitude"),
    QStringLiteral("e_no_siret"),     QStringLiteral("e_no_licence_spectacle"), QStringLiteral("e_prospect"),
    QStringLiteral("e_couleur"),
};
// Offsets into colonnesTm4, in its order: a TM4 value is read at colonnesCommunes.size() plus its
// offset, so the two lists must stay aligned.
enum Tm4 { Conventionne, Latitude, Longitude, Siret, Licence, Prospect, Couleur };

// Every refusal reports 0 imported and 0 present.
ResultatImport refus(ResultatImport::Statut statut, const QString &message) { return {statut, 0, 0, message}; }

// Every refusal names the source: the user has two dossiers in mind.
QString pasUnDossier(const QString &source)
{
    return QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo : aucun employeur n'a été importé.").arg(source);
}

// A NULL column reads as the empty text.
QString texte(const sql::Statement &query, int colonne)
{
    const QString valeur = query.columnText(colonne);
    return valeur.isNull() ? QStringLiteral("") : valeur;
}

// A text the employer form edits in a one-line field, as that field holds it:
// a line break copied from the source would let a name print on two lines.
QString surUneLigne(const sql::Statement &query, int colonne) { return saisie::surUneLigne(texte(query, colonne)); }

struct LigneSource {
    // Nine values, or sixteen for a .TM4 source, matching the insertion's column list.
    std::vector<sql::Arg> valeurs;  // bound into the new row, in the insert's order
    QString nom, codePostal, commune;
};

} // namespace

namespace employeurs {

// Only "~" and "~/…" are expanded; "~/a.tm4" becomes the home path plus "/a.tm4", since mid(1)
// keeps the slash, and "~user/x" is returned unchanged.
QString developpeTilde(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

// Case-insensitive: "a.tm4" and "A.TM4" both match.
bool estUnDossierTm4(const QString &path) { return path.right(4).toUpper() == QLatin1String(".TM4"); }

ResultatImport importationDepuis(const QString &dossier, const QString &source,
                                 const std::optional<QString> &motDePasse)
{
    if (dossier.isEmpty())
        return refus(ResultatImport::AucunFichier, QStringLiteral("Avant toute nouvelle opération, il est nécessaire "
                                                                  "de créer un nouveau fichier, ou d'en ouvrir un."));
    // Every later test and message uses the expanded path.
    const QString chemin = developpeTilde(source);
    const QFileInfo fichier(chemin);
    if (!fichier.exists())
        return refus(ResultatImport::Introuvable,
                     QStringLiteral("Le fichier « %1 » est introuvable : aucun employeur n'a été importé.").arg(chemin));
    // Links followed, what is there is no file to read employers from.
    if (fichier.isDir())
        return refus(ResultatImport::PasUnDossier,
                     QStringLiteral("« %1 » est un dossier du disque et non un fichier : aucun employeur n'a été "
                                    "importé.")
                         .arg(chemin));
    if (!fichiers::refusNonOrdinaire(chemin).isEmpty())
        return refus(ResultatImport::PasUnDossier,
                     QStringLiteral("« %1 » n'est pas un fichier ordinaire : aucun employeur n'a été importé.")
                         .arg(chemin));
    // Importing the open dossier into itself is refused.
    if (chemins::memeFichier(chemin, dossier))
        return refus(ResultatImport::DejaOuvert, QStringLiteral("Ce fichier est déjà ouvert dans Tramelo."));
    // Before SQLite reads it, which would take that for its journal (and wait for ever on a pipe).
    if (const QString voisinage = fichiers::refusDuVoisinage(chemin); !voisinage.isEmpty())
        return refus(ResultatImport::PasUnDossier, voisinage);

    const bool tm4 = estUnDossierTm4(chemin);
    const QStringList colonnes = tm4 ? colonnesCommunes + colonnesTm4 : colonnesCommunes;
    // Opened through the canonical path, with links resolved.
    const sql::Connection src(fichier.canonicalFilePath(), sql::OpenMode::Untrusted);
    sql::Statement tables = src.prepare(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'employeurs';"));
    // No row from the count means the file could not be read; the error code is then taken from
    // the handle, or SQLITE_CANTOPEN when it never opened.
    const bool lisible = tables.next();
    const int code = src.isOpen() ? sqlite3_extended_errcode(src.handle()) : SQLITE_CANTOPEN;
    const int nombreDeTables = lisible ? tables.columnInt(0) : 0;
    // Finalized before any other statement runs on the source.
    tables.finalize();
    // The source is only read: its interrupted write is replayed by an opening, not here.
    if (!lisible && (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY
                     || fichiers::journalACote(fichier.canonicalFilePath()))) {
        // Where this user cannot have it put back, an opening in Tramelo would not either.
        const QString obstacle = fichiers::refusRemiseEnEtat(fichier.canonicalFilePath());
        // Reached only when the count could not be read and SQLite reported a journal it could not
        // replay read-only, or a journal lies beside the file; any other read failure leaves the
        // count at 0 and is refused just below as no dossier.
        return refus(ResultatImport::NonFerme,
                     !obstacle.isEmpty()
                         ? obstacle
                         : QStringLiteral("Le dossier « %1 » n'a pas été fermé correctement : ouvrez-le une fois "
                                          "dans Tramelo, qui le remettra en état, puis recommencez. Aucun employeur "
                                          "n'a été importé.")
                               .arg(chemin));
    }
    // No employeurs table, or an unreadable file, is not a dossier.
    if (nombreDeTables != 1)
        return refus(ResultatImport::PasUnDossier, pasUnDossier(chemin));
    // Every column the import reads must exist, or nothing is read.
    for (const QString &colonne : colonnes)
        if (!src.hasColumn(QStringLiteral("employeurs"), colonne))
            return refus(ResultatImport::PasUnDossier, pasUnDossier(chemin));
    // An infinite number copied here would damage the open dossier.
    if (const auto nonFini = fichiers::premierNombreNonFini(src, {QStringLiteral("employeurs")}))
        return refus(ResultatImport::Endommage,
                     QStringLiteral("Le fichier « %1 » est endommagé : %2. Aucun employeur n'a été importé.")
                         .arg(chemin, fichiers::descriptionNombreNonFini(*nonFini)));

    // The lock is only looked at in a source that has a table named file.
    const bool tableFile = src.scalarInt(QStringLiteral(
                               "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'file';"))
                           == 1;
    if (tableFile && verrou::isFileLocked(src)) {
        // In order: a locked source without a password is refused, one with a password but none
        // given asks for it (the caller calls again with one), and a wrong one is refused.
        if (!verrou::aUnMotDePasse(src))
            return refus(ResultatImport::SansMotDePasse,
                         verrou::refusSansMotDePasse(QStringLiteral("Le dossier « %1 »").arg(chemin))
                             + QStringLiteral(" Aucun employeur n'a été importé."));
        if (!motDePasse)
            return refus(ResultatImport::MotDePasseDemande,
                         QStringLiteral("Le dossier « %1 » est protégé par un mot de passe : saisissez-le pour "
                                        "importer ses employeurs.")
                             .arg(chemin));
        // Checked without the rewrite of an older form that an opening makes: the source is never written.
        if (!verrou::isPasswordReadOnly(*motDePasse, src))
            return refus(ResultatImport::MotDePasseIncorrect,
                         QStringLiteral("Mot de passe incorrect pour le dossier « %1 » : aucun employeur n'a été "
                                        "importé.")
                             .arg(chemin));
    }

    // Only the program's fixed column names enter the statements; every value is bound.
    QList<LigneSource> lignes;
    // The same column list that decides how the row values are read below.
    sql::Statement query =
        src.prepare(QStringLiteral("SELECT %1 FROM employeurs;").arg(colonnes.join(QStringLiteral(", "))));
    if (!query.isValid())
        return refus(ResultatImport::PasUnDossier, pasUnDossier(chemin));
    while (query.next()) {
        LigneSource ligne;
        // The first eight common columns, each put on one line; the ninth, the template id, is
        // read but replaced by 0.
        for (int i = 0; i < 8; ++i)
            ligne.valeurs.emplace_back(surUneLigne(query, i));
        // The source's template id names an unrelated template here: the new employer has none.
        ligne.valeurs.emplace_back(0);
        // Appended in colonnesTm4's order, the order of the insertion's extra columns.
        if (tm4) {
            const int base = colonnesCommunes.size();
            ligne.valeurs.emplace_back(query.columnInt(base + Conventionne));
            ligne.valeurs.emplace_back(query.columnDouble(base + Latitude));
            ligne.valeurs.emplace_back(query.columnDouble(base + Longitude));
            ligne.valeurs.emplace_back(surUneLigne(query, base + Siret));
            ligne.valeurs.emplace_back(surUneLigne(query, base + Licence));
            ligne.valeurs.emplace_back(query.columnInt(base + Prospect));
            ligne.valeurs.emplace_back(texte(query, base + Couleur));
        }
        // The duplicate key is taken from the same one-line texts as values 0, 2 and 3, so the
        // test matches what is inserted.
        ligne.nom = surUneLigne(query, 0);
        ligne.codePostal = surUneLigne(query, 2);
        ligne.commune = surUneLigne(query, 3);
        lignes.append(std::move(ligne));
    }
    // A read that stopped on an error rather than at the end refuses the whole import before the
    // open dossier is opened.
    if (query.lastResult() != SQLITE_DONE)
        return refus(ResultatImport::PasUnDossier, pasUnDossier(chemin));

    const sql::Connection db(dossier, sql::OpenMode::ReadWrite);
    sql::Transaction transaction(db);
    // A dossier another program holds is said to be so, as every save says it.
    const auto echoue = [&dossier] {
        return refus(ResultatImport::Echec,
                     messagesdossier::echecEcriture(
                         dossier, QStringLiteral("L'importation a échoué : le dossier n'a pas été modifié.")));
    };
    if (!transaction.isActive())
        return echoue();
    // Run on the open dossier inside the transaction, so rows inserted earlier in the loop count
    // too: two identical source rows give one imported and one present.
    sql::Statement doublon = db.prepare(QStringLiteral(
        "SELECT COUNT(*) AS compteur FROM employeurs WHERE e_raison_sociale=? AND e_codepostal=? AND e_commune=?;"));
    // The same columns as the read, so the bound values fill every placeholder.
    QStringList insertion = colonnesCommunes;
    if (tm4)
        insertion += colonnesTm4;
    QStringList marques;
    for (int i = 0; i < insertion.size(); ++i)
        marques.append(QStringLiteral("?"));
    sql::Statement ajout = db.prepare(QStringLiteral("INSERT INTO employeurs (%1) VALUES (%2);")
                                          .arg(insertion.join(QStringLiteral(", ")), marques.join(QStringLiteral(", "))));
    if (!doublon.isValid() || !ajout.isValid())
        return echoue();

    ResultatImport resultat{ResultatImport::Importe, 0, 0, QString()};
    for (const LigneSource &ligne : lignes) {
        // Reset before binding and again after reading, so the count statement holds no read open
        // while the insert runs.
        doublon.reset();
        doublon.bindAll({ligne.nom, ligne.codePostal, ligne.commune});
        if (!doublon.next())
            return echoue();
        const bool present = doublon.columnInt(0) != 0;
        doublon.reset();
        if (present) {
            ++resultat.presents;
            continue;
        }
        ajout.reset();
        ajout.bindAll(ligne.valeurs);
        if (!ajout.exec())
            return echoue();
        ++resultat.importes;
    }
    // echoue returns a refusal, so a failed commit reports 0 imported and 0 present rather than
    // the loop's counts.
    if (!transaction.commit())
        return echoue();
    // The two counts, each with its singular or plural wording, joined into one sentence.
    resultat.message =
        Functions::compte(resultat.importes, QStringLiteral("employeur importé"), QStringLiteral("employeurs importés"))
        + QStringLiteral(", ")
        + Functions::compte(resultat.presents, QStringLiteral("déjà présent"), QStringLiteral("déjà présents"))
        + QLatin1Char('.');
    return resultat;
}

} // namespace employeurs
