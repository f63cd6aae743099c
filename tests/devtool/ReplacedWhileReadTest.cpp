// A command that reads a dossier gives the figures of one file: a dossier
// replaced by a rename while it is read (as cloud-folder clients replace
// files), or written in place by another program, gives no mix of two files
// but a refusal, exit 1; a dossier only touched is the same dossier. The
// change is made at each opening of the file in turn, by a library loaded
// into the tool (support/remplace_en_lisant.cpp), so that every point
// between two readings is met, every time.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include "base/Sqlite.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Each change but the first tells the file by one sign alone.
enum class Changement {
    Remplace,            // another file, of other figures, renamed over it
    RemplaceMemeTaille,  // another file of its size and change counter: only where it lies differs
    EcritSurPlace,       // its change counter alone
    Allonge,             // its size alone, as a checkpoint of a write-ahead log may grow it
    Touche,              // its time alone: no change at all
};

bool remplace(Changement c) { return c == Changement::Remplace || c == Changement::RemplaceMemeTaille; }

// What a run gave: its output, and the file it wrote.
struct Donne {
    int code = -1;
    QString texte;
    QString erreur;
    QByteArray fichier;  // null when none was written

    bool operator==(const Donne &autre) const
    {
        return code == autre.code && texte == autre.texte && fichier == autre.fichier;
    }
};

QByteArray octetsDe(const QString &path)
{
    QFile fichier(path);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The command's arguments, "DOSSIER" and "SORTIE" standing for the dossier read and the file written.
QStringList arguments(const QStringList &modele, const QString &dossier, const QString &sortie)
{
    QStringList liste = modele;
    liste.replaceInStrings(QStringLiteral("DOSSIER"), dossier);
    liste.replaceInStrings(QStringLiteral("SORTIE"), sortie);
    return liste;
}

class UnSeulFichier : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a with other figures, its size and its change counter kept.
        ASSERT_TRUE(QFile::copy(a.path(), pareil));
        {
            sql::Connection db(pareil, sql::OpenMode::ReadWrite);
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE contrats SET c_salaire_brut = c_salaire_brut * 2;")));
        }
        const QByteArray origine = octetsDe(a.path());
        QFile fichier(pareil);
        ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
        // The counter, and the number SQLite keeps beside it to trust the header's size.
        for (const int position : {24, 92}) {
            ASSERT_TRUE(fichier.seek(position));
            ASSERT_EQ(fichier.write(origine.mid(position, 4)), 4);
        }
        fichier.close();
        ASSERT_EQ(QFileInfo(pareil).size(), origine.size());
        ASSERT_NE(octetsDe(pareil), origine);
    }

    // The dossier read and the ones that take its place: figures that differ.
    const TestDossier a{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const TestDossier b{TestDossier::Exemple{1, QDate(2024, 6, 15)}};
    QTemporaryDir dir;
    const QString pareil = QDir(dir.path()).filePath(QStringLiteral("pareil.tm4"));

    QString chemin(const QString &nom) const { return QDir(dir.path()).filePath(nom); }
    QString remplacantDe(Changement changement) const
    {
        return changement == Changement::RemplaceMemeTaille ? pareil : b.path();
    }

    // Runs the command on a copy of the dossier `source`, the change made at
    // the copy's opening number n (none when 0).
    void demarre(QProcess &process, const QStringList &modele, const QString &source, int n, Changement changement)
    {
        const QString dossier = chemin(QStringLiteral("d%1.tm4").arg(n));
        QFile::copy(source, dossier);
        EntreeDevtool entree;
        if (n > 0) {
            QList<std::pair<QString, QString>> variables = {{QStringLiteral("TRAMELO_REMPLACE_NOM"), dossier},
                                                            {QStringLiteral("TRAMELO_REMPLACE_A"), QString::number(n)}};
            if (remplace(changement)) {
                const QString remplacant = chemin(QStringLiteral("e%1.tm4").arg(n));
                QFile::copy(remplacantDe(changement), remplacant);
                variables.append({QStringLiteral("TRAMELO_REMPLACE_PAR"), remplacant});
            } else if (changement == Changement::Touche) {
                variables.append({QStringLiteral("TRAMELO_REMPLACE_FAIT"), QStringLiteral("touche")});
            } else if (changement == Changement::Allonge) {
                variables.append({QStringLiteral("TRAMELO_REMPLACE_FAIT"), QStringLiteral("allonge")});
            }
            entree = avecBibliotheque(TRAMELO_REMPLACE_EN_LISANT, variables);
        }
        demarreDevtool(process, QStringLiteral(TRAMELO_DEVTOOL),
                       arguments(modele, dossier, chemin(QStringLiteral("s%1.csv").arg(n))), entree);
    }

    // What the run numbered n gave; its files are removed.
    Donne recueille(const SortieDevtool &s, int n)
    {
        EXPECT_TRUE(s.fini) << n;
        const QString sortie = chemin(QStringLiteral("s%1.csv").arg(n));
        Donne donne{s.code, s.texte, s.erreur, QFile::exists(sortie) ? octetsDe(sortie) : QByteArray()};
        for (const QString &nom : {QStringLiteral("d%1.tm4"), QStringLiteral("e%1.tm4"), QStringLiteral("s%1.csv")})
            QFile::remove(chemin(nom.arg(n)));
        return donne;
    }

    Donne lance(const QStringList &modele, const QString &source)
    {
        QProcess process;
        demarre(process, modele, source, 0, Changement::Remplace);
        return recueille(attendsDevtool(process), 0);
    }

    // The runs with the change made at the first opening, the second...,
    // a few at a time, up to the first opening number the run does not reach.
    QList<Donne> lanceAChaqueOuverture(const QStringList &modele, Changement changement)
    {
        QList<Donne> donnes;
        for (int debut = 1; debut < 200; debut += 6) {
            std::vector<std::unique_ptr<QProcess>> processus;
            for (int n = debut; n < debut + 6; ++n) {
                processus.push_back(std::make_unique<QProcess>());
                demarre(*processus.back(), modele, a.path(), n, changement);
            }
            bool atteinte = true;
            for (int n = debut; n < debut + 6; ++n) {
                const SortieDevtool s = attendsDevtool(*processus.at(std::size_t(n - debut)));
                // A change not made: the replacing file is still there, the file as it was.
                const QString dossier = chemin(QStringLiteral("d%1.tm4").arg(n));
                bool fait = false;
                switch (changement) {
                case Changement::Remplace:
                case Changement::RemplaceMemeTaille:
                    fait = !QFile::exists(chemin(QStringLiteral("e%1.tm4").arg(n)));
                    break;
                case Changement::EcritSurPlace:
                    fait = octetsDe(dossier).mid(24, 4) != octetsDe(a.path()).mid(24, 4);
                    break;
                case Changement::Allonge:
                    fait = QFileInfo(dossier).size() > QFileInfo(a.path()).size();
                    break;
                case Changement::Touche:
                    fait = QFileInfo(dossier).lastModified() > QDateTime::currentDateTime().addSecs(1800);
                    break;
                }
                const Donne donne = recueille(s, n);
                atteinte = atteinte && fait;
                if (atteinte)
                    donnes.append(donne);
            }
            if (!atteinte)
                break;
        }
        return donnes;
    }
};

} // namespace

TEST_F(UnSeulFichier, AReaderGivesTheFiguresOfOneFileOrNone)
{
    const QStringList tableauDeBord = {QStringLiteral("dashboard"), QStringLiteral("DOSSIER"),
                                       QStringLiteral("--today"), QStringLiteral("2024-06-15")};
    const QStringList declaration = {QStringLiteral("tax-statement"), QStringLiteral("DOSSIER"),
                                     QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--today"),
                                     QStringLiteral("2024-06-15")};
    // The export, which writes its file only once the rows are known to come from one file.
    const struct {
        QStringList modele;
        Changement changement;
    } cas[] = {
        {tableauDeBord, Changement::Remplace},
        {declaration, Changement::Remplace},
        {{QStringLiteral("export-csv"), QStringLiteral("DOSSIER"), QStringLiteral("contracts"),
          QStringLiteral("SORTIE")},
         Changement::Remplace},
        {tableauDeBord, Changement::RemplaceMemeTaille},
        {tableauDeBord, Changement::EcritSurPlace},
        {tableauDeBord, Changement::Allonge},
        {declaration, Changement::Touche},
    };
    const QString refus = QStringLiteral(" a été remplacé ou modifié pendant sa lecture : rien n'en est donné, pour ne "
                                         "pas mêler deux versions du dossier. Relancez la commande.\n");
    const auto refusee = [&](const Donne &d) {
        return d.code == 1 && d.texte.isEmpty() && d.erreur.endsWith(refus) && d.fichier.isNull();
    };
    const char *const noms[] = {" remplacé", " remplacé à taille égale", " écrit", " allongé", " touché"};
    for (const auto &c : cas) {
        const QString quoi = c.modele.first() + QString::fromUtf8(noms[int(c.changement)]);
        const Donne deA = lance(c.modele, a.path());
        ASSERT_EQ(deA.code, 0) << qPrintable(quoi) << ": " << qPrintable(deA.erreur);
        const Donne deR = remplace(c.changement) ? lance(c.modele, remplacantDe(c.changement)) : deA;
        if (remplace(c.changement))
            ASSERT_FALSE(deA == deR) << qPrintable(quoi);
        const QList<Donne> donnes = lanceAChaqueOuverture(c.modele, c.changement);
        ASSERT_GT(donnes.size(), 5) << qPrintable(quoi);
        for (qsizetype i = 0; i < donnes.size(); ++i) {
            const Donne &d = donnes.at(i);
            // Changed before the tool opened it, or only touched: the run reads one file.
            if (i == 0 || c.changement == Changement::Touche) {
                EXPECT_TRUE(d == (i == 0 ? deR : deA)) << qPrintable(quoi) << " à l'ouverture " << i + 1 << ", code "
                                                        << d.code << ": " << qPrintable(d.texte)
                                                        << qPrintable(d.erreur);
                continue;
            }
            // Only the last opening, which looks at the name once all is read, may find nothing to refuse.
            const bool lue = i == donnes.size() - 1 && remplace(c.changement) && d == deA;
            EXPECT_TRUE(refusee(d) || lue) << qPrintable(quoi) << " à l'ouverture " << i + 1 << ", code " << d.code
                                           << ": " << qPrintable(d.texte) << qPrintable(d.erreur);
        }
    }
}
