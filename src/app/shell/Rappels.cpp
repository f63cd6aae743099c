/*
 * Computes the reminder flags for a dossier on a given day from the preference values read into
 * Reglages. They are the declaration window, the April leave claim, a backup falling due according
 * to the dossier's recorded copies, and an unpaid contract past its end plus the chosen delay.
 */
#include "app/shell/Rappels.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"
#include "datafile/Sauvegardes.h"

namespace rappels {

Reglages Reglages::depuisPreferences()
{
    Reglages r;
    r.actives = prefs::readBool(QStringLiteral("Configuration_ActiverAlertes"));
    r.debutActualisation = prefs::readInt(QStringLiteral("Configuration_AlerteActualisationDebut"));
    r.finActualisation = prefs::readInt(QStringLiteral("Configuration_AlerteActualisationFin"));
    r.joursEntreSauvegardes = prefs::readInt(QStringLiteral("Configuration_FichierSauvegardeJours"));
    r.delaiContratsImpayes = prefs::readInt(QStringLiteral("ContractsAlertRate"));
    return r;
}

QString modificateurDelai(int delai)
{
    switch (delai) {
    case 1:
        return QStringLiteral("+15 days");
    case 2:
        return QStringLiteral("+1 month");
    case 3:
        return QStringLiteral("+2 month");
    default:
        return QStringLiteral("+7 days");
    }
}

QDate derniereSauvegarde(const QString &path)
{
    if (path.isEmpty())
        return {};
    return sauvegardes::dateDerniereSauvegardeFromFile(path);
}

bool jamaisSauvegarde(const QString &path)
{
    return Functions::recordsIn(QStringLiteral("fichiersauvegardes"), path) == 0;
}

bool sauvegardePrevueLe(const QString &path, const QDate &jour, bool automatique, int jours)
{
    if (path.isEmpty() || !automatique || jamaisSauvegarde(path))
        return false;
    const QDate derniere = derniereSauvegarde(path);
    // Only an exact match counts: with an interval of 30, a copy 30 days old on that day gives
    // true, and one 31 days old gives false.
    return derniere.isValid() && derniere.addDays(jours) == jour;
}

Alertes calcule(const QString &path, const QDate &aujourdhui, const Reglages &reglages)
{
    Alertes alertes;
    if (path.isEmpty() || !reglages.actives || !aujourdhui.isValid())
        return alertes;

    const int jour = aujourdhui.day();
    // The window wraps over the month's end: with 28 and 7, day 30 and day 5 fall in it, while day
    // 15 does not.
    alertes.declaration = (jour >= reglages.debutActualisation && jour <= 31)
                          || (jour >= 1 && jour <= reglages.finActualisation);
    alertes.conges = aujourdhui.month() == 4;

    if (jamaisSauvegarde(path)) {
        alertes.sauvegarde = true;
    } else {
        const QDate derniere = derniereSauvegarde(path);
        // With a 30-day interval, a last copy made 30 days ago already raises the alert; one made
        // 29 days ago does not.
        alertes.sauvegarde = derniere.isValid() && derniere.daysTo(aujourdhui) >= reglages.joursEntreSauvegardes;
    }

    // The day the dossier is compared with is the user's own calendar day.
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    // SQLite moves each contract's end forward by the delay modifier before comparing it with
    // today. With delay 0, an unpaid contract that ended ten days ago counts, and one that ended
    // three days ago does not.
    const int impayes = db.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_paye = 0 AND date(c_fin_contrat, ?) <= date(?);"),
        {modificateurDelai(reglages.delaiContratsImpayes), aujourdhui.toString(Qt::ISODate)});
    alertes.impayes = impayes >= 1;
    return alertes;
}

} // namespace rappels
