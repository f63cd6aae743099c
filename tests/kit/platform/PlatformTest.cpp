#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/QtPresenter.h"
#include "kit/platform/ReportPrinter.h"

#include "base/Functions.h"

#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>

TEST(ReportPrinter, TheJobTitleIsTheNameAndTheDayWithoutLeadingZeros)
{
    EXPECT_EQ(reportprinter::jobTitle(QStringLiteral("Employeurs"), QDate(2024, 5, 7)),
              QStringLiteral("Employeurs 2024 5 7"));
    EXPECT_EQ(reportprinter::jobTitle(QStringLiteral("Liste des contrats"), QDate(2023, 12, 31)),
              QStringLiteral("Liste des contrats 2023 12 31"));
}

TEST(ComboBoxPopUp, ItemsCarryTheirIdsAsItemData)
{
    QComboBox combo;
    ComboBoxPopUp menu(&combo);
    menu.addItemWithTitle(QStringLiteral("Atelier"), 40);
    menu.addItemWithTitle(QStringLiteral("Zénith"), 41);
    menu.addItemWithTitle(QStringLiteral("Libre"));
    EXPECT_EQ(menu.selectedId(), 40);
    EXPECT_TRUE(ComboBoxPopUp::selectId(&combo, 41));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zénith"));
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(&combo), 41);
    EXPECT_FALSE(menu.selectItemWithId(7));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(menu.idOfItemAtIndex(2), -1);
    // One item per title, the later id kept; the labels are the fillers' own.
    menu.addItemWithTitle(QStringLiteral("Atelier"), 42);
    EXPECT_EQ(menu.itemTitles(), QStringList({"Zénith", "Libre", "Atelier"}));
    EXPECT_EQ(menu.idOfItemAtIndex(2), 42);
}

TEST(ComboBoxPopUp, FillersPassTheRowIds)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    sql::Connection(dossier.path()).exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (77, 'Zénith');"));
    QComboBox combo;
    ComboBoxPopUp menu(&combo);
    Functions::rempliListeEmployeurs(menu, dossier.path());
    ASSERT_TRUE(menu.selectItemWithId(77));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zénith"));
}

TEST(Presenter, APasswordIsAskedMaskedAndCancelledAsNothing)
{
    QtPresenter presenter;
    QString shownEcho;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QInputDialog *>(widget)) {
                shownEcho = dialog->textEchoMode() == QLineEdit::Password ? QStringLiteral("masqué") : QString();
                dialog->setTextValue(QStringLiteral("s3cret"));
                dialog->accept();
            }
        }
    });
    EXPECT_EQ(presenter.askPassword(QStringLiteral("Dossier protégé"), QStringLiteral("Mot de passe :"), nullptr),
              std::optional<QString>(QStringLiteral("s3cret")));
    EXPECT_EQ(shownEcho, QStringLiteral("masqué"));

    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QInputDialog *>(widget))
                dialog->reject();
    });
    EXPECT_FALSE(presenter.askPassword(QStringLiteral("Dossier protégé"), QStringLiteral("Mot de passe :"), nullptr));

    ScriptedPresenter scripted;
    scripted.answerPasswords({QStringLiteral("abc"), std::nullopt});
    EXPECT_EQ(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr),
              std::optional<QString>(QStringLiteral("abc")));
    EXPECT_FALSE(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr));
    EXPECT_FALSE(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr));
    EXPECT_EQ(scripted.passwordRequests.size(), 3);
}
