#pragma once
// What the forms' fields take, for the code that takes the same input
// elsewhere (an import, the command-line tool): a one-line field's text, the
// days a date field takes, and the words a date field refuses a day with.

#include <QDate>
#include <QString>

namespace saisie {

// A text as a one-line field holds it: each line break (\n, \r, \r\n as one,
// U+2028, U+2029) becomes a space. `curseur`, when given, is a position in
// the text and follows it.
QString surUneLigne(const QString &texte, int *curseur = nullptr);

// The first and last day a date field takes unless it is given bounds of its
// own: the first day of the Gregorian calendar in Britain, and the last day
// with a four-digit year.
QDate premierJour();
QDate dernierJour();

// A date field's refusal of a day outside its bounds, naming the field:
// "La date « Du » ne peut pas être avant le 14/09/1752."
QString avantLePremierJour(const QString &champ, const QDate &premier);
QString apresLeDernierJour(const QString &champ, const QDate &dernier);
// The refusal of `date` by a date field without bounds of its own; empty when
// the field takes it.
QString refusDeLaDate(const QString &champ, const QDate &date);

} // namespace saisie
