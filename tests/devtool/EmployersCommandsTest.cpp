// The employers' commands run as a process: the list, one employer's cumuls,
// the import and the map page, and French refusals.
#include "DevtoolProcess.h"
#include "QtPrinters.h"
#include "TestDossier.h"

#include "datafile/Lock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

using Sortie = SortieDevtool;

// Runs the tool with the arguments alone, with no environment variables or standard input; the
// tests that pass a password that way call lanceDevtool directly with an EntreeDevtool.
Sortie lance(const QStringList &arguments) { return lanceDevtool(arguments); }

// Employers "bob", "Zed", "Émile", "alice" beside the seed row; Zed has two contracts.
class DossierEmployeurs : public TestDossier {
public:
    // Starts from a new dossier, whose seed employer "Inconnu" takes identifier 1, as the expected
    // list shows.
    DossierEmployeurs() : TestDossier(TestDossier::Nouveau{})
    {
        // The employers take identifiers 2 to 5 in insertion order (bob 2, Zed 3, Émile 4, alice
        // 5), so both contracts, with c_employeur_id 3, belong to Zed. Zed's address holds double
        // quotes so that the map page has to escape them.
        exec(QStringLiteral(
            "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_conventionne, "
            "e_latitude, e_longitude) VALUES ('bob', '', '', 'Lyon', 1, 0, 0), ('Zed', '1 rue \"A\"', '75001', "
            "'Paris', 0, 48.8566, 2.3522), ('Émile', '', '', 'Nice', 1, 0, 0), ('alice', '', '', 'Albi', 1, 0, 0);"
            "INSERT INTO contrats (c_employeur_id, c_nbre_heures, c_nbre_jours, c_salaire_brut, c_salaire_net) "
            "VALUES (3, 60, 5, 1000.25, 800.125), (3, 84, 7, 234.25, 187.125);"));
    }
};

} // namespace

TEST(EmployersCommands, ListAndCumuls)
{
    const DossierEmployeurs dossier;
    const Sortie liste = lance({QStringLiteral("employers"), dossier.path()});
    ASSERT_EQ(liste.code, 0) << liste.erreur.toStdString();
    // The expected order puts "Inconnu" and "Zed" before "alice" and "bob", and "Émile" last, so
    // names are not compared case-folded. The last column is 2 only for Zed, the employer with two
    // contracts.
    EXPECT_EQ(liste.lignes, (QStringList{QStringLiteral("employeur\t1\tInconnu\t\tInconnue\t1\t0"),
                                         QStringLiteral("employeur\t3\tZed\t75001\tParis\t0\t2"),
                                         QStringLiteral("employeur\t5\talice\t\tAlbi\t1\t0"),
                                         QStringLiteral("employeur\t2\tbob\t\tLyon\t1\t0"),
                                         QStringLiteral("employeur\t4\tÉmile\t\tNice\t1\t0")}));

    // Zed's cumuls add up his two contracts. Days are 5 + 7 = 12 and hours 60 + 84 = 144. Gross
    // pay is 1000.25 + 234.25 = 1234.50 and net pay 800.125 + 187.125 = 987.25, both shown with
    // two decimals.
    const Sortie cumuls = lance({QStringLiteral("employer-totals"), dossier.path(), QStringLiteral("--employer"),
                                 QStringLiteral("3")});
    ASSERT_EQ(cumuls.code, 0) << cumuls.erreur.toStdString();
    EXPECT_EQ(cumuls.lignes, (QStringList{QStringLiteral("Journées\t12"), QStringLiteral("Heures\t144"),
                                          QStringLiteral("Salaires bruts\t1234.50"),
                                          QStringLiteral("Salaires nets\t987.25")}));
    // bob has no contract, so he gets zero totals and exit code 0, not a refusal.
    const Sortie sansContrat = lance({QStringLiteral("employer-totals"), dossier.path(), QStringLiteral("--employer"),
                                      QStringLiteral("2")});
    EXPECT_EQ(sansContrat.lignes, (QStringList{QStringLiteral("Journées\t0"), QStringLiteral("Heures\t0"),
                                               QStringLiteral("Salaires bruts\t0.00"),
                                               QStringLiteral("Salaires nets\t0.00")}));
    // Identifier 99 matches no row, which is a refusal with exit code 1 rather than a set of zero
    // totals.
    const Sortie inconnu = lance({QStringLiteral("employer-totals"), dossier.path(), QStringLiteral("--employer"),
                                  QStringLiteral("99")});
    EXPECT_EQ(inconnu.code, 1);
    EXPECT_TRUE(inconnu.erreur.contains(QStringLiteral("Aucun employeur n'a l'identifiant 99.")));
}

TEST(EmployersCommands, MissingOrForeignFilesAreRefusedAndNotCreated)
{
    const DossierEmployeurs dossier;
    const QString absent = dossier.filePath(QStringLiteral("absent.tm4"));
    // Each command that reads a dossier is given the missing path in its dossier position. For the
    // import, the missing file is the target, and the existing dossier is the source.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("employers"), absent},
          QStringList{QStringLiteral("employer-totals"), absent, QStringLiteral("--employer"), QStringLiteral("1")},
          QStringList{QStringLiteral("map-page"), absent, QStringLiteral("--employer"), QStringLiteral("1"),
                      QStringLiteral("--page"), QStringLiteral("route")},
          QStringList{QStringLiteral("import-employers"), absent, dossier.path()}}) {
        const Sortie s = lance(arguments);
        EXPECT_EQ(s.code, 1) << arguments.first().toStdString();
        EXPECT_FALSE(s.erreur.trimmed().isEmpty()) << arguments.first().toStdString();
        // A refusal writes nothing to standard output, so a caller reading the lines sees no
        // partial result.
        EXPECT_TRUE(s.lignes.isEmpty()) << arguments.first().toStdString();
    }
    // Even the import, which writes into its target, must not leave a file behind at a path that
    // did not exist.
    EXPECT_FALSE(QFileInfo::exists(absent));
}

// Of the two dossiers the import names, each refusal of the source names the
// source: a file missing, empty, cut short, its header zeroed, or locked
// without a password. A name that would break the line is shown escaped.
TEST(EmployersCommands, EveryRefusalOfTheSourceNamesIt)
{
    const DossierEmployeurs cible;
    const DossierEmployeurs entier;
    // Holds the bytes of a whole valid dossier, from which the truncated and zero-headed sources
    // are cut.
    QFile original(entier.path());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray octets = original.readAll();
    const TestDossier sansMotDePasse{TestDossier::Nouveau{}};
    // The dossier is marked locked with an empty stored password, the case the "verrou.tm4" row
    // expects to be refused.
    sansMotDePasse.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = '' WHERE f_id = 1;"));
    const struct {
        const char *nom;
        // A value is written to a file of that name beside the target before the run. The empty
        // QByteArray gives a file of zero bytes.
        std::optional<QByteArray> contenu;  // none: no such file
        QString refus;
    } cas[] = {
        {"absent.tm4", std::nullopt, QStringLiteral("Le fichier « %1 » est introuvable")},
        {"vide.tm4", QByteArray(), QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo")},
        {"tronque.tm4", octets.left(octets.size() / 2), QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo")},
        {"zeros.tm4", QByteArray(100, '\0') + octets.mid(100),
         QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo")},
        {"x\nimportes\t9.tm4", QByteArray(), QStringLiteral("Le fichier « %1 » n'est pas un dossier Tramelo")},
        {"verrou.tm4", std::nullopt, QStringLiteral("Le dossier « %1 » est verrouillé, mais n'a pas de mot de passe")},
    };
    // Snapshot of the target's bytes, compared at the end to show that no refusal wrote into it.
    const QByteArray cibleAvant = [&] {
        QFile f(cible.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const auto &c : cas) {
        // Sources are placed in the target's own temporary folder, so they are removed along with
        // it.
        QString source = cible.filePath(QString::fromUtf8(c.nom));
        if (c.contenu) {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.contenu);
        } else if (source.endsWith(QStringLiteral("verrou.tm4"))) {
            source = sansMotDePasse.path();
        }
        const Sortie s = lance({QStringLiteral("import-employers"), cible.path(), source});
        // The expected message shows the source with newline as \x0A and tab as \x09. For example,
        // "x\nimportes\t9.tm4" is shown as "x\x0Aimportes\x099.tm4". Paths without these
        // characters are unchanged.
        const QString montre = QString(source).replace(QLatin1Char('\n'), QStringLiteral("\\x0A"))
                                   .replace(QLatin1Char('\t'), QStringLiteral("\\x09"));
        EXPECT_EQ(s.code, 1) << c.nom;
        // Checked with startsWith, so the source must be named at the very start of the error,
        // before the common closing sentence.
        EXPECT_TRUE(s.erreur.startsWith(c.refus.arg(montre))) << c.nom << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("aucun employeur n'a été importé."), Qt::CaseInsensitive))
            << qPrintable(s.erreur);
        EXPECT_TRUE(s.lignes.isEmpty()) << c.nom;
    }
    QFile apres(cible.path());
    ASSERT_TRUE(apres.open(QIODevice::ReadOnly));
    // Six refused imports in a row leave the target byte for byte as it was.
    EXPECT_EQ(apres.readAll(), cibleAvant);
}

TEST(EmployersCommands, ImportCountsWhatItCopied)
{
    const DossierEmployeurs source;
    const TestDossier cible{TestDossier::Nouveau{}};
    const Sortie premier = lance({QStringLiteral("import-employers"), cible.path(), source.path()});
    ASSERT_EQ(premier.code, 0) << premier.erreur.toStdString();
    // The new target already holds the seed row "Inconnu", so of the source's five employers four
    // are copied and one counts as already present.
    EXPECT_EQ(premier.lignes, (QStringList{QStringLiteral("importes\t4"), QStringLiteral("presents\t1")}));
    const Sortie second = lance({QStringLiteral("import-employers"), cible.path(), source.path()});
    // A second import of the same source copies nothing. All five are now present, which shows
    // that the import matches existing rows instead of duplicating them.
    EXPECT_EQ(second.lignes, (QStringList{QStringLiteral("importes\t0"), QStringLiteral("presents\t5")}));
    // Using the target as its own source is refused by name, with exit code 1.
    const Sortie meme = lance({QStringLiteral("import-employers"), cible.path(), cible.path()});
    EXPECT_EQ(meme.code, 1);
    EXPECT_TRUE(meme.erreur.contains(QStringLiteral("La source « %1 » est le dossier « %1 » lui-même : aucun "
                                                    "employeur n'a été importé.")
                                         .arg(cible.path())))
        << qPrintable(meme.erreur);

    TestDossier::Nouveau reponses;
    reponses.password = QStringLiteral("sésame");
    reponses.locked = 1;
    const TestDossier verrouille{reponses};
    const QStringList depuisVerrouille = {QStringLiteral("import-employers"), cible.path(), verrouille.path()};
    // A wrong source password from the environment is refused and names the locked source, not the
    // target.
    const Sortie faux =
        lanceDevtool(depuisVerrouille, {{{QStringLiteral("TRAMELO_MOT_DE_PASSE_SOURCE"), QStringLiteral("x")}}, {}});
    EXPECT_EQ(faux.code, 1);
    EXPECT_TRUE(faux.erreur.contains(
        QStringLiteral("Mot de passe incorrect pour le dossier « %1 » : aucun employeur n'a été importé.")
            .arg(verrouille.path())))
        << qPrintable(faux.erreur);
    // Of the two dossiers, the one whose password is asked for is named.
    const Sortie sans = lance(depuisVerrouille);
    EXPECT_EQ(sans.code, 1);
    EXPECT_TRUE(sans.erreur.contains(QStringLiteral("Le dossier « %1 » est protégé par un mot de passe : saisissez-le "
                                                    "pour importer ses employeurs.")
                                         .arg(verrouille.path())))
        << qPrintable(sans.erreur);
    // The password is read as the first line of standard input. The locked source is a new dossier
    // holding only the seed row, which the target already has, hence 0 copied and 1 present.
    const Sortie bon = lanceDevtool(depuisVerrouille + QStringList{QStringLiteral("--source-password-stdin")},
                                    {{}, QByteArrayLiteral("sésame\n")});
    EXPECT_EQ(bon.lignes, (QStringList{QStringLiteral("importes\t0"), QStringLiteral("presents\t1")}));
    // The older option, the source's as it always was.
    const Sortie option = lance(depuisVerrouille + QStringList{QStringLiteral("--password"), QStringLiteral("sésame")});
    EXPECT_EQ(option.lignes, (QStringList{QStringLiteral("importes\t0"), QStringLiteral("presents\t1")}));
}

// Writing into a locked dossier needs its password, as reading it does; the
// source's password is no key to it.
TEST(EmployersCommands, ImportIntoALockedDossierNeedsItsPassword)
{
    TestDossier::Nouveau reponses;
    reponses.password = QStringLiteral("Clé");
    reponses.locked = 1;
    const TestDossier cible{reponses};
    const DossierEmployeurs source;
    // The source password is stored in the form verrou::storedFormOfPassword gives, as the
    // application would store it, so the source opens only with "sésame".
    source.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = ? WHERE f_id = 1;"),
                {verrou::storedFormOfPassword(QStringLiteral("sésame"))});
    const QStringList import = {QStringLiteral("import-employers"), cible.path(), source.path()};
    // Builds an entry whose environment carries the target's password and the source's password,
    // with empty standard input.
    const auto variables = [](const QString &dossier, const QString &deLaSource) {
        return EntreeDevtool{{{QStringLiteral("TRAMELO_MOT_DE_PASSE"), dossier},
                              {QStringLiteral("TRAMELO_MOT_DE_PASSE_SOURCE"), deLaSource}},
                             {}};
    };
    const QString stdinDesDeux = QStringLiteral("--password-stdin");
    const QString stdinDeLaSource = QStringLiteral("--source-password-stdin");
    const QString option = QStringLiteral("--password");
    const struct {
        QStringList options;
        EntreeDevtool entree;
    } refus[] = {
        {{}, {}},
        {{}, variables(QStringLiteral("clé"), QStringLiteral("sésame"))},
        {{}, variables(QString(), QStringLiteral("Clé"))},
        {{option, QStringLiteral("Clé")}, {}},
        {{stdinDeLaSource}, {{}, QByteArrayLiteral("Clé\n")}},
        {{stdinDesDeux}, {{}, QByteArrayLiteral("\nClé\n")}},
    };
    const QByteArray octets = [&] {
        QFile fichier(cible.path());
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }();
    // No refusal may write output or touch the target, as the byte comparison below checks.
    for (const auto &cas : refus) {
        const Sortie s = lanceDevtool(import + cas.options, cas.entree);
        EXPECT_EQ(s.code, 1) << qPrintable(cas.options.join(QLatin1Char(' ')));
        EXPECT_TRUE(s.erreur.contains(QStringLiteral("Ce dossier est verrouillé."))) << qPrintable(s.erreur);
        EXPECT_TRUE(s.lignes.isEmpty());
    }
    QFile fichier(cible.path());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), octets);

    // Each password its own way: both from standard input, the dossier's
    // first, or both from the environment.
    const Sortie parLEntree =
        lanceDevtool(import + QStringList{stdinDeLaSource, stdinDesDeux}, {{}, QByteArrayLiteral("Clé\nsésame\n")});
    EXPECT_EQ(parLEntree.code, 0) << qPrintable(parLEntree.erreur);
    // The target is a new dossier holding only its seed row, so four of the five employers are
    // copied, as in the unlocked case.
    EXPECT_EQ(parLEntree.lignes, (QStringList{QStringLiteral("importes\t4"), QStringLiteral("presents\t1")}));
    const Sortie parLEnvironnement = lanceDevtool(import, variables(QStringLiteral("Clé"), QStringLiteral("sésame")));
    // After the first import, all five are present and nothing more is copied.
    EXPECT_EQ(parLEnvironnement.lignes, (QStringList{QStringLiteral("importes\t0"), QStringLiteral("presents\t5")}));

    // The other command that writes into a dossier.
    const QStringList manager = {QStringLiteral("manager-large"), cible.path(), QStringLiteral("--seed"),
                                 QStringLiteral("1")};
    const Sortie sansMotDePasse = lance(manager);
    EXPECT_EQ(sansMotDePasse.code, 1);
    EXPECT_TRUE(sansMotDePasse.erreur.contains(QStringLiteral("Ce dossier est verrouillé.")));
    // propositionslibelles stays empty, so the refused command wrote nothing before refusing.
    EXPECT_EQ(cible.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 0);
    // With the target's password on standard input, the same command succeeds and fills the table.
    EXPECT_EQ(lanceDevtool(manager + QStringList{stdinDesDeux}, {{}, QByteArrayLiteral("Clé\n")}).code, 0);
    EXPECT_GT(cible.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 0);
}

// A source locked before any password was chosen: the empty text unlocks it
// no more than another.
TEST(EmployersCommands, ImportRefusesALockedSourceWithoutAPassword)
{
    const TestDossier cible{TestDossier::Nouveau{}};
    const DossierEmployeurs source;
    source.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = '' WHERE f_id = 1;"));
    // An empty --password and no password at all are both refused. The empty text must not count
    // as the stored empty password.
    for (const QStringList &options : {QStringList{QStringLiteral("--password"), QString()}, QStringList{}}) {
        const Sortie s = lance(QStringList{QStringLiteral("import-employers"), cible.path(), source.path()} + options);
        EXPECT_EQ(s.code, 1);
        EXPECT_TRUE(s.erreur.contains(
            QStringLiteral("Le dossier « %1 » est verrouillé, mais n'a pas de mot de passe").arg(source.path())))
            << s.erreur.toStdString();
        EXPECT_TRUE(s.lignes.isEmpty());
    }
    // The target keeps only its seed row after both refusals.
    EXPECT_EQ(cible.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 1);
}

TEST(EmployersCommands, MapPageEscapesTheAddressAndMasksTheKey)
{
    const DossierEmployeurs dossier;
    const QStringList base = {QStringLiteral("map-page"), dossier.path(), QStringLiteral("--employer"),
                              QStringLiteral("3"), QStringLiteral("--script"),
                              QStringLiteral("https://cartes.example.org/js"), QStringLiteral("--key"),
                              QStringLiteral("S3CRET")};
    const Sortie geocodage = lance(base + QStringList{QStringLiteral("--page"), QStringLiteral("geocode")});
    ASSERT_EQ(geocodage.code, 0) << geocodage.erreur.toStdString();
    // The geocode page builds the address from street, postcode and town joined by spaces. It
    // escapes the street's double quotes inside the JavaScript string literal.
    EXPECT_TRUE(geocodage.texte.contains(QStringLiteral("var adresse = \"1 rue \\\"A\\\" 75001 Paris\";")));
    // The key passed with --key must not appear anywhere in the page text.
    EXPECT_FALSE(geocodage.texte.contains(QStringLiteral("S3CRET")));

    const Sortie itineraire =
        lance(base + QStringList{QStringLiteral("--page"), QStringLiteral("route"), QStringLiteral("--traffic")});
    ASSERT_EQ(itineraire.code, 0) << itineraire.erreur.toStdString();
    // Coordinates are printed with six decimals, for example 48.8566 as 48.856600.
    EXPECT_TRUE(itineraire.texte.contains(QStringLiteral("var latitude = 48.856600;")));
    EXPECT_TRUE(itineraire.texte.contains(QStringLiteral("var longitude = 2.352200;")));
    EXPECT_TRUE(itineraire.texte.contains(QStringLiteral("var trafic = true;")));

    // The script address here uses http, while the calls above and below, key "K" included, use
    // https and succeed. Only this call is refused as not configured.
    const Sortie nonConfiguree = lance({QStringLiteral("map-page"), dossier.path(), QStringLiteral("--employer"),
                                        QStringLiteral("3"), QStringLiteral("--page"), QStringLiteral("route"),
                                        QStringLiteral("--script"), QStringLiteral("http://cartes.example.org/js"),
                                        QStringLiteral("--key"), QStringLiteral("K")});
    EXPECT_EQ(nonConfiguree.code, 1);
    // The screens' text: it says where the map is set.
    EXPECT_TRUE(nonConfiguree.erreur.contains(QStringLiteral(
        "La carte n'est pas configurée. Indiquez l'adresse du script de cartes et la clé du service dans "
        "Préférences › Comportement, rubrique « Carte des employeurs ».")))
        << nonConfiguree.erreur.toStdString();
}

// A position off the globe (the map page printed a latitude of 1e300 with
// 301 digits): the map page refuses the dossier as its opening does, and the
// import refuses such a source, naming it; the poles and the antimeridian are positions.
TEST(EmployersCommands, APositionOffTheGlobeIsRefusedByTheMapPageAndTheImport)
{
    // Each row changes one position of employer 3 and gives the expected refusal. An empty refusal
    // means the page and the import must both succeed.
    const struct {
        const char *position;  // of employer 3
        const char *refus;     // empty: the page is written
    } cas[] = {
        {"e_latitude = 1e300", "la colonne « e_latitude » de la table « employeurs » contient une latitude qui "
                               "n'est pas comprise entre -90 et 90"},
        {"e_latitude = 91", "la colonne « e_latitude » de la table « employeurs » contient une latitude qui n'est pas "
                            "comprise entre -90 et 90"},
        {"e_longitude = 500", "la colonne « e_longitude » de la table « employeurs » contient une longitude qui "
                              "n'est pas comprise entre -180 et 180"},
        {"e_latitude = -90, e_longitude = -180", ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.position);
        // A fresh dossier and a fresh target for each row keep one row's update from affecting the
        // next.
        const DossierEmployeurs dossier;
        dossier.exec(QStringLiteral("UPDATE employeurs SET %1 WHERE e_id = 3;").arg(QString::fromUtf8(c.position)));
        const Sortie page = lance({QStringLiteral("map-page"), dossier.path(), QStringLiteral("--employer"),
                                   QStringLiteral("3"), QStringLiteral("--page"), QStringLiteral("route"),
                                   QStringLiteral("--script"), QStringLiteral("https://cartes.example.org/js"),
                                   QStringLiteral("--key"), QStringLiteral("K")});
        const TestDossier cible{TestDossier::Nouveau{}};
        const Sortie import = lance({QStringLiteral("import-employers"), cible.path(), dossier.path()});
        const QString refus = QString::fromUtf8(c.refus);
        // The boundary row must print the position with six decimals, and the import must accept
        // it.
        if (refus.isEmpty()) {
            EXPECT_EQ(page.code, 0) << qPrintable(page.erreur);
            EXPECT_TRUE(page.texte.contains(QStringLiteral("var latitude = -90.000000;")));
            EXPECT_TRUE(page.texte.contains(QStringLiteral("var longitude = -180.000000;")));
            EXPECT_EQ(import.code, 0) << qPrintable(import.erreur);
            continue;
        }
        EXPECT_EQ(page.code, 1);
        EXPECT_TRUE(page.erreur.contains(refus)) << qPrintable(page.erreur);
        // A refused page prints nothing. Only the first 200 characters are shown on failure so
        // that a huge number does not flood the log.
        EXPECT_TRUE(page.texte.isEmpty()) << qPrintable(page.texte.left(200));
        EXPECT_EQ(import.code, 1);
        // The source named, beside the dossier it would be imported into.
        EXPECT_TRUE(import.erreur.contains(QStringLiteral("Le fichier « %1 » est endommagé : %2. Aucun employeur n'a "
                                                          "été importé.")
                                               .arg(dossier.path(), refus)))
            << qPrintable(import.erreur);
        // The refused import leaves the target with its seed employer only.
        EXPECT_EQ(cible.scalarInt(QStringLiteral("SELECT COUNT(*) FROM employeurs;")), 1);
    }
}
