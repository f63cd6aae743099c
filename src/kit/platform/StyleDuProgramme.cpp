/*
 * A proxy style that adds three behaviours on top of the base style. The toolbar extension icons
 * are asked of the base style only when first painted or measured. Flat and default push buttons
 * get a highlight-coloured ring when they hold a focus that came from the keyboard. Every line
 * edit with no validator of its own gets one that rewrites line breaks as the one-line rule in
 * saisie says.
 */
#include "kit/platform/StyleDuProgramme.h"

#include "base/Saisie.h"

#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QValidator>

namespace platform {

namespace {

// A style's icon, asked of the style the first time it is needed.
class IconeDifferee : public QIconEngine {
public:
    // The style is held in a QPointer: if the base style is destroyed before the icon is first
    // needed, icone() leaves the icon empty.
    IconeDifferee(QStyle *style, QStyle::StandardPixmap pixmap) : style_(style), pixmap_(pixmap) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icone().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icone().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icone().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icone().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icone().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new IconeDifferee(*this); }
    QString key() const override { return QStringLiteral("IconeDifferee"); }

private:
    QIcon &icone()
    {
        // The flag is set before asking, so the style is asked at most once per engine, even when
        // it returns a null icon; clone() copies the flag and any icon already read.
        if (!lue_) {
            lue_ = true;
            if (style_)
                icone_ = style_->standardIcon(pixmap_);
        }
        return icone_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap pixmap_;
    bool lue_ = false;
    QIcon icone_;
};

// Turns each line break of a one-line field's text into a space.
class SurUneLigne : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        // Fields whose echo mode is not Normal (password fields and the like) keep their text as
        // typed.
        const auto *champ = qobject_cast<const QLineEdit *>(parent());
        if (champ && champ->echoMode() != QLineEdit::Normal)
            return Acceptable;
        // The caret position goes through a copy and is written back only when the text changed,
        // so the caret follows the rewritten text.
        int curseur = pos;
        const QString uneLigne = saisie::surUneLigne(input, &curseur);
        if (uneLigne != input) {
            input = uneLigne;
            pos = curseur;
        }
        // The validator only rewrites the text; it never reports Intermediate or Invalid, so
        // typing is never blocked.
        return Acceptable;
    }
};

} // namespace

StyleDuProgramme::StyleDuProgramme(QStyle *base) : QProxyStyle(base) {}

QIcon StyleDuProgramme::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    // Only the two toolbar extension icons are deferred; every other icon comes straight from
    // QProxyStyle.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new IconeDifferee(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void StyleDuProgramme::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto *bouton = qstyleoption_cast<const QStyleOptionButton *>(option);
    // The ring is drawn only over a push button that has focus, got it by a keyboard focus change,
    // and is flat or the default button.
    if (element != CE_PushButton || !bouton || !(bouton->state & State_HasFocus) ||
        !(bouton->state & State_KeyboardFocusChange) ||
        !(bouton->features & (QStyleOptionButton::Flat | QStyleOptionButton::DefaultButton)))
        return;
    QColor couleur = bouton->palette.color(QPalette::Active, QPalette::Highlight);
    couleur.setAlphaF(0.85f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(couleur, 2.0));
    painter->setBrush(Qt::NoBrush);
    // The 1.5 inset keeps the 2-unit pen, centred on the path, inside the button's rect.
    painter->drawRoundedRect(QRectF(bouton->rect).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    painter->restore();
}

void StyleDuProgramme::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A field with a validator of its own (a spin box's, a date field's) reads
    // its text itself.
    if (auto *champ = qobject_cast<QLineEdit *>(widget); champ && !champ->validator())
        champ->setValidator(new SurUneLigne(champ));
}

} // namespace platform
