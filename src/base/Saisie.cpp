/*
 * Prepares input the way the forms hold it: line breaks are folded into spaces, names are trimmed,
 * and the French sentences that refuse a day, a year or a pop-up choice are built here.
 * refusDeLaDate and refusDeLAnnee both rest on premierJour and dernierJour, so moving either bound
 * moves the date messages and the year range together. refusDuChoix reads the control's items only
 * through PopUpMenu's id and title lookups.
 */
#include "base/Saisie.h"

#include "base/PopUpMenu.h"

#include <QStringList>

namespace saisie {

QString surUneLigne(const QString &texte, int *curseur)
{
    QString uneLigne;
    uneLigne.reserve(texte.size());
    // The starting position is copied because *curseur is lowered while \r\n pairs before it are
    // folded. Comparing i with the moving value would miscount. Example: "a\r\nb" with the cursor
    // at 4 (before b): the \r at 1 lies before 4, so the cursor becomes 3, which is b in "a b".
    const int position = curseur ? *curseur : 0;
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // Only the \r of a pair is dropped, and the \n then becomes the space. A \r\n pair
        // therefore gives one space, while a lone \r or \n gives one each.
        if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte.at(i + 1) == QLatin1Char('\n')) {
            if (curseur && i < position)
                --*curseur;
            continue;  // \r\n is one break: the \n makes its space
        }
        const bool saut = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
                          c == QChar::ParagraphSeparator;
        uneLigne.append(saut ? QChar(QLatin1Char(' ')) : c);
    }
    return uneLigne;
}

QString nom(const QString &texte)
{
    const QString sansBlancs = texte.trimmed();
    // A null result is replaced by a non-null empty string, because Statement::bind turns a null
    // QString into SQL NULL, not into text.
    return sansBlancs.isNull() ? QStringLiteral("") : sansBlancs;
}

QDate premierJour() { return QDate(1752, 9, 14); }

QDate dernierJour() { return QDate(9999, 12, 31); }

QString avantLePremierJour(const QString &champ, const QDate &premier)
{
    return QStringLiteral("La date « %1 » ne peut pas être avant le %2.")
        .arg(champ, premier.toString(QStringLiteral("dd/MM/yyyy")));
}

QString apresLeDernierJour(const QString &champ, const QDate &dernier)
{
    return QStringLiteral("La date « %1 » ne peut pas être après le %2.")
        .arg(champ, dernier.toString(QStringLiteral("dd/MM/yyyy")));
}

QString refusDeLaDate(const QString &champ, const QDate &date)
{
    if (date < premierJour())
        return avantLePremierJour(champ, premierJour());
    if (date > dernierJour())
        return apresLeDernierJour(champ, dernierJour());
    return QString();
}

// 1752 is skipped because its days before 14 September are refused. 9999 is kept because
// dernierJour is its last day.
int premiereAnnee() { return premierJour().year() + 1; }

int derniereAnnee() { return dernierJour().year(); }

QString refusDeLAnnee(int annee)
{
    if (annee >= premiereAnnee() && annee <= derniereAnnee())
        return QString();
    return QStringLiteral("L'année %1 ne peut pas être choisie : choisissez une année de %2 à %3.")
        .arg(annee)
        .arg(premiereAnnee())
        .arg(derniereAnnee());
}

QString refusDuChoix(const QString &champ, qint64 valeur, const PopUpMenu &choix)
{
    if (choix.indexOfItemWithId(valeur) >= 0)
        return QString();
    const QString refus = QStringLiteral("« %1 » n'offre pas le choix %2").arg(champ).arg(valeur);
    // A long list (the employers of a dossier) would hide the sentence.
    constexpr int listeCourte = 10;
    const QStringList titres = choix.itemTitles();
    // With no titles, or more than ten, the sentence ends at the refusal without listing anything.
    if (titres.isEmpty() || titres.size() > listeCourte)
        return refus + QLatin1Char('.');
    QStringList offerts;
    for (int i = 0; i < titres.size(); ++i)
        offerts.append(QStringLiteral("%1 (%2)").arg(choix.idOfItemAtIndex(i)).arg(titres.at(i)));
    // The last item is kept apart so that "ou" joins it to the rest. Example: three items give "1
    // (A), 2 (B) ou 3 (C)". A single item stands alone, with no comma and no "ou".
    const QString dernier = offerts.takeLast();
    return QStringLiteral("%1 : choisissez %2.")
        .arg(refus, offerts.isEmpty() ? dernier : offerts.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + dernier);
}

} // namespace saisie
