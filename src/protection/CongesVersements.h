#pragma once
// The allowances received from the paid-leave fund (table congeshistorique):
// the record, the list, and the writes of the payments history window.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class CongesVersements : public Ruvedovazavu {
public:
    CongesVersements();                             // today, 0, not cashed; no connection
    explicit CongesVersements(const QString &path);  // initWithFile:
    CongesVersements(const QString &path, const QDate &date, double montant, int encaisse);

    // The writes; the amount is stored rounded to the cent. True when written.
    bool enregistreCongesVersements();
    bool modifieCongesVersements(int id);
    bool enregistreLesCochesPourId(int id, int encaisse);

    // Every payment in date order: "DESC" the latest first, any other
    // direction the earliest first. Keys "Id", "Date", "Date SQLite",
    // "Montant", "Encaissé".
    QList<QVariantMap> listeLesVersements(const QString &sens) const;
    // In the direction of the preference "CongesHistorique_Sens".
    QList<QVariantMap> listeLesVersements() const;

    const QDate &date() const { return date_; }
    void setDate(const QDate &v) { date_ = v; }
    double montant() const { return montant_; }
    void setMontant(double v) { montant_ = v; }
    int encaisse() const { return encaisse_; }
    void setEncaisse(int v) { encaisse_ = v; }

private:
    QDate date_ = QDate::currentDate();
    double montant_ = 0.0;
    int encaisse_ = 0;
};

namespace versements {

struct Resultat {
    bool ecrit = false;
    QString titre;    // the alert when not written
    QString message;
    QString champ;    // the field a refusal is about, by its label ("Montant"); empty for none
};

// Saving the history window's form: "ajout" inserts, "modif" rewrites id;
// another state writes nothing. The amount is read as typed.
Resultat save(const QString &path, const QString &etat, int id, const QDate &date, const QString &montant,
              bool encaisse);
// Deletes the payments, all or none; true when done.
bool deleteSelectedItems(const QString &path, const QList<int> &ids);
// The cashed flag of a payment: 1 becomes 0, any other value 1. The new
// value, or -1 when it could not be written.
int basculeEncaisse(const QString &path, int id, int valeurActuelle);

} // namespace versements
