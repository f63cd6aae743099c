#pragma once
// Shared by the upgrade pass, the conversion and the opening of a dossier:
// statements run against a file that may be older or stranger than this
// program expects, and the file copies that create a dossier.

#include "base/Sqlite.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <sys/types.h>

class QTemporaryFile;

namespace fichiers {

// Runs the statements of one upgrade or conversion on a connection, inside a
// transaction that the caller holds. A statement that fails because of the
// schema (no such table or column, duplicate column, constraint) fails alone:
// an older file may lack what it touches. A failure of the file itself
// (read-only, busy, full, I/O error, damaged) stops every later statement, and
// the caller rolls the whole transaction back.
class Ecriture {
public:
    explicit Ecriture(const sql::Connection &db) : db_(db) {}

    const sql::Connection &db() const { return db_; }

    // One statement with bound values; false when it did not run.
    bool exec(const QString &text, const std::vector<sql::Arg> &values = {});
    void execTout(const QStringList &statements);
    // A query to step through; invalid when it cannot run. Call termine()
    // once the rows have been read, so that a failure while reading counts.
    sql::Statement requete(const QString &text, const std::vector<sql::Arg> &values = {});
    void termine(const sql::Statement &statement);
    // The integer of the first row; 0 when the query cannot run.
    int entier(const QString &text, const std::vector<sql::Arg> &values = {});
    // True when the query cannot be prepared because a column or table is
    // missing; a failure of the file is recorded and answers false.
    bool manque(const QString &probe);

    // Past this deadline every later statement fails as interrupted, and so
    // does a statement still running (the caller installs the progress
    // handler with limite()).
    void setEcheance(QDeadlineTimer echeance) { echeance_ = echeance; }
    static int limite(void *ecriture);
    bool interrompue() const;

    bool enEchec() const { return code_ != 0; }
    // SQLite's extended result code of the failure; 0 without one.
    int code() const { return code_; }
    // SQLite's description of the failure, for the log.
    const QString &detail() const { return detail_; }

private:
    void note(int code);

    bool horsDelai();

    const sql::Connection &db_;
    QDeadlineTimer echeance_ = QDeadlineTimer(QDeadlineTimer::Forever);
    int code_ = 0;
    QString detail_;
};

// A contract longer than this holds a wrong date: its days are not listed one
// by one (a year typed 9999 would otherwise list millions of days).
constexpr int joursMaximumParContrat = 3660;

// The worked days of a contract as full dates "d/m/yyyy" (no leading zeros),
// from its day-of-month numbers. Each number is given the first month, from
// the start month on and not before the previous day, whose day of that number
// lies between the start and the end; a number that fits no such day keeps the
// month reached so far.
QString joursTravailles(const QList<int> &numeros, const QDate &debut, const QDate &fin);
// A comma-separated list of day numbers, each piece read as a leading integer
// (spaces skipped, 0 when it is no number).
QList<int> numerosDeJours(const QString &liste);

// Fills the empty worked days of every contract from its day numbers.
void reconstruitDatesTravaillees(Ecriture &e);
// Sets the cashing year of every contract to the year of its start date.
void anneeEncaissementDepuisDebut(Ecriture &e);

// The statements of the schema script that create one table and insert its
// seed rows, in script order.
QStringList instructionsDeLaTable(const QString &table);

// ---- Files handed in by the user, and the hidden files this program writes

// Why a path cannot be opened as a dossier because of what it is (links
// followed): a folder, a pipe, a device... A French sentence naming the file;
// empty for a regular file and for a path where nothing is.
QString refusNonOrdinaire(const QString &path);

// True when the file name ends with the extension of a dossier, of this
// format or the predecessor's (".tm4", ".nv3", ".nvw", in any case).
bool porteUnNomDeDossier(const QString &path);

// Why no file may be written at path. Its name is the journal ("-journal"),
// write-ahead log ("-wal") or log index ("-shm") of an existing file, or the
// journal or write-ahead log of a dossier's name (porteUnNomDeDossier)
// whether that dossier is there or not, as given or where its links lead:
// SQLite would take it for the file's own, and the next opening of that file
// would replay it, or delete it. Or what is there, links followed, is not a
// regular file: a file renamed over a folder, a pipe or a device would
// replace it. A French sentence naming the path; empty when a file may be
// written there.
QString refusDeDestination(const QString &path);

// Why no file may be placed at path: a journal ("-journal") or write-ahead
// log ("-wal") lies beside that name, as given or where its links lead, the
// trace of an interrupted write of a dossier of that name. SQLite would take
// it for the new file's own and play it back into it. The French sentence
// names it, says what it is and what to do; it is never removed. Empty when
// nothing lies there. refusDeDestination refuses it too.
QString refusDuJournal(const QString &path);

// Why the file at path cannot be opened because of what lies beside it,
// where its links lead, under the name of its journal or write-ahead log: a
// folder, a pipe, a device... SQLite would take it for the trace of an
// interrupted write, and fail on it, or wait for ever on a pipe. Looked at
// without being opened. A French sentence naming both; empty when nothing,
// or a regular file, lies there.
QString refusDuVoisinage(const QString &path);

// What tells one file from another, and a file from itself once written:
// where it lies (device and inode), its size and SQLite's change counter
// (offset 24 of its header, which every write of a database increments).
// Not its times: a file only touched is the same file.
struct EtatDuFichier {
    bool present = false;
    dev_t appareil = 0;
    ino_t inode = 0;
    qint64 taille = -1;
    std::optional<quint32> compteur;  // none for a file shorter than a header, or one that cannot be read
    bool ordinaire = false;
    uid_t proprietaire = 0;
};
// The file open on the descriptor; not present when it cannot be examined.
EtatDuFichier etatDuFichier(int descripteur);
// The file under the name, its links followed or not; only a regular file
// is opened, never blocking, to read its counter.
EtatDuFichier etatDuFichier(const QString &path, bool suivreLesLiens = true);
// True when both are present and the same file in the same state.
bool memeEtat(const EtatDuFichier &avant, const EtatDuFichier &apres);

// True when another program holds the file for its own write, so that it
// cannot even be read: SQLite waited for it as long as it waits for any file
// (sql::attenteFichierOccupe). Read-only: nothing is created or changed.
bool occupe(const QString &path);

// True when a journal or a write-ahead log holding something lies beside the
// file: a write that did not end may wait in it (ecritureInterrompue tells
// whether one does). Reads only the sizes of those files.
bool journalACote(const QString &path);
// True when a write of the file was interrupted (the program or the machine
// stopped) and its journal waits beside it to be replayed: until then the
// file cannot be read as it stands. Read-only: nothing is created or changed.
bool ecritureInterrompue(const QString &path);
// Replays the journal of an interrupted write, so that SQLite puts the file
// back as it was before that write. Only when the file and its folder can be
// written: otherwise, as when the recovery cannot run (the file busy), the
// file is left as it was. Empty when there was nothing to recover or the
// recovery ran; else the French message, which says what was done.
QString recupereEcritureInterrompue(const QString &path);
// Why this user cannot have the journal of an interrupted write replayed:
// the file or its folder cannot be written. The opening's French message,
// which says the file was left as it was; empty when nothing stands in the way.
QString refusRemiseEnEtat(const QString &path);

// The hidden temporary files through which this program writes a file, beside
// it: ".<name>.tramelo-tmp-XXXXXX" (six letters or digits), with the journals
// SQLite gives them. Only these are never shown in a list of files. The name
// is of this program's own making, so that no file of the user is taken for
// one; the older forms (".<name>.XXXXXX", ".sauvegarde-XXXXXX.tm4") are names
// a user may pick too, and are left alone.
bool estFichierTemporaire(const QString &nomDeFichier);
// What the temporary file's name and its journal's add to the name of the
// file written through it (".", ".tramelo-tmp-XXXXXX", "-journal").
constexpr int octetsDuTemporaire = 1 + 13 + 6 + 8;
// Opens the temporary file through which `cible` is written, beside it in its
// folder, once what earlier writes of that name left there is removed
// (supprimeRestesDe), and holds it (tiensTemporaire); a file another
// writer's clean-up removed before it was held is made again. False when the
// folder takes no new file; the file is then closed.
bool ouvreTemporaire(QTemporaryFile &temporaire, const QString &cible);
// Holds a temporary file just opened for as long as it stays open, so that
// the clean-up of another writer of the same name leaves it alone. False
// when the file is no longer there under its name, or another holds it.
bool tiensTemporaire(QTemporaryFile &temporaire);
// Removes what an interrupted write of `cible` left beside it: only regular
// files of this user named as ouvreTemporaire names them for `cible`, with
// their journals, and none that a writer holds. The writers' lock is held
// while each is removed, and only the file found is removed, never one that
// took its name since.
void supprimeRestesDe(const QString &cible);
// The path a write reaches: links followed, also one that leads to nothing yet.
QString cheminAtteint(const QString &path);

// Gives a temporary file of the target's folder, written whole, the target's
// name, replacing in one step what was there. What refusDeDestination refuses is
// refused, checked just before: *refus then holds its sentence and the
// temporary file is left to its owner. False with an empty *refus when the
// rename itself failed.
bool remplaceAvec(const QString &temporaire, const QString &cible, QString *refus);
// Writes contenu whole at path, readable by its owner only: through a
// temporary file of its folder given the name at the end, so that a reader
// finds the old file or the new one, never a part. A link is followed and
// what it leads to is replaced. An existing file this user may not write is
// left alone. On failure nothing was changed and *erreur holds the French
// sentence that says why.
bool ecritEnEntier(const QString &path, const QByteArray &contenu, QString *erreur);

// Copies a file through a temporary file of the target folder renamed at the
// end; never replaces an existing target. On failure nothing is left behind
// and the French reason is in *erreur, to be told within a sentence; a
// target refusDeDestination refuses (checked before, and its journals again
// at the rename) gives its own whole sentence in *refus instead (in *erreur
// without one), to be told as it is.
bool copieFichier(const QString &source, const QString &cible, QString *erreur, QString *refus = nullptr);
// Gives a closed temporary file its final name without ever replacing a
// file: a hard link fails when the name is taken; where the file system has no
// links, a rename that fails when it is; without either, the name is checked
// just before the rename. Never under a name refusDuJournal refuses, checked
// just before: *refus then holds its sentence (else it is emptied).
bool placeSansRemplacer(const QString &temporaire, const QString &cible, QString *refus = nullptr);
// "base.ext", or the first of "base (2).ext", "base (3).ext"... not taken.
QString nomLibre(const QString &dossier, const QString &base, const QString &extension);
// True when both files hold the same bytes.
bool memesOctets(const QString &premier, const QString &second);

} // namespace fichiers
