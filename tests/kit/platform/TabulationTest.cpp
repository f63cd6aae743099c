// Tab leaves a list the user only reads for the next control; a table the
// user types into keeps Tab from cell to cell.
#include "kit/platform/Tabulation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// Both passes build the same window; only the edit triggers differ, so one pair of checks covers
// leaving the view and staying in it.
TEST(Tabulation, TabLeavesAListThatEditsNothingAndStaysInATableTypedInto)
{
    // Installed before any widget exists, so the key click below goes through it.
    platform::installeLaTabulation();
    for (const bool modifiable : {false, true}) {
        SCOPED_TRACE(modifiable ? "a table typed into" : "a list only read");
        QWidget fenetre;
        auto *colonne = new QVBoxLayout(&fenetre);
        QStandardItemModel lignes(3, 3);
        auto *liste = new QTableView(&fenetre);
        liste->setModel(&lignes);
        if (!modifiable)
            liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto *modifier = new QPushButton(QStringLiteral("Modifier"), &fenetre);
        colonne->addWidget(liste);
        colonne->addWidget(modifier);
        fenetre.show();
        // hasFocus is true only in the active window, so the check on the button needs the window
        // active first.
        QApplication::setActiveWindow(&fenetre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        liste->setFocus(Qt::TabFocusReason);
        // This starts on cell (0,0) of a 3×3 model. When the view is typed into, Tab moves to
        // column 1. When it is read only, the cell stays at column 0 and focus passes to the
        // button laid out after the view.
        liste->setCurrentIndex(lignes.index(0, 0));

        QTest::keyClick(liste, Qt::Key_Tab);
        EXPECT_EQ(modifier->hasFocus(), !modifiable);
        EXPECT_EQ(liste->currentIndex().column(), modifiable ? 1 : 0);
    }
}
