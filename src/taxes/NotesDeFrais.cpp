/*
 * Builds the expenses screen's list, totals and printed report, opening the dossier read-only for
 * each call and querying frais with its categories, contract links and employers. The period
 * chosen in FiltresFrais becomes a date condition through bornes and conditionDate. That condition
 * applies to the list and to the category totals. The list rows are QVariantMaps whose keys the
 * report and trilignes read back. composeRapportDossierPdf fixes the filters for three named
 * dossier sections, sorts the list by date and hands it to composeRapport.
 */
#include "taxes/NotesDeFrais.h"

#include "base/Functions.h"
#include "base/Sqlite.h"
#include "base/TextView.h"
#include "taxes/Montants.h"
#include "taxes/TriLignes.h"

#include <QHash>
#include <QImage>
#include <QTextBlockFormat>

namespace {

// These keys are shared between the row builders and composeRapport, so the report reads the same
// names the list writes.
const QString kMontant = QStringLiteral("Montant");
const QString kAmount = QStringLiteral("Amount");
const QString kCategory = QStringLiteral("Category");

// The condition on f_date of a period, built from fixed fragments with "?".
struct ConditionDate {
    QString texte;  // empty: no condition
    std::vector<sql::Arg> valeurs;
};

// For the list the result always carries text, since listItems wraps it in parentheses
// unconditionally. Only the totals can receive the empty condition.
ConditionDate conditionDate(const FiltresFrais &filtres, const QString &path, bool pourLaListe)
{
    const BornesDePeriode b = NotesDeFrais::bornes(filtres, path);
    if (filtres.periode == 0) {
        // The list keeps the dated expenses of any year; the totals take them all.
        if (!pourLaListe)
            return {};
        // The bounds from year 1000 to 3000 leave out rows whose f_date is NULL, since BETWEEN
        // with a NULL operand is never true.
        return {QStringLiteral("f_date BETWEEN ? AND ?"), {QDate(1000, 1, 1), QDate(3000, 1, 1)}};
    }
    // Periods 1 to 3 take their bounds from Functions::bornesDePeriode. b is computed for period 0
    // too but is used only here.
    return {QStringLiteral("f_date BETWEEN ? AND ?"), {b.du, b.au}};
}

QString texte(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

} // namespace

// Entry i of this list is the title of FiltresFrais::periode value i, so the order must agree with
// conditionDate and lignePeriode.
QStringList NotesDeFrais::periodes()
{
    return {QStringLiteral("Tous les frais"), QStringLiteral("Période de référence"), QStringLiteral("Année en cours"),
            QStringLiteral("Dates choisies")};
}

BornesDePeriode NotesDeFrais::bornes(const FiltresFrais &filtres, const QString &path)
{
    // Today's year by the local calendar: 31 December in, 1 January next out.
    return Functions::bornesDePeriode(filtres.periode, path, filtres.aujourdhui, filtres.du, filtres.au);
}

QList<QVariantMap> NotesDeFrais::listItems(const QString &path, const FiltresFrais &filtres)
{
    QList<QVariantMap> rows;
    // With no path, the empty list comes back without any file being opened.
    if (path.isEmpty())
        return rows;
    const ConditionDate date = conditionDate(filtres, path, true);
    std::vector<sql::Arg> valeurs = date.valeurs;
    QString condition = QStringLiteral("WHERE (") + date.texte + QStringLiteral(")");
    // Without a category filter, the test f_categorie >= 1 still drops rows whose category is 0,
    // negative or NULL.
    if (filtres.filtreCategorie) {
        condition += QStringLiteral(" AND (f_categorie = ?)");
        valeurs.emplace_back(filtres.categorie);
    } else {
        condition += QStringLiteral(" AND (f_categorie >= 1)");
    }
    if (filtres.orphelins)
        condition += QStringLiteral(" AND f_contrat_lie = ''");

    // The connection is opened read-only, for this call only.
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT f_id, f_categorie, f_details, f_montant, f_date, f_fichier, f_rembourse, ft_type "
                       "FROM frais LEFT JOIN contrats_frais CF ON CF.frais_id = f_id "
                       "LEFT JOIN fraistypes ON ft_id = f_categorie ") +
        condition + QStringLiteral(";"));
    // valeurs holds the two date bounds first and then the category when filtered, matching the
    // order of the ? marks in condition.
    query.bindAll(valeurs);
    while (query.next()) {
        // The column indices follow the SELECT list, not the order of the keys below: f_date is 4,
        // f_details is 2 and ft_type is 7.
        const QString stored = texte(query.columnText(4));
        const int categorie = query.columnInt(1);
        // KmOuEuro follows the category id, not its name. Id 1 gives km and every other id gives
        // €, even when the category row is missing.
        rows.append({{QStringLiteral("Id Frais"), query.columnInt64(0)},
                     {QStringLiteral("Date"), Functions::dateAffichee(Functions::convertionDateSQLiteEnNSDate(stored))},
                     {QStringLiteral("Date SQLite"), stored},
                     {QStringLiteral("Categorie"), texte(query.columnText(7))},
                     {QStringLiteral("Id Categorie"), categorie},
                     {kMontant, query.columnDouble(3)},
                     {QStringLiteral("Repaid"), query.columnInt(6)},
                     {QStringLiteral("KmOuEuro"), categorie == 1 ? QStringLiteral("km") : QStringLiteral("€")},
                     {QStringLiteral("Note"), texte(query.columnText(2))},
                     {QStringLiteral("Fichier"), texte(query.columnText(5))}});
    }
    return rows;
}

TotauxFrais NotesDeFrais::listByCategoryAndEmployer(const QString &path, const FiltresFrais &filtres)
{
    TotauxFrais totaux;
    if (path.isEmpty())
        return totaux;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    const ConditionDate date = conditionDate(filtres, path, false);
    // With no date condition the WHERE leads straight into the category test, so the statement
    // stays valid for all expenses.
    const QString where = date.texte.isEmpty() ? QStringLiteral("WHERE ")
                                               : QStringLiteral("WHERE (") + date.texte + QStringLiteral(") AND ");
    // Each call sums one group of categories. The inner join to fraistypes leaves out expenses
    // whose category row is gone.
    auto parCategorie = [&](const QString &categorie) {
        QList<QVariantMap> rows;
        sql::Statement query = db.prepare(
            QStringLiteral("SELECT f_categorie, SUM(f_montant) AS montant, ft_id, ft_type FROM frais "
                           "JOIN fraistypes ON f_categorie = ft_id ") +
            where + categorie + QStringLiteral(" GROUP BY f_categorie ORDER BY f_categorie ASC;"));
        // Only the date values are bound, since the category test carries no ? mark.
        query.bindAll(date.valeurs);
        while (query.next()) {
            rows.append({{kCategory, texte(query.columnText(3))}, {kAmount, query.columnDouble(1)}});
            // Only ids above 1 feed totalEuros, so the kilometre sums never reach it.
            if (query.columnInt(0) > 1)
                totaux.totalEuros += query.columnDouble(1);
        }
        return rows;
    };
    totaux.parCategorie = parCategorie(QStringLiteral("f_categorie != 1"));
    // kilometres gets at most one row, because all its expenses share category 1 and the query
    // groups by category.
    totaux.kilometres = parCategorie(QStringLiteral("f_categorie = 1"));

    // One pass over the links, every employer of a name summed into its row; a
    // name is listed when one of its linked expenses has a known category.
    sql::Statement employeurs = db.prepare(QStringLiteral(
        "SELECT EMP.e_raison_sociale, TOTAL(CASE WHEN F.f_categorie = 1 THEN F.f_montant END) AS km, "
        "TOTAL(CASE WHEN F.f_categorie != 1 THEN F.f_montant END) AS depenses "
        "FROM contrats_frais CF JOIN contrats C ON C.c_id = CF.contrat_id "
        "JOIN employeurs EMP ON EMP.e_id = C.c_employeur_id JOIN frais F ON F.f_id = CF.frais_id "
        "LEFT JOIN fraistypes FT ON F.f_categorie = FT.ft_id "
        "GROUP BY EMP.e_raison_sociale HAVING COUNT(FT.ft_id) > 0 ORDER BY EMP.e_raison_sociale;"));
    // TOTAL yields 0.0 rather than NULL when an employer has no expense on one side, so km and
    // depenses are always numbers.
    while (employeurs.next()) {
        const double km = employeurs.columnDouble(1);
        // Amount is a text such as "125.5 km" built by description, while km keeps the bare
        // number.
        totaux.parEmployeur.append({{QStringLiteral("Company"), texte(employeurs.columnText(0))},
                                    {QStringLiteral("km"), km},
                                    {QStringLiteral("depenses"), employeurs.columnDouble(2)},
                                    {kAmount, montants::description(km) + QStringLiteral(" km")}});
    }
    return totaux;
}

QString NotesDeFrais::titreColonneUnite(const FiltresFrais &filtres)
{
    // Without a category filter the list mixes distances and euros, hence the combined title.
    if (!filtres.filtreCategorie)
        return QStringLiteral("Km/Euros");
    return filtres.categorie == 1 ? QStringLiteral("Km") : QStringLiteral("Euros");
}

QStringList NotesDeFrais::tousLesTypesDeFrais(const QString &path)
{
    if (path.isEmpty())
        return {};
    return sql::Connection(path, sql::OpenMode::ReadOnly)
        .columnTexts(QStringLiteral("SELECT ft_type FROM fraistypes ORDER BY ft_type ASC;"));
}

QList<NotesDeFrais::Categorie> NotesDeFrais::categories(const QString &path)
{
    QList<Categorie> categories;
    if (path.isEmpty())
        return categories;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // ft_id as the second key gives categories that share a name a fixed order.
    sql::Statement query = db.prepare(QStringLiteral("SELECT ft_id, ft_type FROM fraistypes ORDER BY ft_type ASC, ft_id ASC;"));
    while (query.next())
        categories.append({query.columnInt(0), texte(query.columnText(1))});
    return categories;
}

int NotesDeFrais::retrouveIdFraisType(const QString &name, const QString &path)
{
    if (path.isEmpty())
        return 0;
    return sql::Connection(path, sql::OpenMode::ReadOnly)
        .scalarInt(QStringLiteral("SELECT ft_id FROM fraistypes WHERE ft_type = ?;"), {name});
}

QString NotesDeFrais::retrouveTypeFromId(int id, const QString &path)
{
    if (path.isEmpty())
        return {};
    return sql::Connection(path, sql::OpenMode::ReadOnly)
        .scalarText(QStringLiteral("SELECT ft_type FROM fraistypes WHERE ft_id = ?;"), {id});
}

QString NotesDeFrais::lignePeriode(const FiltresFrais &filtres, const QString &path)
{
    const BornesDePeriode b = bornes(filtres, path);
    // Periods 1 and 3 both print their bounds, period 2 prints only today's year, and 0 or any
    // other value prints the all-expenses line.
    switch (filtres.periode) {
    case 1:
    case 3:
        return QStringLiteral(": Frais professionnels du %1 au %2\n")
            .arg(Functions::dateAffichee(b.du), Functions::dateAffichee(b.au));
    case 2:
        return QStringLiteral(": Liste des frais professionnels pour l'année %1\n").arg(filtres.aujourdhui.year());
    default:
        return QStringLiteral(": Liste de tous les frais professionnels\n");
    }
}

void NotesDeFrais::composeRapport(TextView &view, const SectionsRapportFrais &sections, const FiltresFrais &filtres,
                                  const QString &path, int fraisTous, const QString &categorieAffichee,
                                  const QList<QVariantMap> &lignes)
{
    // The separator image comes from the Qt resource file. It is inserted after the title and
    // again after the filters section.
    const QImage separateur(QStringLiteral(":/images/ligne.png"));
    const QColor noir(Qt::black);
    Functions::write(QStringLiteral("Frais professionnels\n"), 22, noir, 0, view);
    view.insertImage(separateur, QStringLiteral("ligne.png"));
    view.insertText(QStringLiteral("\n"));

    if (sections.filtres) {
        Functions::write(QStringLiteral("Filtres pour le tri\n"), 18, noir, 0, view);
        Functions::write(QStringLiteral("Période\t") + lignePeriode(filtres, path), 12, noir, 0, view);
        // fraisTous 1 prints the caller's category name. Any other value prints Toutes, as the PDF
        // dossier's 0 does.
        const QString categorie = fraisTous == 1 ? categorieAffichee : QStringLiteral("Toutes");
        Functions::write(QStringLiteral("Catégories\t: ") + categorie, 12, noir, 0, view);
        view.insertImage(separateur, QStringLiteral("ligne.png"));
    }
    if (sections.liste) {
        Functions::write(QStringLiteral("Liste des frais\n"), 18, noir, 0, view);
        // Each row is written as date, tab, category, tab, amount with its unit, tab, note. The
        // amount text already ends in a newline, so the note starts a line of its own after a tab.
        for (const QVariantMap &row : lignes) {
            // The row's own unit: a distance for category 1, euros otherwise.
            const QString montant = montants::description(row.value(kMontant).toDouble());
            const QString valeur = row.value(QStringLiteral("KmOuEuro")).toString() == QStringLiteral("km")
                                       ? montant + QStringLiteral(" km\n")
                                       : montant + QStringLiteral(" €\n");
            Functions::write(row.value(QStringLiteral("Date")).toString() + QLatin1Char('\t') +
                                 row.value(QStringLiteral("Categorie")).toString() + QLatin1Char('\t') + valeur +
                                 QLatin1Char('\t') + row.value(QStringLiteral("Note")).toString() +
                                 QLatin1Char('\n'),
                             12, noir, 0, view);
        }
    }
    Functions::ajouteTamponDans(view);

    QTextBlockFormat paragraphe;
    // The tab stops at 100 (left) and 350 (right) are merged into every block of the document once
    // all the text is in. They therefore also reach any block the view held before this report.
    paragraphe.setTabPositions(
        {QTextOption::Tab(100, QTextOption::LeftTab), QTextOption::Tab(350, QTextOption::RightTab)});
    QTextCursor tout(view.document());
    tout.select(QTextCursor::Document);
    tout.mergeBlockFormat(paragraphe);
}

bool NotesDeFrais::composeRapportDossierPdf(const QString &reportName, const QString &path, const QDate &aujourdhui,
                                            TextView &view)
{
    static const QHash<QString, int> periodes = {
        {QStringLiteral("fraistous"), 0}, {QStringLiteral("fraisperiode"), 1}, {QStringLiteral("fraisannee"), 2}};
    // An unknown section name or an empty path returns false without writing anything to the view.
    if (path.isEmpty() || !periodes.contains(reportName))
        return false;
    // Every other filter keeps its default, so there is no category filter and no orphan
    // restriction.
    FiltresFrais filtres;
    filtres.periode = periodes.value(reportName);
    filtres.aujourdhui = aujourdhui;
    QList<QVariantMap> lignes = listItems(path, filtres);
    // Sorting on Date compares the Date SQLite texts, because trilignes uses that key when both
    // rows have it.
    trilignes::trie(lignes, {{QStringLiteral("Date"), true}});
    // The default sections print both the filters and the list, and fraisTous 0 prints the
    // categories as Toutes.
    composeRapport(view, SectionsRapportFrais{}, filtres, path, 0, QString(), lignes);
    return true;
}
