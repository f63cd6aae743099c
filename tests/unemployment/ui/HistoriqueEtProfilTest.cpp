// The payments history window and the agency pane of the profile window.
#include "EcransTesting.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"

#include "base/CredentialStore.h"
#include "base/PreferenceKeys.h"
#include "base/Profil.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ecranstesting;

namespace {

// Four payments: the first, middle and last days of 2024, and the first day of 2025. "Today" is
// set inside 2024, on 1 August.
class Historique : public ::testing::Test {
protected:
    void SetUp() override
    {
        ouvreCommeLApplication(dossier);
        dossier.exec(QStringLiteral(
            "INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2024-01-01 00:00:00.000', 100), "
            "('2024-06-30 00:00:00.000', 200), ('2024-12-31 00:00:00.000', 300), ('2025-01-01 00:00:00.000', 400);"));
        fenetre.setFile(dossier.path());
        fenetre.setDelegateFiles(&shell);
        fenetre.setAujourdhui(QDate(2024, 8, 1));
    }
    // Sets the pop-up's index and then calls the change handler itself, so the list is reloaded
    // for that index.
    void choisis(int index)
    {
        fenetre.period()->setCurrentIndex(index);
        fenetre.periodHasChanged(fenetre.period());
    }
    // The "Date" value of each row, in the order of the window's data source, written day first.
    QStringList dates() const
    {
        QStringList d;
        for (const QVariantMap &row : fenetre.dataSource())
            d << row.value(QStringLiteral("Date")).toString();
        return d;
    }

    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    FauxShell shell;
    PoleEmploiPaymentHistoryWindowController fenetre;
};

} // namespace

TEST_F(Historique, LesPeriodesDuPopUp)
{
    fenetre.showWindow(nullptr);
    // Index 2 gives the three 2024 payments, newest first, with a total of 100 + 200 + 300 = 600.
    // The index is stored in a preference, and the start field stays hidden.
    choisis(2);
    EXPECT_EQ(dates(), (QStringList{"31/12/2024", "30/06/2024", "01/01/2024"}));
    EXPECT_DOUBLE_EQ(fenetre.cumul(), 600);
    EXPECT_EQ(prefs::readInt(QStringLiteral("PoleEmploi_DatesTri")), 2);
    EXPECT_TRUE(fenetre.periodFrom()->isHidden());

    // A chosen span: read from the dossier, each change stored there.
    choisis(3);
    EXPECT_FALSE(fenetre.periodFrom()->isHidden());
    fenetre.periodFrom()->setDate(QDate(2024, 6, 30));
    fenetre.periodTo()->setDate(QDate(2024, 12, 31));
    // Both ends are included: 30/06 and 31/12 both show. The end date chosen is stored in the
    // dossier's preferred dates.
    EXPECT_EQ(dates(), (QStringList{"31/12/2024", "30/06/2024"}));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT dpp_date FROM datesPeriodesPreferees WHERE dpp_element = "
                                                "'assedichistorique_fin';")).left(10),
              QStringLiteral("2024-12-31"));

    choisis(0);
    // Index 0 gives all four payments: 100 + 200 + 300 + 400 = 1000.
    EXPECT_EQ(fenetre.dataSource().size(), 4);
    EXPECT_DOUBLE_EQ(fenetre.cumul(), 1000);
    fenetre.close();
}

TEST_F(Historique, AjoutModificationSuppressionEtExport)
{
    choisis(0);
    fenetre.showPopOver(fenetre.nwButton());
    EXPECT_EQ(fenetre.etatEditionDonnees(), QStringLiteral("ajout"));
    // A new form opens on the window's "today", not the real day.
    EXPECT_EQ(fenetre.date()->date(), QDate(2024, 8, 1));
    // A space as thousands separator, a decimal comma and the euro sign are accepted. The amount
    // 1234.567 is stored rounded to two decimals, 1234.57.
    fenetre.amount()->setText(QStringLiteral("1 234,567 €"));
    fenetre.save();
    EXPECT_EQ(fenetre.dataSource().size(), 5);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique ORDER BY ah_id DESC "
                                                  "LIMIT 1;")),
              1234.57);
    EXPECT_TRUE(fenetre.addPopOver()->isHidden());

    // Not a number: told, nothing written, the form stays.
    fenetre.showPopOver(fenetre.nwButton());
    fenetre.amount()->setText(QStringLiteral("douze"));
    fenetre.save();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Gestion des versements"));
    EXPECT_EQ(presenter.alerts.at(0).message, QStringLiteral("« Montant » doit être un nombre."));
    EXPECT_EQ(fenetre.dataSource().size(), 5);
    EXPECT_TRUE(fenetre.addPopOver()->isVisible());
    fenetre.addPopOver()->hide();

    // Modifying the row chosen, moved to from the keyboard: the form and the
    // row rewritten follow it.
    fenetre.list()->selectRow(1);
    fenetre.list()->selectRow(0);
    EXPECT_FALSE(fenetre.modifButton()->isHidden());
    const int id = fenetre.idSelectedLine();
    EXPECT_EQ(id, fenetre.dataSource().at(0).value(QStringLiteral("Id")).toInt());
    fenetre.showPopOver(fenetre.modifButton());
    // A decimal point and a minus sign are accepted as well.
    fenetre.amount()->setText(QStringLiteral("-12.5"));
    fenetre.save();
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique WHERE ah_id = ?;"), {id}),
              -12.5);

    // Deleting it, without a question.
    fenetre.list()->selectRow(0);
    // No question is asked: the row is removed from the dossier and from the list at once.
    fenetre.deleteSelectedItems();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM assedichistorique WHERE ah_id = ?;"), {id}), 0);
    EXPECT_EQ(fenetre.dataSource().size(), 4);

    // Several rows chosen: neither button; no row chosen: "Modifier" opens nothing.
    fenetre.list()->selectAll();
    EXPECT_TRUE(fenetre.modifButton()->isHidden());
    EXPECT_TRUE(fenetre.delSelectedButton()->isHidden());
    fenetre.list()->clearSelection();
    fenetre.showPopOver(fenetre.modifButton());
    EXPECT_TRUE(fenetre.addPopOver()->isHidden());
    // A row chosen, then "Nouveau": an empty form whose save adds a payment and leaves that row as it was.
    fenetre.list()->selectRow(0);
    const QVariantMap choisie = fenetre.dataSource().at(0);
    fenetre.showPopOver(fenetre.nwButton());
    // "Nouveau" clears the selection and opens on today with "0", so the save adds a row. The row
    // chosen before keeps its stored amount.
    EXPECT_FALSE(fenetre.list()->selectionModel()->hasSelection());
    EXPECT_EQ(fenetre.date()->date(), QDate(2024, 8, 1));
    EXPECT_EQ(fenetre.amount()->text(), QStringLiteral("0"));
    fenetre.amount()->setText(QStringLiteral("5"));
    fenetre.save();
    EXPECT_EQ(fenetre.dataSource().size(), 5);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique WHERE ah_id = ?;"),
                                   {choisie.value(QStringLiteral("Id")).toInt()}),
              choisie.value(QStringLiteral("Montant")).toDouble());

    fenetre.show();
    // Exporting hides the window and leaves the export to the shell, which receives the tag 4.
    fenetre.exportCSV();
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_EQ(shell.csvTags, QList<int>{4});
}

TEST_F(Historique, ReturnEnregistreLeVersementEscapeFermeLeFormulaire)
{
    fenetre.showWindow(nullptr);
    choisis(0);
    fenetre.showPopOver(fenetre.nwButton());
    fenetre.amount()->setText(QStringLiteral("500,5"));
    // Return in the amount field saves "500,5" as 500.5 and closes the form. Escape closes it with
    // no save, and the count stays at 5.
    QTest::keyClick(fenetre.amount(), Qt::Key_Return);
    EXPECT_EQ(fenetre.dataSource().size(), 5);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT ah_montant FROM assedichistorique ORDER BY ah_id DESC "
                                                  "LIMIT 1;")),
              500.5);
    EXPECT_TRUE(fenetre.addPopOver()->isHidden());

    fenetre.showPopOver(fenetre.nwButton());
    fenetre.amount()->setText(QStringLiteral("9"));
    QTest::keyClick(fenetre.amount(), Qt::Key_Escape);
    EXPECT_TRUE(fenetre.addPopOver()->isHidden());
    EXPECT_EQ(fenetre.dataSource().size(), 5);
    fenetre.close();
}

TEST_F(Historique, SansDossierRienNEstEcrit)
{
    // With no file the list is empty, and a save gives only the no-file alert.
    fenetre.setFile(QString());
    fenetre.showWindow(nullptr);
    EXPECT_TRUE(fenetre.dataSource().isEmpty());
    fenetre.showPopOver(fenetre.nwButton());
    fenetre.save();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts.at(0).message, sansFichier());
    fenetre.close();
}

TEST(VoletPoleEmploi, ChampsEnregistresEtMotDePasseHorsDuDossier)
{
    ScriptedPresenter presenter;
    // The credential store is in memory, installed for this test by the scope object, so the
    // password never reaches a real one.
    InMemoryCredentialStore store;
    CredentialStoreScope scope{&store};
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    ouvreCommeLApplication(dossier);
    ProfilPoleEmploiViewController volet;
    volet.setFile(dossier.path());
    volet.loadViewIfNeeded();
    EXPECT_EQ(volet.PeId()->text(), QStringLiteral("A1234567"));
    EXPECT_EQ(volet.PePassword()->echoMode(), QLineEdit::Password);
    // Rights opened after 1 April 2007: no reference daily wage.
    EXPECT_TRUE(volet.SRJ()->isHidden());
    EXPECT_EQ(volet.fall()->currentText(), QStringLiteral("20"));
    EXPECT_FALSE(volet.isFallRenunciation()->isOn());

    volet.PePassword()->setText(QStringLiteral("s3cret"));
    // setText does not emit textEdited in Qt, so the test emits it to stand for a typed change
    // before the commit.
    emit volet.PePassword()->textEdited(volet.PePassword()->text());
    volet.commitEditing();
    // The password is read back through the profile and comes from the credential store, while the
    // dossier's password column stays empty.
    EXPECT_EQ(Profil::initDepuisLaTableV4(dossier.path())->pePassword(), QStringLiteral("s3cret"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_poleemploi_password FROM utilisateur;")), QString());

    volet.allocation()->setText(QStringLiteral("52,10"));
    emit volet.allocation()->textEdited(volet.allocation()->text());
    volet.commitEditing();
    // "52,10" is stored as 52.1.
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 52.1);

    // The renunciation switch: the lowest rate on, the next one off.
    volet.isFallRenunciation()->setOn(true);
    // The switch on picks the 0 % rate and stores that rate's id from the abattements table; the
    // switch off brings back "20".
    volet.fallRenunciation();
    EXPECT_EQ(volet.fall()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_abattement FROM utilisateur;")),
              dossier.scalarInt(QStringLiteral("SELECT a_id FROM abattements WHERE a_pourcentage = 0;")));
    volet.isFallRenunciation()->setOn(false);
    volet.fallRenunciation();
    EXPECT_EQ(volet.fall()->currentText(), QStringLiteral("20"));
    // A rate chosen in the pop-up is stored and sets the switch: on for "0" only.
    for (const QString taux : {QStringLiteral("0"), QStringLiteral("20")}) {
        volet.fall()->setCurrentIndex(volet.fall()->findText(taux));
        volet.saveFall();
        EXPECT_EQ(volet.isFallRenunciation()->isOn(), taux == QLatin1String("0")) << taux.toStdString();
        EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_abattement FROM utilisateur;")),
                  dossier.scalarInt(QStringLiteral("SELECT a_id FROM abattements WHERE a_pourcentage = ?;"),
                                    {taux.toInt()}));
    }
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(VoletPoleEmploi, SalaireDeReferenceAvant2007EtOuvertureDuSite)
{
    ScriptedPresenter presenter;
    InMemoryCredentialStore store;
    CredentialStoreScope scope{&store};
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    ouvreCommeLApplication(dossier);
    dossier.exec(QStringLiteral("UPDATE periodes SET p_date_debut = '2007-03-31 00:00:00.000'; "
                                "UPDATE utilisateur SET u_srj_valide = 61.5;"));
    QWidget fenetre;
    // The pane is a child of the window, so the shell receives that window as the one the site
    // opens over, and the window is closed.
    auto *volet = new ProfilPoleEmploiViewController(&fenetre);
    FauxShell shell;
    volet->setDelegateFiles(&shell);
    volet->setFile(dossier.path());
    volet->loadViewIfNeeded();
    EXPECT_FALSE(volet->SRJ()->isHidden());
    EXPECT_EQ(volet->SRJ()->text(), QStringLiteral("61,50"));
    fenetre.show();
    // The shell's browser over the profile window, which then closes.
    volet->openPeWebsite();
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("showWebSite poleemploi")});
    EXPECT_EQ(shell.siteOpenedOver, &fenetre);
    EXPECT_FALSE(fenetre.isVisible());
}

// An allowance below 0 or past what any agency validates would keep the
// dossier from opening again: refused as the other forms refuse a count.
TEST(VoletPoleEmploi, UneAllocationQueLeDossierRefuseraitNEstPasEnregistree)
{
    ScriptedPresenter presenter;
    InMemoryCredentialStore store;
    CredentialStoreScope scope{&store};
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    ouvreCommeLApplication(dossier);
    ProfilPoleEmploiViewController volet;
    volet.setFile(dossier.path());
    volet.loadViewIfNeeded();
    const auto saisis = [&](const QString &texte) {
        volet.allocation()->setText(texte);
        emit volet.allocation()->textEdited(texte);
        volet.commitEditing();
        return dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;"));
    };
    // A valid value is stored first. Each refused entry must leave it at 52.1, give one alert, and
    // keep the typed text in the field.
    const double avant = saisis(QStringLiteral("52,10"));
    ASSERT_EQ(avant, 52.1);
    const struct {
        const char *texte;
        const char *refus;
    } cas[] = {
        {"-0,01", "« Allocation journalière » ne peut pas être négatif."},
        {"10 000,01", "« Allocation journalière » ne peut pas dépasser 10\u202f000."},
        {"999999999", "« Allocation journalière » ne peut pas dépasser 10\u202f000."},
        // Past a billion, no amount a dossier holds.
        {"99999999999999999999", "« Allocation journalière » est trop grand."},
    };
    for (const auto &c : cas) {
        presenter.alerts.clear();
        EXPECT_EQ(saisis(QString::fromUtf8(c.texte)), avant) << c.texte;
        ASSERT_EQ(presenter.alerts.size(), 1) << c.texte;
        EXPECT_EQ(presenter.alerts.at(0).title, QStringLiteral("Mise à jour du profil"));
        EXPECT_EQ(presenter.alerts.at(0).message, QString::fromUtf8(c.refus));
        EXPECT_EQ(volet.allocation()->text(), QString::fromUtf8(c.texte)) << "the field keeps what was typed";
    }
    presenter.alerts.clear();
    // Both bounds are accepted: 10 000 and 0 are stored with no alert.
    EXPECT_EQ(saisis(QStringLiteral("10 000")), 10000);
    EXPECT_EQ(saisis(QStringLiteral("0")), 0);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}

TEST(VoletPoleEmploi, DetruitAvecUneSaisieEnCoursNEcritRien)
{
    ScriptedPresenter presenter;
    InMemoryCredentialStore store;
    CredentialStoreScope scope{&store};
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
    ouvreCommeLApplication(dossier);
    const double avant = dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;"));
    auto *volet = new ProfilPoleEmploiViewController;
    volet->setFile(dossier.path());
    volet->loadViewIfNeeded();
    volet->show();
    volet->activateWindow();
    // The window must be active before the field can take the keyboard focus that the test relies
    // on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(volet));
    volet->allocation()->setFocus();
    volet->allocation()->selectAll();
    // "77" is typed over the selected text but never committed; the value stored must still be the
    // one read before.
    QTest::keyClicks(volet->allocation(), QStringLiteral("77"));
    ASSERT_TRUE(volet->allocation()->hasFocus());
    // The window goes with the keyboard in the field: its editing ends after the pane is gone.
    delete volet;
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), avant);
    EXPECT_TRUE(presenter.alerts.isEmpty());
}
