/*
 * Builds report text formats from a family, a point size, a colour and a weight. Couleurs fills
 * its five presets once in its constructor: all 12-point Helvetica, in black, report green or red,
 * two of them bold. The setters can replace any preset afterwards.
 */
#include "base/Couleurs.h"

#include <QFont>

TextAttributes makeTextAttributes(const QString &family, qreal pointSize, const QColor &colour, bool bold)
{
    TextAttributes attributes;
    // Asks for the family by name. The substitutions installed at start-up decide which installed
    // font it becomes.
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    attributes.setFont(font);
    attributes.setForeground(colour);
    return attributes;
}

// Components are fractions of 1 with full opacity, so green sits at half strength and red and blue
// are off.
QColor Couleurs::vertRapport() { return QColor::fromRgbF(0.0f, 0.5f, 0.0f, 1.0f); }

Couleurs::Couleurs()
{
    const QString helvetica = QStringLiteral("Helvetica");
    attributsPourTexteNoir_ = makeTextAttributes(helvetica, 12, Qt::black);
    attributsPourTexteVert_ = makeTextAttributes(helvetica, 12, vertRapport());
    attributsPourTexteRouge_ = makeTextAttributes(helvetica, 12, Qt::red);
    attributsPourTexteNoirGras_ = makeTextAttributes(helvetica, 12, Qt::black, true);
    attributsPourTexteVertGras_ = makeTextAttributes(helvetica, 12, vertRapport(), true);
}

Couleurs::~Couleurs() = default;
