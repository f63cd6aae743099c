// What the screens remember between two runs: every list sorted by a click on
// its header keeps its order under a preference key of the application's own
// table, with its default, so that the next start reads it back.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "app/windows/Assistant.h"
#include "kit/controls/SegmentedControl.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTreeView>

TEST_F(ShellTest, EveryListSortedByItsHeaderIsRememberedUnderAKeyOfTheTable)
{
    TestDossier dossier{TestDossier::Exemple{2, QDate(2025, 5, 15)}};
    reopenAtStart(dossier.path());
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 700);
    for (int tab = 0; tab <= 10; ++tab) {
        c.afficheTab(tab, nullptr);
        Screen *screen = c.screenOfTab(tab);
        SegmentedControl *segments = screen->bottomSegments();
        const int panes = segments ? 3 : 1;
        for (int pane = 0; pane < panes; ++pane) {
            if (segments) {
                segments->setSelectedSegment(pane);
                screen->switchBottomViews(nullptr);
            }
            QApplication::processEvents();
            for (QHeaderView *header : screen->findChildren<QHeaderView *>()) {
                if (header->orientation() != Qt::Horizontal || !header->isVisible() || !header->sectionsClickable())
                    continue;
                const int first = header->logicalIndexAt(QPoint(4, header->height() / 2));
                if (first < 0)
                    continue;
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(first) + 4, header->height() / 2));
            }
        }
    }
    const QStringList stored = settings::store().allKeys();
    QStringList unknown;
    for (const QString &key : stored)
        if (!prefs::find(key))
            unknown.append(key);
    EXPECT_EQ(unknown, QStringList());
}
