// The four reminders of the alerts menu and the badge that counts them.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "kit/controls/RVBadge.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/Rappels.h"
#include "app/shell/TabView.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace {

// Adds a contract for employer 1 and job 1 that starts two days before its end; paid is stored in
// c_paye, 0 meaning unpaid.
void addContract(const TestDossier &dossier, const QDate &end, int paid)
{
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_type, c_effectue, c_paye) VALUES (1, 1, ?, ?, 1, 1, ?);"),
                 {end.addDays(-2), end, paid});
}

// The fixed fs_id with INSERT OR REPLACE keeps a single backup row, so each call replaces the date
// instead of adding another.
void recordBackup(const TestDossier &dossier, const QDate &day)
{
    dossier.exec(QStringLiteral("INSERT OR REPLACE INTO fichiersauvegardes (fs_id, fs_date) VALUES (1, ?);"), {day});
}

} // namespace

TEST(Rappels, TheMonthlyDeclarationFollowsItsDays)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    rappels::Reglages reglages;
    // Each case sets the declaration's first and last day of the month and a date. Every case fits
    // the rule "on when the day is at or after debut, or at or before fin": with 28 and 7, 8 May
    // is neither, so it is off.
    const struct {
        int debut;
        int fin;
        QDate day;
        bool on;
    } cases[] = {
        {28, 7, QDate(2025, 5, 28), true}, {28, 7, QDate(2025, 5, 8), false}, {28, 7, QDate(2025, 5, 7), true},
        {28, 7, QDate(2025, 5, 31), true}, {28, 7, QDate(2025, 5, 27), false}, {1, 7, QDate(2025, 5, 15), true},
        {1, 0, QDate(2025, 5, 20), true},
    };
    for (const auto &test : cases) {
        reglages.debutActualisation = test.debut;
        reglages.finActualisation = test.fin;
        EXPECT_EQ(rappels::calcule(dossier.path(), test.day, reglages).declaration, test.on)
            << test.debut << " " << test.day.toString(Qt::ISODate).toStdString();
    }
}

TEST(Rappels, PaidLeaveInAprilBackupsAndUnpaidContracts)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    rappels::Reglages reglages;
    // The paid-leave reminder is due on 15 April and not on 1 May.
    EXPECT_TRUE(rappels::calcule(dossier.path(), QDate(2025, 4, 15), reglages).conges);
    EXPECT_FALSE(rappels::calcule(dossier.path(), QDate(2025, 5, 1), reglages).conges);

    // Never backed up, then 29 and 30 days ago with the default interval.
    EXPECT_TRUE(rappels::calcule(dossier.path(), QDate(2025, 5, 15), reglages).sauvegarde);
    // A backup on 16 April is 29 days before 15 May, when the reminder is off, and 30 days before
    // 16 May, when it is back on.
    recordBackup(dossier, QDate(2025, 4, 16));
    EXPECT_FALSE(rappels::calcule(dossier.path(), QDate(2025, 5, 15), reglages).sauvegarde);
    EXPECT_TRUE(rappels::calcule(dossier.path(), QDate(2025, 5, 16), reglages).sauvegarde);

    // A contract ended 7 days ago and still unpaid.
    const QDate today(2025, 5, 15);
    EXPECT_FALSE(rappels::calcule(dossier.path(), today, reglages).impayes);
    // One contract ended on 8 May and is unpaid; another ended 60 days earlier and is paid.
    addContract(dossier, today.addDays(-7), 0);
    addContract(dossier, today.addDays(-60), 1);
    // Each case sets the unpaid-contract delay and a date to check it against. For example, with
    // delay 3 the reminder is off on 7 July and on the next day, and with delay 0 it is off on 14
    // May but on by 15 May.
    const struct {
        int rate;
        QDate day;
        bool on;
    } cases[] = {
        {0, today, true},           {1, today, false},          {1, today.addDays(8), true},
        {2, today, false},          {2, QDate(2025, 6, 8), true}, {3, QDate(2025, 7, 7), false},
        {3, QDate(2025, 7, 8), true}, {9, today, true},         {0, today.addDays(-1), false},
    };
    for (const auto &test : cases) {
        reglages.delaiContratsImpayes = test.rate;
        EXPECT_EQ(rappels::calcule(dossier.path(), test.day, reglages).impayes, test.on)
            << test.rate << " " << test.day.toString(Qt::ISODate).toStdString();
    }

    // Turned off: nothing at all.
    reglages.actives = false;
    // With reminders turned off, nothing is due, even on an April day when paid leave would be.
    EXPECT_EQ(rappels::calcule(dossier.path(), QDate(2025, 4, 1), reglages).nombre(), 0);
    // A file that is not a dossier: never backed up, nothing unpaid.
    reglages.actives = true;
    // A TestDossier built with no arguments is not a dossier. It has no backup date, so a backup
    // is due, and no contracts, so nothing is unpaid.
    TestDossier empty;
    const rappels::Alertes none = rappels::calcule(empty.path(), QDate(2025, 5, 15), reglages);
    EXPECT_TRUE(none.sauvegarde);
    EXPECT_FALSE(none.impayes);
}

TEST_F(ShellTest, TheBadgeCountsTheAlertsAndItsMenuEnablesTheirItems)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // A contract ended 1 April and still unpaid, so on 28 April all four reminders are due.
    addContract(dossier, QDate(2025, 4, 1), 0);
    reopenAtStart(dossier.path());
    // 28 April: declaration, paid leave, never backed up, one contract unpaid.
    Controller &c = start(QDate(2025, 4, 28));
    EXPECT_EQ(c.nombreAlertes(), 4);
    // Making the window key shows the badge with the count "4", and enables the first four menu
    // items.
    c.windowDidBecomeKey();
    EXPECT_EQ(c.badgeAlertes()->badgeText(), QStringLiteral("4"));
    EXPECT_FALSE(c.badgeAlertes()->isHidden());
    for (QAction *item : c.alertesMenu()->actions().mid(0, 4))
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

    // Each item leads to its screen.
    c.alertesMenu()->actions().at(0)->trigger();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabPoleEmploi"));
    EXPECT_EQ(c.tb()->selectedItemIdentifier(), QStringLiteral("Pôle Emploi"));
    EXPECT_EQ(c.poleEmploiTab()->actionType()->currentIndex(), 0);
    c.alertesMenu()->actions().at(1)->trigger();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabConges"));
    c.alertesMenu()->actions().at(3)->trigger();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabContrats"));
    c.alertesMenu()->actions().at(2)->trigger();
    EXPECT_EQ(c.ongletsNuvra()->selectedIdentifier(), QStringLiteral("tabFichiers"));

    // Closing the dossier hides the badge until the window is next made key.
    c.fileWillClose();
    EXPECT_TRUE(c.badgeAlertes()->isHidden());
    c.windowDidBecomeKey();
    EXPECT_FALSE(c.badgeAlertes()->isHidden());
    // The controller is released so the next start reopens the dossier with new data and settings.
    controller.reset();

    // None due: hidden; alerts off: nothing computed.
    recordBackup(dossier, QDate(2025, 5, 20));
    dossier.exec(QStringLiteral("UPDATE contrats SET c_paye = 1;"));
    reopenAtStart(dossier.path());
    start(QDate(2025, 5, 20));
    EXPECT_EQ(controller->nombreAlertes(), 0);
    EXPECT_TRUE(controller->badgeAlertes()->isHidden());
    controller.reset();
    // With alerts switched off in the preferences, the count is 0 even on 28 April, and the four
    // items stay disabled.
    prefs::writeBool(QStringLiteral("Configuration_ActiverAlertes"), false);
    reopenAtStart(dossier.path());
    start(QDate(2025, 4, 28));
    EXPECT_EQ(controller->nombreAlertes(), 0);
    EXPECT_TRUE(controller->badgeAlertes()->isHidden());
    for (QAction *item : controller->alertesMenu()->actions().mid(0, 4))
        EXPECT_FALSE(item->isEnabled());
}
