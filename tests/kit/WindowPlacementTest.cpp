#include "kit/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QShortcut>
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

    // On a window, with this platform's bindings: one shortcut per key.
    QWidget fenetre;
    windowplacement::closesFromKeyboard(fenetre);
    windowplacement::closesFromKeyboard(fenetre);
    QList<QKeySequence> liees;
    for (const QShortcut *raccourci : fenetre.findChildren<QShortcut *>())
        liees.append(raccourci->key());
    EXPECT_EQ(liees, windowplacement::closeKeys(QKeySequence::keyBindings(QKeySequence::Close), true));
}
