/*
 * Splits the panel width less 40 points between the paid and remaining bars in proportion to
 * calendar days since opening. Any invalid date gives zero widths; a finished or zero-length span
 * fills the first bar.
 */
#include "unemployment/Timeline.h"

#include <algorithm>

namespace timeline {

Largeurs calcule(const QDate &ouverture, const QDate &fin, const QDate &aujourdhui, double largeurPanneau)
{
    Largeurs largeurs;
    const double disponible = std::max(0.0, largeurPanneau - 40.0);
    if (!ouverture.isValid() || !fin.isValid() || !aujourdhui.isValid())
        return largeurs;
    const qint64 total = ouverture.daysTo(fin);
    if (aujourdhui >= fin || total <= 0) {
        largeurs.payes = disponible;
        return largeurs;
    }
    const qint64 ecoules = std::clamp<qint64>(ouverture.daysTo(aujourdhui), 0, total);
    largeurs.payes = disponible * double(ecoules) / double(total);
    largeurs.restants = disponible - largeurs.payes;
    return largeurs;
}

} // namespace timeline
