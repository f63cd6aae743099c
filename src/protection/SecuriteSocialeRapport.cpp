/*
 * Writes the social-security report into a TextView: a title and a rule, then, each only when its
 * flag is set, the entitlement grid for the check date and the list of periods, and finally the
 * stamp and the tab stops. The grid is printed in two passes over the same rows, all left labels
 * and answers first, then all right ones, so the two halves come out one under the other. The tab
 * stops are given only after all the text is inserted, so every tab-separated line, grid or list,
 * lines up on the same stops.
 */
#include "protection/SecuriteSocialeEcritures.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/TextView.h"
#include "protection/Rapports.h"

namespace securitesociale {

void compteRendu(TextView &v, const QDate &dateVerification, const QList<RightsGridRow> &grille,
                 const QList<QVariantMap> &periodes, bool sectionVerification, bool sectionListe)
{
    namespace rapports = protection::rapports;
    const Couleurs couleurs;
    const QTextCharFormat gras = couleurs.attributsPourTexteNoirGras();
    const QTextCharFormat normal = couleurs.attributsPourTexteNoir();

    v.insertText(QStringLiteral("Compte rendu de Sécurité Sociale\n"), rapports::titre(22));
    rapports::ajouteLigne(v);
    v.insertText(QStringLiteral("\n"), normal);

    if (sectionVerification) {
        v.insertText(QStringLiteral("Vérification des droits au %1").arg(Functions::dateAffichee(dateVerification)),
                     rapports::titre(18));
        v.insertText(QStringLiteral("\n\n"), rapports::titre(12));
        // Prints one side of the grid: the left label and answer of each row when gauche is true,
        // the right ones otherwise. In each pass only the first row's label is bold, so each half
        // opens with a bold heading line.
        const auto colonne = [&](bool gauche) {
            for (int i = 0; i < grille.size(); ++i) {
                const RightsGridRow &rang = grille.at(i);
                const QString libelle = gauche ? rang.libelleGauche : rang.libelleDroit;
                const QString reponse = gauche ? rang.ouiNonGauche : rang.ouiNonDroit;
                // The longest label reaches the answers' column with one tab.
                const QString tabs = libelle == QStringLiteral("Remboursement de frais médicaux")
                                         ? QStringLiteral("\t")
                                         : QStringLiteral("\t\t");
                v.insertText(libelle, i == 0 ? gras : normal);
                v.insertText(tabs + reponse + QStringLiteral("\n"), normal);
            }
        };
        colonne(true);
        colonne(false);
        v.insertText(QStringLiteral("\n"), normal);
        rapports::ajouteLigne(v);
        v.insertText(QStringLiteral("\n"), normal);
    }

    if (sectionListe) {
        v.insertText(QStringLiteral("\n"), normal);
        v.insertText(QStringLiteral("Liste de toutes les périodes\n\n"), gras);
        for (const QVariantMap &ligne : periodes) {
            // Any nonzero Rembourse counts as refunded; a row without the key converts to 0 and
            // prints "En attente".
            const bool rembourse = ligne.value(QStringLiteral("Rembourse")).toInt() != 0;
            // One line per period, in the order the list was handed over, with five tab-separated
            // fields; Debut and Fin print as their stored text, not reformatted.
            v.insertText(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                             .arg(ligne.value(QStringLiteral("Debut")).toString(),
                                  ligne.value(QStringLiteral("Fin")).toString(),
                                  ligne.value(QStringLiteral("Type Detail")).toString(),
                                  rembourse ? QStringLiteral("Remboursé") : QStringLiteral("En attente"),
                                  ligne.value(QStringLiteral("Note")).toString()),
                         normal);
        }
    }

    Functions::ajouteTamponDans(v);
    // Four left stops at 80, 160, 270 and 350; the list's five fields fill them in turn, the note
    // starting at the last.
    rapports::appliqueTabulations(v, {QTextOption::Tab(80, QTextOption::LeftTab),
                                      QTextOption::Tab(160, QTextOption::LeftTab),
                                      QTextOption::Tab(270, QTextOption::LeftTab),
                                      QTextOption::Tab(350, QTextOption::LeftTab)});
}

} // namespace securitesociale
