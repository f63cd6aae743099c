#pragma once
// The employers' printed report: the cumulated figures of one employer and
// the list of all employers with their contact details, composed from what
// the employers screen holds. It reads nothing from the dossier.

#include "contracts/EmployeursListe.h"

#include <QList>
#include <QString>

class TextView;

struct RapportEmployeurs {
    bool ligneSelectionnee = false;  // the title and the cumulated block print only then
    bool imprimeCumuls = true;       // "Employeurs_ImpressionsCumuls"
    bool imprimeListe = true;        // "Employeurs_ImpressionsListe"
    QString employeurDesCumuls;      // the employer chosen for the cumulated figures
    QList<LabelAmountRecord> cumuls = employeurs::grilleDesCumuls();
    QList<EmployerListRow> employeurs;  // in the list's order
};

namespace employeurs {

// Appends the report, ending with the user's stamp, to the view.
void composeRapport(TextView &view, const RapportEmployeurs &rapport);

// The employers' section of the PDF dossier: the list of every employer of
// the dossier, in the list's stored sort order, without the cumulated block.
RapportEmployeurs rapportDeLaListe(const QString &path);

} // namespace employeurs
