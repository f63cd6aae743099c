/*
 * Builds the dashboard's rights summary from a dossier file and a given day. calcule reads the
 * user's job and current period once from the database, picks the reference-period length through
 * periodeDeReference, then fills the timeline texts, the allowance-day counts and the two ring
 * progress values into one SituationDesDroits. It returns early at each stage whose inputs are
 * missing, so fields not yet reached keep their defaults. The blank-year helpers check the period
 * end against a fixed window and, when applied, update the user row and the current period inside
 * one transaction.
 */
#include "unemployment/SituationDesDroits.h"

#include "base/Functions.h"
#include "base/Lookups.h"
#include "base/Preferences.h"
#include "base/Sqlite.h"
#include "rules/JoursIndemnises.h"
#include "rules/PoleEmploi.h"
#include "rules/Requetes.h"
#include "rules/TablesLegales.h"

#include <algorithm>

namespace {

// Counts shown with "%u" never go below 0.
int positif(int value) { return std::max(0, value); }

// Clamps a ratio into 0..1 for the ring progress values: hours above the minimum give a ratio over
// 1, drawn as a full ring.
double bornee(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

int TableauDeBordSituation::periodeDeReference(const QString &emploi, const QDate &aujourdhui, int actuelle)
{
    const QStringList professions = Functions::professions();
    // Days on or after the switch date given by regles::bascule2016 use the later length for every
    // matched job.
    const bool regles2016 = aujourdhui >= regles::bascule2016();
    // Jobs are matched by position in Functions::professions(); entries 1 and 2 share one length.
    if (emploi == professions.value(0))
        return regles2016 ? 366 : 319;
    if (emploi == professions.value(1) || emploi == professions.value(2))
        return regles2016 ? 366 : 304;
    // Any job not matched keeps the caller's length, which may be 0 and then leaves the reference
    // ring empty further down.
    return actuelle;
}

SituationDesDroits TableauDeBordSituation::calcule(const QString &path, int heuresPeriode, int periodeDeReference,
                                                   const QDate &aujourdhui)
{
    SituationDesDroits s;
    s.periodeDeReference = periodeDeReference;
    // Without a file only the caller's length is set and every text stays empty.
    if (path.isEmpty())
        return s;

    QString emploi;
    regles::PeriodeEnCours periode;
    {
        // The connection lives in its own scope, so it has ended before the later reads that take
        // the path.
        const sql::Connection db(path, sql::OpenMode::ReadWrite);
        emploi = lookups::emploiUtilisateur(db);
        periode = regles::periodeEnCours(db);
    }
    // The length chosen here replaces the argument and goes back to the caller, which keeps it for
    // its next refresh.
    s.periodeDeReference = TableauDeBordSituation::periodeDeReference(emploi, aujourdhui, periodeDeReference);
    const int p = s.periodeDeReference;

    const int minimum = Functions::heuresMinimumARealiser();
    // The hours label takes the period's hours (0 when negative), the singular or plural form, and
    // the minimum to reach.
    s.timelineSituation =
        Functions::compte(positif(heuresPeriode), QStringLiteral("heure\nsur %1"), QStringLiteral("heures\nsur %1"))
            .arg(minimum);
    // Raw hours feed the ratio: negative hours still end at 0 through bornee.
    s.heuresProgress = bornee(double(heuresPeriode) / double(minimum));

    s.ouverture = periode.debut;
    // No current period: the timeline and the reference ring stay empty and only the hours ring is
    // filled.
    if (!s.ouverture.isValid())
        return s;
    // The lengthening text is shown only when the current period has an end date.
    if (periode.fin.isValid())
        s.tdbPeriodeAllongement =
            QStringLiteral("Allongement possible jusqu'au %1").arg(Functions::dateAffichee(periode.finAllongee()));

    const JoursIndemnises indemnises = regles::nombreJoursIndemnisesFromStartToNowFromFile(path, aujourdhui);
    s.finDeDroits = indemnises.finDeDroits;
    s.timelineStart = QStringLiteral("Ouverture des droits au %1").arg(Functions::dateAffichee(s.ouverture));
    if (s.finDeDroits.isValid())
        s.timelineEnd = QStringLiteral("Fin de droits au %1").arg(Functions::dateAffichee(s.finDeDroits));

    // Allowance days: paid so far, and left until the end of rights.
    const int allocations = indemnises.jours;
    // Rights opening after today have used no day yet: nothing is left beyond the whole entitlement.
    const int jours = positif(int(s.ouverture.daysTo(aujourdhui)) + 1);
    int restants = 0;
    // An invalid end of rights counts as ended, so the remaining-days text is blank and restants
    // stays 0.
    s.droitsTermines = !s.finDeDroits.isValid() || aujourdhui >= s.finDeDroits;
    if (s.droitsTermines) {
        s.timelineJoursIndemnises = QStringLiteral("Période indemnisée");
        s.timelineJoursIndemnisesRestants = QStringLiteral("");
    } else {
        // Rights opened before the switch date count the days left from allowances paid; later
        // ones from calendar days since opening. Opening 10 days before today gives jours = 11, so
        // restants is the 2016 total less 11.
        if (s.ouverture < regles::bascule2016())
            restants = Functions::nombreJoursARE() - allocations;
        else
            restants = PoleEmploi().nombreJoursARE_2016() - jours;
        s.timelineJoursIndemnisesRestants =
            Functions::compte(positif(restants), QStringLiteral("jour d'ARE restant"),
                              QStringLiteral("jours d'ARE restants"));
        s.timelineJoursIndemnises =
            Functions::compte(positif(jours), QStringLiteral("jour d'ARE"), QStringLiteral("jours d'ARE"))
            + QStringLiteral(" (")
            + Functions::compte(positif(allocations), QStringLiteral("allocation"), QStringLiteral("allocations"))
            + QLatin1Char(')');
    }

    // The reference-period ring. A length never set (a job other than the
    // three) leaves it empty rather than dividing by zero.
    if (p <= 0)
        return s;
    // More days since opening than the period length: the ring is full and its label takes the
    // negative-amount colour from the preferences.
    if (s.ouverture.daysTo(aujourdhui) > p) {
        s.tdbPeriodeReferenceBarreCouleur = Preferences().litCouleurMontantsNegatifs();
        s.tdbPeriodeReferenceBarreLbl = QStringLiteral("Terminée !");
        s.praProgress = 1;
        return s;
    }
    s.tdbPeriodeReferenceBarreCouleur = QColor::fromRgbF(0.61f, 0.70f, 0.79f, 1.0f);
    // From the switch date on, the ring's remaining count reuses the allowance days left, which is
    // 0 when rights are ended.
    int reste = restants;
    // Before the switch date the remaining count is calendar days to the period's end, pushed back
    // by the sickness lengthening only when the period has an end.
    if (s.ouverture < regles::bascule2016()) {
        // The sickness extension of the current period, read with it.
        const QDate finPRA = s.ouverture.addDays(p + (periode.fin.isValid() ? periode.allongement : 0));
        reste = aujourdhui.daysTo(finPRA);
    }
    s.tdbPeriodeReferenceBarreLbl =
        Functions::compte(positif(reste), QStringLiteral("jour restant\ndans la PRA"),
                          QStringLiteral("jours restants\ndans la PRA"));
    // With p = 366 and reste = 100 the ring shows 266/366, about 0.73; a reste above p gives a
    // negative ratio, clamped to 0.
    s.praProgress = bornee(double(p - reste) / double(p));
    return s;
}

bool TableauDeBordSituation::anneeBlancheProposeePour(const QDate &finDePeriode)
{
    // An invalid date is never offered; both bounds of the window are inclusive.
    return finDePeriode.isValid() && finDePeriode >= QDate(2020, 3, 1) && finDePeriode <= QDate(2021, 8, 30);
}

bool TableauDeBordSituation::anneeBlancheProposee(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Offered only when the period end lies in the window and the blank year is not already
    // active.
    return anneeBlancheProposeePour(Functions::retrouveDateFinDePeriodeEnCoursFromFile(path)) &&
           !Functions::isAnneeBlancheActiveFromFile(path);
}

bool TableauDeBordSituation::appliqueAnneeBlanche(const QString &path)
{
    if (path.isEmpty())
        return false;
    const sql::Connection db(path, sql::OpenMode::ReadWrite);
    // The current period id comes from the single user row; 0 means no current period and nothing
    // is written.
    const int id = db.scalarInt(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur WHERE u_id = 1;"));
    const QString libelle = lookups::periodeEnCours(db);
    if (!db.isOpen() || id == 0)
        return false;
    // Both UPDATEs must change exactly one row; the chain stops at the first failure and the
    // commit runs only when all four checks hold.
    sql::Transaction transaction(db);
    const bool ok =
        db.exec(QStringLiteral("UPDATE utilisateur SET u_annee_blanche = 1 WHERE u_id = 1;")) &&
        db.changes() == 1 &&
        db.exec(QStringLiteral("UPDATE periodes SET p_libelle = ?, p_date_fin = ? WHERE p_id = ?;"),
                {QStringLiteral("%1, étendue au 31/08/2021 (année blanche)").arg(libelle), QDate(2021, 8, 31), id}) &&
        db.changes() == 1;
    return ok && transaction.commit();
}

QString TableauDeBordSituation::questionAnneeBlanche()
{
    return QStringLiteral("Vous êtes éligible à la mesure d'urgence dite de l'année blanche. Souhaitez-vous en "
                          "bénéficier ?");
}

QString TableauDeBordSituation::messageAnneeBlanche()
{
    return QStringLiteral("Vous pouvez ainsi repousser votre date anniversaire au 31 aout 2021, tout en maintenant "
                          "vos allocations actuelles.");
}
