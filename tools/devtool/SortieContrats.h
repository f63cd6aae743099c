#pragma once
// Shared by the contract commands: the dossier they read and how they print.

#include "Devtool.h"

#include "base/Functions.h"

#include <QDate>
#include <QStringList>

namespace devtool {

inline QDate jourOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.jour(name, defaut);
}

inline QString jour(const QDate &date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

// Worked days given as YYYY-MM-DD separated by commas, in the form's "dd/MM/yyyy";
// false for a day that does not read.
inline bool joursTravaillesOption(const QString &option, QStringList &jours)
{
    jours.clear();
    for (const QString &texte : option.split(QLatin1Char(','))) {
        const QDate date = litJour(texte);
        if (!date.isValid())
            return false;
        jours.append(Functions::dateAffichee(date));
    }
    return true;
}

} // namespace devtool
