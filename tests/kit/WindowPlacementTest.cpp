#include "kit/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

namespace {
const QKeySequence echap(Qt::Key_Escape);
const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
} // namespace

// A key bound twice on one window is ambiguous and closes nothing: on X11 the
// platform's Close is Ctrl+W itself, so it must not be bound a second time.
TEST(WindowPlacement, EachCloseKeyIsBoundOnceWhateverThePlatformCallsClose)
{
    const struct {
        const char *plateforme;
        QList<QKeySequence> fermer;
        QList<QKeySequence> attendu;
    } cases[] = {
        {"X11", {ctrlW}, {echap, ctrlW}},
        {"Windows", {ctrlF4, ctrlW}, {echap, ctrlW, ctrlF4}},
        {"none", {}, {echap, ctrlW}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.plateforme);
        EXPECT_EQ(windowplacement::closeKeys(c.fermer, true), c.attendu);
        QList<QKeySequence> sansEchap = c.attendu;
        sansEchap.removeAll(echap);
        EXPECT_EQ(windowplacement::closeKeys(c.fermer, false), sansEchap);
    }

    // On a window, with this platform's bindings: one shortcut per key, Escape
    // aside (the window takes it when nothing inside did).
    QWidget fenetre;
    windowplacement::closesFromKeyboard(fenetre);
    windowplacement::closesFromKeyboard(fenetre);
    QList<QKeySequence> liees;
    for (const QShortcut *raccourci : fenetre.findChildren<QShortcut *>())
        liees.append(raccourci->key());
    EXPECT_EQ(liees, windowplacement::closeKeys(QKeySequence::keyBindings(QKeySequence::Close), false));
}

// Escape closes what is open on top first: an open drop-down list closes
// alone, the window stays; Escape again, in a field, closes the window.
TEST(WindowPlacement, EscapeOnAnOpenDropDownClosesOnlyTheDropDown)
{
    QWidget fenetre;
    auto *liste = new QComboBox(&fenetre);
    liste->addItems({QStringLiteral("Artiste"), QStringLiteral("Ouvrier"), QStringLiteral("Technicien")});
    auto *champ = new QLineEdit(&fenetre);
    champ->move(0, 40);
    windowplacement::closesFromKeyboard(fenetre);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));

    liste->setFocus();
    liste->showPopup();
    QWidget *deroulante = QApplication::activePopupWidget();
    ASSERT_NE(deroulante, nullptr);
    QWidget *cible = QApplication::focusWidget() ? QApplication::focusWidget() : deroulante;
    QTest::keyClick(cible, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(fenetre.isVisible());

    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_Escape);
    EXPECT_FALSE(fenetre.isVisible());

    // From any control of a form that does not use the key itself.
    auto *date = new QDateEdit(&fenetre);
    auto *bouton = new QPushButton(QStringLiteral("Enregistrer"), &fenetre);
    auto *tableau = new QTableWidget(2, 2, &fenetre);
    tableau->setCurrentCell(0, 0);
    for (QWidget *controle : {static_cast<QWidget *>(liste), static_cast<QWidget *>(date),
                              static_cast<QWidget *>(bouton), static_cast<QWidget *>(tableau),
                              static_cast<QWidget *>(&fenetre)}) {
        SCOPED_TRACE(controle->metaObject()->className());
        fenetre.show();
        controle->setFocus();
        QTest::keyClick(controle, Qt::Key_Escape);
        EXPECT_FALSE(fenetre.isVisible());
    }

    // Ctrl+W closes too.
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(fenetre.isVisible());
}

// A window opened over a smaller one near the top of a 1366×768 screen (the
// browser over the profile window) keeps its title bar on the screen.
TEST(WindowPlacement, ACentredWindowKeepsItsTitleBarOnTheScreen)
{
    const QRect ecran(0, 0, 1366, 768);
    const QRect avecPanneau(0, 28, 1366, 740);  // a desktop panel on top
    const struct {
        const char *cas;
        QRect own;
        QRect over;
        QRect available;
        QPoint origin;
    } cases[] = {
        {"within the screen, centred", QRect(0, 0, 400, 300), QRect(100, 120, 800, 600), ecran, QPoint(300, 270)},
        {"taller than the window near the top", QRect(0, 0, 1000, 728), QRect(433, 40, 500, 400), ecran,
         QPoint(183, 0)},
        {"under a top panel", QRect(0, 0, 1000, 728), QRect(433, 40, 500, 400), avecPanneau, QPoint(183, 28)},
        {"past the right edge", QRect(0, 0, 600, 400), QRect(1100, 300, 400, 300), ecran, QPoint(766, 250)},
        {"past the left edge", QRect(0, 0, 700, 400), QRect(-50, 200, 300, 300), ecran, QPoint(0, 150)},
        {"wider than the screen", QRect(0, 0, 1500, 500), QRect(400, 100, 500, 400), ecran, QPoint(0, 50)},
        {"on a second screen", QRect(0, 0, 800, 600), QRect(1400, 10, 300, 200), QRect(1366, 0, 1920, 1080),
         QPoint(1366, 0)},
        {"no screen known", QRect(0, 0, 1000, 728), QRect(433, 40, 500, 400), QRect(), QPoint(183, -124)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowplacement::originCentredOver(c.own, c.over, c.available), c.origin) << c.cas;

    // On a window, with the screen the other one is on.
    QWidget over;
    over.setGeometry(100, 0, 300, 200);
    QWidget window;
    window.resize(500, 500);
    windowplacement::centreOver(window, &over);
    const QRect available = over.screen()->availableGeometry();
    EXPECT_GE(window.frameGeometry().top(), available.top());
    EXPECT_GE(window.frameGeometry().left(), available.left());
    EXPECT_EQ(window.frameGeometry().center().x(), over.frameGeometry().center().x());
}

// Every window fits the screen: moved the least, made smaller where it is
// larger, never below its smallest size; what still does not fit keeps its
// title bar on the screen.
TEST(WindowPlacement, AWindowIsKeptWithinTheScreenMadeSmallerDownToItsMinimum)
{
    const QRect ecran(0, 0, 1366, 768);
    const QRect avecPanneau(0, 28, 1366, 740);
    const struct {
        const char *cas;
        QRect own;
        QRect available;
        QSize minimum;
        QRect frame;
    } cases[] = {
        {"within the screen", QRect(40, 30, 400, 300), ecran, QSize(), QRect(40, 30, 400, 300)},
        {"past the bottom edge", QRect(40, 600, 400, 300), ecran, QSize(), QRect(40, 468, 400, 300)},
        {"past the bottom by its frame", QRect(41, 20, 1282, 753), ecran, QSize(1028, 665), QRect(41, 15, 1282, 753)},
        {"taller than the screen", QRect(40, 0, 1284, 844), ecran, QSize(1028, 664), QRect(40, 0, 1284, 768)},
        {"taller than under a top panel", QRect(40, 0, 1284, 844), avecPanneau, QSize(1028, 664),
         QRect(40, 28, 1284, 740)},
        {"larger both ways", QRect(-30, -30, 1500, 900), ecran, QSize(400, 300), QRect(0, 0, 1366, 768)},
        {"its minimum taller than the screen", QRect(40, 100, 600, 900), ecran, QSize(300, 800),
         QRect(40, 0, 600, 800)},
        {"smaller than its minimum, not made larger", QRect(40, 30, 200, 100), ecran, QSize(400, 300),
         QRect(40, 30, 200, 100)},
        {"no screen known", QRect(40, 600, 1500, 900), QRect(), QSize(), QRect(40, 600, 1500, 900)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowplacement::frameWithin(c.own, c.available, c.minimum), c.frame) << c.cas;

    // Centred over a window near the bottom of the screen: moved up, not cut.
    EXPECT_EQ(windowplacement::frameCentredOver(QRect(0, 0, 600, 400), QRect(300, 500, 400, 300), ecran, QSize()),
              QRect(200, 368, 600, 400));
    // Centred over a window, made smaller than the screen, never below its minimum.
    EXPECT_EQ(windowplacement::frameCentredOver(QRect(0, 0, 1000, 1000), QRect(100, 100, 400, 300), ecran,
                                                QSize(500, 600)),
              QRect(0, 0, 1000, 768));

    // On windows, with the screen the other one is on: a window taller and
    // wider than it is made smaller, its frame within the screen; one whose
    // minimum is wider keeps that width and its left edge on the screen.
    QWidget over;
    over.setGeometry(100, 100, 300, 200);
    over.show();
    const QRect available = over.screen()->availableGeometry();
    QWidget grande;
    grande.setMinimumSize(200, 150);
    grande.resize(available.size() + QSize(400, 300));
    windowplacement::centreOver(grande, &over);
    grande.show();
    EXPECT_TRUE(available.contains(grande.frameGeometry())) << grande.frameGeometry().width() << "x"
                                                            << grande.frameGeometry().height();
    EXPECT_GE(grande.width(), 200);

    QWidget large;
    large.setMinimumSize(available.width() + 100, 150);
    large.resize(available.width() + 100, available.height() * 2);
    windowplacement::centreOver(large, &over);
    large.show();
    EXPECT_EQ(large.width(), available.width() + 100);
    EXPECT_EQ(large.frameGeometry().left(), available.left());
    EXPECT_EQ(large.frameGeometry().top(), available.top());
    EXPECT_LE(large.frameGeometry().bottom(), available.bottom());
}
