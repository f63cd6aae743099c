// tramelo-devtool ae-block DOSSIER [--limit 0..5] [--today D]
// The self-employed block of the tax statement: over this year, or over the
// month or quarter of --limit (0 previous month, 1 current month, 2 to 5 the quarters).
#include "Choix.h"
#include "SortieTaxes.h"

#include "taxes/Fiscalite.h"

namespace {

// Shared by the plain usage error, by refuse and by the registration, so that all three print the
// same text.
const char *usage = "DOSSIER [--limit 0..5] [--today YYYY-MM-DD]";

// Validates the options, opens the dossier and computes the self-employed block, then prints the
// period bounds, one line per row, the rates year and the charges. It exits 2 on a usage error, 1
// when the dossier does not open, or with the refusal's code.
int run(const devtool::Options &options)
{
    ReglagesFiscalite r;
    r.aujourdhui = devtool::isoOption(options, QStringLiteral("today"), QDate::currentDate());
    // The single positional argument is the dossier path.
    if (options.positional.size() != 1 || !r.aujourdhui.isValid()) {
        devtool::err() << "usage: tramelo-devtool ae-block " << usage << '\n';
        return 2;
    }
    // An item of the screen's pop-up, beside its switch.
    r.aeLimiter = options.has(QStringLiteral("limit"));
    // The periods are numbered from 0, so --limit 0 names the first title of periodesAE. When
    // --limit is absent, aePeriode keeps its default.
    if (const devtool::Refus refus =
            devtool::litChoix(options, QStringLiteral("limit"), QStringLiteral("Auto-entreprise sur"),
                              devtool::choixNumerotes(Fiscalite::periodesAE(), 0), &r.aePeriode))
        return devtool::refuse(refus, QStringLiteral("ae-block"), QString::fromLatin1(usage));
    const QString path = options.positional.first();
    if (!devtool::ouvreDossier(path))
        return 1;
    Fiscalite f(path);
    // Runs before the lines below read the period bounds, rows, rates year and charges from f.
    f.blocAutoEntrepreneur(r);
    QTextStream &out = devtool::out();
    out << "du\t" << devtool::iso(f.dateDebutPourLimiteAE()) << '\n'
        << "au\t" << devtool::iso(f.dateFinPourLimiteAE()) << '\n';
    // Each row prints as "ae:" plus its label, passed through champ, then a tab and its amount.
    for (const QVariantMap &row : f.dataSourceAE())
        out << "ae:" << devtool::champ(row.value(QStringLiteral("Label")).toString()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Montant")).toDouble()) << '\n';
    out << "anneeDesTaux\t" << f.anneeDesTauxAE() << '\n'
        << "charges\t" << devtool::amount(f.chargesAEMontant()) << '\n';
    return 0;
}

// Declares read access to one dossier, --limit as a valued option and --today as a day.
const devtool::Registration registration({.name = QStringLiteral("ae-block"),
                                          .usage = QString::fromLatin1(usage),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("limit")},
                                          .jours = {{QStringLiteral("today")}}});

} // namespace
