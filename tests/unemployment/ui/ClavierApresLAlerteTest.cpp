// The small forms of the periods window and of the payments history, opened
// over their list, used from the keyboard alone: a date that does not exist
// is refused, and once the alert is closed the keys typed go back to the
// date field, not to the list behind it.
#include "AlertesAffichees.h"
#include "ClavierDuBureau.h"
#include "EcransTesting.h"

#include "kit/WindowPlacement.h"
#include "kit/controls/ChampDate.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>

using namespace claviertesting;
using namespace ecranstesting;

namespace {

struct Formulaire {
    const char *nom;
    // Opens the form over its window, made over the main window; the window.
    std::function<QWidget *(QWidget &principale, const TestDossier &dossier)> ouvre;
    std::function<QWidget *(QWidget &fenetre)> formulaire;
    std::function<QTableView *(QWidget &fenetre)> liste;
    // What the form holds after the date, typed on.
    QString suite;
    // The row the save writes, with the day typed.
    QString ecrit;
};

const Formulaire formulaires[] = {
    {"periode",
     [](QWidget &principale, const TestDossier &dossier) {
         auto *fenetre = new PeriodsManagementWindowController(&principale);
         fenetre->setFile(dossier.path());
         fenetre->setAujourdhui(QDate(2025, 5, 15));
         fenetre->periodsList();
         fenetre->show();
         fenetre->addBttn()->click();
         return fenetre;
     },
     [](QWidget &f) { return static_cast<PeriodsManagementWindowController &>(f).popOver(); },
     [](QWidget &f) { return static_cast<PeriodsManagementWindowController &>(f).liste(); }, QString(),
     QStringLiteral("SELECT COUNT(*) FROM periodes WHERE p_date_debut = '2025-03-01 00:00:00.000';")},
    {"versement",
     [](QWidget &principale, const TestDossier &dossier) {
         auto *fenetre = new PoleEmploiPaymentHistoryWindowController(&principale);
         fenetre->setFile(dossier.path());
         fenetre->setAujourdhui(QDate(2025, 5, 15));
         fenetre->showWindow(nullptr);
         fenetre->nwButton()->click();
         return fenetre;
     },
     [](QWidget &f) { return static_cast<PoleEmploiPaymentHistoryWindowController &>(f).addPopOver(); },
     [](QWidget &f) { return static_cast<PoleEmploiPaymentHistoryWindowController &>(f).list(); },
     QStringLiteral("\t99"),
     QStringLiteral("SELECT COUNT(*) FROM assedichistorique WHERE ah_date = '2025-03-01 00:00:00.000' "
                    "AND ah_montant = 99;")},
};

class ClavierApresLAlerte : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ouvreCommeLApplication(dossier); }
    const Formulaire &f() const { return formulaires[GetParam()]; }

    AlertesAffichees alertes;
    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(ClavierApresLAlerte, LaDateRefuseeGardeLeClavierDansSonChamp)
{
    QWidget principale;
    principale.setGeometry(0, 0, 1000, 700);
    principale.show();
    ASSERT_TRUE(active(principale));
    std::unique_ptr<QWidget> fenetre(f().ouvre(principale, dossier));
    QWidget *formulaire = f().formulaire(*fenetre);
    ASSERT_TRUE(formulaire->isVisible());
    ASSERT_TRUE(active(*formulaire));
    auto *champ = qobject_cast<ChampDate *>(formulaire->focusWidget());
    ASSERT_NE(champ, nullptr);
    const QStringList lignesAvant = [&] {
        QStringList l;
        for (const QModelIndex &index : f().liste(*fenetre)->selectionModel()->selectedRows())
            l << QString::number(index.row());
        return l;
    }();

    ASSERT_TRUE(tape(QStringLiteral("31/02/2025")));
    ASSERT_TRUE(tape(Qt::Key_Return));
    EXPECT_EQ(alertes.alertMessages(),
              QStringList{QStringLiteral("La date « %1 » n'existe pas : 31/02/2025.").arg(champ->nom())});
    QMessageBox *alerte = alerteMontree();
    ASSERT_NE(alerte, nullptr);
    ASSERT_TRUE(active(*alerte));
    // Closed from the keyboard; the desktop would then give the keys to the list window.
    new ChoixDuBureau(*alerte, *fenetre);
    ASSERT_TRUE(tape(Qt::Key_Return));
    ASSERT_EQ(alerteMontree(), nullptr);
    laisseFaire();

    EXPECT_TRUE(formulaire->isVisible());
    EXPECT_EQ(QGuiApplication::focusWindow(), formulaire->windowHandle());
    EXPECT_TRUE(champ->hasFocus());
    ASSERT_TRUE(tape(QStringLiteral("01/03/2025") + f().suite));
    EXPECT_EQ(champ->text(), QStringLiteral("01/03/2025"));
    QStringList lignesApres;
    for (const QModelIndex &index : f().liste(*fenetre)->selectionModel()->selectedRows())
        lignesApres << QString::number(index.row());
    EXPECT_EQ(lignesApres, lignesAvant);
    ASSERT_TRUE(tape(Qt::Key_Return));
    EXPECT_EQ(dossier.scalarInt(f().ecrit), 1);
    EXPECT_FALSE(formulaire->isVisible());
    EXPECT_EQ(alertes.alerts.size(), 1);
}

// The form is a window of its own: left open as its list window closes
// (Échap, its close button), it would stay on the screen over the main
// window, out of reach of the keyboard, saving into a list no longer shown.
TEST_P(ClavierApresLAlerte, LeFormulaireSeFermeAvecSaFenetre)
{
    QWidget principale;
    principale.setGeometry(0, 0, 1000, 700);
    principale.show();
    ASSERT_TRUE(active(principale));
    for (const bool parEchap : {true, false}) {
        SCOPED_TRACE(parEchap ? "Échap" : "close");
        std::unique_ptr<QWidget> fenetre(f().ouvre(principale, dossier));
        // As the screens that open it make it.
        windowplacement::closesFromKeyboard(*fenetre);
        QWidget *formulaire = f().formulaire(*fenetre);
        ASSERT_TRUE(formulaire->isVisible());
        if (parEchap) {
            fenetre->activateWindow();
            ASSERT_TRUE(active(*fenetre));
            ASSERT_TRUE(tape(Qt::Key_Escape));
        } else {
            fenetre->close();
        }
        laisseFaire();
        ASSERT_FALSE(fenetre->isVisible());
        EXPECT_FALSE(formulaire->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Formulaires, ClavierApresLAlerte, ::testing::Range(0, int(std::size(formulaires))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(formulaires[info.param].nom);
                         });
