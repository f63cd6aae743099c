/*
 * Checks employeurs::importationDepuis, which copies into an open dossier the employer rows it
 * lacks, taken from another dossier or from a predecessor's ten-column file; it also checks the
 * helpers estUnDossierTm4 and developpeTilde. Each test builds throwaway dossiers with TestDossier
 * and shapes the source with raw SQL. It then calls the import and compares the status, the
 * imported and already-present counts, the exact French message and the rows left in the open
 * dossier. SHA-256 fingerprints of the source, and of its journal where one exists, are taken
 * before and compared after, so each case also shows the source is only read. Every refusal is
 * checked to import nothing and to leave the open dossier's employer list as it was.
 */
#include "contracts/EmployeursImport.h"

#include "AutreProgramme.h"
#include "EmployeursTesting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A predecessor's employer table: the ten columns it had.
const QString tableNv3 = QStringLiteral(
    "CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_adresse VARCHAR, "
    "e_codepostal VARCHAR, e_commune VARCHAR, e_email VARCHAR, e_interlocuteur VARCHAR, e_telephone VARCHAR, "
    "e_fax VARCHAR, e_contratmodele_id INTEGER);");

// Creates the SQLite file nom in the dossier's folder, runs sql on it and returns its path.
// ReadWriteCreate lets it make a file that is not there yet. A failing statement is reported
// without stopping the test, so the path still comes back.
QString source(const TestDossier &dossier, const QString &nom, const QString &sql)
{
    const QString chemin = dossier.filePath(nom);
    sql::Connection db(chemin, sql::OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db.exec(sql)) << db.errorMessage().toStdString();
    return chemin;
}

// Lists every employer as name/postcode/commune, joined by ';' in id order. A NULL postcode or
// commune makes that row's concatenation NULL, which group_concat leaves out, so a row stored with
// NULL texts would silently vanish from this list. 'Nul//Y' below appears only because the import
// stored an empty postcode.
QString noms(const TestDossier &dossier)
{
    return dossier.scalarText(QStringLiteral("SELECT group_concat(e_raison_sociale || '/' || e_codepostal || '/' || "
                                             "e_commune, ';') FROM (SELECT * FROM employeurs ORDER BY e_id);"));
}

// Hashes the whole file, to show its bytes did not change across an import. If the file cannot be
// opened, the failure is recorded and the hash of empty content is returned.
QByteArray empreinte(const QString &chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(EmployerImport, CopiesWhatTheDossierLacksOnce)
{
    // A new dossier already holds one seed row, 'Inconnu' with commune 'Inconnue' and no postcode,
    // as the expected lists below show.
    TestDossier dossier{TestDossier::Nouveau{}};
    // The open dossier has a template of its own. The imported row still gets e_contratmodele_id
    // 0, since an id from another file does not name it.
    ajouteModele(dossier, QStringLiteral("Modèle d'ici"), 1);
    // Has the same name, postcode and commune as one source row, which is therefore counted
    // present. The source's 75002 'Déjà' differs only by postcode and is imported.
    ajouteEmployeur(dossier, QStringLiteral("Déjà"), QStringLiteral("75001"), QStringLiteral("Paris"));

    // The source is a new dossier too, so it carries the same seed row. Its six rows are the seed,
    // a full 'Double', a bare 'Double' whose address is NULL, two 'Déjà', and 'Nul' with NULL
    // address and postcode.
    TestDossier autre{TestDossier::Nouveau{}};
    for (const char *sql : {
             "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
             "e_telephone, e_fax, e_contratmodele_id, e_conventionne, e_latitude, e_longitude, e_no_siret, "
             "e_no_licence_spectacle, e_prospect, e_couleur) VALUES ('Double', 'a', '1', 'X', 'e', 'i', 't', 'f', 1, "
             "0, 45.5, 4.25, 'S1', 'L1', 0, '1,2,3\n');",
             "INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) VALUES ('Double', '1', 'X');",
             "INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) VALUES ('Déjà', '75001', 'Paris');",
             "INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) VALUES ('Déjà', '75002', 'Paris');",
             "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune) "
             "VALUES ('Nul', NULL, NULL, 'Y');",
         })
        autre.exec(QString::fromUtf8(sql));
    // This fingerprint is taken before any import and checked after the second one.
    const QByteArray avant = empreinte(autre.path());

    const ResultatImport r = employeurs::importationDepuis(dossier.path(), autre.path());
    ASSERT_EQ(r.statut, ResultatImport::Importe) << r.message.toStdString();
    // The source's seed row matches ours; the second "Double" finds the first one imported.
    EXPECT_EQ(r.importes, 3);
    // The three present rows are the seed, the bare 'Double' (matched despite its NULL address
    // differing from 'a') and 'Déjà' 75001. The three imported are the full 'Double', 'Déjà' 75002
    // and 'Nul'.
    EXPECT_EQ(r.presents, 3);
    // The noun agrees in number with each count; compare the '0 employeur importé' form further
    // down.
    EXPECT_EQ(r.message, QStringLiteral("3 employeurs importés, 3 déjà présents."));
    // The seed and 'Déjà' 75001 keep ids 1 and 2, and imported rows follow in source order. In the
    // one-line value checked next, '00' is e_contratmodele_id reset to 0 followed by
    // e_conventionne 0, and the colour keeps its trailing line feed.
    EXPECT_EQ(noms(dossier), QStringLiteral("Inconnu//Inconnue;Déjà/75001/Paris;Double/1/X;Déjà/75002/Paris;Nul//Y"));

    // Every column of a dossier comes across, but its template id names nothing here.
    EXPECT_EQ(dossier.scalarText(QStringLiteral(
                  "SELECT e_adresse || e_email || e_interlocuteur || e_telephone || e_fax || '|' || "
                  "e_contratmodele_id || e_conventionne || '|' || e_latitude || '|' || e_longitude || '|' || "
                  "e_no_siret || e_no_licence_spectacle || e_prospect || '|' || e_couleur FROM employeurs "
                  "WHERE e_raison_sociale = 'Double';")),
              QStringLiteral("aeitf|00|45.5|4.25|S1L10|1,2,3\n"));
    // NULL texts arrive empty, so the duplicate test still finds them.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_codepostal IS NULL OR "
                                               "e_adresse IS NULL;")),
              0);

    // The same source is imported again. All six of its rows now find a match, the three imported
    // last time included, so nothing is added.
    const ResultatImport encore = employeurs::importationDepuis(dossier.path(), autre.path());
    EXPECT_EQ(encore.importes, 0);
    EXPECT_EQ(encore.presents, 6);
    EXPECT_EQ(encore.message, QStringLiteral("0 employeur importé, 6 déjà présents."));
    EXPECT_EQ(empreinte(autre.path()), avant);  // the source is only read
}

// A damaged or crafted source: its texts are stored as the employer form's
// one-line fields hold them, so that no name prints on two lines, and the
// duplicate test compares what is stored.
TEST(EmployerImport, TextsOnSeveralLinesAreStoredAsTheFormsOneLineFieldsHoldThem)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    TestDossier autre{TestDossier::Nouveau{}};
    // SQLite's char() builds the breaks: 13 and 10 are CR and LF, 8232 and 8233 are the Unicode
    // line and paragraph separators, and 9 is a tab. Some texts start or end with a break; others
    // are split by one.
    autre.exec(QStringLiteral(
        "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
        "e_telephone, e_fax, e_no_siret, e_no_licence_spectacle) VALUES ('Théâtre' || char(13, 10) || 'du' || "
        "char(10) || 'Port' || char(8232) || 'Sud' || char(9) || 'Est', '1 quai' || char(13) || 'B', '13' || "
        "char(8233) || '002', 'Mar' || char(10) || 'seille', 'a' || char(10) || '@b', 'I' || char(10) || 'J', "
        "'04' || char(10), char(10) || 'f', 'S' || char(10) || '1', 'L' || char(13, 10) || '1');"));

    const ResultatImport r = employeurs::importationDepuis(dossier.path(), autre.path());
    ASSERT_EQ(r.statut, ResultatImport::Importe) << r.message.toStdString();
    // Only this row is new, since the source's seed matches ours. In what is stored, each CR LF,
    // lone CR, LF, U+2028 or U+2029 becomes one space and nothing is trimmed. For example, '04'
    // plus LF is stored as '04 ', LF plus 'f' as ' f', and '13' U+2029 '002' as '13 002'.
    EXPECT_EQ(r.importes, 1);
    // \r\n is one break; a tab is no line break, and a one-line field keeps it.
    EXPECT_EQ(dossier.scalarText(QStringLiteral(
                  "SELECT e_raison_sociale || '|' || e_adresse || '|' || e_codepostal || '|' || e_commune || '|' || "
                  "e_email || '|' || e_interlocuteur || '|' || e_telephone || '|' || e_fax || '|' || e_no_siret || "
                  "'|' || e_no_licence_spectacle FROM employeurs WHERE e_id = 2;")),
              QStringLiteral("Théâtre du Port Sud\tEst|1 quai B|13 002|Mar seille|a @b|I J|04 | f|S 1|L 1"));

    // The second run matches this row against its stored one-line form, so the source text goes
    // through the same change before comparison: 0 imported, and the seed and this row present.
    const ResultatImport encore = employeurs::importationDepuis(dossier.path(), autre.path());
    EXPECT_EQ(encore.importes, 0);
    EXPECT_EQ(encore.presents, 2);
}

TEST(EmployerImport, APredecessorFileGivesTenColumnsAndTheRestIsDefaults)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The file has only the ten-column table, with template id 7 in its one row. Under a .nv3 name
    // the missing columns are accepted.
    const QString nv3 = source(dossier, QStringLiteral("x.nv3"),
                               tableNv3 + QStringLiteral("INSERT INTO employeurs VALUES (1, 'Ancien', 'rue', '1', 'X', "
                                                         "'m', 'i', 't', 'f', 7);"));
    const ResultatImport r = employeurs::importationDepuis(dossier.path(), nv3);
    ASSERT_EQ(r.statut, ResultatImport::Importe) << r.message.toStdString();
    EXPECT_EQ(r.importes, 1);
    EXPECT_EQ(r.message, QStringLiteral("1 employeur importé, 0 déjà présent."));
    // The value reads as '0' '1' | '0.0' | '' '' '1' | '0,0,0'. Template id 7 becomes 0,
    // e_conventionne and e_prospect take 1, latitude is 0.0, SIRET and licence are empty, and the
    // colour is '0,0,0' with no line feed.
    EXPECT_EQ(dossier.scalarText(QStringLiteral(
                  "SELECT e_contratmodele_id || e_conventionne || '|' || e_latitude || '|' || e_no_siret || "
                  "e_no_licence_spectacle || e_prospect || '|' || e_couleur FROM employeurs WHERE "
                  "e_raison_sociale = 'Ancien';")),
              QStringLiteral("01|0.0|1|0,0,0"));

    // A dossier named in capitals is read as a dossier: it must have every column.
    const QString majuscules = source(dossier, QStringLiteral("y.TM4"), tableNv3);
    EXPECT_EQ(employeurs::importationDepuis(dossier.path(), majuscules).statut, ResultatImport::PasUnDossier);
    // The suffix test ignores case: .Tm4 counts, .nv3 does not.
    EXPECT_TRUE(employeurs::estUnDossierTm4(QStringLiteral("/a/b.Tm4")));
    EXPECT_FALSE(employeurs::estUnDossierTm4(QStringLiteral("/a/b.nv3")));
}

TEST(EmployerImport, SourcesThatAreRefused)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The employer list is recorded here and compared at the end: no refused source may add rows.
    const QString avant = noms(dossier);
    // Plain text under a .tm4 name, not an SQLite file at all.
    QFile texte(dossier.filePath(QStringLiteral("notes.tm4")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("Ceci n'est pas une base de données.\n");
    texte.close();
    // An SQLite file that opens but has no employeurs table.
    const QString sansTable = source(dossier, QStringLiteral("autre.tm4"), QStringLiteral("CREATE TABLE t (a);"));
    // What is left of a real dossier: nothing, its first half, its header zeroed.
    const TestDossier entier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    QFile original(entier.path());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes of a real dossier, cut up below.
    const QByteArray octets = original.readAll();
    // Writes contenu under nom in the dossier's folder and returns the full path.
    const auto restes = [&dossier](const QString &nom, const QByteArray &contenu) {
        QFile f(dossier.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return f.fileName();
    };
    const QString vide = restes(QStringLiteral("vide.tm4"), QByteArray());
    const QString tronque = restes(QStringLiteral("tronque.tm4"), octets.left(octets.size() / 2));
    // The first 100 bytes are the SQLite file header. Zeroing them keeps every page after it
    // intact but makes the file unrecognisable.
    const QString sansEnTete = restes(QStringLiteral("zeros.tm4"), QByteArray(100, '\0') + octets.mid(100));
    // It has the ten predecessor columns and a row, but employeurs is a view over table e. It is
    // expected to be refused, so the source's employeurs has to be a real table.
    const QString vue = source(dossier, QStringLiteral("vue.nv3"),
                               QStringLiteral("CREATE TABLE e (e_id INTEGER PRIMARY KEY, e_raison_sociale, e_adresse, "
                                              "e_codepostal, e_commune, e_email, e_interlocuteur, e_telephone, e_fax, "
                                              "e_contratmodele_id); INSERT INTO e (e_raison_sociale, e_commune) "
                                              "VALUES ('Vue', 'V'); CREATE VIEW employeurs AS SELECT * FROM e;"));
    // A symbolic link to the open dossier.
    QFile::link(dossier.path(), dossier.filePath(QStringLiteral("lien.tm4")));
    // A hard link, a second name for the same file that shares no path with the dossier.
    ASSERT_EQ(::link(QFile::encodeName(dossier.path()).constData(),
                     QFile::encodeName(dossier.filePath(QStringLiteral("dur.tm4"))).constData()),
              0);

    const QString tube = dossier.filePath(QStringLiteral("tube.tm4"));
    // A named pipe under a .tm4 name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    // A folder where SQLite looks for the source's journal.
    const QString voisine = source(dossier, QStringLiteral("voisine.nv3"), QStringLiteral("CREATE TABLE t (a);"));
    // The -journal name beside voisine.nv3 is taken by a directory, and the message explains that
    // instead of opening the source.
    ASSERT_TRUE(QDir().mkdir(voisine + QStringLiteral("-journal")));

    // One message is shared by every file that turns out to be something other than a dossier.
    const QString pasUnDossier =
        QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo : aucun employeur n'a été importé.");
    // Each case gives the open dossier's path, the source, and the status and exact message
    // expected. The first case has no open dossier and gets AucunFichier, though its source would
    // be refused too. The last four reach the open dossier itself through its path, a symbolic
    // link, a hard link and a path with a ./ segment, and all are refused as already open.
    struct Case {
        QString dossier, source;
        ResultatImport::Statut statut;
        QString message;
    } cases[] = {
        {QString(), vue, ResultatImport::AucunFichier,
         QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                        "ouvrir un.")},
        {dossier.path(), dossier.filePath(QStringLiteral("absent.tm4")), ResultatImport::Introuvable,
         QStringLiteral("Le fichier « %1 » est introuvable : aucun employeur n'a été importé.")
             .arg(dossier.filePath(QStringLiteral("absent.tm4")))},
        // A folder or a pipe is there: it is said what it is.
        {dossier.path(), dossier.folder(), ResultatImport::PasUnDossier,
         QStringLiteral("« %1 » est un dossier du disque et non un fichier : aucun employeur n'a été importé.")
             .arg(dossier.folder())},
        {dossier.path(), tube, ResultatImport::PasUnDossier,
         QStringLiteral("« %1 » n'est pas un fichier ordinaire : aucun employeur n'a été importé.").arg(tube)},
        {dossier.path(), voisine, ResultatImport::PasUnDossier,
         QStringLiteral("Le fichier voisine.nv3 ne sera pas ouvert par Tramelo : à côté de lui, voisine.nv3-journal "
                        "est un dossier et non un fichier. Sous ce nom, Tramelo attend la trace d'un enregistrement "
                        "interrompu de voisine.nv3.\n\nDéplacez voisine.nv3-journal ailleurs ou renommez-le, puis "
                        "recommencez.")},
        {dossier.path(), texte.fileName(), ResultatImport::PasUnDossier, pasUnDossier.arg(texte.fileName())},
        {dossier.path(), sansTable, ResultatImport::PasUnDossier, pasUnDossier.arg(sansTable)},
        {dossier.path(), vue, ResultatImport::PasUnDossier, pasUnDossier.arg(vue)},
        {dossier.path(), vide, ResultatImport::PasUnDossier, pasUnDossier.arg(vide)},
        {dossier.path(), tronque, ResultatImport::PasUnDossier, pasUnDossier.arg(tronque)},
        {dossier.path(), sansEnTete, ResultatImport::PasUnDossier, pasUnDossier.arg(sansEnTete)},
        {dossier.path(), dossier.path(), ResultatImport::DejaOuvert,
         QStringLiteral("Ce fichier est déjà ouvert dans Tramelo.")},
        {dossier.path(), dossier.filePath(QStringLiteral("lien.tm4")), ResultatImport::DejaOuvert,
         QStringLiteral("Ce fichier est déjà ouvert dans Tramelo.")},
        {dossier.path(), dossier.filePath(QStringLiteral("dur.tm4")), ResultatImport::DejaOuvert,
         QStringLiteral("Ce fichier est déjà ouvert dans Tramelo.")},
        {dossier.path(), dossier.folder() + QStringLiteral("/./test.tm4"), ResultatImport::DejaOuvert,
         QStringLiteral("Ce fichier est déjà ouvert dans Tramelo.")},
    };
    // Whatever the kind of refusal, no row is reported imported.
    for (const Case &c : cases) {
        const ResultatImport r = employeurs::importationDepuis(c.dossier, c.source);
        EXPECT_EQ(r.statut, c.statut) << c.source.toStdString();
        EXPECT_EQ(r.message, c.message) << c.source.toStdString();
        EXPECT_EQ(r.importes, 0);
    }
    EXPECT_EQ(noms(dossier), avant);
    // Looking for a missing source does not create it.
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("absent.tm4"))));
}

TEST(EmployerImport, ALockedSourceNeedsItsPasswordAndIsNeverRewritten)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Answers given when the source is created: a password and the locked flag.
    TestDossier::Nouveau reponses;
    reponses.password = QStringLiteral("sésame");
    reponses.locked = 1;
    TestDossier verrouille{reponses};
    verrouille.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                                   "VALUES ('Secret', '', 'S');"));

    // Without a password, the import only asks for one.
    const ResultatImport demande = employeurs::importationDepuis(dossier.path(), verrouille.path());
    EXPECT_EQ(demande.statut, ResultatImport::MotDePasseDemande);
    EXPECT_EQ(demande.message, QStringLiteral("Le dossier « %1 » est protégé par un mot de passe : saisissez-le pour "
                                              "importer ses employeurs.")
                                   .arg(verrouille.path()));
    const ResultatImport faux = employeurs::importationDepuis(dossier.path(), verrouille.path(), QStringLiteral("x"));
    EXPECT_EQ(faux.statut, ResultatImport::MotDePasseIncorrect);
    EXPECT_EQ(faux.message, QStringLiteral("Mot de passe incorrect pour le dossier « %1 » : aucun employeur n'a été "
                                           "importé.")
                                .arg(verrouille.path()));
    // A wrong password imports nothing; only the seed row is there.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 1);
    const ResultatImport bon = employeurs::importationDepuis(dossier.path(), verrouille.path(), QStringLiteral("sésame"));
    EXPECT_EQ(bon.statut, ResultatImport::Importe);
    // 'Secret' is the one new row, since the source's seed matches ours.
    EXPECT_EQ(bon.importes, 1);

    // An older file keeps its password's older form: accepted, and the file stays as it was.
    TestDossier ancien{TestDossier::Nouveau{}};
    // The stored password is the base64 of the UTF-8 bytes of 'vieux', written straight into the
    // file table.
    ancien.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"),
                {QString::fromLatin1(QStringLiteral("vieux").toUtf8().toBase64())});
    ancien.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                               "VALUES ('Ancien', '', 'A');"));
    const QByteArray avant = empreinte(ancien.path());
    // A wrong password is refused against the older form as well.
    EXPECT_EQ(employeurs::importationDepuis(dossier.path(), ancien.path(), QStringLiteral("neuf")).statut,
              ResultatImport::MotDePasseIncorrect);
    const ResultatImport accepte = employeurs::importationDepuis(dossier.path(), ancien.path(), QStringLiteral("vieux"));
    EXPECT_EQ(accepte.statut, ResultatImport::Importe);
    EXPECT_EQ(accepte.importes, 1);
    EXPECT_EQ(empreinte(ancien.path()), avant);
}

// No password was ever chosen for it: the empty text, or any other, opens nothing.
TEST(EmployerImport, ALockedSourceWithoutAPasswordIsRefusedWhateverIsTyped)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // These are the two ways of storing no password: an empty string literal and NULL, spliced
    // into the SQL.
    for (const QString &stocke : {QStringLiteral("''"), QStringLiteral("NULL")}) {
        SCOPED_TRACE(stocke.toStdString());
        TestDossier source{TestDossier::Nouveau{}};
        source.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = %1 WHERE f_id = 1;").arg(stocke));
        source.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                                   "VALUES ('Caché', '', 'C');"));
        const QByteArray avant = empreinte(source.path());
        // Four attempts: no password, an empty one, a null QString and a real text. Each is
        // refused alike, the empty text included, though it equals what '' stores.
        for (const std::optional<QString> &motDePasse :
             {std::optional<QString>(), std::optional<QString>(QStringLiteral("")),
              std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("x"))}) {
            const ResultatImport r = employeurs::importationDepuis(dossier.path(), source.path(), motDePasse);
            EXPECT_EQ(r.statut, ResultatImport::SansMotDePasse);
            EXPECT_EQ(r.message, QStringLiteral("Le dossier « %1 » est verrouillé, mais n'a pas de mot de passe : "
                                                "ouvrez-le dans Tramelo pour lui en choisir un, puis recommencez. "
                                                "Aucun employeur n'a été importé.")
                                     .arg(source.path()));
            EXPECT_EQ(r.importes, 0);
        }
        // Refusing leaves the locked source's bytes as they were.
        EXPECT_EQ(empreinte(source.path()), avant);
    }
    // Across the eight attempts nothing was imported; only the seed row is here.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 1);
}

TEST(EmployerImport, AFailedWriteImportsNothing)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    TestDossier autre{TestDossier::Nouveau{}};
    autre.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) VALUES "
                              "('Un', '', 'U'), ('Deux', '', 'D');"));
    // A second connection takes an exclusive lock on the open dossier and holds it through the
    // import, so the import cannot write.
    sql::Connection verrou(dossier.path());
    ASSERT_TRUE(verrou.exec(QStringLiteral("BEGIN EXCLUSIVE;")));
    const ResultatImport r = employeurs::importationDepuis(dossier.path(), autre.path());
    EXPECT_EQ(r.statut, ResultatImport::Echec);
    // Held by another connection: said to be in use, as every save says it.
    EXPECT_EQ(r.message, QStringLiteral("L'enregistrement a échoué : le dossier est utilisé par un autre programme. "
                                        "Rien n'a été modifié."));
    verrou.exec(QStringLiteral("ROLLBACK;"));
    // After the lock is released, only the seed row remains: neither of the source's two rows was
    // written.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 1);
}

TEST(EmployerImport, TildeStandsForTheHomeFolder)
{
    // Only a leading '~/' becomes the home folder. A tilde later in the path, or '~' followed by a
    // user name, is left as typed.
    EXPECT_EQ(employeurs::developpeTilde(QStringLiteral("~/a.tm4")), QDir::homePath() + QStringLiteral("/a.tm4"));
    EXPECT_EQ(employeurs::developpeTilde(QStringLiteral("/x/~/a.tm4")), QStringLiteral("/x/~/a.tm4"));
    EXPECT_EQ(employeurs::developpeTilde(QStringLiteral("~other/a.tm4")), QStringLiteral("~other/a.tm4"));
}

TEST(EmployerImport, ADamagedOrUnclosedSourceIsToldAndNothingIsImported)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Recorded here and compared at the end: no damaged source may add rows.
    const QString avant = noms(dossier);

    // An infinite coordinate would be copied into the open dossier and damage it.
    TestDossier infini{TestDossier::Nouveau{}};
    // 1e309 is beyond a double's range, so SQLite stores it as infinity.
    infini.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune, e_latitude) "
                               "VALUES ('Loin', '', 'L', 1e309);"));
    // A position off the globe, which the opening of the dossier would refuse.
    TestDossier latitude{TestDossier::Nouveau{}};
    // The first row sits on the bounds, and the second's 91 is out of range. No row of the file is
    // imported, not even the first.
    latitude.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune, e_latitude, "
                                 "e_longitude) VALUES ('Nord', '', 'N', 90, 180), ('Pôle', '', 'P', 91, 0);"));
    TestDossier longitude{TestDossier::Nouveau{}};
    // The first row is on the lower bounds, and the second's longitude 500 is out of range. The
    // message names e_longitude, not e_latitude.
    longitude.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune, e_latitude, "
                                  "e_longitude) VALUES ('Est', '', 'E', -90, -180), ('Loin', '', 'L', 0, 500);"));
    // A write killed half-way leaves its journal beside the source: only an
    // opening that may write replays it.
    TestDossier interrompu{TestDossier::Nouveau{}};
    // Fills the source with 200 rows by a recursive count.
    interrompu.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                   "INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                                   "SELECT 'Perdu ' || i, '', 'P' FROM n;"));
    tueeEnEcrivant(interrompu.path(), "UPDATE employeurs SET e_adresse = hex(randomblob(300));");
    const QString journal = interrompu.path() + QStringLiteral("-journal");
    // A non-empty journal beside the source is what the NonFerme case below is about.
    ASSERT_GT(QFileInfo(journal).size(), 0);

    // Each case gives a source and the status and exact message expected; the open dossier is the
    // same throughout.
    const struct {
        QString source;
        ResultatImport::Statut statut;
        QString message;
    } cases[] = {
        {infini.path(), ResultatImport::Endommage,
         QStringLiteral("Le fichier « %1 » est endommagé : la colonne « e_latitude » de la table « employeurs » "
                        "contient une valeur infinie, qui n'est pas un nombre valable. Aucun employeur n'a été importé.")
             .arg(infini.path())},
        {latitude.path(), ResultatImport::Endommage,
         QStringLiteral("Le fichier « %1 » est endommagé : la colonne « e_latitude » de la table « employeurs » "
                        "contient une latitude qui n'est pas comprise entre -90 et 90. Aucun employeur n'a été importé.")
             .arg(latitude.path())},
        {longitude.path(), ResultatImport::Endommage,
         QStringLiteral("Le fichier « %1 » est endommagé : la colonne « e_longitude » de la table « employeurs » "
                        "contient une longitude qui n'est pas comprise entre -180 et 180. Aucun employeur n'a été "
                        "importé.")
             .arg(longitude.path())},
        {interrompu.path(), ResultatImport::NonFerme,
         QStringLiteral("Le dossier « %1 » n'a pas été fermé correctement : ouvrez-le une fois dans Tramelo, qui le "
                        "remettra en état, puis recommencez. Aucun employeur n'a été importé.")
             .arg(interrompu.path())},
    };
    for (const auto &c : cases) {
        const QByteArray source = empreinte(c.source);
        // The journal is fingerprinted only when one exists. An empty QByteArray marks its
        // absence, so the later check is skipped for the three other sources.
        const QByteArray journalAvant = QFileInfo::exists(c.source + QStringLiteral("-journal"))
                                            ? empreinte(c.source + QStringLiteral("-journal"))
                                            : QByteArray();
        const ResultatImport r = employeurs::importationDepuis(dossier.path(), c.source);
        EXPECT_EQ(r.statut, c.statut) << c.source.toStdString();
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.importes, 0);
        // Neither the source nor its journal changes: reading for the import does not replay or
        // roll back the unfinished write.
        EXPECT_EQ(empreinte(c.source), source);
        if (!journalAvant.isEmpty())
            EXPECT_EQ(empreinte(c.source + QStringLiteral("-journal")), journalAvant);
    }
    // None of the four sources added a row to the open dossier.
    EXPECT_EQ(noms(dossier), avant);
}
