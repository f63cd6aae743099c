#include "datafile/Ecriture.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "datafile/Fichiers.h"

#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fichiers {

namespace {

Q_LOGGING_CATEGORY(lcFichiers, "tramelo.datafile.files")

// Failures that come from the schema of an older or foreign file: the
// statement fails alone. Everything else is a failure of the file.
bool echecDuSchema(int code)
{
    switch (code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

} // namespace

void Ecriture::note(int code)
{
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE || echecDuSchema(code) || code_ != 0)
        return;
    code_ = code;
    detail_ = db_.errorMessage();
}

int Ecriture::limite(void *ecriture) { return static_cast<Ecriture *>(ecriture)->echeance_.hasExpired() ? 1 : 0; }

bool Ecriture::horsDelai()
{
    if (!echeance_.hasExpired())
        return false;
    note(SQLITE_INTERRUPT);
    return true;
}

bool Ecriture::interrompue() const { return (code_ & 0xff) == SQLITE_INTERRUPT; }

bool Ecriture::exec(const QString &text, const std::vector<sql::Arg> &values)
{
    if (enEchec() || horsDelai())
        return false;
    sql::Statement statement = db_.prepare(text);
    if (!statement.isValid()) {
        note(db_.handle() ? sqlite3_extended_errcode(db_.handle()) : SQLITE_CANTOPEN);
        return false;
    }
    statement.bindAll(values);
    if (statement.exec())
        return true;
    note(statement.lastResult());
    return false;
}

void Ecriture::execTout(const QStringList &statements)
{
    for (const QString &statement : statements)
        exec(statement);
}

sql::Statement Ecriture::requete(const QString &text, const std::vector<sql::Arg> &values)
{
    if (enEchec() || horsDelai())
        return sql::Statement();
    sql::Statement statement = db_.prepare(text);
    if (!statement.isValid()) {
        note(db_.handle() ? sqlite3_extended_errcode(db_.handle()) : SQLITE_CANTOPEN);
        return statement;
    }
    statement.bindAll(values);
    return statement;
}

void Ecriture::termine(const sql::Statement &statement)
{
    if (statement.isValid())
        note(statement.lastResult());
}

int Ecriture::entier(const QString &text, const std::vector<sql::Arg> &values)
{
    sql::Statement statement = requete(text, values);
    const int value = statement.next() ? statement.columnInt(0) : 0;
    termine(statement);
    return value;
}

bool Ecriture::manque(const QString &probe)
{
    if (enEchec() || horsDelai())
        return false;
    sql::Statement statement = db_.prepare(probe);
    if (statement.isValid())
        return false;
    const int code = db_.handle() ? sqlite3_extended_errcode(db_.handle()) : SQLITE_CANTOPEN;
    if ((code & 0xff) == SQLITE_ERROR)
        return true;
    note(code);
    return false;
}

// ---------------------------------------------------------------- Worked days

QList<int> numerosDeJours(const QString &liste)
{
    QList<int> numeros;
    if (liste.isEmpty())
        return numeros;
    for (const QString &piece : liste.split(QLatin1Char(','))) {
        int i = 0;
        while (i < piece.size() && piece.at(i).isSpace())
            ++i;
        bool negatif = false;
        if (i < piece.size() && (piece.at(i) == QLatin1Char('-') || piece.at(i) == QLatin1Char('+'))) {
            negatif = piece.at(i) == QLatin1Char('-');
            ++i;
        }
        qint64 valeur = 0;
        for (; i < piece.size() && piece.at(i).isDigit() && valeur < 100000000; ++i)
            valeur = valeur * 10 + piece.at(i).digitValue();
        numeros.append(int(negatif ? -valeur : valeur));
    }
    return numeros;
}

QString joursTravailles(const QList<int> &numeros, const QDate &debut, const QDate &fin)
{
    QStringList textes;
    const auto texte = [](int jour, int mois, int annee) {
        return QStringLiteral("%1/%2/%3").arg(jour).arg(mois).arg(annee);
    };
    if (debut.year() == fin.year() && debut.month() == fin.month()) {
        for (int n : numeros)
            textes.append(texte(n, debut.month(), debut.year()));
        return textes.join(QLatin1Char(','));
    }
    const QDate dernierMois(fin.year(), fin.month(), 1);
    QDate curseur(debut.year(), debut.month(), 1);
    QDate precedent = debut;
    for (int n : numeros) {
        for (QDate mois = curseur; mois <= dernierMois; mois = mois.addMonths(1)) {
            if (n < 1 || n > mois.daysInMonth())
                continue;
            const QDate jour(mois.year(), mois.month(), n);
            if (jour >= precedent && jour <= fin) {
                curseur = mois;
                precedent = jour;
                break;
            }
        }
        textes.append(texte(n, curseur.month(), curseur.year()));
    }
    return textes.join(QLatin1Char(','));
}

void reconstruitDatesTravaillees(Ecriture &e)
{
    struct Contrat {
        qint64 id;
        QDate debut;
        QDate fin;
        QString liste;
    };
    QList<Contrat> contrats;
    sql::Statement q = e.requete(QStringLiteral("SELECT c_id, c_debut_contrat, c_fin_contrat, c_liste_dates, "
                                                "c_dates_travaillees FROM contrats ORDER BY c_id;"));
    while (q.next()) {
        if (!q.columnText(4).isEmpty())
            continue;
        const QDate debut = Functions::convertionDateSQLiteEnNSDate(q.columnText(1));
        const QDate fin = Functions::convertionDateSQLiteEnNSDate(q.columnText(2));
        // Without readable dates there is no month to give the day numbers:
        // the contract is left as it is.
        if (!debut.isValid() || !fin.isValid())
            continue;
        contrats.append({q.columnInt64(0), debut, fin, q.columnText(3)});
    }
    e.termine(q);
    for (const Contrat &c : contrats) {
        QList<int> numeros = numerosDeJours(c.liste);
        if (c.liste.isEmpty())
            numeros = {c.debut.day()};
        e.exec(QStringLiteral("UPDATE contrats SET c_dates_travaillees = ? WHERE c_id = ?;"),
               {joursTravailles(numeros, c.debut, c.fin), c.id});
    }
}

void anneeEncaissementDepuisDebut(Ecriture &e)
{
    QList<std::pair<qint64, int>> annees;
    sql::Statement q =
        e.requete(QStringLiteral("SELECT c_id, c_debut_contrat, c_annee_encaissement FROM contrats ORDER BY c_id;"));
    while (q.next()) {
        const QDate debut = Functions::convertionDateSQLiteEnNSDate(q.columnText(1));
        if (debut.isValid() && (q.isNull(2) || q.columnInt64(2) != debut.year()))
            annees.append({q.columnInt64(0), debut.year()});
    }
    e.termine(q);
    for (const auto &[id, annee] : annees)
        e.exec(QStringLiteral("UPDATE contrats SET c_annee_encaissement = ? WHERE c_id = ?;"), {annee, id});
}

// ---------------------------------------------------------------- Schema script

QStringList instructionsDeLaTable(const QString &table)
{
    static const QRegularExpression forme(QStringLiteral("^\\s*(?:CREATE\\s+TABLE|INSERT\\s+INTO)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList instructions;
    for (const QString &statement : Fichiers::schemaStatements()) {
        const QRegularExpressionMatch match = forme.match(statement);
        if (match.hasMatch() && match.captured(1).compare(table, Qt::CaseInsensitive) == 0)
            instructions.append(statement);
    }
    return instructions;
}

// ---------------------------------------------------------------- Files

QString refusNonOrdinaire(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    const QString nom = info.fileName();
    const QFileInfo reel(info.canonicalFilePath());
    if (reel.isDir())
        return QStringLiteral("%1 est un dossier et non un fichier. Il ne sera pas ouvert par Tramelo.").arg(nom);
    // A pipe or a device would block the reading, or never end it.
    struct stat etat;
    if (::stat(QFile::encodeName(reel.absoluteFilePath()).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        return QStringLiteral("%1 n'est pas un fichier ordinaire. Il ne sera pas ouvert par Tramelo.").arg(nom);
    return QString();
}

QString cheminAtteint(const QString &path)
{
    QString chemin = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < 40 && QFileInfo(chemin).isSymLink(); ++i) {
        const QString suivant = QFileInfo(chemin).symLinkTarget();
        if (suivant.isEmpty())
            break;
        chemin = suivant;
    }
    return chemin;
}

bool porteUnNomDeDossier(const QString &path)
{
    const QString nom = QFileInfo(path).fileName();
    for (const QLatin1String extension : {QLatin1String(".tm4"), QLatin1String(".nv3"), QLatin1String(".nvw")}) {
        if (nom.size() > extension.size() && nom.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace {

// The file whose journal, write-ahead log or log index the path names, when
// that file exists; for a journal or log, also a dossier's name that is not
// there (moved away, the journal still waits for it). Else empty.
QString fichierDuJournal(const QString &path)
{
    for (const QLatin1String suffixe : {QLatin1String("-journal"), QLatin1String("-wal"), QLatin1String("-shm")}) {
        if (!path.endsWith(suffixe))
            continue;
        const QString fichier = path.chopped(suffixe.size());
        if (QFileInfo(fichier).isFile() || (suffixe != QLatin1String("-shm") && porteUnNomDeDossier(fichier)))
            return fichier;
    }
    return QString();
}

// The sentence of a name reserved to the file `servi`: a dossier moved away
// is named as a dossier; a link, with the name it leads to.
QString refusDuNomReserve(const QString &affiche, const QString &lien, const QString &servi)
{
    const QString nom = lien.isEmpty()
                            ? QStringLiteral("Le nom « %1 » est réservé").arg(affiche)
                            : QStringLiteral("Le nom « %1 » mène à « %2 », réservé").arg(affiche, lien);
    const QString auFichier = QFileInfo(servi).isFile() ? QStringLiteral("au fichier") : QStringLiteral("au dossier");
    return QStringLiteral("%1 %2 %3, qu'il sert à remettre en état après une interruption : rien n'y sera écrit.")
        .arg(nom, auFichier, QFileInfo(servi).fileName());
}

// What lies beside the name, as given or where its links lead, that SQLite
// would take for the journal or write-ahead log of a file placed there; empty
// when nothing does. Anything under such a name counts: it is never removed.
QString journalACoteDuNom(const QString &path)
{
    for (const QString &chemin : {QFileInfo(path).absoluteFilePath(), cheminAtteint(path)}) {
        for (const QLatin1String suffixe : {QLatin1String("-journal"), QLatin1String("-wal")}) {
            struct stat etat {};
            if (::lstat(QFile::encodeName(chemin + suffixe).constData(), &etat) == 0)
                return chemin + suffixe;
        }
    }
    return QString();
}

} // namespace

QString refusDuJournal(const QString &path)
{
    const QString journal = journalACoteDuNom(path);
    if (journal.isEmpty())
        return QString();
    const QString nomDuJournal = QFileInfo(journal).fileName();
    const QString dossier = journal.left(journal.lastIndexOf(QLatin1Char('-')));
    const QString nomDuDossier = QFileInfo(dossier).fileName();
    struct stat etat {};
    if (::lstat(QFile::encodeName(dossier).constData(), &etat) == 0)
        return QStringLiteral("Le fichier « %1 » est la trace d'un enregistrement interrompu du dossier « %2 », qui "
                              "est à côté de lui : un nouveau fichier à sa place le prendrait pour le sien et serait "
                              "abîmé. Rien ne sera écrit sous ce nom.\n\nOuvrez d'abord « %2 » dans Tramelo, qui le "
                              "remettra en état, ou choisissez un autre nom.")
            .arg(QDir::toNativeSeparators(journal), nomDuDossier);
    return QStringLiteral("Le fichier « %1 » est la trace d'un enregistrement interrompu d'un dossier nommé « %2 » : "
                          "un nouveau fichier de ce nom le prendrait pour le sien et serait abîmé. Rien ne sera écrit "
                          "sous ce nom.\n\nSi ce dossier existe encore, remettez-le à côté de « %3 » et ouvrez-le "
                          "dans Tramelo, qui le remettra en état. Sinon, déplacez « %3 » ailleurs, ou choisissez un "
                          "autre nom.")
        .arg(QDir::toNativeSeparators(journal), nomDuDossier, nomDuJournal);
}

QString refusDeDestination(const QString &path)
{
    const QString affiche = QDir::toNativeSeparators(path);
    const QString atteint = cheminAtteint(path);
    const QString absolu = QFileInfo(path).absoluteFilePath();
    if (const QString servi = fichierDuJournal(absolu); !servi.isEmpty())
        return refusDuNomReserve(affiche, QString(), servi);
    if (const QString servi = fichierDuJournal(atteint); !servi.isEmpty())
        return refusDuNomReserve(affiche, QDir::toNativeSeparators(atteint), servi);
    if (const QString journal = refusDuJournal(path); !journal.isEmpty())
        return journal;
    struct stat etat {};
    if (::stat(QFile::encodeName(atteint).constData(), &etat) != 0 || S_ISREG(etat.st_mode))
        return QString();
    if (S_ISDIR(etat.st_mode))
        return QStringLiteral("« %1 » est un dossier et non un fichier : rien n'y sera écrit.")
            .arg(affiche);
    return QStringLiteral("« %1 » n'est pas un fichier ordinaire : rien n'y sera écrit.")
        .arg(affiche);
}

QString refusDuVoisinage(const QString &path)
{
    // SQLite looks beside the file its links lead to.
    const QString fichier = QFileInfo(path).canonicalFilePath();
    if (fichier.isEmpty())
        return QString();
    for (const QLatin1String suffixe : {QLatin1String("-journal"), QLatin1String("-wal")}) {
        const QString voisin = fichier + suffixe;
        // Never opened: opening a pipe waits for a writer that never comes.
        struct stat etat {};
        if (::stat(QFile::encodeName(voisin).constData(), &etat) != 0 || S_ISREG(etat.st_mode))
            continue;
        const QString nom = QFileInfo(path).fileName();
        const QString nomDuVoisin = QFileInfo(voisin).fileName();
        const QString quoi = S_ISDIR(etat.st_mode)
                                 ? QStringLiteral("%1 est un dossier et non un fichier").arg(nomDuVoisin)
                                 : QStringLiteral("%1 n'est pas un fichier ordinaire").arg(nomDuVoisin);
        return QStringLiteral("Le fichier %1 ne sera pas ouvert par Tramelo : à côté de lui, %2. Sous ce nom, "
                              "Tramelo attend la trace d'un enregistrement interrompu de %1.\n\nDéplacez %3 "
                              "ailleurs ou renommez-le, puis recommencez.")
            .arg(nom, quoi, nomDuVoisin);
    }
    return QString();
}

namespace {
EtatDuFichier etatSelon(const struct stat &s)
{
    EtatDuFichier etat;
    etat.present = true;
    etat.appareil = s.st_dev;
    etat.inode = s.st_ino;
    etat.taille = qint64(s.st_size);
    etat.ordinaire = S_ISREG(s.st_mode);
    etat.proprietaire = s.st_uid;
    return etat;
}
} // namespace

EtatDuFichier etatDuFichier(int descripteur)
{
    struct stat s {};
    if (descripteur < 0 || ::fstat(descripteur, &s) != 0)
        return {};
    EtatDuFichier etat = etatSelon(s);
    unsigned char octets[4];
    if (etat.ordinaire && ::pread(descripteur, octets, sizeof octets, 24) == sizeof octets)
        etat.compteur =
            quint32(octets[0]) << 24 | quint32(octets[1]) << 16 | quint32(octets[2]) << 8 | quint32(octets[3]);
    return etat;
}

EtatDuFichier etatDuFichier(const QString &path, bool suivreLesLiens)
{
    const QByteArray nom = QFile::encodeName(path);
    struct stat s {};
    if ((suivreLesLiens ? ::stat(nom.constData(), &s) : ::lstat(nom.constData(), &s)) != 0)
        return {};
    if (S_ISREG(s.st_mode)) {
        const int descripteur = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
                                                            | (suivreLesLiens ? 0 : O_NOFOLLOW));
        if (descripteur >= 0) {
            // What was opened is what is told, should the name have changed hands meanwhile.
            const EtatDuFichier etat = etatDuFichier(descripteur);
            ::close(descripteur);
            return etat;
        }
    }
    return etatSelon(s);
}

bool memeEtat(const EtatDuFichier &avant, const EtatDuFichier &apres)
{
    return avant.present && apres.present && avant.appareil == apres.appareil && avant.inode == apres.inode
           && avant.taille == apres.taille && avant.compteur == apres.compteur;
}

bool journalACote(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0
           || QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

bool occupe(const QString &path)
{
    // A log holding frames: even a reader would make SQLite create its index
    // beside the file, and a log never keeps readers out.
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return false;
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (db.isOpen()) {
        sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
        if (lecture.isValid() && lecture.next())
            return false;
    }
    return sql::estOccupe(sql::dernierEchec().code);
}

bool ecritureInterrompue(const QString &path)
{
    // A write-ahead log that holds frames: even a reader would make SQLite
    // create its index beside the file.
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return true;
    if (QFileInfo(path + QStringLiteral("-journal")).size() <= 0)
        return false;
    // A write that ended may leave its journal too: SQLite tells whether it
    // must be replayed, and a read-only connection never replays it.
    const sql::Connection db(path, sql::OpenMode::ReadOnly);
    if (!db.isOpen())
        return false;
    sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
    if (lecture.isValid() && lecture.next())
        return false;
    return sqlite3_extended_errcode(db.handle()) == SQLITE_READONLY_ROLLBACK;
}

namespace {

enum class Obstacle { Autre, DossierNonModifiable, FichierNonModifiable };

QString messageEcritureInterrompue(const QString &nom, Obstacle obstacle, bool modifie)
{
    QString message = QStringLiteral("Le fichier %1 n'a pas été fermé correctement : Tramelo ou l'ordinateur s'est "
                                     "arrêté pendant qu'il était enregistré, et il ne peut pas être remis en état "
                                     "maintenant")
                          .arg(nom);
    QString conseil;
    switch (obstacle) {
    case Obstacle::DossierNonModifiable:
        message += QStringLiteral(", car vous ne pouvez pas écrire dans le dossier qui le contient.");
        conseil = QStringLiteral("Demandez le droit d'écrire dans ce dossier, ou copiez-le avec les fichiers dont le "
                                 "nom commence par %1- dans un dossier où vous pouvez écrire, puis ouvrez-le à "
                                 "nouveau : Tramelo le remettra en état.")
                      .arg(nom);
        break;
    case Obstacle::FichierNonModifiable:
        message += QStringLiteral(", car vous ne pouvez pas écrire dans ce fichier.");
        conseil = QStringLiteral("Demandez le droit d'écrire dans ce fichier, puis ouvrez-le à nouveau : Tramelo le "
                                 "remettra en état.");
        break;
    case Obstacle::Autre:
        message += QLatin1Char('.');
        conseil = QStringLiteral("Vérifiez qu'aucun autre programme ne l'utilise et que vous pouvez écrire dans le "
                                 "dossier qui le contient, puis ouvrez-le à nouveau : Tramelo le remettra en état.");
        break;
    }
    message += modifie ? QStringLiteral(" Sa remise en état a commencé sans pouvoir aller jusqu'au bout.")
                       : QStringLiteral(" Il a été laissé tel quel.");
    return message + QStringLiteral("\n\n") + conseil +
           QStringLiteral(" Laissez à côté de lui les fichiers dont le nom commence par %1- : ils servent à cette "
                          "remise en état.")
               .arg(nom);
}

} // namespace

QString refusRemiseEnEtat(const QString &path)
{
    const QFileInfo info(path);
    const QString nom = info.fileName();
    // SQLite puts the old pages back into the file, then removes the journal
    // from the folder: were either refused, the file would be changed and its
    // journal still waiting. Both are checked before anything is written.
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), R_OK | W_OK) != 0)
        return messageEcritureInterrompue(nom, Obstacle::FichierNonModifiable, false);
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        return messageEcritureInterrompue(nom, Obstacle::DossierNonModifiable, false);
    return QString();
}

QString recupereEcritureInterrompue(const QString &path)
{
    if (!ecritureInterrompue(path))
        return QString();
    if (const QString refus = refusRemiseEnEtat(path); !refus.isEmpty())
        return refus;

    const EtatDuFichier avant = etatDuFichier(path);
    bool lue = false;
    {
        sql::Connection db(path, sql::OpenMode::ReadWrite);
        if (db.isOpen() && sqlite3_db_readonly(db.handle(), "main") != 1) {
            // The first read takes the file's lock, and with it replays or undoes the journal.
            sql::Statement lecture = db.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master;"));
            lue = lecture.isValid() && lecture.next();
            if (!lue)
                qCInfo(lcFichiers) << "interrupted write left in" << path << ":" << db.errorMessage();
        }
    }
    if (lue && !ecritureInterrompue(path))
        return QString();
    return messageEcritureInterrompue(QFileInfo(path).fileName(), Obstacle::Autre,
                                      !memeEtat(avant, etatDuFichier(path)));
}

namespace {

// "XXXXXX" as QTemporaryFile fills it.
const QString aleatoire = QStringLiteral("[A-Za-z0-9]{6}");
const QString journaux = QStringLiteral("(?:-journal|-wal|-shm)?");
// What no user puts in a name: a file so named is one of this program's.
const QString marque = QStringLiteral(".tramelo-tmp-");

// A descriptor closed, and so unlocked, at the end of its scope.
class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descripteur(const Descripteur &) = delete;
    Descripteur &operator=(const Descripteur &) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

int ouvreSansSuivre(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

// What this program leaves is a plain file of the user who ran it: a link, a
// folder or another user's file bearing the name is not its own.
bool laisseParCeProgramme(const QString &path)
{
    struct stat etat {};
    return ::lstat(QFile::encodeName(path).constData(), &etat) == 0 && S_ISREG(etat.st_mode)
           && etat.st_uid == ::geteuid();
}

// True when the open file is still the one under the name, and this
// program's own: nothing else took the name since it was opened.
bool toujoursSousLeNom(int fd, const QString &path)
{
    const EtatDuFichier nomme = etatDuFichier(path, false);
    return memeEtat(etatDuFichier(fd), nomme) && nomme.ordinaire && nomme.proprietaire == ::geteuid();
}

// Removes the leftover `path` unless a writer holds `temporaire`, the
// temporary file it belongs to (itself, or the file a journal goes with).
// The lock a writer would take is kept until the name is gone: a writer
// that opened the file meanwhile cannot hold it, and finds it gone, instead
// of writing into a file removed under it. Only the file opened is removed,
// never another one that took its name.
void retireLeReste(const QString &path, const QString &temporaire)
{
    const Descripteur tenu(ouvreSansSuivre(temporaire));
    if (tenu.fd() >= 0) {
        // A file system without such locks holds nothing: what is there is a leftover.
        if (::flock(tenu.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return;
        if (!toujoursSousLeNom(tenu.fd(), temporaire))
            return;
    }
    const Descripteur reste(path == temporaire ? -1 : ouvreSansSuivre(path));
    if (!toujoursSousLeNom(path == temporaire ? tenu.fd() : reste.fd(), path))
        return;
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        qCInfo(lcFichiers) << "removed the leftover" << path;
}

// True when the temporary file through which `cible` is written (".<name>
// .tramelo-tmp-XXXXXX", without a journal) would pass the longest name its
// folder takes: the file can then not be written under that name at all.
bool temporaireTropLong(const QFileInfo &cible)
{
    constexpr int octetsSansJournal = octetsDuTemporaire - 8;
    const long nomMaximal = ::pathconf(QFile::encodeName(cible.absolutePath()).constData(), _PC_NAME_MAX);
    return QFile::encodeName(cible.fileName()).size() + octetsSansJournal > (nomMaximal > 0 ? nomMaximal : 255);
}

} // namespace

bool tiensTemporaire(QTemporaryFile &temporaire)
{
    if (!temporaire.isOpen())
        return false;
    // A file system without such locks (some network or synchronised
    // folders) lets the file be written unheld, as before.
    if (::flock(temporaire.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    // Between its creation and the lock, another writer may have removed it.
    return memeEtat(etatDuFichier(temporaire.handle()), etatDuFichier(temporaire.fileName()));
}

bool estFichierTemporaire(const QString &nomDeFichier)
{
    static const QRegularExpression forme(
        QStringLiteral("^\\..+%1%2%3\\z").arg(QRegularExpression::escape(marque), aleatoire, journaux));
    return forme.match(nomDeFichier).hasMatch();
}

void supprimeRestesDe(const QString &cible)
{
    const QFileInfo info(cible);
    const QRegularExpression forme(QStringLiteral("^\\.%1%2%3%4\\z")
                                       .arg(QRegularExpression::escape(info.fileName()),
                                            QRegularExpression::escape(marque), aleatoire, journaux));
    static const QRegularExpression journal(QStringLiteral("-(?:journal|wal|shm)\\z"));
    const QDir dir(info.absolutePath());
    for (const QString &nom : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(nom);
        if (!forme.match(nom).hasMatch() || !laisseParCeProgramme(path))
            continue;
        // A journal goes with the file it belongs to.
        retireLeReste(path, dir.filePath(QString(nom).remove(journal)));
    }
}

bool ouvreTemporaire(QTemporaryFile &temporaire, const QString &cible)
{
    const QFileInfo info(cible);
    supprimeRestesDe(cible);
    const bool retire = temporaire.autoRemove();
    // Another writer's clean-up of the same name may take a file just made,
    // not held yet, for a leftover, and remove it: a new one is made then.
    for (int essai = 0; essai < 3; ++essai) {
        temporaire.setFileName(QString());
        temporaire.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() + marque +
                                   QStringLiteral("XXXXXX"));
        if (!temporaire.open())
            break;
        if (tiensTemporaire(temporaire)) {
            temporaire.setAutoRemove(retire);
            return true;
        }
        // What the name leads to now is not known to be this one's: left alone.
        temporaire.setAutoRemove(false);
        temporaire.close();
    }
    temporaire.setAutoRemove(false);
    return false;
}

bool placeSansRemplacer(const QString &temporaire, const QString &cible, QString *refus)
{
    // Checked again at the last moment: a journal that appeared while the
    // file was written would be replayed into it.
    const QString journal = refusDuJournal(cible);
    if (refus)
        *refus = journal;
    if (!journal.isEmpty())
        return false;
    const QByteArray de = QFile::encodeName(temporaire);
    const QByteArray vers = QFile::encodeName(cible);
    if (::link(de.constData(), vers.constData()) == 0) {
        ::unlink(de.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // A file system without links. Not QFile::rename: when its rename finds
    // the name taken, it copies the file over the one there, truncating it,
    // and says it succeeded.
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // Nor such a rename: the name is checked just before.
    struct stat etat {};
    if (::lstat(vers.constData(), &etat) == 0)
        return false;
    return std::rename(de.constData(), vers.constData()) == 0;
}

bool remplaceAvec(const QString &temporaire, const QString &cible, QString *refus)
{
    const QString raison = refusDeDestination(cible);
    if (refus)
        *refus = raison;
    if (!raison.isEmpty())
        return false;
    return std::rename(QFile::encodeName(temporaire).constData(), QFile::encodeName(cible).constData()) == 0;
}

bool ecritEnEntier(const QString &path, const QByteArray &contenu, QString *erreur)
{
    const auto echec = [&](const QString &phrase) {
        if (erreur)
            *erreur = phrase;
        return false;
    };
    if (const QString refus = refusDeDestination(path); !refus.isEmpty())
        return echec(refus);
    const QString affiche = QDir::toNativeSeparators(path);
    const QString nonEcrit = QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : ").arg(affiche);
    const QFileInfo cible(cheminAtteint(path));
    const QString dossier = cible.absolutePath();
    const QString dossierAffiche = QDir::toNativeSeparators(dossier);
    if (!QFileInfo(dossier).isDir())
        return echec(nonEcrit + QStringLiteral("le dossier « %1 » n'existe pas.").arg(dossierAffiche));
    if (cible.exists() && ::access(QFile::encodeName(cible.absoluteFilePath()).constData(), W_OK) != 0)
        return echec(nonEcrit + QStringLiteral("il est en lecture seule."));
    const QString fermeAEcriture =
        nonEcrit + QStringLiteral("le dossier « %1 » n'accepte pas l'écriture.").arg(dossierAffiche);
    if (::access(QFile::encodeName(dossier).constData(), W_OK | X_OK) != 0)
        return echec(fermeAEcriture);
    if (temporaireTropLong(cible))
        return echec(nonEcrit + QStringLiteral("son nom est trop long, choisissez un nom plus court."));
    QTemporaryFile temporaire;
    if (!ouvreTemporaire(temporaire, cible.absoluteFilePath()))
        return echec(fermeAEcriture);
    const QString place = messagesdossier::manqueDePlace(affiche);
    if (!temporaire.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || temporaire.write(contenu) != contenu.size() || !temporaire.flush() || ::fsync(temporaire.handle()) != 0)
        return echec(place);
    QString refus;
    if (!remplaceAvec(temporaire.fileName(), cible.absoluteFilePath(), &refus))
        return echec(refus.isEmpty() ? place : refus);
    temporaire.setAutoRemove(false);
    return true;
}

bool copieFichier(const QString &source, const QString &cible, QString *erreur, QString *refus)
{
    const auto echec = [&](const QString &raison) {
        if (erreur)
            *erreur = raison;
        return false;
    };
    // The whole sentence of the refusal, told as it is.
    const auto refuse = [&](const QString &phrase) {
        if (refus)
            *refus = phrase;
        return echec(refus ? QString() : phrase);
    };
    if (refus)
        refus->clear();
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return echec(QStringLiteral("le fichier %1 ne peut pas être lu").arg(QFileInfo(source).fileName()));
    const QFileInfo infoCible(cible);
    if (infoCible.exists())
        return echec(QStringLiteral("un fichier %1 existe déjà").arg(infoCible.fileName()));
    // A name SQLite keeps for another file's journal, or beside which a journal waits.
    if (const QString destination = refusDeDestination(infoCible.absoluteFilePath()); !destination.isEmpty())
        return refuse(destination);
    if (temporaireTropLong(infoCible))
        return echec(QStringLiteral("le nom %1 est trop long").arg(infoCible.fileName()));
    QTemporaryFile temporaire;
    if (!ouvreTemporaire(temporaire, infoCible.absoluteFilePath()))
        return echec(QStringLiteral("le dossier %1 n'accepte pas de nouveau fichier").arg(infoCible.absolutePath()));
    const QString nonEcrite =
        QStringLiteral("la copie n'a pas pu être écrite dans le dossier %1").arg(infoCible.absolutePath());
    while (!entree.atEnd()) {
        const QByteArray bloc = entree.read(1 << 20);
        if (bloc.isEmpty() && entree.error() != QFileDevice::NoError)
            return echec(QStringLiteral("le fichier %1 ne peut pas être lu").arg(QFileInfo(source).fileName()));
        if (temporaire.write(bloc) != bloc.size())
            return echec(nonEcrite);
    }
    if (!temporaire.flush() || ::fsync(temporaire.handle()) != 0)
        return echec(nonEcrite);
    // Still open, and so held, until it has its name.
    QString journal;
    if (!placeSansRemplacer(temporaire.fileName(), cible, &journal))
        return journal.isEmpty()
                   ? echec(QStringLiteral("la copie n'a pas pu être nommée %1").arg(infoCible.fileName()))
                   : refuse(journal);
    return true;
}

QString nomLibre(const QString &dossier, const QString &base, const QString &extension)
{
    const QDir dir(dossier);
    const QString suffixe = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    QString nom = base + suffixe;
    for (int n = 2; QFileInfo::exists(dir.filePath(nom)); ++n)
        nom = QStringLiteral("%1 (%2)").arg(base).arg(n) + suffixe;
    return dir.filePath(nom);
}

bool memesOctets(const QString &premier, const QString &second)
{
    QFile a(premier);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        if (a.read(1 << 20) != b.read(1 << 20))
            return false;
    }
    return true;
}

} // namespace fichiers
