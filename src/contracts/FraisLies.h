#pragma once
// The expenses of the contract form: the picker of expenses linked to no
// contract, the expense added to the form's list, a new expense created for
// the contract, and the removal of one from the list. The links themselves
// are written by the contract's save.

#include "contracts/ListeContrats.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace fraislies {

QString titre();   // "Gestion des frais"

// Expenses no contract link names, less those already in the form, newest first.
QList<FraisLie> fraisNonLies(const QString &path, const QList<qint64> &exclus);
// One expense as the form lists it; nothing when it is gone.
std::optional<FraisLie> ajouteFraisALier(const QString &path, qint64 id);

// An expense's amount as the form shows it: kilometres for category 1, euros otherwise.
QString montantAffiche(const FraisLie &frais);
// The caption of the amount: a distance for category 1.
QString libelleMontant(int categorieId);

// A new expense typed in the form's popover, dated at the contract's start.
struct NouveauFrais {
    int categorieId = 1;
    QString details;
    QString montant;   // as typed
    QDate date;
};
struct ResultatFrais {
    std::optional<FraisLie> frais;   // the expense written
    QString message;                 // why nothing was written, under titre()
    QString champ;                   // the field refused, by its name in the message ("Montant", "Km"); empty for none
};
// Inserts the expense at once; it stays in the dossier even if the contract is never saved.
ResultatFrais ajouteFrais(const QString &path, const NouveauFrais &nouveau);

// Takes an expense off the form's list. While a saved contract is modified,
// its link is deleted at once; while one is added there is no link yet.
bool supprimeFraisAssocie(const QString &path, const QString &etat, qint64 contratId, qint64 fraisId);

} // namespace fraislies
