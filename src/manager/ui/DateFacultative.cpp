#include "manager/ui/DateFacultative.h"

#include <QCalendarWidget>
#include <QEvent>

namespace {

// The picker's lowest day stands for "no date": it shows as the special
// value, a blank. No one the user pays was born then.
const QDate aucuneDate(1800, 1, 1);

} // namespace

DateFacultative::DateFacultative(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(aucuneDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(aucuneDate);
    calendarWidget()->installEventFilter(this);
}

QDate DateFacultative::dateChoisie() const { return date() == aucuneDate ? QDate() : date(); }

void DateFacultative::setDateChoisie(const QDate &date)
{
    setDate(date.isValid() && date > aucuneDate ? date : aucuneDate);
}

bool DateFacultative::eventFilter(QObject *watched, QEvent *event)
{
    // Without a date, the calendar opens on this month rather than on 1800.
    if (watched == calendarWidget() && event->type() == QEvent::Show && date() == aucuneDate) {
        const QDate jour = QDate::currentDate();
        calendarWidget()->setCurrentPage(jour.year(), jour.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
