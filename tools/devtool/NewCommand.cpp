// tramelo-devtool new PATH [--job Artiste|Ouvrier|Technicien] [--opening YYYY-MM-DD] [--password-stdin]
// A new dossier with the start assistant's default answers, locked with the
// password given (see devtool::MotsDePasse).
#include "Devtool.h"

#include "base/Functions.h"
#include "datafile/Fichiers.h"

#include <QDate>

namespace {

// Returns 2 for a wrong count of paths or an unknown job, 1 when the dossier cannot be created,
// and 0 after printing the file, job, period and lock state.
int run(const devtool::Options &options)
{
    if (options.positional.size() != 1) {
        devtool::err() << "usage: tramelo-devtool new PATH [--job Artiste|Ouvrier|Technicien] "
                          "[--opening YYYY-MM-DD] [--password-stdin]\n";
        return 2;
    }
    const QString job = options.value(QStringLiteral("job"), QStringLiteral("Artiste"));
    // indexOf gives -1 for a job not in the list, so 0 marks an unknown job; otherwise the id is
    // the 1-based position, the second profession giving 2. The match is exact, case included.
    const int emploiId = int(Functions::professions().indexOf(job)) + 1;
    if (emploiId == 0) {
        // The job is passed through devtool::nom so that whatever characters it holds stay on one
        // line of the message.
        devtool::err() << QStringLiteral("Emploi inconnu : %1. Les emplois possibles sont : %2.")
                              .arg(devtool::nom(job), Functions::professions().join(QStringLiteral(", ")))
                       << "\n"
                       << "usage: tramelo-devtool new PATH [--job Artiste|Ouvrier|Technicien] "
                          "[--opening YYYY-MM-DD] [--password-stdin]\n";
        return 2;
    }
    const QDate opening = options.jour(QStringLiteral("opening"), QDate::currentDate());
    // Whether a password is present, not whether it is empty, decides the lock; without one, the
    // empty text is stored and the lock flag is 0.
    const bool locked = devtool::motDePasseDuDossier().has_value();
    const QString password = devtool::motDePasseDuDossier().value_or(QStringLiteral(""));

    // The form's defaults: first civility and job, no deduction, rate 0, not self-employed.
    Fichiers fichiers(options.positional.first(), 0, 0.0, emploiId, opening, 1, QStringLiteral(""),
                      QStringLiteral(""), false, password, locked ? 1 : 0);
    const Fichiers::Resultat result = fichiers.nouveauV4();
    if (!result) {
        // The path inside the core's message is escaped as on the other lines.
        devtool::err() << devtool::messageAvecNoms(result.message, {options.positional.first()}) << "\n";
        return 1;
    }
    const QString path = options.positional.first();
    devtool::fichierEcrit(path);
    devtool::out() << "file\t" << devtool::nom(path) << "\n";
    devtool::out() << "job\t" << job << "\n";
    // Both ends are inclusive, hence the -1: a period of 10 days opening on the 1st ends on the
    // 10th.
    devtool::out() << "period\t" << opening.toString(Qt::ISODate) << "\t"
                   << opening.addDays(Fichiers::dureePeriodeDeReference(emploiId) - 1).toString(Qt::ISODate) << "\n";
    // The lock state printed is the one the creation reports, not the one requested.
    devtool::out() << "locked\t" << (result.verrouille ? 1 : 0) << "\n";
    return 0;
}

// DuDossier makes the command accept the dossier's password; opening is read as a day, named
// "Ouverture des droits" in messages.
const devtool::Registration registration({.name = QStringLiteral("new"),
                                          .usage = QStringLiteral("PATH [--job Artiste|Ouvrier|Technicien] "
                                                                  "[--opening YYYY-MM-DD]"),
                                          .run = run,
                                          .motsDePasse = devtool::DuDossier,
                                          .valeurs = {QStringLiteral("job")},
                                          .jours = {{QStringLiteral("opening"),
                                                     QStringLiteral("Ouverture des droits")}}});

} // namespace
