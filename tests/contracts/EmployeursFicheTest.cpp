/*
 * Tests the employeurs functions that add, modify and delete an employer and count its contracts
 * and linked expenses; each takes the dossier path and returns a status with a message. The helper
 * colonnes joins twenty columns of one employer row with '|', so a single string comparison checks
 * every column written. The cases cover the columns written by a save, refusals for missing
 * fields, duplicates and a missing file, a dossier locked by another connection, and deletions
 * that remove contracts, links and templates while keeping the expenses.
 */
#include "contracts/EmployeursFiche.h"

#include "EmployeursTesting.h"

#include <gtest/gtest.h>

namespace {

// The text is read as UTF-8 so that accents and the special blanks in the cases arrive intact;
// fields other than these three keep FicheEmployeur's defaults.
FicheEmployeur fiche(const char *nom, const char *codePostal, const char *commune)
{
    FicheEmployeur f;
    f.nom = QString::fromUtf8(nom);
    f.codePostal = QString::fromUtf8(codePostal);
    f.commune = QString::fromUtf8(commune);
    return f;
}

// replace turns each newline in e_couleur into a backslash and n, so a stored "255,128,0" plus
// newline reads back as 255,128,0\n in the joined text.
QString colonnes(const TestDossier &dossier, int id)
{
    return dossier.scalarText(
        QStringLiteral("SELECT e_raison_sociale || '|' || e_adresse || '|' || e_codepostal || '|' || e_commune || '|' "
                       "|| e_email || '|' || e_interlocuteur || '|' || e_telephone || '|' || e_fax || '|' || "
                       "e_contratmodele_id || '|' || e_conventionne || '|' || e_latitude || '|' || e_longitude || '|' "
                       "|| e_no_siret || '|' || e_no_licence_spectacle || '|' || replace(e_couleur, char(10), '\\n') "
                       "|| '|' || e_guso || '|' || e_qualite_id || '|' || e_no_guso || '|' || e_code_ape || '|' || "
                       "e_prospect FROM employeurs WHERE e_id = ?;"),
        {id});
}

} // namespace

TEST(EmployerSave, NewEmployerWritesEveryColumn)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int modele = ajouteModele(dossier, QStringLiteral("Concert"), 1);
    FicheEmployeur f = fiche("Théâtre \"L'Ouest\"", "44000", "Nantes");
    // The address keeps its real newline, since colonnes escapes only e_couleur.
    f.adresse = QStringLiteral("3 rue\nBasse");
    f.email = QStringLiteral("a@b.fr");
    f.interlocuteur = QStringLiteral("Jo");
    f.telephone = QStringLiteral("02");
    f.fax = QStringLiteral("03");
    f.contratModeleId = modele;
    f.conventionne = false;
    f.latitude = 47.218371;
    f.longitude = -1.553621;
    f.siret = QStringLiteral("123");
    f.licenceSpectacle = QStringLiteral("L-2");
    f.couleur = QStringLiteral("255,128,0\n");
    f.guso = true;
    f.qualiteId = 4;
    f.numeroGuso = QStringLiteral("G9");
    f.ape = QStringLiteral("9001Z");
    const employeurs::ResultatEnregistrement r = employeurs::ajoute(dossier.path(), f);
    ASSERT_TRUE(r.enregistre()) << r.message.toStdString();
    // A save that succeeds carries an empty message.
    EXPECT_TRUE(r.message.isEmpty());
    const int id = dossier.scalarInt(QStringLiteral("SELECT MAX(e_id) FROM employeurs;"));
    // conventionne false reads as 0 and guso true as 1. The last field, e_prospect, reads 1
    // although the form never sets it.
    EXPECT_EQ(colonnes(dossier, id), QStringLiteral("Théâtre \"L'Ouest\"|3 rue\nBasse|44000|Nantes|a@b.fr|Jo|02|03|%1|0|"
                                                    "47.218371|-1.553621|123|L-2|255,128,0\\n|1|4|G9|9001Z|1")
                                         .arg(modele));
}

TEST(EmployerSave, RefusalsOfANewEmployer)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // This name is stored with a trailing blank, to check that stored names are also compared
    // without their surrounding blanks.
    ajouteEmployeur(dossier, QStringLiteral("Opéra"), QStringLiteral("75009"), QStringLiteral("Paris"));
    ajouteEmployeur(dossier, QStringLiteral("Ballet "), QStringLiteral("69002"), QStringLiteral("Lyon"));
    const int avant = dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;"));
    struct Case {
        const char *nom, *codePostal, *commune;
        employeurs::ResultatEnregistrement::Statut statut;
        const char *message;
    } cases[] = {
        {"", "75009", "Paris", employeurs::ResultatEnregistrement::ChampsManquants,
         "Veuillez renseigner l'enseigne et la commune."},
        {"Opéra", "75009", "", employeurs::ResultatEnregistrement::ChampsManquants,
         "Veuillez renseigner l'enseigne et la commune."},
        {"Opéra", "75009", "Paris", employeurs::ResultatEnregistrement::Doublon, "Cet établissement existe déjà..."},
        {"Inconnu", "", "Inconnue", employeurs::ResultatEnregistrement::Doublon, "Cet établissement existe déjà..."},
        // Blanks around a name are no part of it, typed or stored.
        {" \t\u00a0", "75009", "Paris", employeurs::ResultatEnregistrement::ChampsManquants,
         "Veuillez renseigner l'enseigne et la commune."},
        {"Opéra\u202f", "75009", "Paris", employeurs::ResultatEnregistrement::Doublon, "Cet établissement existe déjà..."},
        {"Ballet", "69002", "Lyon", employeurs::ResultatEnregistrement::Doublon, "Cet établissement existe déjà..."},
    };
    for (const Case &c : cases) {
        const employeurs::ResultatEnregistrement r = employeurs::ajoute(dossier.path(), fiche(c.nom, c.codePostal, c.commune));
        EXPECT_EQ(r.statut, c.statut) << c.nom << "/" << c.commune;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    // None of the refused cases added a row.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), avant);

    // An empty path is reported as AucunFichier, with its own message, even for a form that is
    // otherwise complete.
    const employeurs::ResultatEnregistrement sansFichier = employeurs::ajoute(QString(), fiche("A", "", "B"));
    EXPECT_EQ(sansFichier.statut, employeurs::ResultatEnregistrement::AucunFichier);
    EXPECT_EQ(sansFichier.message, QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un "
                                                  "nouveau fichier, ou d'en ouvrir un."));

    // The name goes without the blanks around it, the town as typed (blanks
    // are a town); an empty postcode is allowed; ids that name nothing are saved as 0.
    FicheEmployeur blancs = fiche("\tLe  Cargo ", "", " ");
    blancs.contratModeleId = 42;
    blancs.qualiteId = 42;
    ASSERT_TRUE(employeurs::ajoute(dossier.path(), blancs).enregistre());
    // Both ids of 42 read back as 0, and the town of one space is kept, which gives "00| |".
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_contratmodele_id || e_qualite_id || '|' || e_commune || '|' "
                                                "FROM employeurs WHERE e_raison_sociale = 'Le  Cargo';")),
              QStringLiteral("00| |"));
}

TEST(EmployerSave, ModificationHasNoDuplicateTestAndKeepsTheProspectFlag)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int modele = ajouteModele(dossier, QStringLiteral("Bal"), 1);
    ajouteEmployeur(dossier, QStringLiteral("Opéra"), QStringLiteral("75009"), QStringLiteral("Paris"));
    const int autre = ajouteEmployeur(dossier, QStringLiteral("Autre"), QStringLiteral("1"), QStringLiteral("X"), modele);
    // The prospect flag is set to 0 so that the row expected after the save can show it is kept.
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_prospect = 0 WHERE e_id = ?;"), {autre});

    // Renamed onto another employer: accepted; the template box unticked removes the template.
    FicheEmployeur f = fiche("Opéra", "75009", "Paris");
    f.qualiteId = 5;
    ASSERT_TRUE(employeurs::modifie(dossier.path(), autre, f).enregistre());
    // The form sets no other field, so the defaults are written: an empty address and contacts,
    // conventionne 1, both coordinates 0.0, colour 0,0,0 with a newline, guso 0 and qualite 5,
    // while e_prospect keeps its 0.
    EXPECT_EQ(colonnes(dossier, autre), QStringLiteral("Opéra||75009|Paris|||||0|1|0.0|0.0|||0,0,0\\n|0|5|||0"));

    // The seed employer can be modified.
    EXPECT_TRUE(employeurs::modifie(dossier.path(), 1, fiche("Inconnu", "", "Inconnue")).enregistre());
    // An empty name is refused and nothing changes; so is a name of blanks.
    EXPECT_EQ(employeurs::modifie(dossier.path(), autre, fiche("", "1", "X")).statut,
              employeurs::ResultatEnregistrement::ChampsManquants);
    EXPECT_EQ(employeurs::modifie(dossier.path(), autre, fiche("\u00a0 ", "1", "X")).statut,
              employeurs::ResultatEnregistrement::ChampsManquants);
    // Neither refusal changed the name written by the save above.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_id = ?;"), {autre}),
              QStringLiteral("Opéra"));
    // The blanks typed around the name are not stored.
    ASSERT_TRUE(employeurs::modifie(dossier.path(), autre, fiche(" Opéra Bastille\t", "75012", "Paris")).enregistre());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_raison_sociale FROM employeurs WHERE e_id = ?;"), {autre}),
              QStringLiteral("Opéra Bastille"));
    // An employer deleted meanwhile: the save says it failed.
    EXPECT_EQ(employeurs::modifie(dossier.path(), 999, fiche("A", "", "B")).statut,
              employeurs::ResultatEnregistrement::Echec);
}

TEST(EmployerSave, ABusyDossierReportsTheFailureAndKeepsItsRows)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int id = ajouteEmployeur(dossier, QStringLiteral("Avant"));
    sql::Connection autre(dossier.path());
    // An exclusive transaction on a second connection keeps the other connections from reading or
    // writing this SQLite file until it ends.
    ASSERT_TRUE(autre.exec(QStringLiteral("BEGIN EXCLUSIVE;")));
    const employeurs::ResultatEnregistrement ajout = employeurs::ajoute(dossier.path(), fiche("Nouveau", "", "Paris"));
    EXPECT_EQ(ajout.statut, employeurs::ResultatEnregistrement::Echec);
    EXPECT_EQ(ajout.message, QStringLiteral("L'enregistrement a échoué : le dossier est utilisé par un autre "
                                            "programme. Rien n'a été modifié."));
    EXPECT_EQ(employeurs::modifie(dossier.path(), id, fiche("Après", "", "Paris")).statut,
              employeurs::ResultatEnregistrement::Echec);
    // The deletion is refused the same way, with its own Echec status.
    EXPECT_EQ(employeurs::supprime(dossier.path(), id, true).statut, employeurs::ResultatSuppression::Echec);
    autre.exec(QStringLiteral("ROLLBACK;"));
    // After the rollback only the seed employer and "Avant" exist, and "Avant" still has its old
    // name.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(e_raison_sociale) FROM employeurs;")),
              QStringLiteral("Inconnu,Avant"));
}

TEST(EmployerDelete, WithoutContractsItsTemplatesGoAndNobodyNamesThem)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int e = ajouteEmployeur(dossier, QStringLiteral("Partant"));
    const int sien = ajouteModele(dossier, QStringLiteral("Le sien"), e);
    const int autreModele = ajouteModele(dossier, QStringLiteral("Autre"), 1);
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_contratmodele_id = ? WHERE e_id = ?;"), {sien, e});
    // "Utilisateur" names the template of the employer being deleted and must end with 0; "Garde"
    // names another template and must keep it.
    const int utilisateur = ajouteEmployeur(dossier, QStringLiteral("Utilisateur"), QString(), QStringLiteral("Paris"), sien);
    const int garde = ajouteEmployeur(dossier, QStringLiteral("Garde"), QString(), QStringLiteral("Paris"), autreModele);

    EXPECT_EQ(employeurs::nombreDeContrats(dossier.path(), e), 0);
    // With no contracts, a deletion asked without them still succeeds.
    EXPECT_TRUE(employeurs::supprime(dossier.path(), e, false).supprime());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), {e}), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles WHERE cm_id = ?;"), {sien}), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_id = ?;"),
                                {utilisateur}),
              0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_id = ?;"), {garde}),
              autreModele);

    // The seed employer is never deleted; nor is an id that no row has.
    EXPECT_EQ(employeurs::supprime(dossier.path(), 1, true).statut, employeurs::ResultatSuppression::Protege);
    EXPECT_EQ(employeurs::supprime(dossier.path(), 999, true).statut, employeurs::ResultatSuppression::Echec);
    // An empty path is reported as AucunFichier before the id is looked at.
    EXPECT_EQ(employeurs::supprime(QString(), e, true).statut, employeurs::ResultatSuppression::AucunFichier);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = 1;")), 1);
}

TEST(EmployerDelete, EverythingGoesWithItsContractsButTheExpenses)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    const int e = ajouteEmployeur(dossier, QStringLiteral("Partant"));
    const int reste = ajouteEmployeur(dossier, QStringLiteral("Reste"));
    const int c1 = ajouteContrat(dossier, e, 1, 12, 100, 80);
    const int c2 = ajouteContrat(dossier, e, 1, 12, 100, 80);
    const int conserve = ajouteContrat(dossier, reste, 1, 12, 100, 80);
    // Each expense names its contract as text in f_contrat_lie, on top of the link rows inserted
    // next.
    dossier.exec(QStringLiteral("INSERT INTO frais (f_id, f_categorie, f_montant, f_contrat_lie) VALUES (1, 1, 10, ?), "
                                "(2, 1, 20, ?), (3, 1, 30, ?);"),
                 {QString::number(c1), QString::number(c2), QString::number(conserve)});
    dossier.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, 1), (?, 2), (?, 3);"),
                 {c1, c2, conserve});
    const int sien = ajouteModele(dossier, QStringLiteral("Le sien"), e);
    // reste names e's template, which must be cleared to 0 when e and its templates go.
    dossier.exec(QStringLiteral("UPDATE employeurs SET e_contratmodele_id = ? WHERE e_id = ?;"), {sien, reste});

    EXPECT_EQ(employeurs::nombreDeContrats(dossier.path(), e), 2);
    // Only links to e's own contracts count: two for e and one for reste.
    EXPECT_EQ(employeurs::nombreDeFraisLies(dossier.path(), e), 2);
    EXPECT_EQ(employeurs::nombreDeFraisLies(dossier.path(), reste), 1);
    // Asked without its contracts ("Rien" is the screen's), nothing is deleted.
    EXPECT_EQ(employeurs::supprime(dossier.path(), e, false).statut, employeurs::ResultatSuppression::ContratsAttribues);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 3);

    // With true, c1 and c2 and their links go, while the contract conserve and its link to expense
    // 3 stay. All three expenses remain, and e's only template is gone.
    EXPECT_TRUE(employeurs::supprime(dossier.path(), e, true).supprime());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(c_id) FROM contrats;")), QString::number(conserve));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(frais_id) FROM contrats_frais;")),
              QStringLiteral("3"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 3);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_id = ?;"), {e}), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles;")), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id FROM employeurs WHERE e_id = ?;"), {reste}),
              0);
}

TEST(EmployerDelete, TheQuestionNamesTheContractsAndLinkedExpenses)
{
    // Every question ends with this text, whatever the counts.
    const QString suite = QStringLiteral(".\n\nSouhaitez-vous tout supprimer, ou ne rien faire ?");
    const struct {
        int contrats;
        int frais;
        const char *debut;
    } cas[] = {
        {1, 0, "1 contrat est attribué à cet employeur"},
        {3, 0, "3 contrats sont attribués à cet employeur"},
        {1, 1, "1 contrat est attribué à cet employeur, avec 1 frais lié (les frais eux-mêmes seront conservés)"},
        {2, 5, "2 contrats sont attribués à cet employeur, avec 5 frais liés (les frais eux-mêmes seront conservés)"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(employeurs::questionContratsAttribues(c.contrats, c.frais), QString::fromUtf8(c.debut) + suite)
            << c.contrats << " " << c.frais;
}
