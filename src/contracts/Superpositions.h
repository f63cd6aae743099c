#pragma once
// How many social-security periods meet a contract's days: a contract may not
// be recorded over a period of daily allowances.

#include "base/Sqlite.h"

#include <QDate>
#include <QString>

namespace superpositions {

// The periods of table securitesociale that share at least one calendar day
// with [du, au], bounds included; each period counts once. 0 when the
// dossier cannot be read.
int nombreDeSuperpositionsAvecContratsDu(const sql::Connection &db, const QDate &du, const QDate &au);
int nombreDeSuperpositionsAvecContratsDu(const QString &path, const QDate &du, const QDate &au);

} // namespace superpositions
