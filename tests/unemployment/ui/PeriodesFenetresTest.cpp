// The new-period assistant and the periods window: the dates they propose,
// what they write, what they refuse, and the dashboard told after a change.
#include "EcransTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"

#include "base/CredentialStore.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <tuple>

using namespace ecranstesting;
using namespace Qt::StringLiterals;

namespace {

class Periodes : public ::testing::Test {
protected:
    void SetUp() override { ouvreCommeLApplication(dossier); }
    int nombreDePeriodes() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM periodes;")); }
    // The assistant or the periods window on the dossier, as the application hands it over.
    template <class Fenetre> void prepare(Fenetre &fenetre)
    {
        fenetre.setFile(dossier.path());
        fenetre.setDelegate(&shell);
        fenetre.setAujourdhui(QDate(2024, 3, 10));
    }

    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 3, 10)}};
    FauxShell shell;
};

} // namespace

TEST_F(Periodes, LAssistantProposeUnAnEtCreeLaPeriode)
{
    NewPeriodAssistantWindowController assistant;
    prepare(assistant);
    assistant.showWindow(nullptr);
    EXPECT_EQ(assistant.startDate()->date(), QDate(2024, 3, 10));
    EXPECT_EQ(assistant.endDate()->date(), QDate(2025, 3, 10));
    EXPECT_TRUE(assistant.SRJ()->isHidden());
    EXPECT_TRUE(assistant.autoUpdate()->isOn());
    // A start changed by hand: one day less.
    assistant.startDate()->setDate(QDate(2024, 3, 11));
    assistant.startDate()->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(assistant.endDate()->date(), QDate(2025, 3, 9));

    assistant.conges()->setText(QStringLiteral("12"));
    assistant.allocation()->setText(QStringLiteral("57,5"));
    assistant.createNewPeriod(nullptr);
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_EQ(nombreDePeriodes(), 2);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes ORDER BY p_id DESC LIMIT 1;")),
              QStringLiteral("Période du 10/03/2024 au 09/03/2025"));
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 57.5);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("tdbRefresh")});
    EXPECT_FALSE(assistant.isVisible());

    // The same dates again: told, nothing added, the dashboard still told.
    // Shown again, the window holds what the user left in it.
    assistant.showWindow(nullptr);
    EXPECT_EQ(assistant.conges()->text(), QStringLiteral("12"));
    EXPECT_EQ(assistant.allocation()->text(), QStringLiteral("57,5"));
    assistant.createNewPeriod(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Gestion des périodes"));
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("Cette période existe déjà."));
    EXPECT_EQ(nombreDePeriodes(), 2);
    EXPECT_EQ(shell.calls.size(), 2);
}

TEST_F(Periodes, LAssistantRefuseCeQuIlNePeutPasEcrire)
{
    NewPeriodAssistantWindowController assistant;
    prepare(assistant);
    assistant.showWindow(nullptr);

    assistant.endDate()->setDate(QDate(2024, 3, 1));
    assistant.createNewPeriod(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).message,
              QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));

    assistant.endDate()->setDate(QDate(2025, 3, 1));
    assistant.allocation()->setText(QStringLiteral("cinquante"));
    assistant.createNewPeriod(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(1).message, QStringLiteral("« Allocation journalière » doit être un nombre."));

    // Days no period holds: the dossier would no longer open.
    assistant.allocation()->setText(QStringLiteral("57,5"));
    assistant.conges()->setText(QStringLiteral("100001"));
    assistant.createNewPeriod(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 3);
    EXPECT_EQ(presenter.alerts.at(2).message,
              QStringLiteral("Les jours de congés payés, les jours de franchise salaires et le délai d'attente "
                             "doivent être compris entre 0 et 100\u202f000."));
    assistant.conges()->setText(QStringLiteral("12"));

    // Nor would it with an allowance no agency validates, once in the profile.
    for (const char *allocation : {"-3", "10 001"}) {
        assistant.allocation()->setText(QString::fromUtf8(allocation));
        assistant.createNewPeriod(nullptr);
    }
    ASSERT_EQ(presenter.alerts.size(), 5);
    EXPECT_EQ(presenter.alerts.at(3).message, QStringLiteral("« Allocation journalière » ne peut pas être négatif."));
    EXPECT_EQ(presenter.alerts.at(4).message,
              QStringLiteral("« Allocation journalière » ne peut pas dépasser 10\u202f000."));
    assistant.allocation()->setText(QStringLiteral("57,5"));

    // A profile the update cannot reach: told, and the period is not written either.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_id = 2;"));
    assistant.createNewPeriod(nullptr);
    ASSERT_EQ(presenter.alerts.size(), 6);
    EXPECT_EQ(presenter.alerts.at(5).title, QStringLiteral("Gestion des périodes"));
    EXPECT_EQ(presenter.alerts.at(5).message,
              QStringLiteral("Le profil n'a pas pu être mis à jour : rien n'a été enregistré."));

    // Nor a count that is no whole number: the refusal names its field.
    for (const auto &[champ, texte, message] :
         {std::tuple{assistant.conges(), "1x12", "« Jours de congés payés » doit être un nombre."},
          {assistant.franchiseSalaires(), "abc", "« Jours de franchise salaires » doit être un nombre."},
          {assistant.delaiAttente(), "deux", "« Délai d'attente » doit être un nombre."}}) {
        assistant.conges()->setText(QStringLiteral("12"));
        champ->setText(QString::fromUtf8(texte));
        assistant.createNewPeriod(nullptr);
        EXPECT_EQ(presenter.alerts.last().message, QString::fromUtf8(message));
        champ->setText(QStringLiteral("0"));
    }
    ASSERT_EQ(presenter.alerts.size(), 9);

    EXPECT_EQ(nombreDePeriodes(), 1);
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(assistant.isVisible());
    assistant.close();
}

TEST_F(Periodes, LaFenetreDesPeriodes)
{
    PeriodsManagementWindowController fenetre;
    prepare(fenetre);
    fenetre.periodsList();
    ASSERT_EQ(fenetre.dataSourcePeriodes().size(), 1);

    // Adding: a year from today proposed; the same dates refused.
    fenetre.showPopOver();
    EXPECT_EQ(fenetre.etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(fenetre.endDate()->date(), QDate(2025, 3, 10));
    fenetre.note()->setText(QStringLiteral("Nouvelle"));
    fenetre.savePeriod();
    EXPECT_EQ(fenetre.dataSourcePeriodes().size(), 2);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("tdbRefresh")});
    EXPECT_TRUE(fenetre.popOver()->isHidden());
    fenetre.showPopOver();
    fenetre.savePeriod();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("Cette période existe déjà."));
    EXPECT_EQ(nombreDePeriodes(), 2);

    // The current period: chosen, it loads without a word; its form opens
    // after a warning; it cannot be deleted.
    int courante = -1;
    for (int i = 0; i < fenetre.dataSourcePeriodes().size(); ++i)
        if (fenetre.dataSourcePeriodes().at(i).value(QStringLiteral("Id")).toInt() == 1)
            courante = i;
    fenetre.selectionneLigne(courante);
    EXPECT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(fenetre.idSelectedLine(), 1);
    fenetre.edit();
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts.at(1).title, QStringLiteral("Périodes"));
    EXPECT_EQ(presenter.alerts.at(1).message, QStringLiteral("Vous allez modifier la période en cours d'utilisation..."));
    EXPECT_EQ(fenetre.etatEditionDonnees(), QStringLiteral("modif"));
    EXPECT_TRUE(fenetre.popOver()->isVisible());
    fenetre.popOver()->hide();
    fenetre.deletePeriode();
    EXPECT_EQ(presenter.alerts.at(2).message,
              QStringLiteral("Cette période est en cours d'utilisation, vous ne pouvez pas la supprimer."));
    EXPECT_EQ(nombreDePeriodes(), 2);

    // Changing the other one: an end before its start, or days no period
    // holds, are refused, the form stays.
    fenetre.selectionneLigne(1 - courante);
    fenetre.edit();
    EXPECT_EQ(fenetre.etatEditionDonnees(), QStringLiteral("modif"));
    fenetre.endDate()->setDate(fenetre.startDate()->date().addDays(-1));
    fenetre.savePeriod();
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    EXPECT_TRUE(fenetre.popOver()->isVisible());
    fenetre.endDate()->setDate(QDate(2025, 1, 31));
    fenetre.franchiseSalaires()->setText(QStringLiteral("2147483648"));
    fenetre.savePeriod();
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral("Les jours de congés payés, les jours de franchise salaires et le délai d'attente "
                             "doivent être compris entre 0 et 100\u202f000."));
    EXPECT_TRUE(fenetre.popOver()->isVisible());
    EXPECT_NE(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = 2;")),
              QStringLiteral("Période du 10/03/2024 au 31/01/2025"));
    fenetre.franchiseSalaires()->setText(QStringLiteral("0"));
    fenetre.savePeriod();
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = 2;")),
              QStringLiteral("Période du 10/03/2024 au 31/01/2025"));
    EXPECT_TRUE(fenetre.popOver()->isHidden());

    // Deleting it, chosen from the keyboard after the current period: the
    // period deleted is the one the list shows chosen.
    int autre = -1;
    for (int i = 0; i < fenetre.dataSourcePeriodes().size(); ++i)
        if (fenetre.dataSourcePeriodes().at(i).value(QStringLiteral("Id")).toInt() != 1)
            autre = i;
    fenetre.selectionneLigne(1 - autre);
    const qsizetype alertes = presenter.alerts.size();
    fenetre.liste()->selectRow(autre);
    EXPECT_EQ(presenter.alerts.size(), alertes);
    EXPECT_EQ(fenetre.idSelectedLine(), 2);
    EXPECT_EQ(fenetre.endDate()->date(), QDate(2025, 1, 31));
    fenetre.deletePeriode();
    EXPECT_EQ(nombreDePeriodes(), 1);
    EXPECT_EQ(fenetre.dataSourcePeriodes().size(), 1);
    // After the list is refilled, choosing its first row loads it again.
    fenetre.liste()->selectRow(0);
    EXPECT_EQ(fenetre.idSelectedLine(), 1);

    // A new period's form starts from today but keeps the day counts of the period chosen before.
    dossier.exec(QStringLiteral("UPDATE periodes SET p_conges = 5, p_franchise_salaires = 6, p_attente = 7;"));
    fenetre.periodsList();
    fenetre.liste()->selectRow(0);
    fenetre.showPopOver();
    EXPECT_FALSE(fenetre.liste()->selectionModel()->hasSelection());
    EXPECT_EQ(fenetre.startDate()->date(), QDate(2024, 3, 10));
    EXPECT_EQ(fenetre.note()->text(), QString());
    EXPECT_EQ(QStringList({fenetre.conges()->text(), fenetre.franchiseSalaires()->text(),
                           fenetre.delaiAttente()->text()}),
              (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    fenetre.popOver()->hide();
}

// A save reads the list again and leaves no period highlighted: "Modifier…"
// and "Supprimer" go with the highlight, and a deletion asked all the same
// deletes none, not even the period the form held.
TEST_F(Periodes, UnEnregistrementNeLaissePasDePeriodeASupprimerSansLaChoisir)
{
    dossier.exec(QStringLiteral("INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) VALUES "
                                "('2020-01-01 00:00:00.000', '2020-12-31 00:00:00.000', 'Ancienne', ''), "
                                "('2021-01-01 00:00:00.000', '2021-12-31 00:00:00.000', 'Autre', '');"));
    PeriodsManagementWindowController fenetre;
    prepare(fenetre);
    fenetre.periodsList();
    int ancienne = -1;
    for (int i = 0; i < fenetre.dataSourcePeriodes().size(); ++i)
        if (fenetre.dataSourcePeriodes().at(i).value(QStringLiteral("Libelle")).toString() == u"Ancienne"_s)
            ancienne = i;
    ASSERT_GE(ancienne, 0);
    fenetre.liste()->selectRow(ancienne);
    EXPECT_FALSE(fenetre.deleteBttn()->isHidden());
    fenetre.edit();
    fenetre.note()->setText(QStringLiteral("Revue"));
    fenetre.savePeriod();

    EXPECT_FALSE(fenetre.liste()->selectionModel()->hasSelection());
    EXPECT_TRUE(fenetre.editBttn()->isHidden());
    EXPECT_TRUE(fenetre.deleteBttn()->isHidden());
    const int avant = nombreDePeriodes();
    fenetre.deletePeriode();
    EXPECT_EQ(nombreDePeriodes(), avant);
}

// A new period's form keeps the counts it holds, but a count the last save
// refused ("abc", "1e12") goes back to the one last loaded or saved: it is
// never stored, nor shown again on a new period.
TEST_F(Periodes, UnCompteRefuseNeRevientPasSurUneNouvellePeriode)
{
    PeriodsManagementWindowController fenetre;
    prepare(fenetre);
    dossier.exec(QStringLiteral("UPDATE periodes SET p_conges = 5, p_franchise_salaires = 6, p_attente = 7;"));
    fenetre.periodsList();
    fenetre.liste()->selectRow(0);
    const auto comptes = [&fenetre] {
        return QStringList{fenetre.conges()->text(), fenetre.franchiseSalaires()->text(),
                           fenetre.delaiAttente()->text()};
    };

    fenetre.showPopOver();
    ASSERT_EQ(comptes(), (QStringList{u"5"_s, u"6"_s, u"7"_s}));
    fenetre.startDate()->setDate(QDate(2025, 6, 1));
    fenetre.conges()->setText(QStringLiteral("abc"));
    fenetre.franchiseSalaires()->setText(QStringLiteral("1e12"));
    fenetre.delaiAttente()->setText(QStringLiteral("8"));
    fenetre.savePeriod();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Gestion des périodes"));
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("« Jours de congés payés » doit être un nombre."));
    EXPECT_EQ(nombreDePeriodes(), 1);
    EXPECT_TRUE(fenetre.popOver()->isVisible());
    fenetre.popOver()->hide();

    // Opened again: the refused texts are gone, the count typed and valid stays.
    fenetre.showPopOver();
    EXPECT_EQ(comptes(), (QStringList{u"5"_s, u"6"_s, u"8"_s}));
    fenetre.startDate()->setDate(QDate(2025, 6, 1));
    fenetre.franchiseSalaires()->setText(QStringLiteral("9"));
    fenetre.savePeriod();
    EXPECT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_conges || '/' || p_franchise_salaires || '/' || p_attente "
                                                "FROM periodes ORDER BY p_id DESC LIMIT 1;")),
              QStringLiteral("5/9/8"));

    // After a save, a refused count goes back to the one saved.
    fenetre.showPopOver();
    fenetre.franchiseSalaires()->setText(QStringLiteral("-1"));
    fenetre.savePeriod();
    EXPECT_EQ(presenter.alerts.size(), 2);
    fenetre.popOver()->hide();
    fenetre.showPopOver();
    EXPECT_EQ(comptes(), (QStringList{u"5"_s, u"9"_s, u"8"_s}));
    fenetre.popOver()->hide();
}

TEST_F(Periodes, ReturnEnregistreLaPeriodeEscapeFermeLeFormulaire)
{
    PeriodsManagementWindowController fenetre;
    prepare(fenetre);
    fenetre.periodsList();
    fenetre.show();

    fenetre.showPopOver();
    fenetre.note()->setText(QStringLiteral("Au clavier"));
    QTest::keyClick(fenetre.note(), Qt::Key_Return);
    EXPECT_EQ(nombreDePeriodes(), 2);
    EXPECT_TRUE(fenetre.popOver()->isHidden());

    fenetre.showPopOver();
    QTest::keyClick(fenetre.note(), Qt::Key_Escape);
    EXPECT_TRUE(fenetre.popOver()->isHidden());
    EXPECT_EQ(nombreDePeriodes(), 2);
    fenetre.close();
}

namespace {
// Notes what the window shows when an alert comes up.
class PresenterQuiRegarde : public ScriptedPresenter {
public:
    std::function<void()> aLAlerte;
    void alert(const QString &title, const QString &message, const QString &button1, const QString &button2,
               int style, QObject *window, std::function<void(int)> done) override
    {
        if (aLAlerte)
            aLAlerte();
        ScriptedPresenter::alert(title, message, button1, button2, style, window, std::move(done));
    }
};

// A double click on a row of the list, as a user makes it: an alert that comes
// up under the first press is modal and takes the rest of the double click.
void doubleClic(QTableView *liste, int ligne, const ScriptedPresenter &presenter)
{
    QWidget *surface = liste->viewport();
    const QPoint point = liste->visualRect(liste->model()->index(ligne, 0)).center();
    const qsizetype alertes = presenter.alerts.size();
    QTest::mousePress(surface, Qt::LeftButton, {}, point);
    QApplication::processEvents();
    if (presenter.alerts.size() != alertes)
        return;
    QTest::mouseRelease(surface, Qt::LeftButton, {}, point);
    QTest::mousePress(surface, Qt::LeftButton, {}, point);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, point);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, point);
}
} // namespace

// A double click does what "Modifier…" does, on the current period too: its
// warning comes once, then the form opens on it.
TEST_F(Periodes, UnDoubleClicOuvreLaPeriodeCommeModifier)
{
    PeriodsManagementWindowController fenetre;
    prepare(fenetre);
    fenetre.periodsList();
    fenetre.showPopOver();
    fenetre.startDate()->setDate(QDate(2022, 1, 3));
    fenetre.savePeriod();
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    ASSERT_EQ(fenetre.dataSourcePeriodes().size(), 2);

    PresenterQuiRegarde regarde;
    QStringList formulaireALAlerte;
    regarde.aLAlerte = [&] { formulaireALAlerte << (fenetre.popOver()->isVisible() ? u"ouvert"_s : u"fermé"_s); };
    for (int ligne = 0; ligne < 2; ++ligne) {
        const int id = fenetre.dataSourcePeriodes().at(ligne).value(QStringLiteral("Id")).toInt();
        SCOPED_TRACE(id);
        regarde.alerts.clear();
        fenetre.liste()->clearSelection();
        doubleClic(fenetre.liste(), ligne, regarde);
        QApplication::processEvents();
        EXPECT_TRUE(fenetre.popOver()->isVisible());
        EXPECT_EQ(fenetre.etatEditionDonnees(), QStringLiteral("modif"));
        EXPECT_EQ(fenetre.idSelectedLine(), id);
        if (id == 1) {
            ASSERT_EQ(regarde.alerts.size(), 1);
            EXPECT_EQ(regarde.alerts.at(0).message,
                      QStringLiteral("Vous allez modifier la période en cours d'utilisation..."));
            // The warning comes first; the form opens once it is closed.
            EXPECT_EQ(formulaireALAlerte, QStringList{u"fermé"_s});
        } else {
            EXPECT_TRUE(regarde.alerts.isEmpty());
        }
        fenetre.popOver()->hide();
    }

    // A single click on the current period only loads it; "Modifier…" then
    // warns before the form opens, as the double click does.
    regarde.alerts.clear();
    formulaireALAlerte.clear();
    fenetre.liste()->clearSelection();
    const int courante = fenetre.dataSourcePeriodes().at(0).value(QStringLiteral("Id")).toInt() == 1 ? 0 : 1;
    QTest::mouseClick(fenetre.liste()->viewport(), Qt::LeftButton, {},
                      fenetre.liste()->visualRect(fenetre.liste()->model()->index(courante, 0)).center());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(fenetre.idSelectedLine(), 1);
    EXPECT_TRUE(fenetre.popOver()->isHidden());
    EXPECT_TRUE(regarde.alerts.isEmpty());
    QTest::mouseClick(fenetre.editBttn(), Qt::LeftButton);
    ASSERT_EQ(regarde.alerts.size(), 1);
    EXPECT_EQ(formulaireALAlerte, QStringList{u"fermé"_s});
    EXPECT_TRUE(fenetre.popOver()->isVisible());
    fenetre.popOver()->hide();
    fenetre.close();
}
