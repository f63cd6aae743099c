// The panes of a window with a toolbar of panes (the preferences, the
// profile) are chosen from the keyboard too: the toolbar is out of the Tab
// chain, Ctrl+1, Ctrl+2... choose the panes in their order and put the
// keyboard in the first control of the pane shown.
#include "kit/ToolbarPanedWindow.h"

#include "ClavierDuBureau.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolBar>

using namespace claviertesting;

namespace {

// A pane of two rows of two fields, made from the last to the first: the
// first control read is not the first made.
class Panneau : public ToolbarPane {
public:
    explicit Panneau(const QString &nom) : nom_(nom) {}
    QString identifier() const override { return nom_; }
    QIcon toolbarItemImage() const override { return {}; }
    QString toolbarItemLabel() const override { return nom_; }
    QLineEdit *champ(int ligne, int colonne) const { return champs_[ligne][colonne]; }

protected:
    void loadView() override
    {
        auto *grille = new QGridLayout(this);
        for (int ligne = 1; ligne >= 0; --ligne)
            for (int colonne = 1; colonne >= 0; --colonne) {
                champs_[ligne][colonne] = new QLineEdit(this);
                grille->addWidget(champs_[ligne][colonne], ligne, colonne);
            }
    }

private:
    QString nom_;
    QLineEdit *champs_[2][2] = {};
};

bool raccourci(int chiffre)
{
    QWindow *fenetre = QGuiApplication::focusWindow();
    if (!fenetre)
        return false;
    QTest::keyClick(fenetre, Qt::Key(Qt::Key_0 + chiffre), Qt::ControlModifier);
    laisseFaire();
    return true;
}

} // namespace

TEST(ToolbarPanedWindow, CtrlAndTheNumberOfAPaneShowItWithTheKeyboardInItsFirstControl)
{
    ToolbarPanedWindow fenetre;
    Panneau *panneaux[] = {new Panneau(QStringLiteral("Comportement")), new Panneau(QStringLiteral("Design")),
                           new Panneau(QStringLiteral("Sécurité"))};
    for (Panneau *p : panneaux)
        fenetre.addPane(p);
    fenetre.show();
    ASSERT_TRUE(active(fenetre));
    ASSERT_EQ(fenetre.currentPane(), panneaux[0]);

    for (const int chiffre : {3, 2, 1, 3}) {
        SCOPED_TRACE(chiffre);
        ASSERT_TRUE(raccourci(chiffre));
        Panneau *montre = panneaux[chiffre - 1];
        EXPECT_EQ(fenetre.currentPane(), montre);
        EXPECT_TRUE(montre->champ(0, 0)->hasFocus());
        // Its toolbar item is checked, and says its key.
        const QAction *item = fenetre.toolbar()->actions().at(chiffre - 1);
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(item->toolTip().endsWith(QStringLiteral("(Ctrl+%1)").arg(chiffre)))
            << item->toolTip().toStdString();
    }
    // A key past the last pane changes nothing.
    ASSERT_TRUE(raccourci(4));
    EXPECT_EQ(fenetre.currentPane(), panneaux[2]);
}
