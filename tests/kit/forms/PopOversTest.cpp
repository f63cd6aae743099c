#include "kit/forms/PopOvers.h"

#include "AlertesAffichees.h"
#include "kit/controls/ChampDate.h"

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Each test builds a real shown window, so placement, focus and visibility can be checked on live
// widgets. The pop-over and pop-up panels are opened with ouvreSur on an anchor button and checked
// for where they land, how Escape, the cancel button or a validation closes them, and where the
// keyboard goes afterwards. A modal alert raised while a pop-up is open must leave it open with
// its values, and a refused date must come back as typed without ever being saved.
// returnPressesDefaultButton is checked to send Return or Enter in a side form to that form's
// default button.
TEST(PopOverPanel, OpensOnTheAnchorsUpperEdgeOrUnderItAndStaysInsideItsWindow)
{
    QWidget window;
    window.resize(600, 400);
    auto *anchor = new QPushButton(QStringLiteral("Nouveau"), &window);
    PopOverPanel panel(&window, QStringLiteral("Nouvelle remise"));
    panel.form()->addRow(QStringLiteral("Libellé :"), new QLineEdit(&panel));
    window.show();

    // "room above" puts the anchor low enough for the panel to fit over it; "at the top" at y 10
    // leaves no room, so the panel goes under; "at the right edge" pushes the anchor to x 560 of a
    // 600-wide window to force the left edge back inside.
    const struct {
        const char *where;
        QRect anchor;
        bool above;
    } cases[] = {
        {"room above", {300, 300, 80, 24}, true},
        {"at the top", {20, 10, 80, 24}, false},
        {"at the right edge", {560, 300, 40, 24}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        anchor->setGeometry(c.anchor);
        // The same panel is reopened for each case, so its place is worked out again on every
        // ouvreSur.
        panel.ouvreSur(anchor);
        ASSERT_TRUE(panel.isVisible());
        const QRect at = panel.geometry();
        if (c.above)
            EXPECT_LT(at.bottom(), c.anchor.top());
        else
            EXPECT_GT(at.top(), c.anchor.bottom());
        EXPECT_TRUE(window.rect().contains(at));
        // The left edge follows the anchor unless the panel would overflow, then sits 4 pixels
        // from the window's right edge: a 300-wide panel on the anchor at 560 gives min(560, 600 -
        // 300 - 4) = 296.
        EXPECT_EQ(at.left(), std::min(c.anchor.left(), window.width() - at.width() - 4));
    }

    // Escape and the cancel button close it, and tell so.
    QSignalSpy closed(&panel, &PopOverPanel::fermee);
    // sendEvent delivers the key at once, so the visibility check right after sees its effect
    // without an event loop.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &escape);
    EXPECT_FALSE(panel.isVisible());
    panel.ouvreSur(anchor);
    panel.cancelButton()->click();
    EXPECT_FALSE(panel.isVisible());
    // One fermee for the Escape and one for the cancel button.
    EXPECT_EQ(closed.count(), 2);
    // The validation button is the default one, so Return in the panel's fields presses it.
    EXPECT_TRUE(panel.addValidation(QStringLiteral("Ajouter"))->isDefault());
}

TEST(PopUpPanel, OpensAboveItsAnchorOrUnderItNearTheTopOfTheScreen)
{
    QWidget window;
    window.resize(500, 400);
    // The window sits at the screen's origin, so the button at y 0 has no room above it.
    window.move(0, 0);
    auto *low = new QPushButton(QStringLiteral("Bas"), &window);
    low->setGeometry(100, 300, 80, 24);
    auto *high = new QPushButton(QStringLiteral("Haut"), &window);
    high->setGeometry(100, 0, 80, 24);
    window.show();
    PopUpPanel panel(&window);
    panel.resize(200, 120);

    panel.ouvreSur(low);
    // The pop-up is its own window, so its geometry is in screen coordinates and the anchor is
    // mapped to them before comparing.
    EXPECT_LT(panel.geometry().bottom(), low->mapToGlobal(QPoint(0, 0)).y());
    panel.hide();
    panel.ouvreSur(high);
    // The -1 accepts a panel whose top lies right on the anchor's bottom edge.
    EXPECT_GT(panel.geometry().top(), high->mapToGlobal(QPoint(0, high->height())).y() - 1);
    panel.hide();
}

// A modal alert about the panel's values (a real one, as the application
// shows) closes a pop-up window: once the alert is dismissed the panel is back
// where it was, with what the user typed.
TEST(PopUpPanel, AnAlertAboutItsValuesLeavesItOpenWithThem)
{
    QWidget window;
    window.resize(500, 400);
    window.move(0, 0);
    auto *anchor = new QPushButton(QStringLiteral("+"), &window);
    anchor->setGeometry(100, 300, 40, 24);
    window.show();
    PopUpPanel panel(&window);
    auto *layout = new QFormLayout(&panel);
    auto *nom = new QLineEdit(&panel);
    auto *commune = new QLineEdit(&panel);
    auto *ajouter = new QPushButton(QStringLiteral("Ajouter"), &panel);
    layout->addRow(QStringLiteral("Nom :"), nom);
    layout->addRow(QStringLiteral("Commune :"), commune);
    layout->addRow(ajouter);
    bool alerte = false;
    bool fermeApres = false;
    QObject::connect(ajouter, &QPushButton::clicked, &panel, [&] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Employeurs"),
                        QStringLiteral("Veuillez renseigner le nom et la commune."), QMessageBox::Close, &window);
        // The zero timer runs inside exec's own loop: it records that the alert really showed,
        // then rejects it so exec returns with no user.
        QTimer::singleShot(0, &box, [&box, &alerte] {
            alerte = box.isVisible();
            box.reject();
        });
        box.exec();
        // With fermeApres set the screen hides the panel itself once the alert is gone, which must
        // not be undone later.
        if (fermeApres)
            panel.hide();
    });

    panel.ouvreSur(anchor);
    // Kept to check that the panel comes back at the very same place after the alert.
    const QPoint at = panel.pos();
    nom->setText(QStringLiteral("Théâtre"));
    // Return pressed in the field the alert is about: the keyboard goes back to it.
    commune->setFocus();
    ASSERT_TRUE(commune->hasFocus());
    ajouter->click();
    // Lets any deferred reopening of the panel run before the checks.
    QApplication::processEvents();
    ASSERT_TRUE(alerte);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.pos(), at);
    EXPECT_EQ(nom->text(), QStringLiteral("Théâtre"));
    EXPECT_TRUE(commune->hasFocus());

    // Closed by its screen after the alert, or by the user, it stays closed.
    fermeApres = true;
    ajouter->click();
    QApplication::processEvents();
    EXPECT_FALSE(panel.isVisible());
    panel.ouvreSur(anchor);
    panel.hide();
    // A hide by the user must not be undone by anything still queued.
    QApplication::processEvents();
    EXPECT_FALSE(panel.isVisible());
}

// A date typed that is no day, in a pop-up window: the alert closes the window
// as it shows, and once it is read the window is back with the text as typed,
// never with the last day taken, which a second Return would save.
TEST(PopUpPanel, ARefusedDateComesBackAsTypedAndIsNeverSaved)
{
    // Collects the alerts shown during the test; fermeLesAlertes returns how many it closed, so 0
    // at the end shows the valid day raised none.
    AlertesAffichees alertes;
    QWidget window;
    window.resize(500, 400);
    auto *anchor = new QPushButton(QStringLiteral("Nouveau"), &window);
    anchor->setGeometry(100, 300, 80, 24);
    window.show();
    PopUpPanel panel(&window);
    auto *layout = new QFormLayout(&panel);
    auto *date = new ChampDate(QStringLiteral("Date"), &panel);
    // A day other than the one typed, so falling back to the last accepted date would show at the
    // date check below.
    date->setDate(QDate(2026, 12, 15));
    auto *montant = new QLineEdit(&panel);
    auto *enregistrer = new QPushButton(QStringLiteral("Enregistrer"), &panel);
    enregistrer->setDefault(true);
    layout->addRow(QStringLiteral("Date :"), date);
    layout->addRow(QStringLiteral("Montant :"), montant);
    layout->addRow(enregistrer);
    QList<QDate> enregistrees;
    QObject::connect(enregistrer, &QPushButton::clicked, &panel, [&] {
        // A refused date returns here without saving or hiding the panel.
        if (!ChampDate::valables({date}))
            return;
        enregistrees.append(date->date());
        panel.hide();
    });
    const QString refusee = QStringLiteral("La date « Date » n'existe pas : 00/01/2025.");

    // Left with Return, then with Tab: each time told once, and back as typed.
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(touche == Qt::Key_Return ? "Return" : "Tab");
        alertes.alerts.clear();
        panel.ouvreSur(anchor);
        date->setFocus();
        QTest::keyClicks(date, QStringLiteral("00/01/2025"));
        // The key goes to whichever widget holds the focus, which may be a field inside the
        // ChampDate rather than the ChampDate itself.
        QTest::keyClick(QApplication::focusWidget(), touche);
        // Gives queued events time to show the alert and hide the panel.
        QTest::qWait(10);
        ASSERT_EQ(AlertesAffichees::montrees().size(), 1);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
        EXPECT_EQ(alertes.alertMessages(), QStringList{refusee});
        // By the time fermeLesAlertes returns, the panel must already be shown again.
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(date->text(), QStringLiteral("00/01/2025"));
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->date(), QDate(2026, 12, 15));

        // Return once more: refused again, nothing saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 1);
        EXPECT_EQ(alertes.alertMessages(), (QStringList{refusee, refusee}));
        EXPECT_TRUE(panel.isVisible());
        EXPECT_EQ(date->text(), QStringLiteral("00/01/2025"));
        EXPECT_TRUE(enregistrees.isEmpty());
        panel.hide();
    }

    // A day typed over it is the one saved.
    panel.ouvreSur(anchor);
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("02/01/2025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(AlertesAffichees::fermeLesAlertes(), 0);
    EXPECT_EQ(enregistrees, QList<QDate>{QDate(2025, 1, 2)});
}

TEST(ReturnPressesDefaultButton, ASideFormSavesOnReturnAsADialogWould)
{
    QWidget window;
    auto *outside = new QLineEdit(&window);
    auto *form = new QWidget(&window);
    auto *layout = new QFormLayout(form);
    auto *field = new QLineEdit(form);
    auto *other = new QPushButton(QStringLiteral("Annuler"), form);
    auto *save = new QPushButton(QStringLiteral("Enregistrer"), form);
    layout->addRow(QStringLiteral("Montant :"), field);
    layout->addRow(other, save);
    save->setDefault(true);
    // Installed on the form alone, so the field outside it, in the last case, gets no save.
    returnPressesDefaultButton(form);
    auto *formLayout = new QFormLayout(&window);
    formLayout->addRow(outside);
    formLayout->addRow(form);
    window.show();
    // Makes the window active so setFocus in the loop really moves the keyboard.
    QApplication::setActiveWindow(&window);
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy cancelled(other, &QPushButton::clicked);

    const auto press = [](QWidget *to, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
        return event.isAccepted();
    };
    const struct {
        const char *what;
        QWidget *focus;
        int key;
        bool enabled;
        int saves, cancels;
    } cases[] = {
        {"Return in a field", field, Qt::Key_Return, true, 1, 0},
        {"Enter in a field", field, Qt::Key_Enter, true, 1, 0},
        {"another key", field, Qt::Key_A, true, 0, 0},
        {"the default button disabled", field, Qt::Key_Return, false, 0, 0},
        {"another button focused", other, Qt::Key_Return, true, 0, 1},
        {"a field outside the form", outside, Qt::Key_Return, true, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        saved.clear();
        cancelled.clear();
        // Set on every pass so the disabled case does not carry over to the next ones.
        save->setEnabled(c.enabled);
        c.focus->setFocus();
        // With the Annuler button focused, Return presses that button, not the default one.
        press(c.focus, c.key);
        EXPECT_EQ(saved.count(), c.saves);
        EXPECT_EQ(cancelled.count(), c.cancels);
    }
}

TEST(PopOverPanel, ClosedItGivesTheKeyboardBackToWhereItWas)
{
    QWidget window;
    auto *layout = new QFormLayout(&window);
    auto *before = new QPushButton(QStringLiteral("Fichiers"), &window);
    auto *field = new QLineEdit(&window);
    auto *anchor = new QPushButton(QStringLiteral("+"), &window);
    layout->addRow(before);
    layout->addRow(field);
    layout->addRow(anchor);
    PopOverPanel panel(&window, QStringLiteral("Nouvelle catégorie"));
    panel.form()->addRow(QStringLiteral("Nom :"), new QLineEdit(&panel));
    QPushButton *add = panel.addValidation(QStringLiteral("Ajouter"));
    // Ajouter closes the panel, so the "return" case closes it through the default button.
    QObject::connect(add, &QPushButton::clicked, &panel, &PopOverPanel::ferme);
    window.resize(500, 400);
    window.show();
    QApplication::setActiveWindow(&window);

    const auto close = [&](const char *how) {
        if (QByteArray(how) == "escape") {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent to the widget holding the keyboard, which lies inside the panel once it is
            // open.
            QApplication::sendEvent(QApplication::focusWidget(), &escape);
        } else if (QByteArray(how) == "return") {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &enter);
        } else {
            panel.cancelButton()->click();
        }
    };
    for (const char *how : {"escape", "return", "cancel"}) {
        SCOPED_TRACE(how);
        // The anchor holds the keyboard before opening, so it is where the keyboard must come
        // back.
        anchor->setFocus();
        panel.ouvreSur(anchor);
        // Opening moves the keyboard into the panel, otherwise giving it back would prove nothing.
        ASSERT_TRUE(panel.isAncestorOf(QApplication::focusWidget()));
        close(how);
        QApplication::processEvents();
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), anchor);
    }
}
