#include "kit/platform/StyleDuProgramme.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

// A style's icon, asked of the style the first time it is needed.
class IconeDifferee : public QIconEngine {
public:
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

} // namespace

StyleDuProgramme::StyleDuProgramme(QStyle *base) : QProxyStyle(base) {}

QIcon StyleDuProgramme::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new IconeDifferee(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace platform
