#pragma once
// A dossier with the schema of a new data file, the user's row and the
// current period, and helpers to add contracts, employers and social-security periods.

#include "TestDossier.h"

#include <QDate>
#include <QString>

struct ContratTest {
    QDate debut;
    QDate fin;
    int heures = 0;
    double brut = 0;
    int jours = 1;
    int type = 1;          // 1 performances, 2 teaching, 3 training, 4 general scheme, 100-103 self-employed
    int emploi = 1;        // 1 Artiste, 2 Ouvrier, 3 Technicien
    int employeur = 1;
    int abattement = 1;    // 1: 0 %, 2: 20 %, 3: 25 %
    int effectue = 1;
    QString datesTravaillees;
};

struct SecuriteSocialeTest {
    QDate debut;
    int incidenceHeures = 0;
    int incidencePeriode = 0;
    double totalIJ = 0;
    int type = 2;
};

class DossierRegles : public TestDossier {
public:
    // emploi: the user's job id; the current period from ouverture to finPeriode.
    explicit DossierRegles(int emploi = 1, const QDate &ouverture = QDate(2015, 1, 1),
                           const QDate &finPeriode = QDate(2015, 12, 31));

    int ajouteEmployeur(const QString &nom, bool conventionne) const;
    void ajoute(const ContratTest &contrat) const;
    void ajoute(const SecuriteSocialeTest &periode) const;
    void setNaissance(const QDate &date) const;
    void setCodePostal(const QString &codePostal) const;
    void setEmploi(int emploi) const;
    void setPeriode(const QDate &debut, const QDate &fin) const;
};

// Stored form of a day.
QString jourStocke(const QDate &date);
