/*
 * Builds two pages inside the left stacked widget: a statistics page holding three read-only
 * grids, and a chart page with a segmented choice over three pie charts. afficheLesGrilles fills
 * the grids from a ListeContrats; afficheLesGraphiques fills the pies only while the chart page is
 * the current page and reports whether it did. showHide shows the pie matching the chosen segment,
 * then ajusteLesGraphiques sets every pie's radius from the host's height. The grids are given
 * fixed sizes that fit their rows exactly, since their scroll bars are off.
 */
#include "contracts/ui/StatistiquesContrats.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "contracts/ListeContrats.h"
#include "kit/charts/PieChart.h"
#include "kit/controls/Bars.h"
#include "kit/controls/SegmentedControl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grids are display only: no editing, selection, focus or scroll bars; vertical lines follow
// the "gridsShowVerticalLines" preference.
QTableWidget *grille(int lignes, int colonnes, const char *nom, QWidget *parent)
{
    auto *t = new QTableWidget(lignes, colonnes, parent);
    t->setObjectName(QLatin1String(nom));
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(24);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setShowGrid(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    return t;
}

// The default colour is invalid, and then the table's own text colour is kept.
void cellule(QTableWidget *t, int ligne, int colonne, const QString &texte, bool aDroite, const QColor &couleur = {})
{
    auto *item = new QTableWidgetItem(texte);
    item->setTextAlignment((aDroite ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (couleur.isValid())
        item->setForeground(couleur);
    t->setItem(ligne, colonne, item);
}

QLabel *titre(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Parented to leftView, so it is deleted along with it; the statistics page is appended before the
// chart page.
StatistiquesContrats::StatistiquesContrats(QStackedWidget *leftView) : QObject(leftView), leftView_(leftView)
{
    construitLesStatistiques(leftView);
    construitLesGraphiques(leftView);
}

void StatistiquesContrats::construitLesStatistiques(QStackedWidget *parent)
{
    statsView_ = new BottomPanel(parent);
    statsView_->setObjectName(QStringLiteral("statsView"));
    auto *colonne = new QVBoxLayout(statsView_);
    colonne->setContentsMargins(24, 20, 24, 20);
    colonne->setSpacing(10);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(24);
    auto *blocStats = new QVBoxLayout;
    blocStats->addWidget(titre(QStringLiteral("Statistiques"), statsView_));
    contratsGrilleStats_ = grille(8, 2, "contratsGrilleStats", statsView_);
    contratsGrilleStats_->setHorizontalHeaderLabels({QStringLiteral("Libellé"), QStringLiteral("Montant")});
    contratsGrilleStats_->setColumnWidth(0, 170);
    contratsGrilleStats_->setColumnWidth(1, 150);
    // Width is the two columns plus 2 px of frame; height is 8 rows of 24 plus the header.
    // Example: with a 30 px header, 8 * 24 + 30 + 2 = 224.
    contratsGrilleStats_->setFixedSize(170 + 150 + 2, 8 * 24 + contratsGrilleStats_->horizontalHeader()->sizeHint().height() + 2);
    blocStats->addWidget(contratsGrilleStats_);
    blocStats->addStretch(1);
    haut->addLayout(blocStats);
    auto *blocHeures = new QVBoxLayout;
    blocHeures->addWidget(titre(QStringLiteral("Heures par annexe et par type de contrat"), statsView_));
    // Five rows of four columns with no header; the first and last rows and the first column are
    // bolded when filled.
    contratsGrilleHeures_ = grille(5, 4, "contratsGrilleHeures", statsView_);
    contratsGrilleHeures_->horizontalHeader()->hide();
    for (int c = 0; c < 4; ++c)
        contratsGrilleHeures_->setColumnWidth(c, c == 0 ? 140 : 100);
    // 140 for the label column plus three columns of 100, plus 2 px of frame: 442.
    contratsGrilleHeures_->setFixedSize(140 + 300 + 2, 5 * 24 + 2);
    blocHeures->addWidget(contratsGrilleHeures_);
    blocHeures->addSpacing(10);
    blocHeures->addWidget(titre(QStringLiteral("Salaires par régime"), statsView_));
    salairesListe_ = grille(3, 4, "salairesListe", statsView_);
    salairesListe_->setHorizontalHeaderLabels(
        {QStringLiteral("Libellé"), QStringLiteral("Annexes"), QStringLiteral("RG"), QStringLiteral("AE")});
    salairesListe_->setColumnWidth(0, 140);
    for (int c = 1; c < 4; ++c)
        salairesListe_->setColumnWidth(c, 120);
    // 140 plus three columns of 120 plus 2 gives 502; the height adds the header to three rows of
    // 24.
    salairesListe_->setFixedSize(140 + 360 + 2, 3 * 24 + salairesListe_->horizontalHeader()->sizeHint().height() + 2);
    blocHeures->addWidget(salairesListe_);
    blocHeures->addStretch(1);
    haut->addLayout(blocHeures);
    haut->addStretch(1);
    colonne->addLayout(haut);
    colonne->addStretch(1);
    parent->addWidget(statsView_);
}

void StatistiquesContrats::construitLesGraphiques(QStackedWidget *parent)
{
    graphView_ = new BottomPanel(parent);
    graphView_->setObjectName(QStringLiteral("graphView"));
    auto *colonne = new QVBoxLayout(graphView_);
    colonne->setContentsMargins(12, 10, 12, 10);
    auto *choix = new QHBoxLayout;
    choix->addStretch(1);
    graphChoice_ = new SegmentedControl(graphView_);
    graphChoice_->setObjectName(QStringLiteral("graphChoice"));
    graphChoice_->setLabels(
        {QStringLiteral("Heures par emploi"), QStringLiteral("Heures par type"), QStringLiteral("Revenus")});
    graphChoice_->setSelectedSegment(0);
    choix->addWidget(graphChoice_);
    choix->addStretch(1);
    colonne->addLayout(choix);
    hostView_ = new QWidget(graphView_);
    hostView_->setObjectName(QStringLiteral("hostView"));
    auto *hote = new QVBoxLayout(hostView_);
    hote->setContentsMargins(0, 0, 0, 0);
    pies_ = new QStackedWidget(hostView_);
    const QStringList titres = {QStringLiteral("Heures par emploi"), QStringLiteral("Heures par type de contrat"),
                                QStringLiteral("Salaires bruts par régime")};
    // Index i ties together a title, an object name and a page of pies_; graphChoice_'s segments
    // and the data order in afficheLesGraphiques use the same indices.
    const char *noms[] = {"HeuresParAnnexe", "HeuresParEmploi", "Revenus"};
    for (int i = 0; i < 3; ++i) {
        pieCharts_[i] = new PieChart(pies_);
        pieCharts_[i]->setObjectName(QLatin1String(noms[i]));
        pieCharts_[i]->setTitle(titres.at(i));
        pieCharts_[i]->setLegendVisible(false);
        // Each slice names itself in white; an empty slice is not drawn.
        pieCharts_[i]->setSliceLabelColour(Qt::white);
        pies_->addWidget(pieCharts_[i]);
    }
    hote->addWidget(pies_);
    colonne->addWidget(hostView_, 1);
    parent->addWidget(graphView_);
}

void StatistiquesContrats::afficheLesGrilles(const ListeContrats &liste)
{
    // The preference colour for the grouped-periods row, read on each fill.
    const QColor groupes = prefs::readColour(QStringLiteral("couleursContratsGroupes"));
    contratsGrilleStats_->setRowCount(int(liste.statistiques.size()));
    for (int i = 0; i < liste.statistiques.size(); ++i) {
        const LigneStatistique &s = liste.statistiques.at(i);
        // Only the row whose label is exactly "Périodes groupées" is coloured, in both of its
        // cells; the others get an invalid colour and keep the default.
        const QColor couleur = s.libelle == QStringLiteral("Périodes groupées") ? groupes : QColor();
        cellule(contratsGrilleStats_, i, 0, s.libelle, false, couleur);
        // When premier is set every amount shows "0". Integer rows are truncated, with " h" added
        // for "Heures": 507.8 gives "507 h", and in another integer row 12.9 gives "12". All other
        // rows go through montantEnEuros.
        const QString montant = liste.premier ? QStringLiteral("0")
                                : s.entier    ? (s.libelle == QLatin1String("Heures")
                                                     ? QStringLiteral("%1 h").arg(qint64(s.montant))
                                                     : QString::number(qint64(s.montant)))
                                              : Functions::montantEnEuros(s.montant);
        cellule(contratsGrilleStats_, i, 1, montant, true, couleur);
    }
    // Rows follow the data's size while the fixed height stays sized for five.
    contratsGrilleHeures_->setRowCount(int(liste.heures.size()));
    for (int i = 0; i < liste.heures.size(); ++i) {
        const LigneHeures &h = liste.heures.at(i);
        const QStringList cellules = {h.libelle, h.artiste, h.ouvrier, h.technicien};
        for (int c = 0; c < 4; ++c) {
            cellule(contratsGrilleHeures_, i, c, cellules.at(c), c > 0);
            // Example: with 5 rows, rows 0 and 4 and column 0 are bold; the table's font is copied
            // so only the weight changes.
            if (i == 0 || i == liste.heures.size() - 1 || c == 0) {
                QFont police = contratsGrilleHeures_->font();
                police.setBold(true);
                contratsGrilleHeures_->item(i, c)->setFont(police);
            }
        }
    }
    salairesListe_->setRowCount(int(liste.salaires.size()));
    // When premier is set every salary shows "0 €"; otherwise each goes through montantEnEuros.
    const auto euros = [&liste](double montant) {
        return liste.premier ? QStringLiteral("0 €") : Functions::montantEnEuros(montant);
    };
    for (int i = 0; i < liste.salaires.size(); ++i) {
        const LigneSalaires &s = liste.salaires.at(i);
        cellule(salairesListe_, i, 0, s.libelle, false);
        cellule(salairesListe_, i, 1, euros(s.annexes), true);
        cellule(salairesListe_, i, 2, euros(s.rg), true);
        cellule(salairesListe_, i, 3, euros(s.ae), true);
    }
}

bool StatistiquesContrats::afficheLesGraphiques(const ListeContrats &liste)
{
    // When the chart page is not showing, the pies keep their previous slices and false lets the
    // caller know nothing was drawn.
    if (leftView_->currentWidget() != graphView_)
        return false;
    // Same order as pieCharts_: hours, hours per job, revenue.
    const QList<PartCamembert> *donnees[3] = {&liste.graphHeures, &liste.graphHeuresParEmploi, &liste.graphRevenus};
    for (int i = 0; i < 3; ++i) {
        QList<PieSlice> parts;
        for (const PartCamembert &p : *donnees[i])
            parts.append({p.label, p.amount, QColor()});
        pieCharts_[i]->setSlices(parts);
    }
    return true;
}

void StatistiquesContrats::showHide()
{
    // qBound keeps the index in 0..2, so a segment value outside that range, such as -1, still
    // selects a page.
    pies_->setCurrentIndex(qBound(0, graphChoice_->selectedSegment(), 2));
    ajusteLesGraphiques();
}

void StatistiquesContrats::setPieChartsRadius(double radius)
{
    // The radius is kept in pieChartsRadius_ as well as set on every pie.
    pieChartsRadius_ = radius;
    for (PieChart *pie : pieCharts_)
        pie->setRadius(radius);
}

// Half the host height less 100 px: a 600 px host gives a radius of 200.
void StatistiquesContrats::ajusteLesGraphiques() { setPieChartsRadius(hostView_->height() / 2.0 - 100); }
