/*
 * Composes three printed texts into a TextView: the dashboard report, the unemployment-insurance
 * report in its three modes, and the sworn statement of no self-employed income. Each one inserts
 * runs of text with attributes from Couleurs and frames its sections with the separator image. It
 * then adds the stamp through Functions::ajouteTamponDans and sets tab stops last, on every
 * paragraph present at that point, so the tabs typed in the text line up as columns. The summary
 * grids come as LabelValueRow lists; ecritResume walks a table of Paire cells that sets the row,
 * weight and spacing of each cell, while valeur and texteSimple turn values into short text.
 */
#include "unemployment/Rapports.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/Sqlite.h"
#include "rules/Requetes.h"

#include <QImage>
#include <QTextBlockFormat>
#include <QTextOption>

namespace {

// Keys such as "Libellé" contain accented letters, so they are decoded as UTF-8.
QString cle(const char *text) { return QString::fromUtf8(text); }

const QImage &separateur()
{
    // Loaded once from the resources on first use, then shared by every later report.
    static const QImage image(QStringLiteral(":/images/ligne.png"));
    return image;
}

void ajouteSeparateur(TextView &view) { view.insertImage(separateur(), QStringLiteral("ligne.png")); }

// One paragraph style over the whole text once it is composed.
void appliqueTabulations(TextView &view, const QList<QTextOption::Tab> &tabulations)
{
    // mergeBlockFormat replaces only the tab positions of each paragraph and keeps its other block
    // settings.
    QTextCursor tout(view.document());
    tout.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setTabPositions(tabulations);
    tout.mergeBlockFormat(format);
}

TextAttributes titre22() { return makeTextAttributes(QStringLiteral("Lucida Grande"), 22, Qt::black); }

// A cell of a label/value grid, as text; a missing row prints empty.
QString libelle(const QList<LabelValueRow> &grille, int i) { return grille.value(i).libelle; }

QString valeur(const QList<LabelValueRow> &grille, int i)
{
    // An index outside the grid prints nothing, as libelle does through value().
    if (i < 0 || i >= grille.size())
        return QString();
    const LabelValueRow &row = grille.at(i);
    // Fifteen significant digits, all a double holds: a difference such as
    // 47.33 - 1.34 prints 45.99, not its binary tail (45.98999999999999).
    if (row.estNombre())
        return Functions::nombreCourt(row.nombre());
    return row.texte();
}

// One pair of cells of a summary line.
struct Paire {
    const QList<LabelValueRow> *grille = nullptr;  // none: a dash, three tabs
    // Index of the row in grille whose label and value this pair prints.
    int ligne = 0;
    bool libelleGras = true;
    bool valeurGras = false;
    bool deuxTabulations = false;  // between label and value
};

// Each inner list is one printed line. Each Paire writes its label, one or two tabs, its value,
// then a tab before the next pair, or the line end after the last pair; the last line ends with a
// blank line. For example, the first line of the monthly table prints P row 3's label, a tab, its
// value, a tab, then H row 0's label, a tab, and its value in bold, and a newline.
void ecritResume(TextView &view, const QList<QList<Paire>> &lignes, const Couleurs &couleurs)
{
    const TextAttributes &gras = couleurs.attributsPourTexteNoirGras();
    const TextAttributes &normal = couleurs.attributsPourTexteNoir();
    for (int l = 0; l < lignes.size(); ++l) {
        const QList<Paire> &paires = lignes.at(l);
        const QString fin = l == lignes.size() - 1 ? QStringLiteral("\n\n") : QStringLiteral("\n");
        for (int p = 0; p < paires.size(); ++p) {
            const Paire &paire = paires.at(p);
            const bool derniere = p == paires.size() - 1;
            // A pair with no grid only fills three tab stops, so the next pair still starts in its
            // own column.
            if (!paire.grille) {
                view.insertText(QStringLiteral("\t\t\t"), normal);
                continue;
            }
            view.insertText(libelle(*paire.grille, paire.ligne), paire.libelleGras ? gras : normal);
            // Each separator takes the weight of the text just before it.
            view.insertText(paire.deuxTabulations ? QStringLiteral("\t\t") : QStringLiteral("\t"),
                            paire.libelleGras ? gras : normal);
            view.insertText(valeur(*paire.grille, paire.ligne), paire.valeurGras ? gras : normal);
            view.insertText(derniere ? fin : QStringLiteral("\t"), paire.valeurGras ? gras : normal);
        }
    }
}

// The heading sits between two separators; enTete and complement supply their own line breaks.
void enTeteDeSection(TextView &view, const QString &enTete, const Couleurs &couleurs,
                     const QString &complement = QString())
{
    ajouteSeparateur(view);
    view.insertText(QStringLiteral("\n"), couleurs.attributsPourTexteNoir());
    view.insertText(enTete, couleurs.attributsPourTexteNoirGras());
    if (!complement.isEmpty())
        view.insertText(complement, couleurs.attributsPourTexteNoir());
    ajouteSeparateur(view);
    view.insertText(QStringLiteral("\n"), couleurs.attributsPourTexteNoir());
}

QString jourOuJours(const QVariant &nombre, const char *singulier, const char *pluriel)
{
    return Functions::compte(nombre.toDouble(), QString::fromUtf8(singulier), QString::fromUtf8(pluriel));
}

} // namespace

QString Rapports::texteSimple(const QVariant &value)
{
    // Only doubles and floats are reformatted; integers, text and invalid values go through
    // toString().
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return value.toString();
    const double v = value.toDouble();
    // Adding 0.0 turns a negative zero into positive zero before formatting. The value keeps seven
    // significant digits: 2.5 stays "2.5", while 12345678 becomes "1.234568e+07", which the next
    // step reads back as 12345680 and renders through Functions::chiffres with no decimals.
    QString texte = QString::number(v + 0.0, 'g', 7);
    if (texte.contains(QLatin1Char('e')))
        texte = Functions::chiffres(texte.toDouble(), 0);
    return texte;
}

// ---------------------------------------------------------------- The dashboard

void Rapports::tableauDeBord(const QString &path, const DonneesRapportTableauDeBord &d, const QDate &aujourdhui,
                             TextView &view)
{
    const Couleurs couleurs;
    const TextAttributes &gras = couleurs.attributsPourTexteNoirGras();
    const TextAttributes &normal = couleurs.attributsPourTexteNoir();
    const TextAttributes corps = makeTextAttributes(QStringLiteral("Lucida Grande"), 12, Qt::black);
    const TextAttributes gris = makeTextAttributes(QStringLiteral("Lucida Grande"), 12, Qt::gray);

    QDate debut;
    QDate fin;
    {
        // The connection exists only inside this block, so it goes out of scope before any text is
        // composed.
        const sql::Connection db(path, sql::OpenMode::ReadWrite);
        const regles::PeriodeEnCours periode = regles::periodeEnCours(db);
        debut = periode.debut;
        // Without an end date, fin stays invalid instead of taking finAllongee().
        fin = periode.fin.isValid() ? periode.finAllongee() : QDate();
    }

    view.insertText(nomTableauDeBord() + QStringLiteral("\n"), titre22());
    view.insertText(QStringLiteral("Du %1 au %2").arg(Functions::dateAffichee(debut), Functions::dateAffichee(fin)),
                    gras);
    view.insertText(QStringLiteral("\n"), gras);
    ajouteSeparateur(view);
    view.insertText(QStringLiteral("\n"), gras);

    if (d.compteRendu) {
        view.insertText(QStringLiteral("\n"), normal);
        view.insertText(QStringLiteral("\tJours\tHeures\tBruts\tNets\tJours SS\tJours suspendus\n"), gras);
        // Only the first two rows are printed; value(i) gives an empty map when the list is
        // shorter, which leaves that row's cells empty.
        for (int i = 0; i < 2; ++i) {
            const QVariantMap row = d.statistiques.value(i);
            view.insertText(row.value(cle("Libellé")).toString(), gras);
            view.insertText(QStringLiteral("\t"), normal);
            auto montant = [&](const char *key) {
                const QVariant v = row.value(cle(key));
                // Row 0 prints its amounts as plain numbers and row 1 prints them in euros; an
                // absent amount in row 1 prints empty.
                if (i == 0)
                    return texteSimple(v);
                return v.isValid() ? Functions::montantEnEuros(v.toDouble()) : QString();
            };
            // The cells follow the heading line: days, hours, gross, taxable net, SS days,
            // suspended days.
            const QStringList cellules{texteSimple(row.value(cle("Jours"))),
                                       texteSimple(row.value(cle("Heures"))),
                                       montant("Bruts"),
                                       montant("Net imposable"),
                                       texteSimple(row.value(cle("Jours SS"))),
                                       texteSimple(row.value(cle("Jours suspendus")))};
            view.insertText(cellules.join(QLatin1Char('\t')) + QStringLiteral("\n"), normal);
        }
        view.insertText(QStringLiteral("\n"), normal);
        ajouteSeparateur(view);
        view.insertText(QStringLiteral("\n"), normal);
    }

    if (d.jourJ) {
        view.insertText(QStringLiteral("\n"), normal);
        view.insertText(QStringLiteral("Au %1").arg(Functions::dateAffichee(aujourdhui)), gras);
        view.insertText(QStringLiteral("\n"), gras);
        view.insertText(QStringLiteral("Jours\t\t: %1\n").arg(d.periodeReference), corps);
        view.insertText(QStringLiteral("Heures\t\t: %1\n").arg(d.situation), corps);
        view.insertText(d.dossierValidable + QStringLiteral("\n\n"), corps);
        ajouteSeparateur(view);
        view.insertText(QStringLiteral("\n"), corps);
    }

    if (d.listeContrats) {
        view.insertText(QStringLiteral("\n"), normal);
        view.insertText(QStringLiteral("Activité détaillée sur la période"), gras);
        view.insertText(QStringLiteral("\n"), corps);
        for (const QVariantMap &row : d.liste) {
            // Rows without "Raison Sociale" are skipped. Each remaining row prints its dates, type
            // and company name, plus a grey line of days and hours when joursHeures is set.
            if (!row.contains(cle("Raison Sociale")))
                continue;
            view.insertText(QStringLiteral("%1\t\t%2\t%3\t\t%4\n")
                                .arg(row.value(cle("Date Debut")).toString(), row.value(cle("Date Fin")).toString(),
                                     row.value(cle("Type")).toString(), row.value(cle("Raison Sociale")).toString()),
                            corps);
            if (d.joursHeures) {
                view.insertText(jourOuJours(row.value(cle("Nombre Jours")), "jour", "jours") +
                                    QStringLiteral("\t\t") +
                                    jourOuJours(row.value(cle("Nombre Heures")), "heure", "heures") +
                                    QStringLiteral("\n"),
                                gris);
            }
        }
    }

    Functions::ajouteTamponDans(view);
    QList<QTextOption::Tab> tabulations;
    // Six right-aligned stops, one for each column of the statistics table after its label.
    for (const qreal position : {110, 170, 270, 340, 420, 550})
        tabulations.append(QTextOption::Tab(position, QTextOption::RightTab));
    appliqueTabulations(view, tabulations);
}

// ---------------------------------------------------------------- The unemployment-insurance screen

QString Rapports::titrePoleEmploi(int mode, int mois, const QDate &aujourdhui)
{
    if (mode == 0) {
        // mois 0 declares the month before aujourdhui; addMonths(-1) takes January back to month
        // 12 of the previous year. The month is not zero-padded, so month 3 prints as "3".
        const QDate declare = mois == 0 ? aujourdhui.addMonths(-1) : aujourdhui;
        return QStringLiteral("Actualisation mensuelle %1 %2").arg(declare.year()).arg(declare.month());
    }
    // Any mode other than 0 and 1 is titled as a simulation.
    const QString nom =
        mode == 1 ? QStringLiteral("Analyse des droits en cours") : QStringLiteral("Simulation de droits");
    return QStringLiteral("%1 %2 %3 %4").arg(nom).arg(aujourdhui.year()).arg(aujourdhui.month()).arg(aujourdhui.day());
}

void Rapports::poleEmploi(const DonneesRapportPoleEmploi &d, TextView &view)
{
    const Couleurs couleurs;
    const TextAttributes &gras = couleurs.attributsPourTexteNoirGras();
    const TextAttributes &normal = couleurs.attributsPourTexteNoir();
    const QList<LabelValueRow> &P = d.periode;
    const QList<LabelValueRow> &H = d.heures;
    const QList<LabelValueRow> &M = d.montants;
    const QList<LabelValueRow> &A = d.allocations;

    const QString titre = d.mode == 0   ? QStringLiteral("Actualisation mensuelle\n")
                          : d.mode == 1 ? QStringLiteral("Analyses des droits\n")
                                        : QStringLiteral("Simulation de droits\n");
    view.insertText(titre, titre22());
    // Rows 0 and 1 of the period grid fill the "Du ... au ..." line.
    view.insertText(QStringLiteral("Du %1 au %2").arg(valeur(P, 0), valeur(P, 1)), gras);
    view.insertText(QStringLiteral("\n\n"), gras);

    // A default Paire has no grid, so ecritResume prints it as three tabs and the hours column
    // keeps its place.
    const Paire tiret;
    if (d.mode == 0) {
        if (d.compteRendu) {
            enTeteDeSection(view, QStringLiteral("Compte rendu\t\t") + d.nextAllocation + QStringLiteral("\n"),
                            couleurs);
            // Two columns: period and amount rows on the left, with two tabs between label and
            // value for the amounts, and hours rows 0 to 6 on the right.
            ecritResume(view,
                        {{{&P, 3, true, false}, {&H, 0, true, true}},
                         {{&P, 4, true, true}, {&H, 1, true, true}},
                         {tiret, {&H, 2, false, false}},
                         {{&M, 0, true, false, true}, {&H, 3, true, true}},
                         {{&M, 1, true, true, true}, {&H, 4, false, false}},
                         {tiret, {&H, 5, true, true}},
                         {tiret, {&H, 6, true, true}}},
                        couleurs);
        }
        if (d.explicationsOuListe) {
            enTeteDeSection(view, QStringLiteral("Liste des contrats\n"), couleurs,
                            QStringLiteral("(les montants indiqués sont les salaires bruts après abattement)\n"));
            // Each contract's amount comes from "Bruts abattus" and prints in euros; the other
            // cells print as text.
            for (const QVariantMap &row : d.contrats) {
                view.insertText(QStringLiteral("%1\t%2\t%3 h\t%4\t%5\n")
                                    .arg(row.value(cle("Du")).toString(), row.value(cle("Au")).toString(),
                                         row.value(cle("Heures")).toString(),
                                         Functions::montantEnEuros(row.value(cle("Bruts abattus")).toDouble()),
                                         row.value(cle("Raison sociale")).toString()),
                                normal);
            }
        }
    } else {
        if (d.compteRendu) {
            enTeteDeSection(view, QStringLiteral("Compte rendu\n"), couleurs);
            // Three columns: period or amount rows, hours rows 0 to 6, and allocation rows 0 to 3
            // on the first four lines.
            ecritResume(view,
                        {{{&P, 2, true, false}, {&H, 0, true, false}, {&A, 0, true, false}},
                         {{&P, 3, true, false}, {&H, 1, true, false}, {&A, 1, true, false}},
                         {{&P, 4, true, true}, {&H, 2, false, false}, {&A, 2, true, false}},
                         {tiret, {&H, 3, true, false}, {&A, 3, true, true}},
                         {{&M, 0, true, false, true}, {&H, 4, false, false}},
                         {{&M, 1, true, false, true}, {&H, 5, true, false}},
                         {tiret, {&H, 6, true, true}}},
                        couleurs);
        }
        if (d.explicationsOuListe) {
            ajouteSeparateur(view);
            view.insertText(QStringLiteral("\n\n"), normal);
            // Without a report view, the separators and blank lines are still written.
            if (d.report)
                view.insertView(*d.report);
            view.insertText(QStringLiteral("\n\n"), normal);
            ajouteSeparateur(view);
        }
    }

    Functions::ajouteTamponDans(view);
    QList<QTextOption::Tab> tabulations{QTextOption::Tab(80, QTextOption::LeftTab),
                                        QTextOption::Tab(180, QTextOption::RightTab),
                                        QTextOption::Tab(200, QTextOption::LeftTab)};
    // Mode 0 needs one more left stop for its two-column summary. The other modes need three more
    // for the allocation column, with a right stop at 570 that aligns its values.
    if (d.mode == 0) {
        tabulations.append(QTextOption::Tab(300, QTextOption::LeftTab));
    } else {
        tabulations.append(QTextOption::Tab(350, QTextOption::RightTab));
        tabulations.append(QTextOption::Tab(400, QTextOption::LeftTab));
        tabulations.append(QTextOption::Tab(570, QTextOption::RightTab));
    }
    appliqueTabulations(view, tabulations);
}

// ---------------------------------------------------------------- The sworn statement

void Rapports::attestationAE(const QString &path, const QDate &aujourdhui, TextView &view)
{
    const Couleurs couleurs;
    const TextAttributes &gras = couleurs.attributsPourTexteNoirGras();
    int civilite = 0;
    QString prenom, nom, adresse, codePostal, commune;
    {
        const sql::Connection db(path, sql::OpenMode::ReadWrite);
        sql::Statement query = db.prepare(QStringLiteral(
            "SELECT u_civilite_id, u_prenom, u_nom, u_adresse, u_codepostal, u_commune FROM utilisateur WHERE u_id=1;"));
        // With no user row of id 1, every field stays empty, and civilite 0 leaves the title out.
        if (query.next()) {
            civilite = query.columnInt(0);
            prenom = query.columnText(1);
            nom = query.columnText(2);
            adresse = query.columnText(3);
            codePostal = query.columnText(4);
            commune = query.columnText(5);
        }
    }
    const QString libelleCivilite = civilite ? Functions::retrouveCiviliteDepuisId(civilite, path) : QString();
    // The statement covers the month before aujourdhui; the month prints as two digits before the
    // year, so month 3 prints as "03".
    const QDate periode = aujourdhui.addMonths(-1);
    // Five line breaks separate the address, the place and date, the statement and the signature.
    const QString cinqLignes(5, QLatin1Char('\n'));

    view.insertText(QStringLiteral("%1 %2 %3\n").arg(libelleCivilite, prenom, nom), gras);
    view.insertText(QStringLiteral("%1\n").arg(adresse), gras);
    view.insertText(QStringLiteral("%1 %2\n").arg(codePostal, commune), gras);
    view.insertText(cinqLignes, gras);
    view.insertText(QStringLiteral("\t%1, le %2\n").arg(commune, Functions::dateAffichee(aujourdhui)), gras);
    view.insertText(cinqLignes, gras);
    view.insertText(QStringLiteral("Je, soussigné, %1 %2, atteste sur l'honneur ne pas avoir perçu de revenus liés à "
                                   "mon activité non salariée pour la période %3 %4.")
                        .arg(prenom, nom, QStringLiteral("%1").arg(periode.month(), 2, 10, QLatin1Char('0')),
                             QString::number(periode.year())),
                    gras);
    view.insertText(cinqLignes, gras);
    view.insertText(QStringLiteral("\t%1 %2").arg(prenom, nom), gras);
    Functions::ajouteTamponDans(view);
    // One left stop at 350 moves the place-and-date line and the signed name to the right.
    appliqueTabulations(view, {QTextOption::Tab(350, QTextOption::LeftTab)});
}
