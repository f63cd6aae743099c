#pragma once
// What the employers screen shows, read from the dossier as plain values: the
// employer list with each employer's number of contracts, the gross pay per
// employer for the pie chart, and one employer's cumulated days, hours and pay.
// The screen only displays these; tramelo-devtool prints the same values.

#include "base/PreferenceKeys.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// One employer as the list shows it. Texts are never absent: a NULL column
// reads as the empty text.
struct EmployerListRow {
    int id = 0;                  // "Id"
    QString enseigne;            // "Enseigne"
    QString adresse;             // "Adresse"
    QString codePostal;          // "Code Postal"
    QString commune;             // "Commune"
    QString email;               // "Email"
    QString interlocuteur;       // "Interlocuteur"
    QString telephone;           // "Telephone"
    QString fax;                 // "Fax"
    int contratModeleId = 0;     // "ContratModeleId", 0 = no template
    QString siret;               // "Siret"
    QString licenceSpectacle;    // "Licence Spectacle"
    int conventionne = 0;        // "Conventionne"
    QString couleur;             // "Couleur", as stored
    double latitude = 0;         // "Latitude"
    double longitude = 0;        // "Longitude"
    int isGuso = 0;              // "Is Guso"
    int qualiteId = 0;           // "Qualité Id"
    QString numeroGuso;          // "Numéro Guso"
    int totalContrats = 0;       // "Is Prospect": the employer's number of contracts
    QString ape;                 // "APE"

    // The text of the list column with that identifier ("Enseigne", "Is Prospect"...);
    // a null text for an identifier the row does not know.
    QString valeur(const QString &colonne) const;
};

// A pie slice, or one row of the cumulated grid. A grid row that was never
// computed has no amount (shown and printed as empty, counted as 0).
struct LabelAmountRecord {
    QString label;
    std::optional<double> amount;
    bool entier = false;  // days and hours are whole numbers; pay is an amount
    bool operator==(const LabelAmountRecord &) const = default;
};

struct CumulsEmployeur {
    qint64 jours = 0;
    qint64 heures = 0;
    double salairesBruts = 0;
    double salairesNets = 0;
};

namespace employeurs {

// Every employer, in the data file's byte order of names; empty without a file.
QList<EmployerListRow> listeLesEmployeurs(const QString &path);
// One row by id; nullopt when no employer has it.
std::optional<EmployerListRow> employeur(const QString &path, int id);

// Gross pay per employer name, names in byte order. Only employers with at
// least one contract have a slice; employers sharing a name share one.
QList<LabelAmountRecord> donneesDuCamembert(const QString &path);
// Slices drawn with a label and a legend entry: those above 0.
bool trancheVisible(const LabelAmountRecord &tranche);

// Sums over the employer's contracts; 0 everywhere when it has none. Empty
// when they cannot be read (the dossier vanished, a sum failed).
std::optional<CumulsEmployeur> cumulsPour(const QString &path, int employeurId);
// "Journées", "Heures", "Salaires bruts", "Salaires nets", in that order;
// without figures (never computed) every amount is empty.
QList<LabelAmountRecord> grilleDesCumuls(const std::optional<CumulsEmployeur> &cumuls = std::nullopt);

// Sorts the rows by the stored sort order of the list, first descriptor
// first; texts compare as a French reader expects, ties keep their order.
void trie(QList<EmployerListRow> &rows, const prefs::SortDescriptors &ordre);

// The stored colour "r,g,b" (0 to 255): each part read as the number it
// starts with, a missing or unreadable part as 0, so a malformed value draws black.
QColor couleurDepuisTexte(const QString &stocke);
// The form's colour as stored: "r,g,b\n", each component x 255 rounded half away from zero.
QString texteDeCouleur(const QColor &couleur);

} // namespace employeurs
