// Every command that reads a dossier goes through the checks of the opening
// and through the lock: what the application refuses is not read, nothing is
// created or changed, and a locked dossier needs its password. `detect` and
// `open` say in French why a file is refused.
#include "DevtoolProcess.h"
#include "DossierTenuAilleurs.h"
#include "EcritureInterrompue.h"
#include "TestDossier.h"

#include "base/Sqlite.h"
#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Sortie = SortieDevtool;

QByteArray empreinte(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The example dossier with a quote and an event, so that every reading
// command finds something to print.
class DossierDeLecture : public TestDossier {
public:
    DossierDeLecture() : TestDossier(TestDossier::Exemple{0, QDate(2024, 6, 15)})
    {
        exec(QStringLiteral(
            "INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date, pl_statut) VALUES ('Fête', 2, "
            "'2024-06-01 00:00:00.000', 0);"
            "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, p_delai_id, "
            "p_date, p_nbre_personnes) VALUES (1, 2, 1, 1, 1, '2024-06-01 00:00:00.000', 0);"
            "INSERT INTO evenements (e_date, e_nom, e_proposition_id, e_employeur_id, e_structure_id) VALUES "
            "('2024-06-01', 'Bal', 1, 2, 0);"
            "INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) VALUES (1, '', '');"));
    }
};

// Every command that reads a dossier, with the arguments it needs besides it.
QList<QStringList> commandesDeLecture(const QString &dossier, const QString &sortieCsv)
{
    const auto l = [](std::initializer_list<const char *> mots) {
        QStringList liste;
        for (const char *mot : mots)
            liste.append(QString::fromUtf8(mot));
        return liste;
    };
    QList<QStringList> commandes = {
        l({"analyse", "@", "--date", "2024-06-15"}),
        l({"simulate", "@", "--from", "2023-06-16", "--to", "2024-06-15", "--date", "2024-06-15"}),
        l({"declaration", "@", "--month", "2024-05"}),
        QStringList{QStringLiteral("export-csv"), QStringLiteral("@"), QStringLiteral("contracts"), sortieCsv},
        l({"tax-statement", "@", "--year", "2024", "--today", "2024-06-15"}),
        l({"ae-block", "@", "--limit", "2", "--today", "2024-06-15"}),
        l({"expenses", "@", "--period", "0", "--today", "2024-06-15"}),
        l({"ss-rights", "@", "--date", "2024-06-15"}),
        l({"leave", "@", "--today", "2024-06-15"}),
        l({"dv-totals", "@"}),
        l({"contracts", "@", "--today", "2024-06-15"}),
        l({"contract-check", "@", "--kind", "1", "--from", "2030-01-07", "--to", "2030-01-08", "--employer", "2",
           "--today", "2024-06-15"}),
        l({"dashboard", "@", "--today", "2024-06-15"}),
        l({"monthly-totals", "@", "--year", "2024", "--today", "2024-06-15"}),
        l({"payments", "@", "--mode", "tous", "--today", "2024-06-15"}),
        l({"employers", "@"}),
        l({"employer-totals", "@", "--employer", "2"}),
        l({"map-page", "@", "--employer", "2", "--page", "route", "--script", "https://cartes.exemple/api.js", "--key",
           "CLE"}),
        l({"quotes", "@"}),
        l({"quote", "@", "--wording", "Fête"}),
        l({"event", "@", "--id", "1"}),
    };
    for (QStringList &commande : commandes)
        commande.replace(1, dossier);
    return commandes;
}

QList<QStringList> avec(QList<QStringList> commandes, const QStringList &options)
{
    for (QStringList &commande : commandes)
        commande += options;
    return commandes;
}

QString quoi(const QStringList &commande) { return commande.join(QLatin1Char(' ')); }

// A few of them, for the cases where every command would only repeat the same
// call of ouvreDossier.
QList<QStringList> quelques(const QList<QStringList> &commandes)
{
    return {commandes.at(0), commandes.at(3), commandes.at(15)};
}

// Runs the commands and checks that each was refused with the message, wrote
// nothing on its output and left the dossier and its folder as they were.
void verifieRefus(const QList<QStringList> &commandes, const TestDossier &dossier, const QString &message)
{
    const QByteArray avant = empreinte(dossier.path());
    const QList<Sortie> sorties = lanceDevtools(commandes);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const Sortie &s = sorties.at(i);
        ASSERT_TRUE(s.fini) << qPrintable(quoi(commandes.at(i)));
        EXPECT_EQ(s.code, 1) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(s.erreur.contains(message)) << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(s.texte);
    }
    EXPECT_EQ(empreinte(dossier.path()), avant);
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
}

TEST(DossierGate, EveryReadingCommandRefusesADossierWithAView)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    const DossierDeLecture vue;
    vue.exec(QStringLiteral("CREATE VIEW resume AS SELECT COUNT(*) FROM contrats;"));
    verifieRefus(commandesDeLecture(vue.path(), csv), vue,
                 QStringLiteral("Le fichier test.tm4 contient des déclencheurs ou des vues"));
    EXPECT_FALSE(QFileInfo::exists(csv));
}

TEST(DossierGate, ReadingCommandsRefuseWhatTheOpeningRefuses)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    // The expense categories replaced by a view: every category would read "Piégé".
    const DossierDeLecture vue;
    vue.exec(QStringLiteral("ALTER TABLE fraistypes RENAME TO fraistypes_vrais; CREATE VIEW fraistypes AS SELECT ft_id, "
                            "'Piégé' AS ft_type FROM fraistypes_vrais;"));
    const DossierDeLecture declencheur;
    declencheur.exec(QStringLiteral("CREATE TRIGGER efface AFTER INSERT ON contrats BEGIN DELETE FROM frais; END;"));
    const DossierDeLecture colonnes;
    colonnes.exec(QStringLiteral("DROP TABLE contrats; CREATE TABLE contrats (a);"));
    const TestDossier propositions(QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY);"));

    const struct {
        const TestDossier &dossier;
        QString message;
    } cas[] = {
        // A view in place of a table: the file lacks a table of the format.
        {vue, QStringLiteral("n'est pas reconnu : ce n'est pas un dossier Tramelo.")},
        {declencheur, QStringLiteral("Le fichier test.tm4 contient des déclencheurs ou des vues")},
        {colonnes, QStringLiteral("Le fichier test.tm4 n'est pas reconnu.")},
        {propositions, QStringLiteral("n'est pas reconnu : ce n'est pas un dossier Tramelo.")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        verifieRefus(quelques(commandesDeLecture(c.dossier.path(), csv)), c.dossier, c.message);
    }
    EXPECT_FALSE(QFileInfo::exists(csv));
}

// A dossier left in write-ahead-log mode by another program is read as it
// stands: SQLite's "-wal" and "-shm" files are not created beside it.
TEST(DossierGate, ReadingADossierInWalModeCreatesNothingBesideIt)
{
    const DossierDeLecture dossier;
    {
        sql::Connection db(dossier.path(), sql::OpenMode::ReadWrite);
        ASSERT_EQ(db.scalarText(QStringLiteral("PRAGMA journal_mode = WAL;")), QStringLiteral("wal"));
    }
    ASSERT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
    const QByteArray avant = empreinte(dossier.path());
    QTemporaryDir dir;
    const QList<QStringList> commandes =
        quelques(commandesDeLecture(dossier.path(), dir.filePath(QStringLiteral("c.csv")))) +
        QList<QStringList>{{QStringLiteral("detect"), dossier.path()}};
    const QList<Sortie> sorties = lanceDevtools(commandes);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        EXPECT_EQ(sorties.at(i).code, 0) << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(sorties.at(i).erreur);
        EXPECT_FALSE(sorties.at(i).texte.isEmpty()) << qPrintable(quoi(commandes.at(i)));
    }
    EXPECT_EQ(sorties.last().texte, QStringLiteral("4\n"));
    EXPECT_EQ(empreinte(dossier.path()), avant);
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
}

// The lock is a gate: no figure and no export of a locked dossier without
// its password, checked without writing anything.
TEST(DossierGate, ALockedDossierIsReadOnlyWithItsPassword)
{
    const QString motDePasse = QStringLiteral("Clé d'été");
    const EntreeDevtool variable{{{QStringLiteral("TRAMELO_MOT_DE_PASSE"), motDePasse}}, {}};
    const EntreeDevtool entree{{}, motDePasse.toUtf8() + '\n'};
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("c.csv"));
    const QString refus = QStringLiteral("Ce dossier est verrouillé.");

    // Every reading command takes the password off its command line: the
    // usage list says so, and with it the dossier is read. (The older form of
    // the password spares a hash per run; it is left as it is.)
    const Sortie usage = lanceDevtool({});
    const QList<QStringList> commandes = commandesDeLecture(QStringLiteral("@"), csv);
    for (const QStringList &commande : commandes) {
        const QRegularExpression ligne(QStringLiteral("^  %1 .*\\[--password-stdin\\]$")
                                           .arg(QRegularExpression::escape(commande.first())),
                                       QRegularExpression::MultilineOption);
        EXPECT_TRUE(ligne.match(usage.erreur).hasMatch()) << qPrintable(commande.first());
    }
    EXPECT_TRUE(usage.erreur.contains(QStringLiteral("TRAMELO_MOT_DE_PASSE"))) << qPrintable(usage.erreur);
    const DossierDeLecture ancien;
    ancien.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"),
                {QString::fromLatin1(motDePasse.toUtf8().toBase64())});
    const QByteArray ancienAvant = empreinte(ancien.path());
    const QList<QStringList> lectures = quelques(commandesDeLecture(ancien.path(), csv));
    const QList<Sortie> sorties = lanceDevtools(lectures, variable) +
                                  lanceDevtools(avec(lectures, {QStringLiteral("--password-stdin")}), entree);
    for (qsizetype i = 0; i < sorties.size(); ++i) {
        const QStringList &lecture = lectures.at(i % lectures.size());
        EXPECT_EQ(sorties.at(i).code, 0) << qPrintable(quoi(lecture)) << ": " << qPrintable(sorties.at(i).erreur);
        EXPECT_FALSE(sorties.at(i).texte.isEmpty()) << qPrintable(quoi(lecture));
    }
    EXPECT_TRUE(QFile::remove(csv));
    EXPECT_EQ(empreinte(ancien.path()), ancienAvant);
    EXPECT_EQ(fichiersDe(ancien.folder()), QStringList{QStringLiteral("test.tm4")});

    // Without it, or with a wrong one, nothing is shown or exported.
    const DossierDeLecture verrouille;
    verrouille.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"),
                    {verrou::storedFormOfPassword(motDePasse)});
    const QList<QStringList> trois = quelques(commandesDeLecture(verrouille.path(), csv));
    const QStringList employeurs = trois.last();
    EXPECT_EQ(lanceDevtool(employeurs, variable).code, 0);
    // The older option still opens it.
    EXPECT_EQ(lanceDevtool(employeurs + QStringList{QStringLiteral("--password"), motDePasse}).code, 0);
    verifieRefus(trois, verrouille, refus);
    verifieRefus({employeurs + QStringList{QStringLiteral("--password"), QStringLiteral("clé d'été")}}, verrouille,
                 refus);
    verifieRefus(avec(trois, {QStringLiteral("--password"), QString()}), verrouille, refus);
    // The source's variable is no key to the dossier read.
    const Sortie source = lanceDevtool(employeurs, {{{QStringLiteral("TRAMELO_MOT_DE_PASSE_SOURCE"), motDePasse}}, {}});
    EXPECT_EQ(source.code, 1);
    EXPECT_TRUE(source.erreur.contains(refus)) << qPrintable(source.erreur);
    // Standard input is read only when asked, and only its first line.
    EXPECT_EQ(lanceDevtool(employeurs, entree).code, 1);
    EXPECT_EQ(lanceDevtool(employeurs + QStringList{QStringLiteral("--password-stdin")},
                           {{}, QByteArrayLiteral("\n") + motDePasse.toUtf8()})
                  .code,
              1);

    // Locked without a password ever chosen: the empty text unlocks nothing,
    // and the refusal says why no password will.
    const DossierDeLecture sansMotDePasse;
    sansMotDePasse.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = '' WHERE f_id = 1;"));
    verifieRefus(avec(quelques(commandesDeLecture(sansMotDePasse.path(), csv)), {QStringLiteral("--password-stdin")}),
                 sansMotDePasse,
                 QStringLiteral("Ce dossier est verrouillé, mais n'a pas de mot de passe : ouvrez-le dans Tramelo pour "
                                "lui en choisir un, puis recommencez."));
    EXPECT_FALSE(QFileInfo::exists(csv));
}

TEST(DetectCommand, PrintsTheFormatOrSaysWhyTheFileHasNone)
{
    QTemporaryDir dir;
    const QString dossierDuDisque = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_TRUE(QDir().mkdir(dossierDuDisque));
    const QString tube = dir.filePath(QStringLiteral("tube.tm4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const QString hasard = dir.filePath(QStringLiteral("hasard.tm4"));
    {
        QFile file(hasard);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray octets(8192, '\0');
        for (int i = 0; i < octets.size(); ++i)
            octets[i] = char((i * 7919 + 13) % 251);
        file.write(octets);
    }
    const QString vide = dir.filePath(QStringLiteral("vide.tm4"));
    { QFile(vide).open(QIODevice::WriteOnly); }
    const TestDossier propositions(QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY);"));
    const TestDossier dossier{TestDossier::Nouveau{}};
    const TestDossier version3(QStringLiteral("CREATE TABLE securitesociale (ss_id INTEGER PRIMARY KEY);"));
    // A write killed half-way leaves its journal beside the dossier.
    const TestDossier interrompu{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    tueeEnEcrivant(interrompu.path(), "DELETE FROM contrats;");
    // A page of a table that cannot be read, its list of tables whole.
    const TestDossier abime{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    {
        const int page = abime.scalarInt(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'contrats';"));
        const int taille = abime.scalarInt(QStringLiteral("PRAGMA page_size;"));
        ASSERT_GT(page, 1);
        QFile file(abime.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(qint64(page - 1) * taille));
        file.write(QByteArray(taille, '\xee'));
    }

    const struct {
        QString path;
        int code;
        QString sortie;
        QString erreur;
    } cas[] = {
        {dir.filePath(QStringLiteral("absent.tm4")), 1, QString(), QStringLiteral("est introuvable")},
        {dossierDuDisque, 1, QString(), QStringLiteral("n'est pas un fichier")},
        {tube, 1, QString(), QStringLiteral("n'est pas un fichier")},
        {hasard, 1, QString(), QStringLiteral("n'est pas un dossier Tramelo")},
        {vide, 1, QString(), QStringLiteral("n'est pas reconnu : ce n'est pas un dossier Tramelo")},
        {propositions.path(), 1, QString(), QStringLiteral("n'est pas reconnu : ce n'est pas un dossier Tramelo")},
        {interrompu.path(), 1, QString(), QStringLiteral("n'a pas été fermé correctement")},
        {abime.path(), 1, QString(), QStringLiteral("Le fichier test.tm4 est endommagé. Il ne sera pas ouvert par Tramelo.")},
        {dossier.path(), 0, QStringLiteral("4\n"), QString()},
        {version3.path(), 0, QStringLiteral("3\n"), QString()},
    };
    for (const auto &c : cas) {
        const QStringList avant = fichiersDe(QFileInfo(c.path).absolutePath());
        const QByteArray octets = empreinte(c.path);
        const Sortie s = lanceDevtool({QStringLiteral("detect"), c.path});
        ASSERT_TRUE(s.fini) << qPrintable(c.path);
        EXPECT_EQ(s.code, c.code) << qPrintable(c.path);
        EXPECT_EQ(s.texte, c.sortie) << qPrintable(c.path);
        if (!c.erreur.isEmpty())
            EXPECT_TRUE(s.erreur.contains(c.erreur)) << qPrintable(c.path) << ": " << qPrintable(s.erreur);
        EXPECT_EQ(fichiersDe(QFileInfo(c.path).absolutePath()), avant) << qPrintable(c.path);
        EXPECT_EQ(empreinte(c.path), octets) << qPrintable(c.path);
    }
}

TEST(OpenCommand, ADossierWhoseTablesHaveOtherColumnsIsNotRecognisedAndLeftAsItWas)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    dossier.exec(QStringLiteral("DROP TABLE contrats; CREATE TABLE contrats (a);"));
    const QByteArray avant = empreinte(dossier.path());
    const Sortie s = lanceDevtool({QStringLiteral("open"), dossier.path()});
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.texte, QStringLiteral("Le fichier test.tm4 n'est pas reconnu. Il ne sera pas ouvert par Tramelo.\n"));
    EXPECT_EQ(empreinte(dossier.path()), avant);
    EXPECT_EQ(fichiersDe(dossier.folder()), QStringList{QStringLiteral("test.tm4")});
}

// The dossier may be written, its folder not: nothing is touched, the
// message says so, and no line of the program's log reaches the user. The
// reading commands give the same reason, not advice Tramelo could not follow
// there.
TEST(OpenCommand, AnInterruptedWriteInAFolderThatCannotBeWrittenIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dossier.tm4"));
    ASSERT_NO_FATAL_FAILURE(interrompuDansUnDossierFige(dir, path));
    const QByteArray avant = empreinte(path);

    const Sortie s = lanceDevtoolSansPrivilege({QStringLiteral("open"), path});
    const QList<QStringList> commandes = quelques(commandesDeLecture(path, dir.filePath(QStringLiteral("c.csv"))))
                                         + QList<QStringList>{{QStringLiteral("detect"), path}};
    QList<Sortie> lectures;
    for (const QStringList &commande : commandes)
        lectures.append(lanceDevtoolSansPrivilege(commande));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(s.code, 1) << qPrintable(s.erreur);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("n'a pas été fermé correctement"))) << qPrintable(s.texte);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("vous ne pouvez pas écrire dans le dossier qui le contient")))
        << qPrintable(s.texte);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("Il a été laissé tel quel."))) << qPrintable(s.texte);
    EXPECT_FALSE(s.erreur.contains(QStringLiteral("disk I/O error"))) << qPrintable(s.erreur);
    EXPECT_FALSE(s.erreur.contains(QStringLiteral("tramelo."))) << qPrintable(s.erreur);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        const Sortie &lecture = lectures.at(i);
        EXPECT_EQ(lecture.code, 1) << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(lecture.erreur.contains(s.texte.trimmed()))
            << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(lecture.erreur);
        EXPECT_FALSE(lecture.erreur.contains(QStringLiteral("qui le remettra en état, puis recommencez")))
            << qPrintable(quoi(commandes.at(i)));
        EXPECT_TRUE(lecture.texte.isEmpty()) << qPrintable(quoi(commandes.at(i)));
    }
    EXPECT_EQ(empreinte(path), avant);
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// Another program writing to the dossier: every reading command, `detect` and
// `open` say so after a short wait, rather than calling the dossier unreadable
// or unknown, and leave it as it was.
// What lies beside a dossier under the name of its journal or log and is no
// file: SQLite would take it for the journal, and wait for ever on a pipe.
// Every command refuses at once, naming it, and leaves both as they were.
TEST(DossierGate, WhatLiesUnderTheNameOfADossiersJournalAndIsNoFileIsToldAtOnce)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("c.csv"));
    const struct {
        const char *suffixe;
        bool tube;
        const char *quoi;
    } cas[] = {
        {"-journal", true, "n'est pas un fichier ordinaire"},
        {"-journal", false, "est un dossier et non un fichier"},
        {"-wal", true, "n'est pas un fichier ordinaire"},
    };
    for (const auto &c : cas) {
        const DossierDeLecture dossier;
        const QString voisin = dossier.path() + QString::fromLatin1(c.suffixe);
        SCOPED_TRACE(voisin.toStdString());
        if (c.tube)
            ASSERT_EQ(::mkfifo(QFile::encodeName(voisin).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkdir(voisin));
        const QByteArray avant = empreinte(dossier.path());
        const QStringList fichiers = fichiersDe(dossier.folder());
        const QList<QStringList> commandes =
            quelques(commandesDeLecture(dossier.path(), csv))
            + QList<QStringList>{{QStringLiteral("dashboard"), dossier.path()},
                                 {QStringLiteral("detect"), dossier.path()},
                                 {QStringLiteral("manager-large"), dossier.path()},
                                 {QStringLiteral("open"), dossier.path()}};
        const QString message = QStringLiteral("Le fichier test.tm4 ne sera pas ouvert par Tramelo : à côté de lui, "
                                               "test.tm4%1 %2.")
                                    .arg(QString::fromLatin1(c.suffixe), QString::fromUtf8(c.quoi));
        const QList<Sortie> sorties = lanceDevtools(commandes);
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            const Sortie &s = sorties.at(i);
            ASSERT_TRUE(s.fini) << qPrintable(quoi(commandes.at(i)));
            EXPECT_EQ(s.code, 1) << qPrintable(quoi(commandes.at(i)));
            // open prints its message on its output, as the opening's.
            const QString dit = commandes.at(i).first() == QLatin1String("open") ? s.texte : s.erreur;
            EXPECT_TRUE(dit.startsWith(message)) << qPrintable(quoi(commandes.at(i))) << ": " << qPrintable(dit);
            EXPECT_TRUE(dit.contains(QStringLiteral("Déplacez test.tm4%1 ailleurs").arg(QString::fromLatin1(c.suffixe))))
                << qPrintable(dit);
        }
        EXPECT_EQ(empreinte(dossier.path()), avant);
        EXPECT_EQ(fichiersDe(dossier.folder()), fichiers);
        struct stat etat {};
        ASSERT_EQ(::lstat(QFile::encodeName(voisin).constData(), &etat), 0);
        EXPECT_TRUE(c.tube ? S_ISFIFO(etat.st_mode) : S_ISDIR(etat.st_mode));
    }
    EXPECT_FALSE(QFileInfo::exists(csv));
}

TEST(DossierGate, ADossierHeldByAnotherProgramIsSaidToBeInUse)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("c.csv"));
    const DossierDeLecture dossier;
    DossierTenuAilleurs autreProgramme(dossier.path());
    ASSERT_TRUE(autreProgramme.tenu());
    const QList<QStringList> commandes = quelques(commandesDeLecture(dossier.path(), csv))
                                         + QList<QStringList>{{QStringLiteral("detect"), dossier.path()}};
    verifieRefus(commandes, dossier,
                 QStringLiteral("Le dossier %1 est utilisé par un autre programme. Réessayez quand il l'aura libéré.")
                     .arg(dossier.path()));
    const Sortie ouverture = lanceDevtool({QStringLiteral("open"), dossier.path()});
    EXPECT_EQ(ouverture.code, 1);
    EXPECT_EQ(ouverture.texte, QStringLiteral("Le dossier test.tm4 est utilisé par un autre programme. Réessayez "
                                              "quand il l'aura libéré.\n"));
    EXPECT_FALSE(QFileInfo::exists(csv));
    // Nor is it taken for no dossier when employers are imported into it.
    const DossierDeLecture source;
    const Sortie import = lanceDevtool({QStringLiteral("import-employers"), dossier.path(), source.path()});
    EXPECT_EQ(import.code, 1);
    EXPECT_TRUE(import.erreur.contains(
        QStringLiteral("Le dossier « %1 » est utilisé par un autre programme.").arg(dossier.path())))
        << qPrintable(import.erreur);

    autreProgramme.libere();
    EXPECT_EQ(lanceDevtool(commandes.first()).code, 0);
}

} // namespace
