#pragma once
// The quote editor's quick employer: made through the employer record, after
// the editor's own checks.

#include "manager/ResultatManager.h"

#include <QString>

struct EmployeurRapide {
    QString raisonSociale;
    QString adresse;
    QString codePostal;
    QString commune;
    QString telephone;
    QString fax;
    QString email;
    QString interlocuteur;
    bool conventionne = true;

    // A name and a town are needed; an employer of the same name, postcode and
    // town is not made twice. Done gives the new employer's id.
    ResultatManager enregistre(const QString &path) const;
};
