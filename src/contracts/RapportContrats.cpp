/*
 * Composes the printed list of contracts into a TextView. It writes a title, then up to three
 * sections, each chosen by a settings flag and each closed by a separator image: the filters
 * quoted as label and value pairs, a summary that pairs statistics rows with hour rows, and one
 * block per contract. compose works from a listing that is already built, and reads the labels of
 * the contract kinds from the dossier database at path. composeContratsPlanifies builds its own
 * listing of the contracts not yet done and hands it to compose. Tab stops are merged into the
 * whole document last, so every line inserted before lines up on the same columns.
 */
#include "contracts/RapportContrats.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/TextView.h"

#include <QHash>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace rapportcontrats {

QString nom() { return QStringLiteral("Liste des contrats"); }

QString libelleEffectues(TriContrats tri)
{
    // Tous breaks out to the return after the switch, so any value the cases do not name also
    // reads "Tous".
    switch (tri) {
    case TriContrats::Effectues:
        return QStringLiteral("Effectués");
    case TriContrats::NonEffectues:
        return QStringLiteral("Planifiés");
    case TriContrats::Tous:
        break;
    }
    return QStringLiteral("Tous");
}

QString libellePayes(FiltreContrats::Paiement paiement)
{
    switch (paiement) {
    case FiltreContrats::Paiement::Payes:
        return QStringLiteral("Payés");
    case FiltreContrats::Paiement::NonPayes:
        return QStringLiteral("En attente");
    case FiltreContrats::Paiement::Tous:
        break;
    }
    return QStringLiteral("Tous");
}

QString nombre(double value) { return Functions::nombreCourt(value); }

void appliqueTabulations(TextView &view)
{
    QTextBlockFormat format;
    // The columns of the summary rows: the statistic's label, its ": amount" at 230, the hours
    // label, then the artiste, ouvrier and technicien figures right-aligned at 390, 480 and 570.
    format.setTabPositions({QTextOption::Tab(120, QTextOption::LeftTab), QTextOption::Tab(230, QTextOption::LeftTab),
                            QTextOption::Tab(390, QTextOption::RightTab), QTextOption::Tab(480, QTextOption::RightTab),
                            QTextOption::Tab(570, QTextOption::RightTab)});
    QTextCursor tout(view.document());
    tout.select(QTextCursor::Document);
    // Merging changes only the tab positions of every block and keeps the rest of each block's
    // format.
    tout.mergeBlockFormat(format);
}

void compose(TextView &view, const ListeContrats &liste, const ReglagesRapportContrats &r, const QString &path)
{
    const QColor noir(Qt::black);
    const TextAttributes titre = makeTextAttributes(QStringLiteral("Lucida Grande"), 22, noir);
    const TextAttributes section = makeTextAttributes(QStringLiteral("Lucida Grande"), 18, noir);
    const TextAttributes corps = makeTextAttributes(QStringLiteral("Lucida Grande"), 12, noir);
    const Couleurs styles;
    const TextAttributes &gras = styles.attributsPourTexteNoirGras();
    const TextAttributes &simple = styles.attributsPourTexteNoir();
    const QImage ligne(QStringLiteral(":/images/ligne.png"));
    auto separateur = [&] { view.insertImage(ligne, QStringLiteral("ligne.png")); };

    view.insertText(QStringLiteral("Liste des contrats\n"), titre);
    separateur();
    view.insertText(QStringLiteral("\n"), titre);

    if (r.filtres) {
        view.insertText(QStringLiteral("Filtres pour le tri\n"), section);
        // The label is bold and a tab moves the value to 120; each value brings its own leading ":
        // " and closing newline.
        auto filtre = [&](const QString &libelle, const QString &valeur) {
            view.insertText(libelle, gras);
            view.insertText(QStringLiteral("\t"), gras);
            view.insertText(valeur, simple);
        };
        QString periode;
        // The reference period and a custom period are both quoted from du to au. The year filter
        // quotes the year of aujourdhui, not of du.
        switch (r.periode) {
        case FiltreListeContrats::Periode::Tous:
            periode = QStringLiteral(": Liste de tous les contrats\n");
            break;
        case FiltreListeContrats::Periode::PeriodeReference:
        case FiltreListeContrats::Periode::Periode:
            periode = QStringLiteral(": Contrats du %1 au %2\n")
                          .arg(Functions::dateAffichee(r.du), Functions::dateAffichee(r.au));
            break;
        case FiltreListeContrats::Periode::Annee:
            periode = QStringLiteral(": Contrats pour l'année %1\n").arg(r.aujourdhui.year());
            break;
        }
        filtre(QStringLiteral("Période"), periode);
        // An empty activites or employeurs means its filter is off, which prints "Toutes" or
        // "Tous".
        filtre(QStringLiteral("Activités"), r.activites.isEmpty() ? QStringLiteral(": Toutes\n")
                                                                   : QStringLiteral(": %1\n").arg(r.activites));
        filtre(QStringLiteral("Employeurs"), r.employeurs.isEmpty() ? QStringLiteral(": Tous\n")
                                                                     : QStringLiteral(": %1\n").arg(r.employeurs));
        filtre(QStringLiteral("Effectués"), QStringLiteral(": %1\n").arg(r.effectues));
        filtre(QStringLiteral("Payés"), QStringLiteral(": %1\n").arg(r.payes));
        separateur();
    }

    if (r.compteRendu) {
        view.insertText(QStringLiteral("Compte rendu\n"), section);
        // Index 0 has no label because row 0 is the header of the three hour columns, printed
        // bold. Rows past index 4 use their own libelle.
        static const QStringList libellesHeures = {QString(), QStringLiteral("Prestations"),
                                                   QStringLiteral("Enseignements"), QStringLiteral("Formations"),
                                                   QStringLiteral("Totaux")};
        // The hour rows drive the loop, so statistics past their count are not printed. A row
        // without a statistic gets two tabs, which still puts the hours label at 230.
        for (int i = 0; i < liste.heures.size(); ++i) {
            const LigneHeures &h = liste.heures[i];
            if (i < liste.statistiques.size()) {
                const LigneStatistique &s = liste.statistiques[i];
                view.insertText(s.libelle + QStringLiteral("\t"), gras);
                view.insertText(QStringLiteral(": %1\t").arg(nombre(s.montant)), simple);
            } else {
                view.insertText(QStringLiteral("\t\t"), simple);
            }
            view.insertText(i < libellesHeures.size() ? libellesHeures[i] : h.libelle, gras);
            view.insertText(QStringLiteral("\t%1\t%2\t%3\n").arg(h.artiste, h.ouvrier, h.technicien),
                            i == 0 ? gras : simple);
        }
        separateur();
    }

    if (r.listeContrats) {
        view.insertText(QStringLiteral("Liste des contrats"), titre);
        view.insertText(QStringLiteral("\n\n"), corps);
        // Kinds of the annexes and the general scheme; the self-employed kinds have no label here.
        QHash<int, QString> types;
        {
            const sql::Connection db(path, sql::OpenMode::ReadOnly);
            sql::Statement query = db.prepare(QStringLiteral("SELECT ct_id, ct_type FROM contratstypes;"));
            while (query.next())
                types.insert(query.columnInt(0), query.columnText(1));
        }
        // Each contract takes four lines and a blank line: its dates and employer in bold, then
        // the job with hours and days, then the kind with gross and net, then its status.
        for (const LigneContrat &l : liste.lignes) {
            view.insertText(QStringLiteral("%1 au %2\t%3\n")
                                .arg(Functions::dateAffichee(l.debut), Functions::dateAffichee(l.fin), l.employeur),
                            gras);
            view.insertText(QStringLiteral("%1\t%2 heure(s)\t%3 jour(s)\n")
                                .arg(l.emploi, QString::number(l.heures), QString::number(l.jours)),
                            simple);
            view.insertText(QStringLiteral("%1\tBrut: %2 €\tNet: %3 €\n")
                                .arg(types.value(l.type, QStringLiteral("")), nombre(l.brut), nombre(l.net)),
                            simple);
            // The leading tab puts the done status at 120 and the paid status at 230. Any nonzero
            // flag counts as set.
            view.insertText(QStringLiteral("\t%1\t%2\n\n")
                                .arg(l.effectue != 0 ? QStringLiteral("Effectué") : QStringLiteral("Planifié"),
                                     l.paye != 0 ? QStringLiteral("Payé") : QStringLiteral("En attente de paiement")),
                            simple);
        }
    }

    Functions::ajouteTamponDans(view);
    // This runs after the stamp so that whatever the stamp inserts is aligned as well.
    appliqueTabulations(view);
}

void composeContratsPlanifies(TextView &view, const QString &path, const QDate &aujourdhui)
{
    // Only the done filter is set. The paid filter keeps its default, and the report quotes the
    // label of that default.
    FiltreListeContrats filtre;
    filtre.effectues = TriContrats::NonEffectues;
    ListeContrats liste = listecontrats::contratsListeLesContrats(path, filtre, aujourdhui);
    listecontrats::trie(liste.lignes, {{QStringLiteral("Date Debut"), true}});
    // The default settings keep all three sections and the period "Tous". Their empty activites
    // and employeurs print as unfiltered.
    ReglagesRapportContrats reglages;
    reglages.effectues = libelleEffectues(filtre.effectues);
    reglages.payes = libellePayes(filtre.payes);
    reglages.aujourdhui = aujourdhui;
    compose(view, liste, reglages, path);
}

} // namespace rapportcontrats
