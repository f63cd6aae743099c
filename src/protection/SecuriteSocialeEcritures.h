#pragma once
// The writes of the social-security screen: saving a period from its form
// (with its incidence and the overlap checks), duplicating, deleting and the
// flags toggled from the list. The screen hands the form's values over as
// they stand and shows the alert of a refused or failed write.

#include "protection/SecuriteSociale.h"

#include <QDate>
#include <QList>
#include <QString>

namespace securitesociale {

// The form of a period, as typed.
struct Formulaire {
    QDate debut;
    QDate fin;
    int typeId = 0;
    QString note;
    bool rembourse = false;
    bool rembourseMutuelle = false;
    bool ald = false;
    QString joursSuspendus;  // a whole number of days
    QString totalIJ;         // euros
};

struct Resultat {
    enum Statut {
        Enregistre,  // written
        Refuse,      // a check failed: the alert says why, nothing written
        Echec,       // the dossier could not be written
        RienAFaire,  // no edit state: nothing to write
    };
    Statut statut = RienAFaire;
    QString titre;    // the alert's title when not written
    QString message;
    // The field a refusal is about, by its label ("Au", "Jours suspendus",
    // "Total des I.J."); empty when the refusal names none.
    QString champ;
    SecuriteSociale::Incidence incidence;  // the last computation
    qint64 id = 0;                         // the row written

    bool ecrit() const { return statut == Enregistre; }
};

QString titreDesAlertes();  // "Gestion des périodes"
QString messageAucunFichier();
QString messageEchecEcriture(const QString &path);  // why a write on the dossier at path failed

// Contracts of any kind or status that share at least one day with the dates.
int chevauchementsAvecContrats(const QString &path, const QDate &debut, const QDate &fin);
// Periods other than `idExclu` (0 leaves none out) that share a day with the dates.
int chevauchementsAvecSecuriteSociale(const QString &path, const QDate &debut, const QDate &fin, int idExclu);

// The incidence the form's values would store under the rules given, and the
// suspended days brought within the period. Refused with a message naming
// the field when a number cannot be read.
struct Lecture {
    bool ok = false;
    QString message;
    QString champ;  // the field refused, by its label
    int jours = 0;
    int suspendus = 0;
    double totalIJ = 0.0;
    SecuriteSociale::Incidence incidence;
};
Lecture litLeFormulaire(const Formulaire &formulaire, SecuriteSociale::Regles regles);
// The suspended days typed, as whole days within a period of `jours` days.
int joursSuspendusDansLaPeriode(double saisis, int jours);

// Saving from the form: etat "ajout" inserts, "modif" rewrites idModifie;
// the contract overlap is checked first, then the period overlap.
Resultat save(const QString &path, const QString &etat, int idModifie, const Formulaire &formulaire,
              SecuriteSociale::Regles regles);
Resultat save(const QString &path, const QString &etat, int idModifie, const Formulaire &formulaire);
// A copy of the form as a new period, without overlap check.
Resultat duplicate(const QString &path, const Formulaire &formulaire, SecuriteSociale::Regles regles);
Resultat duplicate(const QString &path, const Formulaire &formulaire);

// Deletes the periods, all or none; true when done.
bool deleteSelectedItems(const QString &path, const QList<int> &ids);

// The flag of a list column ("Rembourse", "Remboursement Mutuelle", "ALD")
// becomes 1 when the row's value is not 1, else 0. The new value, or -1 for
// another column or a failed write.
int basculeDrapeau(const QString &path, int id, const QString &colonne, int valeurActuelle);

} // namespace securitesociale

class TextView;

namespace securitesociale {

// The "Compte rendu de Sécurité Sociale" report: the entitlement grid as shown
// for its check date, then the periods of the list in its order.
void compteRendu(TextView &view, const QDate &dateVerification, const QList<RightsGridRow> &grille,
                 const QList<QVariantMap> &periodes, bool sectionVerification, bool sectionListe);

} // namespace securitesociale
