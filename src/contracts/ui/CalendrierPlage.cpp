/*
 * A calendar widget that picks a contiguous range of worked days by mouse or keyboard. Both paths
 * go through jourChoisi, which calls choisit: setPlage stores the range and marks every day of it,
 * then plageChoisie is emitted. setJours may later replace the marked days with those the form
 * holds, and paintCell draws from that set. curseurDeplace_ records whether the cursor moved since
 * the range was shown, which decides whether Return belongs to the calendar or to the form.
 */
#include "contracts/ui/CalendrierPlage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCharFormat>

CalendrierPlage::CalendrierPlage(QWidget *parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("calendrier"));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    setLocale(QLocale(QLocale::French, QLocale::France));
    // The clicked signal carries only the date, so Shift is read from the application's current
    // keyboard state.
    connect(this, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        jourChoisi(date, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    // Every selection move counts as a cursor move, arrows included. setPlage blocks signals while
    // it places the cursor, so that move does not count.
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { curseurDeplace_ = true; });
    // The grid of days has the keyboard: its own Return picks nothing.
    if (auto *grille = findChild<QAbstractItemView *>())
        grille->installEventFilter(this);
}

void CalendrierPlage::setPlage(const QDate &debut, int intervalleJours)
{
    debut_ = debut;
    // A negative length is clamped to 0, a one-day range. For example, debut the 3rd with length 2
    // marks the 3rd, 4th and 5th, and the cursor lands on the 5th.
    intervalle_ = qMax(intervalleJours, 0);
    jours_.clear();
    if (debut.isValid()) {
        for (int i = 0; i <= intervalle_; ++i)
            jours_.insert(debut.addDays(i));
        const QSignalBlocker bloque(this);
        setSelectedDate(debut.addDays(intervalle_));
    }
    curseurDeplace_ = false;
    updateCells();
}

void CalendrierPlage::setJours(const QList<QDate> &jours)
{
    jours_ = QSet<QDate>(jours.begin(), jours.end());
    updateCells();
}

void CalendrierPlage::choisit(const QDate &debut, int intervalleJours)
{
    setPlage(debut, intervalleJours);
    emit plageChoisie(debut_, intervalle_);
}

void CalendrierPlage::jourChoisi(const QDate &date, bool etend)
{
    // Maj stretches the range from its first day; a day before it starts a new range.
    if (etend && debut_.isValid() && date >= debut_)
        choisit(debut_, int(debut_.daysTo(date)));
    else
        choisit(date, 0);
}

bool CalendrierPlage::eventFilter(QObject *watched, QEvent *event)
{
    // Cells are redrawn on every focus change because the cursor frame is drawn only with focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (event->type() == QEvent::FocusIn)
            curseurDeplace_ = false;
        updateCells();
    } else if (event->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(event);
        switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The cursor where the range left it: Return saves the form, as in
            // any field, rather than make the range that one day.
            if (!curseurDeplace_) {
                // The key is kept from the grid and flagged as ignored, leaving it to the form.
                touche->ignore();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Space:
        case Qt::Key_Select:
            jourChoisi(selectedDate(), touche->modifiers() & Qt::ShiftModifier);
            return true;
        default:
            break;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void CalendrierPlage::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    const bool choisi = jours_.contains(date);
    const bool curseur = date == selectedDate();
    // Days neither marked nor under the cursor keep the stock drawing.
    if (!choisi && !curseur) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    if (choisi) {
        // The highlight is inset two pixels at top and bottom.
        painter->fillRect(rect.adjusted(0, 2, 0, -2), palette().color(QPalette::Highlight));
        painter->setPen(palette().color(QPalette::HighlightedText));
    } else {
        // The cursor on a day not worked: drawn as a plain day, which the
        // stock drawing of the selected day would not be.
        painter->fillRect(rect, palette().color(QPalette::Base));
        // The weekday format is merged with any format set for that date. Without a foreground
        // colour, the palette's text colour is used.
        QTextCharFormat format = weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek()));
        format.merge(dateTextFormat(date));
        painter->setPen(format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                   : palette().color(QPalette::Text));
    }
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    // The frame is drawn only with focus. It uses the text colour on a marked day so it shows
    // against the highlight.
    if (curseur && hasFocus()) {
        painter->setPen(QPen(palette().color(choisi ? QPalette::Text : QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(2, 2, -2, -2));
    }
    painter->restore();
}
