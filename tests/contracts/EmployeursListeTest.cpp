/*
 * Checks the read side of employers: listed rows with their contract counts, a single employer by
 * id, pie slices of summed gross salaries per name, and one employer's totals with the grid built
 * from them. It also covers the lenient reading and exact writing of stored colours, and sorting
 * by stored descriptors. Tests build dossiers with the TestDossier helpers and compare what comes
 * back; the colour and sort tests need no file. Missing or unreadable dossiers give empty lists or
 * no value.
 */
#include "contracts/EmployeursListe.h"

#include "EmployeursTesting.h"

#include <gtest/gtest.h>

TEST(EmployerList, RowsCarryEveryColumnAndTheirContractCount)
{
    // Holds the seed row 'Inconnu'/'Inconnue' as id 1.
    TestDossier dossier{TestDossier::Nouveau{}};
    const int zed = ajouteEmployeur(dossier, QStringLiteral("Zed"), QStringLiteral("69001"), QStringLiteral("Lyon"));
    // Only a name is given, so every other column keeps its default.
    const int alice = ajouteEmployeur(dossier, QStringLiteral("alice"));
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_couleur = '12,34,56\n', e_guso = 1, e_qualite_id = 4, "
                                "e_no_guso = 'G1', e_code_ape = '9001Z', e_no_siret = 'S', e_latitude = 45.5, "
                                "e_conventionne = 0, e_contratmodele_id = 3 WHERE e_id = ?;"),
                 {zed});
    // Texts an older writer left NULL read as empty texts.
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_email = NULL, e_fax = NULL WHERE e_id = ?;"), {alice});
    // The arguments after the employer are days, hours, gross and net, as the totals test below
    // sums them. Only the number of contracts matters here.
    ajouteContrat(dossier, zed, 1, 12, 100, 80);
    ajouteContrat(dossier, zed, 2, 24, 200, 160);

    const QList<EmployerListRow> rows = employeurs::listeLesEmployeurs(dossier.path());
    // The three rows are the seed, Zed and alice.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].enseigne, QStringLiteral("Inconnu"));
    EXPECT_EQ(rows[1].enseigne, QStringLiteral("Zed"));
    EXPECT_EQ(rows[2].enseigne, QStringLiteral("alice"));

    const EmployerListRow &z = rows[1];
    EXPECT_EQ(z.id, zed);
    EXPECT_EQ(z.totalContrats, 2);
    // The key 'Is Prospect' gives the contract count, as text.
    EXPECT_EQ(z.valeur(QStringLiteral("Is Prospect")), QStringLiteral("2"));
    EXPECT_EQ(z.commune, QStringLiteral("Lyon"));
    EXPECT_EQ(z.codePostal, QStringLiteral("69001"));
    EXPECT_EQ(z.couleur, QStringLiteral("12,34,56\n"));
    EXPECT_EQ(z.isGuso, 1);
    EXPECT_EQ(z.qualiteId, 4);
    EXPECT_EQ(z.numeroGuso, QStringLiteral("G1"));
    EXPECT_EQ(z.ape, QStringLiteral("9001Z"));
    EXPECT_EQ(z.siret, QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(z.latitude, 45.5);
    EXPECT_EQ(z.conventionne, 0);
    EXPECT_EQ(z.contratModeleId, 3);

    const EmployerListRow &a = rows[2];
    // An employer with no contracts has a count of 0, not a missing value.
    EXPECT_EQ(a.totalContrats, 0);
    EXPECT_FALSE(a.email.isNull());
    EXPECT_EQ(a.email, QStringLiteral(""));
    EXPECT_EQ(a.fax, QStringLiteral(""));

    // Id 1 is the seed row.
    const std::optional<EmployerListRow> un = employeurs::employeur(dossier.path(), 1);
    ASSERT_TRUE(un.has_value());
    EXPECT_EQ(un->commune, QStringLiteral("Inconnue"));
    EXPECT_FALSE(employeurs::employeur(dossier.path(), 99).has_value());

    // No path, or a file that is not there, gives an empty list, and the missing file is not
    // created.
    EXPECT_TRUE(employeurs::listeLesEmployeurs(QString()).isEmpty());
    EXPECT_TRUE(employeurs::listeLesEmployeurs(dossier.filePath(QStringLiteral("absent.tm4"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("absent.tm4"))));
}

TEST(EmployerList, PieHasOneSlicePerNameWithContracts)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int a1 = ajouteEmployeur(dossier, QStringLiteral("A"), QStringLiteral("75001"));
    // Same name as a1 at another postcode, so the two merge into one slice.
    const int a2 = ajouteEmployeur(dossier, QStringLiteral("A"), QStringLiteral("13001"), QStringLiteral("Marseille"));
    const int b = ajouteEmployeur(dossier, QStringLiteral("B"));
    ajouteEmployeur(dossier, QStringLiteral("Sans contrat"));
    const int gratuit = ajouteEmployeur(dossier, QStringLiteral("Bénévole"));
    ajouteContrat(dossier, a1, 1, 12, 100, 80);
    ajouteContrat(dossier, a2, 1, 12, 50, 40);
    // 0.1 + 0.2 gross with 0 net: the slice takes the gross.
    ajouteContrat(dossier, b, 1, 12, 0.1 + 0.2, 0);
    ajouteContrat(dossier, gratuit, 1, 12, 0, 0);

    const QList<LabelAmountRecord> tranches = employeurs::donneesDuCamembert(dossier.path());
    // The slices are A with 100 + 50 = 150 of gross, then B and Bénévole. 'Sans contrat' and the
    // seed have no contract and get no slice.
    ASSERT_EQ(tranches.size(), 3);
    EXPECT_EQ(tranches[0].label, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(*tranches[0].amount, 150.0);
    EXPECT_EQ(tranches[1].label, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(*tranches[1].amount, 0.1 + 0.2);  // held in double precision
    EXPECT_EQ(tranches[2].label, QStringLiteral("Bénévole"));
    EXPECT_TRUE(employeurs::trancheVisible(tranches[0]));
    EXPECT_FALSE(employeurs::trancheVisible(tranches[2]));  // a slice of 0: neither label nor legend
    // No dossier gives no slice.
    EXPECT_TRUE(employeurs::donneesDuCamembert(QString()).isEmpty());
}

TEST(EmployerList, CumulsOfOneEmployer)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int e = ajouteEmployeur(dossier, QStringLiteral("Opéra"));
    const int autre = ajouteEmployeur(dossier, QStringLiteral("Autre"));
    // 5 + 7 = 12 days, 60 + 84 = 144 hours, 1000.25 + 234.25 = 1234.5 gross and 800.125 + 187.125
    // = 987.25 net. The other employer's contract is left out.
    ajouteContrat(dossier, e, 5, 60, 1000.25, 800.125);
    ajouteContrat(dossier, e, 7, 84, 234.25, 187.125);
    ajouteContrat(dossier, autre, 1, 12, 99, 77);

    const std::optional<CumulsEmployeur> lus = employeurs::cumulsPour(dossier.path(), e);
    ASSERT_TRUE(lus.has_value());
    const CumulsEmployeur c = *lus;
    EXPECT_EQ(c.jours, 12);
    EXPECT_EQ(c.heures, 144);
    EXPECT_DOUBLE_EQ(c.salairesBruts, 1234.5);
    EXPECT_DOUBLE_EQ(c.salairesNets, 987.25);

    const QList<LabelAmountRecord> grille = employeurs::grilleDesCumuls(c);
    // Counts come first, then sums, with the flag set on the two counts only.
    const QList<LabelAmountRecord> attendu = {{QStringLiteral("Journées"), 12.0, true},
                                              {QStringLiteral("Heures"), 144.0, true},
                                              {QStringLiteral("Salaires bruts"), 1234.5, false},
                                              {QStringLiteral("Salaires nets"), 987.25, false}};
    EXPECT_EQ(grille, attendu);

    // An employer without contracts, or an id no employer has, sums to 0.
    const CumulsEmployeur vide =
        employeurs::cumulsPour(dossier.path(), ajouteEmployeur(dossier, QStringLiteral("V"))).value();
    EXPECT_EQ(vide.jours + vide.heures, 0);
    EXPECT_EQ(vide.salairesBruts + vide.salairesNets, 0.0);
    // Id 0 belongs to no employer, yet it yields zero totals rather than no value.
    EXPECT_EQ(employeurs::cumulsPour(dossier.path(), 0).value().jours, 0);

    // Sums that cannot be read are no figures, never zeros: hours past what
    // a sum carries (a damaged file), a dossier gone.
    ajouteContrat(dossier, autre, 1, 12, 99, 77);
    // Both contracts of 'autre' now claim the largest 64-bit count, so their sum overflows.
    // SQLite's sum() fails on integer overflow, and the totals come back empty.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = 9223372036854775807 WHERE c_employeur_id = ?;"),
                 {autre});
    EXPECT_FALSE(employeurs::cumulsPour(dossier.path(), autre).has_value());
    // Empty totals make the same grid as no computation at all.
    EXPECT_EQ(employeurs::grilleDesCumuls(employeurs::cumulsPour(dossier.path(), autre)),
              employeurs::grilleDesCumuls());
    // A dossier file that is not there gives no totals.
    EXPECT_FALSE(employeurs::cumulsPour(dossier.filePath(QStringLiteral("parti.tm4")), e).has_value());

    // Before the first computation: the four labels without amounts.
    const QList<LabelAmountRecord> initiale = employeurs::grilleDesCumuls();
    ASSERT_EQ(initiale.size(), 4);
    EXPECT_EQ(initiale[0].label, QStringLiteral("Journées"));
    EXPECT_EQ(initiale[3].label, QStringLiteral("Salaires nets"));
    for (const LabelAmountRecord &r : initiale)
        EXPECT_FALSE(r.amount.has_value()) << r.label.toStdString();
}

TEST(EmployerList, StoredColoursReadLeniently)
{
    // Each stored text is paired with the colour it must read as. Missing parts read 0, and only a
    // part's leading digits count, with spaces around it ignored. Values are clamped to 0–255 and
    // parts past the third are dropped, so '300,-5,7' gives 255, 0, 7.
    struct Case {
        const char *stocke;
        int r, g, b;
    } cases[] = {
        {"12,34,56\n", 12, 34, 56}, {"0,0,0", 0, 0, 0},       {"255,255,255", 255, 255, 255},
        {"", 0, 0, 0},              {"255,128", 255, 128, 0}, {"abc,def,ghi", 0, 0, 0},
        {"12abc, 34 ,56", 12, 34, 56}, {"300,-5,7", 255, 0, 7}, {"1,2,3,4", 1, 2, 3},
    };
    for (const Case &c : cases) {
        const QColor couleur = employeurs::couleurDepuisTexte(QString::fromUtf8(c.stocke));
        EXPECT_EQ(couleur, QColor(c.r, c.g, c.b)) << c.stocke;
        // Every colour read is opaque.
        EXPECT_EQ(couleur.alpha(), 255);
    }
    // The red channel is the exact 8-bit value, 12/255 as a fraction.
    EXPECT_NEAR(employeurs::couleurDepuisTexte(QStringLiteral("12,34,56\n")).redF(), 12.0 / 255, 1e-4);
}

TEST(EmployerList, FormColourIsWrittenWithALineFeedAndRoundedHalvesUp)
{
    // 0.5 × 255 = 127.5 is written as 128, so halves round up. Every written colour ends with a
    // line feed.
    EXPECT_EQ(employeurs::texteDeCouleur(QColor::fromRgbF(1.0f, 0.5f, 0.0f)), QStringLiteral("255,128,0\n"));
    EXPECT_EQ(employeurs::texteDeCouleur(QColor(Qt::black)), QStringLiteral("0,0,0\n"));
    // Every colour the well can give comes back as it was stored.
    for (int v = 0; v < 256; ++v) {
        // Builds one colour per v; v = 7 gives '7,248,3\n'. Reading then writing must give the
        // same text back.
        const QString stocke = QStringLiteral("%1,%2,%3\n").arg(v).arg(255 - v).arg(v / 2);
        ASSERT_EQ(employeurs::texteDeCouleur(employeurs::couleurDepuisTexte(stocke)), stocke);
    }
    // Other colour models are converted first.
    EXPECT_EQ(employeurs::texteDeCouleur(QColor::fromHsv(0, 255, 255)), QStringLiteral("255,0,0\n"));
}

TEST(EmployerList, SortFollowsTheStoredDescriptors)
{
    // Builds a row with only the fields the descriptors below can use.
    auto ligne = [](int id, const char *nom, const char *commune, int contrats) {
        EmployerListRow row;
        row.id = id;
        row.enseigne = QString::fromUtf8(nom);
        row.commune = QString::fromUtf8(commune);
        row.totalContrats = contrats;
        return row;
    };
    // The counts are 0, 10, 9, 2 and 10, and the names mix case and accents.
    const QList<EmployerListRow> depart = {ligne(1, "Inconnu", "Inconnue", 0), ligne(2, "Zed", "Lyon", 10),
                                           ligne(3, "alice", "Paris", 9), ligne(4, "Émile", "lyon", 2),
                                           ligne(5, "bob", "Évry", 10)};
    auto ids = [](const QList<EmployerListRow> &rows) {
        QList<int> r;
        for (const EmployerListRow &row : rows)
            r.append(row.id);
        return r;
    };
    // Each case pairs descriptors, given as (key, ascending), with the expected ids. By name
    // ascending: alice, bob, Émile, Inconnu, Zed. By count descending: 10, 10, 9, 2, 0, with the
    // tens in start order 2 then 5. By commune then name descending: Évry, Inconnue, the Lyon rows
    // as Zed then Émile, then Paris. An unknown key leaves the start order.
    struct Case {
        prefs::SortDescriptors ordre;
        QList<int> attendu;
    } cases[] = {
        {{}, {1, 2, 3, 4, 5}},
        {{{QStringLiteral("Enseigne"), true}}, {3, 5, 4, 1, 2}},  // accents and case as a French reader expects
        {{{QStringLiteral("Enseigne"), false}}, {2, 1, 4, 5, 3}},
        {{{QStringLiteral("Is Prospect"), false}}, {2, 5, 3, 4, 1}},  // counts compare as numbers, ties keep order
        {{{QStringLiteral("Commune"), true}, {QStringLiteral("Enseigne"), false}}, {5, 1, 2, 4, 3}},
        {{{QStringLiteral("Inconnue"), true}}, {1, 2, 3, 4, 5}},
    };
    // Each case sorts its own copy of the starting rows.
    for (const Case &c : cases) {
        QList<EmployerListRow> rows = depart;
        employeurs::trie(rows, c.ordre);
        EXPECT_EQ(ids(rows), c.attendu) << (c.ordre.isEmpty() ? "" : c.ordre.first().key.toStdString());
    }
}
