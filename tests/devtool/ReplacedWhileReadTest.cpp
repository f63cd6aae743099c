// A command that reads a dossier gives the figures of one file: a dossier
// replaced by a rename while it is read (as cloud-folder clients replace
// files), or written in place by another program, gives no mix of two files
// but a refusal, exit 1. The change is made at each opening of the file in
// turn, by a library loaded into the tool (support/remplace_en_lisant.cpp),
// so that every point between two readings is met, every time.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

enum class Changement { Remplace, EcritSurPlace };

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
    // The dossier read and the one that takes its place: figures that differ.
    const TestDossier a{TestDossier::Exemple{0, QDate(2024, 6, 15)}};
    const TestDossier b{TestDossier::Exemple{1, QDate(2024, 6, 15)}};
    QTemporaryDir dir;

    QString chemin(const QString &nom) const { return QDir(dir.path()).filePath(nom); }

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
            if (changement == Changement::Remplace) {
                const QString remplacant = chemin(QStringLiteral("e%1.tm4").arg(n));
                QFile::copy(b.path(), remplacant);
                variables.append({QStringLiteral("TRAMELO_REMPLACE_PAR"), remplacant});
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
                // A change not made: the replacing file is still there, the counter as it was.
                const bool fait = changement == Changement::Remplace
                                      ? !QFile::exists(chemin(QStringLiteral("e%1.tm4").arg(n)))
                                      : octetsDe(chemin(QStringLiteral("d%1.tm4").arg(n))).mid(24, 4)
                                            != octetsDe(a.path()).mid(24, 4);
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
    // The export, which writes its file only once the rows are known to come from one file.
    const struct {
        QStringList modele;
        Changement changement;
    } cas[] = {
        {tableauDeBord, Changement::Remplace},
        {{QStringLiteral("tax-statement"), QStringLiteral("DOSSIER"), QStringLiteral("--year"), QStringLiteral("2024"),
          QStringLiteral("--today"), QStringLiteral("2024-06-15")},
         Changement::Remplace},
        {{QStringLiteral("export-csv"), QStringLiteral("DOSSIER"), QStringLiteral("contracts"),
          QStringLiteral("SORTIE")},
         Changement::Remplace},
        {tableauDeBord, Changement::EcritSurPlace},
    };
    const QString refus = QStringLiteral(" a été remplacé ou modifié pendant sa lecture : rien n'en est donné, pour ne "
                                         "pas mêler deux versions du dossier. Relancez la commande.\n");
    const auto refusee = [&](const Donne &d) {
        return d.code == 1 && d.texte.isEmpty() && d.erreur.endsWith(refus) && d.fichier.isNull();
    };
    for (const auto &c : cas) {
        const QString quoi = c.modele.first() + (c.changement == Changement::Remplace ? " remplacé" : " écrit");
        const Donne deA = lance(c.modele, a.path());
        const Donne deB = lance(c.modele, b.path());
        ASSERT_EQ(deA.code, 0) << qPrintable(quoi) << ": " << qPrintable(deA.erreur);
        ASSERT_FALSE(deA == deB) << qPrintable(quoi);
        const QList<Donne> donnes = lanceAChaqueOuverture(c.modele, c.changement);
        ASSERT_GT(donnes.size(), 5) << qPrintable(quoi);
        // Changed before the tool opened it: the run reads one file.
        EXPECT_TRUE(donnes.first() == (c.changement == Changement::Remplace ? deB : deA)) << qPrintable(quoi);
        for (qsizetype i = 1; i < donnes.size(); ++i) {
            const Donne &d = donnes.at(i);
            // Only the last opening, which looks at the name once all is read, may find nothing to refuse.
            const bool lue = i == donnes.size() - 1 && c.changement == Changement::Remplace && d == deA;
            EXPECT_TRUE(refusee(d) || lue) << qPrintable(quoi) << " à l'ouverture " << i + 1 << ", code " << d.code
                                           << ": " << qPrintable(d.texte) << qPrintable(d.erreur);
        }
    }
}
