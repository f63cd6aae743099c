#include "kit/controls/ChampDate.h"

#include "base/Functions.h"
#include "base/Presenter.h"
#include "base/Saisie.h"
#include "kit/forms/ChampRefuse.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

// An empty-allowed field's lowest day stands for "no date": it shows as the
// special value, a blank. No one the user pays was born then.
const QDate kAucuneDate(1800, 1, 1);

bool estSeparateur(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The year of the hundred that end twenty years after the current one.
int anneeSurQuatreChiffres(int deuxChiffres, int anneeCourante)
{
    const int fin = anneeCourante + 20;
    int annee = fin - fin % 100 + deuxChiffres;
    if (annee > fin)
        annee -= 100;
    return annee;
}

} // namespace

struct ChampDate::Lecture {
    enum Forme { Jour, Vide, Impossible, Incomplete, HorsBornes };
    Forme forme;
    QDate date;
    bool anneeCourte = false;  // typed with two digits
};

ChampDate::ChampDate(const QString &nom, QWidget *parent, Vide vide) : QDateEdit(parent), nom_(nom), vide_(vide)
{
    // The calendar speaks French whatever the system's language.
    setLocale(QLocale(QLocale::French, QLocale::France));
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    // Moving the cursor is no edit: the stock field re-reads its text section
    // by section there, and puts back the previous date over a text it cannot
    // read yet.
    QObject::disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { updateMicroFocus(); });
    if (vide_ == Vide::Permise) {
        setMinimumDate(kAucuneDate);
        setSpecialValueText(QStringLiteral(" "));
        setDate(kAucuneDate);
        calendarWidget()->installEventFilter(this);
    }
}

QDate ChampDate::plusPetite() const
{
    return vide_ == Vide::Permise ? minimumDate().addDays(1) : minimumDate();
}

ChampDate::Lecture ChampDate::lis(const QString &texte) const
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return {vide_ == Vide::Permise ? Lecture::Vide : Lecture::Incomplete, {}};
    static const QRegularExpression forme(
        QStringLiteral("^([0-9]{1,2}) *[/.-] *([0-9]{1,2}) *[/.-] *([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch m = forme.match(t);
    if (!m.hasMatch())
        return {Lecture::Incomplete, {}};
    const int annee = m.captured(3).size() == 2 ? anneeSurQuatreChiffres(m.captured(3).toInt(), aujourdhui().year())
                                                : m.captured(3).toInt();
    const QDate jour(annee, m.captured(2).toInt(), m.captured(1).toInt());
    if (!jour.isValid())
        return {Lecture::Impossible, {}};
    if (jour < plusPetite() || jour > maximumDate())
        return {Lecture::HorsBornes, jour};
    return {Lecture::Jour, jour, m.captured(3).size() == 2};
}

QDate ChampDate::aujourdhui() const { return aujourdhui_.isValid() ? aujourdhui_ : QDate::currentDate(); }

bool ChampDate::texteNonPris() const
{
    const Lecture lecture = lis(lineEdit()->text());
    if (lecture.forme == Lecture::Jour)
        return lecture.date != date();
    if (lecture.forme == Lecture::Vide)
        return date() != minimumDate();
    return true;
}

QDate ChampDate::dateChoisie() const
{
    return vide_ == Vide::Permise && date() == minimumDate() ? QDate() : date();
}

void ChampDate::setDateChoisie(const QDate &date)
{
    if (vide_ == Vide::Permise && (!date.isValid() || date < plusPetite()))
        setDate(minimumDate());
    else
        setDate(date);
}

QValidator::State ChampDate::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    for (const QChar c : input)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !estSeparateur(c) && c != QLatin1Char(' '))
            return QValidator::Invalid;
    // A date becomes the field's as it is typed, except a two-digit year: the
    // next key may be a third digit. It is taken when the field is left.
    const Lecture lecture = lis(input);
    return (lecture.forme == Lecture::Jour && !lecture.anneeCourte) || lecture.forme == Lecture::Vide
               ? QValidator::Acceptable
               : QValidator::Intermediate;
}

// A text that is no day stays as typed, for the user to mend.
void ChampDate::fixup(QString &input) const { Q_UNUSED(input); }

QDateTime ChampDate::dateTimeFromText(const QString &text) const
{
    const Lecture lecture = lis(text);
    QDateTime resultat = dateTime();
    if (lecture.forme == Lecture::Jour)
        resultat.setDate(lecture.date);
    else if (lecture.forme == Lecture::Vide)
        resultat.setDate(minimumDate());
    return resultat;
}

QString ChampDate::textFromDateTime(const QDateTime &dateTime) const { return dateTime.date().toString(kFormat); }

bool ChampDate::prends(const Lecture &lecture)
{
    if (lecture.forme == Lecture::Jour)
        setDate(lecture.date);
    else if (lecture.forme == Lecture::Vide)
        setDate(minimumDate());
    else
        return false;
    return true;
}

bool ChampDate::verifie()
{
    aSignaler_ = false;
    const Lecture lecture = lis(lineEdit()->text());
    if (prends(lecture))
        return true;
    if (lecture.forme == Lecture::Impossible)
        signale(QStringLiteral("La date « %1 » n'existe pas : %2.").arg(nom_, lineEdit()->text().trimmed()));
    else if (lecture.forme == Lecture::HorsBornes && lecture.date < plusPetite())
        signale(saisie::avantLePremierJour(nom_, plusPetite()));
    else if (lecture.forme == Lecture::HorsBornes)
        signale(saisie::apresLeDernierJour(nom_, maximumDate()));
    else
        signale(QStringLiteral("La date « %1 » est incomplète : écrivez le jour, le mois et l'année, par exemple "
                               "01/03/2024.")
                    .arg(nom_));
    return false;
}

bool ChampDate::valables(std::initializer_list<QWidget *> champs)
{
    for (QWidget *widget : champs)
        if (auto *champ = qobject_cast<ChampDate *>(widget); champ && !champ->verifie())
            return false;
    return true;
}

void ChampDate::signale(const QString &message)
{
    champrefuse::rendLeClavier(this);
    neuf_ = true;
    Functions::alerteAvecTitre(QStringLiteral("Date non valable"), message, QStringLiteral("Fermer"), QString(),
                               Presenter::Warning, window());
}

void ChampDate::keyPressEvent(QKeyEvent *event)
{
    const int touche = event->key();
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // A refused text keeps Return from reaching the form's default button.
        if (!verifie()) {
            event->accept();
            return;
        }
        neuf_ = true;
        // The stock field sends its date again on Return, changed or not, and
        // the screens would take that for a day the user chose: the end of a
        // period derived anew from its unchanged start. A day typed is sent
        // as it is taken, so Return has nothing more to tell.
        const bool suivi = keyboardTracking();
        const QPointer<ChampDate> champ(this);
        setKeyboardTracking(false);
        QAbstractSpinBox::keyPressEvent(event);
        if (champ)
            setKeyboardTracking(suivi);
        return;
    }
    // The stock field's own key handling is left out: it types into one
    // section at a time and takes a separator for a move to the next section.
    const bool frappe = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool colle = event->matches(QKeySequence::Paste);
    if ((frappe || colle) && neuf_ && !lineEdit()->hasSelectedText())
        lineEdit()->selectAll();
    if (frappe || colle || touche == Qt::Key_Backspace || touche == Qt::Key_Delete ||
        event->matches(QKeySequence::Cut))
        neuf_ = false;
    QAbstractSpinBox::keyPressEvent(event);
}

void ChampDate::focusInEvent(QFocusEvent *event)
{
    // Without the stock field's selection of its first section.
    QAbstractSpinBox::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        neuf_ = true;
}

void ChampDate::focusOutEvent(QFocusEvent *event)
{
    if (prends(lis(lineEdit()->text()))) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The stock field would put its previous date back: the text stays.
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    // Another window or a menu over this one: the user comes back to the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Told once the click that took the focus is over: a save it started has
    // said it already, a form it closed has nothing more to say.
    aSignaler_ = true;
    QTimer::singleShot(0, this, &ChampDate::signaleApresLeClic);
}

void ChampDate::signaleApresLeClic()
{
    if (!aSignaler_)
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(50, this, &ChampDate::signaleApresLeClic);
        return;
    }
    aSignaler_ = false;
    if (isVisible() && isEnabled() && !hasFocus())
        verifie();
}

void ChampDate::hideEvent(QHideEvent *event)
{
    const QString texte = lineEdit()->text();
    const bool toutChoisi = lineEdit()->selectedText() == texte;
    prends(lis(texte));
    QDateEdit::hideEvent(event);
    garde(texte, toutChoisi);
}

void ChampDate::showEvent(QShowEvent *event)
{
    const QString texte = lineEdit()->text();
    const bool toutChoisi = lineEdit()->selectedText() == texte;
    QDateEdit::showEvent(event);
    garde(texte, toutChoisi);
}

void ChampDate::garde(const QString &texte, bool toutChoisi)
{
    // The stock field writes its date over the text as it hides and shows.
    // A day taken, or a date set meanwhile by the screen, shows as the date.
    const Lecture lecture = lis(texte);
    if (lecture.forme == Lecture::Jour || lecture.forme == Lecture::Vide || lineEdit()->text() == texte)
        return;
    lineEdit()->setText(texte);
    if (toutChoisi)
        lineEdit()->selectAll();
}

bool ChampDate::focusNextPrevChild(bool next)
{
    // Tab leaves the field rather than moving to the next section.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

void ChampDate::stepBy(int steps)
{
    const Lecture lecture = lis(lineEdit()->text());
    QDate jour;
    if (lecture.forme == Lecture::Jour)
        jour = lecture.date;
    else if (lecture.forme == Lecture::Vide)
        jour = aujourdhui();
    else
        return;  // no step from a text that is no day
    // The part under the cursor: day, month or year.
    int partie = 0;
    for (const QChar c : lineEdit()->text().left(lineEdit()->cursorPosition()))
        partie += estSeparateur(c) ? 1 : 0;
    jour = partie == 0 ? jour.addDays(steps) : partie == 1 ? jour.addMonths(steps) : jour.addYears(steps);
    setDate(qBound(plusPetite(), jour, maximumDate()));
    lineEdit()->setCursorPosition(std::min(partie, 2) * 3);
    neuf_ = true;
}

QAbstractSpinBox::StepEnabled ChampDate::stepEnabled() const
{
    return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

bool ChampDate::eventFilter(QObject *watched, QEvent *event)
{
    // Without a date, the calendar opens on this month rather than on 1800.
    if (vide_ == Vide::Permise && watched == calendarWidget() && event->type() == QEvent::Show && dateChoisie().isNull()) {
        const QDate jour = aujourdhui();
        calendarWidget()->setCurrentPage(jour.year(), jour.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
