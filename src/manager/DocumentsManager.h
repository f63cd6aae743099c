#pragma once
// The documents of the manager screen that need no quote: four blank forms to
// fill in by hand (a pre-hiring declaration memo, an engagement contract, a
// mandate, an attendance sheet), written as PDF files for the desktop to
// open, and the address of the GUSO contributions simulator.

#include <QString>
#include <QUrl>

class TextView;

class DocumentsManager {
public:
    enum class Formulaire { Dpae, ContratEngagement, Mandat, FeuillePresence };

    // The fixed file name of a form, ".pdf" included.
    static QString nomDeFichier(Formulaire formulaire);
    static void compose(Formulaire formulaire, TextView &vue);
    // Writes the form as a PDF file in the folder; its path, or an empty
    // text when it could not be written.
    static QString ecrit(Formulaire formulaire, const QString &dossier);

    // The simulator's page on the GUSO site given (the preference
    // "AdresseGuso"); an invalid address unless the site is https.
    static QUrl pageGuso(const QString &site);
};
