#pragma once
// The rights periods of a dossier (table periodes). The current one is named
// by the profile row; its start is the opening date of rights.

#include "base/Ruvedovazavu.h"

#include <QVariantMap>

class Periodes : public Ruvedovazavu {
public:
    Periodes();                              // a period starting and ending today, no connection
    explicit Periodes(const QString &path);  // initWithFile:
    Periodes(const QString &path, const QDate &dateDebut, const QDate &dateFin, const QString &libelle,
             const QString &note, int conges, int franchiseSalaires, int delaiAttente);

    bool enregistrePeriode();
    bool modifiePeriode(int id);
    bool supprimePeriode(int id);
    bool activePeriodeAvecId(int id);
    int idPeriodeEnCours() const;
    QString periodeEnCours() const;
    int nombreDePeriodes() const;
    bool isPeriodeExiste() const;
    // Latest start first; keys "Id", "Début", "Fin", "Début SQLite", "Fin SQLite",
    // "Libelle", "Notes", "Congés", "Franchise salaires", "Délai d'attente".
    QList<QVariantMap> listeLesPeriodes() const;

    const QDate &debut() const { return debut_; }
    void setDebut(const QDate &v) { debut_ = v; }
    const QDate &fin() const { return fin_; }
    void setFin(const QDate &v) { fin_ = v; }
    const QString &libelle() const { return libelle_; }
    void setLibelle(const QString &v) { libelle_ = v; }
    const QString &note() const { return note_; }
    void setNote(const QString &v) { note_ = v; }
    int conges() const { return conges_; }
    void setConges(int v) { conges_ = v; }
    int franchiseSalaires() const { return franchiseSalaires_; }
    void setFranchiseSalaires(int v) { franchiseSalaires_ = v; }
    int delaiAttente() const { return delaiAttente_; }
    void setDelaiAttente(int v) { delaiAttente_ = v; }

private:
    QDate debut_ = QDate::currentDate();
    QDate fin_ = QDate::currentDate();
    QString libelle_ = QStringLiteral("");
    QString note_ = QStringLiteral("");
    int conges_ = 0;
    int franchiseSalaires_ = 0;
    int delaiAttente_ = 0;
};
