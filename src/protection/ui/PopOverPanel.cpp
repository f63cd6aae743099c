/*
 * Builds a shadowed frame that holds a form above a row of buttons, hidden until ouvreSur places
 * it over its parent window beside an anchor widget. Cancel and Escape both hide it through ferme.
 */
#include "protection/ui/PopOverPanel.h"

#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

PopOverPanel::PopOverPanel(QWidget *window) : QFrame(window)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);

    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    cancel_ = new QPushButton(QStringLiteral("Annuler"), this);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    layout->addLayout(form_);
    layout->addLayout(buttons_);
    connect(cancel_, &QPushButton::clicked, this, &PopOverPanel::ferme);
    hide();
}

void PopOverPanel::ouvreSur(QWidget *anchor)
{
    QWidget *window = parentWidget();
    // Resized first, so height() and width() below give the panel's real size.
    adjustSize();
    QPoint at(16, 16);
    if (anchor && window) {
        const QPoint origin = anchor->mapTo(window, QPoint(0, 0));
        // Example: an anchor at y 500 and a 150-pixel panel give y 344, 6 pixels above the anchor;
        // at y 100 the result would be -56, so the panel goes 6 pixels below the anchor.
        at = QPoint(origin.x(), origin.y() - height() - 6);
        if (at.y() < 4)
            at.setY(origin.y() + anchor->height() + 6);
        // qMax keeps the upper bound at 4 or more, so a panel larger than the window is pinned at
        // 4 and qBound never gets an inverted range.
        at.setX(qBound(4, at.x(), qMax(4, window->width() - width() - 4)));
        at.setY(qBound(4, at.y(), qMax(4, window->height() - height() - 4)));
    }
    move(at);
    show();
    raise();
}

void PopOverPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        ferme();
        return;
    }
    QFrame::keyPressEvent(event);
}
