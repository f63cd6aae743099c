// The unlock screen: whose dossier it shows, the password check (the hashed
// form, an old Base64 form accepted once then stored hashed, no password), the
// wrong-password colour, and clicks that never reach the screens underneath.
#include "FilesScreenTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include "base/Functions.h"
#include "datafile/ui/ProtectedViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace filesscreen;

namespace {

// Drives ProtectedViewController through a fixture that prepares it with a dossier path, the files
// tab and a RecordingController, then lays it over a plain parent widget. Each test builds a
// TestDossier and calls show(). It then acts on the pane's widgets with QTest, or with setText and
// click, and checks the labels, the password field, the controller's journal, the presenter's
// lists or the stored f_password. Unlocking is judged only by the journal holding exactly one
// fileHasBeenUnlocked entry. show() is called again on the same pane for each dossier or state.
class UnlockScreen : public ::testing::Test {
protected:
    // Lays the screen over a stand-in of the screens, as its users do.
    void show(const QString &file)
    {
        pane.prepare(file, &filesTab, &controller);
        // showOver makes the pane cover under's whole rect, which the first test checks both
        // before and after a resize.
        pane.showOver(&under);
        under.show();
    }

    // Reads the Text role of the field's palette, where the wrong-password colour is checked and
    // then checked again after a keystroke.
    QColor textColour() const { return pane.password()->palette().color(QPalette::Text); }

    // Clears the journal first so earlier attempts don't count. Returns true only when this one
    // attempt sent exactly one notification; a wrong try leaves the journal empty and gives false.
    bool tryPassword(const QString &typed)
    {
        controller.journal.clear();
        pane.password()->setText(typed);
        pane.unlockButton()->click();
        return controller.journal == QStringList{"fileHasBeenUnlocked"};
    }

    // Its alerts and informations lists are read to check that a wrong password raises no message
    // box.
    ScriptedPresenter presenter;
    // Records each call the pane makes on it as a name in journal.
    RecordingController controller;
    FilesViewController filesTab;
    QWidget under;
    // Declared last, so C++ destroys it first, before the controller, tab and widget it was given.
    ProtectedViewController pane;
};

} // namespace

TEST_F(UnlockScreen, ShowsTheFileAndTheNameOfItsOwner)
{
    // prenom and nom are stored in the dossier; shown is the exact label text expected.
    struct Case {
        QString prenom;
        QString nom;
        QString shown;
    };
    // Both names empty gives the placeholder. One name alone gives no stray space. Markup must
    // stay literal.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("Profil incomplet")},
        {QStringLiteral(""), QStringLiteral("Tarnelle"), QStringLiteral("Tarnelle")},
        {QStringLiteral("Jeanne"), QStringLiteral(""), QStringLiteral("Jeanne")},
        {QStringLiteral("Jeanne"), QStringLiteral("<b>Tarnelle</b>"), QStringLiteral("Jeanne <b>Tarnelle</b>")},
    };
    for (const Case &c : cases) {
        // Each case needs a new dossier, and the same pane is shown again, so the labels must be
        // refreshed on each show().
        const TestDossier dossier{TestDossier::Nouveau{.prenom = c.prenom, .nom = c.nom}};
        show(dossier.path());
        EXPECT_EQ(pane.firstLastNameLabel()->text(), c.shown);
        EXPECT_EQ(pane.firstLastNameLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(pane.filenameLabel()->text(), QStringLiteral("test.tm4"));
        EXPECT_EQ(pane.file(), dossier.path());
    }
    // A missing value counts as empty.
    const TestDossier nulls{TestDossier::Nouveau{}};
    // Writes an SQL NULL straight into the first name.
    nulls.exec(QStringLiteral("UPDATE utilisateur SET u_prenom = NULL, u_nom = 'Tarnelle' WHERE u_id = 1;"));
    EXPECT_EQ(ProtectedViewController::nomAffiche(nulls.path()), QStringLiteral("Tarnelle"));
    // A null path gives the placeholder too, as an empty name does.
    EXPECT_EQ(ProtectedViewController::nomAffiche(QString()), QStringLiteral("Profil incomplet"));

    // These checks run on the pane as left by the last case.
    EXPECT_TRUE(pane.isShown());
    EXPECT_EQ(pane.geometry(), under.rect());
    // The pane must follow under's resize to keep covering it.
    under.resize(900, 500);
    EXPECT_EQ(pane.geometry(), under.rect());
    EXPECT_EQ(pane.password()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(pane.password()->text().isEmpty());
    EXPECT_EQ(pane.password()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(UnlockScreen, AWrongPasswordColoursTheTextUntilTheNextKeystroke)
{
    const TestDossier dossier{TestDossier::Nouveau{.password = QStringLiteral("Sésame ouvre-toi"), .locked = 1}};
    show(dossier.path());
    // One letter's case differs here, and a trailing space in the next try: both fail, so the
    // match is exact.
    EXPECT_FALSE(tryPassword(QStringLiteral("sésame ouvre-toi")));
    EXPECT_FALSE(tryPassword(QStringLiteral("Sésame ouvre-toi ")));
    // After a wrong try, the exact colour the test expects on the text.
    EXPECT_EQ(textColour(), QColor::fromRgbF(1.0, 0.5109, 0.5109));
    // Said in words too, not only by the colour.
    EXPECT_EQ(pane.messageLabel()->text(), QStringLiteral("Mot de passe incorrect."));
    // A wrong try keeps the pane up and raises no message box.
    EXPECT_TRUE(pane.isShown());
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_TRUE(presenter.informations.isEmpty());

    // Any keystroke turns the text back to black and clears the message.
    QTest::keyClick(pane.password(), Qt::Key_A);
    EXPECT_EQ(textColour(), QColor(Qt::black));
    EXPECT_TRUE(pane.messageLabel()->text().isEmpty());

    // Right at once after a wrong one; Return in the field does the same as the button.
    pane.password()->setText(QStringLiteral("Sésame ouvre-toi"));
    // Return goes around tryPassword, so the journal is cleared here by hand.
    controller.journal.clear();
    QTest::keyClick(pane.password(), Qt::Key_Return);
    EXPECT_EQ(controller.journal, QStringList{"fileHasBeenUnlocked"});
    // Success hides the pane and empties the field.
    EXPECT_FALSE(pane.isShown());
    EXPECT_TRUE(pane.password()->text().isEmpty());
    // The lock itself stays in the dossier.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT f_locked FROM file WHERE f_id = 1;")), 1);
}

TEST_F(UnlockScreen, AWrongPasswordIsSelectedSoThatTheNextTryReplacesIt)
{
    const TestDossier dossier{TestDossier::Nouveau{.password = QStringLiteral("Sesame"), .locked = 1}};
    show(dossier.path());
    // The pane's window must be active for focus and typed keys to behave as in use; ASSERT stops
    // the test if it never is.
    under.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&under));

    // Tried with Return in the field, then with a click on the button, which takes the keyboard.
    QTest::keyClicks(pane.password(), QStringLiteral("sesame"));
    QTest::keyClick(pane.password(), Qt::Key_Return);
    // After a wrong Return the whole text is selected, so the next typing replaces it, as the next
    // two lines show.
    EXPECT_EQ(pane.password()->selectedText(), QStringLiteral("sesame"));
    QTest::keyClicks(pane.password(), QStringLiteral("Sesam"));
    EXPECT_EQ(pane.password()->text(), QStringLiteral("Sesam"));

    // A real click would give the button focus; the check below shows that focus goes back to the
    // field with the text selected.
    QTest::mouseClick(pane.unlockButton(), Qt::LeftButton);
    EXPECT_EQ(pane.messageLabel()->text(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_TRUE(pane.password()->hasFocus());
    EXPECT_EQ(pane.password()->selectedText(), QStringLiteral("Sesam"));

    controller.journal.clear();
    // Types into whatever has focus, which proves that focus is the field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sesame"));
    EXPECT_EQ(pane.password()->text(), QStringLiteral("Sesame"));
    QTest::keyClick(pane.password(), Qt::Key_Return);
    EXPECT_EQ(controller.journal, QStringList{"fileHasBeenUnlocked"});
}

TEST_F(UnlockScreen, AnOldBase64PasswordIsAcceptedOnceThenKeptHashed)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    // Stores the Base64 of the UTF-8 bytes, the old form.
    dossier.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"),
                 {QString::fromLatin1(QStringLiteral("Été").toUtf8().toBase64())});
    show(dossier.path());
    // A wrong try leaves the old form stored, not yet hashed.
    EXPECT_FALSE(tryPassword(QStringLiteral("été")));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;")),
              QStringLiteral("w4l0w6k="));
    // The right text opens, and the value is then stored as an argon2id hash.
    EXPECT_TRUE(tryPassword(QStringLiteral("Été")));
    const QString stored = dossier.scalarText(QStringLiteral("SELECT f_password FROM file WHERE f_id = 1;"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();

    // Shown again, the pane reads the new hash: the old Base64 text no longer opens, and the
    // original password still does.
    show(dossier.path());
    EXPECT_FALSE(tryPassword(QStringLiteral("w4l0w6k=")));
    EXPECT_TRUE(tryPassword(QStringLiteral("Été")));
}

TEST_F(UnlockScreen, ADossierWithoutPasswordOpensWithTheEmptyText)
{
    const TestDossier dossier{TestDossier::Nouveau{}};
    // An empty string and NULL both mean no password.
    for (const char *value : {"''", "NULL"}) {
        dossier.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = %1 WHERE f_id = 1;")
                         .arg(QLatin1String(value)));
        show(dossier.path());
        // Only the empty text opens; even a single space is refused.
        EXPECT_FALSE(tryPassword(QStringLiteral(" "))) << value;
        EXPECT_TRUE(tryPassword(QString())) << value;
    }
    // A stored value that is no password form at all opens with nothing.
    dossier.exec(QStringLiteral("UPDATE file SET f_password = '//79' WHERE f_id = 1;"));
    show(dossier.path());
    EXPECT_FALSE(tryPassword(QString()));
    // Typing the stored text itself does not open either.
    EXPECT_FALSE(tryPassword(QStringLiteral("//79")));
}

TEST_F(UnlockScreen, ClicksOnTheGreyAreaReachNothingUnderneath)
{
    const TestDossier dossier{TestDossier::Nouveau{.password = QStringLiteral("x"), .locked = 1}};
    // Parented to under, so under deletes it.
    auto *button = new QPushButton(QStringLiteral("Dessous"), &under);
    button->setGeometry(10, 10, 200, 40);
    QSignalSpy clicked(button, &QPushButton::clicked);
    show(dossier.path());
    under.resize(800, 500);

    // (30, 25) lies inside the button's 10..210 by 10..50 rect, so without the pane the clicks
    // would hit it.
    const QPoint corner(30, 25);
    // The pane is the topmost child at that point.
    EXPECT_EQ(under.childAt(corner), &pane);
    QTest::mouseClick(&pane, Qt::LeftButton, {}, corner);
    QTest::mouseDClick(&pane, Qt::LeftButton, {}, corner);
    // Neither click reached the button, closed the pane or notified the controller.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(pane.isShown());
    EXPECT_TRUE(controller.journal.isEmpty());
}

TEST_F(UnlockScreen, Screenshot)
{
    const TestDossier dossier{TestDossier::Nouveau{.password = QStringLiteral("x"), .locked = 1}};
    // A button underneath, so the image shows the pane covering other widgets.
    auto *button = new QPushButton(QStringLiteral("Dessous"), &under);
    button->setGeometry(10, 10, 200, 40);
    show(dossier.path());
    under.resize(800, 500);
    // under is grabbed rather than the pane, so the image holds the pane over its parent.
    EXPECT_TRUE(widgettesting::grabToPng(under, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                              QStringLiteral("unlock-screen.png"))));
    // A wrong password, said in words under the field.
    EXPECT_FALSE(tryPassword(QStringLiteral("faux")));
    EXPECT_TRUE(widgettesting::grabToPng(under, widgettesting::screenshotPath(QStringLiteral("datafile"),
                                                                              QStringLiteral("unlock-screen-wrong.png"))));
}
