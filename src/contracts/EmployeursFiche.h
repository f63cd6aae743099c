#pragma once
// The employer form's save (every column of table employeurs) and the deletion
// of an employer with its own contract templates and, when asked, its
// contracts. Plain values in, a result out: the screen shows the message.

#include <QString>

#include <optional>

// What the form holds when the user saves, one value per column.
struct FicheEmployeur {
    QString nom;             // e_raison_sociale
    QString adresse;
    QString codePostal;
    QString commune;
    QString email;
    QString interlocuteur;
    QString telephone;
    QString fax;
    // The template chosen with the template box ticked; nullopt when unticked.
    // An id that names no template is saved as 0.
    std::optional<int> contratModeleId;
    bool conventionne = true;
    double latitude = 0;
    double longitude = 0;
    QString siret;
    QString licenceSpectacle;
    QString couleur = QStringLiteral("0,0,0\n");  // as stored (employeurs::texteDeCouleur)
    bool guso = false;
    int qualiteId = 0;  // an id that names no status is saved as 0
    QString numeroGuso;
    QString ape;
};

namespace employeurs {

inline const QString titreGestion = QStringLiteral("Gestion des employeurs");
inline const QString messageAucunFichier =
    QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

struct ResultatEnregistrement {
    enum Statut {
        Enregistre,
        AucunFichier,     // no dossier open
        ChampsManquants,  // empty name or town: the form stays as typed
        Doublon,          // a new employer with the name, postcode and town of another
        Echec,            // the dossier refused the write: nothing changed
    };
    Statut statut = Echec;
    QString message;  // under the title titreGestion; empty when saved
    bool enregistre() const { return statut == Enregistre; }
};

// The name is stored without the blanks around it (saisie::nom).
// A new employer: refused when its name or town is empty or when another
// employer has its name, postcode and town.
ResultatEnregistrement ajoute(const QString &path, const FicheEmployeur &fiche);
// Changes employer `id`: no duplicate test (renaming onto another is allowed).
ResultatEnregistrement modifie(const QString &path, int id, const FicheEmployeur &fiche);

// The employer's number of contracts.
int nombreDeContrats(const QString &path, int id);
// The number of expenses linked to the employer's contracts (each counted once).
int nombreDeFraisLies(const QString &path, int id);

struct ResultatSuppression {
    enum Statut {
        Supprime,
        AucunFichier,
        Protege,            // employer 1, "Inconnu", is never deleted
        ContratsAttribues,  // it has contracts and they were not to be deleted
        Echec,              // nothing was deleted
    };
    Statut statut = Echec;
    bool supprime() const { return statut == Supprime; }
};

inline const QString titreVerification = QStringLiteral("Vérification des données...");
// The question asked before an employer's contracts go with it: it names what
// "Tout" deletes, since Return answers "Rien".
QString questionContratsAttribues(int contrats, int fraisLies);
inline const QString titreSuppressionEchouee = QStringLiteral("Employeurs");

// Deletes the employer and its own templates (every employer that named one
// of them is left without a template), in one transaction. With
// `avecSesContrats` its contracts and their expense links go too; the
// expenses themselves stay. An employer with contracts is not deleted without it.
ResultatSuppression supprime(const QString &path, int id, bool avecSesContrats);

} // namespace employeurs
