// The printed reports of the dashboard and of the unemployment-insurance
// screen, and the self-employed sworn statement, read as plain text ("[img]"
// for an image).
#include "DossierTdb.h"
#include "QtPrinters.h"

#include "unemployment/DeclarationMensuelle.h"
#include "unemployment/Rapports.h"

#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal to a QString, so that accented keys such as "Libellé" and the expected
// texts hold the same characters as the text the reports produce.
QString cle(const char *text) { return QString::fromUtf8(text); }

// Qt's plain text puts the object replacement character U+FFFC at each inline object. Turning
// every one into "[img]" lets the expected strings show exactly where the images sit among the
// lines.
QString texte(const TextView &view)
{
    QString t = view.plainText();
    t.replace(QChar(0xFFFC), QStringLiteral("[img]"));
    return t;
}

// The tail each report in these tests ends with: two line breaks, twelve tabs and a final image.
// Expected texts append it last.
const QString tampon = QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')) + QStringLiteral("[img]");

// Returns the tab stops of block number bloc, which is the first block by default, from the view's
// document. The tests use it to check the column layout each report sets.
QList<QTextOption::Tab> tabulations(const TextView &view, int bloc = 0)
{
    return view.document()->findBlockByNumber(bloc).blockFormat().tabPositions();
}

// One row of the dashboard's statistics table, with fixed counts of 3 days, 36 hours, 0 SS days
// and 2 suspended days. The expected text shows that the report's "Nets" column prints "Net
// imposable", and that the "Net" value of 1.0 is never printed.
QVariantMap statistiques(const char *libelle, double bruts, double net)
{
    return {{cle("Libellé"), cle(libelle)}, {cle("Jours"), 3},          {cle("Heures"), 36},
            {cle("Bruts"), bruts},          {cle("Net imposable"), net}, {cle("Net"), 1.0},
            {cle("Jours SS"), 0},           {cle("Jours suspendus"), 2}};
}

// A detailed-list entry that starts and ends on the same day. The report prints its day and hour
// counts on a second line under the dates, for example "1 jour\t\t12 heures".
QVariantMap item(const char *debut, int jours, int heures)
{
    return {{cle("Date Debut"), cle(debut)}, {cle("Date Fin"), cle(debut)},     {cle("Type"), cle("Prestations")},
            {cle("Raison Sociale"), cle("ACME")}, {cle("Nombre Jours"), jours}, {cle("Nombre Heures"), heures}};
}

// Full dashboard data: two statistics rows, a list made of a month heading, two entries and a
// totals row, and the three situation texts. The section flags keep their defaults, and
// ToutesLesSections shows that these print every section.
DonneesRapportTableauDeBord donneesTdb()
{
    DonneesRapportTableauDeBord d;
    // The labels decide the format. In the expected text the "Ce mois-ci" amounts are printed raw
    // (1234.5), while the "Période" amounts go through the French locale with two decimals and a
    // euro sign.
    d.statistiques = {statistiques("Ce mois-ci", 1234.5, 1000.25), statistiques("Période", 1234.5, 1000.25)};
    // The heading row carries the month in "Date Debut" and the year in "Date Fin". Neither it nor
    // the "Totaux" row appears in the printed list; only the two entries do.
    d.liste = {{{cle("Date Debut"), cle("mars")}, {cle("Date Fin"), cle("2024")}},
               item("05/03/2024", 1, 12),
               item("06/03/2024", 0, 1),
               {{cle("Date Debut"), cle("Totaux")}, {cle("Nombre Jours"), 1}, {cle("Nombre Heures"), 13}}};
    // The embedded line breaks are kept as they are in the printed text, after "Jours\t\t: " and
    // "Heures\t\t: ".
    d.periodeReference = cle("300 jours restants\ndans la PRA");
    d.situation = cle("13 heures\nsur 507");
    d.dossierValidable = cle("494 heures à réaliser avant le réexamen des droits");
    return d;
}

} // namespace

// With every section flag off, only the title, the period line, one image and the tail remain.
TEST(RapportTableauDeBord, SansSectionLeCadreSeul)
{
    // The "Du 01/01/2024 au 31/12/2024" line comes from this period's bounds, not from the date
    // passed to the report.
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    DonneesRapportTableauDeBord d = donneesTdb();
    d.compteRendu = d.jourJ = d.listeContrats = d.joursHeures = false;
    TextView view;
    Rapports::tableauDeBord(dossier.path(), d, QDate(2024, 5, 7), view);
    EXPECT_EQ(texte(view),
              cle("Activité dans la période de référence\nDu 01/01/2024 au 31/12/2024\n[img]\n") + tampon);
    // The first block carries six right-aligned tab stops, from 110 to 550. The last block carries
    // six stops too, so the layout holds down to the final image.
    const QList<QTextOption::Tab> tabs = tabulations(view);
    ASSERT_EQ(tabs.size(), 6);
    EXPECT_EQ(tabs.at(0).position, 110);
    EXPECT_EQ(tabs.at(5).position, 550);
    EXPECT_EQ(tabs.at(0).type, QTextOption::RightTab);
    EXPECT_EQ(tabulations(view, view.document()->blockCount() - 1).size(), 6);
}

// The date passed, 7 May 2024, becomes the "Au 07/05/2024" line. The locale calls build the
// separator the same way QLocale does, so the expectation does not depend on which space character
// the locale uses.
TEST(RapportTableauDeBord, ToutesLesSections)
{
    DossierTdb dossier(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    TextView view;
    Rapports::tableauDeBord(dossier.path(), donneesTdb(), QDate(2024, 5, 7), view);
    // In the detailed list, counts of 0 and 1 take the singular: "0 jour", "1 heure". A count of
    // 12 takes the plural: "12 heures".
    const QString attendu =
        cle("Activité dans la période de référence\nDu 01/01/2024 au 31/12/2024\n[img]\n"
            "\n\tJours\tHeures\tBruts\tNets\tJours SS\tJours suspendus\n"
            "Ce mois-ci\t3\t36\t1234.5\t1000.25\t0\t2\n") +
        QStringLiteral("Période\t3\t36\t%1 €\t%2 €\t0\t2\n\n[img]\n")
            .arg(QLocale(QLocale::French, QLocale::France).toString(1234.5, 'f', 2),
                 QLocale(QLocale::French, QLocale::France).toString(1000.25, 'f', 2)) +
        cle("\nAu 07/05/2024\n"
            "Jours\t\t: 300 jours restants\ndans la PRA\n"
            "Heures\t\t: 13 heures\nsur 507\n"
            "494 heures à réaliser avant le réexamen des droits\n\n[img]\n"
            "\nActivité détaillée sur la période\n"
            "05/03/2024\t\t05/03/2024\tPrestations\t\tACME\n1 jour\t\t12 heures\n"
            "06/03/2024\t\t06/03/2024\tPrestations\t\tACME\n0 jour\t\t1 heure\n") +
        tampon;
    EXPECT_EQ(texte(view), attendu);
}

// Once the contract list is off, also clearing joursHeures gives the same text, so that flag only
// acts inside the list. The employer name never appears.
TEST(RapportTableauDeBord, JoursEtHeuresSansLaListeNeChangentRien)
{
    DossierTdb dossier;
    DonneesRapportTableauDeBord d = donneesTdb();
    d.listeContrats = false;
    TextView avec;
    Rapports::tableauDeBord(dossier.path(), d, QDate(2024, 5, 7), avec);
    d.joursHeures = false;
    TextView sans;
    Rapports::tableauDeBord(dossier.path(), d, QDate(2024, 5, 7), sans);
    EXPECT_EQ(texte(avec), texte(sans));
    EXPECT_FALSE(texte(avec).contains(cle("ACME")));
}

// For mode 0, a second argument of 0 names the month before the date (December 2023 for 15 January
// 2024), and 1 names the date's own month. Modes 1 and 2 print the full date. Months and days are
// not zero-padded.
TEST(RapportPoleEmploi, TitresDImpression)
{
    EXPECT_EQ(Rapports::titrePoleEmploi(0, 0, QDate(2024, 1, 15)), cle("Actualisation mensuelle 2023 12"));
    EXPECT_EQ(Rapports::titrePoleEmploi(0, 1, QDate(2024, 1, 15)), cle("Actualisation mensuelle 2024 1"));
    EXPECT_EQ(Rapports::titrePoleEmploi(1, 0, QDate(2024, 1, 15)), cle("Analyse des droits en cours 2024 1 15"));
    EXPECT_EQ(Rapports::titrePoleEmploi(2, 1, QDate(2024, 1, 15)), cle("Simulation de droits 2024 1 15"));
}

// Monthly update: the summary grid shows the amounts raw ("450"), while the contract list prints
// them in the French format with a euro sign ("450,00 €"). Only the hours row that was set (Total)
// has a value.
TEST(RapportPoleEmploi, ActualisationMensuelle)
{
    DonneesRapportPoleEmploi d;
    d.mode = 0;
    // Per the title line, these arguments give the period 1 to 31 March 2024, the month before 10
    // April. The 3 and the 0 come out as "Journées retenues" and "Périodes groupées".
    d.periode = DeclarationMensuelle::statistiques(0, 3, 0, QDate(2024, 4, 10));
    d.heures = DeclarationMensuelle::grilleHeuresVide();
    d.heures[6] = LabelValueRow(cle("Total"), cle("36 h"));
    d.montants = {LabelValueRow(cle("Salaires bruts"), 450.0), LabelValueRow(cle("Bruts abattus retenus"), 450.0)};
    d.nextAllocation = cle("Estimation de votre prochaine allocation: 800,00 €");
    d.contrats = {{{cle("Du"), cle("01/03/2024")},
                   {cle("Au"), cle("03/03/2024")},
                   {cle("Heures"), 36},
                   {cle("Bruts abattus"), 450.0},
                   {cle("Raison sociale"), cle("ACME")}}};
    TextView view;
    Rapports::poleEmploi(d, view);
    const QString attendu =
        cle("Actualisation mensuelle\nDu 01/03/2024 au 31/03/2024\n\n"
            "[img]\nCompte rendu\t\tEstimation de votre prochaine allocation: 800,00 €\n[img]\n"
            "Journées retenues\t3\tPrestations\t\n"
            "Périodes groupées\t0\tFormations\t\n"
            "\t\t\t> rejetées\t\n"
            "Salaires bruts\t\t450\tEnseignements\t\n"
            "Bruts abattus retenus\t\t450\t> rejetées\t\n"
            "\t\t\tSécurité Sociale\t\n"
            "\t\t\tTotal\t36 h\n\n"
            "[img]\nListe des contrats\n(les montants indiqués sont les salaires bruts après abattement)\n[img]\n"
            "01/03/2024\t03/03/2024\t36 h\t450,00 €\tACME\n") +
        tampon;
    EXPECT_EQ(texte(view), attendu);
    // Four tab stops on the first block: the second is right-aligned at 180 and the fourth sits at
    // 300.
    const QList<QTextOption::Tab> tabs = tabulations(view);
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs.at(1).position, 180);
    EXPECT_EQ(tabs.at(1).type, QTextOption::RightTab);
    EXPECT_EQ(tabs.at(3).position, 300);
}

// In mode 1 the printed title is "Analyses des droits", plural, unlike the "Analyse" of
// titrePoleEmploi. The period line is built from the two rows' values.
TEST(RapportPoleEmploi, AnalyseSansSectionEtAvecExplications)
{
    DonneesRapportPoleEmploi d;
    d.mode = 1;
    d.periode = {LabelValueRow(cle("Depuis le"), cle("01/01/2024")), LabelValueRow(cle("Jusqu'au"), cle("15/01/2024"))};
    d.compteRendu = false;
    d.explicationsOuListe = false;
    TextView vide;
    Rapports::poleEmploi(d, vide);
    EXPECT_EQ(texte(vide), cle("Analyses des droits\nDu 01/01/2024 au 15/01/2024\n\n") + tampon);
    EXPECT_EQ(tabulations(vide).size(), 6);

    // The explanations come from another view, whose text is printed between two images when
    // explicationsOuListe is on.
    TextView explications;
    explications.insertText(cle("Vous dépendez de l'annexe 10."));
    d.mode = 2;
    d.explicationsOuListe = true;
    d.report = &explications;
    TextView view;
    Rapports::poleEmploi(d, view);
    EXPECT_EQ(texte(view), cle("Simulation de droits\nDu 01/01/2024 au 15/01/2024\n\n"
                               "[img]\n\nVous dépendez de l'annexe 10.\n\n[img]") +
                               tampon);
}

// The analysis summary adds the "Journées analysées" row and an allocations column. Doubles are
// printed in short form: 0.1 + 0.2 shows as 0.3 and 47.33 − 1.34 as 45.99, not with their full
// binary digits.
TEST(RapportPoleEmploi, ResumeDesAnalyses)
{
    DonneesRapportPoleEmploi d;
    d.mode = 1;
    d.explicationsOuListe = false;
    d.periode = DeclarationMensuelle::grillePeriodeVide();
    d.heures = DeclarationMensuelle::grilleHeuresVide();
    d.montants = DeclarationMensuelle::grilleMontantsVide();
    d.allocations = DeclarationMensuelle::grilleAllocationsVide();
    d.allocations[0] = LabelValueRow(cle("Allocation brute"), 58.25);
    d.allocations[1] = LabelValueRow(cle("Ret. Compl."), 0.1 + 0.2);
    d.allocations[2] = LabelValueRow(cle("Allocation brute retenue"), 47.33 - 1.34);
    TextView view;
    Rapports::poleEmploi(d, view);
    // On failure the whole printed text is streamed, because the check only looks for a substring.
    EXPECT_TRUE(texte(view).contains(cle("[img]\nCompte rendu\n[img]\n"
                                         "Journées analysées\t\tPrestations\t\tAllocation brute\t58.25\n"
                                         "Journées retenues\t\tFormations\t\tRet. Compl.\t0.3\n"
                                         "Périodes groupées\t\t> rejetées\t\tAllocation brute retenue\t45.99\n"
                                         "\t\t\tEnseignements\t\tCsg / Crds\t\n"
                                         "Salaires bruts\t\t\t> rejetées\t\n"
                                         "Bruts abattus retenus\t\t\tSécurité Sociale\t\n"
                                         "\t\t\tTotal\t\n\n")))
        << texte(view).toStdString();
    EXPECT_FALSE(texte(view).contains(cle("Allocation nette")));
}

// The attestation names the month before the given date, for example "02 2024" on 15 March. The
// place and date line and the signature are pushed right by the single tab stop at 350.
TEST(AttestationAE, PeriodeDuMoisPrecedent)
{
    DossierTdb dossier;
    TextView view;
    Rapports::attestationAE(dossier.path(), QDate(2024, 3, 15), view);
    const QString cinq(5, QLatin1Char('\n'));
    EXPECT_EQ(texte(view), cle("Mme Claire Martin\n3 rue Oberkampf\n75011 Paris\n") + cinq +
                               cle("\tParis, le 15/03/2024\n") + cinq +
                               cle("Je, soussigné, Claire Martin, atteste sur l'honneur ne pas avoir perçu de revenus "
                                   "liés à mon activité non salariée pour la période 02 2024.") +
                               cinq + cle("\tClaire Martin") + tampon);
    ASSERT_EQ(tabulations(view).size(), 1);
    EXPECT_EQ(tabulations(view).at(0).position, 350);

    // In January the previous month falls in the year before: "12 2023".
    TextView janvier;
    Rapports::attestationAE(dossier.path(), QDate(2024, 1, 10), janvier);
    EXPECT_TRUE(texte(janvier).contains(cle("pour la période 12 2023.")));
}

// A NULL address gives an empty second line. Name fields containing "%1", "%2" and "%3" come out
// literally and in the order title, first name, last name, so no placeholder substitution touches
// the profile's values.
TEST(AttestationAE, ChampsVidesOuAvecDesSignesDeFormat)
{
    DossierTdb dossier;
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_adresse = NULL, u_prenom = '%3', u_nom = '%1 %2';"));
    TextView view;
    Rapports::attestationAE(dossier.path(), QDate(2024, 3, 15), view);
    const QStringList lignes = texte(view).split(QLatin1Char('\n'));
    EXPECT_EQ(lignes.at(0), cle("Mme %3 %1 %2"));
    EXPECT_EQ(lignes.at(1), cle(""));
    EXPECT_EQ(lignes.at(2), cle("75011 Paris"));
    EXPECT_TRUE(texte(view).contains(cle("Je, soussigné, %3 %1 %2, atteste")));
    EXPECT_TRUE(texte(view).contains(cle("pour la période 02 2024.")));
}
