/*
 * Gives each test a freshly created dossier, a connection to it, and helpers that add catalogue
 * groups and items, build a quote with fixed defaults and save it. Each helper checks the returned
 * ResultatManager with EXPECT_TRUE and returns its id as an int. A failed step is therefore
 * reported, but the test goes on with the id that came back. Derived fixtures call these helpers
 * from their own member initializers, which works because base members are constructed first.
 */
#pragma once
// A new dossier with a small catalogue of known prices, for the manager
// module's tests.

#include "manager/Prestations.h"
#include "manager/PropositionsLibelles.h"
#include "manager/Remises.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

class ManagerFixture : public ::testing::Test {
protected:
    // Seeds of a new dossier used here: employer 1 "Inconnu", discounts 3
    // (10 %) and 7 (200 €), delays 3 (1 mois) and 4 (2 mois).
    static constexpr int inconnu = 1;
    static constexpr int dixPourCent = 3;
    static constexpr int deuxCentsEuros = 7;
    static constexpr int unMois = 3;
    static constexpr int deuxMois = 4;

    TestDossier dossier{TestDossier::Nouveau{}};
    // Declared after dossier, so the dossier file exists before the connection opens on its path.
    sql::Connection db{dossier.path()};

    int groupe(const QString &libelle)
    {
        const ResultatManager r = Prestations(db).ajouteGroupe(libelle);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return int(r.id);
    }
    int prestation(int groupeId, const QString &libelle, double prix, bool parPersonne = false,
                   const QString &note = QStringLiteral(""))
    {
        const ResultatManager r = Prestations(db).ajoutePrestation(groupeId, libelle, prix, note, parPersonne);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return int(r.id);
    }
    PropositionAEnregistrer proposition(const QString &libelle, const QList<int> &prestations,
                                        const QDate &date = QDate(2024, 5, 7))
    {
        PropositionAEnregistrer p;
        p.libelle = libelle;
        p.employeurId = inconnu;
        p.qualiteId = 2;
        p.date = date;
        p.commune = QStringLiteral("Sète");
        p.heure = QTime(20, 0);
        p.duree = QTime(4, 0);
        p.delaiId = unMois;
        for (int id : prestations)
            p.lignes.append({id, date.addDays(30), 1});
        return p;
    }
    int enregistre(const PropositionAEnregistrer &p)
    {
        const ResultatManager r = PropositionsLibelles(db).enregistre(p);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return int(r.id);
    }
};
