/*
 * Reads and writes the expense categories of one data file through the inherited connection db_,
 * finding them by name or by id. A record carries only a name, which enregistreFraisType inserts
 * and modifieFraisType writes over an id. The list readers sort by name and return nullopt, not an
 * empty list, when the table has no row.
 */
#include "base/FraisTypes.h"

#include "base/Saisie.h"

FraisTypes::FraisTypes() = default;

FraisTypes::FraisTypes(const QString &path) : Ruvedovazavu(path) {}

std::unique_ptr<FraisTypes> FraisTypes::initWithType(const QString &type)
{
    // Built with the default constructor, so only the name is set and no path is given.
    auto category = std::make_unique<FraisTypes>();
    category->setType(type);
    return category;
}

int FraisTypes::retrouveIdFraisType(const QString &label) const
{
    return db_.scalarInt(QStringLiteral("SELECT ft_id FROM fraistypes WHERE ft_type=?;"), {label});
}

QString FraisTypes::retrouveTypeFromId(int id) const
{
    return db_.scalarText(QStringLiteral("SELECT ft_type FROM fraistypes WHERE ft_id = ?;"), {id});
}

std::optional<QList<QVariantMap>> FraisTypes::toutesLesCategories() const
{
    QList<QVariantMap> categories;
    sql::Statement query = db_.prepare(QStringLiteral("SELECT ft_id, ft_type FROM fraistypes ORDER BY ft_type ASC;"));
    // Each row becomes a map with an "Id" and a "Catégorie" entry, in name order.
    while (query.next())
        categories.append({{QStringLiteral("Id"), query.columnInt(0)}, {QStringLiteral("Catégorie"), query.columnText(1)}});
    if (categories.isEmpty())
        return std::nullopt;
    return categories;
}

std::optional<QStringList> FraisTypes::tousLesTypesDeFrais() const
{
    const QStringList types = db_.columnTexts(QStringLiteral("SELECT ft_type FROM fraistypes ORDER BY ft_type ASC;"));
    if (types.isEmpty())
        return std::nullopt;
    return types;
}

int FraisTypes::compteLesFraisTypes() const
{
    return db_.scalarInt(QStringLiteral("SELECT COUNT(*) AS nombreFraisTypes FROM fraistypes;"));
}

bool FraisTypes::verifieSiCategorieExiste(const QString &label) const
{
    // The file's lower() folds the case; the blanks around a name, which no
    // list shows, are taken off here (no blank is a letter A to Z).
    sql::Statement q = db_.prepare(QStringLiteral("SELECT lower(ft_type), lower(?) FROM fraistypes;"));
    // Only the label is trimmed before binding. SQL lowers both the label and each stored name,
    // and the loop trims each stored name after that. For example, " Kilométrage " matches
    // "kilométrage", but "KILOMÉTRAGE" does not, since its É stays upper case.
    q.bindAll({saisie::nom(label)});
    while (q.next())
        if (saisie::nom(q.columnText(0)) == q.columnText(1))
            return true;
    return false;
}

bool FraisTypes::enregistreFraisType()
{
    return db_.exec(QStringLiteral("INSERT INTO fraistypes (ft_type) VALUES (?);"), {type_});
}

bool FraisTypes::modifieFraisType(int id)
{
    // True only when exactly one row changed. An unknown id runs without error yet gives false.
    return db_.exec(QStringLiteral("UPDATE fraistypes SET ft_type=? WHERE ft_id=?;"), {type_, id}) && db_.changes() == 1;
}

bool FraisTypes::supprimeFraisType(int id)
{
    // The same one-row check: deleting an id that is absent gives false.
    return db_.exec(QStringLiteral("DELETE FROM fraistypes WHERE ft_id = ?;"), {id}) && db_.changes() == 1;
}
