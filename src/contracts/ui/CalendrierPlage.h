#pragma once
// The worked-days calendar of the contract form: a click picks one day, a
// click with Maj held (or a drag) stretches the range from the first day
// picked. From the keyboard, the arrows move its cursor, Entrée or Espace
// picks the day under it, and with Maj the range's last day; Entrée before
// the cursor was moved is the form's, as in any field. The range is
// handed over as its first day and its length in days; the days drawn
// highlighted are those the form holds, which may leave some of the range out.

#include <QCalendarWidget>
#include <QDate>
#include <QSet>

class CalendrierPlage : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CalendrierPlage(QWidget *parent = nullptr);

    // Shows a range without telling anyone (a contract loaded, a blank form):
    // its days are drawn highlighted until setJours says otherwise.
    void setPlage(const QDate &debut, int intervalleJours);
    const QDate &debut() const { return debut_; }
    int intervalle() const { return intervalle_; }
    // The days drawn highlighted.
    void setJours(const QList<QDate> &jours);
    bool estMontre(const QDate &jour) const { return jours_.contains(jour); }
    // As the user picking the range: the range is shown and plageChoisie sent.
    void choisit(const QDate &debut, int intervalleJours);

signals:
    void plageChoisie(const QDate &debut, int intervalleJours);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // etend: the range's last day (Maj held), else a new range of one day.
    void jourChoisi(const QDate &date, bool etend);

    QDate debut_;
    int intervalle_ = 0;
    QSet<QDate> jours_;
    // Moved by the user since the range was shown or the keyboard came.
    bool curseurDeplace_ = false;
};
