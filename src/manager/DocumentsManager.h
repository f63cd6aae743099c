#pragma once
// The documents of the manager screen that need no quote: four blank forms to
// fill in by hand (a pre-hiring declaration memo, an engagement contract, a
// mandate, an attendance sheet), written as PDF files for the desktop to
// open, and the address of the GUSO contributions simulator.

#include <QSizeF>
#include <QString>
#include <QUrl>

class QPainter;

class DocumentsManager {
public:
    enum class Formulaire { Dpae, ContratEngagement, Mandat, FeuillePresence };

    // The fixed file name of a form, ".pdf" included.
    static QString nomDeFichier(Formulaire formulaire);
    // An A4 page in points.
    static QSizeF page();
    // Draws the form's one page; the painter works in points.
    static void dessine(Formulaire formulaire, QPainter &painter);
    // Writes the form as a PDF file in the folder; its path, or an empty
    // text when it could not be written.
    static QString ecrit(Formulaire formulaire, const QString &dossier);

    // The simulator's page on the GUSO site given (the preference
    // "AdresseGuso"); an invalid address unless the site is https.
    static QUrl pageGuso(const QString &site);
};
