#pragma once
// The reminders of the main window, computed from the open dossier and the
// day: the four alerts of the alerts menu and the planned backup. Nothing here
// shows anything; the controller does.

#include <QDate>
#include <QString>

namespace rappels {

// The preferences the reminders read.
struct Reglages {
    bool actives = true;              // "Configuration_ActiverAlertes"
    int debutActualisation = 28;      // "Configuration_AlerteActualisationDebut"
    int finActualisation = 7;         // "Configuration_AlerteActualisationFin"
    int joursEntreSauvegardes = 30;   // "Configuration_FichierSauvegardeJours"
    int delaiContratsImpayes = 0;     // "ContractsAlertRate"
    static Reglages depuisPreferences();
};

struct Alertes {
    bool declaration = false;  // the monthly declaration is due
    bool conges = false;       // the paid-leave fund's yearly claim (April)
    bool sauvegarde = false;   // a backup copy is due
    bool impayes = false;      // contracts still unpaid some time after their end
    int nombre() const { return int(declaration) + int(conges) + int(sauvegarde) + int(impayes); }
};

// The four alerts for the dossier on that day; all off when alerts are turned
// off or no dossier is given. A dossier that cannot be read counts as never
// backed up and without unpaid contracts.
Alertes calcule(const QString &path, const QDate &aujourdhui, const Reglages &reglages);

// The date modifier of the unpaid-contracts delay: 0 "+7 days", 1 "+15 days",
// 2 "+1 month", 3 "+2 month", any other value "+7 days".
QString modificateurDelai(int delai);

// The last backup copy recorded in the dossier; invalid when none.
QDate derniereSauvegarde(const QString &path);
// True when the dossier records no backup copy.
bool jamaisSauvegarde(const QString &path);
// The planned backup falls on that day: automatic backups on, a copy already
// made, and its date plus the interval is that very day.
bool sauvegardePrevueLe(const QString &path, const QDate &jour, bool automatique, int jours);

} // namespace rappels
