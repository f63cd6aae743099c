#pragma once
// The dossiers the benchmarks run on, made in TRAMELO_BENCH_DIR (the system's
// temporary folder by default).
//
//   const QString &grandDossier()
//   {
//       static const QString path = benchdossiers::vingtAns(QStringLiteral("taxes"), QDate(2025, 6, 30));
//       return path;
//   }

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Controller;

namespace benchdossiers {

// A new folder "<name>-XXXXXX", removed when the object goes.
QTemporaryDir dossierTemporaire(const QString &name);
// A folder "<name>-XXXXXX" kept for the whole run, one per call.
QString dossierDuLancement(const QString &name);
// The generated dossier of twenty years made on that day (an invalid day: the
// generator's own, today) in a folder of the run named after the benchmark,
// under that file name; "" when it could not be made.
QString vingtAns(const QString &name, const QDate &aujourdhui = QDate(),
                 const QString &fichier = QStringLiteral("grand.tm4"));
// The same, made at the given path.
bool creeVingtAns(const QString &path, const QDate &aujourdhui = QDate());

// The preferences of a user who has started the application before, with
// this dossier to reopen.
void preferencesPour(const QString &path);
// The main window after both start-up phases, shown at 1280 by 800, on the
// preferences already set.
std::unique_ptr<Controller> fenetreDemarree(const QString &documents, const QDate &aujourdhui);

} // namespace benchdossiers
