#include "contracts/ui/CalendrierPlage.h"

#include <QApplication>
#include <QPainter>

CalendrierPlage::CalendrierPlage(QWidget *parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("calendrier"));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFirstDayOfWeek(Qt::Monday);
    setLocale(QLocale(QLocale::French, QLocale::France));
    connect(this, &QCalendarWidget::clicked, this, &CalendrierPlage::jourClique);
}

void CalendrierPlage::setPlage(const QDate &debut, int intervalleJours)
{
    debut_ = debut;
    intervalle_ = qMax(intervalleJours, 0);
    if (debut.isValid()) {
        const QSignalBlocker bloque(this);
        setSelectedDate(debut.addDays(intervalle_));
    }
    updateCells();
}

void CalendrierPlage::choisit(const QDate &debut, int intervalleJours)
{
    setPlage(debut, intervalleJours);
    emit plageChoisie(debut_, intervalle_);
}

void CalendrierPlage::jourClique(const QDate &date)
{
    // Maj stretches the range from its first day; a day before it starts a new range.
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && debut_.isValid() && date >= debut_)
        choisit(debut_, int(debut_.daysTo(date)));
    else
        choisit(date, 0);
}

void CalendrierPlage::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    const bool dansLaPlage = debut_.isValid() && date >= debut_ && date <= debut_.addDays(intervalle_);
    if (!dansLaPlage) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    const QColor fond = palette().color(QPalette::Highlight);
    painter->fillRect(rect.adjusted(0, 2, 0, -2), fond);
    painter->setPen(palette().color(QPalette::HighlightedText));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
