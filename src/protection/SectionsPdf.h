#pragma once
// The sections of the PDF dossier that social security and paid leave write:
// the same reports as their screens print, for a period fixed by the section.

#include <QDate>
#include <QString>
#include <QStringList>

class TextView;

namespace protection {

// "securitesocialetous", "securitesocialeperiode", "securitesocialeannee",
// "congesencours", "congesprecedente".
QStringList sectionsPdfSecuriteSociale();
QStringList sectionsPdfConges();

// Composes the section into the view: the periods of every date, of the
// reference period or of the current calendar year with the entitlement check
// of the remembered date; the leave estimate of the current or the previous
// leave year. The printed sections follow the screens' preferences. False for
// another name or without a dossier.
bool composeSectionPdf(const QString &nom, const QString &path, TextView &view, const QDate &aujourdhui);

} // namespace protection
