#pragma once
// The allowances received from the employment agency: one row of table
// assedichistorique per payment, a date and an amount. Inserts, updates and
// deletes one payment; lists the payments of a span for a grid and sums the
// same span.

#include "base/Ruvedovazavu.h"

#include <QVariantMap>

#include <optional>

class PoleEmploiVersements : public Ruvedovazavu {
public:
    // The span of a listing.
    enum class Mode {
        Tous,              // every payment
        PeriodeReference,  // opening of rights to the end of the current period (with its sickness extension)
        Annee,             // the current calendar year
        Periode,           // from and to, both included
    };
    // "tous", "periode_reference", "annee", "periode"; empty for any other text.
    static std::optional<Mode> modeDepuisTexte(const QString &text);

    PoleEmploiVersements();                              // today, 0, no listing, no connection
    explicit PoleEmploiVersements(const QString &path);  // for listing and summing
    PoleEmploiVersements(const QString &path, const QDate &date, double montant);

    // The held payment, its amount rounded to the cent. False when nothing was
    // written (no row of that id, an amount that is not a number, a failed write).
    bool enregistrePoleEmploiVersement();
    bool modifiePoleEmploiVersement(int id);
    bool supprimePoleEmploiVersement(int id);

    // Rows keyed "Id", "Date" ("dd/MM/yyyy"), "Date SQLite" (as stored) and
    // "Montant", in the order of the preference "PoleEmploiHistorique_Sens":
    // "ASC" (its default) lists the newest first, "DESC" the oldest first.
    // du and au are read in mode Periode only. No mode keeps the span of the
    // previous listing of this object (every payment at first).
    QList<QVariantMap> listeLesVersementsDu(const QDate &du, const QDate &au, std::optional<Mode> tri);
    // Sum of the amounts that the last listing of this object selected.
    double cumulAssedic() const;

    const QDate &date() const { return date_; }
    void setDate(const QDate &v) { date_ = v; }
    double montant() const { return montant_; }
    void setMontant(double v) { montant_ = v; }
    // The day "Annee" takes its year from.
    const QDate &aujourdhui() const { return aujourdhui_; }
    void setAujourdhui(const QDate &v) { aujourdhui_ = v; }

private:
    struct Filtre {
        bool tout = true;
        QDate du;
        QDate au;
    };
    QString clause(std::vector<sql::Arg> &args) const;

    QDate date_ = QDate::currentDate();
    double montant_ = 0;
    QDate aujourdhui_ = QDate::currentDate();
    Filtre filtre_;
};
