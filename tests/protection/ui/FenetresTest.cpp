/*
 * Drives two small management windows end to end against a fresh test dossier. The first is the
 * leave-payment history: add, modify, cashed toggle, sort, delete, CSV export and the no-file
 * case. The second is the categories window: add, rename, and delete with a question when entries
 * still use a category. Each test builds the dossier, a ScriptedPresenter that records alerts and
 * questions, and a fake delegate, then calls setFile, the delegate setter and listItems in that
 * order before acting. A last test inserts rows and saves screenshots of both windows.
 */
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/LignesModel.h"
#include "kit/forms/PopOvers.h"

#include "base/PreferenceKeys.h"
#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"

#include "Fakes.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "QtPrinters.h"
#include "WidgetTesting.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using protectiontest::FakeDvTab;
using protectiontest::FakeFiles;

// Clears first, so the rows given become the whole selection. Each column-0 index is selected with
// the Rows flag so the full row counts, as a click would. An empty list leaves nothing selected.
void selectRows(QTableView *table, const QList<int> &rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Reads one field, by its key, from every model row in display order, as text. A row without that
// key gives an empty string.
QStringList column(const LignesModel *model, const QString &key)
{
    QStringList values;
    for (const QVariantMap &row : model->lignes())
        values << row.value(key).toString();
    return values;
}

} // namespace

TEST(LeavePaymentHistoryWindow, AddModifyToggleDeleteAndExport)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ScriptedPresenter presenter;
    FakeFiles files;
    // Ascending date order is written before the window exists, so new rows land in a known place:
    // the earliest date is row 0.
    prefs::writeText(QStringLiteral("CongesHistorique_Sens"), QStringLiteral("ASC"));
    LeavePaymentHistoryWindowController w;
    w.setFile(dossier.path());
    w.setDelegateFiles(&files);
    w.listItems();
    EXPECT_EQ(w.model()->rowCount(), 0);
    // On a fresh list, the form's cashed switch starts on, and edit is hidden because nothing is
    // selected.
    EXPECT_TRUE(w.cashed()->isOn());
    EXPECT_TRUE(w.editButton()->isHidden());

    w.showPopOver(w.nwButton());
    EXPECT_EQ(w.etatEditionDonnees(), QStringLiteral("ajout"));
    EXPECT_EQ(w.amount()->text(), QStringLiteral("0"));
    w.date()->setDate(QDate(2024, 5, 2));
    // A comma is the decimal separator. The three decimals are rounded to cents when stored, which
    // is checked below as 234.57.
    w.amount()->setText(QStringLiteral("234,567"));
    w.save();
    EXPECT_TRUE(presenter.alerts.isEmpty());
    EXPECT_FALSE(w.addPopOver()->isVisible());
    w.showPopOver(w.nwButton());
    w.date()->setDate(QDate(2023, 5, 2));
    w.amount()->setText(QStringLiteral("deux cents"));
    // A non-numeric amount raises exactly one alert and writes nothing, so the next valid save is
    // only the second row.
    w.save();
    ASSERT_EQ(presenter.alerts.size(), 1);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Gestion des versements"));
    EXPECT_EQ(presenter.alerts[0].message, QStringLiteral("« Montant » doit être un nombre."));
    EXPECT_EQ(w.amount()->text(), QStringLiteral("deux cents"));  // the form keeps what was typed
    w.amount()->setText(QStringLiteral("100"));
    w.save();
    // Two rows in ascending date order: the 2023 payment, saved second (id 2), comes first, and
    // the 2024 one (id 1) comes second.
    EXPECT_EQ(column(w.model(), QStringLiteral("Date")),
              (QStringList{QStringLiteral("02/05/2023"), QStringLiteral("02/05/2024")}));

    // Selecting a row fills the form; saving it unchanged keeps its cents.
    selectRows(w.list(), {1});
    EXPECT_FALSE(w.editButton()->isHidden());
    EXPECT_EQ(w.date()->date(), QDate(2024, 5, 2));
    w.showPopOver(w.editButton());
    EXPECT_EQ(w.etatEditionDonnees(), QStringLiteral("modif"));
    w.save();
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT ch_montant FROM congeshistorique WHERE ch_id = 1;")),
                     234.57);
    // With two rows selected, both edit and delete are hidden; they appear only for a single
    // selection.
    selectRows(w.list(), {0, 1});
    EXPECT_TRUE(w.editButton()->isHidden());
    EXPECT_TRUE(w.delSelectedButton()->isHidden());

    // The cashed flag from the list.
    const int encaisse = w.model()->colonne(QStringLiteral("Encaissé"));
    // Row 0 is id 2, saved with cashed on. A click in the Encaissé column writes 0 and a second
    // writes 1 back; a click in column 0 changes nothing.
    w.cellClicked(w.model()->index(0, encaisse));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ch_encaisse FROM congeshistorique WHERE ch_id = 2;")), 0);
    w.cellClicked(w.model()->index(0, encaisse));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ch_encaisse FROM congeshistorique WHERE ch_id = 2;")), 1);
    w.cellClicked(w.model()->index(0, 0));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ch_encaisse FROM congeshistorique WHERE ch_id = 2;")), 1);

    // Sorted by amount, then a new payment: the list is back in date order. The sort drops the selection,
    // and the buttons acting on it.
    selectRows(w.list(), {0});
    ASSERT_FALSE(w.editButton()->isHidden());
    // Descending by amount puts 234.57 above 100, so the 2024 date is first. The sort is stored
    // under the grid key with ascending set to false.
    w.model()->sort(w.model()->colonne(QStringLiteral("Montant")), Qt::DescendingOrder);
    EXPECT_TRUE(w.editButton()->isHidden());
    EXPECT_TRUE(w.delSelectedButton()->isHidden());
    EXPECT_EQ(column(w.model(), QStringLiteral("Date")).first(), QStringLiteral("02/05/2024"));
    EXPECT_EQ(prefs::readSort(QStringLiteral("gridCongesSpectaclesSortOrder")),
              (prefs::SortDescriptors{{QStringLiteral("Montant"), false}}));
    w.showPopOver(w.nwButton());
    w.date()->setDate(QDate(2022, 1, 1));
    // The new row keeps the default amount 0, yet the relist is in date order, so 01/01/2022 comes
    // first despite the amount sort.
    w.save();
    EXPECT_EQ(column(w.model(), QStringLiteral("Date")).first(), QStringLiteral("01/01/2022"));

    selectRows(w.list(), {0});
    // Three rows less the deleted one leaves two.
    w.deleteSelectedItems();
    EXPECT_EQ(w.model()->rowCount(), 2);

    w.exportCSV();
    // The export reaches the files delegate once, with tag 2.
    EXPECT_EQ(files.csvTags, (QList<int>{2}));
    // Clears the stored grid sort so it does not carry over into other tests.
    prefs::writeSort(QStringLiteral("gridCongesSpectaclesSortOrder"), {});

    // Without a dossier: an empty list and the no-file alert.
    w.setFile(QString());
    // An empty path gives an empty list rather than an error. Saving from the form then raises the
    // no-file alert instead of writing.
    w.listItems();
    EXPECT_EQ(w.model()->rowCount(), 0);
    w.showPopOver(w.nwButton());
    w.save();
    EXPECT_EQ(presenter.alerts.last().message,
              QStringLiteral(
                  "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un."));
}

TEST(DvCategoriesWindow, AddRelabelAndDeleteWithItsEntries)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ScriptedPresenter presenter;
    FakeDvTab tab;
    DvCategoriesManagementWindowController w;
    w.setFile(dossier.path());
    w.setDelegate(&tab);
    w.listItems();
    // A new dossier starts with eight categories, which the counter reports as well.
    ASSERT_EQ(w.model()->rowCount(), 8);
    EXPECT_EQ(w.categoriesCounter(), 8);

    w.showPopOver(w.nwButton());
    // An empty name is refused with an alert. The popover is opened again before the next attempt.
    w.save();
    EXPECT_EQ(presenter.alerts.last().title, QStringLiteral("Gestion des catégories de droits voisins"));
    EXPECT_EQ(presenter.alerts.last().message, QStringLiteral("Veuillez saisir un nom pour la nouvelle catégorie."));
    w.showPopOver(w.nwButton());
    w.category()->setText(QStringLiteral("Chanteur"));  // a duplicate is accepted here
    w.save();
    EXPECT_EQ(w.model()->rowCount(), 9);
    // The delegate is told the new label once, as typed.
    EXPECT_EQ(tab.labels, QStringList{QStringLiteral("Chanteur")});

    // In the seeded list, row 6 is "Divers". Selecting a single row fills the form and shows edit.
    selectRows(w.list(), {6});
    EXPECT_EQ(w.category()->text(), QStringLiteral("Divers"));
    EXPECT_FALSE(w.editButton()->isHidden());
    w.showPopOver(w.editButton());
    w.category()->setText(QStringLiteral("Autres"));
    w.save();
    EXPECT_EQ(column(w.model(), QStringLiteral("Catégorie")).at(6), QStringLiteral("Autres"));

    // Categories 1 (no entry) and 3 (three entries): the first goes at once, the second after the question.
    for (int i = 0; i < 3; ++i)
        dossier.exec(QStringLiteral("INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, "
                                    "dv_organisme_id) VALUES (3, '', 10, '2024-01-01 00:00:00.000', 1);"));
    selectRows(w.list(), {0, 2});
    EXPECT_TRUE(w.editButton()->isHidden());
    EXPECT_FALSE(w.deleteButton()->isHidden());
    // The scripted answer declines. Category 3 keeps its three entries, while category 1, which
    // has none, is still removed: 9 rows become 8. The delegate is then told with a null label.
    presenter.answerQuestions({false});
    w.deleteSelectedItems();
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions[0].title, QStringLiteral("Vérification des données..."));
    EXPECT_EQ(presenter.questions[0].message,
              QStringLiteral("Des droits sont attribués à la catégorie : Chanteur.\n\nSouhaitez-vous tout supprimer, ou "
                             "ne rien faire ?"));
    EXPECT_EQ(presenter.questions[0].proceed, QStringLiteral("Tout supprimer"));
    EXPECT_EQ(presenter.questions[0].cancel, QStringLiteral("Ne rien faire"));
    EXPECT_EQ(w.model()->rowCount(), 8);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM droitsvoisins;")), 3);
    EXPECT_EQ(tab.labels.last(), QStringLiteral("<aucun>"));

    selectRows(w.list(), {1});
    // After that delete, row 1 holds category 3. Agreeing removes its three entries and the
    // category itself, so 8 rows become 7.
    presenter.answerQuestions({true});
    w.deleteSelectedItems();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM droitsvoisins;")), 0);
    EXPECT_EQ(w.model()->rowCount(), 7);

    // A sort drops the selection, and the buttons acting on it.
    selectRows(w.list(), {0});
    ASSERT_FALSE(w.deleteButton()->isHidden());
    // Sorting the model on column 0 clears the selection. The stored sort is reset afterwards so
    // other tests start without it.
    w.model()->sort(0, Qt::DescendingOrder);
    EXPECT_TRUE(w.deleteButton()->isHidden());
    EXPECT_TRUE(w.editButton()->isHidden());
    prefs::writeSort(QStringLiteral("gridDvCategoriesSortOrder"), {});

    // The label typed with blanks around it is told without them, as it is stored.
    w.showPopOver(w.nwButton());
    w.category()->setText(QStringLiteral(" Doublure\t"));
    w.save();
    // The delegate gets the trimmed label, and the model lists it the same way.
    EXPECT_EQ(tab.labels.last(), QStringLiteral("Doublure"));
    EXPECT_TRUE(column(w.model(), QStringLiteral("Catégorie")).contains(QStringLiteral("Doublure")));
}

TEST(ProtectionWindowsScreenshots, LeavePaymentsAndDvCategories)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // Two payments are inserted directly, one cashed and one not, so the list has rows of both
    // kinds to draw.
    dossier.exec(QStringLiteral("INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES "
                                "('2023-05-04 00:00:00.000', 812.4, 1), ('2024-05-06 00:00:00.000', 1043.15, 0);"));
    LeavePaymentHistoryWindowController payments;
    payments.setFile(dossier.path());
    payments.listItems();
    // Each window is listed and shown before grabToPng. The boolean it returns is checked, so a
    // failed grab or write fails the test.
    payments.show();
    payments.showPopOver(payments.nwButton());
    EXPECT_TRUE(widgettesting::grabToPng(payments, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                                 QStringLiteral("leave-payments.png"))));
    DvCategoriesManagementWindowController categories;
    categories.setFile(dossier.path());
    categories.listItems();
    categories.show();
    EXPECT_TRUE(widgettesting::grabToPng(categories, widgettesting::screenshotPath(QStringLiteral("protection"),
                                                                                   QStringLiteral("dv-categories.png"))));
}
