/*
 * Builds the tier tables of both annexes from the values each subclass passes. Artiste gives 319,
 * 12 and the tiers 531 to 675. OuvrierTechnicien gives 304, 8 and 557 to 707. The default
 * constructors pass an empty path.
 */
#include "base/AnnexeParametres.h"

AnnexeParametres::AnnexeParametres(const QString &path, int periode, int heuresParJour, int p1, int p2, int p3, int p4)
    : Ruvedovazavu(path), periodeDeReference_(periode), heuresParJour_(heuresParJour), palier1_(p1), palier2_(p2),
      palier3_(p3), palier4_(p4)
{
    // Member initialisers run before this body, so heuresDeReference_ (507) and the 2016 tier
    // fields already hold their defaults here. For Artiste the first table reads 319/507, 335/531,
    // 365/579, 395/627, 425/675.
    tableauPaliers_ = {Palier{periode, heuresDeReference_}, Palier{335, p1}, Palier{365, p2}, Palier{395, p3},
                       Palier{425, p4}};
    // The first 2016 pair reads 365 days while the 2016 reference period is 366.
    tableauPaliers_2016_ = {Palier{365, 507}, Palier{395, palier1_2016_}, Palier{425, palier2_2016_},
                            Palier{455, palier3_2016_}, Palier{485, palier4_2016_}};
}

Artiste::Artiste() : Artiste(QString()) {}

Artiste::Artiste(const QString &path) : AnnexeParametres(path, 319, 12, 531, 579, 627, 675) {}

OuvrierTechnicien::OuvrierTechnicien() : OuvrierTechnicien(QString()) {}

OuvrierTechnicien::OuvrierTechnicien(const QString &path) : AnnexeParametres(path, 304, 8, 557, 607, 657, 707) {}
