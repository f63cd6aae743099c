/*
 * Tests of the Employeurs record against a real new dossier. They cover the duplicate check
 * (existanceEmployeur), the insertion (enregistreEmployeur) together with the defaults the schema
 * fills, the list of names, counts by contract template, and the approval flag update. A last test
 * covers behaviour with no file or a locked file. Every test starts from TestDossier::Nouveau,
 * which already holds the seed employer "Inconnu". The local helper fixes every field except name,
 * postcode and town, so the duplicate cases vary only the three fields that are compared.
 */
#include "contracts/Employeurs.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

namespace {

// Fixed address, e-mail, contact and phone, an empty fax, template 0 and approved true.
Employeurs employeur(const QString &path, const char *nom, const char *codePostal, const char *commune)
{
    return Employeurs(path, QString::fromUtf8(nom), QStringLiteral("1 rue de la Paix"), QString::fromUtf8(codePostal),
                      QString::fromUtf8(commune), QStringLiteral("contact@exemple.fr"), QStringLiteral("Mme Durand"),
                      QStringLiteral("01 02 03 04 05"), QStringLiteral(""), 0, true);
}

} // namespace

TEST(EmployerRecord, DuplicateTestComparesNamePostcodeAndTownExactly)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    ASSERT_TRUE(employeur(dossier.path(), "théâtre", "75001", "Paris").enregistreEmployeur());
    ASSERT_TRUE(employeur(dossier.path(), "L'Atelier \"du\" Soir", "69001", "Lyon").enregistreEmployeur());
    // Inserted through raw SQL, so the stored name keeps the blanks the class would trim. The
    // "Opéra" case still matches it, so the comparison ignores blanks around the stored name as
    // well.
    dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_codepostal, e_commune) "
                                "VALUES (' Opéra ', '75009', 'Paris');"));

    // Case and accents must match exactly. Spaces, a no-break space or a tab around the typed name
    // are ignored, but a blank after the town makes a different town. Quotes and apostrophes in a
    // name match normally.
    struct Case {
        const char *nom, *codePostal, *commune;
        bool doublon;
    } cases[] = {
        {"théâtre", "75001", "Paris", true},
        {"Théâtre", "75001", "Paris", false},   // another case is another name
        {"theatre", "75001", "Paris", false},   // and so are other accents
        {"théâtre", "75002", "Paris", false},
        {"théâtre", "75001", "Lyon", false},
        {"théâtre ", "75001", "Paris", true},   // blanks around a name are no part of it
        {"\u00a0théâtre\t", "75001", "Paris", true},
        {"Opéra", "75009", "Paris", true},       // stored as " Opéra " below
        {"Opéra", "75009", "Paris ", false},     // only the name goes without its blanks
        {"L'Atelier \"du\" Soir", "69001", "Lyon", true},
        {"Inconnu", "", "Inconnue", true},      // the seed row of every new dossier
        {"Inconnu", "", "Paris", false},
    };
    // Each case builds a new object, so no state from one check reaches the next.
    for (const Case &c : cases)
        EXPECT_EQ(employeur(dossier.path(), c.nom, c.codePostal, c.commune).existanceEmployeur(), c.doublon)
            << c.nom << " / " << c.codePostal << " / " << c.commune;
    // The e-mail and the address play no part.
    Employeurs autreContact(dossier.path(), QStringLiteral("théâtre"), QStringLiteral("ailleurs"), QStringLiteral("75001"),
                            QStringLiteral("Paris"), QStringLiteral("x@y.z"), QString(), QString(), QString(), 3, false);
    // This object differs in address, e-mail, template (3) and approval, yet it is still a
    // duplicate of "théâtre" / 75001 / Paris.
    EXPECT_TRUE(autreContact.existanceEmployeur());
}

TEST(EmployerRecord, InsertionWritesTheTenValuesAndLeavesTheRestToTheSchema)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The apostrophe and double quotes check that the texts reach the database intact; template 7
    // and unapproved check the two non-text values.
    Employeurs nouvel(dossier.path(), QStringLiteral("Compagnie d'O"), QStringLiteral("2 quai \"Nord\""),
                      QStringLiteral("13002"), QStringLiteral("Marseille"), QStringLiteral("o@cie.fr"),
                      QStringLiteral("Jean"), QStringLiteral("04 91"), QStringLiteral("04 92"), 7, false);
    ASSERT_TRUE(nouvel.enregistreEmployeur());
    // The SQL literal doubles the apostrophe to match the stored name "Compagnie d'O".
    const QString ligne = QStringLiteral("FROM employeurs WHERE e_raison_sociale = 'Compagnie d''O'");
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_adresse || '|' || e_codepostal || '|' || e_commune || '|' || "
                                                "e_email || '|' || e_interlocuteur || '|' || e_telephone || '|' || e_fax ")
                                 + ligne),
              QStringLiteral("2 quai \"Nord\"|13002|Marseille|o@cie.fr|Jean|04 91|04 92"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_contratmodele_id ") + ligne), 7);
    // Unapproved is stored as 0.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne ") + ligne), 0);
    // The columns below are never passed by the class, so their values come from the schema
    // defaults.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_couleur ") + ligne), QStringLiteral("0,0,0"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_qualite_id ") + ligne), 2);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_guso ") + ligne), 0);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT e_latitude + e_longitude ") + ligne), 0.0);
    // In SQLite, || with any NULL operand yields NULL, so getting "." proves all four numbers are
    // stored as empty strings.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_no_siret || e_no_licence_spectacle || e_no_guso || "
                                                "e_code_ape || '.' ")
                                 + ligne),
              QStringLiteral("."));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_prospect ") + ligne), 1);

    // A text the caller leaves absent is stored empty, so the duplicate test still finds the row.
    Employeurs sansCodePostal(dossier.path(), QStringLiteral("Sans CP"), QString(), QString(), QStringLiteral("Nantes"),
                              QString(), QString(), QString(), QString(), 0, true);
    ASSERT_TRUE(sansCodePostal.enregistreEmployeur());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_codepostal IS NULL "
                                               "OR e_adresse IS NULL OR e_fax IS NULL;")),
              0);
    EXPECT_TRUE(sansCodePostal.existanceEmployeur());

    // The name goes without the blanks typed around it; the other texts as typed.
    Employeurs blancs(dossier.path(), QStringLiteral("\u00a0Le Cargo "), QStringLiteral(" 3 rue "), QString(),
                      QStringLiteral("Caen "), QString(), QString(), QString(), QString(), 0, true);
    // The name is already trimmed on the object, before any save: the leading no-break space and
    // the trailing space are gone.
    EXPECT_EQ(blancs.raisonSociale(), QStringLiteral("Le Cargo"));
    ASSERT_TRUE(blancs.enregistreEmployeur());
    // MAX(e_id) picks the row just inserted. Its address and town keep the blanks they were typed
    // with.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT e_raison_sociale || '|' || e_adresse || '|' || e_commune "
                                                "FROM employeurs WHERE e_id = (SELECT MAX(e_id) FROM employeurs);")),
              QStringLiteral("Le Cargo| 3 rue |Caen "));
}

TEST(EmployerRecord, NamesComeInTheDataFileByteOrder)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    Employeurs table(dossier.path());
    // A new dossier lists only its seed name.
    EXPECT_EQ(table.tousLesEmployeurs(), QStringList{QStringLiteral("Inconnu")});
    for (const char *nom : {"bob", "Zed", "Émile", "alice"})
        ASSERT_TRUE(employeur(dossier.path(), nom, "", "Paris").enregistreEmployeur());
    // Byte order puts uppercase before lowercase ('Z' is 0x5A, 'a' is 0x61). "Émile" comes last
    // because its UTF-8 bytes start above 0x7F.
    EXPECT_EQ(table.tousLesEmployeurs(), (QStringList{QStringLiteral("Inconnu"), QStringLiteral("Zed"),
                                                      QStringLiteral("alice"), QStringLiteral("bob"),
                                                      QStringLiteral("Émile")}));
}

TEST(EmployerRecord, CountByTemplateAndApprovalFlag)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    int numero = 0;
    // E1 to E4 get ids 2 to 5 because the seed row holds id 1; their templates are 3, 3, 5 and 0.
    for (int modele : {3, 3, 5, 0})
        ASSERT_TRUE(Employeurs(dossier.path(), QStringLiteral("E%1").arg(++numero), QString(), QString(),
                               QStringLiteral("Paris"), QString(), QString(), QString(), QString(), modele, true)
                        .enregistreEmployeur());
    Employeurs table(dossier.path());
    EXPECT_EQ(table.compteLesEmployeursParModeleDeContrat(3), 2);
    EXPECT_EQ(table.compteLesEmployeursParModeleDeContrat(5), 1);
    EXPECT_EQ(table.compteLesEmployeursParModeleDeContrat(9), 0);
    EXPECT_EQ(table.compteLesEmployeursParModeleDeContrat(0), 2);  // the seed row and E4 have none

    // Id 2 is E1. The flag is set to 0 and then back to 1, and each call reports true.
    EXPECT_TRUE(table.enregistreLesCochesPourId(2, 0));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne FROM employeurs WHERE e_id = 2;")), 0);
    EXPECT_TRUE(table.enregistreLesCochesPourId(2, 1));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT e_conventionne FROM employeurs WHERE e_id = 2;")), 1);
    // An id no row has changes nothing.
    EXPECT_FALSE(table.enregistreLesCochesPourId(99, 0));
    // With id 2 back at 1 and the id 99 call changing nothing, no row is left at 0.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs WHERE e_conventionne = 0;")), 0);
}

TEST(EmployerRecord, WithoutAFileEverythingReadsEmptyAndNothingIsWritten)
{
    // A default object reads as an empty but non-null name, template 0 and approved.
    Employeurs vide;
    EXPECT_EQ(vide.raisonSociale(), QStringLiteral(""));
    EXPECT_FALSE(vide.raisonSociale().isNull());
    EXPECT_EQ(vide.contratModeleId(), 0);
    EXPECT_TRUE(vide.conventionne());

    // An empty path means there is no file: reads come back empty, zero or false, and both writes
    // report false.
    Employeurs sansFichier(QStringLiteral(""), QStringLiteral("A"), QString(), QString(), QStringLiteral("B"),
                           QString(), QString(), QString(), QString(), 0, true);
    EXPECT_FALSE(sansFichier.existanceEmployeur());
    EXPECT_FALSE(sansFichier.enregistreEmployeur());
    EXPECT_TRUE(sansFichier.tousLesEmployeurs().isEmpty());
    EXPECT_EQ(sansFichier.compteLesEmployeursParModeleDeContrat(0), 0);
    EXPECT_FALSE(sansFichier.enregistreLesCochesPourId(1, 0));

    // A dossier another program holds locked: the insertion reports its failure.
    TestDossier dossier{TestDossier::Nouveau{}};
    // A second connection holds an exclusive SQLite transaction, so the object's own writes cannot
    // take the lock.
    sql::Connection autre(dossier.path());
    ASSERT_TRUE(autre.exec(QStringLiteral("BEGIN EXCLUSIVE;")));
    Employeurs bloque(dossier.path(), QStringLiteral("A"), QString(), QString(), QStringLiteral("B"), QString(),
                      QString(), QString(), QString(), 0, true);
    EXPECT_FALSE(bloque.enregistreEmployeur());
    EXPECT_FALSE(bloque.enregistreLesCochesPourId(1, 0));
    // Releases the lock taken at the start of this block.
    autre.exec(QStringLiteral("ROLLBACK;"));
}
