/*
 * Checks how a Screen reacts when it is shown with a context built from a path, a flag and a date,
 * and when that context changes while the screen is hidden. A fake of the shell's add button
 * records what reaches it, and a small subclass logs its prepare, clear and switchBottomViews
 * calls in a journal. The subclass ties the add button to its bottom selector: only the first pane
 * enables it, and addEverything switches between opening and cancelling the form. The tests read
 * the journal for order and the fake's calls for what the shell was told.
 */
#include "kit/Screen.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// The add button as the shell keeps it, from what screens tell it.
class AddButton : public controllerProtocol {
public:
    // Each field holds what the shell would show. calls keeps every state change in order, so a
    // test can count repeats.
    bool enabled = true;
    QString title = QStringLiteral("Nouveau");
    QStringList calls;

    void changeStateAddEverythingBttn(bool on) override
    {
        enabled = on;
        // The bool goes in as a number, giving "state 1" or "state 0".
        calls.append(QStringLiteral("state %1").arg(on));
    }
    void changeAddEverythingBttnLabel(int feminine) override
    {
        // Any value other than 0 or 1 leaves the title as it was.
        if (feminine == 0 || feminine == 1)
            title = feminine ? QStringLiteral("Nouvelle") : QStringLiteral("Nouveau");
    }
    void resetAddEverythingBttn() override { title = QStringLiteral("Nouveau"); }
    void switchAddEverythingBttnToCancel() override { title = QStringLiteral("Annuler"); }
    void updateProfilButtonWithState(bool) override {}
    void applyToolbarTheme(QObject *) override {}
    void checkFormUpdateMenuItemPerformAction() override {}
    void openSupport(QObject *) override {}
};

// A small screen: a label of the dossier's name, a bottom selector whose
// first pane offers the add button, an entry form the button opens.
class NamesScreen : public Screen {
public:
    // behindGate is what preparesBehindGate reports. The tests pass true for a screen that must
    // still prepare when the context's flag is set.
    explicit NamesScreen(bool behindGate = false)
        : Screen(QStringLiteral("Noms"), true), behindGate_(behindGate)
    {
        label = new QLabel(this);
        segments = new SegmentedControl(this);
        segments->setLabels({QStringLiteral("Liste"), QStringLiteral("Graphique")});
    }
    SegmentedControl *bottomSegments() const override { return segments; }
    void switchBottomViews(QObject *) override
    {
        journal.append(QStringLiteral("switchBottomViews"));
        // The add button is on only for pane 0. Selecting pane 1 and switching turns it off, in
        // the fake and in isAddEnabled alike.
        setAddEnabled(segments->selectedSegment() == 0);
    }
    // It passes true while no form is open. The first call opens the form and the title becomes
    // Annuler; the second cancels it and the title returns to Nouveau.
    void addEverything(QObject *) override { setAddCancels(!isFormOpen()); }
    QStringList pdfReportNames() const override { return {QStringLiteral("noms")}; }

    QLabel *label = nullptr;
    SegmentedControl *segments = nullptr;
    QStringList journal;

protected:
    // showFirstBottomPane runs before the label is set. In the first test, pane 1 is selected
    // before showing and ends at 0, with switchBottomViews logged after prepare. The label shows
    // the file when there is one, otherwise the context date in ISO form, such as 2024-05-08.
    void prepare(QObject *) override
    {
        journal.append(QStringLiteral("prepare"));
        showFirstBottomPane(nullptr);
        label->setText(hasFile() ? file() : today().toString(Qt::ISODate));
    }
    // Emptying the label leaves nothing of the previous dossier on screen.
    void clearScreen() override
    {
        journal.append(QStringLiteral("clear"));
        label->clear();
    }
    bool preparesBehindGate() const override { return behindGate_; }

private:
    bool behindGate_;
};

} // namespace

TEST(Screen, AShowingPreparesFromTheDossierAndTheFirstBottomPane)
{
    AddButton button;
    NamesScreen screen;
    screen.setProtocols({&button});
    screen.segments->setSelectedSegment(1);
    screen.showScreen({QStringLiteral("/d/a.tm4"), false, QDate(2024, 5, 7)}, nullptr);
    EXPECT_EQ(screen.journal, QStringList({"prepare", "switchBottomViews"}));
    EXPECT_EQ(screen.label->text(), QStringLiteral("/d/a.tm4"));
    EXPECT_EQ(screen.segments->selectedSegment(), 0);
    EXPECT_TRUE(screen.hasFile());
    EXPECT_EQ(screen.today(), QDate(2024, 5, 7));
    // The screen's state on showing comes first, then what its panes say.
    EXPECT_EQ(button.calls, QStringList({"state 1", "state 1"}));
}

TEST(Screen, NoDossierClearsThenPreparesWithoutFile)
{
    NamesScreen screen;
    screen.showScreen({QStringLiteral("/d/a.tm4"), false, QDate(2024, 5, 7)}, nullptr);
    screen.journal.clear();
    // A context without a path clears first, then prepares with the new date.
    screen.showScreen({QString(), false, QDate(2024, 5, 8)}, nullptr);
    EXPECT_EQ(screen.journal, QStringList({"clear", "prepare", "switchBottomViews"}));
    EXPECT_EQ(screen.label->text(), QStringLiteral("2024-05-08"));
    EXPECT_FALSE(screen.hasFile());
}

TEST(Screen, BehindTheGateNothingOfTheDossierIsPrepared)
{
    AddButton button;
    NamesScreen screen;
    screen.setProtocols({&button});
    screen.showScreen({QStringLiteral("/d/a.tm4"), false, {}}, nullptr);
    screen.journal.clear();
    button.calls.clear();
    // With the flag set, a screen that does not prepare behind the gate only clears. It drops its
    // file and tells the button nothing.
    screen.showScreen({QStringLiteral("/d/a.tm4"), true, {}}, nullptr);
    EXPECT_EQ(screen.journal, QStringList({"clear"}));
    EXPECT_TRUE(screen.label->text().isEmpty());
    EXPECT_FALSE(screen.hasFile());
    EXPECT_TRUE(button.calls.isEmpty());

    // The file manager shows its list behind the gate.
    NamesScreen files(true);
    files.showScreen({QStringLiteral("/d/a.tm4"), true, QDate(2024, 1, 2)}, nullptr);
    EXPECT_EQ(files.journal, QStringList({"prepare", "switchBottomViews"}));
    // The label shows the date, not the path: behind the gate this screen has no file even though
    // it prepares.
    EXPECT_EQ(files.label->text(), QStringLiteral("2024-01-02"));
}

TEST(Screen, AChangeOfDossierWhileHiddenClearsWhatNoLongerBelongs)
{
    NamesScreen screen;
    screen.showScreen({QStringLiteral("/d/a.tm4"), false, {}}, nullptr);
    screen.journal.clear();
    screen.updateContext({QStringLiteral("/d/a.tm4"), false, QDate(2024, 2, 2)});
    // The same path with only a new date changes nothing for a hidden screen.
    EXPECT_TRUE(screen.journal.isEmpty());
    screen.updateContext({QStringLiteral("/d/a.tm4"), true, {}});
    screen.updateContext({QString(), false, {}});
    // Setting the flag clears, and dropping the path clears again, one entry each.
    EXPECT_EQ(screen.journal, QStringList({"clear", "clear"}));
}

TEST(Screen, TheAddButtonOpensAndCancelsTheFormThroughTheShell)
{
    AddButton button;
    NamesScreen screen;
    screen.setProtocols({&button});
    screen.showScreen({QStringLiteral("/d/a.tm4"), false, {}}, nullptr);
    screen.addEverything(nullptr);
    EXPECT_EQ(button.title, QStringLiteral("Annuler"));
    EXPECT_EQ(screen.addTitle(), QStringLiteral("Annuler"));
    EXPECT_TRUE(screen.isFormOpen());
    screen.addEverything(nullptr);
    EXPECT_EQ(button.title, QStringLiteral("Nouveau"));
    EXPECT_EQ(screen.addTitle(), QStringLiteral("Nouveau"));

    screen.segments->setSelectedSegment(1);
    screen.switchBottomViews(nullptr);
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(screen.isAddEnabled());
    EXPECT_EQ(screen.pdfReportNames(), QStringList({"noms"}));
}
