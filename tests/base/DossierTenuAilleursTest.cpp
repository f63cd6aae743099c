// Another program using a dossier, as the tests make one.
#include "AutreProgramme.h"
#include "DossierTenuAilleurs.h"
#include "Predecessors.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

namespace {

// One of SQLite's own locks, the one every opening of a file takes, held by a
// thread of the test while the object lives: a fork of the test would inherit
// that lock taken, by a thread it does not have, and wait for it forever.
class VerrouDeSqliteTenu {
public:
    VerrouDeSqliteTenu()
        : fil_([this] {
              sqlite3_mutex *fichiers = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_VFS1);
              sqlite3_mutex_enter(fichiers);
              pris_.set_value();
              tenuJusquauBout_ = fini_.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
              sqlite3_mutex_leave(fichiers);
          })
    {
        pris_.get_future().wait();
    }
    ~VerrouDeSqliteTenu()
    {
        if (fil_.joinable())
            relache();
    }
    VerrouDeSqliteTenu(const VerrouDeSqliteTenu &) = delete;
    VerrouDeSqliteTenu &operator=(const VerrouDeSqliteTenu &) = delete;

    // True when the thread held the lock until now, rather than letting it go at its time limit.
    bool relache()
    {
        fini_.set_value();
        fil_.join();
        return tenuJusquauBout_;
    }

private:
    std::promise<void> pris_;
    std::promise<void> fini_;
    bool tenuJusquauBout_ = false;
    std::thread fil_;
};

} // namespace

// The other program takes its lock while a thread of the test holds one of
// SQLite's own. A file that is not there is not held, and said so at once.
TEST(DossierTenuAilleurs, TheOtherProgramTakesItsLockWhileAThreadOfTheTestHoldsOneOfSQLites)
{
    const TestDossier dossier(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY);"));
    const QString absent = dossier.filePath(QStringLiteral("absent.tm4"));
    using Verrou = DossierTenuAilleurs::Verrou;
    const struct {
        QString path;
        Verrou verrou;
        bool tenu;
    } cas[] = {
        {dossier.path(), Verrou::Exclusif, true},
        {dossier.path(), Verrou::Reserve, true},
        {dossier.path(), Verrou::Lecture, true},
        {absent, Verrou::Exclusif, false},
        {absent, Verrou::Lecture, false},
    };

    VerrouDeSqliteTenu verrou;
    for (const auto &c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.path).arg(int(c.verrou)).toStdString());
        const DossierTenuAilleurs autreProgramme(c.path, c.verrou);
        EXPECT_EQ(autreProgramme.tenu(), c.tenu);
    }
    EXPECT_TRUE(verrou.relache());
}

// The same while the other program writes: a write and an upgrade pass
// killed before they commit leave their journal, and Tramelo's opening and
// its writing of a file, run as an unprivileged user, are refused where that
// user may not write.
TEST(DossierTenuAilleurs, TheOtherProgramsWritesAndTramelosOwnCodeRunWhileAThreadOfTheTestHoldsOneOfSQLites)
{
    const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const TestDossier ancien(predecessors::version3());
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    const QString lectureSeule = dir.filePath(QStringLiteral("lecture-seule.tm4"));
    const QString texte = dir.filePath(QStringLiteral("texte.csv"));
    ASSERT_TRUE(QFile::copy(exemple.path(), lectureSeule));
    {
        QFile fichier(texte);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    for (const QString &path : {lectureSeule, texte})
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));

    VerrouDeSqliteTenu verrou;
    tueeEnEcrivant(exemple.path(), "DELETE FROM contrats;");
    tueeEnMettantANiveau(ancien.path());
    const ResultatOuverture ouverture = ouvreSansPrivilege(lectureSeule);
    QString erreur;
    const bool ecrit = ecritSansPrivilege(texte, "non\n", &erreur);
    EXPECT_TRUE(verrou.relache());

    for (const QString &path : {exemple.path(), ancien.path()})
        EXPECT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0) << path.toStdString();
    EXPECT_EQ(ouverture.etat, ResultatOuverture::Etat::Echec);
    EXPECT_TRUE(ouverture.message.startsWith(QStringLiteral("Le fichier lecture-seule.tm4 est en lecture seule")))
        << ouverture.message.toStdString();
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(erreur, QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : il est en lecture seule.").arg(texte));
}
