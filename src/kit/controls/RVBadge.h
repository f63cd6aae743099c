#pragma once
// A count bubble: a filled circle or pill with a centred bold number, an
// optional rim and an optional gloss. A click pops up the badge's own menu under
// the pointer; the badge itself changes nothing.
//
// Every change of count goes through autoBadgeSizeWithString(), which resizes
// the badge to the text and redraws it. The other setters only store.

#include <QColor>
#include <QMenu>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QWidget>

class RVBadge : public QWidget {
    Q_OBJECT
public:
    // White text on red with a white rim.
    RVBadge(const QString &text, double scale, bool shining, QWidget *parent = nullptr);
    RVBadge(const QString &text, const QColor &stringColor, const QColor &insetColor, bool badgeFrame,
            const QColor &badgeFrameColor, double scale, bool shining, QWidget *parent = nullptr);

    // A badge at scale 1.0 with the gloss on.
    static RVBadge *customBadgeWithString(const QString &text, QWidget *parent = nullptr);
    static RVBadge *customBadgeWithString(const QString &text, const QColor &stringColor, const QColor &insetColor,
                                          bool badgeFrame, const QColor &badgeFrameColor, double scale,
                                          bool shining, QWidget *parent = nullptr);

    // Sizes the badge to the text (40 points high at scale 1, wider for two
    // characters or more), stores the text and redraws.
    void autoBadgeSizeWithString(const QString &text);

    const QString &badgeText() const { return badgeText_; }
    void setBadgeText(const QString &text) { badgeText_ = text; }
    const QColor &badgeTextColor() const { return badgeTextColor_; }
    void setBadgeTextColor(const QColor &color) { badgeTextColor_ = color; }
    const QColor &badgeInsetColor() const { return badgeInsetColor_; }
    void setBadgeInsetColor(const QColor &color) { badgeInsetColor_ = color; }
    const QColor &badgeFrameColor() const { return badgeFrameColor_; }
    void setBadgeFrameColor(const QColor &color) { badgeFrameColor_ = color; }
    bool badgeFrame() const { return badgeFrame_; }
    void setBadgeFrame(bool frame) { badgeFrame_ = frame; }
    bool badgeShining() const { return badgeShining_; }
    void setBadgeShining(bool shining) { badgeShining_ = shining; }
    double badgeCornerRoundness() const { return badgeCornerRoundness_; }
    void setBadgeCornerRoundness(double roundness) { badgeCornerRoundness_ = roundness; }
    double badgeScaleFactor() const { return badgeScaleFactor_; }
    void setBadgeScaleFactor(double scale) { badgeScaleFactor_ = scale; }

    // The menu popped up by a click; not owned.
    QMenu *menu() const { return menu_; }
    void setMenu(QMenu *menu) { menu_ = menu; }

    // The bubble's outline within the current bounds.
    QPainterPath badgePath() const;
    // The font of the number (bold, 13.5 points times the scale, a fifth larger for one character).
    QFont textFont() const;
    // Width of the rim: 2, or 2 + 0.25 x scale above scale 1.
    double frameLineWidth() const;

    // The three stages of the drawing.
    void drawRoundedRectWithContext(QPainter &painter) const;
    void drawShineWithContext(QPainter &painter) const;
    void drawFrameWithContext(QPainter &painter) const;

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString badgeText_;
    QColor badgeTextColor_;
    QColor badgeInsetColor_;
    QColor badgeFrameColor_;
    bool badgeFrame_ = false;
    bool badgeShining_ = false;
    double badgeCornerRoundness_ = 0.4;
    double badgeScaleFactor_ = 1.0;
    QPointer<QMenu> menu_;
};
