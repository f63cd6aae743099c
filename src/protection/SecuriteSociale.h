#pragma once
// Sickness, accident, maternity and similar periods (table securitesociale):
// the record, the incidence of a period on the unemployment rights, the list
// of periods and the social-security entitlement check.

#include "base/Ruvedovazavu.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

// One row of the entitlement grid: a benefit on each side with its answer
// ("Oui", "Non", or "" before a check).
struct RightsGridRow {
    QString libelleGauche;
    QString ouiNonGauche;
    QString libelleDroit;
    QString ouiNonDroit;

    // The value under a column identifier: "Libellé Gauche", "OuiNon Gauche",
    // "Libellé Droit", "OuiNon Droit".
    QString valeur(const QString &identifiant) const;
    bool operator==(const RightsGridRow &) const = default;
};

// What the entitlement check adds up over its windows ending on the check date.
struct SommesDesDroits {
    int heuresMois = 0;      // Hm: since the first day of the month
    int heures30Jours = 0;   // H30
    int heures365Jours = 0;  // H365
    int heuresAnnee = 0;     // Hy: since 1 January
    int heuresTrimestre = 0; // Hq: since the first day of the quarter
    int heures3Mois = 0;     // H3
    qint64 brutMois = 0;     // Sm, whole euros
    qint64 brut30Jours = 0;  // S30, whole euros
    qint64 brutAnnee = 0;    // Sy, whole euros
    qint64 brut12MoisEntier = 0;  // S12e, whole euros
    double brut12Mois = 0.0;      // S12
    int contratsEffectues = 0;    // N, in the whole file
    double smic = 0.0;            // hourly minimum wage used
    QDate dateDuSmic;             // the day it was taken at
};

struct VerificationDesDroits {
    SommesDesDroits sommes;
    QList<RightsGridRow> grille;
};

class SecuriteSociale : public Ruvedovazavu {
public:
    // The ids of table securitesocialetypes the rules rely on.
    enum Type {
        AccidentDuTravail = 1,
        Maladie = 2,
        Maternite = 3,
        Paternite = 4,
        ConsultationGeneraliste = 5,
        ConsultationSpecialiste = 6,
        Pharmacie = 7,
    };
    // The rules that apply to the current rights: those of 1 August 2016 or the earlier ones.
    enum class Regles { Anterieures, Depuis2016 };

    // Days credited as worked days (heures) and days added to the reference period (periode).
    struct Incidence {
        int heures = 0;
        int periode = 0;
        bool operator==(const Incidence &) const = default;
    };

    SecuriteSociale();                              // a one-day period today, no connection
    explicit SecuriteSociale(const QString &path);  // initWithFile:

    // The labels of securitesocialetypes, in table order.
    QStringList tousLesTypes() const override;
    // The same with their ids, for the pop-ups.
    QList<std::pair<int, QString>> tousLesTypesAvecIds() const;

    // Days of a period, both ends counted (0 or less when the end is before the start).
    static int nombreDeJours(const QDate &debut, const QDate &fin);
    // The 2016 rules apply to rights ending on or after 1 August 2016.
    static Regles reglesPour(const QDate &finDeDroits);
    static Regles reglesDuDossier(const QString &path);
    // The incidence of a period of `jours` days of which `suspendus` were
    // working days (brought back within 0..jours).
    static Incidence calculeIncidence(Regles regles, int typeId, int jours, int suspendus, bool ald);
    // Accident, maternity, paternity and pharmacy: the form takes neither
    // daily allowances nor suspended days, and no long-illness flag.
    static bool typeSansIndemnites(int typeId);

    // The periods as rows of the list. filtre: 0 every period, 1 those starting
    // within the current reference period (lengthened), 2 those starting in the
    // current calendar year, 3 those starting between du and au. typeId 0 takes
    // every type. classement "ASC" lists the latest start first, anything else
    // the earliest first.
    // Keys: "Id Securite Sociale", "Debut", "Fin", "Date Debut SQLite",
    // "Date Fin SQLite", "Type", "Type Detail", "Note", "Rembourse",
    // "Journees Suspendues", "Total I.J.", "ALD", "Remboursement Mutuelle".
    QList<QVariantMap> listeLesPeriodesV4(int filtre, int typeId, const QString &classement, const QDate &du,
                                          const QDate &au, const QDate &aujourdhui = QDate::currentDate());

    // The benefits opened by the work of the windows ending on `date`; empty
    // when the file holds no contract at all.
    std::optional<VerificationDesDroits> verifieLesDroits(const QDate &date) const;
    // The four rows of the grid with their labels and no answers.
    static QList<RightsGridRow> grilleDesDroits();

    const QDate &dateDebut() const { return dateDebut_; }
    void setDateDebut(const QDate &v) { dateDebut_ = v; }
    const QDate &dateFin() const { return dateFin_; }
    void setDateFin(const QDate &v) { dateFin_ = v; }
    int type() const { return type_; }
    void setType(int v) { type_ = v; }
    const QString &note() const { return note_; }
    void setNote(const QString &v) { note_ = v; }
    int rembourse() const { return rembourse_; }
    void setRembourse(int v) { rembourse_ = v; }
    int nombreJours() const { return nombreJours_; }
    void setNombreJours(int v) { nombreJours_ = v; }
    int nombreJoursSuspendus() const { return nombreJoursSuspendus_; }
    void setNombreJoursSuspendus(int v) { nombreJoursSuspendus_ = v; }
    int incidenceHeures() const { return incidenceHeures_; }
    void setIncidenceHeures(int v) { incidenceHeures_ = v; }
    int incidencePeriode() const { return incidencePeriode_; }
    void setIncidencePeriode(int v) { incidencePeriode_ = v; }
    double totalIJ() const { return totalIJ_; }
    void setTotalIJ(double v) { totalIJ_ = v; }
    bool ALD() const { return ALD_; }
    void setALD(bool v) { ALD_ = v; }

private:
    QDate dateDebut_ = QDate::currentDate();
    QDate dateFin_ = QDate::currentDate();
    int type_ = 0;
    QString note_ = QStringLiteral("");
    int rembourse_ = 0;
    int nombreJours_ = 0;
    int nombreJoursSuspendus_ = 0;
    int incidenceHeures_ = 0;
    int incidencePeriode_ = 0;
    double totalIJ_ = 0.0;
    bool ALD_ = false;
};
