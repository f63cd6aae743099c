// The wheel over a form scrolls it: a pop-up list, a number or a date changes
// under the wheel only while it has the keyboard focus. Tab leaves a list the
// user only reads for the next control.
#include "kit/controls/ChampDate.h"
#include "kit/platform/ReglesDesControles.h"

#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A form taller than its scroll area, a pop-up list, a number and a date
// field in its middle.
struct FormulaireDefilant {
    FormulaireDefilant()
    {
        platform::installeLesReglesDesControles();
        zone.resize(320, 240);
        auto *document = new QWidget;
        auto *formulaire = new QFormLayout(document);
        for (int rang = 0; rang < 12; ++rang)
            formulaire->addRow(QStringLiteral("Champ %1 :").arg(rang), new QLineEdit(document));
        menu = new QComboBox(document);
        menu->addItems({QStringLiteral("Aucune"), QStringLiteral("Association"), QStringLiteral("Particulier")});
        formulaire->addRow(QStringLiteral("Qualité :"), menu);
        nombre = new QSpinBox(document);
        nombre->setValue(10);
        formulaire->addRow(QStringLiteral("Jours :"), nombre);
        date = new ChampDate(QStringLiteral("Date"), document);
        date->setDate(QDate(2025, 5, 15));
        formulaire->addRow(QStringLiteral("Date :"), date);
        for (int rang = 0; rang < 12; ++rang)
            formulaire->addRow(QStringLiteral("Autre %1 :").arg(rang), new QLineEdit(document));
        zone.setWidget(document);
        zone.setWidgetResizable(true);
        zone.show();
        QApplication::setActiveWindow(&zone);
    }
    int defilement() const { return zone.verticalScrollBar()->value(); }
    // The form scrolled so that the control shows in the middle of the area.
    void montre(QWidget *controle)
    {
        zone.ensureWidgetVisible(controle, 0, zone.viewport()->height() / 2);
        QApplication::processEvents();
    }

    QScrollArea zone;
    QComboBox *menu = nullptr;
    QSpinBox *nombre = nullptr;
    ChampDate *date = nullptr;
};

} // namespace

TEST(ReglesDesControles, OverAControlWithoutTheFocusItScrollsTheFormAndWithTheFocusItChangesTheControl)
{
    FormulaireDefilant f;
    const struct {
        const char *nom;
        QWidget *controle;
        std::function<QVariant()> valeur;
    } cas[] = {
        {"pop-up list", f.menu, [&] { return QVariant(f.menu->currentIndex()); }},
        {"number", f.nombre, [&] { return QVariant(f.nombre->value()); }},
        {"date", f.date, [&] { return QVariant(f.date->date()); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        f.zone.setFocus();
        f.montre(c.controle);
        const QVariant avant = c.valeur();
        const int haut = f.defilement();
        ASSERT_GT(haut, 0);
        ASSERT_LT(haut, f.zone.verticalScrollBar()->maximum());

        // Towards the user: down the page, the control unchanged and left without the focus.
        widgettesting::turnWheel(*c.controle, -1);
        EXPECT_GT(f.defilement(), haut);
        EXPECT_EQ(c.valeur(), avant);
        EXPECT_FALSE(c.controle->hasFocus());

        // With the keyboard in it, the control takes the wheel and the form stays.
        f.montre(c.controle);
        c.controle->setFocus(Qt::MouseFocusReason);
        const int fixe = f.defilement();
        widgettesting::turnWheel(*c.controle, -1);
        EXPECT_NE(c.valeur(), avant);
        EXPECT_EQ(f.defilement(), fixe);
    }
}

TEST(ReglesDesControles, TabLeavesAListThatEditsNothingAndStaysInATableTypedInto)
{
    platform::installeLesReglesDesControles();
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
        QApplication::setActiveWindow(&fenetre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        liste->setFocus(Qt::TabFocusReason);
        liste->setCurrentIndex(lignes.index(0, 0));

        QTest::keyClick(liste, Qt::Key_Tab);
        EXPECT_EQ(modifier->hasFocus(), !modifiable);
        EXPECT_EQ(liste->currentIndex().column(), modifiable ? 1 : 0);
    }
}
