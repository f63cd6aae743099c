// Damaged values in a dossier, as the commands meet them: a number stored as
// infinite, an amount no form takes, or hours no contract holds, is refused
// by every reading command; an amount stored as 'NaN' counts 0 and says so;
// a NUL stored in a name never reaches the output, nor does a line break or a
// tab make a line or a column of its own; and the refusals of the CSV export
// and of the import are French.
#include "DevtoolProcess.h"
#include "EcritureInterrompue.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Hashes the whole file with SHA-256 so that a test can prove a dossier or journal was not changed
// by even one byte; a file that cannot be opened gives an empty array, so two missing files
// compare equal.
QByteArray empreinte(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// Returns the raw bytes, not a QString, so that a NUL or a stray UTF-8 sequence in an exported CSV
// stays visible to the checks; an unreadable file gives an empty array.
QByteArray octets(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The commands that print or export the dossier's amounts, with the arguments
// they need besides it (every reading command opens the dossier alike).
QList<QStringList> commandesDeLecture(const QString &d, const QString &csv)
{
    // Turns a list of C strings into a QStringList so that each command's option pairs can be
    // appended after the dossier path.
    const auto l = [](std::initializer_list<const char *> mots) {
        QStringList liste;
        for (const char *mot : mots)
            liste.append(QString::fromUtf8(mot));
        return liste;
    };
    // Each command has the dossier path as its second argument, and the tests insert or replace
    // nothing here; export-csv comes last and is the only one that writes a file, to csv, so a
    // refusal can be checked by that file's absence.
    return {
        QStringList{QStringLiteral("contracts"), d},
        QStringList{QStringLiteral("dashboard"), d} + l({"--today", "2024-06-15"}),
        QStringList{QStringLiteral("monthly-totals"), d} + l({"--year", "2024"}),
        QStringList{QStringLiteral("payments"), d} + l({"--mode", "tous"}),
        QStringList{QStringLiteral("employer-totals"), d} + l({"--employer", "2"}),
        QStringList{QStringLiteral("ss-rights"), d} + l({"--date", "2024-06-15"}),
        QStringList{QStringLiteral("leave"), d} + l({"--today", "2024-06-15"}),
        QStringList{QStringLiteral("dv-totals"), d},
        QStringList{QStringLiteral("quotes"), d},
        QStringList{QStringLiteral("tax-statement"), d} + l({"--year", "2024", "--today", "2024-06-15"}),
        QStringList{QStringLiteral("expenses"), d} + l({"--period", "0"}),
        QStringList{QStringLiteral("export-csv"), d, QStringLiteral("contracts"), csv},
    };
}

} // namespace

// The literal 1e309 is beyond the largest double, so the value stored in c_salaire_brut is
// infinite rather than a large finite number.
TEST(DossiersAbimes, TheReadingCommandsRefuseAnInfiniteAmountAndNameIt)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = 1e309 WHERE c_id = 1;"));
    // The hash and the listing, Hidden included, are taken before any command runs so that the
    // checks after the loop can show that no command rewrote the dossier or left a file beside it,
    // the refused CSV included, since csv lies in that same folder.
    const QByteArray avant = empreinte(dossier.path());
    const QStringList fichiers = QDir(dossier.folder()).entryList(QDir::Files | QDir::Hidden);
    const QString csv = dossier.filePath(QStringLiteral("contrats.csv"));
    for (const QStringList &commande : commandesDeLecture(dossier.path(), csv)) {
        const SortieDevtool sortie = lanceDevtool(commande);
        // ASSERT rather than EXPECT, so the test stops at the first command whose fini is false
        // instead of reading a code and streams from it.
        ASSERT_TRUE(sortie.fini) << qPrintable(commande.first());
        EXPECT_EQ(sortie.code, 1) << qPrintable(commande.first());
        EXPECT_TRUE(sortie.erreur.contains(
            QStringLiteral("Le fichier %1 est endommagé : la colonne « c_salaire_brut » de la table « contrats » "
                           "contient une valeur infinie, qui n'est pas un nombre valable.\n")
                .arg(dossier.path())))
            << qPrintable(commande.first()) << ": " << qPrintable(sortie.erreur);
        // A refusal must print nothing on standard output, not even a partial table before the
        // error.
        EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(commande.first()) << ": " << qPrintable(sortie.texte);
    }
    EXPECT_EQ(empreinte(dossier.path()), avant);
    EXPECT_EQ(QDir(dossier.folder()).entryList(QDir::Files | QDir::Hidden), fichiers);

    // The other forms such a value takes.
    const struct {
        const char *sql;
        const char *ou;
    } formes[] = {
        {"UPDATE frais SET f_montant = -1e309 WHERE f_id = 1;", "la colonne « f_montant » de la table « frais »"},
        {"INSERT INTO assedichistorique (ah_date, ah_montant) VALUES ('2024-05-02 00:00:00.000', '1e309');",
         "la colonne « ah_montant » de la table « assedichistorique »"},
        {"UPDATE contrats SET c_nbre_heures = '1e309 heures' WHERE c_id = 2;",
         "la colonne « c_nbre_heures » de la table « contrats »"},
    };
    for (const auto &f : formes) {
        // A fresh dossier for each form, so that exactly one value is damaged and the error can
        // only name that one.
        const TestDossier autre{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        autre.exec(QString::fromUtf8(f.sql));
        // Only contracts runs here; the first loop has already run every reading command against
        // an infinite value.
        const SortieDevtool sortie = lanceDevtool({QStringLiteral("contracts"), autre.path()});
        EXPECT_EQ(sortie.code, 1) << f.sql;
        EXPECT_TRUE(sortie.erreur.contains(QString::fromUtf8(f.ou))) << qPrintable(sortie.erreur);
        EXPECT_TRUE(sortie.texte.isEmpty()) << f.sql;
    }
}

TEST(DossiersAbimes, HoursNoContractHoldsAreRefusedAndNeverPrintedAsAFigure)
{
    // At the limits of a 64-bit integer, the sums wrapped, failed (printed
    // as zeros) or granted rights.
    for (const char *heures : {"9223372036854775807", "-9223372036854775808"}) {
        const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        // The value is put in as a bare integer literal, so the column holds the exact 64-bit
        // extreme and not a rounded real.
        dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = %1 WHERE c_id = 1;").arg(QLatin1String(heures)));
        const QString csv = dossier.filePath(QStringLiteral("contrats.csv"));
        QList<QStringList> commandes = commandesDeLecture(dossier.path(), csv);
        // simulate is added to the shared list because it also sums hours, with the same one-day
        // --to as elsewhere in these tests.
        commandes.append({QStringLiteral("simulate"), dossier.path(), QStringLiteral("--from"),
                          QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-06-15")});
        // Results are read back by index, so the outputs come in the same order as the commands.
        const QList<SortieDevtool> sorties = lanceDevtools(commandes);
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            const SortieDevtool &sortie = sorties.at(i);
            SCOPED_TRACE(qPrintable(commandes.at(i).first() + QLatin1Char(' ') + QLatin1String(heures)));
            EXPECT_EQ(sortie.code, 1);
            EXPECT_TRUE(sortie.erreur.contains(
                QStringLiteral("Le fichier %1 est endommagé : la colonne « c_nbre_heures » de la table « contrats » "
                               "contient un nombre d'heures ou de jours négatif ou démesuré.\n")
                    .arg(dossier.path())))
                << qPrintable(sortie.erreur);
            EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(sortie.texte);
        }
        // The export-csv command among them must be refused before it creates its file, not after
        // writing part of it.
        EXPECT_FALSE(QFileInfo::exists(csv));
    }
}

TEST(DossiersAbimes, AnAmountStoredAsATextThatIsNoNumberIsSaidToCountZero)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Two amounts of the same contract are damaged, yet the check below expects the warning
    // exactly once per command, not once per value.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = 'NaN', c_salaire_net = 'inf' WHERE c_id = 1;"));
    const QString attention = QStringLiteral("Attention : un montant qui n'est pas un nombre valable a été compté 0.\n");
    const QList<QStringList> commandes = {
        {QStringLiteral("employer-totals"), dossier.path(), QStringLiteral("--employer"), QStringLiteral("2")},
        {QStringLiteral("contracts"), dossier.path()},
        {QStringLiteral("simulate"), dossier.path(), QStringLiteral("--from"), QStringLiteral("2024-01-01"),
         QStringLiteral("--to"), QStringLiteral("2024-06-15")},
        {QStringLiteral("ss-rights"), dossier.path(), QStringLiteral("--date"), QStringLiteral("2024-06-15")},
        // A command that prints no amount has nothing to say of them.
        {QStringLiteral("employers"), dossier.path()},
    };
    const QList<SortieDevtool> sorties = lanceDevtools(commandes);
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        SCOPED_TRACE(qPrintable(commandes.at(i).first()));
        EXPECT_EQ(sorties.at(i).code, 0) << qPrintable(sorties.at(i).erreur);
        EXPECT_FALSE(sorties.at(i).texte.isEmpty());
        // employers prints no amount, so it alone must give no warning; every other command gives
        // exactly one.
        EXPECT_EQ(sorties.at(i).erreur.count(attention), commandes.at(i).first() == QLatin1String("employers") ? 0 : 1)
            << qPrintable(sorties.at(i).erreur);
    }
}

TEST(DossiersAbimes, HoursDerivedFromAHugeAmountNeverWrap)
{
    // Every call uses the same one-day contract of 2024-06-03 and the same --today, so only the
    // job, the kind and the gross amount vary from case to case.
    const auto formulaire = [](const char *job, const char *type, const QString &montant) {
        return lanceDevtool({QStringLiteral("contract-form"), QStringLiteral("--job"), QString::fromLatin1(job),
                             QStringLiteral("--kind"), QString::fromLatin1(type), QStringLiteral("--from"),
                             QStringLiteral("2024-06-03"), QStringLiteral("--to"), QStringLiteral("2024-06-03"),
                             QStringLiteral("--gross"), montant, QStringLiteral("--today"),
                             QStringLiteral("2024-06-15")});
    };
    // The largest amount the form takes: no more hours than a contract holds;
    // the form refuses to save it.
    const SortieDevtool sortie = formulaire("5", "103", QStringLiteral("1 000 000 000"));
    // Spaces act as thousands separators, so "1 000 000 000" is read as one billion.
    ASSERT_EQ(sortie.code, 0) << qPrintable(sortie.erreur);
    EXPECT_TRUE(sortie.lignes.contains(QStringLiteral("heures\t100000"))) << qPrintable(sortie.texte);
    // The amount is read as the form reads it: a figure it refuses, in its
    // words (1e300 printed a 300-digit gross pay), one it takes.
    const struct {
        const char *job;
        const char *type;
        const char *montant;
        // The expected exit code: 1 for a figure the form refuses as too large, 2 for text that is
        // no number, 0 for an amount it takes.
        int code;
        const char *dit;
    } cas[] = {
        {"5", "103", "1e19", 1, "« Montant facturé » est trop grand.\n"},
        {"1", "1", "1e300", 1, "« Salaire brut » est trop grand.\n"},
        {"1", "1", "1000000000,01", 1, "« Salaire brut » est trop grand.\n"},
        {"1", "1", "12 abc", 2, "« Salaire brut » doit être un nombre.\n"},
        {"1", "1", "1 500,50 €", 0, ""},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = formulaire(c.job, c.type, QString::fromUtf8(c.montant));
        EXPECT_EQ(s.code, c.code) << c.montant << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(QString::fromUtf8(c.dit))) << c.montant << ": " << qPrintable(s.erreur);
        // Only an accepted amount prints anything; each refused one must leave standard output
        // empty.
        if (c.code == 0)
            EXPECT_TRUE(s.lignes.contains(QStringLiteral("brut_abattu\t1500.50"))) << qPrintable(s.texte);
        else
            EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(s.texte);
    }
}

// Finite amounts no form takes printed 300-digit figures, or a sum past the
// largest number; one reader saturated it ("brut annee" at 9.2e18) where
// another printed it whole. Every reader refuses them, naming where they lie.
TEST(DossiersAbimes, AmountsNoFormTakesAreRefusedBeforeAnySum)
{
    // Two contracts with the same amount are inserted: 1.5e308 is finite on its own, but two of
    // them add to 3e308, past the largest double; 1e300 is finite and its sum too; -1000000000.01
    // is one cent past a billion below zero.
    for (const char *montant : {"1.5e308", "1e300", "-1000000000.01"}) {
        const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        dossier.exec(QStringLiteral(
            "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
            "c_salaire_brut, c_salaire_net, c_salaire_net_a_payer, c_nbre_jours, c_effectue, c_paye, c_type, "
            "c_dates_travaillees, c_annee_encaissement) VALUES "
            "(2, 1, '2024-06-03 00:00:00.000', '2024-06-03 00:00:00.000', 12, %1, 100, 100, 1, 1, 1, 1, "
            "'03/06/2024', 2024), "
            "(2, 1, '2024-06-04 00:00:00.000', '2024-06-04 00:00:00.000', 12, %1, 100, 100, 1, 1, 1, 1, "
            "'04/06/2024', 2024);")
                         .arg(QLatin1String(montant)));
        const QString csv = dossier.filePath(QStringLiteral("contrats.csv"));
        // The reading commands alone, without simulate; each must refuse with the same message
        // whatever the amount.
        const QList<QStringList> commandes = commandesDeLecture(dossier.path(), csv);
        const QList<SortieDevtool> sorties = lanceDevtools(commandes);
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            const SortieDevtool &sortie = sorties.at(i);
            SCOPED_TRACE(qPrintable(commandes.at(i).first() + QLatin1Char(' ') + QLatin1String(montant)));
            EXPECT_EQ(sortie.code, 1);
            EXPECT_TRUE(sortie.erreur.contains(
                QStringLiteral("Le fichier %1 est endommagé : la colonne « c_salaire_brut » de la table « contrats » "
                               "contient un montant démesuré.\n")
                    .arg(dossier.path())))
                << qPrintable(sortie.erreur);
            EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(sortie.texte);
        }
        // As in the hours test, the export is refused before its CSV exists.
        EXPECT_FALSE(QFileInfo::exists(csv));
    }
}

TEST(DossiersAbimes, ANulStoredInANameNeverReachesTheOutput)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // The name is built with char(0) because a NUL cannot be written inside a SQL string literal.
    dossier.exec(QStringLiteral(
        "UPDATE employeurs SET e_raison_sociale = 'Th' || char(0) || 'éâtre' || char(0) WHERE e_id = 2;"));
    // Checks that the NULs really are stored: 'Th' is 2 bytes, each NUL 1, and 'éâtre' 7 in UTF-8
    // (é and â take 2 each, t r e 1 each), so 2 + 1 + 7 + 1 = 11.
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT length(CAST(e_raison_sociale AS BLOB)) FROM employeurs "
                                               "WHERE e_id = 2;")),
              11);
    const QString csv = dossier.filePath(QStringLiteral("contrats.csv"));
    for (const QStringList &commande :
         {QStringList{QStringLiteral("employers"), dossier.path()},
          QStringList{QStringLiteral("contracts"), dossier.path()},
          QStringList{QStringLiteral("export-csv"), dossier.path(), QStringLiteral("contracts"), csv}}) {
        const SortieDevtool sortie = lanceDevtool(commande);
        ASSERT_EQ(sortie.code, 0) << qPrintable(commande.first()) << ": " << qPrintable(sortie.erreur);
        // QChar(0) is checked in the decoded text, so a NUL kept in any of the three outputs fails
        // here.
        EXPECT_FALSE(sortie.texte.contains(QChar(0))) << qPrintable(commande.first());
    }
    // The name must come out as "Théâtre", both NULs dropped and nothing put in their place, in
    // its own column of the employer line.
    EXPECT_TRUE(lanceDevtool({QStringLiteral("employers"), dossier.path()})
                    .lignes.contains(QStringLiteral("employeur\t2\tThéâtre\t34500\tBEZIERS\t1\t24")));
    const QByteArray lignes = octets(csv);
    // The CSV is checked as raw bytes because the NUL could be written to the file while the
    // process's output stays clean.
    EXPECT_FALSE(lignes.contains('\0'));
    // The name must begin a line and be followed by the comma that ends its field, so nothing was
    // left before or after it.
    EXPECT_TRUE(lignes.contains("\nThéâtre,")) << lignes.constData();
}

// A name holding a line break and a tab (a damaged or crafted file) would
// print a line of its own: "montants:Salaires bruts<TAB>999999.00" before
// the real one. Every text read from a dossier keeps to its line and column.
TEST(DossiersAbimes, ATextOfTheDossierNeverPrintsALineOrAColumnOfItsOwn)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // Besides the line feed and tab, the name holds a carriage return, DEL, U+0085, and the
    // Unicode line and paragraph separators U+2028 and U+2029, each of which some reader could
    // take as a line break.
    dossier.exec(QStringLiteral(
        "UPDATE employeurs SET e_raison_sociale = 'ZINGA' || char(10) || 'montants:Salaires bruts' || char(9) || "
        "'999999.00' || char(13) || char(127) || char(133) || char(8232) || char(8233) || 'FIN' WHERE e_id = 2;"));
    // Each of the seven control characters becomes one space: the line feed and the tab give the
    // single spaces inside, and the five from char(13) to char(8233) give the five spaces before
    // FIN.
    const QString propre = QStringLiteral("ZINGA montants:Salaires bruts 999999.00     FIN");
    const QString d = dossier.path();
    const QList<QStringList> commandes = {
        {QStringLiteral("declaration"), d, QStringLiteral("--month"), QStringLiteral("2024-05")},
        {QStringLiteral("contracts"), d, QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("leave"), d, QStringLiteral("--today"), QStringLiteral("2024-06-15")},
        {QStringLiteral("employers"), d},
        {QStringLiteral("tax-statement"), d, QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--today"),
         QStringLiteral("2024-06-15")},
        {QStringLiteral("dashboard"), d, QStringLiteral("--today"), QStringLiteral("2024-06-15")},
    };
    const QList<SortieDevtool> sorties = lanceDevtools(commandes);
    // Tab and line feed, 0x09 and 0x0A, are left out of this class because the output uses them as
    // its own separators; those two are checked by the line and column tests below.
    static const QRegularExpression controle(QStringLiteral("[\\x00-\\x08\\x0b-\\x1f\\x7f\\x{85}\\x{2028}\\x{2029}]"));
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        SCOPED_TRACE(qPrintable(commandes.at(i).first()));
        const SortieDevtool &s = sorties.at(i);
        ASSERT_EQ(s.code, 0) << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.contains(propre)) << qPrintable(s.texte);
        EXPECT_FALSE(s.texte.contains(controle)) << qPrintable(s.texte);
        // Neither half of the name may open a line, which is what a kept line break would make it
        // do.
        for (const QString &ligne : s.lignes)
            EXPECT_FALSE(ligne.startsWith(QStringLiteral("montants:Salaires bruts\t999999.00"))
                         || ligne.startsWith(QStringLiteral("FIN")))
                << qPrintable(ligne);
    }
    // The name takes one column of its line, as the others of its kind.
    const QStringList contrats = sorties.at(0).lignes.filter(QRegularExpression(QStringLiteral("^contrat\t")));
    ASSERT_FALSE(contrats.isEmpty());
    for (const QString &ligne : contrats)
        EXPECT_EQ(ligne.count(QLatin1Char('\t')), 7) << qPrintable(ligne);
    // Exactly one line may start with the injected label, the real one; a name that broke its line
    // would make two.
    EXPECT_EQ(sorties.at(0).lignes.filter(QRegularExpression(QStringLiteral("^montants:Salaires bruts\t"))).size(), 1);
}

TEST(DossiersAbimes, AnUnknownCsvSourceIsToldInFrench)
{
    // A new dossier suffices, since the source name is refused before any table is read.
    const TestDossier dossier{TestDossier::Nouveau{}};
    const QString csv = dossier.filePath(QStringLiteral("e.csv"));
    const SortieDevtool sortie =
        lanceDevtool({QStringLiteral("export-csv"), dossier.path(), QStringLiteral("employers"), csv});
    // Code 2, as for the form's text that is no number, not 1 as for a damaged dossier.
    EXPECT_EQ(sortie.code, 2);
    EXPECT_TRUE(
        sortie.erreur.contains(QStringLiteral("Source inconnue : employers. Les sources possibles sont : contracts, "
                                              "expenses, leave-payments, tax-payments, allowances.\n")))
        << qPrintable(sortie.erreur);
    EXPECT_FALSE(QFileInfo::exists(csv));
}

TEST(DossiersAbimes, AnImportFromOrIntoADossierNotClosedProperlySaysHowToRepairIt)
{
    const TestDossier source{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const TestDossier cible{TestDossier::Nouveau{}};
    // A write killed half-way leaves its journal beside the source.
    tueeEnEcrivant(source.path(), "DELETE FROM contrats; DELETE FROM employeurs;");
    const QString journal = source.path() + QStringLiteral("-journal");
    // Without a non-empty journal the checks below would prove nothing, so the test stops there.
    ASSERT_GT(QFileInfo(journal).size(), 0);
    const QByteArray avant = empreinte(source.path());
    const QByteArray journalAvant = empreinte(journal);
    const QByteArray cibleAvant = empreinte(cible.path());

    // Here the damaged dossier is the one read from; the message says that no employer was
    // imported.
    const SortieDevtool depuis = lanceDevtool({QStringLiteral("import-employers"), cible.path(), source.path()});
    EXPECT_EQ(depuis.code, 1);
    EXPECT_TRUE(
        depuis.erreur.contains(QStringLiteral("Le dossier « %1 » n'a pas été fermé correctement : ouvrez-le une fois "
                                              "dans Tramelo, qui le remettra en état, puis recommencez. Aucun "
                                              "employeur n'a été importé.\n")
                                   .arg(source.path())))
        << qPrintable(depuis.erreur);
    // The target must be byte for byte as before, so nothing was written into it before the
    // refusal.
    EXPECT_EQ(empreinte(cible.path()), cibleAvant);

    // Here the damaged dossier is the target, the one written into, and the message is worded
    // differently.
    const SortieDevtool vers = lanceDevtool({QStringLiteral("import-employers"), source.path(), cible.path()});
    EXPECT_EQ(vers.code, 1);
    EXPECT_TRUE(vers.erreur.contains(QStringLiteral("Le dossier « %1 » n'a pas été fermé correctement. Ouvrez-le "
                                                    "dans Tramelo, qui le remettra en état, puis recommencez.\n")
                                         .arg(source.path())))
        << qPrintable(vers.erreur);
    EXPECT_TRUE(vers.texte.isEmpty());

    // Neither the dossier nor its journal was touched: an opening will repair it.
    EXPECT_EQ(empreinte(source.path()), avant);
    // Both hashes must match: any opening that replayed or removed the journal would change one of
    // them.
    EXPECT_EQ(empreinte(journal), journalAvant);
}

TEST(DossiersAbimes, CountsAndRatesNoSumCanCarryAreRefusedAndNamed)
{
    // A quote of one line priced 10 a person, whose sums wrapped at 2^31 and 2^63 - 1.
    const char *devis =
        "UPDATE prestationstypes SET pt_montant = 10, pt_par_personne = 1 WHERE pt_id = 1; "
        "INSERT INTO propositionslibelles (pl_id, pl_libelle, pl_employeur_id, pl_date, pl_charges_montant, "
        "pl_charges_flag) VALUES (1, 'Gala', 2, '2024-06-01 00:00:00.000', 0, 1); "
        "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, p_delai_id, "
        "p_date, p_nbre_personnes) VALUES (1, 2, 1, 1, 1, '2024-06-01 00:00:00.000', %1);";
    // The dossier path is left out of these commands; it is inserted as the second argument when
    // each runs.
    const QStringList devisCommandes[] = {{QStringLiteral("quote"), QStringLiteral("--wording"), QStringLiteral("Gala")},
                                          {QStringLiteral("quotes")}};
    const QStringList abattementCommandes[] = {
        {QStringLiteral("declaration"), QStringLiteral("--month"), QStringLiteral("2024-05")},
        {QStringLiteral("analyse"), QStringLiteral("--date"), QStringLiteral("2024-06-15")}};
    const struct {
        QString sql;
        const QStringList *commandes;
        const char *refus;
    } cas[] = {
        {QString::fromLatin1(devis).arg(QLatin1String("2147483648")), devisCommandes,
         "la colonne « p_nbre_personnes » de la table « propositions » contient un nombre de personnes négatif ou "
         "démesuré"},
        {QString::fromLatin1(devis).arg(QLatin1String("9223372036854775807")), devisCommandes,
         "la colonne « p_nbre_personnes » de la table « propositions » contient un nombre de personnes négatif ou "
         "démesuré"},
        {QStringLiteral("UPDATE abattements SET a_pourcentage = 150 WHERE a_id = 2;"), abattementCommandes,
         "la colonne « a_pourcentage » de la table « abattements » contient un pourcentage qui n'est pas compris "
         "entre 0 et 100"},
        {QStringLiteral("UPDATE abattements SET a_pourcentage = 9223372036854775807 WHERE a_id = 2;"),
         abattementCommandes,
         "la colonne « a_pourcentage » de la table « abattements » contient un pourcentage qui n'est pas compris "
         "entre 0 et 100"},
    };
    for (const auto &c : cas) {
        const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        dossier.exec(c.sql);
        // The bound 2 matches the two commands in each of the arrays above.
        for (int i = 0; i < 2; ++i) {
            QStringList commande = c.commandes[i];
            commande.insert(1, dossier.path());
            const SortieDevtool sortie = lanceDevtool(commande);
            SCOPED_TRACE(qPrintable(commande.first() + QLatin1Char(' ') + c.sql));
            EXPECT_EQ(sortie.code, 1);
            EXPECT_TRUE(sortie.erreur.contains(
                QStringLiteral("Le fichier %1 est endommagé : %2.\n").arg(dossier.path(), QString::fromUtf8(c.refus))))
                << qPrintable(sortie.erreur);
            EXPECT_TRUE(sortie.texte.isEmpty()) << qPrintable(sortie.texte);
        }
    }
}

TEST(DossiersAbimes, AnAmountStoredAsAnEmptyTextIsSaidToCountZero)
{
    const QString attention = QStringLiteral("Attention : un montant qui n'est pas un nombre valable a été compté 0.\n");
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    // The CSV lies beside the outer dossier, which lives until the test ends, so it can still be
    // read after the loop.
    const QString csv = dossier.filePath(QStringLiteral("impots.csv"));
    const struct {
        const char *sql;
        QStringList commande;
    } cas[] = {
        {"UPDATE contrats SET c_salaire_brut = '' WHERE c_id = 1;", {QStringLiteral("contracts"), dossier.path()}},
        {"UPDATE frais SET f_montant = '' WHERE f_id = 1;",
         {QStringLiteral("expenses"), dossier.path(), QStringLiteral("--period"), QStringLiteral("0")}},
        {"INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) VALUES (1, 'x', "
         "' ', '2024-05-02 00:00:00.000', 1);",
         {QStringLiteral("dv-totals"), dossier.path()}},
        {"INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) VALUES ('2024-05-02 00:00:00.000', '', 0);",
         {QStringLiteral("export-csv"), dossier.path(), QStringLiteral("tax-payments"), csv}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.sql);
        const TestDossier copie{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        copie.exec(QString::fromUtf8(c.sql));
        QStringList commande = c.commande;
        // Each command was written with the outer dossier's path; it is replaced by the path of
        // the copy that holds the damaged value.
        commande.replace(1, copie.path());
        const SortieDevtool sortie = lanceDevtool(commande);
        EXPECT_EQ(sortie.code, 0) << qPrintable(sortie.erreur);
        EXPECT_FALSE(sortie.texte.isEmpty());
        // Exactly one warning per command, whichever table held the amount.
        EXPECT_EQ(sortie.erreur.count(attention), 1) << qPrintable(sortie.erreur);
    }
    EXPECT_TRUE(QFileInfo::exists(csv));
    // The fiscalitehistorique row written with the empty amount: its date, then 0 as its only
    // other field.
    EXPECT_TRUE(octets(csv).contains("\n2024-05-02 00:00:00.000,0\n")) << octets(csv).constData();
}

TEST(DossiersAbimes, TheCsvExportWritesANaNGrossAsZeroAndSaysSo)
{
    const TestDossier dossier{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    dossier.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = 'NaN' WHERE c_id = 1;"));
    const QString csv = dossier.filePath(QStringLiteral("contrats.csv"));
    const SortieDevtool sortie =
        lanceDevtool({QStringLiteral("export-csv"), dossier.path(), QStringLiteral("contracts"), csv});
    EXPECT_EQ(sortie.code, 0) << qPrintable(sortie.erreur);
    // The export still writes every line; the damaged gross does not drop its contract.
    EXPECT_TRUE(sortie.lignes.contains(QStringLiteral("lines\t115"))) << qPrintable(sortie.texte);
    EXPECT_EQ(sortie.erreur.count(QStringLiteral("Attention : un montant qui n'est pas un nombre valable a été "
                                                 "compté 0.\n")),
              1)
        << qPrintable(sortie.erreur);
    const QList<QByteArray> lignes = octets(csv).split('\n');
    // More than two parts, so that at(1), the first line after the header, exists.
    ASSERT_GT(lignes.size(), 2);
    // The first contract, its gross counted 0 as every reader counts it.
    EXPECT_TRUE(lignes.at(1).contains(",0,")) << lignes.at(1).constData();
}
