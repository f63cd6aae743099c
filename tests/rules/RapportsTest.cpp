// The rights report writers: their plain text, their styles and the allowance table.
#include "DossierRegles.h"

#include "base/Functions.h"
#include "rules/PoleEmploi.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>

namespace {

// Keeps only the labels, in row order, so the sequence of allocation rows can be compared in one
// check.
QStringList libelles(const QList<LabelValueRow> &rows)
{
    QStringList result;
    for (const LabelValueRow &row : rows)
        result << row.libelle;
    return result;
}

// Reads each row's number as a double so amounts can be checked with floating tolerances.
QList<double> valeurs(const QList<LabelValueRow> &rows)
{
    QList<double> result;
    for (const LabelValueRow &row : rows)
        result << row.nombre();
    return result;
}

// The colour and weight of the text at the start of a line of the report.
QTextCharFormat formatDeLaLigne(const TextView &view, const QString &debut)
{
    // Only the first block whose text starts with the prefix is used. A block with no fragments is
    // skipped, because there is no format to read from it.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().startsWith(debut) && block.begin() != block.end())
            return block.begin().fragment().charFormat();
    }
    // The test is failed here rather than letting a default format pass on into colour or weight
    // checks.
    ADD_FAILURE() << "no line starting with " << debut.toStdString();
    return {};
}

// This is the closing text shared by the 2016 simulation reports. It holds the waiting period
// paragraph, the contact line, blank lines and the tax note.
const QString fin2016 = QStringLiteral(
    "\nVotre délai d'attente sera de 7 jours au maximum.\n\nContactez Pôle Emploi au 3949 !\n\n\n\nNotez que selon "
    "votre situation fiscale, il est possible d'être exonéré des contributions sociales (CSG et CRDS).");

// Members are built in declaration order, so the dossier exists before the engine is opened on its
// path.
class Rapports : public ::testing::Test {
protected:
    DossierRegles dossier{1, QDate(2015, 1, 1), QDate(2015, 12, 31)};
    PoleEmploi engine{dossier.path()};
};

} // namespace

TEST_F(Rapports, Simulation2016Atteinte)
{
    // The window starts on 1 January, before the 1 March opening date, and the report adds an
    // ATTENTION line. The window runs over 2016 and counts 366 days.
    engine.setPRA_Debut(QDate(2016, 1, 1));
    engine.setAJ_2016(52.68);
    engine.setAJ_2016_Net(47.35);
    // The writer returns the engine's own view, as checked below. A franchise of 24 days is
    // withheld 3 days a month. The 12.7 days of compensation franchise print as 12, so the
    // fraction is dropped.
    TextView &vue = engine.protocole_2016_simulation_OK(QDate(2016, 3, 1), 600, QDate(2016, 12, 20), 12000, 10000,
                                                        48, 0, 52.68, 3.47, 0.5, 1.86, 47.35, QDate(2016, 1, 1),
                                                        QDate(2016, 12, 31), 507, 24, 12.7);
    EXPECT_EQ(&vue, &engine.tv());
    EXPECT_EQ(vue.plainText(),
              QStringLiteral("Recherche des heures sur une période de référence de 366 jours, du 01/01/2016 au "
                             "31/12/2016.\nATTENTION: vos droits sont ouverts depuis le 01/03/2016.\n\nVous aurez "
                             "effectué suffisamment d'heures (600) au cours de cette période pour prétendre à une "
                             "réouverture de vos droits.\nS'ils n'ont pas déjà expiré, la date de réexamen de vos "
                             "droits pourra être fixée au 20/12/2016 ou à leur expiration.\n\nVotre franchise de "
                             "Congés Payés est de 24 jour(s). Elle vous sera retenue à raison de 3 jours maximum par "
                             "mois.\n\nVotre franchise d'indemnisation est de 12 jour(s).Elle sera réparti sur les "
                             "huit premiers mois de la période d’indemnisation.\n") +
                  fin2016);
    // Each report that reaches the threshold adds these five rows in this order.
    EXPECT_EQ(libelles(engine.tableauAllocations()),
              (QStringList{"Allocation brute", "Ret. Compl.", "Allocation brute retenue", "Csg / Crds",
                           "Allocation nette"}));
    const QList<double> montants = valeurs(engine.tableauAllocations());
    ASSERT_EQ(montants.size(), 5);
    EXPECT_DOUBLE_EQ(montants[0], 52.68);
    EXPECT_DOUBLE_EQ(montants[1], 1.86);
    // Row 2 is 52.68 - 1.86. Row 3 is 3.97, which equals both the sum of the two contribution
    // arguments, 3.47 + 0.5, and 50.82 - 47.35.
    EXPECT_NEAR(montants[2], 50.82, 1e-9);
    EXPECT_NEAR(montants[3], 3.97, 1e-9);
    EXPECT_DOUBLE_EQ(montants[4], 47.35);

    const QTextCharFormat attention = formatDeLaLigne(vue, QStringLiteral("ATTENTION"));
    // The warning line is red. The contact line uses the report green from Couleurs and is bold.
    EXPECT_EQ(attention.foreground().color(), QColor(Qt::red));
    const QTextCharFormat contact = formatDeLaLigne(vue, QStringLiteral("Contactez"));
    EXPECT_EQ(contact.foreground().color(), Couleurs::vertRapport());
    EXPECT_TRUE(contact.font().bold());
}

TEST_F(Rapports, Simulation2016FranchisesEtDelaiSansDiffere)
{
    // The window starts on the opening date: no warning. 23 days are withheld 2 a month.
    engine.setPRA_Debut(QDate(2016, 3, 1));
    // 1 March to 31 December inclusive is 306 days. A franchise of 23 days is withheld 2 a month.
    // A compensation franchise of 0 drops the sentence about spreading it over eight months.
    const QString texte = engine
                              .protocole_2016_simulation_OK(QDate(2016, 3, 1), 510, QDate(2016, 12, 20), 0, 0, 0, 0,
                                                            0, 0, 0, 0, 0, QDate(2016, 3, 1), QDate(2016, 12, 31), 507,
                                                            23, 0)
                              .plainText();
    EXPECT_FALSE(texte.contains(QStringLiteral("ATTENTION")));
    EXPECT_TRUE(texte.contains(QStringLiteral("période de référence de 306 jours, du 01/03/2016 au 31/12/2016.\n\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Congés Payés est de 23 jour(s). Elle vous sera retenue à raison de 2 "
                                              "jours maximum par mois.\n\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Votre franchise d'indemnisation est de 0 jour(s).\n\nVotre délai")));
}

TEST_F(Rapports, SimulationAuDelaDuDernierPalier)
{
    engine.setAJ_2016(44);
    engine.setAJ_2016_Net(41);
    // 1 January 2015 to 1 June 2016 spans more than 485 days. The 2016 writer then prints only a
    // bold notice, yet it still adds its five table rows.
    engine.protocole_2016_simulation_OK({}, 700, {}, 0, 0, 0, 0, 44, 1, 0, 2, 41, QDate(2015, 1, 1),
                                        QDate(2016, 6, 1), 0, 0, 0);
    EXPECT_EQ(engine.tv().plainText(), QStringLiteral("Actuellement, Tramelo ne peut calculer vos droits au-delà "
                                                      "d'une période de référence de 485 jours.\n"));
    EXPECT_TRUE(formatDeLaLigne(engine.tv(), QStringLiteral("Actuellement")).font().bold());
    EXPECT_EQ(engine.tableauAllocations().size(), 5);

    // A separate engine keeps this report out of the first view. The 2007 writer's limit is 425
    // days.
    PoleEmploi autre(dossier.path());
    autre.protocole_2007_simulation_OK({}, 700, {}, 0, 0, 0, 0, 44, 1, 0, 2, 41, QDate(2015, 1, 1),
                                       QDate(2016, 6, 1), 0, 0);
    EXPECT_EQ(autre.tv().plainText(), QStringLiteral("Actuellement, Tramelo ne peut calculer vos droits au-delà "
                                                     "d'une période de référence de 425 jours.\n"));
}

TEST_F(Rapports, Simulation2007AtteinteEtDiffere)
{
    engine.setPRA_Debut(QDate(2014, 9, 1));
    engine.setAJ_04_2007(65.56);
    engine.setAJ_04_2007_Net(59.18);
    // 1 September 2014 to 30 June 2015 is 303 days. The 51.99 days of deferral print as 51.
    const QString prise = engine
                              .protocole_2007_simulation_OK(QDate(2014, 1, 1), 700, QDate(2015, 6, 30), 15000,
                                                            15000, 90, 1, 65.56, 4.39, 0, 1.99, 59.18,
                                                            QDate(2014, 9, 1), QDate(2015, 6, 30), 507, 51.99)
                              .plainText();
    EXPECT_EQ(prise, QStringLiteral("Recherche des heures sur une période de référence de 303 jours, du 01/09/2014 au "
                                    "30/06/2015.\n\nVous aurez effectué suffisamment d'heures (700) au cours de cette "
                                    "période pour prétendre à une réouverture de vos droits.\nS'ils n'ont pas déjà "
                                    "expiré, la date de réexamen de vos droits pourra être fixée au 30/06/2015 ou à "
                                    "leur expiration.\n\nVotre différé d'indemnisation de 51 jour(s) sera pris en "
                                    "charge par l'état.\n\nContactez Pôle Emploi au 3949 !\n\n\n\nNotez que selon "
                                    "votre situation fiscale, il est possible d'être exonéré des contributions "
                                    "sociales (CSG et CRDS)."));
    EXPECT_DOUBLE_EQ(valeurs(engine.tableauAllocations()).value(0), 65.56);
    EXPECT_DOUBLE_EQ(valeurs(engine.tableauAllocations()).value(4), 59.18);

    // With zero deferral the sentence reads "0 jour." without "(s)", and the state funding clause
    // is left out.
    const QString sans = engine
                             .protocole_2007_simulation_OK(QDate(2014, 1, 1), 700, QDate(2015, 6, 30), 0, 0, 0, 0, 0,
                                                           0, 0, 0, 0, QDate(2014, 9, 1), QDate(2015, 6, 30), 507, 0)
                             .plainText();
    EXPECT_TRUE(sans.contains(QStringLiteral("\n\nVotre différé d'indemnisation est de 0 jour.\n\nContactez")));
    // Each call appends its five rows.
    EXPECT_EQ(engine.tableauAllocations().size(), 10);
}

TEST_F(Rapports, Simulation2007HeuresManquantes)
{
    // The text inserted beforehand does not survive: this writer starts the view afresh.
    engine.tv().insertText(QStringLiteral("ancien texte"));
    // 507 needed minus 467 worked gives 40 missing hours. This report writes no table rows.
    engine.protocole_2007_simulation_HS(QVariant(), 467, 319, 0, QDate(2015, 9, 1), QDate(2016, 6, 30), 507);
    EXPECT_EQ(engine.tv().plainText(),
              QStringLiteral("Recherche des heures effectuées sur la période du 01/09/2015 au 30/06/2016.\n\nSur cette "
                             "période, vous devrez totaliser 507 heures. Au 01/09/2015, il vous manquera 40 heure(s) "
                             "avant de pouvoir prétendre à une réouverture de vos droits.\n\nActuellement, votre "
                             "allocation journalière ne peut être calculée.\n"));
    EXPECT_EQ(formatDeLaLigne(engine.tv(), QStringLiteral("Sur cette")).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(engine.tableauAllocations().isEmpty());
}

TEST_F(Rapports, Simulation2003)
{
    engine.setDateFin(QDate(2006, 12, 31));
    // The window end set just above is the date in the "situation au" line. Amounts are printed
    // with decimal commas.
    const QString atteinte = engine
                                 .protocole_2003_simulation_OK({}, 520, QDate(2006, 12, 20), 9800.5, 9000, 60, 2,
                                                               95.25, 41.01, 3.29, 1.45, 36.27, QDate(2006, 1, 1),
                                                               QDate(2006, 12, 31))
                                 .plainText();
    EXPECT_EQ(atteinte,
              QStringLiteral("Vous aurez effectué suffisamment d'heures (520) dans votre période de référence, pour "
                             "prétendre à une réouverture de vos droits.\n\nS'ils n'ont pas déjà expiré, la date de "
                             "réexamen de vos droits pourra être fixée au 20/12/2006 ou à leur expiration.\n\nEtat de "
                             "votre situation au 31/12/2006, en application du protocole d'accord du 26/06/2003:\n\n"
                             "Total des salaires bruts: %1 €.\nTotal des salaires bruts après abattement: %2 €.\n"
                             "Estimation du Salaire de Référence Journalier: 95,25 €.\nNombre de jours pris en "
                             "compte pour calculer vos droits: 60.\nVous avez déclaré des cachets groupés sur 2 "
                             "période(s).\n\nEstimation du montant brut de votre allocation journalière: 41,01 €\n\n"
                             "Retenue CSG/CRDS: 3,29 €\nRetenue Retraite Complémentaire: 1,45 €\n\nEstimation du "
                             "montant net de votre allocation journalière: 36,27 €\n\nContactez Pôle Emploi au 3949 "
                             "!\n")
                  .arg(Functions::nombre(9800.5), Functions::nombre(9000))
                  .replace(QChar::Nbsp, QLatin1Char(' ')));
    EXPECT_TRUE(engine.tableauAllocations().isEmpty());

    // The start date set here opens the missing hours line. 319 days counted inclusively from 1
    // September 2015 end on 15 July 2016.
    engine.setDateDebut(QDate(2015, 9, 1));
    const QString manquante = engine.protocole_2003_simulation_HS(QVariant(), 507, 467, 319, 0).plainText();
    EXPECT_EQ(manquante, QStringLiteral("Au 01/09/2015, il vous manquera 40 heures avant de pouvoir prétendre à une "
                                        "réouverture de vos droits.\n\nVotre période de référence étant de 319 jours, "
                                        "les contrats réalisés jusqu'au 15/07/2016 pourront être pris en compte.\n\n\n"
                                        "Actuellement, l'estimation du montant journalier de votre allocation ne peut "
                                        "être calculé.\n"));
    // One hour short: the count agrees with it.
    EXPECT_TRUE(engine.protocole_2003_simulation_HS(QVariant(), 507, 506, 319, 0)
                    .plainText()
                    .startsWith(QStringLiteral("Au 01/09/2015, il vous manquera 1 heure avant de pouvoir")));
    // A non-zero count of grouped periods adds its own paragraph.
    EXPECT_TRUE(engine.protocole_2003_simulation_HS(QVariant(), 507, 467, 319, 3)
                    .plainText()
                    .contains(QStringLiteral("\n\nVous avez déclaré des cachets groupés sur 3 période(s).\n\n")));
}

TEST_F(Rapports, Analyses2016Et2007Atteintes)
{
    // The rights start date is the first date argument. 1 January to 30 November 2015 is 334 days.
    // The analysis wording says "peut" where the simulation says "pourra", and the franchise has
    // no "maximum".
    const QString texte2016 = engine
                                  .protocole_2016_analyses_OK({}, 650, QDate(2015, 11, 30), 0, 0, 0, 0, 52.68, 3.47,
                                                              0, 1.86, 47.35, QDate(2015, 1, 1), QDate(2015, 11, 30),
                                                              334, 30, 3.5)
                                  .plainText();
    const QString debut = QStringLiteral(
        "Vos droits en cours démarrent le 01/01/2015.\n\nRecherche des heures sur une période de référence de 334 jours, "
        "du 01/01/2015 au 30/11/2015.\n\nVous avez effectué suffisamment d'heures (650) au cours de cette période pour "
        "prétendre à une réouverture de vos droits.\nS'ils n'ont pas déjà expiré, la date de réexamen de vos droits "
        "peut être fixée au 30/11/2015 ou à leur expiration.\n\n");
    const QString finAnalyse = QStringLiteral(
        "Vous pouvez contacter Pôle Emploi au 3949.\n\nVous pouvez également lancer une Simulation pour la prise en "
        "compte de plus ou moins de contrats afin d'augmenter ou réduire l'allocation journalière.\n\n\n\nNotez que "
        "selon votre situation fiscale, il est possible d'être exonéré des contributions sociales (CSG et CRDS).");
    EXPECT_EQ(texte2016, debut + QStringLiteral("Votre franchise de Congés Payés est de 30 jour(s). Elle vous sera "
                                                "retenue à raison de 3 jours par mois.\n\nVotre franchise "
                                                "d'indemnisation est de 3 jour(s). Elle sera réparti sur les huit "
                                                "premiers mois de la période d’indemnisation.\n\nVotre délai "
                                                "d'attente sera de 7 jours au maximum.\n\n") +
                             finAnalyse);
    EXPECT_DOUBLE_EQ(valeurs(engine.tableauAllocations()).value(3), 3.47);

    PoleEmploi autre(dossier.path());
    // Both protocols share the same opening and closing, and only the deferral or franchise
    // paragraphs differ. Row 2 is 65.56 - 1.99 = 63.57. Row 3 is 5.37, which equals both 4.39 +
    // 0.98 and 63.57 - 58.2.
    const QString texte2007 = autre
                                  .protocole_2007_analyses_OK({}, 650, QDate(2015, 11, 30), 0, 0, 0, 0, 65.56, 4.39,
                                                              0.98, 1.99, 58.2, QDate(2015, 1, 1), QDate(2015, 11, 30),
                                                              334, 0)
                                  .plainText();
    EXPECT_EQ(texte2007, debut + QStringLiteral("Votre différé d'indemnisation est de 0 jour.\n\n") + finAnalyse);
    const QList<double> montants = valeurs(autre.tableauAllocations());
    EXPECT_NEAR(montants.value(2), 63.57, 1e-9);
    EXPECT_NEAR(montants.value(3), 5.37, 1e-9);
    EXPECT_DOUBLE_EQ(montants.value(4), 58.2);
}

TEST_F(Rapports, AnalysesHeuresManquantesAjouteesAuTexte)
{
    engine.tv().insertText(QStringLiteral("Compte tenu de la répartition de vos heures.\n"));
    // Unlike the simulation writer, this one appends after the existing line. 507 - 400 leaves 107
    // hours missing.
    engine.protocole_2016_analyses_HS(QDate(2015, 1, 1), 400, 365, 0, 0, 0, 0, 0, 0, QDate(2015, 1, 1),
                                      QDate(2015, 10, 31), 304, 507);
    EXPECT_EQ(engine.tv().plainText(),
              QStringLiteral("Compte tenu de la répartition de vos heures.\nVos droits en cours démarrent le "
                             "01/01/2015.\n\nMalgré un allongement de la période de référence, vous ne totalisez pas "
                             "un nombre d'heures suffisant.\n\nRecherche des heures effectuées sur la période du "
                             "01/01/2015 au 31/10/2015.\nIl vous manque à ce jour 107 heure(s) avant de pouvoir "
                             "prétendre à une réouverture de vos droits.\n\nActuellement, votre allocation "
                             "journalière ne peut être calculée.\n"));
    PoleEmploi autre(dossier.path());
    autre.protocole_2007_analyses_HS(QDate(2015, 1, 1), 400, 365, 0, 0, 0, 0, 0, 0, QDate(2015, 1, 1),
                                     QDate(2015, 10, 31), 304, 507);
    // The first 45 characters are exactly the line inserted before the 2016 report. Both protocols
    // therefore write the same text for missing hours.
    EXPECT_EQ(autre.tv().plainText(), engine.tv().plainText().mid(45));
    EXPECT_TRUE(autre.tableauAllocations().isEmpty());
}

TEST_F(Rapports, LesCalculsSautesSontSignalesEnFinDeRapport)
{
    // A warning added before the report is written at its end, after two blank lines.
    engine.ajouteAvertissement(QStringLiteral("Le salaire journalier de référence n'a pu être calculé."));
    engine.protocole_2007_simulation_HS(QVariant(), 100, 319, 0, QDate(2015, 9, 1), QDate(2016, 6, 30), 507);
    EXPECT_TRUE(engine.tv().plainText().endsWith(
        QStringLiteral("ne peut être calculée.\n\n\nLe salaire journalier de référence n'a pu être calculé.\n")));
}

TEST_F(Rapports, EnModeSombreLeNoirGrasDevientBlancSaufPourLAnalyse2007)
{
    const QPalette avant = QGuiApplication::palette();
    // Setting a dark window colour is enough for isDarkMode to report dark mode.
    QPalette sombre = avant;
    sombre.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(sombre);
    ASSERT_TRUE(Ruvedovazavu::isDarkMode());

    engine.protocole_2016_simulation_OK({}, 600, QDate(2016, 12, 20), 0, 0, 0, 0, 0, 0, 0, 0, 0, QDate(2016, 1, 1),
                                        QDate(2016, 12, 31), 507, 0, 0);
    // In dark mode the 2016 simulation writes this line in white. The 2007 analysis keeps the same
    // line bold black.
    EXPECT_EQ(formatDeLaLigne(engine.tv(), QStringLiteral("Recherche")).foreground().color(), QColor(Qt::white));
    PoleEmploi analyse(dossier.path());
    analyse.protocole_2007_analyses_OK({}, 650, QDate(2015, 11, 30), 0, 0, 0, 0, 0, 0, 0, 0, 0, QDate(2015, 1, 1),
                                       QDate(2015, 11, 30), 334, 0);
    const QTextCharFormat format = formatDeLaLigne(analyse.tv(), QStringLiteral("Recherche"));
    EXPECT_EQ(format.foreground().color(), QColor(Qt::black));
    EXPECT_TRUE(format.font().bold());

    // The palette is restored so later tests in the same process see the original one.
    QGuiApplication::setPalette(avant);
    EXPECT_FALSE(Ruvedovazavu::isDarkMode());
}
