/*
 * Implements the employer record's reads and writes on the connection db_ held by Ruvedovazavu.
 * The quick-add constructor fills the fields through their setters, existanceEmployeur tests for a
 * duplicate and enregistreEmployeur inserts, so callers run those two in that order. Each write
 * first checks that the connection is open and counts as done only when exactly one row changed.
 */
#include "contracts/Employeurs.h"

Employeurs::Employeurs() = default;

Employeurs::Employeurs(const QString &path) : Ruvedovazavu(path) {}

Employeurs::Employeurs(const QString &path, const QString &raisonSociale, const QString &adresse,
                       const QString &codePostal, const QString &commune, const QString &email,
                       const QString &interlocuteur, const QString &telephone, const QString &fax, int contratModeleId,
                       bool conventionne)
    : Ruvedovazavu(path)
{
    // Through the setters, so the name loses the blanks around it and a null text becomes the
    // empty text, as the duplicate test expects.
    setRaisonSociale(raisonSociale);
    setAdresse(adresse);
    setCodePostal(codePostal);
    setCommune(commune);
    setEmail(email);
    setInterlocuteur(interlocuteur);
    setTelephone(telephone);
    setFax(fax);
    contratModeleId_ = contratModeleId;
    conventionne_ = conventionne;
}

bool Employeurs::existanceEmployeur() const
{
    // Postcode and town are matched in SQL; the name is compared here, after trimming the stored
    // one, so a stored " Café " matches a typed "Café".
    sql::Statement memeLieu = db_.prepare(
        QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_codepostal=? AND e_commune=?;"));
    memeLieu.bindAll({codePostal_, commune_});
    while (memeLieu.next())
        if (saisie::nom(memeLieu.columnText(0)) == raisonSociale_)
            return true;
    return false;
}

bool Employeurs::enregistreEmployeur()
{
    if (!db_.isOpen())
        return false;
    // Ten values bound in the column list's order, with conventionne sent as 1 or 0.
    return db_.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, "
                                   "e_email, e_interlocuteur, e_telephone, e_fax, e_contratmodele_id, e_conventionne) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                    {raisonSociale_, adresse_, codePostal_, commune_, email_, interlocuteur_, telephone_, fax_,
                     contratModeleId_, conventionne_ ? 1 : 0})
           && db_.changes() == 1;
}

QStringList Employeurs::tousLesEmployeurs() const
{
    return db_.columnTexts(QStringLiteral("SELECT e_raison_sociale FROM employeurs ORDER BY e_raison_sociale ASC;"));
}

int Employeurs::compteLesEmployeursParModeleDeContrat(int contratModeleId) const
{
    return db_.scalarInt(
        QStringLiteral("SELECT COUNT(*) AS nombreEmployeurs FROM employeurs WHERE e_contratmodele_id=?;"),
        {contratModeleId});
}

bool Employeurs::enregistreLesCochesPourId(int employeurId, int conventionne)
{
    if (!db_.isOpen())
        return false;
    // The flag is bound exactly as passed; changes() == 1 makes an id that names no row return
    // false.
    return db_.exec(QStringLiteral("UPDATE employeurs SET e_conventionne=? WHERE e_id=?;"), {conventionne, employeurId})
           && db_.changes() == 1;
}
