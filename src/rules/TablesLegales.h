#pragma once
// Dated legal values and the class-level legal tables and counts of the rules
// engine.

#include "base/ValeursDatees.h"

#include <QDate>
#include <QList>
#include <QString>

#include <initializer_list>

struct FiltreContrats;

namespace regles {

using valeursdatees::ValeurDatee;
using valeursdatees::valeurEnVigueur;

// The hours table of PoleEmploi::compteHeuresParEmploiEtParType, on the file.
QList<int> compteHeuresParEmploiEtParType(const QString &mode, const QDate &debut, const QDate &fin,
                                          const FiltreContrats &triDesContrats, const QString &path);

// Switch days of the rule sets.
inline QDate bascule2007() { return QDate(2007, 4, 1); }
inline QDate bascule2016() { return QDate(2016, 8, 1); }

} // namespace regles
