#include "Devtool.h"

#include "base/Fonts.h"
#include "base/Functions.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QIODevice>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
// U+0000 gives a zero byte.
class SortieSansNul : public QIODevice {
public:
    explicit SortieSansNul(FILE *fichier) : fichier_(fichier) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const char *debut = data;
        const char *fin = data + size;
        while (debut < fin) {
            const char *nul = std::find(debut, fin, '\0');
            if (nul > debut && std::fwrite(debut, 1, std::size_t(nul - debut), fichier_) != std::size_t(nul - debut))
                return -1;
            debut = nul == fin ? fin : nul + 1;
        }
        std::fflush(fichier_);
        return size;
    }

private:
    FILE *fichier_;
};
} // namespace

QTextStream &out()
{
    static SortieSansNul sortie(stdout);
    static QTextStream stream(&sortie);
    return stream;
}

QTextStream &err()
{
    static SortieSansNul sortie(stderr);
    static QTextStream stream(&sortie);
    return stream;
}

Options parse(const QStringList &args, const QStringList &valueOptions)
{
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg.startsWith(QStringLiteral("--"))) {
            const QString name = arg.mid(2);
            if (valueOptions.contains(name) && i + 1 < args.size())
                options.values.insert(name, args.at(++i));
            else
                options.flags.append(name);
        } else {
            options.positional.append(arg);
        }
    }
    return options;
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
    // Reports are composed in text documents, which need fonts: no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tramelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tramelo"));
    fonts::installSubstitutions();
    // What the user reads on stderr is the French message: the program's own
    // log (QT_LOGGING_RULES turns it back on) stays out of it.
    QLoggingCategory::setFilterRules(QStringLiteral("tramelo.*=false"));

    QStringList args = QGuiApplication::arguments().mid(1);
    const auto &commands = devtool::registry();
    if (args.isEmpty() || !commands.contains(args.first())) {
        devtool::err() << "usage: tramelo-devtool COMMAND [ARGS]\n";
        for (const devtool::Command &command : commands)
            devtool::err() << "  " << command.name << " " << command.usage
                           << (devtool::motsDePasseDe(command) == devtool::DuDossier ? " [--password-stdin]" : "")
                           << "\n";
        devtool::err() << devtool::usageDesMotsDePasse();
        devtool::err().flush();
        return 2;
    }
    const devtool::Command command = commands.value(args.takeFirst());
    devtool::retireMotsDePasse(args, devtool::motsDePasseDe(command));
    const int result = command.run(args);
    devtool::out().flush();
    devtool::err().flush();
    return result;
}
