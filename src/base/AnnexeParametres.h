/*
 * For each annex this holds a reference period in days, hours per day, reference hours and four
 * tier hour counts under each of the two rule sets. It also gathers each rule set's five tiers
 * into a table of day-and-hour pairs. The constructor is protected, so only Artiste and
 * OuvrierTechnicien, which pass their own numbers, can be made. The constructor fills both tables
 * once. The single-field setters do not rebuild them, so a caller that changes a tier value must
 * also set the matching table.
 */
#pragma once
// The parameters of the two unemployment-insurance annexes: the reference
// period and its tiers, under the rules of 2007 and of 2016. Fixed values.

#include "base/Ruvedovazavu.h"

#include <QList>
#include <array>

// A tier: a length in days and the hours required over that length.
struct Palier {
    int jours = 0;
    int heures = 0;
    bool operator==(const Palier &) const = default;
};
using TableauPaliers = std::array<Palier, 5>;

// Plain values with a getter and a setter each. Two instances compare nothing and share no state.
class AnnexeParametres : public Ruvedovazavu {
public:
    int periodeDeReference() const { return periodeDeReference_; }
    void setPeriodeDeReference(int v) { periodeDeReference_ = v; }
    int periodeDeReference_2016() const { return periodeDeReference_2016_; }
    void setPeriodeDeReference_2016(int v) { periodeDeReference_2016_ = v; }
    int heuresParJour() const { return heuresParJour_; }
    void setHeuresParJour(int v) { heuresParJour_ = v; }
    int heuresDeReference() const { return heuresDeReference_; }
    void setHeuresDeReference(int v) { heuresDeReference_ = v; }
    int palier1() const { return palier1_; }
    void setPalier1(int v) { palier1_ = v; }
    int palier2() const { return palier2_; }
    void setPalier2(int v) { palier2_ = v; }
    int palier3() const { return palier3_; }
    void setPalier3(int v) { palier3_ = v; }
    int palier4() const { return palier4_; }
    void setPalier4(int v) { palier4_ = v; }
    int palier1_2016() const { return palier1_2016_; }
    void setPalier1_2016(int v) { palier1_2016_ = v; }
    int palier2_2016() const { return palier2_2016_; }
    void setPalier2_2016(int v) { palier2_2016_ = v; }
    int palier3_2016() const { return palier3_2016_; }
    void setPalier3_2016(int v) { palier3_2016_ = v; }
    int palier4_2016() const { return palier4_2016_; }
    void setPalier4_2016(int v) { palier4_2016_ = v; }
    const TableauPaliers &tableauPaliers() const { return tableauPaliers_; }
    void setTableauPaliers(const TableauPaliers &v) { tableauPaliers_ = v; }
    const TableauPaliers &tableauPaliers_2016() const { return tableauPaliers_2016_; }
    void setTableauPaliers_2016(const TableauPaliers &v) { tableauPaliers_2016_ = v; }

protected:
    // The period and the four tier hours given here feed both the fields and the first table. The
    // 2016 values are never passed and keep the defaults below.
    AnnexeParametres(const QString &path, int periode, int heuresParJour, int p1, int p2, int p3, int p4);

    int periodeDeReference_ = 0;
    // No subclass constructor touches the 2016 fields, so both annexes share 366 days and the
    // tiers 549, 591, 633 and 675.
    int periodeDeReference_2016_ = 366;
    int heuresParJour_ = 0;
    // 507 for both annexes. It is also the hour count of the first pair of the first table.
    int heuresDeReference_ = 507;
    int palier1_ = 0, palier2_ = 0, palier3_ = 0, palier4_ = 0;
    int palier1_2016_ = 549, palier2_2016_ = 591, palier3_2016_ = 633, palier4_2016_ = 675;
    // Zero-filled until the constructor body assigns them. They stay as built unless
    // setTableauPaliers or setTableauPaliers_2016 replaces them.
    TableauPaliers tableauPaliers_{};
    TableauPaliers tableauPaliers_2016_{};
};

// Annex 10: performers ("Artiste").
class Artiste : public AnnexeParametres {
public:
    Artiste();
    explicit Artiste(const QString &path);
};

// Annex 8: workers and technicians ("Ouvrier", "Technicien").
class OuvrierTechnicien : public AnnexeParametres {
public:
    OuvrierTechnicien();
    explicit OuvrierTechnicien(const QString &path);
};
