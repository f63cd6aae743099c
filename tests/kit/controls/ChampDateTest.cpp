#include "kit/controls/ChampDate.h"

#include "ScriptedPresenter.h"

#include "base/Saisie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QDate kAffichee(2026, 12, 15);
// The day the tests run on, as the field counts two-digit years from it.
const QDate kAujourdhui(2026, 6, 15);

// A window with a date field showing 15/12/2026 and a field after it.
struct Fenetre {
    explicit Fenetre(ChampDate::Vide vide = ChampDate::Vide::Refusee)
    {
        auto *layout = new QVBoxLayout(&fenetre);
        champ = new ChampDate(QStringLiteral("Début"), &fenetre, vide);
        suivant = new QLineEdit(&fenetre);
        enregistrer = new QPushButton(QStringLiteral("Enregistrer"), &fenetre);
        layout->addWidget(champ);
        layout->addWidget(suivant);
        layout->addWidget(enregistrer);
        champ->setDate(kAffichee);
        champ->setAujourdhui(kAujourdhui);
        fenetre.show();
        fenetre.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }
    QLineEdit *texte() const { return champ->findChild<QLineEdit *>(); }
    // Leaves the field with Tab and lets a refusal be told.
    void quitte()
    {
        QTest::keyClick(champ, Qt::Key_Tab);
        QTest::qWait(10);
        QCoreApplication::processEvents();
    }

    QWidget fenetre;
    ChampDate *champ = nullptr;
    QLineEdit *suivant = nullptr;
    QPushButton *enregistrer = nullptr;
};

struct Cas {
    const char *tape;
    QDate attendue;  // invalid: refused
    const char *message;
};

} // namespace

TEST(ChampDate, ATypedDateIsTakenWholeWhereverTheCursorStandsAndAnImpossibleOneIsRefusedByName)
{
    const Cas cas[] = {
        {"01/01/2025", QDate(2025, 1, 1), nullptr},
        {"29/02/2024", QDate(2024, 2, 29), nullptr},
        {"5/3/2024", QDate(2024, 3, 5), nullptr},
        {"1/3/2024", QDate(2024, 3, 1), nullptr},
        {"01/03/24", QDate(2024, 3, 1), nullptr},
        {"1/1/25", QDate(2025, 1, 1), nullptr},
        {"12/05/58", QDate(1958, 5, 12), nullptr},  // two digits: up to twenty years ahead
        {"01.03.2024", QDate(2024, 3, 1), nullptr},
        {"31/02/2025", QDate(), "La date « Début » n'existe pas : 31/02/2025."},
        {"00/01/2025", QDate(), "La date « Début » n'existe pas : 00/01/2025."},
        {"29/02/2025", QDate(), "La date « Début » n'existe pas : 29/02/2025."},
        {"15/13/2025", QDate(), "La date « Début » n'existe pas : 15/13/2025."},
        {"1/3/202",
         QDate(),
         "La date « Début » est incomplète : écrivez le jour, le mois et l'année, par exemple 01/03/2024."},
    };
    // The field entered with Tab (all selected), then clicked into each part.
    const int curseurs[] = {-1, 0, 4, 8};
    for (const Cas &c : cas) {
        for (const int curseur : curseurs) {
            SCOPED_TRACE(testing::Message() << c.tape << " cursor " << curseur);
            ScriptedPresenter presenter;
            Fenetre f;
            QSignalSpy changements(f.champ, &QDateEdit::dateChanged);
            if (curseur < 0) {
                f.suivant->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(f.suivant, Qt::Key_Backtab);
            } else {
                f.champ->setFocus(Qt::MouseFocusReason);
                f.texte()->setCursorPosition(curseur);
            }
            ASSERT_TRUE(f.champ->hasFocus());
            QTest::keyClicks(f.champ, QString::fromUtf8(c.tape));
            f.quitte();
            if (c.attendue.isValid()) {
                EXPECT_EQ(f.champ->date(), c.attendue);
                EXPECT_EQ(f.texte()->text(), c.attendue.toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_TRUE(presenter.alerts.isEmpty());
                EXPECT_TRUE(f.suivant->hasFocus());
                EXPECT_GE(changements.count(), 1);
            } else {
                // Told by name, the text left as typed for the user to mend, the
                // focus kept, and the date shown before left as it was.
                ASSERT_EQ(presenter.alerts.size(), 1);
                EXPECT_EQ(presenter.alerts.first().message, QString::fromUtf8(c.message));
                EXPECT_EQ(f.texte()->text(), QString::fromUtf8(c.tape));
                EXPECT_TRUE(f.champ->hasFocus());
                EXPECT_EQ(f.champ->date(), kAffichee);
                EXPECT_EQ(changements.count(), 0);
                EXPECT_FALSE(ChampDate::valables({f.champ}));
                EXPECT_EQ(presenter.alerts.size(), 2);
            }
        }
    }
}

// The hundred years that end twenty years after the year of the day the field
// counts from, whatever the clock says.
TEST(ChampDate, ATwoDigitYearIsInTheHundredYearsEndingTwentyYearsAfterToday)
{
    const struct {
        QDate aujourdhui;
        const char *tape;
        QDate attendue;
    } cas[] = {
        {QDate(2026, 6, 15), "12/05/58", QDate(1958, 5, 12)},
        {QDate(2026, 6, 15), "1/1/46", QDate(2046, 1, 1)},
        {QDate(2026, 6, 15), "1/1/47", QDate(1947, 1, 1)},
        {QDate(2026, 6, 15), "1/1/00", QDate(2000, 1, 1)},
        {QDate(2038, 1, 1), "12/05/58", QDate(2058, 5, 12)},
        {QDate(2038, 1, 1), "12/05/59", QDate(1959, 5, 12)},
        {QDate(2081, 12, 31), "1/1/01", QDate(2101, 1, 1)},
        {QDate(2081, 12, 31), "1/1/02", QDate(2002, 1, 1)},
    };
    ScriptedPresenter presenter;
    Fenetre f;
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.tape << " on " << c.aujourdhui.toString(Qt::ISODate).toStdString());
        f.champ->setAujourdhui(c.aujourdhui);
        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.champ, QString::fromUtf8(c.tape));
        f.quitte();
        EXPECT_EQ(f.champ->date(), c.attendue);
    }
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

// A text that is no day stays as typed while its window is hidden and shown
// again (a pop-up window under an alert, a tab left): the stock field would
// put the last day taken back, and a save would write that day.
TEST(ChampDate, ARefusedTextOutlivesItsWindowHiddenAndShownAgain)
{
    ScriptedPresenter presenter;
    Fenetre f;
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("31/02/2025"));
    f.texte()->selectAll();
    EXPECT_TRUE(f.champ->texteNonPris());

    f.fenetre.hide();
    EXPECT_EQ(f.texte()->text(), QStringLiteral("31/02/2025"));
    f.fenetre.show();
    EXPECT_EQ(f.texte()->text(), QStringLiteral("31/02/2025"));
    EXPECT_EQ(f.texte()->selectedText(), QStringLiteral("31/02/2025"));
    EXPECT_EQ(f.champ->date(), kAffichee);
    EXPECT_TRUE(f.champ->texteNonPris());
    EXPECT_FALSE(ChampDate::valables({f.champ}));
    EXPECT_EQ(presenter.alertMessages(),
              QStringList{QStringLiteral("La date « Début » n'existe pas : 31/02/2025.")});

    // A date the screen sets meanwhile is what shows.
    f.fenetre.hide();
    f.champ->setDate(kAffichee);
    f.fenetre.show();
    EXPECT_EQ(f.texte()->text(), QStringLiteral("15/12/2026"));
    EXPECT_FALSE(f.champ->texteNonPris());

    // A day with a two-digit year is taken as the field hides.
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("3/4/25"));
    EXPECT_TRUE(f.champ->texteNonPris());
    f.fenetre.hide();
    f.fenetre.show();
    EXPECT_EQ(f.champ->date(), QDate(2025, 4, 3));
    EXPECT_EQ(f.texte()->text(), QStringLiteral("03/04/2025"));
    EXPECT_FALSE(f.champ->texteNonPris());
}

TEST(ChampDate, ReturnAndASaveRefuseWhatIsNoDayAndTakeATypedDayBeforeTheFieldIsLeft)
{
    ScriptedPresenter presenter;
    Fenetre f;
    f.champ->setFocus(Qt::MouseFocusReason);
    QSignalSpy fins(f.champ, &QAbstractSpinBox::editingFinished);

    QTest::keyClicks(f.champ, QStringLiteral("31/04/2025"));
    QTest::keyClick(f.champ, Qt::Key_Return);
    ASSERT_EQ(presenter.alertMessages(), QStringList{QStringLiteral("La date « Début » n'existe pas : 31/04/2025.")});
    EXPECT_EQ(fins.count(), 0);
    EXPECT_EQ(f.champ->date(), kAffichee);

    // The save asked while the field still holds its text: refused, and said once.
    EXPECT_FALSE(ChampDate::valables({f.suivant, f.champ}));
    EXPECT_EQ(presenter.alerts.size(), 2);

    // Typed again and saved without leaving the field: the day typed, nothing said.
    QTest::keyClicks(f.champ, QStringLiteral("1/5/25"));
    EXPECT_TRUE(ChampDate::valables({f.champ}));
    EXPECT_EQ(f.champ->date(), QDate(2025, 5, 1));
    EXPECT_EQ(f.texte()->text(), QStringLiteral("01/05/2025"));
    EXPECT_EQ(presenter.alerts.size(), 2);
}

// A screen derives other fields from the date it is sent (a period's end from
// its start): Return and the focus send nothing while the day stays the same.
TEST(ChampDate, ReturnSendsTheDateOnlyWhenItBecomesAnotherDay)
{
    ScriptedPresenter presenter;
    for (const ChampDate::Vide vide : {ChampDate::Vide::Refusee, ChampDate::Vide::Permise}) {
        Fenetre f(vide);
        f.champ->setDateChoisie(vide == ChampDate::Vide::Permise ? QDate() : kAffichee);
        QSignalSpy envois(f.champ, &QDateEdit::dateChanged);
        f.champ->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.champ, Qt::Key_Return);
        f.quitte();
        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.champ, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(envois.count(), 0);

        // A day typed is sent as it is taken, once; Return after it, nothing more.
        QTest::keyClicks(f.champ, QStringLiteral("03/04/2025"));
        ASSERT_EQ(envois.count(), 1);
        QTest::keyClick(f.champ, Qt::Key_Return);
        EXPECT_EQ(envois.count(), 1);
        EXPECT_EQ(f.champ->date(), QDate(2025, 4, 3));

        // A two-digit year is taken by Return, and sent then.
        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.champ, QStringLiteral("5/6/25"));
        EXPECT_EQ(envois.count(), 1);
        QTest::keyClick(f.champ, Qt::Key_Return);
        ASSERT_EQ(envois.count(), 2);
        EXPECT_EQ(envois.last().first().toDate(), QDate(2025, 6, 5));
        QTest::keyClick(f.champ, Qt::Key_Return);
        f.quitte();
        EXPECT_EQ(envois.count(), 2);
        EXPECT_TRUE(presenter.alerts.isEmpty());
    }
}

TEST(ChampDate, ADayOutsideTheFieldsBoundsIsRefusedNotMovedToTheBound)
{
    ScriptedPresenter presenter;
    Fenetre f;
    f.champ->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("01/01/1850"));
    f.quitte();
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("01/01/3000"));
    f.quitte();
    EXPECT_EQ(presenter.alertMessages(),
              (QStringList{QStringLiteral("La date « Début » ne peut pas être avant le 01/01/1900."),
                           QStringLiteral("La date « Début » ne peut pas être après le 31/12/2999.")}));
    EXPECT_EQ(f.champ->date(), kAffichee);
}

TEST(ChampDate, ASaveClickedWhileTheTextIsNoDayTellsItOnce)
{
    ScriptedPresenter presenter;
    Fenetre f;
    int enregistrements = 0;
    QObject::connect(f.enregistrer, &QPushButton::clicked, [&] {
        if (ChampDate::valables({f.champ}))
            ++enregistrements;
    });
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("31/02/2025"));
    // The press gives the button the focus, the release clicks it.
    f.enregistrer->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(f.enregistrer, Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(enregistrements, 0);
    EXPECT_EQ(presenter.alerts.size(), 1);
    EXPECT_TRUE(f.champ->hasFocus());
}

TEST(ChampDate, TheCalendarReplacesWhateverWasTyped)
{
    ScriptedPresenter presenter;
    Fenetre f;
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("31/02/2025"));
    emit f.champ->calendarWidget()->clicked(QDate(2025, 2, 28));
    EXPECT_EQ(f.champ->date(), QDate(2025, 2, 28));
    EXPECT_EQ(f.texte()->text(), QStringLiteral("28/02/2025"));
    EXPECT_TRUE(ChampDate::valables({f.champ}));
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(ChampDate, TheArrowKeysStepThePartUnderTheCursor)
{
    ScriptedPresenter presenter;
    Fenetre f;
    f.champ->setDate(QDate(2024, 1, 31));
    f.champ->setFocus(Qt::MouseFocusReason);
    f.texte()->setCursorPosition(4);
    QTest::keyClick(f.champ, Qt::Key_Up);
    EXPECT_EQ(f.champ->date(), QDate(2024, 2, 29));
    QTest::keyClick(f.champ, Qt::Key_Up);
    EXPECT_EQ(f.champ->date(), QDate(2024, 3, 29));
    f.texte()->setCursorPosition(0);
    QTest::keyClick(f.champ, Qt::Key_Down);
    EXPECT_EQ(f.champ->date(), QDate(2024, 3, 28));
    f.texte()->setCursorPosition(9);
    QTest::keyClick(f.champ, Qt::Key_Down);
    EXPECT_EQ(f.champ->date(), QDate(2023, 3, 28));
}

TEST(ChampDate, AnEmptyAllowedFieldShowsAndReadsNoDateAndAnotherRefusesEmptiness)
{
    ScriptedPresenter presenter;
    {
        Fenetre f(ChampDate::Vide::Permise);
        f.champ->setDateChoisie(QDate());
        EXPECT_FALSE(f.champ->dateChoisie().isValid());
        EXPECT_TRUE(f.texte()->text().trimmed().isEmpty());

        f.champ->setDateChoisie(QDate(1990, 2, 3));
        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.champ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.champ, Qt::Key_Delete);
        f.quitte();
        EXPECT_FALSE(f.champ->dateChoisie().isValid());
        EXPECT_TRUE(f.texte()->text().trimmed().isEmpty());
        EXPECT_TRUE(presenter.alerts.isEmpty());

        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(f.champ, QStringLiteral("3/2/1990"));
        f.quitte();
        EXPECT_EQ(f.champ->dateChoisie(), QDate(1990, 2, 3));
        EXPECT_TRUE(presenter.alerts.isEmpty());
    }
    {
        Fenetre f;
        f.champ->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.champ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.champ, Qt::Key_Delete);
        f.quitte();
        EXPECT_EQ(presenter.alertMessages(),
                  QStringList{QStringLiteral("La date « Début » est incomplète : écrivez le jour, le mois et "
                                             "l'année, par exemple 01/03/2024.")});
        EXPECT_EQ(f.champ->date(), kAffichee);
    }
}

// What the command-line tool refuses of a date, in these words, is what such a field refuses.
TEST(ChampDate, AFieldWithoutBoundsOfItsOwnTakesTheDaysTheToolTakes)
{
    ScriptedPresenter presenter;
    Fenetre f;
    EXPECT_EQ(f.champ->minimumDate(), saisie::premierJour());
    EXPECT_EQ(f.champ->maximumDate(), saisie::dernierJour());
    f.champ->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f.champ, QStringLiteral("13/09/1752"));
    f.quitte();
    EXPECT_EQ(presenter.alertMessages(),
              QStringList{saisie::refusDeLaDate(QStringLiteral("Début"), QDate(1752, 9, 13))});
}
