/*
 * Stores, changes and deletes single payments in table assedichistorique and reads them back for a
 * listing and a total. The three writes report success only when exactly one row changed, and the
 * two that store an amount first round it through Functions::montantAuCentime. A listing first
 * sets filtre_ from its mode; the listing and cumulAssedic then both build their WHERE text and
 * its arguments through clause, so the sum covers the span of the last listing made with this
 * object.
 */
#include "unemployment/PoleEmploiVersements.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "rules/FiltreContrats.h"

// Matches exactly, case included; any other text, the empty one too, gives no mode.
std::optional<PoleEmploiVersements::Mode> PoleEmploiVersements::modeDepuisTexte(const QString &text)
{
    if (text == QLatin1String("tous"))
        return Mode::Tous;
    if (text == QLatin1String("periode_reference"))
        return Mode::PeriodeReference;
    if (text == QLatin1String("annee"))
        return Mode::Annee;
    if (text == QLatin1String("periode"))
        return Mode::Periode;
    return std::nullopt;
}

PoleEmploiVersements::PoleEmploiVersements() = default;

PoleEmploiVersements::PoleEmploiVersements(const QString &path) : Ruvedovazavu(path) {}

PoleEmploiVersements::PoleEmploiVersements(const QString &path, const QDate &date, double montant)
    : Ruvedovazavu(path), date_(date), montant_(montant)
{
}

bool PoleEmploiVersements::enregistrePoleEmploiVersement()
{
    const std::optional<double> montant = Functions::montantAuCentime(montant_);
    // An amount the rounding rejects, or an invalid date, writes nothing and returns false.
    if (!montant || !date_.isValid())
        return false;
    return db_.exec(QStringLiteral("INSERT INTO assedichistorique (ah_date, ah_montant) VALUES (?, ?);"),
                    {date_, *montant}) &&
           db_.changes() == 1;
}

// An id that matches no row leaves changes() at 0, so the update returns false.
bool PoleEmploiVersements::modifiePoleEmploiVersement(int id)
{
    const std::optional<double> montant = Functions::montantAuCentime(montant_);
    if (!montant || !date_.isValid())
        return false;
    return db_.exec(QStringLiteral("UPDATE assedichistorique SET ah_date = ?, ah_montant = ? WHERE ah_id = ?;"),
                    {date_, *montant, id}) &&
           db_.changes() == 1;
}

bool PoleEmploiVersements::supprimePoleEmploiVersement(int id)
{
    // Deleting an id that is already gone also returns false, since no row changed.
    return db_.exec(QStringLiteral("DELETE FROM assedichistorique WHERE ah_id = ?;"), {id}) && db_.changes() == 1;
}

QString PoleEmploiVersements::clause(std::vector<sql::Arg> &args) const
{
    // Mode Tous and a new object add neither condition nor argument; otherwise the day bounds are
    // appended to args, which the caller must bind to the statement built from the returned text.
    if (filtre_.tout)
        return QStringLiteral("");
    regles::ajouteLesJours(args, filtre_.du, filtre_.au);
    return QStringLiteral("WHERE ") + regles::entreLesJours("ah_date");
}

QList<QVariantMap> PoleEmploiVersements::listeLesVersementsDu(const QDate &du, const QDate &au,
                                                              std::optional<Mode> tri)
{
    // The span is stored before the empty-table check, so cumulAssedic follows the latest mode
    // even when the table has no row.
    if (tri) {
        switch (*tri) {
        case Mode::Tous:
            filtre_ = Filtre{};
            break;
        case Mode::PeriodeReference:
            filtre_ = Filtre{false, retrouveDateOuvertureDroitsUtilisateur(), retrouveDateFinDePeriodeEnCours()};
            break;
        case Mode::Annee:
            // The whole calendar year of aujourdhui_, first to last day, whatever day of that year
            // it holds.
            filtre_ = Filtre{false, QDate(aujourdhui_.year(), 1, 1), QDate(aujourdhui_.year(), 12, 31)};
            break;
        case Mode::Periode:
            filtre_ = Filtre{false, du, au};
            break;
        }
    }

    QList<QVariantMap> rows;
    if (compteLesEnregistrements(QStringLiteral("assedichistorique")) == 0)
        return rows;

    // "ASC" has always meant the newest payment first.
    const QString sens = prefs::readText(QStringLiteral("PoleEmploiHistorique_Sens"));
    // A preference of "DESC" sorts the SQL ascending (oldest first); any other value, an unset one
    // included, sorts descending.
    const QString ordre = sens == QLatin1String("DESC") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    std::vector<sql::Arg> args;
    const QString where = clause(args);
    // ah_id sorts in the same direction as the date, so payments of one day keep a fixed order
    // from one listing to the next.
    sql::Statement query =
        db_.prepare(QStringLiteral("SELECT ah_id, ah_date, ah_montant FROM assedichistorique %1 "
                                   "ORDER BY ah_date %2, ah_id %2;")
                        .arg(where, ordre));
    query.bindAll(args);
    while (query.next()) {
        const QString stocke = query.columnText(1);
        rows.append({{QStringLiteral("Id"), query.columnInt(0)},
                     {QStringLiteral("Date"), Functions::dateAffichee(conversionDateSQLiteEnNSDate(stocke))},
                     {QStringLiteral("Date SQLite"), stocke},
                     {QStringLiteral("Montant"), query.columnDouble(2)}});
    }
    return rows;
}

double PoleEmploiVersements::cumulAssedic() const
{
    std::vector<sql::Arg> args;
    const QString where = clause(args);
    sql::Statement query =
        db_.prepare(QStringLiteral("SELECT SUM(ah_montant) AS cumul_assedic FROM assedichistorique %1;").arg(where));
    query.bindAll(args);
    // 0.0 only when the query yields no row.
    return query.next() ? query.columnDouble(0) : 0.0;
}
