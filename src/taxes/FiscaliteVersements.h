#pragma once
// The user's ledger of payments to the tax administration and of what it paid
// back (table fiscalitehistorique). The rows enter no computation.

#include "base/Ruvedovazavu.h"

#include <QVariantMap>

class FiscaliteVersements : public Ruvedovazavu {
public:
    FiscaliteVersements();                              // today, 0, a payment; no connection
    explicit FiscaliteVersements(const QString &path);  // initWithFile:
    FiscaliteVersements(const QString &path, const QDate &date, double montant, unsigned credit);

    // The amount is stored to the cent. False when nothing was written (an
    // amount that is not a finite number, an invalid date, a failed write).
    bool enregistreFiscaliteVersement();
    bool modifieFiscaliteVersement(qint64 id);
    bool supprimeFiscaliteVersement(qint64 id);
    // "DESC" newest first, any other text oldest first. Keys "Id", "Date",
    // "Date SQLite", "Montant", "Crédit".
    QList<QVariantMap> listeLesVersementsSens(const QString &sens) const;

    const QDate &date() const { return date_; }
    void setDate(const QDate &v) { date_ = v; }
    double montant() const { return montant_; }
    void setMontant(double v) { montant_ = v; }
    unsigned credit() const { return credit_; }
    void setCredit(unsigned v) { credit_ = v; }

private:
    QDate date_ = QDate::currentDate();
    double montant_ = 0.0;
    unsigned credit_ = 0;
};
