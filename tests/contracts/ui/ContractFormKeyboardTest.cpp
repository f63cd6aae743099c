// The contract form used with the keyboard alone: the dates typed into "Du"
// and "au" choose the worked days as the calendar does, the calendar picks
// its days with Entrée and Espace, and the form shows the days it will store.
#include "ContractsScreenTesting.h"

#include "contracts/ReglesContrats.h"
#include "contracts/ui/CalendrierPlage.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace contractstesting;

namespace {

// The screen shown on the dossier in its window, active, so that the keys reach its fields.
void montre(Ecran &e, const TestDossier &dossier)
{
    e.montre(dossier.path());
    e.fenetre->show();
    QApplication::setActiveWindow(e.fenetre.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.fenetre.get()));
}

// A new contract opened as the toolbar's "Nouveau" does.
void nouveauContrat(Ecran &e, const TestDossier &dossier)
{
    montre(e, dossier);
    e.screen->addEverything(nullptr);
}

void touche(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

void frappe(const QString &texte)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, texte);
}

// Tab, as often as it takes, until the field has the keyboard.
void tabulationJusqua(QWidget *champ)
{
    for (int i = 0; i < 40 && !champ->hasFocus(); ++i)
        touche(Qt::Key_Tab);
    ASSERT_TRUE(champ->hasFocus()) << champ->objectName().toStdString() << " is not reached with Tab";
}

QStringList jours(std::initializer_list<int> decembre)
{
    QStringList dates;
    for (int jour : decembre)
        dates.append(Functions::dateAffichee(QDate(2026, 12, jour)));
    return dates;
}

// A performer's contract from the 8th of December 2026 (or another first day), its worked days stored as given.
qint64 stocke(const DossierContrats &dossier, const QDate &fin, const QStringList &dates,
              const QDate &debut = QDate(2026, 12, 8))
{
    Contrat c;
    c.employeurId = 1;
    c.emploiId = 1;
    c.type = 1;
    c.abattementId = 1;
    c.debut = debut;
    c.fin = fin;
    c.datesTravaillees = reglescontrats::texteDatesTravaillees(dates);
    c.jours = int(dates.size());
    c.heures = c.jours * 12;
    c.anneeEncaissement = 2026;
    return dossier.ajoute(c);
}

QString enregistre(const TestDossier &dossier, qint64 id)
{
    return dossier.scalarText(QStringLiteral("SELECT c_debut_contrat || '|' || c_fin_contrat || '|' || "
                                             "c_dates_travaillees || '|' || c_nbre_jours || '|' || c_nbre_heures "
                                             "FROM contrats WHERE c_id = ?;"),
                              {id});
}

// Whether the calendar draws that day of its month page highlighted, as the user sees it.
bool surligne(CalendrierPlage *calendrier, const QDate &jour)
{
    calendrier->setCurrentPage(jour.year(), jour.month());
    auto *grille = calendrier->findChild<QAbstractItemView *>();
    const QImage image = grille->viewport()->grab().toImage();
    const QColor fond = calendrier->palette().color(QPalette::Highlight);
    QAbstractItemModel *cases = grille->model();
    for (int row = 0; row < cases->rowCount(); ++row)
        for (int column = 0; column < cases->columnCount(); ++column) {
            const QModelIndex index = cases->index(row, column);
            // The first cell of that number on a page is in its month below the 23rd.
            if (cases->data(index).toString() != QString::number(jour.day()))
                continue;
            const QRect cellule = grille->visualRect(index);
            const QPoint bord(cellule.left() + 2, cellule.center().y());
            return image.pixelColor(bord * image.devicePixelRatio()) == fond;
        }
    ADD_FAILURE() << "no cell for " << jour.toString(Qt::ISODate).toStdString();
    return false;
}

TEST(ContractFormKeyboard, ANewContractTypedWithTheKeyboardSavesTheDaysOfItsDates)
{
    DossierContrats dossier;
    Ecran e(QDate(2026, 11, 20));
    nouveauContrat(e, dossier);

    tabulationJusqua(e.screen->contratsDateDebut());
    frappe(QStringLiteral("10/12/2026"));
    touche(Qt::Key_Tab);
    frappe(QStringLiteral("12/12/2026"));
    EXPECT_EQ(e.screen->datesTravaillees(), jours({10, 11, 12}));
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("3"));
    EXPECT_EQ(e.screen->contratsJoursLbl()->text(), QStringLiteral("jours"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("36"));
    EXPECT_FALSE(e.screen->contratsEffectue()->isOn());   // a contract to come
    EXPECT_EQ(e.screen->anneeEncaissement()->currentText(), QStringLiteral("2026"));
    EXPECT_TRUE(surligne(e.screen->calendrier(), QDate(2026, 12, 11)));
    EXPECT_FALSE(surligne(e.screen->calendrier(), e.aujourdhui));

    tabulationJusqua(e.screen->contratsSalaireBrut());
    frappe(QStringLiteral("450"));
    tabulationJusqua(e.screen->contratsSalaireNet());
    frappe(QStringLiteral("350"));
    touche(Qt::Key_Return);

    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 1);
    const qint64 id = dossier.scalarInt(QStringLiteral("SELECT c_id FROM contrats;"));
    EXPECT_EQ(enregistre(dossier, id),
              QStringLiteral("2026-12-10 00:00:00.000|2026-12-12 00:00:00.000|10/12/2026,11/12/2026,12/12/2026|3|36"));
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats;")), 450.0);
    EXPECT_TRUE(e.screen->isRightViewCollapsed());
}

// A stored contract from the 8th to the 11th, corrected by typing one of its dates, then Return.
TEST(ContractFormKeyboard, AContractsDatesCorrectedByTypingKeepTheWorkedDaysInside)
{
    const struct {
        const char *nom;
        QStringList stockes;     // the worked days stored
        bool debut;              // the start typed, else the end
        const char *tape;
        const char *enregistre;  // what the save stores
    } cas[] = {
        {"a day picked past the new end", jours({8, 10, 11}), false, "10/12/2026",
         "2026-12-08 00:00:00.000|2026-12-10 00:00:00.000|08/12/2026,10/12/2026|2|24"},
        {"a day picked before the new start", jours({8, 10, 11}), true, "09/12/2026",
         "2026-12-09 00:00:00.000|2026-12-11 00:00:00.000|10/12/2026,11/12/2026|2|24"},
        {"the days picked all inside a longer contract", jours({8, 10, 11}), false, "13/12/2026",
         "2026-12-08 00:00:00.000|2026-12-13 00:00:00.000|08/12/2026,10/12/2026,11/12/2026|3|36"},
        {"every day of the contract, shortened", jours({8, 9, 10, 11}), false, "09/12/2026",
         "2026-12-08 00:00:00.000|2026-12-09 00:00:00.000|08/12/2026,09/12/2026|2|24"},
        {"every day of the contract, lengthened", jours({8, 9, 10, 11}), false, "13/12/2026",
         "2026-12-08 00:00:00.000|2026-12-13 00:00:00.000|08/12/2026,09/12/2026,10/12/2026,11/12/2026,"
         "12/12/2026,13/12/2026|6|72"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        DossierContrats dossier;
        const qint64 id = stocke(dossier, QDate(2026, 12, 11), c.stockes);
        Ecran e(QDate(2026, 12, 20));
        montre(e, dossier);
        ASSERT_TRUE(e.screen->selectionneContrat(id));
        e.screen->edit(nullptr);
        EXPECT_EQ(e.screen->datesTravaillees(), c.stockes);

        e.screen->contratsDateDebut()->setFocus(Qt::TabFocusReason);
        if (!c.debut)
            touche(Qt::Key_Tab);
        frappe(QString::fromLatin1(c.tape));
        touche(Qt::Key_Return);
        EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(enregistre(dossier, id), QString::fromLatin1(c.enregistre));
    }
}

// Both dates of a stored contract corrected by typing, "Du" first or "au"
// first, then Return: the days are judged from those the contract held, so
// both orders store the same.
TEST(ContractFormKeyboard, BothDatesCorrectedStoreTheSameWhicheverIsTypedFirst)
{
    const struct {
        const char *nom;
        QDate debut, fin;         // the stored contract
        QStringList stockes;      // its worked days
        const char *du, *au;      // typed
        const char *enregistre;   // what the save stores, with the cash-in year
    } cas[] = {
        {"days picked one by one, the 9th left out", QDate(2026, 12, 8), QDate(2026, 12, 11), jours({8, 10, 11}),
         "10/12/2026", "14/12/2026",
         "2026-12-10 00:00:00.000|2026-12-14 00:00:00.000|10/12/2026,11/12/2026|2|24|2026"},
        {"every day of the contract, moved and lengthened", QDate(2026, 12, 8), QDate(2026, 12, 11),
         jours({8, 9, 10, 11}), "10/12/2026", "14/12/2026",
         "2026-12-10 00:00:00.000|2026-12-14 00:00:00.000|10/12/2026,11/12/2026,12/12/2026,13/12/2026,"
         "14/12/2026|5|60|2026"},
        {"days picked, none inside the new dates", QDate(2026, 12, 8), QDate(2026, 12, 11), jours({8, 10, 11}),
         "12/12/2026", "14/12/2026",
         "2026-12-12 00:00:00.000|2026-12-14 00:00:00.000|12/12/2026,13/12/2026,14/12/2026|3|36|2026"},
        {"days picked, the end moved into the next year", QDate(2026, 12, 28), QDate(2026, 12, 31),
         jours({28, 30, 31}), "30/12/2026", "05/01/2027",
         "2026-12-30 00:00:00.000|2027-01-05 00:00:00.000|30/12/2026,31/12/2026|2|24|2027"},
    };
    for (const auto &c : cas) {
        for (const bool duDAbord : {true, false}) {
            SCOPED_TRACE(std::string(c.nom) + (duDAbord ? ", « Du » first" : ", « au » first"));
            DossierContrats dossier;
            const qint64 id = stocke(dossier, c.fin, c.stockes, c.debut);
            Ecran e(QDate(2026, 12, 20));
            montre(e, dossier);
            ASSERT_TRUE(e.screen->selectionneContrat(id));
            e.screen->edit(nullptr);
            if (duDAbord) {
                e.screen->contratsDateDebut()->setFocus(Qt::TabFocusReason);
                frappe(QString::fromLatin1(c.du));
                touche(Qt::Key_Tab);
                frappe(QString::fromLatin1(c.au));
            } else {
                e.screen->contratsDateFin()->setFocus(Qt::TabFocusReason);
                frappe(QString::fromLatin1(c.au));
                touche(Qt::Key_Backtab, Qt::ShiftModifier);
                frappe(QString::fromLatin1(c.du));
            }
            touche(Qt::Key_Return);
            EXPECT_TRUE(e.presenter.alerts.isEmpty())
                << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(enregistre(dossier, id) + QStringLiteral("|")
                          + dossier.scalarText(QStringLiteral("SELECT c_annee_encaissement FROM contrats WHERE c_id = ?;"),
                                               {id}),
                      QString::fromLatin1(c.enregistre));
        }
    }
}

// A correction lasts from the days the form was given (a contract loaded, a
// calendar pick, days removed) until the form sets its days again: a date
// typed back gives back the days picked, what the user typed meanwhile stays
// unless the days change it, and after a pick or a removal the dates typed
// are judged from the new days.
TEST(ContractFormKeyboard, TypedDatesAreJudgedFromTheDaysTheFormWasLastGiven)
{
    DossierContrats dossier;
    const qint64 id = stocke(dossier, QDate(2026, 12, 11), jours({8, 10, 11}));
    Ecran e(QDate(2026, 12, 20));
    montre(e, dossier);
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    // Entered anew, so that what is typed replaces the date.
    const auto tapeLaDate = [&e](ChampDate *champ, const char *date) {
        e.screen->contratsSalaireBrut()->setFocus(Qt::TabFocusReason);
        champ->setFocus(Qt::TabFocusReason);
        frappe(QString::fromLatin1(date));
    };

    tapeLaDate(e.screen->contratsDateDebut(), "10/12/2026");
    ASSERT_EQ(e.screen->datesTravaillees(), jours({10, 11}));
    // Hours typed meanwhile stay while the days and their count stay.
    tape(e.screen->contratsHeures(), QStringLiteral("20"));
    tapeLaDate(e.screen->contratsDateFin(), "14/12/2026");
    EXPECT_EQ(e.screen->datesTravaillees(), jours({10, 11}));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("20"));
    tapeLaDate(e.screen->contratsDateDebut(), "08/12/2026");
    EXPECT_EQ(e.screen->datesTravaillees(), jours({8, 10, 11}));
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("3"));
    EXPECT_EQ(e.screen->contratsHeures()->text(), QStringLiteral("36"));

    // Every day from the 8th to the 14th picked in the calendar: they follow the dates as a range.
    e.screen->calendrier()->choisit(QDate(2026, 12, 8), 6);
    tapeLaDate(e.screen->contratsDateDebut(), "10/12/2026");
    EXPECT_EQ(e.screen->datesTravaillees(), jours({10, 11, 12, 13, 14}));

    // The 12th removed: the days are picked one by one again.
    e.screen->contratTabs()->setCurrentIndex(1);
    e.screen->workingDaysList()->selectRow(2);
    e.screen->deleteWorkingDays(nullptr);
    ASSERT_EQ(e.screen->datesTravaillees(), jours({10, 11, 13, 14}));
    e.screen->contratTabs()->setCurrentIndex(0);
    tapeLaDate(e.screen->contratsDateDebut(), "11/12/2026");
    EXPECT_EQ(e.screen->datesTravaillees(), jours({11, 13, 14}));
    tapeLaDate(e.screen->contratsDateFin(), "13/12/2026");
    EXPECT_EQ(e.screen->datesTravaillees(), jours({11, 13}));
    EXPECT_EQ(e.screen->contratsJours()->text(), QStringLiteral("2"));
}

// From the list, Tab leaves it for the buttons below it, and "Modifier"
// opens the selected contract: a contract is corrected without the mouse.
TEST(ContractFormKeyboard, FromTheListTabReachesModifierWhichOpensTheContract)
{
    DossierContrats dossier;
    const qint64 id = stocke(dossier, QDate(2026, 12, 11), jours({8, 9, 10, 11}));
    Ecran e(QDate(2026, 12, 20));
    montre(e, dossier);
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->contratsListe()->setFocus(Qt::TabFocusReason);

    tabulationJusqua(e.screen->editBttn());
    touche(Qt::Key_Space);
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_EQ(e.screen->datesTravaillees(), jours({8, 9, 10, 11}));
}

// Days stored outside their contract's dates (as older saves could) are still
// refused, with what to do; correcting the dates by typing mends them.
TEST(ContractFormKeyboard, WorkedDaysOutsideTheDatesAreRefusedWithWhatToDo)
{
    DossierContrats dossier;
    const qint64 id = stocke(dossier, QDate(2026, 12, 9), jours({8, 9, 10}));
    const QString avant = enregistre(dossier, id);
    Ecran e(QDate(2026, 12, 20));
    montre(e, dossier);
    ASSERT_TRUE(e.screen->selectionneContrat(id));
    e.screen->edit(nullptr);
    e.screen->contratsSalaireBrut()->setFocus(Qt::TabFocusReason);
    touche(Qt::Key_Return);
    ASSERT_EQ(e.presenter.alerts.size(), 1);
    EXPECT_EQ(e.presenter.alerts[0].title, QStringLiteral("Gestion des contrats"));
    EXPECT_EQ(e.presenter.alerts[0].message,
              QStringLiteral("Les jours travaillés doivent être compris entre la date de début et la date de fin du "
                             "contrat. Choisissez-les dans le calendrier ou corrigez les dates « Du » et « au »."));
    EXPECT_EQ(enregistre(dossier, id), avant);
    EXPECT_EQ(e.screen->etatEditionDonnees(), QStringLiteral("modif"));

    e.presenter.alerts.clear();
    e.screen->contratsDateFin()->setFocus(Qt::TabFocusReason);
    frappe(QStringLiteral("10/12/2026"));
    touche(Qt::Key_Return);
    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(enregistre(dossier, id),
              QStringLiteral("2026-12-08 00:00:00.000|2026-12-10 00:00:00.000|08/12/2026,09/12/2026,10/12/2026|3|36"));
}

TEST(ContractFormKeyboard, TheCalendarPicksTheDayUnderItsCursorWithEntreeOrEspaceAndTheLastDayWithMaj)
{
    DossierContrats dossier;
    Ecran e(QDate(2026, 12, 8));
    nouveauContrat(e, dossier);
    CalendrierPlage *calendrier = e.screen->calendrier();
    tabulationJusqua(calendrier);
    ASSERT_EQ(calendrier->selectedDate(), e.aujourdhui);

    const struct {
        const char *nom;
        std::vector<Qt::Key> deplacements;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        QStringList dates;
        const char *jours;
    } pas[] = {
        {"Entrée picks the day under the cursor", {Qt::Key_Right, Qt::Key_Right}, Qt::Key_Return, Qt::NoModifier,
         jours({10}), "1"},
        {"Maj + Espace picks the last day", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, Qt::Key_Space,
         Qt::ShiftModifier, jours({10, 11, 12, 13}), "4"},
        {"Espace picks one day", {Qt::Key_Left}, Qt::Key_Space, Qt::NoModifier, jours({12}), "1"},
        {"Maj + Entrée a week later", {Qt::Key_Down}, Qt::Key_Return, Qt::ShiftModifier,
         jours({12, 13, 14, 15, 16, 17, 18, 19}), "8"},
        {"Maj + Entrée before the first day starts a new range", {Qt::Key_Up, Qt::Key_Up}, Qt::Key_Enter,
         Qt::ShiftModifier, jours({5}), "1"},
    };
    for (const auto &p : pas) {
        SCOPED_TRACE(p.nom);
        for (Qt::Key deplacement : p.deplacements)
            touche(deplacement);
        touche(p.touche, p.modificateurs);
        EXPECT_EQ(e.screen->datesTravaillees(), p.dates);
        EXPECT_EQ(e.screen->contratsJours()->text(), QString::fromLatin1(p.jours));
        EXPECT_EQ(e.screen->contratsDateDebut()->date(), Functions::dateDepuisAffichage(p.dates.first()));
        EXPECT_EQ(e.screen->contratsDateFin()->date(), Functions::dateDepuisAffichage(p.dates.last()));
        EXPECT_TRUE(calendrier->hasFocus());
    }
    // Entrée in the calendar picks a day, it does not save the contract.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 0);
    EXPECT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(e.screen->isRightViewCollapsed());
}

TEST(ContractFormKeyboard, TheUnitAfterTheDaysFollowsTheCountTyped)
{
    DossierContrats dossier;
    Ecran e;
    nouveauContrat(e, dossier);
    const struct {
        const char *tape;
        const char *unite;
    } cas[] = {{"3", "jours"}, {"1", "jour"}, {"0", "jour"}, {"12", "jours"}, {"2,5", "jours"}, {"1,5", "jour"}};
    tabulationJusqua(e.screen->contratsJours());
    for (const auto &c : cas) {
        // Entered again as with Maj + Tab: what is typed replaces the count.
        e.screen->contratsJours()->setFocus(Qt::BacktabFocusReason);
        frappe(QString::fromLatin1(c.tape));
        touche(Qt::Key_Tab);
        EXPECT_EQ(e.screen->contratsJours()->text(), QString::fromLatin1(c.tape));
        EXPECT_EQ(e.screen->contratsJoursLbl()->text(), QString::fromLatin1(c.unite)) << c.tape;
    }
}

TEST(ContractFormKeyboard, TheCalendarShowsTheDaysThatWillBeStored)
{
    DossierContrats dossier;
    Ecran e(QDate(2026, 12, 20));
    nouveauContrat(e, dossier);
    CalendrierPlage *calendrier = e.screen->calendrier();
    calendrier->choisit(QDate(2026, 12, 8), 3);
    for (int jour = 8; jour <= 11; ++jour)
        EXPECT_TRUE(surligne(calendrier, QDate(2026, 12, jour))) << jour;

    // The 9th removed under "Jours et notes".
    e.screen->contratTabs()->setCurrentIndex(1);
    e.screen->workingDaysList()->selectRow(1);
    e.screen->deleteWorkingDays(nullptr);
    ASSERT_EQ(e.screen->datesTravaillees(), jours({8, 10, 11}));
    e.screen->contratTabs()->setCurrentIndex(0);
    EXPECT_FALSE(surligne(calendrier, QDate(2026, 12, 9)));
    for (int jour : {8, 10, 11})
        EXPECT_TRUE(surligne(calendrier, QDate(2026, 12, jour))) << jour;

    // Saved, then loaded from the list: the calendar shows the days stored.
    e.screen->contratsValider(nullptr);
    ASSERT_TRUE(e.presenter.alerts.isEmpty()) << e.presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(e.screen->selectionneContrat(dossier.scalarInt(QStringLiteral("SELECT c_id FROM contrats;"))));
    e.screen->edit(nullptr);
    EXPECT_FALSE(surligne(calendrier, QDate(2026, 12, 9)));
    EXPECT_TRUE(surligne(calendrier, QDate(2026, 12, 10)));
    EXPECT_FALSE(surligne(calendrier, e.aujourdhui));
}

} // namespace
