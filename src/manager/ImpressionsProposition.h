#pragma once
// The two printouts of a quote, composed in a TextView for the print panel:
// the proposal letter addressed to the employer and the engagement contract
// between the employer and the user. Both show the quote's lines in a text
// table, its amounts by the quote's one amount rule, and the user's address.

#include "base/Sqlite.h"
#include "manager/ResultatManager.h"

#include <QDate>
#include <QString>

class TextView;

class ImpressionsProposition {
public:
    enum class Forme { Lettre, Contrat };

    // "Proposition" or "Contrat": the alerts' title and the print job's name.
    static QString nom(Forme forme);
    // Refused with an alert when no dossier is open, no quote is chosen, or
    // the quote has no line to print; the view is then left empty.
    static ResultatManager compose(const sql::Connection &db, int propositionId, Forme forme,
                                   const QDate &aujourdhui, TextView &vue);
    // An amount as the printouts show it: to the cent, shortest form, a dot
    // as decimal mark, no unit ("1350", "874.99").
    static QString montant(double valeur);
};
