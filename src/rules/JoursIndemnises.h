#pragma once
// Compensated days of the current rights, month by month, and the end of
// rights, read from a dossier (opened for the call, only read).

#include <QDate>
#include <QList>
#include <QString>

// Compensated days since the opening of rights and the end of rights.
struct JoursIndemnises {
    int jours = 0;
    QDate finDeDroits;
};

namespace regles {

// Compensated days of one month (may be negative).
int nombreJoursIndemnisesDansLeMois(int mois, int annee, const QString &path);
int nombreJoursIndemnisesDansLeMois(int mois, int annee, const QString &path, const QDate &aujourdhui);
// The same count for every month from the month of `premier` to the month
// of `dernier`, in order, from one read of the file (empty when dernier is
// before premier).
QList<int> nombreJoursIndemnisesParMois(const QDate &premier, const QDate &dernier, const QString &path,
                                        const QDate &aujourdhui);
JoursIndemnises nombreJoursIndemnisesFromStartToNowFromFile(const QString &path);
JoursIndemnises nombreJoursIndemnisesFromStartToNowFromFile(const QString &path, const QDate &aujourdhui);
QDate dateDeFinDeDroitsFromFile(const QString &path);

} // namespace regles
