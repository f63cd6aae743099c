#pragma once
// tramelo-devtool: drives the core without windows, for tests and benchmarks.
// Each command lives in a file of its own and registers itself here. Output is
// plain and stable: "label<TAB>value" lines, amounts with a dot and two decimals.

#include "base/Sqlite.h"

#include <QString>
#include <QHash>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace devtool {

// A command that reads a dossier through ouvreDossier takes "--password PW"
// besides its own arguments: main() takes it out of them before the command
// runs.
enum Acces { Libre, LitUnDossier };

struct Command {
    QString name;
    QString usage;
    // Arguments after the command name; returns the exit code.
    std::function<int(const QStringList &args)> run;
    Acces acces = Libre;
};

struct Registration {
    explicit Registration(Command command);
};

QTextStream &out();
QTextStream &err();

// "--name value" options and positional arguments.
struct Options {
    QStringList positional;
    QHash<QString, QString> values;
    QStringList flags;
    bool has(const QString &name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const
    {
        return values.value(name, fallback);
    }
};
// Names listed in valueOptions take the next argument as their value; any
// other "--name" is a flag.
Options parse(const QStringList &args, const QStringList &valueOptions);

// "1234.56", as the screens show it (Functions::chiffres: to the cent, never
// "-0.00"); 0 for a value that is not finite, said on err().
QString amount(double value);
QString integer(double value);  // the whole part, "1234", saturated; 0 as amount()
// The dossier holds amounts that its readers count 0 (a text such as 'NaN'):
// the first figure printed says so on err(), as amount() does.
void signaleMontantsIllisibles();

// Takes "--password PW" out of the arguments of a command that reads a
// dossier and keeps PW for ouvreDossier ("--password" alone gives the empty
// text, which unlocks nothing).
void retireMotDePasse(QStringList &args);

// The refusal of a dossier whose interrupted write waits in its journal,
// which only an opening in Tramelo replays: "Le dossier <designation> n'a pas
// été fermé correctement. ..."
QString refusNonFerme(const QString &designation);

// Why the file at path cannot be read at all: missing, not a regular file, an
// interrupted write waiting in its journal, unreadable. A French sentence;
// empty when SQLite can read it. Nothing is created or changed.
QString refusDeLecture(const QString &path);

// Opens the dossier at path for a command that only reads it. From then on
// every connection of the process is read-only: no file is created or
// changed, whatever the core does with the path. The file goes through the
// checks of the opening (fichiers::controleDossier) and, when it is locked,
// needs the password given with --password. A missing path, a path that is
// not a regular file, a dossier left open by an interrupted write, a damaged
// file, a predecessor file, a file that is not a dossier or a locked dossier
// without its password: a French message on err() and no connection; the
// command then returns 1.
std::optional<sql::Connection> ouvreDossier(const QString &path);

} // namespace devtool
