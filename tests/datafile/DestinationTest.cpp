// Where a file may be written: never under the name of another file's
// journal, write-ahead log or log index, nor over what is not a regular file
// (a folder, a pipe, a device), a link being judged by what it leads to.
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include "AutreProgramme.h"
#include "DossierFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void ecrit(const QString &path, const QByteArray &octets)
{
    QFile fichier(path);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
}

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool estUnTube(const QString &path)
{
    struct stat etat {};
    return ::lstat(QFile::encodeName(path).constData(), &etat) == 0 && S_ISFIFO(etat.st_mode);
}

// A folder holding a file, a pipe, a folder and links to each, and names
// SQLite keeps beside the file.
class Destinations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ecrit(chemin("d.tm4"), "SQLite format 3"));
        ASSERT_NO_FATAL_FAILURE(ecrit(chemin("texte.csv"), "ancien\n"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(chemin("tube.csv")).constData(), 0600), 0);
        ASSERT_TRUE(QDir().mkdir(chemin("rep.csv")));
        ASSERT_TRUE(QFile::link(chemin("tube.csv"), chemin("lien-tube.csv")));
        ASSERT_TRUE(QFile::link(chemin("texte.csv"), chemin("lien.csv")));
        // A link that leads to nothing yet, but to a journal's name.
        ASSERT_TRUE(QFile::link(chemin("d.tm4-journal"), chemin("lien-journal.csv")));
        // And to the journal of a dossier moved away.
        ASSERT_TRUE(QFile::link(chemin("parti.tm4-journal"), chemin("x.csv")));
        // Traces of interrupted writes: beside a name, and beside a link's target.
        ASSERT_NO_FATAL_FAILURE(ecrit(chemin("trace.csv-wal"), "journal"));
        ASSERT_NO_FATAL_FAILURE(ecrit(chemin("cible.csv-journal"), "journal"));
        ASSERT_TRUE(QFile::link(chemin("cible.csv"), chemin("lien-cible.csv")));
    }

    QString chemin(const char *nom) const { return dir.filePath(QString::fromUtf8(nom)); }

    QString journal(const char *nom) const
    {
        return QStringLiteral("Le nom « %1 » est réservé au fichier d.tm4, qu'il sert à remettre en état après une "
                              "interruption : rien n'y sera écrit.")
            .arg(chemin(nom));
    }
    QString journalDuDossier(const char *nom, const char *dossier) const
    {
        return QStringLiteral("Le nom « %1 » est réservé au dossier %2, qu'il sert à remettre en état après une "
                              "interruption : rien n'y sera écrit.")
            .arg(chemin(nom), QString::fromUtf8(dossier));
    }
    QString pasOrdinaire(const QString &path) const
    {
        return QStringLiteral("« %1 » n'est pas un fichier ordinaire : rien n'y sera écrit.").arg(path);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Destinations, OnlyAPlainFileOrANewNameThatIsNoJournalMayBeWritten)
{
    const struct {
        QString path;
        QString refus;
    } cas[] = {
        {chemin("d.tm4-journal"), journal("d.tm4-journal")},
        {chemin("d.tm4-wal"), journal("d.tm4-wal")},
        {chemin("d.tm4-shm"), journal("d.tm4-shm")},
        {chemin("lien-journal.csv"),
         QStringLiteral("Le nom « %1 » mène à « %2 », réservé au fichier d.tm4, qu'il sert à remettre en état après "
                        "une interruption : rien n'y sera écrit.")
             .arg(chemin("lien-journal.csv"), chemin("d.tm4-journal"))},
        {chemin("tube.csv"), pasOrdinaire(chemin("tube.csv"))},
        {chemin("lien-tube.csv"), pasOrdinaire(chemin("lien-tube.csv"))},
        // Read only: nothing is ever written there by a test.
        {QStringLiteral("/dev/null"), pasOrdinaire(QStringLiteral("/dev/null"))},
        {chemin("rep.csv"),
         QStringLiteral("« %1 » est un dossier et non un fichier : rien n'y sera écrit.").arg(chemin("rep.csv"))},
        // A dossier's journal or log, also without the dossier, as given or where a link leads.
        {chemin("seul.tm4-journal"), journalDuDossier("seul.tm4-journal", "seul.tm4")},
        {chemin("seul.NV3-wal"), journalDuDossier("seul.NV3-wal", "seul.NV3")},
        {chemin("seul.nvw-journal"), journalDuDossier("seul.nvw-journal", "seul.nvw")},
        {chemin("x.csv"),
         QStringLiteral("Le nom « %1 » mène à « %2 », réservé au dossier parti.tm4, qu'il sert à remettre en état "
                        "après une interruption : rien n'y sera écrit.")
             .arg(chemin("x.csv"), chemin("parti.tm4-journal"))},
        // A journal's name without the file it would belong to, when that is no dossier's, is a name as another.
        {chemin("seul-journal"), QString()},
        {chemin("seul.csv-wal"), QString()},
        {chemin("seul.tm4-shm"), QString()},
        // A trace beside the name, or beside where the link leads.
        {chemin("trace.csv"), fichiers::refusDuJournal(chemin("trace.csv"))},
        {chemin("lien-cible.csv"), fichiers::refusDuJournal(chemin("lien-cible.csv"))},
        {chemin("d.tm4"), QString()},
        {chemin("texte.csv"), QString()},
        {chemin("lien.csv"), QString()},
        {chemin("nouveau.csv"), QString()},
    };
    for (const auto &c : cas)
        EXPECT_EQ(fichiers::refusDeDestination(c.path), c.refus) << qPrintable(c.path);
    // A copy says the same of them, in those words.
    for (const char *nom : {"trace.csv", "seul.tm4-journal"}) {
        QString erreur;
        QString refus;
        EXPECT_FALSE(fichiers::copieFichier(chemin("d.tm4"), chemin(nom), &erreur, &refus)) << nom;
        EXPECT_EQ(refus, fichiers::refusDeDestination(chemin(nom))) << nom;
        EXPECT_FALSE(refus.isEmpty()) << nom;
        EXPECT_TRUE(erreur.isEmpty()) << nom;
        EXPECT_FALSE(QFileInfo::exists(chemin(nom))) << nom;
    }
    // The traces are named where they lie.
    const std::pair<const char *, const char *> traces[] = {{"trace.csv", "trace.csv-wal"},
                                                            {"lien-cible.csv", "cible.csv-journal"}};
    for (const auto &[nom, trace] : traces) {
        const QString refus = fichiers::refusDuJournal(chemin(nom));
        EXPECT_TRUE(refus.startsWith(QStringLiteral("Le fichier « %1 » est la trace d'un enregistrement interrompu")
                                         .arg(chemin(trace))))
            << nom << ": " << qPrintable(refus);
    }
}

TEST_F(Destinations, AWholeWriteReplacesAPlainFileOrWhatALinkLeadsToAndNothingElse)
{
    QString erreur;
    ASSERT_TRUE(fichiers::ecritEnEntier(chemin("nouveau.csv"), "un\n", &erreur)) << qPrintable(erreur);
    EXPECT_EQ(fileBytes(chemin("nouveau.csv")), QByteArray("un\n"));
    const QFile::Permissions modes = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                     | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(chemin("nouveau.csv")) & modes, QFile::ReadOwner | QFile::WriteOwner);
    // Through the link, the file it leads to; the link stays.
    ASSERT_TRUE(fichiers::ecritEnEntier(chemin("lien.csv"), "deux\n", &erreur)) << qPrintable(erreur);
    EXPECT_TRUE(QFileInfo(chemin("lien.csv")).isSymLink());
    EXPECT_EQ(fileBytes(chemin("texte.csv")), QByteArray("deux\n"));

    const QStringList avant = entrees(dir.path());
    for (const QString &path : {chemin("tube.csv"), chemin("lien-tube.csv"), chemin("rep.csv"), chemin("d.tm4-wal"),
                                chemin("lien-journal.csv")}) {
        erreur.clear();
        EXPECT_FALSE(fichiers::ecritEnEntier(path, "trois\n", &erreur)) << qPrintable(path);
        EXPECT_EQ(erreur, fichiers::refusDeDestination(path));
    }
    EXPECT_TRUE(estUnTube(chemin("tube.csv")));
    EXPECT_TRUE(QFileInfo(chemin("rep.csv")).isDir());
    EXPECT_EQ(entrees(dir.path()), avant);

    EXPECT_FALSE(fichiers::ecritEnEntier(chemin("absent/x.csv"), "quatre\n", &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : le dossier « %2 » n'existe pas.")
                          .arg(chemin("absent/x.csv"), chemin("absent")));
}

// A file its user may not write, or a folder that takes no new file: the
// sentence says which, and nothing is changed.
TEST_F(Destinations, AFileOrAFolderThatCannotBeWrittenIsNamedAsSuch)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("texte.csv")).constData(), 0444), 0);
    QTemporaryDir ferme;
    ASSERT_EQ(::chmod(QFile::encodeName(ferme.path()).constData(), 0755), 0);
    const QString dansFerme = ferme.filePath(QStringLiteral("x.csv"));
    const QString lectureSeule = chemin("texte.csv");
    QString erreurLectureSeule;
    QString erreurDansFerme;
    const bool ecritLectureSeule = ecritSansPrivilege(lectureSeule, "non\n", &erreurLectureSeule);
    const bool ecritDansFerme = ecritSansPrivilege(dansFerme, "non\n", &erreurDansFerme);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_FALSE(ecritLectureSeule);
    EXPECT_EQ(erreurLectureSeule,
              QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : il est en lecture seule.").arg(lectureSeule));
    EXPECT_FALSE(ecritDansFerme);
    EXPECT_EQ(erreurDansFerme,
              QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : le dossier « %2 » n'accepte pas l'écriture.")
                  .arg(dansFerme, ferme.path()));
    EXPECT_EQ(fileBytes(lectureSeule), QByteArray("ancien\n"));
    EXPECT_FALSE(QFileInfo::exists(dansFerme));
}

// A creation of the same name running in another program holds its
// temporary file: the clean-up of leftovers leaves it alone, and only what
// nobody holds is removed.
TEST(Leftovers, AFileAnotherWriterHoldsIsNotTakenForALeftover)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("a.tm4"));
    const QString tenu = dir.filePath(QStringLiteral(".a.tm4.tramelo-tmp-Tenu00"));
    const QString reste = dir.filePath(QStringLiteral(".a.tm4.tramelo-tmp-Reste0"));
    for (const QString &path : {tenu, tenu + QStringLiteral("-journal"), reste, reste + QStringLiteral("-journal")})
        ASSERT_NO_FATAL_FAILURE(ecrit(path, "en cours"));
    QFile ouvert(tenu);
    ASSERT_TRUE(ouvert.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(ouvert.handle(), LOCK_EX | LOCK_NB), 0);

    Fichiers fichiers;
    ASSERT_TRUE(fichiers.demoV4(0, cible).ok);
    EXPECT_TRUE(QFileInfo::exists(tenu));
    EXPECT_TRUE(QFileInfo::exists(tenu + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(reste));
    EXPECT_FALSE(QFileInfo::exists(reste + QStringLiteral("-journal")));
}

// A name that fits its folder, but whose temporary file does not: it cannot
// be written at all, and the sentence says why (it said the folder took no
// writing).
TEST_F(Destinations, ANameTooLongForItsTemporaryFileIsSaidToBe)
{
    const QString long_ = dir.filePath(QString(240, QLatin1Char('a')) + QStringLiteral(".csv"));
    QString erreur;
    EXPECT_FALSE(fichiers::ecritEnEntier(long_, "un\n", &erreur));
    EXPECT_EQ(erreur, QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : son nom est trop long, choisissez un "
                                     "nom plus court.")
                          .arg(long_));
    const QString copie = dir.filePath(QString(240, QLatin1Char('b')) + QStringLiteral(".tm4"));
    EXPECT_FALSE(fichiers::copieFichier(chemin("d.tm4"), copie, &erreur));
    EXPECT_EQ(erreur, QStringLiteral("le nom %1 est trop long").arg(QFileInfo(copie).fileName()));
    EXPECT_FALSE(QFileInfo::exists(long_));
    EXPECT_FALSE(QFileInfo::exists(copie));
    // The longest name whose temporary file fits is written.
    const QString court = dir.filePath(QString(231, QLatin1Char('c')) + QStringLiteral(".csv"));
    EXPECT_TRUE(fichiers::ecritEnEntier(court, "deux\n", &erreur)) << qPrintable(erreur);
    EXPECT_EQ(fileBytes(court), QByteArray("deux\n"));
}
