// The agreement of a count with the words around it.
#include "base/Functions.h"

#include <cmath>

QString Functions::accordeAuNombre(double nombre, const QString &singulier, const QString &pluriel)
{
    // 1,5 heure as well as 0 jour: below two, French keeps the singular.
    return std::fabs(nombre) < 2.0 ? singulier : pluriel;
}

QString Functions::compte(double nombre, const QString &singulier, const QString &pluriel)
{
    return nombreCourt(nombre) + QLatin1Char(' ') + accordeAuNombre(nombre, singulier, pluriel);
}
