#include "kit/forms/LignesModel.h"

#include "base/Functions.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

TEST(LignesModel, EachKindOfColumnShowsItsValueAsUsersRead)
{
    LignesModel model({{QStringLiteral("Nom"), QStringLiteral("Nom")},
                       {QStringLiteral("Jours"), QStringLiteral("Jours"), ColonneLignes::Entier},
                       {QStringLiteral("Brut"), QStringLiteral("Brut"), ColonneLignes::Montant},
                       {QStringLiteral("Valeur"), QStringLiteral("Valeur"), ColonneLignes::Valeur},
                       {QStringLiteral("Payé"), QStringLiteral("Payé"), ColonneLignes::Drapeau}});
    model.setLignes({{{QStringLiteral("Nom"), QStringLiteral("<b>Salle</b>")},
                      {QStringLiteral("Jours"), 3.0},
                      {QStringLiteral("Brut"), 1234.5},
                      {QStringLiteral("Valeur"), 12.5},
                      {QStringLiteral("Payé"), 1}},
                     {{QStringLiteral("Valeur"), QStringLiteral("3 h")}, {QStringLiteral("Brut"), QVariant()}}});
    const struct {
        int row;
        const char *key;
        QString text;
        bool right;
    } cases[] = {
        {0, "Nom", QStringLiteral("<b>Salle</b>"), false},
        {0, "Jours", QStringLiteral("3"), true},
        {0, "Brut", Functions::montantEnEuros(1234.5), true},
        {0, "Valeur", Functions::montantEnEuros(12.5), true},
        {1, "Valeur", QStringLiteral("3 h"), true},
        {1, "Brut", QString(), true},  // nothing stored: an empty cell, not 0
        {0, "Payé", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QModelIndex index = model.index(c.row, model.colonne(QString::fromUtf8(c.key)));
        EXPECT_EQ(model.data(index).toString(), c.text);
        EXPECT_EQ(bool(model.data(index, Qt::TextAlignmentRole).toInt() & Qt::AlignRight), c.right);
    }
    // Each title is aligned as its cells are (a check box centred under its title).
    for (int column = 0; column < model.columnCount(); ++column) {
        SCOPED_TRACE(column);
        const int horizontal = Qt::AlignHorizontal_Mask;
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & horizontal,
                  model.data(model.index(0, column), Qt::TextAlignmentRole).toInt() & horizontal);
    }
    EXPECT_FALSE(model.data(model.index(0, 4), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    model.setSelectionnable(false);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(LignesModel, AHeaderClickSortsWithTheScreensOrderAndTellsIt)
{
    LignesModel model({{QStringLiteral("Nom"), QStringLiteral("Nom")}});
    model.setLignes({{{QStringLiteral("Nom"), QStringLiteral("b")}}, {{QStringLiteral("Nom"), QStringLiteral("a")}}});
    QSignalSpy told(&model, &LignesModel::triChange);
    // No sorter: the rows stay as the core gave them, and no order is told.
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.texte(0, QStringLiteral("Nom")), QStringLiteral("b"));
    model.setTrieur([](QList<QVariantMap> &lignes, const prefs::SortDescriptors &tri) {
        std::sort(lignes.begin(), lignes.end(), [&tri](const QVariantMap &x, const QVariantMap &y) {
            const bool avant = x.value(tri.first().key).toString() < y.value(tri.first().key).toString();
            return tri.first().ascending ? avant : !avant;
        });
    });
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.texte(0, QStringLiteral("Nom")), QStringLiteral("a"));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.last().first().value<prefs::SortDescriptors>().first().key, QStringLiteral("Nom"));
}

// A list's rows read again empty or move its selection without the view's
// word: the screen is told, as of a change the user makes, each time the
// rows highlighted are no longer those it was last told of.
TEST(LignesModel, TheScreenFollowsTheRowsHighlightedThroughEveryReading)
{
    LignesModel model({{QStringLiteral("Nom"), QStringLiteral("Nom")}});
    const QList<QVariantMap> rangs = {{{QStringLiteral("Nom"), QStringLiteral("a")}},
                                      {{QStringLiteral("Nom"), QStringLiteral("b")}},
                                      {{QStringLiteral("Nom"), QStringLiteral("c")}}};
    model.setLignes(rangs);
    QTableView liste;
    lignes::configure(&liste, &model, 20, true);
    QList<QList<int>> vus;
    QObject contexte;
    lignes::suitLaSelection(&liste, &contexte, [&] { vus.append(lignes::rangsSelectionnes(&liste)); });

    liste.selectRow(1);
    EXPECT_EQ(vus, (QList<QList<int>>{{1}}));
    // Read again: the selection emptied.
    model.setLignes(rangs);
    EXPECT_EQ(vus, (QList<QList<int>>{{1}, {}}));
    // Read again with nothing highlighted: nothing changed, nothing said.
    model.setLignes(rangs);
    EXPECT_EQ(vus.size(), 2);

    // Rows removed from under the selection, through the view's own model.
    QStandardItemModel grille(3, 1);
    QTableView autre;
    autre.setModel(&grille);
    autre.setSelectionBehavior(QAbstractItemView::SelectRows);
    int fois = 0;
    lignes::suitLaSelection(&autre, &contexte, [&] { ++fois; });
    autre.selectRow(2);
    ASSERT_EQ(fois, 1);
    grille.removeRows(1, 2);
    EXPECT_EQ(lignes::rangsSelectionnes(&autre), QList<int>{});
    EXPECT_GE(fois, 2);
}

namespace {
// A list whose model is its child, as QTableWidget's is, and a screen
// holding it; each tells when its destruction begins.
class ListeQuiSeDetruit : public QTableWidget {
public:
    ListeQuiSeDetruit(bool *detruite, QWidget *parent) : QTableWidget(3, 1, parent), detruite_(detruite) {}
    ~ListeQuiSeDetruit() override { *detruite_ = true; }

private:
    bool *detruite_;
};
class EcranQuiSeDetruit : public QWidget {
public:
    explicit EcranQuiSeDetruit(bool *detruit) : detruit_(detruit) {}
    ~EcranQuiSeDetruit() override { *detruit_ = true; }

private:
    bool *detruit_;
};
} // namespace

// A list deletes its model as it goes, which empties its selection: the
// screen is not told of it, whether the list goes alone or with the screen.
TEST(LignesModel, NoFollowerRunsOnceItsListOrItsScreenBeganToBeDestroyed)
{
    enum Detruit { LaListe, LEcranQuiLaContient };
    for (const Detruit detruit : {LaListe, LEcranQuiLaContient}) {
        SCOPED_TRACE(int(detruit));
        bool listeDetruite = false;
        bool ecranDetruit = false;
        int apresLeDebut = 0;
        int fois = 0;
        auto *ecran = new EcranQuiSeDetruit(&ecranDetruit);
        auto *liste = new ListeQuiSeDetruit(&listeDetruite, ecran);
        liste->setSelectionBehavior(QAbstractItemView::SelectRows);
        lignes::suitLaSelection(liste, ecran, [&] {
            ++fois;
            if (listeDetruite || ecranDetruit)
                ++apresLeDebut;
        });
        liste->selectRow(1);
        ASSERT_EQ(fois, 1);
        if (detruit == LaListe)
            delete liste;
        delete ecran;
        EXPECT_EQ(apresLeDebut, 0);
    }
}
