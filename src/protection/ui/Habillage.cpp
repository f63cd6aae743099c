/*
 * Builders for the widgets the protection screens share: a title, a bottom bar with its pane
 * selector, buttons, date widths, a side panel, labelled rows, grey notes, pane switching and
 * alerts. Each builder parents what it makes to the widget it is given, so Qt deletes it with that
 * widget. barreDuBas returns the selector and its row layout through out-parameters, and the
 * caller appends its buttons to that layout.
 */
#include "protection/ui/Habillage.h"

#include "base/Functions.h"
#include "kit/controls/Bars.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/ChampRefuse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace habillage {

QLabel *titre(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("titreEcran"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    // The title is 1.6 times the default size: a 10 pt font becomes 16 pt.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    return label;
}

BottomBar *barreDuBas(QWidget *parent, SegmentedControl **segments, const QStringList &labels, QHBoxLayout **layout)
{
    auto *bar = new BottomBar(parent);
    bar->setObjectName(QStringLiteral("bottomBar"));
    auto *control = new SegmentedControl(bar);
    control->setObjectName(QStringLiteral("bttnChoiceBottom"));
    control->setLabels(labels);
    // The first pane is chosen when the bar is built.
    control->setSelectedSegment(0);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(8);
    row->addWidget(control);
    // The caller's buttons start 18 px to the right of the selector.
    row->addSpacing(18);
    *segments = control;
    *layout = row;
    return bar;
}

QPushButton *bouton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    // TabFocus: a mouse click does not take the keyboard from the field being typed in.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void largeurDesDates(std::initializer_list<ChampDate *> champs)
{
    // 118 px leaves room for a whole date in each field.
    for (ChampDate *champ : champs)
        champ->setMinimumWidth(118);
}

QWidget *panneauLateral(QWidget *parent, int largeur)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("rightView"));
    panel->setFixedWidth(largeur);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // The panel is painted in the palette's Base colour. Without setAutoFillBackground it would
    // not be painted at all.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    panel->setPalette(palette);
    return panel;
}

void ajouteChamp(QBoxLayout *layout, const QString &label, QWidget *field)
{
    auto *text = new QLabel(label, field->parentWidget());
    text->setTextFormat(Qt::PlainText);
    // The buddy lets the label's shortcut move focus to the field.
    text->setBuddy(field);
    layout->addWidget(text);
    layout->addWidget(field);
    layout->addSpacing(4);
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Longer text wraps at 700 px.
    label->setMaximumWidth(700);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x6a, 0x74, 0x7e));
    label->setPalette(palette);
    return label;
}

void montrePanneau(QStackedWidget *panes, int index)
{
    // An index outside the panes, such as 3 with three panes, leaves the current pane shown.
    if (index >= 0 && index < panes->count())
        panes->setCurrentIndex(index);
}

void alerte(const QString &titre, const QString &message, QObject *fenetre)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), 0, fenetre);
}

void alerte(const QString &titre, const QString &message, QObject *fenetre, QWidget *champ)
{
    champrefuse::alerte(champ, titre, message, QStringLiteral("Fermer"), fenetre);
}

QString aucunFichier()
{
    return QStringLiteral(
        "Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");
}

} // namespace habillage
