#pragma once
// One employer, a row of table employeurs, with the ten basic fields the
// quick-add forms type in. The record is what the contract form and the
// proposal window create employers through: they write no employer SQL of
// their own. Row 1, "Inconnu", exists in every dossier.

#include "base/Ruvedovazavu.h"
#include "base/Saisie.h"

#include <QString>
#include <QStringList>

class Employeurs : public Ruvedovazavu {
public:
    Employeurs();
    explicit Employeurs(const QString &path);  // initWithFile:
    // The quick-add constructor: exactly the ten values given, texts as typed
    // but the name, which goes without the blanks around it (saisie::nom).
    Employeurs(const QString &path, const QString &raisonSociale, const QString &adresse, const QString &codePostal,
               const QString &commune, const QString &email, const QString &interlocuteur, const QString &telephone,
               const QString &fax, int contratModeleId, bool conventionne);

    // True when a row has the same name, postcode and town (exact text,
    // case and accents included; a stored name read without the blanks
    // around it, as the lists show it); false too when the query cannot run.
    bool existanceEmployeur() const;
    // Inserts the ten values; the other columns take the schema's defaults.
    // Callers test for a duplicate first. True when the row was written.
    bool enregistreEmployeur();
    // Every employer name, in the data file's byte order ("Inconnu" included).
    QStringList tousLesEmployeurs() const;
    int compteLesEmployeursParModeleDeContrat(int contratModeleId) const;
    // Writes the approval flag of one employer. True when a row was changed.
    bool enregistreLesCochesPourId(int employeurId, int conventionne);

    const QString &raisonSociale() const { return raisonSociale_; }
    void setRaisonSociale(const QString &v) { raisonSociale_ = saisie::nom(v); }
    const QString &adresse() const { return adresse_; }
    void setAdresse(const QString &v) { adresse_ = texte(v); }
    const QString &codePostal() const { return codePostal_; }
    void setCodePostal(const QString &v) { codePostal_ = texte(v); }
    const QString &commune() const { return commune_; }
    void setCommune(const QString &v) { commune_ = texte(v); }
    const QString &email() const { return email_; }
    void setEmail(const QString &v) { email_ = texte(v); }
    const QString &interlocuteur() const { return interlocuteur_; }
    void setInterlocuteur(const QString &v) { interlocuteur_ = texte(v); }
    const QString &telephone() const { return telephone_; }
    void setTelephone(const QString &v) { telephone_ = texte(v); }
    const QString &fax() const { return fax_; }
    void setFax(const QString &v) { fax_ = texte(v); }
    int contratModeleId() const { return contratModeleId_; }
    void setContratModeleId(int v) { contratModeleId_ = v; }
    bool conventionne() const { return conventionne_; }
    void setConventionne(bool v) { conventionne_ = v; }

private:
    // An absent text is stored as the empty text, never as NULL: a NULL
    // postcode would never match the duplicate test.
    static QString texte(const QString &v) { return v.isNull() ? QStringLiteral("") : v; }

    QString raisonSociale_ = QStringLiteral("");
    QString adresse_ = QStringLiteral("");
    QString codePostal_ = QStringLiteral("");
    QString commune_ = QStringLiteral("");
    QString email_ = QStringLiteral("");
    QString interlocuteur_ = QStringLiteral("");
    QString telephone_ = QStringLiteral("");
    QString fax_ = QStringLiteral("");
    int contratModeleId_ = 0;
    bool conventionne_ = true;
};
