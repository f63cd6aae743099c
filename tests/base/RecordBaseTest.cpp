/*
 * Checks the record base Ruvedovazavu, the Functions helpers, and the two annex parameter classes
 * Artiste and OuvrierTechnicien. With no file or a missing file, every query returns zero, null or
 * empty, and no file gets created. Fixed constants are checked apart from any file. Counts are
 * read from a dossier built from the reference tables, including a helper that writes beside an
 * open record. The annex tests compare the fixed thresholds and step tables of both annexes, then
 * show that a class built on a file still gives them.
 */
#include "base/AnnexeParametres.h"
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"

#include "ReferenceTables.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(RecordBase, WithoutFileEveryQueryMisses)
{
    // The extra parentheses make this an object built from an empty path. Without them the line
    // would declare a function.
    Ruvedovazavu record((QString()));
    EXPECT_FALSE(record.db().isOpen());
    EXPECT_EQ(record.compteLesEnregistrements(QStringLiteral("emplois")), 0);
    EXPECT_EQ(record.retrouveEmploiId(QStringLiteral("Artiste")), 0);
    EXPECT_TRUE(record.retrouveEmploiDepuisId(1).isNull());
    EXPECT_FALSE(record.retrouveDateOuvertureDroitsUtilisateur().isValid());
    EXPECT_TRUE(record.tousLesEmplois().isEmpty());
}

TEST(RecordBase, FixedValuesOfEveryRecord)
{
    Ruvedovazavu record;
    EXPECT_EQ(record.nombreHeuresMiniPourDossier(), 507);
    EXPECT_EQ(record.assimilationTravailSecuriteSociale(), 5);
    EXPECT_EQ(record.fondTransitoire(), 365);
    // Index 7 is the eighth month. mois gives capitals, moisEnMinuscules gives lowercase without
    // accents, and Functions::mois keeps its own lowercase list with accents.
    EXPECT_EQ(record.mois().first(), QStringLiteral("JANVIER"));
    EXPECT_EQ(record.mois().at(7), QStringLiteral("AOUT"));
    EXPECT_EQ(record.moisEnMinuscules().first(), QStringLiteral("janvier"));
    EXPECT_EQ(record.moisEnMinuscules().at(7), QStringLiteral("aout"));
    EXPECT_EQ(Functions::mois().at(11), QStringLiteral("décembre"));
    EXPECT_EQ(record.sexes(), QStringList({QStringLiteral("Mme"), QStringLiteral("Mlle"), QStringLiteral("Mr")}));
    EXPECT_EQ(record.numeroTelephonePoleEmploi(), QStringLiteral("3949"));
    EXPECT_EQ(record.monnaie(), QStringLiteral("€"));
    EXPECT_TRUE(record.fichierTravailParDefaut().endsWith(QStringLiteral("/Nuvra/Nuvra.tm4")));
    EXPECT_EQ(record.texteNoirGras().font().family(), QStringLiteral("Helvetica"));
    EXPECT_TRUE(record.texteNoirGras().font().bold());
    EXPECT_EQ(record.texteOrangeGras().foreground().color(), QColor::fromRgbF(0.0f, 0.5f, 0.5f));
    EXPECT_EQ(Functions::fileExtension(), QStringLiteral("tm4"));
}

TEST(RecordBase, AMissingPathIsNeverCreatedByReadingIt)
{
    TestDossier folder;
    const QString path = folder.filePath(QStringLiteral("nouveau.tm4"));
    {
        Ruvedovazavu record(path);
        EXPECT_FALSE(record.db().isOpen());
        EXPECT_EQ(record.cheminDuFichier(), path);
        EXPECT_EQ(record.compteLesEnregistrements(QStringLiteral("contrats")), 0);
        EXPECT_TRUE(record.retrouveNomUtilisateur().isNull());
    }
    EXPECT_EQ(Functions::recordsIn(QStringLiteral("contrats"), path), 0);
    // Even a write helper leaves a missing file absent.
    Functions::enregistreDatePreferee(QDate(2024, 1, 1), QStringLiteral("frais_debut"), path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(RecordBase, CountsAndSharedFileAccess)
{
    TestDossier dossier(referenceTablesSql());
    Ruvedovazavu record(dossier.path());
    EXPECT_EQ(record.compteLesEnregistrements(QStringLiteral("emplois")), 5);
    // A table that does not exist counts as 0 rather than failing.
    EXPECT_EQ(record.compteLesEnregistrements(QStringLiteral("absente")), 0);
    // A class-level helper works beside an open record object.
    EXPECT_EQ(Functions::recordsIn(QStringLiteral("fraistypes"), dossier.path()), 14);
    // Removes five of the fourteen rows, those with id above 10 and id 1, leaving 9. The record
    // that is already open then counts those 9.
    Functions::execSql(QStringLiteral("DELETE FROM fraistypes WHERE ft_id > 10; DELETE FROM fraistypes WHERE ft_id = 1;"),
                       dossier.path());
    EXPECT_EQ(record.compteLesEnregistrements(QStringLiteral("fraistypes")), 9);
    EXPECT_EQ(Functions::recordsIn(QStringLiteral("absente"), dossier.path()), 0);
}

TEST(AnnexParameters, FixedValuesOfBothAnnexes)
{
    Artiste artiste;
    OuvrierTechnicien ouvrier;
    EXPECT_EQ(artiste.periodeDeReference(), 319);
    EXPECT_EQ(ouvrier.periodeDeReference(), 304);
    EXPECT_EQ(artiste.periodeDeReference_2016(), 366);
    EXPECT_EQ(ouvrier.periodeDeReference_2016(), 366);
    EXPECT_EQ(artiste.heuresParJour(), 12);
    EXPECT_EQ(ouvrier.heuresParJour(), 8);
    EXPECT_EQ(artiste.palier4(), 675);
    EXPECT_EQ(ouvrier.palier4(), 707);
    EXPECT_EQ(artiste.palier4_2016(), 675);
    EXPECT_EQ(ouvrier.palier4_2016(), 675);
    // Each table has five steps. In the first two tables, the first field of the first step equals
    // periodeDeReference (319 and 304). Every table starts at 507 hours, the per-dossier minimum.
    // The last step's second field equals palier4: 675, 707, and 675 for the later tables.
    const TableauPaliers artiste2007 = {Palier{319, 507}, Palier{335, 531}, Palier{365, 579}, Palier{395, 627},
                                        Palier{425, 675}};
    const TableauPaliers ouvrier2007 = {Palier{304, 507}, Palier{335, 557}, Palier{365, 607}, Palier{395, 657},
                                        Palier{425, 707}};
    const TableauPaliers both2016 = {Palier{365, 507}, Palier{395, 549}, Palier{425, 591}, Palier{455, 633},
                                     Palier{485, 675}};
    EXPECT_EQ(artiste.tableauPaliers(), artiste2007);
    EXPECT_EQ(ouvrier.tableauPaliers(), ouvrier2007);
    EXPECT_EQ(artiste.tableauPaliers_2016(), both2016);
    EXPECT_EQ(ouvrier.tableauPaliers_2016(), both2016);
}

TEST(AnnexParameters, AFileGivenStillCarriesTheBaseValues)
{
    TestDossier dossier(referenceTablesSql());
    // Built on a file, the class opens it and also answers the record-base queries. The employment
    // label comes from the reference tables.
    Artiste artiste(dossier.path());
    EXPECT_TRUE(artiste.db().isOpen());
    EXPECT_EQ(artiste.periodeDeReference(), 319);
    EXPECT_EQ(artiste.nombreHeuresMiniPourDossier(), 507);
    EXPECT_EQ(artiste.retrouveEmploiUtilisateur(), QStringLiteral("Ouvrier"));
}
