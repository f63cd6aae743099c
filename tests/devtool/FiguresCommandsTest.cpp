// Every figure a command prints is the one its screen shows: an amount stored
// with a third decimal (an older or outside file) takes the cent rule
// everywhere, a total is rounded once as its screen rounds it, no zero is
// written "-0.00", and a damaged count never comes out as a figure.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include "base/Functions.h"
#include "manager/ImpressionsProposition.h"
#include "manager/PropositionsLibelles.h"
#include "protection/DroitsVoisins.h"
#include "taxes/Fiscalite.h"

#include <gtest/gtest.h>

namespace {

// The figure of a screen's text, as the tool writes it: "4,93 €" gives "4.93".
QString figure(QString texte)
{
    texte.remove(QStringLiteral(" €"));
    texte.remove(QChar(0x202f));
    texte.remove(QChar(0xa0));
    return texte.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The value a command prints after the label that starts its line.
QString valeurApres(const SortieDevtool &sortie, const QString &debut)
{
    for (const QString &ligne : sortie.lignes)
        if (ligne.startsWith(debut))
            return ligne.mid(debut.size()).section(QLatin1Char('\t'), -1);
    return QStringLiteral("(absent)");
}

} // namespace

TEST(Figures, EachAmountPrintsAsItsScreenShowsIt)
{
    // A quote of one show at 2.675, and neighbouring rights of 2.675 (Scpp)
    // and 2.255 (Adami) in 2024: stored just below their halves.
    const TestDossier dossier{TestDossier::Nouveau{}};
    dossier.exec(QStringLiteral(
        "INSERT INTO prestations (p_id, p_libelle) VALUES (100, 'Rue');"
        "INSERT INTO prestationstypes (pt_id, pt_prestation_id, pt_libelle, pt_montant, pt_note, pt_par_personne) "
        "VALUES (100, 100, 'Parade', 2.675, '', 0);"
        "INSERT INTO propositionslibelles (pl_id, pl_libelle, pl_employeur_id, pl_date, pl_statut, "
        "pl_charges_montant, pl_charges_flag) VALUES (1, 'Q', 1, '2024-05-07 00:00:00.000', 0, 0, 1);"
        "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, p_delai_id, "
        "p_date, p_nbre_personnes) VALUES (1, 1, 1, 100, 1, '2024-06-06 00:00:00.000', 1);"
        "INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) VALUES "
        "(1, '', 2.675, '2024-03-01 00:00:00.000', 5), (1, '', 2.255, '2024-04-01 00:00:00.000', 1);"));
    const QString path = dossier.path();

    // What the screens show, from the cores they show.
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    const PropositionsLibelles propositions(db);
    const QList<LigneDeListeDePropositions> liste = propositions.liste();
    ASSERT_EQ(liste.size(), 1);
    PropositionLue lue = propositions.lis(1);
    lue.enTete = propositions.enTete(1);
    const MontantsProposition montants = lue.montants();
    const QList<QVariantMap> totaux = droitsvoisins::stats(path);
    ASSERT_GE(totaux.size(), 5);
    Fiscalite fiscalite(path);
    ReglagesFiscalite reglages;
    reglages.indexPeriode = 6;
    reglages.du = QDate(2024, 1, 1);
    reglages.au = QDate(2024, 12, 31);
    fiscalite.declarationFiscale(reglages);
    QString scppALaFiscalite;
    for (const QVariantMap &ligne : fiscalite.dataSourceDroitsVoisins())
        if (ligne.value(QStringLiteral("Organisme")).toString() == QLatin1String("Scpp"))
            scppALaFiscalite = ligne.value(QStringLiteral("Montant")).toString();

    const QStringList impot = {QStringLiteral("tax-statement"), path, QStringLiteral("--from"),
                               QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-12-31")};
    const struct {
        const char *nom;
        QStringList commande;
        QString debut;    // the start of the command's line
        QString ecran;    // the screen's text
        const char *attendu;
    } cas[] = {
        // The quotes list, the letter and the editor: nothing is rounded before
        // it is shown, then the cent rule.
        {"liste des propositions", {QStringLiteral("quotes"), path}, QStringLiteral("Q\t"),
         Functions::montantEnEuros(Functions::montantAuCentime(liste.first().montant).value_or(0)), "2.68"},
        {"montant total", {QStringLiteral("quote"), path, QStringLiteral("--wording"), QStringLiteral("Q")},
         QStringLiteral("total\t"), ImpressionsProposition::montant(montants.total), "2.68"},
        {"montant à régler", {QStringLiteral("quote"), path, QStringLiteral("--wording"), QStringLiteral("Q")},
         QStringLiteral("a_regler\t"), ImpressionsProposition::montant(montants.aRegler), "2.68"},
        // The neighbouring-rights totals: each body's sum, and the grand total
        // of those sums rounded once (2.675 + 2.255), not of the rounded rows.
        {"droits voisins Scpp", {QStringLiteral("dv-totals"), path}, QStringLiteral("Scpp\t"),
         Functions::montantEnEuros(totaux.at(4).value(QStringLiteral("Amount")).toDouble()), "2.68"},
        {"droits voisins total", {QStringLiteral("dv-totals"), path}, QStringLiteral("total\t"),
         Functions::montantEnEuros(droitsvoisins::totalGeneral(totaux)), "4.93"},
        // The tax statement's sum for the same body over the same year.
        {"fiscalité Scpp", impot, QStringLiteral("organisme:Scpp\t"), scppALaFiscalite, "2.68"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const SortieDevtool sortie = lanceDevtool(c.commande);
        ASSERT_EQ(sortie.code, 0) << sortie.erreur.toStdString();
        EXPECT_EQ(valeurApres(sortie, c.debut), QString::fromLatin1(c.attendu));
        EXPECT_EQ(figure(c.ecran), QString::fromLatin1(c.attendu)) << c.ecran.toStdString();
    }
}

TEST(Figures, NoZeroIsWrittenWithASign)
{
    // A contract of -0.004 (an older or outside file; the form cannot store it).
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = -0.004, c_salaire_net = -0.004, "
                                "c_salaire_net_a_payer = -0.004 WHERE c_id = 1;"
                                "DELETE FROM contrats WHERE c_id > 1;"));
    const SortieDevtool sortie = lanceDevtool({QStringLiteral("contracts"), dossier.path()});
    ASSERT_EQ(sortie.code, 0) << sortie.erreur.toStdString();
    for (const char *ligne : {"stats:Revenu maxi\t0.00", "stats:Revenu mini\t0.00", "salaires:Salaires bruts:Annexes\t0.00"})
        EXPECT_TRUE(sortie.lignes.contains(QString::fromUtf8(ligne))) << ligne << "\n" << sortie.texte.toStdString();
    EXPECT_FALSE(sortie.texte.contains(QStringLiteral("-0.00"))) << sortie.texte.toStdString();
    EXPECT_FALSE(sortie.texte.contains(QStringLiteral("-0\t"))) << sortie.texte.toStdString();
}
