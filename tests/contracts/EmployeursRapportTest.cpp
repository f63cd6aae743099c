/*
 * Tests that check the plain text of the employers report, composed into a TextView by
 * employeurs::composeRapport. They cover which blocks appear for each mix of selection and print
 * flags, how the cumul figures are formatted, and the list read from a dossier in its stored sort
 * order. The helper texte renders a RapportEmployeurs, and every expected text ends with the same
 * stamp, tampon.
 */
#include "contracts/EmployeursRapport.h"

#include "base/PreferenceKeys.h"
#include "base/TextView.h"

#include "EmployeursTesting.h"

#include <gtest/gtest.h>

namespace {

// U+FFFC is the Unicode object replacement character; the expected texts put one wherever the
// composed report holds an embedded object.
const QString image = QString(QChar(0xFFFC));
// Two newlines, twelve tabs and an object character: every expected text here ends with this
// stamp, even a report with no block at all.
const QString tampon = QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')) + image;

// Takes UTF-8 C strings so accented literals such as "Opéra" keep their accents; an empty string
// gives an empty field.
EmployerListRow employeur(const char *nom, const char *adresse, const char *codePostal, const char *commune,
                          const char *email, const char *interlocuteur, const char *telephone, const char *fax)
{
    EmployerListRow row;
    row.enseigne = QString::fromUtf8(nom);
    row.adresse = QString::fromUtf8(adresse);
    row.codePostal = QString::fromUtf8(codePostal);
    row.commune = QString::fromUtf8(commune);
    row.email = QString::fromUtf8(email);
    row.interlocuteur = QString::fromUtf8(interlocuteur);
    row.telephone = QString::fromUtf8(telephone);
    row.fax = QString::fromUtf8(fax);
    return row;
}

// Each call composes into a fresh TextView, so no text carries over between cases.
QString texte(const RapportEmployeurs &rapport)
{
    TextView view;
    employeurs::composeRapport(view, rapport);
    return view.plainText();
}

} // namespace

TEST(EmployersReport, BlocksFollowTheSelectionAndThePrintOptions)
{
    // A full row whose name holds "<b>", an all-empty row, and a row with only a town and a phone.
    const QList<EmployerListRow> liste = {
        employeur("Opéra <b>", "1 place", "75009", "Paris", "o@p.fr", "Mme X", "01", "02"),
        employeur("Vide", "", "", "", "", "", "", ""),
        employeur("Lyonnais", "", "", "Lyon", "", "", "04", ""),
    };
    CumulsEmployeur cumuls;
    cumuls.jours = 12;
    cumuls.heures = 144;
    cumuls.salairesBruts = 1234.5;
    cumuls.salairesNets = 987.25;

    const QString titre = QStringLiteral("Employeurs\n") + image + QStringLiteral("\n\n");
    // The name keeps "<b>" in the plain text, so it is written as text. Amounts get two decimals
    // (1234.5 gives "1234.50"), while days and hours print as integers.
    const QString blocCumuls = QStringLiteral("Cumuls pour Opéra <b>") + image
                               + QStringLiteral("Journées\t\t\t\t: 12\nHeures\t\t\t\t: 144\n"
                                                "Salaires bruts\t\t\t: 1234.50\nSalaires nets\t\t\t: 987.25\n")
                               + image + QStringLiteral("\n\n");
    // "Lyonnais" shows the pattern: the postcode and town line " Lyon" and the phone and fax line
    // "04 " keep their joining space, while the empty address, e-mail and contact lines are left
    // out.
    const QString blocListe = QStringLiteral("Liste des employeurs\n\n"
                                             "Opéra <b>\n1 place\n75009 Paris\no@p.fr\nMme X\n01 02\n\n"
                                             "Vide\n\n\n"
                                             "Lyonnais\n Lyon\n04 \n\n");
    // The cases show that the title and the cumul block need a selected line: with no selection
    // both are absent, even with the cumuls flag on.
    struct Case {
        const char *nom;
        bool selection, cumuls, liste;
        QString attendu;
    } cases[] = {
        {"everything", true, true, true, titre + blocCumuls + blocListe + tampon},
        {"no selection", false, true, true, blocListe + tampon},
        {"no selection, no list", false, true, false, tampon},
        {"selection, both off", true, false, false, titre + tampon},
        {"cumuls only", true, true, false, titre + blocCumuls + tampon},
    };
    for (const Case &c : cases) {
        RapportEmployeurs rapport;
        rapport.ligneSelectionnee = c.selection;
        rapport.imprimeCumuls = c.cumuls;
        rapport.imprimeListe = c.liste;
        rapport.employeurDesCumuls = QStringLiteral("Opéra <b>");
        rapport.cumuls = employeurs::grilleDesCumuls(cumuls);
        rapport.employeurs = liste;
        EXPECT_EQ(texte(rapport), c.attendu) << c.nom;
    }
}

TEST(EmployersReport, AmountsPrintWithTwoDecimalsAndUncomputedFiguresAsZero)
{
    // With only the selection set and the list turned off, the cumul block still prints, so cumuls
    // are on by default, and a grid never filled prints zeros.
    RapportEmployeurs rapport;
    rapport.ligneSelectionnee = true;
    rapport.imprimeListe = false;
    rapport.employeurDesCumuls = QStringLiteral("A");
    EXPECT_EQ(texte(rapport), QStringLiteral("Employeurs\n") + image + QStringLiteral("\n\nCumuls pour A") + image
                                  + QStringLiteral("Journées\t\t\t\t: 0\nHeures\t\t\t\t: 0\nSalaires bruts\t\t\t: "
                                                   "0.00\nSalaires nets\t\t\t: 0.00\n")
                                  + image + QStringLiteral("\n\n") + tampon);

    CumulsEmployeur cumuls;
    cumuls.salairesBruts = 12.5;
    cumuls.salairesNets = 12.345;  // stored just above the half: the cent above
    rapport.cumuls = employeurs::grilleDesCumuls(cumuls);
    const QString t = texte(rapport);
    EXPECT_TRUE(t.contains(QStringLiteral("Salaires bruts\t\t\t: 12.50\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Salaires nets\t\t\t: 12.35\n")));

    // An empty list with the list block on: the heading, then the stamp.
    RapportEmployeurs vide;
    // No line is selected by default, so neither the title nor the cumul block appears.
    EXPECT_EQ(texte(vide), QStringLiteral("Liste des employeurs\n\n") + tampon);
}

TEST(EmployersReport, ThePdfDossierSectionListsTheEmployersInTheStoredOrder)
{
    // A new dossier already holds the seed employer "Inconnu", which shows up in the list between
    // the two added rows.
    TestDossier dossier{TestDossier::Nouveau{}};
    ajouteEmployeur(dossier, QStringLiteral("Zed"), QStringLiteral("69001"), QStringLiteral("Lyon"));
    ajouteEmployeur(dossier, QStringLiteral("alice"), QString(), QStringLiteral("Albi"));
    // The sort preference is written before the report is built; the report follows it and sorts
    // ascending by town: Albi, Inconnue, Lyon.
    prefs::writeSort(QStringLiteral("gridEmployersSortOrder"), {{QStringLiteral("Commune"), true}});
    const RapportEmployeurs rapport = employeurs::rapportDeLaListe(dossier.path());
    // Clears the preference again so later tests do not inherit this sort.
    prefs::writeSort(QStringLiteral("gridEmployersSortOrder"), {});
    EXPECT_EQ(texte(rapport), QStringLiteral("Liste des employeurs\n\nalice\n Albi\n\n\nInconnu\nInconnue\n Inconnue\n"
                                             "Inconnu\n\n\nZed\n69001 Lyon\n\n\n")
                                  + tampon);
}
