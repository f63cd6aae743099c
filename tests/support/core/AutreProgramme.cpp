/*
 * Runs autre_programme in its own process group through ProcessusEnGroupe, in one of two ways.
 * tueeApresPret starts it, waits up to a minute for its first line, kills the group and expects
 * "pret" and a crash exit. reponse starts it, closes its input, waits for it to end and splits its
 * standard output at the first newline into a word and the text after it. The public functions
 * only pick the mode argument that follows the path and read the word. A failure is reported
 * through ADD_FAILURE or EXPECT and yields an empty result instead of stopping the test.
 */
#include "AutreProgramme.h"

#include "ProcessusEnGroupe.h"

#include <gtest/gtest.h>

namespace {

QString autreProgramme() { return QStringLiteral(TRAMELO_AUTRE_PROGRAMME); }

// Started, killed once it says it has come to the point, and waited for.
void tueeApresPret(const QStringList &arguments)
{
    ProcessusEnGroupe autre;
    // Why it did not come to the point reaches the test's output.
    autre.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!autre.demarre(autreProgramme(), arguments)) {
        ADD_FAILURE() << "autre_programme did not start: " << autre.process().errorString().toStdString();
        return;
    }
    const QByteArray mot = autre.ligne(60000);
    // Killed even when no line came in time, so the program never outlives the call.
    autre.tue();
    EXPECT_EQ(mot, "pret") << arguments.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(autre.process().exitStatus(), QProcess::CrashExit) << "autre_programme was not killed";
}

// The first line it writes, and the rest, once it has ended.
struct Reponse {
    QByteArray mot;
    QString texte;
};

Reponse reponse(const QStringList &arguments)
{
    ProcessusEnGroupe autre;
    if (!autre.demarre(autreProgramme(), arguments)) {
        ADD_FAILURE() << "autre_programme did not start: " << autre.process().errorString().toStdString();
        return {};
    }
    autre.process().closeWriteChannel();
    if (!autre.attendsLaFin(60000)) {
        ADD_FAILURE() << "autre_programme did not end in time";
        return {};
    }
    const QByteArray sortie = autre.process().readAllStandardOutput();
    EXPECT_EQ(autre.process().exitCode(), 0) << autre.process().readAllStandardError().toStdString();
    // Output "ok\nsome text\n" gives mot "ok" and texte "some text\n"; output with no newline is
    // all word and no text.
    const qsizetype fin = sortie.indexOf('\n');
    if (fin < 0)
        return {sortie, QString()};
    return {sortie.left(fin), QString::fromUtf8(sortie.mid(fin + 1))};
}

} // namespace

void tueeEnEcrivant(const QString &path, const char *instructions)
{
    tueeApresPret({path, QStringLiteral("ecriture"), QString::fromUtf8(instructions)});
}

void tueeEnMettantANiveau(const QString &path) { tueeApresPret({path, QStringLiteral("mise-a-niveau")}); }

void tueeEnEcrivantLeFichier(const QString &path) { tueeApresPret({path, QStringLiteral("temporaire")}); }

ResultatOuverture ouvreSansPrivilege(const QString &path)
{
    const Reponse r = reponse({path, QStringLiteral("ouverture")});
    ResultatOuverture resultat;
    // Any other word, including the empty one from a failed start or timeout, maps to Annule.
    resultat.etat = r.mot == "ouvert"   ? ResultatOuverture::Etat::Ouvert
                    : r.mot == "echec" ? ResultatOuverture::Etat::Echec
                                       : ResultatOuverture::Etat::Annule;
    resultat.message = r.texte;
    return resultat;
}

bool ecritSansPrivilege(const QString &path, const QByteArray &contenu, QString *erreur)
{
    const Reponse r = reponse({path, QStringLiteral("fichier"), QString::fromUtf8(contenu)});
    if (erreur)
        *erreur = r.texte;
    // A failed start gives false and an empty error text.
    return r.mot == "ok";
}
