#pragma once
// Opening a dossier: every dossier opened during a run goes through here. The
// file's format is detected; a predecessor "nv3" file is copied to a "tm4" file
// of the same name first (the "nv3" file is never written); an older
// predecessor file is converted when the user agrees; the dossier is checked
// (writable, undamaged, a dossier), upgraded, and its lock read. The core asks
// its questions through a callback and returns a result: the screen shows the
// message, and a cancelled or failed opening leaves the open dossier as it was.

#include <QString>

#include <functional>

struct ResultatOuverture {
    enum class Etat {
        Ouvert,   // the dossier at chemin is open and upgraded
        Annule,   // the user declined: nothing was opened
        Echec,    // nothing was opened: titre and message tell why
    };
    Etat etat = Etat::Annule;
    QString chemin;                   // the dossier actually opened, canonical path
    bool verrouille = false;          // the dossier is locked by a password
    QString version;                  // the format detected in the file handed in
    bool conversionProposee = false;  // the file was of an older format and a conversion was offered
    QString fichierConverti;          // the new dossier a conversion wrote, opened or not
    QString titre;                    // French, on failure
    QString message;                  // French, on failure

    bool ouvert() const { return etat == Etat::Ouvert; }
};

class OuvertureDossier {
public:
    // Who asks, which decides the texts of the questions and what is recorded.
    enum class Origine {
        Ouverture,  // the open panel, the file list, the start assistant's predecessor file
        ParChemin,  // a path made current by the main window (start-up, command line, the desktop)
        Exemple,    // the example dossier the start assistant has just written
    };
    // A two-button panel; true when the first button (proceed) was chosen.
    using Question = std::function<bool(const QString &titre, const QString &message, const QString &oui,
                                        const QString &non)>;
    using Progression = std::function<void(int valeur)>;

    // Without a question callback every question is answered no.
    void setQuestion(Question question) { question_ = std::move(question); }
    // Receives 0 to 100 while a conversion runs.
    void setProgression(Progression progression) { progression_ = std::move(progression); }
    // An opening of origin Ouverture records the dossier among the known files
    // and as the file to reopen ("fichierPath") when storage is the local disk.
    // Off for tools that must leave the preferences alone.
    void setEnregistrement(bool enregistre) { enregistre_ = enregistre; }

    ResultatOuverture ouvre(const QString &path, Origine origine);

    // Why the dossier at path cannot be written: the file, or the folder
    // that holds it, where SQLite writes its journal, is read-only. "Le
    // fichier <nom> est en lecture seule : <suite>" or "Le dossier qui contient
    // le fichier <nom> est en lecture seule : <suite>"; empty when both can be
    // written.
    static QString refusLectureSeule(const QString &path, const QString &nom, const QString &suite);

    static QString titreOuverture() { return QStringLiteral("Ouverture de fichier"); }
    static QString titreGestion() { return QStringLiteral("Gestion des fichiers"); }

private:
    ResultatOuverture ouvreDossier(const QString &path, Origine origine, ResultatOuverture resultat);
    bool demande(const QString &titre, const QString &message, const QString &oui, const QString &non) const;

    Question question_;
    Progression progression_;
    bool enregistre_ = true;
};
