/*
 * Checks how Profil reads the user row of a test dossier, writes single fields back, and keeps
 * passwords in a credential store instead of the file. Each test gets a fresh dossier with one
 * user row from TestDossier::Nouveau plus two added columns, and an in-memory store that lives as
 * long as the fixture. Reads go through the static initDepuisLaTableV4 or initDepuisLaTable, and
 * writes go through a Profil built on the path. A write never refreshes the object's own fields,
 * so the tests read values back through a new profile or direct SQL.
 */
#include "base/CredentialStore.h"
#include "base/Profil.h"

#include "QtPrinters.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A new dossier once opened: the columns the opening adds are there.
class ProfilTest : public ::testing::Test {
protected:
    ProfilTest()
    {
        dossier.exec(QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_rib_iban VARCHAR DEFAULT '';"
                                    "ALTER TABLE utilisateur ADD COLUMN u_pas REAL DEFAULT 0;"));
    }
    // Declared before scope, so the store exists when scope takes its address and is destroyed
    // only after scope is.
    InMemoryCredentialStore store;
    CredentialStoreScope scope{&store};
    // Seeds the row with emploi id 3 and civilite id 2, which the reading test expects to resolve
    // to the labels Technicien and Mlle.
    TestDossier dossier{TestDossier::Nouveau{.emploiId = 3, .civiliteId = 2, .prenom = QStringLiteral("Léa"),
                                             .nom = QStringLiteral("Marchand")}};
};

} // namespace

TEST_F(ProfilTest, ReadersFillTheirFieldsAndLabels)
{
    // The V4 reader fills every field, including the labels looked up from the ids and the
    // periodicity. The password comes from the store, which is empty here.
    const auto full = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_EQ(full->nom(), QStringLiteral("Marchand"));
    EXPECT_EQ(full->prenom(), QStringLiteral("Léa"));
    EXPECT_EQ(full->emploiLibelle(), QStringLiteral("Technicien"));
    EXPECT_EQ(full->civiliteLibelle(), QStringLiteral("Mlle"));
    EXPECT_EQ(full->aePeriodicity(), 3);
    EXPECT_EQ(full->pePassword(), QStringLiteral(""));

    EXPECT_TRUE(full->saveAePeriodicity(1));
    EXPECT_TRUE(full->saveRibIban(QStringLiteral("FR76 3000 4000")));
    EXPECT_TRUE(full->saveWebsite(QStringLiteral("https://exemple.fr")));
    EXPECT_EQ(full->aePeriodicity(), 3) << "a save leaves the fields as read";
    // A fresh read is needed to see the saved values, because the object above keeps what it first
    // read.
    const auto again = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_EQ(again->aePeriodicity(), 1);
    EXPECT_EQ(again->ribIban(), QStringLiteral("FR76 3000 4000"));

    // The older reader fills only part of the row: the fields it skips stay null or zero even
    // though the saves above wrote them.
    const auto partial = Profil::initDepuisLaTable(dossier.path());
    EXPECT_EQ(partial->nom(), QStringLiteral("Marchand"));
    EXPECT_TRUE(partial->ribIban().isNull());
    EXPECT_TRUE(partial->website().isNull());
    EXPECT_EQ(partial->aePeriodicity(), 0);
}

TEST_F(ProfilTest, NullColumnsReadAsMissValues)
{
    // Each NULL checks one kind of miss: text, integer, real and date columns, plus an emploi id
    // with no matching row.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_nom = NULL, u_adresse = NULL, u_nbre_enfants = NULL, "
                                "u_srj_valide = NULL, u_naissance = NULL, u_emploi_id = 99 WHERE u_id = 1;"));
    const auto profil = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_TRUE(profil->nom().isNull());
    EXPECT_TRUE(profil->adresse().isNull());
    EXPECT_EQ(profil->nombreEnfants(), 0);
    EXPECT_DOUBLE_EQ(profil->srjValide(), 0.0);
    EXPECT_FALSE(profil->dateDeNaissance().isValid());
    // An emploi id that matches no row gives a null label rather than an error.
    EXPECT_TRUE(profil->emploiLibelle().isNull());

    dossier.exec(QStringLiteral("DELETE FROM utilisateur;"));
    // With no user row the reader still returns a profile, but its fields are null.
    const auto missing = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_TRUE(missing->prenom().isNull());
    EXPECT_FALSE(missing->saveFirstName(QStringLiteral("X"))) << "no row, nothing written";
}

TEST_F(ProfilTest, UnreadProfileAndSavesWithoutFile)
{
    // A default-built profile has no path: its strings start empty but not null, its birth date
    // starts at today, and its saves fail.
    Profil unread;
    EXPECT_EQ(unread.nom(), QStringLiteral(""));
    EXPECT_FALSE(unread.nom().isNull());
    EXPECT_EQ(unread.dateDeNaissance(), QDate::currentDate());
    EXPECT_TRUE(unread.website().isNull());
    EXPECT_FALSE(unread.saveLastName(QStringLiteral("Durand")));

    // A profile built on a path reads nothing but can write, so its own first name stays empty
    // after the save.
    Profil writer(dossier.path());
    EXPECT_TRUE(writer.saveFirstName(QStringLiteral("Anne-Sophie")));
    EXPECT_EQ(writer.prenom(), QStringLiteral(""));
    EXPECT_EQ(Profil::initDepuisLaTable(dossier.path())->prenom(), QStringLiteral("Anne-Sophie"));
}

TEST_F(ProfilTest, NewPeriodFiguresAreRoundedToTheCent)
{
    Profil writer(dossier.path());
    // Worked rounding: 52.456 is stored as 52.46 and 31.004 as 31.00. The date is stored as text
    // with a midnight time and milliseconds.
    EXPECT_TRUE(writer.majNouvellePeriodeDu(QDate(2016, 8, 1), 52.456, 31.004));
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_srj_valide FROM utilisateur;")), 52.46);
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 31.00);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_date_debut_dossier FROM utilisateur;")),
              QStringLiteral("2016-08-01 00:00:00.000"));
    EXPECT_TRUE(writer.saveDob(QDate(1985, 2, 28)));
    EXPECT_EQ(Profil::initDepuisLaTable(dossier.path())->dateDeNaissance(), QDate(1985, 2, 28));
}

// The rate of tax withheld is a percentage: another would make the dossier
// refuse to open, so it is not written.
TEST_F(ProfilTest, TheRateWithheldIsWrittenOnlyFrom0To100)
{
    Profil writer(dossier.path());
    const QString lu = QStringLiteral("SELECT u_pas FROM utilisateur;");
    // Each case pairs a rate with whether savePas should accept it. The bounds 0 and 100 are
    // accepted. Values just outside them, a huge value, infinity and NaN are refused.
    const struct {
        double taux;
        bool ecrit;
    } cas[] = {{0, true}, {12.5, true}, {100, true}, {-0.01, false}, {100.01, false}, {1e14, false},
               {std::numeric_limits<double>::infinity(), false}, {std::nan(""), false}};
    // Tracks the last accepted rate. For example, after 100 is written, the refused -0.01 must
    // leave 100 in the column, not 0.
    double stocke = 0;
    for (const auto &c : cas) {
        // Labels any failure with the rate being tried.
        SCOPED_TRACE(c.taux);
        EXPECT_EQ(writer.savePas(c.taux), c.ecrit);
        if (c.ecrit)
            stocke = c.taux;
        EXPECT_EQ(dossier.scalarDouble(lu), stocke);
    }
}

TEST_F(ProfilTest, PhotoPathIsStoredAsWritten)
{
    Profil writer(dossier.path());
    // The file name has a space, an apostrophe and an accent, so the test shows the path reaches
    // the column intact. No file exists at that path.
    const QString path = dossier.filePath(QStringLiteral("photo d'identité.png"));
    EXPECT_TRUE(writer.ajouteUnePhoto(path));
    EXPECT_TRUE(writer.photoImage().isNull()) << "not a readable image";
    EXPECT_EQ(Profil::initDepuisLaTable(dossier.path())->photoPath(), path);
    EXPECT_TRUE(writer.supprimeLaPhoto());
    // After removal, photoImage returns an image that is not null, although no photo path is
    // stored.
    EXPECT_FALSE(writer.photoImage().isNull());
    EXPECT_EQ(Profil::initDepuisLaTable(dossier.path())->photoPath(), QStringLiteral(""));
}

TEST_F(ProfilTest, PasswordsLiveInTheCredentialStoreNeverInTheFile)
{
    Profil writer(dossier.path());
    EXPECT_TRUE(writer.savePePassword(QStringLiteral("secret pôle")));
    EXPECT_TRUE(writer.saveAePassword(QStringLiteral("siret'pass")));
    // One concatenation checks all three password columns at once.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_poleemploi_password || u_conges_password || u_ae_password FROM utilisateur;")),
              QStringLiteral(""));
    const auto read = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_EQ(read->pePassword(), QStringLiteral("secret pôle"));
    EXPECT_EQ(read->aePassword(), QStringLiteral("siret'pass"));
    EXPECT_EQ(read->csPassword(), QStringLiteral(""));
    // Two saved passwords give two store entries. Saving an empty string removes the entry instead
    // of storing an empty value.
    EXPECT_EQ(store.size(), 2);
    EXPECT_TRUE(writer.saveAePassword(QString()));
    EXPECT_EQ(store.size(), 1);

    // Another dossier does not see these passwords.
    TestDossier other{TestDossier::Nouveau{}};
    // The second dossier gets the same two columns as the fixture, so its path is the main
    // difference from the first dossier.
    other.exec(QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_rib_iban VARCHAR DEFAULT '';"
                              "ALTER TABLE utilisateur ADD COLUMN u_pas REAL DEFAULT 0;"));
    EXPECT_EQ(Profil::initDepuisLaTableV4(other.path())->pePassword(), QStringLiteral(""));
}

TEST_F(ProfilTest, PasswordsOfEarlierFilesMoveToTheStore)
{
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_poleemploi_password = 'ancien', u_conges_password = 'cs' WHERE u_id = 1;"));
    // Reading with the V4 reader moves the old column values into the store and blanks the
    // columns. The second read shows the values are now served from the store.
    const auto read = Profil::initDepuisLaTableV4(dossier.path());
    EXPECT_EQ(read->pePassword(), QStringLiteral("ancien"));
    EXPECT_EQ(read->csPassword(), QStringLiteral("cs"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_poleemploi_password || u_conges_password FROM utilisateur;")),
              QStringLiteral(""));
    EXPECT_EQ(Profil::initDepuisLaTableV4(dossier.path())->pePassword(), QStringLiteral("ancien"));

    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_ae_password = 'à déplacer' WHERE u_id = 1;"));
    // Performs the same move without building a profile.
    Profil::movePasswordsToCredentialStore(dossier.path());
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_ae_password FROM utilisateur;")), QStringLiteral(""));
    EXPECT_EQ(Profil::initDepuisLaTableV4(dossier.path())->aePassword(), QStringLiteral("à déplacer"));
}
