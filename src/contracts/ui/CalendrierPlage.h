#pragma once
// The worked-days calendar of the contract form: a click picks one day, a
// click with Maj held (or a drag) stretches the range from the first day
// picked. The range is drawn highlighted and handed over as its first day and
// its length in days.

#include <QCalendarWidget>
#include <QDate>

class CalendrierPlage : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CalendrierPlage(QWidget *parent = nullptr);

    // Shows a range without telling anyone (a contract loaded, a blank form).
    void setPlage(const QDate &debut, int intervalleJours);
    const QDate &debut() const { return debut_; }
    int intervalle() const { return intervalle_; }
    // As the user picking the range: the range is shown and plageChoisie sent.
    void choisit(const QDate &debut, int intervalleJours);

signals:
    void plageChoisie(const QDate &debut, int intervalleJours);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    void jourClique(const QDate &date);

    QDate debut_;
    int intervalle_ = 0;
};
