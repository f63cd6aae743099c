#include "contracts/FormulaireContrat.h"

#include "base/Functions.h"
#include "base/PopUpMenu.h"
#include "contracts/Contrats.h"

namespace formulairecontrat {

void rempliTypesPourEmploi(PopUpMenu &menu, const QString &path, int emploiId, bool parLibelle)
{
    menu.removeAllItems();
    if (path.isEmpty())
        return;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    const QString texte =
        emploiId == emplois::AutoEntrepreneur
            ? (parLibelle ? QStringLiteral("SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_type ASC;")
                          : QStringLiteral("SELECT ae_id, ae_type FROM autoentrepreneurtypes ORDER BY ae_id ASC;"))
            : QStringLiteral("SELECT ct_id, ct_type FROM contratstypes ORDER BY ct_id ASC;");
    sql::Statement query = db.prepare(texte);
    while (query.next())
        menu.addItemWithTitle(query.columnText(1), query.columnInt64(0));
}

int typeParDefaut(int emploiId, const PopUpMenu &types)
{
    if (emploiId == emplois::AutoEntrepreneur)
        return int(types.idOfItemAtIndex(0));
    return emploiId == emplois::RegimeGeneral ? typescontrat::RegimeGeneral : typescontrat::Prestations;
}

int abattementIdPourType(int type, int abattementIdUtilisateur)
{
    return type == typescontrat::Prestations ? abattementIdUtilisateur : 1;
}

EmployeurParDefaut employeurParDefaut(const QString &path, bool memoriser, int idMemorise)
{
    EmployeurParDefaut r;
    if (!memoriser || path.isEmpty())
        return r;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    // An employer deleted since it was remembered falls back to employer 1.
    if (idMemorise > 0
        && db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), {idMemorise}) == 1) {
        r.id = idMemorise;
        return r;
    }
    r.corrige = idMemorise != 1;
    return r;
}

int emploiIdUtilisateur(const QString &path)
{
    return path.isEmpty() ? 0 : Functions::retrouveEmploiId(Functions::retrouveEmploiUtilisateurFromFile(path), path);
}

int abattementIdUtilisateur(const QString &path)
{
    return path.isEmpty() ? 0 : Functions::retrouveAbattementIdUtilisateurFromFile(path);
}

} // namespace formulairecontrat
