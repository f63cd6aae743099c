#pragma once
// The contributions of a self-employed side activity on its turnover: social
// contributions at the rates of the year (higher with the income-tax
// withholding option), a levy by professional category and a chamber fee by
// activity and region, both on the whole turnover. A plain value object: the
// callers set its inputs from the profile and the contracts, then ask.

#include <QString>

class RVTMAutoEntrepreneur {
public:
    RVTMAutoEntrepreneur() = default;

    // Contributions due, in euros, not rounded. Sets the rates first. A
    // turnover below zero counts as none.
    double calculeLesCharges();

    // Each sets its rates from the current inputs.
    void tauxDeCharges();
    // Sets the category levy and returns it, in percent; an unknown category
    // keeps the previous levy.
    double tauxCFE();
    // Sets the chamber fee and returns it, in percent; an unknown activity
    // keeps the previous fee.
    double taxePourFraisDeChambre();

    int annee() const { return annee_; }
    void setAnnee(int v) { annee_ = v; }
    int idAE() const { return idAE_; }
    void setIdAE(int v) { idAE_ = v; }
    // 1 "Commerçant", 2 "Artisan", 3 "Profession libérale".
    int idCategoriePro() const { return idCategoriePro_; }
    void setIdCategoriePro(int v) { idCategoriePro_ = v; }
    // A row of autoentrepreneuractivites, 1 to 5.
    int idActivite() const { return idActivite_; }
    void setIdActivite(int v) { idActivite_ = v; }
    bool isPrelevementLiberatoire() const { return isPrelevementLiberatoire_; }
    void setIsPrelevementLiberatoire(bool v) { isPrelevementLiberatoire_ = v; }
    bool isAlsace() const { return isAlsace_; }
    void setIsAlsace(bool v) { isAlsace_ = v; }
    bool isMoselle() const { return isMoselle_; }
    void setIsMoselle(bool v) { isMoselle_ = v; }
    double caVentesDeMarchandisesBIC() const { return caVentesDeMarchandisesBIC_; }
    void setCaVentesDeMarchandisesBIC(double v) { caVentesDeMarchandisesBIC_ = v; }
    double caPrestationsDeServicesBIC() const { return caPrestationsDeServicesBIC_; }
    void setCaPrestationsDeServicesBIC(double v) { caPrestationsDeServicesBIC_ = v; }
    double caPrestationsDeServicesBNC() const { return caPrestationsDeServicesBNC_; }
    void setCaPrestationsDeServicesBNC(double v) { caPrestationsDeServicesBNC_ = v; }

    // The rates, in percent, as the last computation set them.
    double tauxChargesVentes() const { return tauxChargesVentes_; }
    double tauxChargesServicesBIC() const { return tauxChargesServicesBIC_; }
    double tauxChargesServicesBNC() const { return tauxChargesServicesBNC_; }
    double tauxFraisDeChambre() const { return tauxFraisDeChambre_; }

private:
    int annee_ = 0;
    int idAE_ = 0;
    int idCategoriePro_ = 0;
    int idActivite_ = 0;
    bool isPrelevementLiberatoire_ = false;
    bool isAlsace_ = false;
    bool isMoselle_ = false;
    double caVentesDeMarchandisesBIC_ = 0;
    double caPrestationsDeServicesBIC_ = 0;
    double caPrestationsDeServicesBNC_ = 0;
    double tauxChargesVentes_ = 0;
    double tauxChargesServicesBIC_ = 0;
    double tauxChargesServicesBNC_ = 0;
    double tauxCFE_ = 0;
    double tauxFraisDeChambre_ = 0;
};
