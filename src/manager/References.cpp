/*
 * Reads the reference lists a quote points to (delays, employer statuses and employers) with
 * direct SELECT queries; nothing here writes.
 */
#include "manager/References.h"

QString Delai::unite() const
{
    // Type 0 is days and type 1 is months; any other type has no unit.
    if (type == 0)
        return QStringLiteral("jours");
    if (type == 1)
        return QStringLiteral("mois");
    return QStringLiteral("");
}

// With nombre 15 and type 0 this gives "15 jours". An unknown type leaves a trailing space, as in
// "15 ".
QString Delai::titre() const { return QStringLiteral("%1 %2").arg(nombre).arg(unite()); }

QList<Delai> References::delais() const
{
    QList<Delai> resultat;
    sql::Statement q =
        db_.prepare(QStringLiteral("SELECT d_id, d_nombre, d_type FROM delais ORDER BY d_type ASC, d_nombre ASC;"));
    while (q.next())
        resultat.append({q.columnInt(0), q.columnInt(1), q.columnInt(2)});
    return resultat;
}

std::optional<Delai> References::delai(int id) const
{
    sql::Statement q = db_.prepare(QStringLiteral("SELECT d_id, d_nombre, d_type FROM delais WHERE d_id = ?;"));
    q.bindAll({id});
    // An unknown id gives nullopt.
    if (!q.next())
        return std::nullopt;
    return Delai{q.columnInt(0), q.columnInt(1), q.columnInt(2)};
}

QList<Qualite> References::qualites() const
{
    QList<Qualite> resultat;
    sql::Statement q = db_.prepare(QStringLiteral("SELECT q_id, q_libelle FROM qualites ORDER BY q_libelle ASC;"));
    while (q.next())
        resultat.append({q.columnInt(0), q.columnText(1)});
    return resultat;
}

QString References::qualite(int id) const
{
    return db_.scalarText(QStringLiteral("SELECT q_libelle FROM qualites WHERE q_id = ?;"), {id});
}

QList<EmployeurDeProposition> References::employeurs() const
{
    QList<EmployeurDeProposition> resultat;
    // Only id and name are read; the other fields keep their empty defaults, so the address needs
    // employeur(id).
    sql::Statement q = db_.prepare(
        QStringLiteral("SELECT e_id, e_raison_sociale FROM employeurs ORDER BY e_raison_sociale ASC;"));
    while (q.next()) {
        EmployeurDeProposition e;
        e.id = q.columnInt(0);
        e.raisonSociale = q.columnText(1);
        resultat.append(e);
    }
    return resultat;
}

std::optional<EmployeurDeProposition> References::employeur(int id) const
{
    sql::Statement q = db_.prepare(
        QStringLiteral("SELECT e_id, e_raison_sociale, e_adresse, e_codepostal, e_commune, e_qualite_id, "
                       "e_no_licence_spectacle FROM employeurs WHERE e_id = ?;"));
    q.bindAll({id});
    // An unknown id gives nullopt.
    if (!q.next())
        return std::nullopt;
    EmployeurDeProposition e;
    e.id = q.columnInt(0);
    e.raisonSociale = q.columnText(1);
    e.adresse = q.columnText(2);
    e.codePostal = q.columnText(3);
    e.commune = q.columnText(4);
    e.qualiteId = q.columnInt(5);
    e.licenceSpectacle = q.columnText(6);
    return e;
}
