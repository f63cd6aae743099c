/*
 * Maps a PDF section name to the report it composes. The name's position in the social-security
 * list becomes the list filter (0 every period, 1 the reference period, 2 the calendar year). Its
 * position in the leave list picks the current or the previous leave year. Each branch fetches its
 * rows and sorts them like the screen's grid, using the saved sort order. It then hands them to
 * its module's compteRendu with the screen's print preferences. So a report here matches what that
 * screen would print.
 */
#include "protection/SectionsPdf.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "protection/CongesSpectacles.h"
#include "protection/SecuriteSocialeEcritures.h"
#include "protection/Tri.h"

namespace protection {

QStringList sectionsPdfSecuriteSociale()
{
    return {QStringLiteral("securitesocialetous"), QStringLiteral("securitesocialeperiode"),
            QStringLiteral("securitesocialeannee")};
}

QStringList sectionsPdfConges() { return {QStringLiteral("congesencours"), QStringLiteral("congesprecedente")}; }

bool composeSectionPdf(const QString &nom, const QString &path, TextView &view, const QDate &aujourdhui)
{
    if (path.isEmpty())
        return false;
    // Index 0, 1 or 2 goes straight in as the filter of listeLesPeriodesV4. Filter 3 (between two
    // dates) is never reached from here, which is why du and au stay empty.
    const int filtre = sectionsPdfSecuriteSociale().indexOf(nom);
    if (filtre >= 0) {
        SecuriteSociale ss(path);
        QList<QVariantMap> periodes = ss.listeLesPeriodesV4(
            filtre, 0, prefs::readText(QStringLiteral("SecuriteSociale_ClassementGrillePrestations")), {}, {}, aujourdhui);
        // The displayed "Debut" and "Fin" columns are sorted by their stored SQLite text instead.
        trieLesLignes(periodes, prefs::readSort(QStringLiteral("gridSsSortOrder")),
                      {{QStringLiteral("Debut"), QStringLiteral("Date Debut SQLite")},
                       {QStringLiteral("Fin"), QStringLiteral("Date Fin SQLite")}});
        QDate verification =
            Functions::retrouveDatePrefereeWithElement(QStringLiteral("securite_sociale_verification"), path);
        // Without a remembered check date, the check is made for today.
        if (!verification.isValid())
            verification = aujourdhui;
        const std::optional<VerificationDesDroits> droits = ss.verifieLesDroits(verification);
        // When verifieLesDroits gives nothing (no date, no contract or no bounds), the grid still
        // prints, with its labels and no answers.
        securitesociale::compteRendu(view, verification, droits ? droits->grille : SecuriteSociale::grilleDesDroits(),
                                     periodes, prefs::readBool(QStringLiteral("SecuriteSociale_ImpressionsVerificationDroits")),
                                     prefs::readBool(QStringLiteral("SecuriteSociale_ImpressionsListePeriodes")));
        return true;
    }
    const int annee = sectionsPdfConges().indexOf(nom);
    if (annee >= 0) {
        // For the previous year, this is the day before the current leave year begins, which falls
        // in the previous leave year. anneeDeConges of that day then gives the previous year's
        // bounds.
        const QDate jour = annee == 0 ? aujourdhui : conges::anneeDeConges(aujourdhui).du.addDays(-1);
        conges::Estimation e = conges::congesSpectacles(path, QStringLiteral("COMPLET"), {}, {}, jour);
        trieLesLignes(e.contrats, prefs::readSort(QStringLiteral("gridCongesSortOrder")));
        conges::compteRendu(view, conges::anneeDeConges(jour), conges::grilleStatistiques(e), e.contrats,
                            prefs::readBool(QStringLiteral("Conges_ImpressionsCompteRendu")),
                            prefs::readBool(QStringLiteral("Conges_ImpressionsListeContrats")));
        return true;
    }
    return false;
}

} // namespace protection
