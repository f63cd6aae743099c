#pragma once
// tramelo-devtool: drives the core without windows, for tests and benchmarks.
// Each command lives in a file of its own and registers itself here. Output is
// plain and stable: "label<TAB>value" lines, amounts with a dot and two decimals.

#include "base/Sqlite.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace devtool {

// A command that reads a dossier through ouvreDossier takes that dossier's
// password besides its own arguments (see MotsDePasse).
enum Acces { Libre, LitUnDossier };

// The passwords a command takes besides its own arguments, through options
// main() reads as it reads the command's own (a value missing or given twice
// is refused alike) and takes out of them before the command runs. Each is
// read from standard input when asked ("--password-stdin",
// "--source-password-stdin": one line each, the dossier's first), else from
// the older option "--password PW"
// (which other users see in the process list, and the shell keeps in its
// history), else from the environment (TRAMELO_MOT_DE_PASSE,
// TRAMELO_MOT_DE_PASSE_SOURCE; an empty variable counts as none).
enum MotsDePasse {
    AucunMotDePasse,
    DuDossier,              // the dossier PATH's (every LitUnDossier command)
    DuDossierEtDeLaSource,  // besides, an import's source's; "--password PW" stays the source's, as it always was
};

// "--name value" options and positional arguments.
struct Options {
    QStringList positional;
    QHash<QString, QString> values;
    QStringList flags;
    // Why the arguments are refused, in French; empty when they are not.
    QString erreur;
    bool has(const QString &name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const
    {
        return values.value(name, fallback);
    }
    // The day an option holds (see litJour); `defaut` when it is not given.
    QDate jour(const QString &name, const QDate &defaut = QDate()) const;
};

// The one reading of a day given to the tool: the whole text "YYYY-MM-DD";
// an invalid date for anything else ("2024-06-01x", "2024/06/01", " 2024-06-01").
QDate litJour(const QString &texte);

// An option holding a day, or a list of days "D,D..." (each read by
// litJour). A day outside those a date field takes is refused with the
// words of the form's field named `champ` ("Du"); with the option's own name
// ("--today") where no form has one.
struct OptionJour {
    QString option;
    QString champ = {};
    bool liste = false;
};

struct Command {
    QString name;
    QString usage;
    // The arguments after the command name as main() read them with the
    // declarations below; returns the exit code.
    std::function<int(const Options &options)> run;
    Acces acces = Libre;
    MotsDePasse motsDePasse = AucunMotDePasse;
    // The options it takes: "--name VALUE" and "--name" alone. main() refuses
    // any other before the command runs (see parse).
    QStringList valeurs;
    QStringList drapeaux;
    // The options that hold days, besides `valeurs`: main() refuses a text
    // that is no day (exit 2) and a day no date field takes (the field's
    // words, exit 1) before the command runs.
    QList<OptionJour> jours;
};

struct Registration {
    explicit Registration(Command command);
};

QTextStream &out();
QTextStream &err();

// Names listed in valueOptions take the next argument as their value, which
// may not be missing nor another "--option"; flags take none. Any other
// argument that starts with "-" is an unknown option, named without the value
// written into it ("--pass=..."), and nothing after it is read; an option
// given twice must have the same value. `illisibles` holds, by their index in
// args, the arguments whose bytes are not UTF-8: each is refused where it is
// met (chemins::refusDuNom; refusDuMotDePasse for the value of --password).
// `erreur` says why the arguments are refused.
Options parse(const QStringList &args, const QStringList &valueOptions, const QStringList &flags,
              const QHash<qsizetype, QByteArray> &illisibles);

// A text read from a dossier, made to keep to its line and its column, by
// the one rule of caracteres::sorte: NUL characters and the invisible ones
// (every format character: bidirectional marks, joiners, soft hyphen,
// U+FEFF, tags) are dropped, every other control character (a tab, a line
// break, U+007F to U+009F) and U+2028, U+2029 are shown as a space.
QString champ(const QString &text);

// A name, a path, an option's value or any text from the command line, and
// every name made from one, as every message of the tool shows it, on stdout
// as on stderr: its control characters, line and paragraph separators and
// invisible characters escaped ("\x0A", "\u202E", "\U000E0041";
// caracteres::echappe), so that it can neither make a line of its own nor
// drive the terminal nor hide what it holds.
QString nom(const QString &texte);
// A message of the core that may carry the files named by `noms` (as given,
// canonical, reached through a link, or by a file or folder name) and the
// files it derives from them ("x.tm4" of "x.nv3"): each such name shown as
// nom() shows it, and every other character nom() escapes too,
// the message's own line breaks kept.
QString messageAvecNoms(const QString &texte, const QStringList &noms);

// "1234.56", as the screens show it (Functions::chiffres: to the cent, never
// "-0.00"); 0 for a value that is not finite, said on err().
QString amount(double value);
QString integer(double value);  // the whole part, "1234", saturated; 0 as amount()
// The dossier holds amounts that its readers count 0 (a text such as 'NaN'):
// the first figure printed says so on err(), as amount() does.
void signaleMontantsIllisibles();

// The password options of a command that takes `quels`: those with a value
// and the flags.
QStringList optionsDesMotsDePasse(MotsDePasse quels);
QStringList drapeauxDesMotsDePasse(MotsDePasse quels);
// Takes the password options out of the options read and reads the passwords
// they name. Why one cannot be read (refusDuMotDePasse: its bytes, from
// standard input or the environment, are not UTF-8); empty when they can.
QString retireMotsDePasse(Options &options, MotsDePasse quels);
QString refusDuMotDePasse();
// The passwords given for the dossier PATH and for an import's source; none
// when none was given.
const std::optional<QString> &motDePasseDuDossier();
const std::optional<QString> &motDePasseDeLaSource();
// For a command that writes into the existing dossier at path: false, after
// "Ce dossier est verrouillé." on err(), when the dossier is locked and the
// password given does not open it. The file is only read.
bool deverrouillePourEcrire(const QString &path);
// For a command that writes into the existing dossier at path: the
// refusals of ouvreDossier (designation names the dossier in them, its names
// shown by nom(); the path so shown when empty), a file or a folder this user
// cannot write (the opening's words: "Le fichier <designation> est en lecture
// seule : ..."), then deverrouillePourEcrire. False after the French message
// on err(). The file is only read, and the process is not made read-only:
// what is refused is left as it was, an interrupted write too.
bool accepteDEcrireDans(const QString &path, const QString &designation = QString());
// The lines of the usage list that tell how to give a password.
QString usageDesMotsDePasse();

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
// needs its password (motDePasseDuDossier). A missing path, a path that is
// not a regular file, a dossier left open by an interrupted write, a damaged
// file, a predecessor file, a file that is not a dossier or a locked dossier
// without its password: a French message on err() and no connection; the
// command then returns 1.
std::optional<sql::Connection> ouvreDossier(const QString &path);

// The dossier ouvreDossier opens is held from the start (tiensLeDossierLu, by
// its descriptor), so that the run can tell whether it read one file: true
// when what is under the name is no longer that file (replaced by a rename,
// as cloud-folder clients do, or removed), or when the file was written
// during the reading (fichiers::memeEtat: its size, SQLite's change counter;
// a file only touched is unchanged). What was read may then mix two files:
// main() prints none of the command's output, says refusDuChangement() and
// exits 1. The first call ends the reading: its answer is kept (export-csv
// asks before it writes its file, main() at the end).
void tiensLeDossierLu(const QString &path);
bool dossierLuAChange();
// "Le dossier <nom> a été remplacé ou modifié pendant sa lecture : ...
// Relancez la commande."
QString refusDuChangement();

// A file the command wrote (a dossier made or changed, an export): should its
// output then fail, main() says, besides, that this file was written and where.
void fichierEcrit(const QString &path);

} // namespace devtool
