// Files beside a dossier that the program did not make: every writer of a
// name removes only what an interrupted write of that name left, in the form
// of the program's own temporary files, and leaves the user's files alone,
// whatever their names look like.
#include "datafile/CsvExport.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"
#include "datafile/LargeDossier.h"
#include "datafile/Ouverture.h"
#include "datafile/Sauvegardes.h"

#include "AutreProgramme.h"
#include "DossierFixtures.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void ecrit(const QString &path, const QByteArray &octets)
{
    QFile fichier(path);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly)) << qPrintable(path);
    fichier.write(octets);
}

QStringList entrees(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Files a user may keep beside "<cible>": copies, notes, names of six letters
// or digits as the older temporary files had, their journals.
QStringList voisinsDeLUtilisateur(const QString &cible)
{
    QStringList noms;
    // The program's form followed by a line break is a name of the user's.
    for (const char *suite : {".backup", ".Budget", ".abc123", ".abc123-journal", ".Budget-journal", ".aB3dE9-wal",
                              ".tramelo-tmp", ".tramelo-tmp-Reste1\n"})
        noms << QLatin1Char('.') + cible + QString::fromLatin1(suite);
    return noms << cible + QStringLiteral(".abc123");
}

// What earlier interrupted writes of "<cible>" left, in the program's own form.
QStringList restesDuProgramme(const QString &cible)
{
    QStringList noms;
    for (const char *suite : {".tramelo-tmp-Reste1", ".tramelo-tmp-Reste1-journal", ".tramelo-tmp-Reste2-wal"})
        noms << QLatin1Char('.') + cible + QString::fromLatin1(suite);
    return noms;
}

struct Ecrivain {
    const char *nom;
    QStringList cibles;  // the names it writes in the folder
    // Writes into the folder; empty when it did, else why not.
    std::function<QString(const QDir &)> ecrit;
};

QString raison(const Fichiers::Resultat &r) { return r.ok ? QString() : QStringLiteral("échec : ") + r.message; }

} // namespace

// Each writer, with the user's files beside each name it writes, files of the
// program's own form that are not its own (a link, a folder, another user's
// file, another name's leftover), and what a write of that name killed
// half-way left: only the last is removed, and the rest is left as it was.
TEST(FichiersLaisses, EachWriterRemovesItsOwnLeftoversAndLeavesTheUsersFiles)
{
    const TestDossier source{TestDossier::Nouveau{}};
    const QDate jour(2025, 6, 30);
    const Ecrivain ecrivains[] = {
        {"new", {QStringLiteral("d.tm4")},
         [&](const QDir &dir) {
             Fichiers f(dir.filePath(QStringLiteral("d.tm4")), 0, 0.0, 1, QDate(2024, 1, 1), 1, QStringLiteral("Ana"),
                        QStringLiteral("Lune"), false, QStringLiteral(""), 0);
             return raison(f.nouveauV4(jour));
         }},
        {"example", {QStringLiteral("d.tm4")},
         [&](const QDir &dir) { return raison(Fichiers().demoV4(0, dir.filePath(QStringLiteral("d.tm4")), jour)); }},
        {"large", {QStringLiteral("d.tm4")},
         [&](const QDir &dir) {
             LargeDossier::Options options;
             options.annees = 1;
             options.aujourdhui = jour;
             return raison(LargeDossier::cree(dir.filePath(QStringLiteral("d.tm4")), options));
         }},
        {"conversion", {QStringLiteral("V2.5_a.nvw"), QStringLiteral("V4_a.tm4")},
         [&](const QDir &dir) {
             Fichiers f;
             return f.conversionFichier(dir.filePath(QStringLiteral("a.nvw")), QStringLiteral("2.5"), {}, jour)
                            .isEmpty()
                        ? QStringLiteral("échec : ") + f.erreur()
                        : QString();
         }},
        {"nv3 copy", {QStringLiteral("b.tm4")},
         [&](const QDir &dir) {
             OuvertureDossier ouverture;
             ouverture.setEnregistrement(false);
             const ResultatOuverture r =
                 ouverture.ouvre(dir.filePath(QStringLiteral("b.nv3")), OuvertureDossier::Origine::ParChemin);
             return r.etat == ResultatOuverture::Etat::Ouvert ? QString() : QStringLiteral("échec : ") + r.message;
         }},
        {"backup", {QStringLiteral("s.tm4")},
         [&](const QDir &dir) {
             const sauvegardes::Resultat r =
                 sauvegardes::copieDuDossier(source.path(), dir.filePath(QStringLiteral("s.tm4")));
             return r.ok ? QString() : QStringLiteral("échec : ") + r.message;
         }},
        {"export", {QStringLiteral("o.csv")},
         [&](const QDir &dir) {
             const csvexport::Resultat r =
                 csvexport::exporte(source.path(), csvexport::Frais, dir.filePath(QStringLiteral("o.csv")), true);
             return r.ok ? QString() : QStringLiteral("échec : ") + r.message;
         }},
    };

    for (const Ecrivain &e : ecrivains) {
        SCOPED_TRACE(e.nom);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        // The files the writers read: a predecessor's to convert, an "nv3" to copy.
        ASSERT_NO_FATAL_FAILURE(fichiersDesPredecesseurs(dir));
        ASSERT_NO_FATAL_FAILURE(ecrit(dir.filePath(QStringLiteral("notes.txt")), "notes"));

        // A write of each name killed half-way leaves its temporary file.
        QStringList aSupprimer;
        for (const QString &cible : e.cibles) {
            const QStringList avant = entrees(dir.path());
            tueeEnEcrivantLeFichier(dir.filePath(cible));
            QStringList laisses = entrees(dir.path());
            for (const QString &nom : avant)
                laisses.removeAll(nom);
            ASSERT_EQ(laisses.size(), 1) << qPrintable(laisses.join(QLatin1Char(' ')));
            EXPECT_TRUE(laisses.first().startsWith(QLatin1Char('.') + cible + QStringLiteral(".tramelo-tmp-")))
                << qPrintable(laisses.first());
            EXPECT_TRUE(fichiers::estFichierTemporaire(laisses.first())) << qPrintable(laisses.first());
            aSupprimer += laisses;
        }

        // An older temporary name, which a user may pick too; another name's leftover.
        QStringList aGarder = {QStringLiteral(".sauvegarde-x1Y2z3.tm4"),
                               QStringLiteral(".autre.tm4.tramelo-tmp-Reste1")};
        QStringList restes;
        for (const QString &cible : e.cibles) {
            aGarder += voisinsDeLUtilisateur(cible);
            restes += restesDuProgramme(cible);
        }
        for (const QString &nom : aGarder + restes)
            ASSERT_NO_FATAL_FAILURE(ecrit(dir.filePath(nom), nom.toUtf8()));
        aSupprimer += restes;

        // Named as the program names its own, yet not of its making.
        for (const QString &cible : e.cibles) {
            const QString prefixe = QLatin1Char('.') + cible + QStringLiteral(".tramelo-tmp-");
            ASSERT_TRUE(QFile::link(QStringLiteral("notes.txt"), dir.filePath(prefixe + QStringLiteral("Lien01"))));
            ASSERT_TRUE(dir.mkdir(prefixe + QStringLiteral("Dossr1")));
            // Another user's file: only root can make one here.
            if (::geteuid() == 0) {
                const QString autre = dir.filePath(prefixe + QStringLiteral("Autre1"));
                ASSERT_NO_FATAL_FAILURE(ecrit(autre, "autre"));
                ASSERT_EQ(::chown(QFile::encodeName(autre).constData(), 65534, 65534), 0);
            }
        }

        QStringList attendues = entrees(dir.path());
        for (const QString &nom : aSupprimer)
            attendues.removeAll(nom);
        for (const QString &cible : e.cibles) {
            if (!attendues.contains(cible))
                attendues << cible;
        }
        attendues.sort();

        const QString echec = e.ecrit(dir);
        ASSERT_TRUE(echec.isEmpty()) << qPrintable(echec);

        EXPECT_EQ(entrees(dir.path()).join(QStringLiteral(" | ")).toStdString(),
                  attendues.join(QStringLiteral(" | ")).toStdString());
        for (const QString &nom : aGarder)
            EXPECT_EQ(fileBytes(dir.filePath(nom)).toStdString(), nom.toStdString());
    }
}

// Only the program's own form is a temporary file, hidden from the lists of
// files; the older forms are names a user may pick.
TEST(FichiersLaisses, OnlyTheProgramsOwnFormIsATemporaryFile)
{
    const struct {
        const char *nom;
        bool temporaire;
    } cas[] = {
        {".d.tm4.tramelo-tmp-aB3dE9", true},
        {".d.tm4.tramelo-tmp-aB3dE9-journal", true},
        {".d.tm4.tramelo-tmp-000000-wal", true},
        {".Mon dossier.tm4.tramelo-tmp-Zz0000-shm", true},
        {".rapport.csv.tramelo-tmp-Q1w2E3", true},
        {".d.tm4.backup", false},
        {".d.tm4.Budget", false},
        {".d.tm4.abc123", false},
        {".d.tm4.abc123-journal", false},
        {".sauvegarde-x1Y2z3.tm4", false},
        {".sauvegarde-perso1.tm4-journal", false},
        {".d.tm4.tramelo-tmp", false},
        {".d.tm4.tramelo-tmp-abc12", false},
        {".d.tm4.tramelo-tmp-abc1234", false},
        {".d.tm4.tramelo-tmp-abc_12", false},
        {".d.tm4.tramelo-tmp-aB3dE9\n", false},
        {".d.tm4.tramelo-tmp-aB3dE9-journal\n", false},
        {"d.tm4.tramelo-tmp-aB3dE9", false},
        {".tramelo-tmp-aB3dE9", false},
        {"d.tm4", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(fichiers::estFichierTemporaire(QString::fromUtf8(c.nom)), c.temporaire) << c.nom;
}
