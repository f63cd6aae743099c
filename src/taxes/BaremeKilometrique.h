#pragma once
// The tax administration's kilometric scales: the allowance for the distance
// driven in a year by kind of vehicle and fiscal horsepower. The scales are
// data: a new year is a set of rows in the table, not a new formula.

#include <QList>
#include <QString>

#include <optional>

class BaremeKilometrique {
public:
    enum Vehicule { Voiture = 1, Moto = 2, Cyclomoteur = 3 };

    // One line of a scale: allowance = taux × d + constante in one bracket.
    struct Ligne {
        int annee;
        int vehicule;
        int classe;   // cars 3 to 7, motorcycles 2, 5 and 6, mopeds 0
        int tranche;  // 0, 1, 2 by increasing distance
        double taux;
        double constante;
    };

    static const QList<Ligne> &lignes();
    // Years served with the scale of another year.
    static int anneeDuBareme(int annee);
    static bool estDisponible(int annee);

    // The power class of a vehicle: nothing for an unknown kind or a power
    // outside 0 to 7 (0, not set, counts as the common middle class).
    static std::optional<int> classe(int vehicule, int puissance);
    // 0, 1 or 2: the distance bracket of the vehicle's kind.
    static int tranche(int vehicule, double km);

    // The allowance in euros, not rounded; nothing when the year has no scale;
    // 0 for an unknown vehicle or power.
    static std::optional<double> fraisKm(int annee, int vehicule, int puissance, double km);

    // The allowance with the vehicle of the dossier's profile: 0 for a year
    // without a scale or a profile that cannot be read.
    static double calculeFraisKmReelsAnnee(int annee, double km, const QString &path);
    static double calculeFraisKmReels2012(double km, const QString &path);
    static double calculeFraisKmReels2013(double km, const QString &path);
    static double calculeFraisKmReels2014(double km, const QString &path);
    static double calculeFraisKmReels2015(double km, const QString &path);  // the 2014 scale

    // A distance typed by the user (a kilometres expense, the scale's
    // distance): read as an amount is, and never below zero. Nothing when
    // refused, *message then naming the field (and saying when the figure
    // is too large, as every amount does).
    static std::optional<double> lisDistance(const QString &texte, QString *message = nullptr);
    // Why a vehicle is none the profile's pop-ups offer: a kind other than 1
    // to 3, a power other than 1 to 7 CV (or 0, not given). Empty when it is one.
    static QString refusDuVehicule(int vehicule, int puissance);
};
