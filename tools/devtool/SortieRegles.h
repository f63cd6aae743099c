#pragma once
// Plain output of the rules-engine commands: grid rows as "grid:label<TAB>value"
// (amounts with a dot and two decimals), then a report as plain text.

#include "Devtool.h"

#include "rules/LabelValueRow.h"
#include "rules/PoleEmploiRuns.h"

#include <QDate>

namespace devtool {

inline QString valeur(const LabelValueRow &row) { return row.estNombre() ? amount(row.nombre()) : champ(row.texte()); }

inline void imprimeGrille(const char *grille, const QList<LabelValueRow> &rows)
{
    for (const LabelValueRow &row : rows)
        out() << grille << ':' << champ(row.libelle) << '\t' << valeur(row) << '\n';
}

inline QString nomDuRun(RunPoleEmploi run)
{
    switch (run) {
    case RunPoleEmploi::Aucun:
        return QStringLiteral("aucun");
    case RunPoleEmploi::AucunFichier:
        return QStringLiteral("aucun-fichier");
    case RunPoleEmploi::AucunContrat:
        return QStringLiteral("aucun-contrat");
    case RunPoleEmploi::Analyse2003:
        return QStringLiteral("analyse-2003");
    case RunPoleEmploi::Analyse2007:
        return QStringLiteral("analyse-2007");
    case RunPoleEmploi::Analyse2016:
        return QStringLiteral("analyse-2016");
    case RunPoleEmploi::Simulation2007:
        return QStringLiteral("simulation-2007");
    case RunPoleEmploi::Simulation2016:
        return QStringLiteral("simulation-2016");
    }
    return QString();
}

// What a run left on the screen.
inline void imprimeEcran(RunPoleEmploi run, const EcranPoleEmploi &ecran)
{
    out() << "run\t" << nomDuRun(run) << '\n';
    imprimeGrille("periode", ecran.periode);
    imprimeGrille("heures", ecran.heures);
    imprimeGrille("montants", ecran.montants);
    if (ecran.allocationsVisibles)
        imprimeGrille("allocations", ecran.allocations);
    out() << "\n" << ecran.report.plainText() << '\n';
}

// An ISO date option; an absent option gives `defaut`, a wrong one an invalid date.
inline QDate dateOption(const Options &options, const QString &name, const QDate &defaut = QDate())
{
    return options.jour(name, defaut);
}

} // namespace devtool
