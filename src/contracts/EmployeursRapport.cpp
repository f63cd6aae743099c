/*
 * Writes the employers report into a TextView in a fixed order: the title, then the chosen
 * employer's cumulated grid when a row is selected and the figures are wanted, then the list with
 * each employer's non-empty contact lines, then the user's stamp. rapportDeLaListe builds the
 * list-only variant from the dossier, sorted as the screen stores it.
 */
#include "contracts/EmployeursRapport.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/TextView.h"

#include <QImage>

namespace employeurs {

void composeRapport(TextView &view, const RapportEmployeurs &rapport)
{
    const QString lucida = QStringLiteral("Lucida Grande");
    const TextAttributes titre = makeTextAttributes(lucida, 22, Qt::black);
    const TextAttributes intertitre = makeTextAttributes(lucida, 18, Qt::black);
    const TextAttributes nom = makeTextAttributes(lucida, 15, Qt::black);
    const TextAttributes corps = makeTextAttributes(lucida, 12, Qt::black);
    const QImage ligne(QStringLiteral(":/images/ligne.png"));
    auto separateur = [&]() { view.insertImage(ligne, QStringLiteral("ligne.png")); };

    // With a selected row the title and separators print even when the cumulated block is off.
    if (rapport.ligneSelectionnee) {
        view.insertText(QStringLiteral("Employeurs\n"), titre);
        separateur();
        view.insertText(QStringLiteral("\n\n"), titre);
        if (rapport.imprimeCumuls) {
            view.insertText(QStringLiteral("Cumuls pour %1").arg(rapport.employeurDesCumuls), intertitre);
            view.setTypingAttributes(corps);
            separateur();
            for (const LabelAmountRecord &cumul : rapport.cumuls) {
                // Days and hours have shorter labels: one tab more lines their colons up with the pay's.
                const int tabulations = cumul.entier ? 4 : 3;
                // A never-computed amount prints as 0; whole figures are truncated to integers,
                // and pay goes through Functions::chiffres with two decimals.
                const double montant = cumul.amount.value_or(0);
                const QString valeur =
                    cumul.entier ? QString::number(qint64(montant)) : Functions::chiffres(montant, 2);
                view.insertText(cumul.label + QString(tabulations, QLatin1Char('\t')) + QStringLiteral(": ") + valeur
                                    + QStringLiteral("\n"),
                                corps);
            }
            separateur();
            view.insertText(QStringLiteral("\n\n"), corps);
        }
    }
    if (rapport.imprimeListe) {
        view.insertText(QStringLiteral("Liste des employeurs"), intertitre);
        view.insertText(QStringLiteral("\n\n"), corps);
        for (const EmployerListRow &e : rapport.employeurs) {
            view.insertText(e.enseigne, nom);
            QString details = QStringLiteral("\n");
            if (!e.adresse.isEmpty())
                details += e.adresse + QStringLiteral("\n");
            // Postcode and town share a line, printed when either is present; a missing one leaves
            // a lone space.
            if (!e.codePostal.isEmpty() || !e.commune.isEmpty())
                details += e.codePostal + QStringLiteral(" ") + e.commune + QStringLiteral("\n");
            if (!e.email.isEmpty())
                details += e.email + QStringLiteral("\n");
            if (!e.interlocuteur.isEmpty())
                details += e.interlocuteur + QStringLiteral("\n");
            // Telephone and fax share the last line without a newline of their own; the "\n\n"
            // after it ends that line and leaves one blank line before the next employer.
            if (!e.telephone.isEmpty() || !e.fax.isEmpty())
                details += e.telephone + QStringLiteral(" ") + e.fax;
            details += QStringLiteral("\n\n");
            view.insertText(details, corps);
        }
    }
    // The stamp is set in body text whatever style was used last.
    view.setTypingAttributes(corps);
    Functions::ajouteTamponDans(view);
}

RapportEmployeurs rapportDeLaListe(const QString &path)
{
    RapportEmployeurs rapport;
    rapport.ligneSelectionnee = false;
    rapport.imprimeCumuls = false;
    rapport.imprimeListe = true;
    rapport.employeurs = listeLesEmployeurs(path);
    // The sort order stored under "gridEmployersSortOrder" makes the printed list match the
    // screen's; with no stored descriptors trie leaves the names in the dossier's order.
    trie(rapport.employeurs, prefs::readSort(QStringLiteral("gridEmployersSortOrder")));
    return rapport;
}

} // namespace employeurs
