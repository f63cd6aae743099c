#pragma once
// A dossier with the schema of a new data file, the user's row and one
// current period, and helpers to add what the dashboard and the
// unemployment-insurance screen read.

#include "TestDossier.h"

#include <QDate>
#include <QString>

struct Contrat {
    QDate debut;
    QDate fin;  // the start when invalid
    int heures = 0;
    double brut = 0;
    int jours = 1;
    int type = 1;  // 1 performances ... 4 general scheme, 100-103 self-employed
    int employeur = 1;
    int effectue = 1;
    double net = 0;
    double netAPayer = 0;
    int abattement = 1;  // 1: 0 %
};

struct PeriodeSS {
    QDate debut;
    int jours = 1;
    int incidenceHeures = 0;
    int incidencePeriode = 0;
    int type = 2;  // "Maladie"
    QString note;
    int joursSuspendus = 0;
};

class DossierTdb : public TestDossier {
public:
    // emploi: 1 Artiste, 2 Ouvrier, 3 Technicien, 4 Régime Général, 5 Auto Entrepreneur.
    explicit DossierTdb(int emploi = 1, const QDate &ouverture = QDate(2024, 1, 1),
                        const QDate &finPeriode = QDate(2024, 12, 31));

    int ajouteEmployeur(const QString &nom, bool guso = false) const;
    void ajoute(const Contrat &contrat) const;
    void ajoute(const PeriodeSS &periode) const;
    void ajouteVersement(const QDate &date, double montant) const;
    void setTaux(double taux) const;
    void setAutoEntrepreneur(bool oui) const;
    void setPeriode(const QDate &debut, const QDate &fin) const;
    // A second period, not current; its id.
    int ajoutePeriode(const QDate &debut, const QDate &fin, const QString &libelle) const;
    int compte(const QString &table) const;
};
