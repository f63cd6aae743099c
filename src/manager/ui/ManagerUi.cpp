/*
 * Builds the small widgets the manager screens share and tells the user about refused actions.
 * bouton sizes a kit button to its title, and prepareGrille sets the selection, editing and row
 * behaviour of a table or tree. barreDeTitre returns a bold title bar and hands back its row
 * layout so the caller can add buttons. signale shows a ResultatManager's message as an alert or
 * an information panel. imageDeStatut draws and caches the coloured tags of the quote statuses,
 * and PopOver gives the kit's panel buttons made by bouton.
 */
#include "manager/ui/ManagerUi.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "manager/ResultatManager.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/forms/ChampRefuse.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace managerui {

void nouvelleRemise(QLineEdit *montant, QLineEdit *note)
{
    montant->setText(QStringLiteral("0"));
    note->clear();
}

QPushButton *bouton(const QString &titre, QWidget *parent, const QString &style)
{
    auto *b = new RVBSButtonCell(titre, parent);
    b->setStyle(style);
    b->setMinimumHeight(26);
    // The width is at least 90 px, otherwise the title's width plus 28. For example, a title 100
    // px wide gives a 128 px button.
    b->setMinimumWidth(std::max(90, b->fontMetrics().horizontalAdvance(titre) + 28));
    return b;
}

void prepareGrille(QAbstractItemView *vue)
{
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setAlternatingRowColors(true);
    // The preference is read on each call, and only a table uses it, as its grid lines.
    const bool lignes = prefs::readBool(QStringLiteral("gridsShowVerticalLines"));
    if (auto *table = qobject_cast<QTableView *>(vue)) {
        table->setWordWrap(false);
        table->setSortingEnabled(false);
        table->verticalHeader()->hide();
        // Only tables get 30 px rows here; a tree only gets uniform row heights.
        table->verticalHeader()->setDefaultSectionSize(30);
        table->horizontalHeader()->setHighlightSections(false);
        table->setShowGrid(lignes);
        table->setGridStyle(Qt::SolidLine);
    } else if (auto *arbre = qobject_cast<QTreeView *>(vue)) {
        arbre->setUniformRowHeights(true);
        arbre->setSortingEnabled(false);
        arbre->header()->setHighlightSections(false);
    }
}

QWidget *barreDeTitre(const QString &titre, QWidget *parent, QHBoxLayout **boutons)
{
    auto *barre = new QWidget(parent);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(10, 6, 10, 6);
    auto *libelle = new QLabel(titre, barre);
    libelle->setTextFormat(Qt::PlainText);
    QFont police = libelle->font();
    police.setBold(true);
    libelle->setFont(police);
    ligne->addWidget(libelle);
    ligne->addStretch(1);
    // As tall with or without its buttons: they come and go with the
    // selection, and the grid below must not move under the mouse.
    QPushButton *sonde = bouton(QStringLiteral("M"), barre);
    const QMargins marges = ligne->contentsMargins();
    barre->setMinimumHeight(std::max(sonde->sizeHint().height(), sonde->minimumHeight()) + marges.top()
                           + marges.bottom());
    delete sonde;
    if (boutons)
        *boutons = ligne;
    return barre;
}

void signale(const ResultatManager &resultat, QWidget *fenetre, QWidget *champ)
{
    // A success, or a refusal with no message, shows nothing and leaves the keyboard where it is.
    if (resultat.ok || resultat.message.isEmpty())
        return;
    champrefuse::rendLeClavier(champ);
    if (resultat.panneauInformatif)
        Presenter::current().information(resultat.titre, resultat.message, resultat.bouton, fenetre);
    else
        Functions::alerteAvecTitre(resultat.titre, resultat.message, resultat.bouton, QString(), 0, fenetre);
}

QIcon imageDeStatut(const QString &nom)
{
    // Only the known names are cached, so an unknown name returns an empty icon each time.
    static QHash<QString, QIcon> images;
    if (images.contains(nom))
        return images.value(nom);
    struct Apparence {
        const char *nom;
        const char *texte;
        QColor couleur;
    };
    static const Apparence apparences[] = {
        {"REDIGEE", "Rédigée", QColor(120, 130, 140)},   {"ENVOYEE", "Envoyée", QColor(40, 120, 200)},
        {"ACCEPTEE", "Acceptée", QColor(40, 150, 80)},   {"REFUSEE", "Refusée", QColor(200, 60, 50)},
        {"FACTUREE", "Facturée", QColor(110, 70, 160)},
    };
    for (const Apparence &a : apparences) {
        if (nom != QLatin1String(a.nom))
            continue;
        QIcon icone;
        // Draws one pixmap at 84 by 20 and one at twice that with a pixel ratio of 2, so the tag
        // stays sharp on high-density screens. The drawing code uses the same logical coordinates
        // for both.
        for (const qreal echelle : {1.0, 2.0}) {
            QPixmap image(QSize(84, 20) * echelle);
            image.setDevicePixelRatio(echelle);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath forme;
            // The half-pixel inset keeps the antialiased edge inside the pixmap. A radius of 9.5
            // is half the 19 px height, which gives round ends.
            forme.addRoundedRect(QRectF(0.5, 0.5, 83, 19), 9.5, 9.5);
            p.fillPath(forme, a.couleur);
            QFont police;
            police.setPointSizeF(8.5);
            police.setBold(true);
            p.setFont(police);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 0, 84, 20), Qt::AlignCenter, QString::fromUtf8(a.texte));
            p.end();
            icone.addPixmap(image);
        }
        images.insert(nom, icone);
        return icone;
    }
    return {};
}

} // namespace managerui

PopOver::PopOver(const QString &titre, QWidget *window)
    : PopOverPanel(window, titre,
                   [](const QString &t, bool primary, QWidget *parent) {
                       // The panel's buttons come from bouton, with the Primary style for its
                       // primary button and Default for the others.
                       return managerui::bouton(t, parent, primary ? QStringLiteral("Primary") : QStringLiteral("Default"));
                   })
{
    setObjectName(QStringLiteral("PopOver"));
    setStyleSheet(QStringLiteral("#PopOver { background: palette(window); border: 1px solid #9aa3ad; "
                                 "border-radius: 6px; }"));
}
