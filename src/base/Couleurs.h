#pragma once
// Text attributes of the printed reports: a font and a foreground colour.

#include <QColor>
#include <QTextCharFormat>

using TextAttributes = QTextCharFormat;

// Builds the attribute set of a report text. "Helvetica" and "Lucida Grande"
// are mapped to installed families once, at start-up (see Fonts).
TextAttributes makeTextAttributes(const QString &family, qreal pointSize, const QColor &colour, bool bold = false);

class Couleurs {
public:
    Couleurs();
    virtual ~Couleurs();

    const TextAttributes &attributsPourTexteNoir() const { return attributsPourTexteNoir_; }
    const TextAttributes &attributsPourTexteVert() const { return attributsPourTexteVert_; }
    const TextAttributes &attributsPourTexteRouge() const { return attributsPourTexteRouge_; }
    const TextAttributes &attributsPourTexteNoirGras() const { return attributsPourTexteNoirGras_; }
    const TextAttributes &attributsPourTexteVertGras() const { return attributsPourTexteVertGras_; }
    void setAttributsPourTexteNoir(const TextAttributes &a) { attributsPourTexteNoir_ = a; }
    void setAttributsPourTexteVert(const TextAttributes &a) { attributsPourTexteVert_ = a; }
    void setAttributsPourTexteRouge(const TextAttributes &a) { attributsPourTexteRouge_ = a; }
    void setAttributsPourTexteNoirGras(const TextAttributes &a) { attributsPourTexteNoirGras_ = a; }
    void setAttributsPourTexteVertGras(const TextAttributes &a) { attributsPourTexteVertGras_ = a; }

    // Calibrated RGB (0, 0.5, 0): the green of the reports.
    static QColor vertRapport();

protected:
    TextAttributes attributsPourTexteNoir_;
    TextAttributes attributsPourTexteVert_;
    TextAttributes attributsPourTexteRouge_;
    TextAttributes attributsPourTexteNoirGras_;
    TextAttributes attributsPourTexteVertGras_;
};
