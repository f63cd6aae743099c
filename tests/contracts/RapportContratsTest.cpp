// The printed list of contracts, compared as plain text.
#include "DossierContrats.h"

#include "base/TextView.h"
#include "contracts/RapportContrats.h"

#include <gtest/gtest.h>

#include <QTextBlock>

namespace {

const QDate aujourdhui(2025, 3, 5);
const QString image(QChar(QChar::ObjectReplacementCharacter));

TEST(RapportContrats, PrintsFiltersSummaryAndContracts)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("Théâtre <b>%1</b>"));
    Contrat c;
    c.employeurId = employeur;
    c.emploiId = 1;
    c.debut = QDate(2025, 3, 1);
    c.fin = QDate(2025, 3, 1);
    c.heures = 12;
    c.jours = 1;
    c.brut = 1234.5;
    c.net = 1000;
    c.type = 1;
    c.effectue = 1;
    c.paye = 0;
    dossier.ajoute(c);
    c.employeurId = 1;
    c.emploiId = 5;
    c.type = 101;
    c.brut = 100.25;
    c.net = 100.25;
    c.heures = 5;
    c.effectue = 0;
    c.paye = 1;
    dossier.ajoute(c);

    FiltreListeContrats filtre;
    filtre.periode = FiltreListeContrats::Periode::Annee;
    const ListeContrats liste = listecontrats::contratsListeLesContrats(dossier.path(), filtre, aujourdhui);
    ReglagesRapportContrats reglages;
    reglages.periode = filtre.periode;
    reglages.employeurs = QStringLiteral("Théâtre <b>%1</b>");
    reglages.effectues = rapportcontrats::libelleEffectues(TriContrats::Tous);
    reglages.payes = rapportcontrats::libellePayes(FiltreContrats::Paiement::NonPayes);
    reglages.aujourdhui = aujourdhui;
    TextView view;
    rapportcontrats::compose(view, liste, reglages, dossier.path());

    const QString attendu =
        QStringLiteral("Liste des contrats\n") + image + QStringLiteral("\n"
        "Filtres pour le tri\n"
        "Période\t: Contrats pour l'année 2025\n"
        "Activités\t: Toutes\n"
        "Employeurs\t: Théâtre <b>%1</b>\n"
        "Effectués\t: Tous\n"
        "Payés\t: En attente\n") + image + QStringLiteral("Compte rendu\n"
        "Heures\t: 17\t\tArtiste\tOuvrier\tTechnicien\n"
        "Jours\t: 2\tPrestations\t12 h\t0 h\t0 h\n"
        "Salaires Bruts\t: 1334.75\tEnseignements\t0 h\t0 h\t0 h\n"
        "Salaires Nets\t: 1100.25\tFormations\t0 h\t0 h\t0 h\n"
        "Périodes groupées\t: 0\tTotaux\t12 h\t0 h\t0 h\n") + image + QStringLiteral("Liste des contrats\n"
        "\n"
        "01/03/2025 au 01/03/2025\tThéâtre <b>%1</b>\n"
        "Artiste\t12 heure(s)\t1 jour(s)\n"
        "Prestations\tBrut: 1234.5 €\tNet: 1000 €\n"
        "\tEffectué\tEn attente de paiement\n"
        "\n"
        "01/03/2025 au 01/03/2025\tInconnu\n"
        "Auto Entrepreneur\t5 heure(s)\t1 jour(s)\n"
        "\tBrut: 100.25 €\tNet: 100.25 €\n"
        "\tPlanifié\tPayé\n"
        "\n"
        "\n"
        "\n") + QString(12, QLatin1Char('\t')) + image;
    EXPECT_EQ(view.plainText(), attendu);

    // One set of tab stops for the whole text.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 5);
        EXPECT_EQ(tabs[0].position, 120);
        EXPECT_EQ(tabs[1].position, 230);
        EXPECT_EQ(tabs[2].position, 390);
        EXPECT_EQ(tabs[2].type, QTextOption::RightTab);
        EXPECT_EQ(tabs[4].position, 570);
    }
}

TEST(RapportContrats, SectionsCanBeLeftOut)
{
    DossierContrats dossier;
    ReglagesRapportContrats reglages;
    reglages.filtres = reglages.compteRendu = reglages.listeContrats = false;
    TextView view;
    rapportcontrats::compose(view, listecontrats::premierContenu(), reglages, dossier.path());
    EXPECT_EQ(view.plainText(),
              QStringLiteral("Liste des contrats\n") + image + QStringLiteral("\n\n\n") + QString(12, QLatin1Char('\t'))
                  + image);

    reglages.filtres = true;
    reglages.periode = FiltreListeContrats::Periode::Periode;
    reglages.du = QDate(2024, 1, 2);
    reglages.au = QDate(2024, 12, 31);
    reglages.activites = QStringLiteral("Formations");
    TextView periode;
    rapportcontrats::compose(periode, listecontrats::premierContenu(), reglages, dossier.path());
    EXPECT_TRUE(periode.plainText().contains(QStringLiteral("Période\t: Contrats du 02/01/2024 au 31/12/2024\n"
                                                            "Activités\t: Formations\n")));
}

TEST(RapportContrats, NumbersArePlainDecimals)
{
    EXPECT_EQ(rapportcontrats::nombre(0), QStringLiteral("0"));
    EXPECT_EQ(rapportcontrats::nombre(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(rapportcontrats::nombre(1234567.89), QStringLiteral("1234567.89"));
    EXPECT_EQ(rapportcontrats::nombre(40), QStringLiteral("40"));
    EXPECT_EQ(rapportcontrats::nombre(-3.25), QStringLiteral("-3.25"));
}

TEST(RapportContrats, ThePlannedContractsOfThePdfDossier)
{
    DossierContrats dossier;
    Contrat c;
    c.employeurId = 1;
    c.emploiId = 1;
    c.type = 1;
    c.debut = c.fin = QDate(2025, 4, 2);
    c.effectue = 0;
    c.note = QStringLiteral("prévu tard");
    dossier.ajoute(c);
    c.debut = c.fin = QDate(2025, 4, 1);
    dossier.ajoute(c);
    c.debut = c.fin = QDate(2024, 4, 1);
    c.effectue = 1;
    dossier.ajoute(c);
    TextView view;
    rapportcontrats::composeContratsPlanifies(view, dossier.path(), aujourdhui);
    const QString texte = view.plainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Effectués\t: Planifiés\n")));
    EXPECT_EQ(texte.count(QStringLiteral("\tPlanifié\t")), 2);
    EXPECT_FALSE(texte.contains(QStringLiteral("01/04/2024")));
    EXPECT_LT(texte.indexOf(QStringLiteral("01/04/2025 au")), texte.indexOf(QStringLiteral("02/04/2025 au")));
}

} // namespace
