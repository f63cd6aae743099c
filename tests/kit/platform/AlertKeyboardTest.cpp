// Where the keyboard goes once an alert of the application is closed: back to
// the window it was shown over, whatever window the desktop picks.
#include "kit/platform/QtPresenter.h"

#include "ClavierDuBureau.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace claviertesting;

// A list window with a small tool window over it holding a field, and
// another window of the application. The alert is about the field; when it
// goes, the desktop hands the keyboard to the list window.
TEST(AlertKeyboard, TheWindowUnderTheAlertHasTheKeyboardAgainUnlessTheUserWentElsewhere)
{
    enum class Ensuite { RienDAutre, AutreFenetreChoisie, FormulaireFerme };
    const struct {
        const char *nom;
        Ensuite ensuite;
        const char *recoitLeTexte;  // the field the keys reach
    } cas[] = {
        {"the field the alert was about", Ensuite::RienDAutre, "champ"},
        {"the user went to another window", Ensuite::AutreFenetreChoisie, "ailleurs"},
        {"the form was closed meanwhile", Ensuite::FormulaireFerme, "liste"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QtPresenter presenter;
        QWidget fenetre;
        auto *liste = new QLineEdit(&fenetre);
        liste->setObjectName(QStringLiteral("liste"));
        fenetre.setGeometry(100, 100, 400, 300);
        QDialog formulaire(&fenetre, Qt::Tool);
        auto *champ = new QLineEdit(QStringLiteral("31/02/2025"), &formulaire);
        champ->setObjectName(QStringLiteral("champ"));
        (new QVBoxLayout(&formulaire))->addWidget(champ);
        QWidget autre;
        auto *ailleurs = new QLineEdit(&autre);
        ailleurs->setObjectName(QStringLiteral("ailleurs"));
        autre.setGeometry(600, 100, 200, 100);
        autre.show();
        fenetre.show();
        ASSERT_TRUE(active(fenetre));
        liste->setFocus();
        formulaire.show();
        ASSERT_TRUE(active(formulaire));
        champ->setFocus();
        champ->selectAll();

        presenter.alert(QStringLiteral("Date non valable"), QStringLiteral("La date « Début » n'existe pas."),
                        QStringLiteral("Fermer"), QString(), Presenter::Warning, champ, nullptr);
        QMessageBox *alerte = alerteMontree();
        ASSERT_NE(alerte, nullptr);
        ASSERT_TRUE(active(*alerte));
        new ChoixDuBureau(*alerte, fenetre);
        if (c.ensuite == Ensuite::AutreFenetreChoisie) {
            // Not blocked by the alert, it takes the keyboard; the alert is
            // then closed by the program (another dossier opened).
            ASSERT_TRUE(active(autre));
            ailleurs->setFocus();
            alerte->done(0);
        } else {
            if (c.ensuite == Ensuite::FormulaireFerme)
                formulaire.hide();
            ASSERT_TRUE(tape(Qt::Key_Return));
        }
        EXPECT_EQ(alerteMontree(), nullptr);
        laisseFaire();
        ASSERT_TRUE(tape(QStringLiteral("01/03/2025")));

        for (QLineEdit *zone : {champ, liste, ailleurs})
            EXPECT_EQ(zone->text().endsWith(QStringLiteral("01/03/2025")),
                      zone->objectName() == QLatin1String(c.recoitLeTexte))
                << zone->objectName().toStdString();
        // The field's text was selected: what is typed replaces it.
        if (c.ensuite == Ensuite::RienDAutre)
            EXPECT_EQ(champ->text(), QStringLiteral("01/03/2025"));
    }
}
