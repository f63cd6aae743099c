/*
 * Computes the tax kilometric allowance from a static table of scale rows. fraisKm maps the year
 * to the scale it uses, the vehicle kind and fiscal power to a power class and the distance to a
 * bracket. It then finds the matching row and returns taux × km + constante. The per-year entry
 * points first read the vehicle kind and power from the dossier's profile row, then call fraisKm.
 * lisDistance and refusDuVehicule check what the user types before it reaches these computations.
 */
#include "taxes/BaremeKilometrique.h"

#include "base/Functions.h"
#include "base/Sqlite.h"
#include "datafile/NombresFinis.h"

#include <QMap>

#include <algorithm>

namespace {

using L = BaremeKilometrique::Ligne;
constexpr int V = BaremeKilometrique::Voiture;
constexpr int M = BaremeKilometrique::Moto;
constexpr int C = BaremeKilometrique::Cyclomoteur;

// Upper bounds (included) of the first two brackets, by kind of vehicle.
struct Bornes {
    double premiere;
    double seconde;
};
// Any kind other than a car or a motorcycle, unknown kinds included, gets the moped bounds.
Bornes bornesDe(int vehicule)
{
    switch (vehicule) {
    case V:
        return {5000, 20000};
    case M:
        return {3000, 6000};
    default:
        return {2000, 5000};
    }
}

} // namespace

const QList<BaremeKilometrique::Ligne> &BaremeKilometrique::lignes()
{
    // Built once, on the first call. fraisKm searches it linearly and takes the first row matching
    // year, kind, class and bracket.
    static const QList<Ligne> table = {
        // 2012
        L{2012, V, 3, 0, 0.405, 0}, L{2012, V, 3, 1, 0.242, 818}, L{2012, V, 3, 2, 0.283, 0},
        L{2012, V, 4, 0, 0.487, 0}, L{2012, V, 4, 1, 0.274, 1063}, L{2012, V, 4, 2, 0.327, 0},
        L{2012, V, 5, 0, 0.536, 0}, L{2012, V, 5, 1, 0.3, 1180}, L{2012, V, 5, 2, 0.359, 0},
        L{2012, V, 6, 0, 0.561, 0}, L{2012, V, 6, 1, 0.316, 1223}, L{2012, V, 6, 2, 0.377, 0},
        L{2012, V, 7, 0, 0.587, 0}, L{2012, V, 7, 1, 0.332, 1278}, L{2012, V, 7, 2, 0.396, 0},
        L{2012, M, 2, 0, 0.333, 0}, L{2012, M, 2, 1, 0.083, 750}, L{2012, M, 2, 2, 0.208, 0},
        L{2012, M, 5, 0, 0.395, 0}, L{2012, M, 5, 1, 0.069, 978}, L{2012, M, 5, 2, 0.232, 0},
        L{2012, M, 6, 0, 0.511, 0}, L{2012, M, 6, 1, 0.067, 1332}, L{2012, M, 6, 2, 0.289, 0},
        L{2012, C, 0, 0, 0.266, 0}, L{2012, C, 0, 1, 0.063, 406}, L{2012, C, 0, 2, 0.144, 0},
        // 2013
        L{2013, V, 3, 0, 0.408, 0}, L{2013, V, 3, 1, 0.244, 820}, L{2013, V, 3, 2, 0.285, 0},
        L{2013, V, 4, 0, 0.491, 0}, L{2013, V, 4, 1, 0.276, 1077}, L{2013, V, 4, 2, 0.33, 0},
        L{2013, V, 5, 0, 0.54, 0}, L{2013, V, 5, 1, 0.303, 1182}, L{2013, V, 5, 2, 0.362, 0},
        L{2013, V, 6, 0, 0.565, 0}, L{2013, V, 6, 1, 0.318, 1238}, L{2013, V, 6, 2, 0.38, 0},
        L{2013, V, 7, 0, 0.592, 0}, L{2013, V, 7, 1, 0.335, 1282}, L{2013, V, 7, 2, 0.399, 0},
        L{2013, M, 2, 0, 0.336, 0}, L{2013, M, 2, 1, 0.084, 756}, L{2013, M, 2, 2, 0.21, 0},
        L{2013, M, 5, 0, 0.398, 0}, L{2013, M, 5, 1, 0.07, 984}, L{2013, M, 5, 2, 0.234, 0},
        L{2013, M, 6, 0, 0.515, 0}, L{2013, M, 6, 1, 0.067, 1344}, L{2013, M, 6, 2, 0.291, 0},
        L{2013, C, 0, 0, 0.268, 0}, L{2013, C, 0, 1, 0.063, 410}, L{2013, C, 0, 2, 0.145, 0},
        // 2014
        L{2014, V, 3, 0, 0.41, 0}, L{2014, V, 3, 1, 0.245, 824}, L{2014, V, 3, 2, 0.286, 0},
        L{2014, V, 4, 0, 0.493, 0}, L{2014, V, 4, 1, 0.277, 1082}, L{2014, V, 4, 2, 0.333, 0},
        L{2014, V, 5, 0, 0.543, 0}, L{2014, V, 5, 1, 0.305, 1188}, L{2014, V, 5, 2, 0.364, 0},
        L{2014, V, 6, 0, 0.568, 0}, L{2014, V, 6, 1, 0.32, 1244}, L{2014, V, 6, 2, 0.382, 0},
        L{2014, V, 7, 0, 0.595, 0}, L{2014, V, 7, 1, 0.337, 1288}, L{2014, V, 7, 2, 0.401, 0},
        L{2014, M, 2, 0, 0.338, 0}, L{2014, M, 2, 1, 0.084, 760}, L{2014, M, 2, 2, 0.211, 0},
        L{2014, M, 5, 0, 0.4, 0}, L{2014, M, 5, 1, 0.07, 989}, L{2014, M, 5, 2, 0.235, 0},
        L{2014, M, 6, 0, 0.518, 0}, L{2014, M, 6, 1, 0.067, 1351}, L{2014, M, 6, 2, 0.292, 0},
        L{2014, C, 0, 0, 0.269, 0}, L{2014, C, 0, 1, 0.063, 412}, L{2014, C, 0, 2, 0.146, 0},
    };
    return table;
}

int BaremeKilometrique::anneeDuBareme(int annee)
{
    // The 2014 scale was kept for the income of 2015.
    static const QMap<int, int> reprises = {{2015, 2014}};
    // A year absent from the map is its own scale year, so 2013 gives 2013 and 2015 gives 2014.
    return reprises.value(annee, annee);
}

bool BaremeKilometrique::estDisponible(int annee)
{
    const int bareme = anneeDuBareme(annee);
    // A year is available when at least one row carries its scale year, so 2015 is available
    // through the 2014 rows.
    return std::any_of(lignes().begin(), lignes().end(), [bareme](const Ligne &l) { return l.annee == bareme; });
}

std::optional<int> BaremeKilometrique::classe(int vehicule, int puissance)
{
    // Mopeds have a single class whatever the power, even a power outside 0 to 7.
    if (vehicule == Cyclomoteur)
        return 0;
    if ((vehicule != Voiture && vehicule != Moto) || puissance < 0 || puissance > 7)
        return std::nullopt;
    if (vehicule == Voiture) {
        // A car with power 0 falls in class 5. Powers 1 and 2 rise to class 3, and 3 to 7 stay as
        // they are.
        if (puissance == 0)
            return 5;
        return std::max(3, puissance);
    }
    // Motorcycles with power 1 or 2 are class 2, power 6 or 7 is class 6, and power 0 or 3 to 5 is
    // class 5.
    if (puissance == 1 || puissance == 2)
        return 2;
    if (puissance >= 6)
        return 6;
    return 5;
}

int BaremeKilometrique::tranche(int vehicule, double km)
{
    const Bornes bornes = bornesDe(vehicule);
    // Bounds are included. A car at exactly 5000 km is in bracket 0, and at 5001 km it is in
    // bracket 1.
    if (km <= bornes.premiere)
        return 0;
    if (km <= bornes.seconde)
        return 1;
    return 2;
}

std::optional<double> BaremeKilometrique::fraisKm(int annee, int vehicule, int puissance, double km)
{
    if (!estDisponible(annee))
        return std::nullopt;
    const std::optional<int> classeDuVehicule = classe(vehicule, puissance);
    // A rejected vehicle gives 0, unlike a year without a scale, which gives nothing.
    if (!classeDuVehicule)
        return 0.0;
    const int bareme = anneeDuBareme(annee);
    const int laTranche = tranche(vehicule, km);
    // For 2013, a 4 CV car and 10000 km, the bracket is 1 and the matching row gives 0.276 × 10000
    // + 1077 = 3837.
    for (const Ligne &l : lignes())
        if (l.annee == bareme && l.vehicule == vehicule && l.classe == *classeDuVehicule && l.tranche == laTranche)
            return l.taux * km + l.constante;
    return 0.0;
}

// ---- With the dossier's vehicle

namespace {

struct Vehicle {
    int type = 0;
    int puissance = 0;
};

Vehicle vehiculeDuProfil(const QString &path)
{
    Vehicle v;
    // An empty path leaves kind 0, which classe rejects, so the allowance comes out as 0.
    if (path.isEmpty())
        return v;
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    sql::Statement query =
        db.prepare(QStringLiteral("SELECT u_vehicule_type, u_vehicule_puissance FROM utilisateur WHERE u_id = 1;"));
    if (query.next()) {
        v.type = query.columnInt(0);
        v.puissance = query.columnInt(1);
    }
    return v;
}

double fraisDeLAnnee(int annee, double km, const QString &path)
{
    const Vehicle v = vehiculeDuProfil(path);
    // value_or turns a year without a scale into 0.
    return BaremeKilometrique::fraisKm(annee, v.type, v.puissance, km).value_or(0.0);
}

} // namespace

double BaremeKilometrique::calculeFraisKmReelsAnnee(int annee, double km, const QString &path)
{
    // The year is checked before the profile is read, so a year without a scale never opens the
    // file.
    if (!BaremeKilometrique::estDisponible(annee))
        return 0.0;
    return fraisDeLAnnee(annee, km, path);
}

double BaremeKilometrique::calculeFraisKmReels2012(double km, const QString &path) { return fraisDeLAnnee(2012, km, path); }
double BaremeKilometrique::calculeFraisKmReels2013(double km, const QString &path) { return fraisDeLAnnee(2013, km, path); }
double BaremeKilometrique::calculeFraisKmReels2014(double km, const QString &path) { return fraisDeLAnnee(2014, km, path); }
// This gives the same result as calculeFraisKmReelsAnnee(2015, …), since anneeDuBareme also maps
// 2015 to 2014.
double BaremeKilometrique::calculeFraisKmReels2015(double km, const QString &path)
{
    return calculeFraisKmReels2014(km, path);
}

std::optional<double> BaremeKilometrique::lisDistance(const QString &texte, QString *message)
{
    const QString champ = QStringLiteral("Kilométrage");
    QString refus;
    const std::optional<double> km = Functions::lisMontantSaisi(texte, champ, &refus);
    // A negative figure replaces any refusal with the "negative" message for the field. An
    // unreadable figure keeps the refusal that lisMontantSaisi wrote.
    if (km && *km < 0)
        refus = fichiers::negatif(champ);
    else if (km)
        return km;
    // The refusal is written only when the caller passes a place for it.
    if (message)
        *message = refus;
    return std::nullopt;
}

QString BaremeKilometrique::refusDuVehicule(int vehicule, int puissance)
{
    // The kind test relies on Voiture, Moto and Cyclomoteur being the consecutive values 1 to 3.
    if (vehicule < Voiture || vehicule > Cyclomoteur)
        return QStringLiteral("Le véhicule doit être une automobile (1), une motocyclette (2) ou un cyclomoteur (3).");
    if (puissance < 0 || puissance > 7)
        return QStringLiteral("La puissance fiscale doit être de 1 à 7 CV (7 pour « 7 CV et plus »), ou 0 quand elle "
                              "n'est pas indiquée.");
    return QString();
}
