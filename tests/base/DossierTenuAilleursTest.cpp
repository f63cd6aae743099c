// Another program holding a dossier, as the tests make one.
#include "DossierTenuAilleurs.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

// The other program takes its lock while a thread of the test holds one of
// SQLite's own locks, the one every opening of a file takes: a fork of the
// test would inherit that lock taken, by a thread it does not have, and wait
// for it forever. A file that is not there is not held, and said so at once.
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

    std::promise<void> pris;
    std::promise<void> fini;
    bool tenuJusquauBout = false;
    std::thread fil([&] {
        sqlite3_mutex *fichiers = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_VFS1);
        sqlite3_mutex_enter(fichiers);
        pris.set_value();
        tenuJusquauBout = fini.get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        sqlite3_mutex_leave(fichiers);
    });
    pris.get_future().wait();
    for (const auto &c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.path).arg(int(c.verrou)).toStdString());
        const DossierTenuAilleurs autreProgramme(c.path, c.verrou);
        EXPECT_EQ(autreProgramme.tenu(), c.tenu);
    }
    fini.set_value();
    fil.join();
    EXPECT_TRUE(tenuJusquauBout);
}
