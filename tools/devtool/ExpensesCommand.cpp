// tramelo-devtool expenses DOSSIER --period 0..3 [--from D --to D] [--category ID] [--orphans] [--today D]
// The expenses list of a period (0 all, 1 current rights period, 2 current
// year, 3 from-to) with its filters, then the totals by category, the
// kilometre total, the totals by employer and the euro total.
#include "Choix.h"
#include "SortieTaxes.h"

#include "taxes/NotesDeFrais.h"

#include <algorithm>

namespace {

// A single usage string serves the usage message, refuse and the registration, so all three
// describe the same options.
const char *usage = "DOSSIER --period 0..3 [--from YYYY-MM-DD --to YYYY-MM-DD] [--category ID] [--orphans] "
                    "[--today YYYY-MM-DD]";

int run(const devtool::Options &options)
{
    FiltresFrais f;
    f.du = devtool::isoOption(options, QStringLiteral("from"));
    f.au = devtool::isoOption(options, QStringLiteral("to"));
    // Today defaults to the current date; a --today that does not parse leaves an invalid date,
    // which the check below turns into exit 2.
    f.aujourdhui = devtool::isoOption(options, QStringLiteral("today"), QDate::currentDate());
    f.orphelins = options.has(QStringLiteral("orphans"));
    // --period is required here even though litChoix reads it again below; a missing period never
    // reaches the pop-up lookup.
    if (options.positional.size() != 1 || !options.has(QStringLiteral("period")) || !f.aujourdhui.isValid()) {
        devtool::err() << "usage: tramelo-devtool expenses " << usage << '\n';
        return 2;
    }
    // An item of the period pop-up; the dates given with the last one.
    f.periode = -1;
    if (const devtool::Refus refus = devtool::litChoix(options, QStringLiteral("period"), QStringLiteral("Période"),
                                                       devtool::choixNumerotes(NotesDeFrais::periodes(), 0), &f.periode))
        return devtool::refuse(refus, QStringLiteral("expenses"), QString::fromLatin1(usage));
    // Only period 3 (from-to) needs both dates; for example, --period 3 --from 2024-01-01 without
    // --to exits 2, while the other periods ignore the dates.
    if (f.periode == 3 && (!f.du.isValid() || !f.au.isValid())) {
        devtool::err() << "usage: tramelo-devtool expenses " << usage << '\n';
        return 2;
    }
    const QString path = options.positional.first();
    // Opened only after every check that does not need the file, because the category choices
    // below are read from the dossier itself.
    if (!devtool::ouvreDossier(path))
        return 1;
    // A category of the dossier's filter pop-up.
    devtool::ListeDeChoix categories;
    // Each item carries its category id, so --category is matched against this dossier's own
    // categories and not a fixed list.
    for (const NotesDeFrais::Categorie &c : NotesDeFrais::categories(path))
        categories.addItemWithTitle(c.nom, c.id);
    // Set from the option's presence; without --category no category filter is applied, and
    // f.categorie is left as it is.
    f.filtreCategorie = options.has(QStringLiteral("category"));
    if (const devtool::Refus refus =
            devtool::litChoix(options, QStringLiteral("category"), QStringLiteral("Catégorie"), categories, &f.categorie))
        return devtool::refuse(refus, QStringLiteral("expenses"), QString::fromLatin1(usage));

    // The period bounds are resolved from the same filters and printed first, as the du and au
    // lines.
    const BornesDePeriode bornes = NotesDeFrais::bornes(f, path);
    QTextStream &out = devtool::out();
    out << "du\t" << devtool::iso(bornes.du) << '\n' << "au\t" << devtool::iso(bornes.au) << '\n';
    // The list has no order of its own: by date, then id.
    QList<QVariantMap> rows = NotesDeFrais::listItems(path, f);
    // Dates are compared as strings, then ids as numbers: two rows with the same date string and
    // ids 12 and 7 come out 7 first; stable_sort leaves fully equal rows in the order returned.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const QString da = a.value(QStringLiteral("Date SQLite")).toString();
        const QString db = b.value(QStringLiteral("Date SQLite")).toString();
        if (da != db)
            return da < db;
        return a.value(QStringLiteral("Id Frais")).toLongLong() < b.value(QStringLiteral("Id Frais")).toLongLong();
    });
    // Expense: id, date, category, amount, unit, reimbursed, note, attached file.
    for (const QVariantMap &row : rows)
        out << "frais\t" << row.value(QStringLiteral("Id Frais")).toLongLong() << '\t'
            << devtool::iso(QDate::fromString(row.value(QStringLiteral("Date SQLite")).toString().left(10), Qt::ISODate))
            << '\t' << devtool::champ(row.value(QStringLiteral("Categorie")).toString()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Montant")).toDouble()) << '\t'
            << row.value(QStringLiteral("KmOuEuro")).toString() << '\t' << row.value(QStringLiteral("Repaid")).toInt()
            << '\t' << devtool::champ(row.value(QStringLiteral("Note")).toString()) << '\t'
            << devtool::champ(row.value(QStringLiteral("Fichier")).toString()) << '\n';

    // The totals are a separate query with the same filters f, so they cover the same period,
    // category and orphan choice as the list above.
    const TotauxFrais totaux = NotesDeFrais::listByCategoryAndEmployer(path, f);
    for (const QVariantMap &row : totaux.parCategorie)
        out << "categorie:" << devtool::champ(row.value(QStringLiteral("Category")).toString()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Amount")).toDouble()) << '\n';
    for (const QVariantMap &row : totaux.kilometres)
        out << "km:" << devtool::champ(row.value(QStringLiteral("Category")).toString()) << '\t'
            << devtool::amount(row.value(QStringLiteral("Amount")).toDouble()) << '\n';
    // Employer: kilometres, euros.
    for (const QVariantMap &row : totaux.parEmployeur)
        out << "employeur:" << devtool::champ(row.value(QStringLiteral("Company")).toString()) << '\t'
            << devtool::amount(row.value(QStringLiteral("km")).toDouble()) << '\t'
            << devtool::amount(row.value(QStringLiteral("depenses")).toDouble()) << '\n';
    // The euro total is taken from TotauxFrais as it is; it is not summed from the rows printed
    // above.
    out << "totalEuros\t" << devtool::amount(totaux.totalEuros) << '\n';
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("expenses"),
                                          .usage = QString::fromLatin1(usage),
                                          .run = run,
                                          .acces = devtool::LitUnDossier,
                                          .valeurs = {QStringLiteral("period"), QStringLiteral("category")},
                                          .drapeaux = {QStringLiteral("orphans")},
                                          .jours = {{QStringLiteral("from"), QStringLiteral("Du")},
                                                    {QStringLiteral("to"), QStringLiteral("au")},
                                                    {QStringLiteral("today")}}});

} // namespace
