// The tool says what happened, in French and for its true reason: a full
// disk, a name too long for the folder, a lock without a password, a job it
// does not know.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray octetsDe(const QString &path)
{
    QFile fichier(path);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The tool run as if the disk of `dossier` were full: every write into a file
// of that folder fails as a full disk makes it fail.
EntreeDevtool disquePleinPour(const QString &dossier)
{
    return avecBibliotheque(TRAMELO_DISQUE_PLEIN,
                            {{QStringLiteral("TRAMELO_DISQUE_PLEIN"), QFileInfo(dossier).canonicalFilePath()}});
}

} // namespace

TEST(DevtoolFailureReasons, AFullDiskIsSaidAsSuchByEveryWriter)
{
    QTemporaryDir plein;
    const QString disque = QFileInfo(plein.path()).canonicalFilePath();
    const QString dossier = QDir(disque).filePath(QStringLiteral("d.tm4"));
    {
        const TestDossier nouveau{TestDossier::Nouveau{}};
        ASSERT_TRUE(QFile::copy(nouveau.path(), dossier));
    }
    const TestDossier source{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const QByteArray avant = octetsDe(dossier);
    const QString place = QStringLiteral(" n'a pas pu être écrit : vérifiez qu'il reste de la place sur le disque.");
    const QString nouveau = QDir(disque).filePath(QStringLiteral("n.tm4"));
    const QString csv = QDir(disque).filePath(QStringLiteral("c.csv"));
    const struct {
        QStringList arguments;
        QString message;
    } cas[] = {
        {{QStringLiteral("new"), nouveau}, QStringLiteral("Le fichier « %1 »").arg(nouveau) + place
                                               + QStringLiteral(" Aucun fichier n'a été créé.")},
        {{QStringLiteral("example"), nouveau}, QStringLiteral("Le fichier « %1 »").arg(nouveau) + place
                                                   + QStringLiteral(" Aucun fichier n'a été créé.")},
        {{QStringLiteral("large"), nouveau, QStringLiteral("--years"), QStringLiteral("1"), QStringLiteral("--today"),
          QStringLiteral("2024-06-15")},
         QStringLiteral("Le fichier « %1 »").arg(nouveau) + place + QStringLiteral(" Aucun fichier n'a été créé.")},
        {{QStringLiteral("manager-large"), dossier, QStringLiteral("--today"), QStringLiteral("2024-06-15")},
         QStringLiteral("Le fichier « d.tm4 »") + place + QStringLiteral(" Rien n'a été modifié.")},
        {{QStringLiteral("import-employers"), dossier, source.path()},
         QStringLiteral("Le fichier « d.tm4 »") + place + QStringLiteral(" Rien n'a été modifié.")},
        {{QStringLiteral("export-csv"), source.path(), QStringLiteral("contracts"), csv},
         QStringLiteral("Le fichier « %1 »").arg(csv) + place},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments, disquePleinPour(disque));
        const QString quoi = c.arguments.first();
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi) << ": " << qPrintable(s.texte);
        EXPECT_EQ(fichiersDe(disque), QStringList{QStringLiteral("d.tm4")}) << qPrintable(quoi);
    }
    EXPECT_EQ(octetsDe(dossier), avant);

    // The opening brings a new dossier up to date, and said only that it
    // could not; it prints what happened on standard output.
    const SortieDevtool ouvre = lanceDevtool({QStringLiteral("open"), dossier}, disquePleinPour(disque));
    EXPECT_EQ(ouvre.code, 1) << qPrintable(ouvre.texte);
    EXPECT_EQ(ouvre.texte, QStringLiteral("La mise à jour du fichier d.tm4 n'a pas pu être enregistrée : vérifiez qu'il "
                                          "reste de la place sur le disque. Le fichier a été laissé tel quel ; il ne "
                                          "sera pas ouvert par Tramelo.\n"));
    EXPECT_EQ(fichiersDe(disque), QStringList{QStringLiteral("d.tm4")});
    EXPECT_EQ(octetsDe(dossier), avant);

    // With room on the disk, the same runs write.
    const SortieDevtool ecrit = lanceDevtool({QStringLiteral("import-employers"), dossier, source.path()});
    EXPECT_EQ(ecrit.code, 0) << qPrintable(ecrit.erreur);
}

TEST(DevtoolFailureReasons, ANameTooLongForTheFolderIsSaidToBe)
{
    QTemporaryDir dir;
    // The dossier's own name fits; its temporary file and journal would not.
    const QString nom = QString(240, QLatin1Char('a')) + QStringLiteral(".tm4");
    const QString chemin = dir.filePath(nom);
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("new"), chemin}, QStringList{QStringLiteral("example"), chemin},
          QStringList{QStringLiteral("large"), chemin, QStringLiteral("--years"), QStringLiteral("1")},
          QStringList{QStringLiteral("new"), dir.filePath(QString(300, QLatin1Char('b')))}}) {
        const SortieDevtool s = lanceDevtool(arguments);
        ASSERT_TRUE(s.fini) << qPrintable(arguments.first());
        EXPECT_EQ(s.code, 1) << qPrintable(arguments.first());
        EXPECT_TRUE(s.erreur.contains(QStringLiteral(" » est trop long : choisissez un nom plus court. Le fichier n'a "
                                                     "pas été créé.")))
            << qPrintable(s.erreur);
        // Nothing else on stderr, Qt's warnings included.
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("QFile"))) << qPrintable(s.erreur);
        EXPECT_TRUE(fichiersDe(dir.path()).isEmpty());
    }
    // A name that leaves room for them is written.
    const QString court = dir.filePath(QString(200, QLatin1Char('c')) + QStringLiteral(".tm4"));
    EXPECT_EQ(lanceDevtool({QStringLiteral("new"), court}).code, 0);

    // The export's temporary file alike: it said the folder took no writing.
    const QString csv = dir.filePath(QString(240, QLatin1Char('d')) + QStringLiteral(".csv"));
    const SortieDevtool export_ = lanceDevtool({QStringLiteral("export-csv"), court, QStringLiteral("contracts"), csv});
    EXPECT_EQ(export_.code, 1);
    EXPECT_TRUE(export_.erreur.contains(
        QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : son nom est trop long, choisissez un nom plus court.\n")
            .arg(csv)))
        << qPrintable(export_.erreur);
    EXPECT_EQ(fichiersDe(dir.path()), QStringList{QFileInfo(court).fileName()});
}

TEST(DevtoolFailureReasons, WhatTheToolSaysIsFrenchAndTrue)
{
    QTemporaryDir dir;
    // Locked, but with no password stored: no password opens it.
    const TestDossier sansMotDePasse{TestDossier::Nouveau{}};
    sansMotDePasse.exec(QStringLiteral("UPDATE file SET f_locked = 1, f_password = '' WHERE f_id = 1;"));
    const QString verrouSansMotDePasse = QStringLiteral(
        "Ce dossier est verrouillé, mais n'a pas de mot de passe : ouvrez-le dans Tramelo pour lui en choisir un, puis "
        "recommencez.");
    const TestDossier ouvert{TestDossier::Nouveau{}};
    QTemporaryDir liens;
    const QString lienVersUnTexte = liens.filePath(QStringLiteral("z.tm4"));
    ASSERT_TRUE(QFile::link(liens.filePath(QStringLiteral("t.csv")), lienVersUnTexte));
    const struct {
        QStringList arguments;
        int code;
        QString message;
    } cas[] = {
        {{QStringLiteral("employers"), sansMotDePasse.path()}, 1, verrouSansMotDePasse},
        {{QStringLiteral("contracts"), sansMotDePasse.path(), QStringLiteral("--password"), QStringLiteral("x")}, 1,
         verrouSansMotDePasse},
        {{QStringLiteral("manager-large"), sansMotDePasse.path()}, 1, verrouSansMotDePasse},
        {{QStringLiteral("new"), dir.filePath(QStringLiteral("n.tm4")), QStringLiteral("--job"), QStringLiteral("X")}, 2,
         QStringLiteral("Emploi inconnu : X. Les emplois possibles sont : Artiste, Ouvrier, Technicien.")},
        // The name given is a dossier's, whatever the file its link leads to.
        {{QStringLiteral("export-csv"), ouvert.path(), QStringLiteral("contracts"), lienVersUnTexte}, 1,
         QStringLiteral("Le nom z.tm4 est celui d'un dossier : l'export n'écrira rien sous ce nom.")},
    };
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtool(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, c.code) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.erreur.contains(c.message)) << qPrintable(quoi) << ": " << qPrintable(s.erreur);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi);
    }
    EXPECT_TRUE(fichiersDe(dir.path()).isEmpty());

    // Outside a desktop session (no XDG_RUNTIME_DIR: cron, ssh, a
    // container) Qt said so in English before every run; the list of
    // commands tells how to give a password in French.
    const EntreeDevtool horsSession{{{QStringLiteral("XDG_RUNTIME_DIR"), QString()}}, {}};
    const SortieDevtool liste = lanceDevtool({}, horsSession);
    EXPECT_EQ(liste.code, 2);
    EXPECT_TRUE(liste.erreur.contains(
        QStringLiteral("Le mot de passe d'un dossier verrouillé (PATH) : --password-stdin le lit sur la première "
                       "ligne de l'entrée\n")))
        << qPrintable(liste.erreur);
    EXPECT_FALSE(liste.erreur.contains(QStringLiteral("password of a"))) << qPrintable(liste.erreur);
    for (const QStringList &arguments :
         {QStringList{}, QStringList{QStringLiteral("employers"), sansMotDePasse.path()},
          QStringList{QStringLiteral("prefs-defaults")}}) {
        const SortieDevtool s = lanceDevtool(arguments, horsSession);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("QStandardPaths"))) << qPrintable(s.erreur);
        EXPECT_FALSE(s.erreur.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << qPrintable(s.erreur);
    }

    // A big dossier says in French how long it took.
    const SortieDevtool grand = lanceDevtool({QStringLiteral("large"), dir.filePath(QStringLiteral("g.tm4")),
                                              QStringLiteral("--years"), QStringLiteral("1")});
    EXPECT_EQ(grand.code, 0);
    EXPECT_TRUE(grand.erreur.contains(QRegularExpression(QStringLiteral("^Dossier écrit en \\d+ ms\\.$"),
                                                         QRegularExpression::MultilineOption)))
        << qPrintable(grand.erreur);
}

// A dossier this user may not write, or whose folder he may not write: the
// commands that write into a dossier give the reason, in the opening's
// words, rather than a write that failed, and change nothing.
TEST(DevtoolFailureReasons, AReadOnlyDossierOrFolderIsSaidToBeSo)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString source = dir.filePath(QStringLiteral("source.tm4"));
    const QString fichierFige = dir.filePath(QStringLiteral("fige.tm4"));
    const QString dossierFige = dir.filePath(QStringLiteral("fige"));
    const QString dansLeDossierFige = QDir(dossierFige).filePath(QStringLiteral("d.tm4"));
    {
        const TestDossier exemple{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
        const TestDossier nouveau{TestDossier::Nouveau{}};
        ASSERT_TRUE(QFile::copy(exemple.path(), source));
        ASSERT_TRUE(QFile::copy(nouveau.path(), fichierFige));
        ASSERT_TRUE(QDir().mkdir(dossierFige));
        ASSERT_TRUE(QFile::copy(nouveau.path(), dansLeDossierFige));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(fichierFige).constData(), 0444), 0);
    // Only the folder stops the writing: the file is the user's, open to his writes.
    ASSERT_EQ(::chmod(QFile::encodeName(dansLeDossierFige).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dossierFige).constData(), 0555), 0);
    const QString fichier = QStringLiteral("Le fichier %1 est en lecture seule : rien n'a été modifié.");
    const QString dossier = QStringLiteral("Le dossier qui contient le fichier %1 est en lecture seule : rien n'a été "
                                           "modifié.");
    const struct {
        QStringList arguments;
        QString message;
    } cas[] = {
        {{QStringLiteral("manager-large"), fichierFige}, fichier.arg(fichierFige)},
        {{QStringLiteral("import-employers"), fichierFige, source},
         fichier.arg(QStringLiteral("« %1 »").arg(fichierFige))},
        {{QStringLiteral("manager-large"), dansLeDossierFige}, dossier.arg(dansLeDossierFige)},
        {{QStringLiteral("import-employers"), dansLeDossierFige, source},
         dossier.arg(QStringLiteral("« %1 »").arg(dansLeDossierFige))},
    };
    const QByteArray avant[] = {octetsDe(fichierFige), octetsDe(dansLeDossierFige)};
    for (const auto &c : cas) {
        const SortieDevtool s = lanceDevtoolSansPrivilege(c.arguments);
        const QString quoi = c.arguments.join(QLatin1Char(' '));
        ASSERT_TRUE(s.fini) << qPrintable(quoi);
        EXPECT_EQ(s.code, 1) << qPrintable(quoi);
        EXPECT_EQ(s.erreur, c.message + QLatin1Char('\n')) << qPrintable(quoi);
        EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(quoi);
    }
    ::chmod(QFile::encodeName(dossierFige).constData(), 0755);
    EXPECT_EQ(octetsDe(fichierFige), avant[0]);
    EXPECT_EQ(octetsDe(dansLeDossierFige), avant[1]);
    EXPECT_EQ(fichiersDe(dossierFige), QStringList{QStringLiteral("d.tm4")});
}
