#include "Devtool.h"

#include "base/Fonts.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMap>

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

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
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

QString amount(double value) { return QString::number(value, 'f', 2); }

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
                           << (command.acces == devtool::LitUnDossier ? " [--password PW]" : "") << "\n";
        devtool::err().flush();
        return 2;
    }
    const devtool::Command command = commands.value(args.takeFirst());
    if (command.acces == devtool::LitUnDossier)
        devtool::retireMotDePasse(args);
    const int result = command.run(args);
    devtool::out().flush();
    devtool::err().flush();
    return result;
}
