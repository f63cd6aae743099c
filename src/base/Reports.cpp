// Alerts, colours, fixed lists and the writers of styled report text.
#include "base/Functions.h"
#include "base/Presenter.h"
#include "base/Ruvedovazavu.h"
#include "base/TextView.h"

#include <QImage>
#include <QTextBlockFormat>

// Hands the alert to the presenter returned by Presenter::current(), converting style to int and
// moving the callback, which was taken by value, instead of copying it.
void Functions::alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                                const QString &bouton2, unsigned style, QObject *fenetre,
                                std::function<void(int)> selecteur)
{
    Presenter::current().alert(titre, message, bouton1, bouton2, int(style), fenetre, std::move(selecteur));
}

// Worked case: 255 becomes 255/256 ≈ 0.996, so no colour built here reaches a full 1.0 channel;
// alpha is already a 0 to 1 fraction and is passed through as is.
QColor Functions::colorWith255sRGBRed(double red, double green, double blue, double alpha)
{
    // Divided by 256, not 255: the palette has always been built this way.
    return QColor::fromRgbF(float(red / 256.0), float(green / 256.0), float(blue / 256.0), float(alpha));
}

// 255, 204 and 102 give about 0.996, 0.797 and 0.398.
QColor Functions::orange() { return colorWith255sRGBRed(255, 204, 102, 1); }
QColor Functions::modernGray() { return colorWith255sRGBRed(134, 151, 168, 1); }
QColor Functions::modernGrayDarker() { return colorWith255sRGBRed(118, 133, 147, 1); }
QColor Functions::modernGrayMoreDarker() { return colorWith255sRGBRed(100, 115, 129, 1); }
QColor Functions::blueFromLogoColor() { return colorWith255sRGBRed(87, 186, 235, 1); }
// An alias: changing modernGray changes the panel header too, and panelBackgroundColor follows
// blueFromLogoColor the same way.
QColor Functions::panelHeaderColor() { return modernGray(); }
QColor Functions::panelBackgroundColor() { return blueFromLogoColor(); }
// Given directly as fractions, so it skips the divide-by-256 path of the other colours.
QColor Functions::grayForBackground() { return QColor::fromRgbF(0.278f, 0.325f, 0.38f, 1.0f); }
QColor Functions::blueForBackground() { return colorWith255sRGBRed(205, 221, 235, 1); }
QColor Functions::headerColor() { return modernGrayDarker(); }
QColor Functions::headerColorForNew() { return modernGrayMoreDarker(); }
QColor Functions::headerColorForUpdate() { return colorWith255sRGBRed(255, 164, 73, 1); }

// Opens its own read-only connection on path for each call instead of using an open profile.
// e_couleur holds text of the form r,g,b with 0 to 255 components; anything unusable gives white
// in dark mode and black otherwise.
QColor Functions::retrouveCodeCouleurDepuisEmployeurId(int employerId, const QString &path)
{
    const bool dark = Ruvedovazavu::isDarkMode();
    const QColor fallback = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QString stored = sql::Connection(path, sql::OpenMode::ReadOnly).scalarText(
        QStringLiteral("SELECT e_couleur FROM employeurs WHERE e_id = ?;"), {employerId});
    // Only the first three parts count: "10,20" falls back, while "10,20,30,40" uses 10, 20 and
    // 30.
    const QStringList parts = stored.split(QLatin1Char(','));
    if (stored.isEmpty() || parts.size() < 3)
        return fallback;
    float components[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // Spaces around a number are trimmed, but a part such as "red" fails toFloat and the whole
        // colour falls back.
        const float value = parts.at(i).trimmed().toFloat(&ok);
        if (!ok)
            return fallback;
        // Scaled by 255 and clamped: 128 gives about 0.502, 300 gives 1.0 and -5 gives 0.
        components[i] = qBound(0.0f, value / 255.0f, 1.0f);
    }
    // Exact float comparisons hold here because clamping and 255/255 both yield exactly 0 or 1.
    const bool black = components[0] == 0 && components[1] == 0 && components[2] == 0;
    const bool white = components[0] == 1 && components[1] == 1 && components[2] == 1;
    // Stored black is swapped for white on a dark window and stored white for black on a light
    // one; every other colour is returned unchanged.
    if (dark && black)
        return QColor(Qt::white);
    if (!dark && white)
        return QColor(Qt::black);
    return QColor::fromRgbF(components[0], components[1], components[2], 1.0f);
}

namespace {
// 1 right, 2 centre, 3 justified; 0 and any other number fall back to left.
Qt::Alignment alignmentFor(int align)
{
    switch (align) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}
} // namespace

void Functions::write(const QString &text, double size, const QColor &color, int align, TextView &view)
{
    // Passes an invalid QColor, which the full overload turns into a transparent background.
    write(text, size, color, align, view, QColor());
}

void Functions::write(const QString &text, double size, const QColor &color, int align, TextView &view,
                      const QColor &backgroundColor)
{
    // Font is fixed; an invalid text colour falls back to black.
    TextAttributes attributes = makeTextAttributes(QStringLiteral("Lucida Grande"), size,
                                                   color.isValid() ? color : QColor(Qt::black));
    if (backgroundColor.isValid())
        attributes.setBackground(backgroundColor);
    else
        attributes.setBackground(Qt::transparent);
    // Starts from the current block's own format, so only the alignment changes and the
    // paragraph's other settings stay.
    QTextBlockFormat paragraph = view.cursor().blockFormat();
    paragraph.setAlignment(alignmentFor(align));
    view.setParagraphAttributes(paragraph);
    // Set before insertText so that the text inserted next takes these attributes.
    view.setTypingAttributes(attributes);
    view.insertText(text);
}

void Functions::ajouteTamponDans(TextView &view)
{
    // Read from the compiled-in resources; a missing resource leaves the QImage null.
    const QImage stamp(QStringLiteral(":/images/tampon.png"));
    // Two line breaks and then twelve tabs, which push the stamp down and to the right.
    view.insertText(QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')));
    view.insertImage(stamp, QStringLiteral("tampon.png"));
}

QStringList Functions::professions()
{
    return {QStringLiteral("Artiste"), QStringLiteral("Ouvrier"), QStringLiteral("Technicien")};
}

QStringList Functions::sexes() { return {QStringLiteral("Mme"), QStringLiteral("Mlle"), QStringLiteral("Mr")}; }

QStringList Functions::professionsAE()
{
    return {QStringLiteral("Commerçant"), QStringLiteral("Artisan"), QStringLiteral("Profession libérale")};
}

// Lower-case names; "aout" carries no accent, unlike "février" and "décembre". The base copies
// this list into moisEnMinuscules_.
QStringList Functions::mois()
{
    return {QStringLiteral("janvier"), QStringLiteral("février"), QStringLiteral("mars"), QStringLiteral("avril"),
            QStringLiteral("mai"), QStringLiteral("juin"), QStringLiteral("juillet"), QStringLiteral("aout"),
            QStringLiteral("septembre"), QStringLiteral("octobre"), QStringLiteral("novembre"),
            QStringLiteral("décembre")};
}
