#pragma once
// The printed list of contracts: the filters that selected them, a summary of
// their figures and the contracts themselves, composed in a text view from
// the listing the screen shows.

#include "contracts/ListeContrats.h"

#include <QDate>
#include <QString>

class TextView;

// What the filter bar shows, as the report quotes it.
struct ReglagesRapportContrats {
    FiltreListeContrats::Periode periode = FiltreListeContrats::Periode::Tous;
    QDate du;                  // the listed period's days (reference or custom period)
    QDate au;
    QString activites;         // the chosen type when its filter is on, else empty
    QString employeurs;        // the chosen employer when its filter is on, else empty
    QString effectues;         // the label of the done filter's segment
    QString payes;             // the label of the paid filter's segment
    bool filtres = true;       // "Contrats_ImpressionsFiltres"
    bool compteRendu = true;   // "Contrats_ImpressionsCompteRendu"
    bool listeContrats = true; // "Contrats_ImpressionsListeContrats"
    QDate aujourdhui;
};

namespace rapportcontrats {

// "Liste des contrats": the report's name, before the date of the job title.
QString nom();
// The segment labels of the done and paid filters, by segment.
QString libelleEffectues(TriContrats tri);
QString libellePayes(FiltreContrats::Paiement paiement);
// Numbers as the report writes them: plain decimals, a point, no trailing zeros.
QString nombre(double value);
// Tab stops of the whole report: left 120 and 230, right 390, 480 and 570.
void appliqueTabulations(TextView &view);

// Composes the report into the view. path: the dossier, for the kinds' labels.
void compose(TextView &view, const ListeContrats &liste, const ReglagesRapportContrats &reglages,
             const QString &path);

// The PDF dossier's "Contrats planifiés": the printed list of the contracts
// not yet done, of every period, with all three sections.
void composeContratsPlanifies(TextView &view, const QString &path, const QDate &aujourdhui);

} // namespace rapportcontrats
