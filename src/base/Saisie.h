#pragma once
// What the forms' fields take, for the code that takes the same input
// elsewhere (an import, the command-line tool): a one-line field's text, the
// days a date field takes, and the words a date field refuses a day with.

#include <QDate>
#include <QString>

class PopUpMenu;

namespace saisie {

// A text as a one-line field holds it: each line break (\n, \r, \r\n as one,
// U+2028, U+2029) becomes a space. `curseur`, when given, is a position in
// the text and follows it.
QString surUneLigne(const QString &texte, int *curseur = nullptr);

// A name typed for a record (a structure, an employee, an event, a category,
// an employer, a template) as it is stored and compared: without the white
// space around it (spaces, tabs, non-breaking spaces: QChar::isSpace), which
// the user cannot see, inner spaces kept. A name of blanks is empty; never
// null, so that it is stored as a text.
QString nom(const QString &texte);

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

// The years whose days are all days a date field takes: 1753 to 9999.
int premiereAnnee();
int derniereAnnee();
// The one refusal of a year outside them, wherever a year is chosen: "L'année
// 1752 ne peut pas être choisie : choisissez une année de 1753 à 9999.";
// empty for a year within them.
QString refusDeLAnnee(int annee);

// The refusal of a number that no item of a pop-up or a segmented control
// carries, naming the control by its label and listing its items by number
// when they are few: "« Catégorie » n'offre pas le choix 99 : choisissez 1
// (Commerçant), 2 (Artisan) ou 3 (Profession libérale)." Empty when an item
// carries it.
QString refusDuChoix(const QString &champ, qint64 valeur, const PopUpMenu &choix);

} // namespace saisie
