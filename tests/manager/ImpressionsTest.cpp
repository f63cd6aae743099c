// The proposal letter and the engagement contract.
#include "ManagerFixture.h"

#include "base/TextView.h"
#include "manager/ImpressionsProposition.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

// Builds on the fixture's dossier. These member initializers run after the base class has opened
// db, so they can add a "Rue" group, a flat 1500 item and a 150 per-person item. The first item's
// name and note carry markup characters, which lets the tests check that they print as plain text.
class Impressions : public ManagerFixture {
protected:
    int rue = groupe(QStringLiteral("Rue"));
    int parade = prestation(rue, QStringLiteral("Parade <b>"), 1500, false, QStringLiteral("Deux heures & \"plus\""));
    int echasses = prestation(rue, QStringLiteral("Échassier"), 150, true);

    // Gives the user and employer 1 known names and addresses, so the address blocks of both
    // printouts can be compared word for word.
    void SetUp() override
    {
        dossier.exec(QStringLiteral("UPDATE utilisateur SET u_prenom = 'Jeanne', u_nom = 'Rivière', "
                                    "u_adresse = '3 rue Haute', u_codepostal = '34200', u_commune = 'Sète', "
                                    "u_civilite_id = 1;"));
        dossier.exec(QStringLiteral("UPDATE employeurs SET e_adresse = '1 place', e_codepostal = '34000', "
                                    "e_no_licence_spectacle = 'L-123' WHERE e_id = 1;"));
    }

    // Fixes the composing date at 1 June 2024. The contract prints this date as "Établi le
    // 01/06/2024", while the letter prints the proposition's own date, 07/05/2024 by default.
    ResultatManager compose(TextView &vue, int id, ImpressionsProposition::Forme forme)
    {
        return ImpressionsProposition::compose(db, id, forme, QDate(2024, 6, 1), vue);
    }
    // Returns the first table among the root frame's direct children, or nullptr when the document
    // has none. The tests read the lines and amounts through it.
    static QTextTable *table(const TextView &vue)
    {
        for (QTextFrame *frame : vue.document()->rootFrame()->childFrames())
            if (auto *t = qobject_cast<QTextTable *>(frame))
                return t;
        return nullptr;
    }
    // Selects from the first to the last cursor position of the cell and returns that text. Qt's
    // selectedText puts U+2029 rather than a newline between paragraphs, so the expectations here
    // suit cells of one paragraph.
    static QString cellule(QTextTable *t, int rang, int colonne)
    {
        const QTextTableCell c = t->cellAt(rang, colonne);
        QTextCursor curseur = c.firstCursorPosition();
        curseur.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return curseur.selectedText();
    }
};

// Parade at 1500, with 300 of charges included and 10 % off, gives a total of 1500, 150 off and
// 1350 to pay. The deposit is 30 % of 1350 − 300, which is the 315 € in the text.
TEST_F(Impressions, TheLetterShowsTheLinesAndTheAmountsToPay)
{
    PropositionAEnregistrer p = proposition(QStringLiteral("Carnaval"), {parade});
    p.chargesMontant = 300;
    p.chargesAjoutees = false;
    p.remiseActive = true;
    p.remiseId = dixPourCent;
    p.delaiId = deuxMois;
    TextView vue;
    compose(vue, enregistre(p), ImpressionsProposition::Forme::Lettre);
    const QString texte = vue.plainText();

    // deuxMois prints as "Valable 2 mois".
    EXPECT_TRUE(texte.startsWith(QStringLiteral("PROPOSITION DE PRESTATIONS\n\nÉtablie le 07/05/2024\nValable 2 mois\n")))
        << texte.toStdString();
    // The event date is the line date, 30 days after the proposition date. "Parade <b>" comes out
    // as text, not as markup.
    EXPECT_TRUE(texte.contains(QStringLiteral("concernant l’animation du 06/06/2024, voici notre proposition :\n"
                                              "Parade <b>\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("(soit 315 €). Dès réception, un contrat sera établi.")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Jeanne Rivière\n\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Mme Jeanne Rivière\n3 rue Haute\n34200 Sète\n")));
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\nGénéré par Tramelo")));
    // The alignment is masked to its horizontal bits because alignment() can also carry vertical
    // flags.
    EXPECT_EQ(vue.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock derniere = vue.document()->lastBlock();
    // The last block is the footer, set in 10 pt and centered.
    EXPECT_EQ(derniere.begin().fragment().charFormat().fontPointSize(), 10);
    EXPECT_EQ(derniere.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    QTextTable *t = table(vue);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->columns(), 4);
    // The grey title row, the line and its details across the four columns, then the amounts.
    const QStringList attendu{"Date|Prestation||Montant", "06/06/2024|Rue|Parade <b>|1500",
                              "Deux heures & \"plus\"", "||Montant total|1500", "||Charges incluses|300",
                              "||Remise|10 %", "||Montant à régler|1350"};
    // One row per entry: the title, the line, its note, then four amount rows.
    ASSERT_EQ(t->rows(), attendu.size());
    for (int rang = 0; rang < t->rows(); ++rang) {
        QStringList cellules;
        // Steps by each cell's column span, so a merged cell is read once. The note row spans all
        // four columns and yields a single entry.
        for (int colonne = 0; colonne < 4; colonne += t->cellAt(rang, colonne).columnSpan())
            cellules << cellule(t, rang, colonne);
        EXPECT_EQ(cellules.join(QLatin1Char('|')), attendu[rang]);
    }
    EXPECT_EQ(t->cellAt(2, 0).columnSpan(), 4);
    EXPECT_TRUE(t->cellAt(0, 1).format().background().color().isValid());
    EXPECT_EQ(t->cellAt(0, 1).format().background().color(), QColor(Qt::lightGray));
    // The item name in the line row is set in 12 pt.
    EXPECT_EQ(t->cellAt(1, 2).firstCursorPosition().charFormat().fontPointSize(), 12);
}

// Parade at 1500 with 100 of charges added makes a total of 1600 in every case. Both 200 € and
// 12.5 % of 1600 take off 200, leaving 1400 and a deposit of (1400 − 100) × 30 % = 390. With no
// discount the deposit is (1600 − 100) × 30 % = 450.
TEST_F(Impressions, DiscountsPrintAsStored)
{
    struct Cas {
        const char *nom;
        int remise;  // 0: none
        bool ajoutees;
        const char *cellule;
        const char *aRegler;
        const char *acompte;
    };
    // Adds a 12.5 % discount, so the discount cell must show the stored value as "12.5 %" and not
    // a rounded one.
    const int douzeEtDemi = int(Remises(db).ajoute(12.5, 0, QString(), QString()).id);
    const Cas cas[] = {
        {"none", 0, true, "0", "1600", "(soit 450 €)"},
        {"200 € with 100 added", deuxCentsEuros, true, "200 €", "1400", "(soit 390 €)"},
        {"12.5 %", douzeEtDemi, true, "12.5 %", "1400", "(soit 390 €)"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PropositionAEnregistrer p = proposition(QString::fromUtf8(c.nom), {parade});
        p.chargesMontant = 100;
        p.chargesAjoutees = c.ajoutees;
        // A case with remise 0 turns the switch off, and the discount cell then prints "0".
        p.remiseActive = c.remise != 0;
        p.remiseId = c.remise;
        TextView vue;
    compose(vue, enregistre(p), ImpressionsProposition::Forme::Lettre);
        QTextTable *t = table(vue);
        ASSERT_NE(t, nullptr);
        // The discount sits in the second-to-last row and the amount to pay in the last row, both
        // in column 3.
        EXPECT_EQ(cellule(t, t->rows() - 2, 3), QString::fromUtf8(c.cellule));
        EXPECT_EQ(cellule(t, t->rows() - 1, 3), QString::fromUtf8(c.aRegler));
        EXPECT_TRUE(vue.plainText().contains(QString::fromUtf8(c.acompte))) << vue.plainText().toStdString();
    }
}

// The discount cell still shows the stored 200 €, while the amount to pay and the deposit stop at
// 0.
TEST_F(Impressions, ADiscountAboveTheTotalAsksForNothing)
{
    // 200 € off lines worth 50: the letter and the list asked for -150 and a deposit of -45 €.
    const int petit = prestation(rue, QStringLiteral("Jongleur"), 50);
    PropositionAEnregistrer p = proposition(QStringLiteral("Goûter"), {petit});
    p.remiseActive = true;
    p.remiseId = deuxCentsEuros;
    const int id = enregistre(p);
    TextView vue;
    ASSERT_TRUE(compose(vue, id, ImpressionsProposition::Forme::Lettre).ok);
    QTextTable *t = table(vue);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cellule(t, t->rows() - 2, 3), QStringLiteral("200 €"));
    EXPECT_EQ(cellule(t, t->rows() - 1, 3), QStringLiteral("0"));
    EXPECT_TRUE(vue.plainText().contains(QStringLiteral("(soit 0 €)"))) << vue.plainText().toStdString();
    // The list applies the same amount rule, so it shows 0 as well.
    const QList<LigneDeListeDePropositions> liste = PropositionsLibelles(db).liste();
    ASSERT_EQ(liste.size(), 1);
    EXPECT_DOUBLE_EQ(liste[0].montant, 0);
}

// Stilts at 150 per person for 4 persons make a 600 line. It comes first because the lines keep
// the order of the list passed to proposition.
TEST_F(Impressions, PerPersonLinesAndTheContract)
{
    PropositionAEnregistrer p = proposition(QStringLiteral("Défilé"), {echasses, parade});
    p.lignes[0].personnes = 4;
    TextView vue;
    const ResultatManager r = compose(vue, enregistre(p), ImpressionsProposition::Forme::Contrat);
    ASSERT_TRUE(r.ok);
    const QString texte = vue.plainText();
    // The contract is dated with the composing date. Employer 1 keeps its seeded name and commune,
    // which SetUp leaves alone, while its address and licence number come from SetUp.
    EXPECT_TRUE(texte.startsWith(QStringLiteral("CONTRAT D'ENGAGEMENT\n\nÉtabli le 01/06/2024\n\nNom : Inconnu\n"
                                                "1 place\n34000 Inconnue\nNuméro de licence spectacle : L-123\n\n"
                                                "appelé l'EMPLOYEUR")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("ET\n\n\n\nMme Jeanne Rivière\n\n3 rue Haute\n34200 Sète\n")));
    // The default delay, unMois, prints as "Valable 1 mois".
    EXPECT_TRUE(texte.contains(QStringLiteral("IL A ÉTÉ CONVENU ET ARRÊTÉ CE QUI SUIT\nValable 1 mois\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Généré par Tramelo")));
    QTextTable *t = table(vue);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cellule(t, 1, 3), QStringLiteral("600"));
    EXPECT_EQ(cellule(t, 1, 2), QStringLiteral("Échassier"));

    // The clauses follow on a page of their own.
    bool saut = false;
    // Scans every block and keeps whether any of them asks for a page break before it.
    for (QTextBlock b = vue.document()->begin(); b.isValid(); b = b.next())
        saut = saut || (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(saut);
}

// Once its employer row is deleted, a saved proposition reads as having no lines, so both forms
// refuse it as empty. Id 0 is refused as nothing selected. After each refusal the view stays
// empty.
TEST_F(Impressions, NothingToPrintIsSaid)
{
    const int id = enregistre(proposition(QStringLiteral("Vide"), {parade}));
    dossier.exec(QStringLiteral("DELETE FROM employeurs;"));
    struct Cas {
        int id;
        ImpressionsProposition::Forme forme;
        const char *titre;
        const char *message;
    };
    const Cas cas[] = {
        {id, ImpressionsProposition::Forme::Lettre, "Proposition", "Cette proposition ne contient aucune prestation."},
        {id, ImpressionsProposition::Forme::Contrat, "Contrat", "Cette proposition ne contient aucune prestation."},
        {0, ImpressionsProposition::Forme::Lettre, "Proposition", "Aucune proposition n'est sélectionnée..."},
        {0, ImpressionsProposition::Forme::Contrat, "Contrat", "Aucune proposition n'est sélectionnée..."},
    };
    for (const Cas &c : cas) {
        TextView vue;
        const ResultatManager r = compose(vue, c.id, c.forme);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.titre, QString::fromUtf8(c.titre));
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_TRUE(vue.isEmpty());
    }
    // A default-constructed connection has no dossier open, so compose refuses before it reads any
    // proposition.
    TextView vue;
    const ResultatManager r = ImpressionsProposition::compose(sql::Connection(), 1, ImpressionsProposition::Forme::Lettre,
                                                              QDate(2024, 1, 1), vue);
    EXPECT_EQ(r.message, QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau "
                                        "fichier, ou d'en ouvrir un."));
}

// The expected strings show amounts rounded to the cent with trailing zeros dropped, a million
// written with no exponent or group separator, and a tiny negative amount printed as "0" with no
// sign.
TEST(ImpressionsMontants, ShortestFormToTheCent)
{
    EXPECT_EQ(ImpressionsProposition::montant(1350), QStringLiteral("1350"));
    EXPECT_EQ(ImpressionsProposition::montant(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(ImpressionsProposition::montant(874.99125), QStringLiteral("874.99"));
    EXPECT_EQ(ImpressionsProposition::montant(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(ImpressionsProposition::montant(1000000), QStringLiteral("1000000"));
    EXPECT_EQ(ImpressionsProposition::montant(-0.001), QStringLiteral("0"));
}
