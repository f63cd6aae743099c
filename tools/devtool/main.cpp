#include "Devtool.h"

#include "base/Caracteres.h"
#include "base/Fonts.h"
#include "base/Functions.h"
#include "base/Saisie.h"
#include "datafile/Chemins.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QIODevice>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace devtool {

namespace {
QMap<QString, Command> &registry()
{
    static QMap<QString, Command> commands;
    return commands;
}
} // namespace

Registration::Registration(Command command) { registry().insert(command.name, std::move(command)); }

namespace {
// A command that reads a dossier takes its password.
MotsDePasse motsDePasseDe(const Command &command)
{
    return command.acces == LitUnDossier ? DuDossier : command.motsDePasse;
}
} // namespace

namespace {
// What the tool writes, without the NUL characters a stored text may hold:
// they would cut a line short for the readers of the output. In UTF-8 only
// U+0000 gives a zero byte. A write that fails (a full disk, a closed pipe)
// is remembered, so that the tool does not end as if all had been written.
// Held output waits in memory until it is known to come from one file.
class SortieSansNul : public QIODevice {
public:
    explicit SortieSansNul(FILE *fichier) : fichier_(fichier) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    // errno of the first write that failed; 0 when none did.
    int echec() const { return echec_; }
    void retiens() { retenue_ = true; }
    // Writes what was held, or drops it.
    void libere()
    {
        retenue_ = false;
        if (!attente_.isEmpty())
            writeData(attente_.constData(), attente_.size());
        attente_.clear();
    }
    void abandonne()
    {
        retenue_ = false;
        attente_.clear();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (retenue_) {
            attente_.append(data, size);
            return size;
        }
        const char *debut = data;
        const char *fin = data + size;
        while (debut < fin) {
            const char *nul = std::find(debut, fin, '\0');
            if (nul > debut && std::fwrite(debut, 1, std::size_t(nul - debut), fichier_) != std::size_t(nul - debut))
                return echoue();
            debut = nul == fin ? fin : nul + 1;
        }
        if (std::fflush(fichier_) != 0)
            return echoue();
        return size;
    }

private:
    qint64 echoue()
    {
        if (echec_ == 0)
            echec_ = errno != 0 ? errno : EIO;
        return -1;
    }

    FILE *fichier_;
    int echec_ = 0;
    bool retenue_ = false;
    QByteArray attente_;
};

SortieSansNul &sortieStandard()
{
    static SortieSansNul sortie(stdout);
    return sortie;
}

// A standard stream the caller closed leaves its number free: the next file
// opened (a dossier, a temporary file) would take it, and what the tool
// prints would be written into that file. Each closed one is opened on
// /dev/null. True when standard output was closed.
bool occupeLesFluxFermes()
{
    bool sortieFermee = false;
    for (const int numero : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(numero, F_GETFD) != -1 || errno != EBADF)
            continue;
        sortieFermee = sortieFermee || numero == STDOUT_FILENO;
        // The lowest free number: this one, the lower ones being open.
        const int vide = ::open("/dev/null", numero == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (vide >= 0 && vide != numero) {
            ::dup2(vide, numero);
            ::close(vide);
        }
    }
    return sortieFermee;
}

// Qt's own words on the session it runs in ("QStandardPaths:
// XDG_RUNTIME_DIR not set, defaulting to ...", said whenever the tool runs
// outside a desktop session: from cron, ssh or a container) are English and
// say nothing of what the tool did: they stay off standard error. Every other
// message goes where it went.
QtMessageHandler &messagesDeQt()
{
    static QtMessageHandler suivant = nullptr;
    return suivant;
}

void messageDeQt(QtMsgType type, const QMessageLogContext &contexte, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (messagesDeQt())
        messagesDeQt()(type, contexte, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, message)));
}

// Why the output could not be written, in the user's words.
QString raisonDeLEchec(int erreur)
{
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il ne reste plus de place sur le disque");
    case EPIPE:
        return QStringLiteral("le programme qui le lisait s'est arrêté");
    case EBADF:
        return QStringLiteral("la sortie est fermée");
    default:
        return QStringLiteral("la sortie a refusé l'écriture");
    }
}
} // namespace

namespace {
QString &fichierEcritParLaCommande()
{
    static QString chemin;
    return chemin;
}
} // namespace

void fichierEcrit(const QString &path) { fichierEcritParLaCommande() = chemins::canonique(path); }

QTextStream &out()
{
    static QTextStream stream(&sortieStandard());
    return stream;
}

QTextStream &err()
{
    static SortieSansNul sortie(stderr);
    static QTextStream stream(&sortie);
    return stream;
}

Options parse(const QStringList &args, const QStringList &valueOptions, const QStringList &flags,
              const QHash<qsizetype, QByteArray> &illisibles)
{
    Options options;
    for (qsizetype i = 0; i < args.size() && options.erreur.isEmpty(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QLatin1Char('-')) || arg.size() == 1) {
            if (illisibles.contains(i)) {
                options.erreur = chemins::refusDuNom(illisibles.value(i));
                break;
            }
            options.positional.append(arg);
            continue;
        }
        const QString name = arg.startsWith(QStringLiteral("--")) ? arg.mid(2) : QString();
        if (!illisibles.contains(i) && !name.isEmpty() && valueOptions.contains(name)) {
            // A negative number is a value; another option is not.
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QStringLiteral("--"))) {
                options.erreur = QStringLiteral("L'option %1 attend une valeur.").arg(nom(arg));
                break;
            }
            if (illisibles.contains(++i)) {
                // A password is not shown.
                options.erreur = name == QLatin1String("password") ? refusDuMotDePasse()
                                                                   : chemins::refusDuNom(illisibles.value(i));
                break;
            }
            const QString &value = args.at(i);
            if (options.values.contains(name) && options.values.value(name) != value)
                options.erreur =
                    QStringLiteral("L'option %1 est donnée deux fois, avec des valeurs différentes.").arg(nom(arg));
            options.values.insert(name, value);
        } else if (!illisibles.contains(i) && !name.isEmpty() && flags.contains(name)) {
            options.flags.append(name);
        } else {
            // Named without the value written into it, and nothing after it
            // read: whatever its name, that value may be a password
            // ("--pass=...", or the next argument).
            // Without "=", the whole option: left(-1) is the whole of a
            // QString but nothing of a QByteArray.
            const QByteArray octets = illisibles.value(i);
            const qsizetype egal = octets.indexOf('=');
            const QString nomSeul = illisibles.contains(i)
                                        ? chemins::octetsLisibles(egal < 0 ? octets : octets.left(egal))
                                        : nom(arg.left(arg.indexOf(QLatin1Char('='))));
            options.erreur = QStringLiteral("Option inconnue : %1.").arg(nomSeul);
        }
    }
    return options;
}

QDate litJour(const QString &texte)
{
    // \z and not $, which would also match before a line break ending the text.
    static const QRegularExpression forme(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QDate Options::jour(const QString &name, const QDate &defaut) const
{
    return has(name) ? litJour(value(name)) : defaut;
}

namespace {

// Why the days given in options are refused, and the exit code: 2 for a
// text that is no day, 1 for a day no date field takes (in its words).
std::pair<QString, int> refusDesJours(const Options &options, const QList<OptionJour> &jours)
{
    for (const OptionJour &jour : jours) {
        if (!options.has(jour.option))
            continue;
        const QString texte = options.value(jour.option);
        const QString nom = QStringLiteral("--") + jour.option;
        for (const QString &piece : jour.liste ? texte.split(QLatin1Char(',')) : QStringList{texte}) {
            const QDate date = litJour(piece);
            if (!date.isValid())
                return {QStringLiteral("L'option %1 attend %2 : « %3 » n'en est pas une.")
                            .arg(nom,
                                 jour.liste ? QStringLiteral("des dates AAAA-MM-JJ séparées par des virgules")
                                            : QStringLiteral("une date AAAA-MM-JJ"),
                                 devtool::nom(piece)),
                        2};
            if (const QString refus = saisie::refusDeLaDate(jour.champ.isEmpty() ? nom : jour.champ, date);
                !refus.isEmpty())
                return {refus, 1};
        }
    }
    return {};
}

QStringList nomsDesJours(const QList<OptionJour> &jours)
{
    QStringList noms;
    for (const OptionJour &jour : jours)
        noms.append(jour.option);
    return noms;
}

} // namespace

QString champ(const QString &text)
{
    return caracteres::remplace(text, [](char32_t code, caracteres::Sorte sorte) {
        return code == 0 || sorte == caracteres::Sorte::Invisible ? QString() : QStringLiteral(" ");
    });
}

namespace {
bool &montantsIllisibles()
{
    static bool dansLeDossier = false;
    return dansLeDossier;
}

void signale()
{
    static bool dit = false;
    if (!dit) {
        dit = true;
        err() << "Attention : un montant qui n'est pas un nombre valable a été compté 0.\n";
    }
}

// A figure that is no finite number comes from damaged amounts (a sum past the
// largest double): it is printed as 0, and said once. So is the first figure
// of a dossier whose amounts the readers counted 0 for a text such as 'NaN'.
double fini(double value)
{
    if (montantsIllisibles())
        signale();
    if (std::isfinite(value))
        return value;
    signale();
    return 0.0;
}
} // namespace

void signaleMontantsIllisibles() { montantsIllisibles() = true; }

QString amount(double value) { return Functions::chiffres(fini(value), 2); }

QString integer(double value)
{
    // Saturated rather than wrapped: a cast past the range of qint64 is undefined.
    constexpr double borne = 9.2e18;
    return QString::number(qint64(std::clamp(std::trunc(fini(value)), -borne, borne)));
}

} // namespace devtool

int main(int argc, char *argv[])
{
    // Before anything opens a file.
    const bool sortieFermee = devtool::occupeLesFluxFermes();
    devtool::messagesDeQt() = qInstallMessageHandler(devtool::messageDeQt);
    // Reports are composed in text documents, which need fonts: no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The arguments are the tool's own: Qt would read some of them as its
    // options (-platform, -platformpluginpath...) and load or abort on them.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QStringLiteral("Tramelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tramelo"));
    fonts::installSubstitutions();
    // What the user reads on stderr is the French message: the program's own
    // log (QT_LOGGING_RULES turns it back on) stays out of it.
    QLoggingCategory::setFilterRules(QStringLiteral("tramelo.*=false"));

    // Nothing is done whose result could not be told.
    if (sortieFermee) {
        devtool::err() << "La sortie standard est fermée : le résultat ne pourrait pas être écrit. Rien n'a été fait.\n";
        devtool::err().flush();
        return 1;
    }

    // An argument whose bytes do not come back from its text would name
    // another file (or read another text): refused where the arguments are
    // read, before anything is done with them.
    QStringList args;
    QHash<qsizetype, QByteArray> illisibles;
    for (int i = 1; i < argc; ++i) {
        const QByteArray octets(argv[i]);
        const std::optional<QString> texte = chemins::nomDesOctets(octets);
        // Numbered as parse() numbers them, after the command's name.
        if (!texte)
            illisibles.insert(args.size() - 1, octets);
        args.append(texte.value_or(QFile::decodeName(octets)));
    }
    if (illisibles.contains(-1)) {
        devtool::err() << chemins::refusDuNom(illisibles.value(-1)) << "\n";
        devtool::err().flush();
        return 2;
    }
    const auto &commands = devtool::registry();
    const auto suffixe = [](const devtool::Command &command) {
        return devtool::motsDePasseDe(command) == devtool::DuDossier ? " [--password-stdin]" : "";
    };
    if (args.isEmpty() || !commands.contains(args.first())) {
        devtool::err() << "usage: tramelo-devtool COMMAND [ARGS]\n";
        for (const devtool::Command &command : commands)
            devtool::err() << "  " << command.name << " " << command.usage << suffixe(command) << "\n";
        devtool::err() << devtool::usageDesMotsDePasse();
        devtool::err().flush();
        return 2;
    }
    const devtool::Command command = commands.value(args.takeFirst());
    const devtool::MotsDePasse motsDePasse = devtool::motsDePasseDe(command);
    devtool::Options options =
        devtool::parse(args,
                       command.valeurs + devtool::nomsDesJours(command.jours) +
                           devtool::optionsDesMotsDePasse(motsDePasse),
                       command.drapeaux + devtool::drapeauxDesMotsDePasse(motsDePasse), illisibles);
    if (!options.erreur.isEmpty()) {
        devtool::err() << options.erreur << "\n"
                       << "usage: tramelo-devtool " << command.name << " " << command.usage << suffixe(command)
                       << "\n";
        devtool::err().flush();
        return 2;
    }
    if (const auto [refus, code] = devtool::refusDesJours(options, command.jours); !refus.isEmpty()) {
        devtool::err() << refus << "\n";
        if (code == 2)
            devtool::err() << "usage: tramelo-devtool " << command.name << " " << command.usage << suffixe(command)
                           << "\n";
        devtool::err().flush();
        return code;
    }
    if (const QString refus = devtool::retireMotsDePasse(options, motsDePasse); !refus.isEmpty()) {
        devtool::err() << refus << "\n";
        devtool::err().flush();
        return 2;
    }
    // A reader's output is printed once it is known to come from one file.
    if (command.acces == devtool::LitUnDossier)
        devtool::sortieStandard().retiens();
    int result = command.run(options);
    devtool::out().flush();
    if (devtool::dossierLuAChange()) {
        devtool::sortieStandard().abandonne();
        // A command that failed has said why.
        if (result == 0)
            devtool::err() << devtool::refusDuChangement() << "\n";
        result = result == 0 ? 1 : result;
    }
    devtool::sortieStandard().libere();
    // Output cut short is no success, whatever the command did.
    if (const int echec = devtool::sortieStandard().echec()) {
        devtool::err() << "Le résultat n'a pas pu être écrit en entier : " << devtool::raisonDeLEchec(echec) << ".";
        if (!devtool::fichierEcritParLaCommande().isEmpty())
            devtool::err() << " Le fichier « " << devtool::nom(devtool::fichierEcritParLaCommande())
                           << " » a bien été enregistré.";
        devtool::err() << "\n";
        result = result == 0 ? 1 : result;
    }
    devtool::err().flush();
    return result;
}
