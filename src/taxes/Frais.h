#pragma once
// One professional expense (table frais). Category 1 ("Kilométrage") holds a
// distance in km, every other category an amount in euros. The link to a
// contract lives in contrats_frais, written by the contracts screen only: an
// expense that a link names is never deleted here.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One expense as read back from the file.
struct LigneFrais {
    qint64 id = 0;
    int categorie = 0;
    QString categorieNom;  // empty when the category no longer exists
    QString details;
    double montant = 0.0;
    QDate date;
    QString dateSQLite;  // f_date as stored
    QString fichier;
    int rembourse = 0;
};

class Frais : public Ruvedovazavu {
public:
    Frais();                              // category 0, empty note and path, amount 0, today
    explicit Frais(const QString &path);  // initWithFile:
    // Without a reimbursed flag, an insert leaves f_rembourse to the column's default.
    Frais(const QString &path, int categorie, const QString &details, double montant, const QDate &date,
          const QString &fichier = QStringLiteral(""), std::optional<int> rembourse = std::nullopt);

    // Inserts the record; the new f_id, 0 when nothing was written. The
    // amount is stored to the cent.
    qint64 enregistreFrais();
    // Rewrites expense `id` with the record (an absent reimbursed flag keeps
    // the stored one). False when no row was changed.
    bool modifieFrais(qint64 id);

    enum class Suppression {
        Supprime,
        LieAUnContrat,
        Absent,  // no such expense (the same one listed twice is gone after its first row)
        Echec,   // the dossier refused the write
    };
    // Deletes expense `id` unless a contract link names it.
    Suppression supprimeFrais(qint64 id);
    bool estLieAUnContrat(qint64 id) const;
    // Flips the reimbursed flag (1 becomes 0, anything else 1); the new value,
    // nothing when the row was not changed.
    std::optional<int> basculeRembourse(qint64 id);

    int compteLesFraisParCategorie(int categorie) const;

    std::optional<LigneFrais> fraisDepuisId(qint64 id) const;
    // Expenses that no contract link names, newest first, less the ids given.
    QList<LigneFrais> fraisNonLies(const QList<qint64> &exclus = {}) const;

    int categorie() const { return categorie_; }
    void setCategorie(int v) { categorie_ = v; }
    const QString &details() const { return details_; }
    void setDetails(const QString &v) { details_ = v; }
    double montant() const { return montant_; }
    void setMontant(double v) { montant_ = v; }
    const QDate &date() const { return date_; }
    void setDate(const QDate &v) { date_ = v; }
    const QString &fichier() const { return fichier_; }
    void setFichier(const QString &v) { fichier_ = v; }
    const std::optional<int> &rembourse() const { return rembourse_; }
    void setRembourse(std::optional<int> v) { rembourse_ = v; }

private:
    int categorie_ = 0;
    QString details_ = QStringLiteral("");
    double montant_ = 0.0;
    QDate date_ = QDate::currentDate();
    QString fichier_ = QStringLiteral("");
    std::optional<int> rembourse_;
};
