#pragma once
// What the two files of the expenses screen share: its title and the look of
// its small controls.

#include "kit/controls/RVSwitch.h"

#include <QLabel>
#include <QString>

namespace fraisui {

inline QString titreFrais() { return QStringLiteral("Frais professionnels"); }

inline QLabel *libelle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

inline RVSwitch *interrupteur(QWidget *parent)
{
    auto *control = new RVSwitch(parent);
    control->setFixedSize(38, 22);
    return control;
}

} // namespace fraisui
