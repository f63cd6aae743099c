#pragma once
// The writes of the rights periods made by the new-period assistant and the
// periods management window, and the end date they propose.

#include <QDate>
#include <QString>

#include <optional>

// What the period form holds.
struct FormulairePeriode {
    QDate debut;
    QDate fin;
    QString note;
    // The three count fields as typed, read as the save reads them (litLeCompte).
    QString conges;
    QString franchiseSalaires;
    QString delaiAttente;
};

class GestionPeriodes {
public:
    GestionPeriodes() = delete;

    enum class Resultat {
        Enregistree,   // written
        Existe,        // a period with the same start and end exists: nothing written
        FinAvantDebut, // refused: nothing written
        Echec,         // the write failed
        EchecProfil,   // the assistant's profile update failed: nothing written
        JoursHorsBornes, // a count of days below 0 or past what a period holds: nothing written
        JoursIllisibles, // a count of days that is no whole number: nothing written
    };
    enum class Suppression { Supprimee, EnCours, Derniere, Echec };

    // Length in days of a new period: 366 from 2016-08-01, before it 319 for
    // "Artiste" and 304 for any other job.
    static int longueur(const QString &emploi, const QDate &jour);
    // The end proposed when a form opens: the start plus the length, minus one
    // day, the length chosen by today.
    static QDate finProposee(const QDate &debut, const QString &emploi, const QDate &aujourdhui);
    // The end after the user changes the start: + 364 days from 2016-08-01
    // (by the new start), else + 318 for "Artiste" and + 303 for other jobs.
    static QDate finApresChangementDuDebut(const QDate &debut, const QString &emploi);

    // "Période du dd/MM/yyyy au dd/MM/yyyy".
    static QString libelle(const QDate &debut, const QDate &fin);
    // The label of the field of each count (0 paid leave, 1 wage deferral,
    // 2 waiting days): "Jours de congés payés"...
    static QString nomDuCompte(int rang);
    // One count as typed, read by the program's number reader (empty reads
    // 0, decimals dropped): days from 0 to what a period holds. Otherwise
    // empty: *pourquoi is JoursIllisibles or JoursHorsBornes, and *refus the
    // reader's words naming the field, or the bounds.
    static std::optional<int> litLeCompte(const QString &texte, int rang, Resultat *pourquoi = nullptr,
                                          QString *refus = nullptr);
    // The first of the three counts a save refuses; -1 when all three are read.
    static int compteRefuse(const FormulairePeriode &formulaire);

    // The new-period assistant. A duplicate inserts nothing; the profile is
    // still updated (start, reference wage, daily rate) when majProfil is on.
    // The period and the profile are written together or not at all.
    static Resultat creeDepuisAssistant(const QString &path, const FormulairePeriode &formulaire, bool majProfil,
                                        double srj, double taux);
    // The periods window: add (with the duplicate check) or change one period
    // (no duplicate check; the label is rebuilt from the dates).
    static Resultat ajoute(const QString &path, const FormulairePeriode &formulaire);
    static Resultat modifie(const QString &path, int id, const FormulairePeriode &formulaire);
    // Refused for the current period and for the only period left.
    static Suppression supprime(const QString &path, int id);

    // Alert texts, under the title titre().
    static QString titre() { return QStringLiteral("Gestion des périodes"); }
    // What the user is told of a result on the dossier at path; a count
    // refused is named from the form it was read in.
    static QString message(Resultat resultat, const QString &path, const FormulairePeriode &formulaire = {});
    static QString message(Suppression suppression, const QString &path);
};
