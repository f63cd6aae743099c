// The contract list, its filters and the figures computed over the same contracts.
#include "DossierContrats.h"

#include "base/Functions.h"
#include "contracts/ListeContrats.h"

#include <gtest/gtest.h>

using listecontrats::contratsListeLesContrats;

namespace {

const QDate aujourdhui(2025, 3, 5);

QStringList libelles(const ListeContrats &liste)
{
    QStringList ids;
    for (const LigneContrat &l : liste.lignes)
        ids.append(l.note);
    return ids;
}

double stat(const ListeContrats &liste, const char *libelle)
{
    for (const LigneStatistique &s : liste.statistiques)
        if (s.libelle == QString::fromUtf8(libelle))
            return s.montant;
    ADD_FAILURE() << "no row " << libelle;
    return -1;
}

TEST(ListeContrats, AnEmptyDossierGivesZeroEverywhere)
{
    DossierContrats dossier;
    {
        const ListeContrats &liste = contratsListeLesContrats(dossier.path(), {}, aujourdhui);
        EXPECT_FALSE(liste.premier);
        EXPECT_TRUE(liste.lignes.isEmpty());
        ASSERT_EQ(liste.statistiques.size(), 8);
        const QStringList attendus = {QStringLiteral("Heures"),          QStringLiteral("Jours"),
                                      QStringLiteral("Salaires Bruts"),  QStringLiteral("Salaires Nets"),
                                      QStringLiteral("Périodes groupées"), QStringLiteral("Revenu maxi"),
                                      QStringLiteral("Revenu moyen"),    QStringLiteral("Revenu mini")};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(liste.statistiques[i].libelle, attendus[i]);
            EXPECT_EQ(liste.statistiques[i].montant, 0.0);
        }
        ASSERT_EQ(liste.heures.size(), 5);
        for (int i = 1; i < 5; ++i)
            for (const QString &cell : {liste.heures[i].artiste, liste.heures[i].ouvrier, liste.heures[i].technicien})
                EXPECT_EQ(cell, QStringLiteral("0 h"));
        EXPECT_EQ(liste.heures[4].libelle, QStringLiteral("Totaux"));
        ASSERT_EQ(liste.salaires.size(), 3);
        EXPECT_EQ(liste.salaires[2].libelle, QStringLiteral("Nets à payer"));
        for (const auto *pie : {&liste.graphHeures, &liste.graphHeuresParEmploi, &liste.graphRevenus}) {
            ASSERT_EQ(pie->size(), 3);
            for (const PartCamembert &part : *pie)
                EXPECT_EQ(part.amount, 0.0);
        }
    }

    // Before any listing the grids have rows of their own.
    const ListeContrats premier = listecontrats::premierContenu();
    EXPECT_TRUE(premier.premier);
    EXPECT_TRUE(premier.lignes.isEmpty());
    QStringList statistiques;
    for (const LigneStatistique &s : premier.statistiques) {
        statistiques.append(s.libelle);
        EXPECT_EQ(s.montant, 0.0);
    }
    EXPECT_EQ(statistiques, QStringList({QStringLiteral("Jours"), QStringLiteral("Périodes groupées"),
                                         QStringLiteral("Heures"), QStringLiteral("Salaires bruts"),
                                         QStringLiteral("Salaires nets")}));
    ASSERT_EQ(premier.salaires.size(), 2);
    EXPECT_EQ(premier.salaires[0].libelle, QStringLiteral("Salaires bruts"));
    EXPECT_EQ(premier.salaires[1].libelle, QStringLiteral("Salaires nets"));
    ASSERT_EQ(premier.heures.size(), 5);
    EXPECT_EQ(premier.heures[4].technicien, QStringLiteral("0 h"));
}

TEST(ListeContrats, FiltersSelectTheContracts)
{
    DossierContrats dossier;
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"));
    auto contrat = [&](const char *nom, int type, int emploi, int employeur, int effectue, int paye) {
        Contrat c;
        c.note = QString::fromUtf8(nom);
        c.debut = c.fin = QDate(2024, 3, 1);
        c.type = type;
        c.emploiId = emploi;
        c.employeurId = employeur;
        c.effectue = effectue;
        c.paye = paye;
        dossier.ajoute(c);
    };
    contrat("artiste-fait-paye", 1, 1, 1, 1, 1);
    contrat("technicien-planifie", 2, 3, 1, 0, 0);
    contrat("a-fait-impaye", 1, 1, a, 1, 0);
    contrat("rg", 4, 4, a, 1, 1);

    struct Cas {
        const char *nom;
        FiltreListeContrats filtre;
        QStringList attendus;
    };
    auto filtre = [](auto change) {
        FiltreListeContrats f;
        change(f);
        return f;
    };
    const Cas cas[] = {
        {"all", {}, {"artiste-fait-paye", "technicien-planifie", "a-fait-impaye", "rg"}},
        {"done", filtre([](auto &f) { f.effectues = TriContrats::Effectues; }),
         {"artiste-fait-paye", "a-fait-impaye", "rg"}},
        {"planned", filtre([](auto &f) { f.effectues = TriContrats::NonEffectues; }), {"technicien-planifie"}},
        {"unpaid", filtre([](auto &f) { f.payes = FiltreContrats::Paiement::NonPayes; }),
         {"technicien-planifie", "a-fait-impaye"}},
        {"job", filtre([](auto &f) { f.emploiId = 3; }), {"technicien-planifie"}},
        {"type", filtre([](auto &f) { f.typeId = 1; }), {"artiste-fait-paye", "a-fait-impaye"}},
        {"employer", filtre([a](auto &f) { f.employeurId = a; }), {"a-fait-impaye", "rg"}},
        {"done, paid, employer",
         filtre([a](auto &f) {
             f.effectues = TriContrats::Effectues;
             f.payes = FiltreContrats::Paiement::Payes;
             f.employeurId = a;
         }),
         {"rg"}},
        {"unknown employer", filtre([](auto &f) { f.employeurId = 0; }), {}},
    };
    for (const Cas &c : cas) {
        const ListeContrats liste = contratsListeLesContrats(dossier.path(), c.filtre, aujourdhui);
        EXPECT_EQ(libelles(liste), c.attendus) << c.nom;
    }
}

TEST(ListeContrats, PeriodsCompareTheStartDay)
{
    DossierContrats dossier(1, QDate(2024, 1, 1));
    auto contrat = [&](const char *nom, const QDate &debut, const QDate &fin) {
        Contrat c;
        c.note = QString::fromUtf8(nom);
        c.debut = debut;
        c.fin = fin;
        c.type = 1;
        c.emploiId = 1;
        c.employeurId = 1;
        dossier.ajoute(c);
    };
    contrat("1 janvier", QDate(2025, 1, 1), QDate(2025, 1, 1));
    contrat("31 decembre", QDate(2025, 12, 31), QDate(2025, 12, 31));
    contrat("annee suivante", QDate(2026, 1, 1), QDate(2026, 1, 1));
    contrat("avant", QDate(2024, 12, 30), QDate(2025, 1, 2));

    FiltreListeContrats annee;
    annee.periode = FiltreListeContrats::Periode::Annee;
    EXPECT_EQ(libelles(contratsListeLesContrats(dossier.path(), annee, aujourdhui)),
              (QStringList{QStringLiteral("1 janvier"), QStringLiteral("31 decembre")}));

    FiltreListeContrats periode;
    periode.periode = FiltreListeContrats::Periode::Periode;
    periode.du = QDate(2025, 1, 1);
    periode.au = QDate(2025, 12, 31);
    const ListeContrats liste = contratsListeLesContrats(dossier.path(), periode, aujourdhui);
    EXPECT_EQ(libelles(liste), (QStringList{QStringLiteral("1 janvier"), QStringLiteral("31 decembre")}));
    EXPECT_EQ(liste.du, QDate(2025, 1, 1));

    FiltreListeContrats reference;
    reference.periode = FiltreListeContrats::Periode::PeriodeReference;
    const ListeContrats ref = contratsListeLesContrats(dossier.path(), reference, aujourdhui);
    EXPECT_EQ(ref.du, Functions::dateOuvertureDroitsUtilisateurFromFile(dossier.path()));
    EXPECT_EQ(ref.au, Functions::retrouveDateFinDePeriodeEnCoursFromFile(dossier.path()));
    for (const LigneContrat &l : ref.lignes)
        EXPECT_TRUE(l.debut >= ref.du && l.debut <= ref.au) << l.note.toStdString();
}

TEST(ListeContrats, StatisticsSalariesAndPies)
{
    DossierContrats dossier;
    const int nonConventionne = dossier.ajouteEmployeur(QStringLiteral("Ecole"), 0);
    // A grouped period: 10 to 14 March; 10 to 13 is not one.
    dossier.ajoute(QDate(2024, 3, 10), QDate(2024, 3, 14), 1, 1, 1, 100.105, 40);
    dossier.ajoute(QDate(2024, 3, 10), QDate(2024, 3, 13), 1, 3, 1, 200.5, 32);
    dossier.ajoute(QDate(2024, 4, 1), QDate(2024, 4, 1), 4, 4, 1, 300.99, 7);
    dossier.ajoute(QDate(2024, 5, 1), QDate(2024, 5, 1), 101, 5, 1, 1000.75, 51);
    // Teaching that starts today with an employer not approved for it: not in
    // the hours, but in the figures.
    dossier.ajoute(aujourdhui, aujourdhui, 2, 1, nonConventionne, 50, 10);
    // An employer row that is gone: out of the list, still in the figures.
    dossier.ajoute(QDate(2024, 6, 1), QDate(2024, 6, 1), 3, 2, 99, 10, 6);

    const ListeContrats liste = contratsListeLesContrats(dossier.path(), {}, aujourdhui);
    EXPECT_EQ(liste.lignes.size(), 5);
    EXPECT_EQ(stat(liste, "Heures"), 146);
    EXPECT_EQ(stat(liste, "Jours"), 5 + 4 + 1 + 1 + 1 + 1);
    EXPECT_EQ(stat(liste, "Périodes groupées"), 1);
    EXPECT_DOUBLE_EQ(stat(liste, "Salaires Bruts"), 1662.35);  // 1662.345 stored just above the half
    EXPECT_DOUBLE_EQ(stat(liste, "Revenu maxi"), 1000.75);
    EXPECT_DOUBLE_EQ(stat(liste, "Revenu mini"), 10);
    EXPECT_DOUBLE_EQ(stat(liste, "Revenu moyen"), 277.06);

    EXPECT_EQ(liste.tableauHeures, (QList<int>{40, 0, 0, 0, 0, 6, 32, 0, 0}));
    EXPECT_EQ(liste.heures[1].artiste, QStringLiteral("40 h"));
    EXPECT_EQ(liste.heures[2].artiste, QStringLiteral("0 h"));
    EXPECT_EQ(liste.heures[3].ouvrier, QStringLiteral("6 h"));
    EXPECT_EQ(liste.heures[4].technicien, QStringLiteral("32 h"));
    EXPECT_EQ(liste.graphHeures[0].amount, 40);
    EXPECT_EQ(liste.graphHeuresParEmploi[2].amount, 6);

    EXPECT_DOUBLE_EQ(liste.salaires[0].annexes, 100.105 + 200.5 + 50 + 10);
    EXPECT_DOUBLE_EQ(liste.salaires[0].rg, 300.99);
    EXPECT_DOUBLE_EQ(liste.salaires[0].ae, 1000.75);
    EXPECT_EQ(liste.graphRevenus[0].amount, 360);
    EXPECT_EQ(liste.graphRevenus[1].amount, 300);
    EXPECT_EQ(liste.graphRevenus[2].amount, 1000);

    // From tomorrow on the teaching counts in the hours.
    const ListeContrats demain = contratsListeLesContrats(dossier.path(), {}, aujourdhui.addDays(1));
    EXPECT_EQ(demain.tableauHeures[1], 10);
}

TEST(ListeContrats, RowsCarryTheirLinkedExpenses)
{
    DossierContrats dossier;
    const qint64 c = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1));
    const qint64 sans = dossier.ajoute(QDate(2024, 3, 2), QDate(2024, 3, 2));
    const qint64 f2 = dossier.ajouteFrais(3, 12.5, QDate(2024, 3, 1));
    const qint64 f1 = dossier.ajouteFrais(1, 40, QDate(2024, 3, 1));
    dossier.lie(c, f2);
    dossier.lie(c, f1);
    dossier.lie(c, 999);  // an expense that is gone
    const ListeContrats liste = contratsListeLesContrats(dossier.path(), {}, aujourdhui);
    ASSERT_EQ(liste.lignes.size(), 2);
    const LigneContrat &l = liste.lignes[0].id == c ? liste.lignes[0] : liste.lignes[1];
    EXPECT_EQ(l.valeur(QStringLiteral("Id Frais Lie")).toString(), QStringLiteral("%1,%2,999").arg(f2).arg(f1));
    ASSERT_EQ(l.fraisLies.size(), 3);
    EXPECT_EQ(l.fraisLies[0].categorie, QStringLiteral("Autoroute"));
    EXPECT_DOUBLE_EQ(l.fraisLies[0].montant, 12.5);
    EXPECT_EQ(l.fraisLies[1].categorie, QStringLiteral("Kilométrage"));
    EXPECT_EQ(l.fraisLies[2].categorie, QStringLiteral(""));
    EXPECT_EQ(l.fraisLies[2].montant, 0.0);
    const LigneContrat &autre = liste.lignes[0].id == sans ? liste.lignes[0] : liste.lignes[1];
    EXPECT_FALSE(autre.valeur(QStringLiteral("Id Frais Lie")).isValid());
    EXPECT_TRUE(autre.fraisLies.isEmpty());
    EXPECT_EQ(l.valeur(QStringLiteral("Date Debut")).toString(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(l.valeur(QStringLiteral("Date Debut SQLite")).toString(), QStringLiteral("2024-03-01 00:00:00.000"));
}

TEST(ListeContrats, SortsByRowKeys)
{
    auto ligne = [](qint64 id, const char *employeur, double brut) {
        LigneContrat l;
        l.id = id;
        l.employeur = QString::fromUtf8(employeur);
        l.brut = brut;
        return l;
    };
    QList<LigneContrat> lignes = {ligne(1, "Zèbre", 10), ligne(2, "Éole", 300), ligne(3, "Abri", 10),
                                  ligne(4, "abri", 25)};
    listecontrats::trie(lignes, {{QStringLiteral("Salaire Brut"), false}, {QStringLiteral("Employeur"), true}});
    QList<qint64> ids;
    for (const LigneContrat &l : lignes)
        ids.append(l.id);
    EXPECT_EQ(ids, (QList<qint64>{2, 4, 3, 1}));
}

TEST(ListeContrats, ADossierNotYetOpenedListsWithTheColumnsDefaults)
{
    TestDossier dossier(TestDossier::Nouveau{});
    dossier.exec(QStringLiteral("INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                                "c_type, c_salaire_brut, c_effectue) VALUES (1, 1, '2024-03-01 00:00:00.000', "
                                "'2024-03-01 00:00:00.000', 1, 10, 1);"));
    const ListeContrats liste = contratsListeLesContrats(dossier.path(), {}, aujourdhui);
    ASSERT_EQ(liste.lignes.size(), 1);
    EXPECT_EQ(liste.lignes[0].aemFp, 1);
    EXPECT_EQ(liste.lignes[0].pas, 0.0);
}

} // namespace
