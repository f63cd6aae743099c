#pragma once
// A date picker that may hold no date, for dates the user may not know (an
// employee's birth date): it then shows nothing and reads as an invalid date,
// which the dossier stores as ''.

#include <QDate>
#include <QDateEdit>

class DateFacultative : public QDateEdit {
    Q_OBJECT
public:
    explicit DateFacultative(QWidget *parent = nullptr);

    // The chosen day, or an invalid date while none is chosen.
    QDate dateChoisie() const;
    // An invalid date empties the picker.
    void setDateChoisie(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
