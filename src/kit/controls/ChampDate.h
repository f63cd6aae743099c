#pragma once
// The field in which the user types a date, shown "dd/MM/yyyy", with the
// calendar pop-up. Every date the user types goes through it.
//
// What is typed is read as a whole, never section by section: the day, the
// month and the year separated by "/" (or "." or "-"), with or without their
// leading zeros: "29/02/2024", "1/3/2024", "01/03/24". A two-digit year is
// the one of the hundred years that end twenty years after the current year
// (in 2026, 00 to 46 are 2000 to 2046 and 47 to 99 are 1947 to 1999): the past
// that a birth date reaches, and the near future of a period or a quote. The
// current year is the clock's unless setAujourdhui() gave the day.
// The first key typed after the field is entered replaces the whole text,
// wherever the cursor stands; a selection made by the user is replaced alone.
//
// The date is taken as soon as the text is a day of the calendar with a
// four-digit year; with a two-digit year, when the field is left. A text that
// is no day ("31/02/2025", "00/01/2025"), is incomplete, or falls outside the
// field's bounds never becomes its date: leaving the field (Tab, a click,
// Return) tells the user so, naming the field, and keeps the focus there.
// Meanwhile date() still holds the last day taken, so every save that reads
// date fields asks valables() first: it refuses and says the same. Such a text
// stays as typed while the field is hidden and shown again (its pop-over
// closed under an alert, its tab left): it is never turned back into the last
// day taken, which the user did not type.
//
// dateChanged() is sent when the date becomes another day, chosen by the user
// or set by the screen; Return, the focus coming or going and a day set again
// as it was send nothing.
//
//     contratsDateDebut_ = new ChampDate(QStringLiteral("Du"), document);
//     ... at the start of the save:
//     if (!ChampDate::valables({contratsDateDebut_, contratsDateFin_}))
//         return false;
//
// With Vide::Permise (a birth date the user may not know) the field may be
// left empty: it then shows nothing and dateChoisie() is an invalid date,
// which the dossier stores as ''.

#include <QDate>
#include <QDateEdit>
#include <QString>

#include <initializer_list>

class ChampDate : public QDateEdit {
    Q_OBJECT
public:
    enum class Vide { Refusee, Permise };

    // `nom`: the field's label as the screen shows it, named in the messages.
    explicit ChampDate(const QString &nom, QWidget *parent = nullptr, Vide vide = Vide::Refusee);

    const QString &nom() const { return nom_; }

    // The chosen day; an invalid date while an empty-allowed field is empty.
    QDate dateChoisie() const;
    // An invalid date empties an empty-allowed field.
    void setDateChoisie(const QDate &date);

    // The day the field counts from (two-digit years, the calendar of an empty
    // field); an invalid date: the clock's.
    void setAujourdhui(const QDate &jour) { aujourdhui_ = jour; }
    QDate aujourdhui() const;

    // The text shown is not the field's date: typed and refused, or not yet
    // taken. It is input the user has not saved.
    bool texteNonPris() const;

    // The text is a day that the field takes (or an allowed blank): it becomes
    // the field's date. Otherwise the user is told, the field takes the focus,
    // and false.
    bool verifie();
    // verifie() on each date field given, in order, stopping at the first
    // refused. Other widgets are passed over.
    static bool valables(std::initializer_list<QWidget *> champs);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    QDateTime dateTimeFromText(const QString &text) const override;
    QString textFromDateTime(const QDateTime &dateTime) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Lecture;
    Lecture lis(const QString &texte) const;
    // A text that reads as a day (or an allowed blank) becomes the date.
    bool prends(const Lecture &lecture);
    QDate plusPetite() const;
    // Tells the user why the text is refused and keeps the field's focus.
    void signale(const QString &message);
    void signaleApresLeClic();
    // Puts back a text the stock field replaced with its date.
    void garde(const QString &texte, bool toutChoisi);

    QString nom_;
    Vide vide_;
    QDate aujourdhui_;
    // Entered and not yet typed in: the next key replaces the whole text.
    bool neuf_ = true;
    // Left with a refused text: the message is due once the focus has settled.
    bool aSignaler_ = false;
};
