// Employees, structures and events with their payments.
#include "manager/Employes.h"
#include "manager/Evenements.h"

#include "TestDossier.h"

#include <gtest/gtest.h>

#include <functional>

// Each test works on a new dossier, so ids start at 1; helpers create records and read the raw
// comma-separated list columns straight from SQL, bypassing the managers.
class Equipes : public ::testing::Test {
protected:
    // The Nouveau tag gives a fresh dossier, which is why the second structure is expected to have
    // id 2.
    TestDossier dossier{TestDossier::Nouveau{}};
    sql::Connection db{dossier.path()};
    Employes employes{db};
    Structures structures{db};
    Evenements evenements{db};

    int employe(const QString &prenom, const QString &nom)
    {
        Employe e;
        e.prenom = prenom;
        e.nom = nom;
        // The saved id, or 0 when the save is refused, which the tests use to spot refusals.
        return int(employes.enregistre(0, e).id);
    }
    int structure(const QString &nom) { return int(structures.enregistre(0, nom).id); }
    // membres, appartenances and payes return the stored text exactly, so commas, order and
    // leftover ids can be checked.
    QString membres(int s) { return dossier.scalarText(QStringLiteral("SELECT s_employes FROM structures WHERE s_id = ?;"), {s}); }
    QString appartenances(int e) { return dossier.scalarText(QStringLiteral("SELECT e_structures FROM employes WHERE e_id = ?;"), {e}); }
    QString payes(int ev) { return dossier.scalarText(QStringLiteral("SELECT ep_payes FROM evenementspaiements WHERE ep_evenement_id = ?;"), {ev}); }
};

TEST_F(Equipes, DropsWriteBothListsOnce)
{
    // The three employees get ids 1, 2 and 3.
    for (const char *nom : {"Un", "Deux", "Trois"})
        employe(QStringLiteral("Prénom"), QString::fromUtf8(nom));
    structure(QStringLiteral("Alpha"));
    const int beta = structure(QStringLiteral("Beta"));
    ASSERT_EQ(beta, 2);

    // A second identical drop still succeeds but writes nothing new: employee 3 lists structure 2
    // once and structure 2 lists employee 3 once.
    EXPECT_TRUE(structures.ajouteMembre(beta, 3));
    EXPECT_TRUE(structures.ajouteMembre(beta, 3));
    EXPECT_EQ(appartenances(3), QStringLiteral("2"));
    EXPECT_EQ(membres(beta), QStringLiteral("3"));

    // Stored ids 11 and 21 point to no employee; the drop of 1 is appended after them, neither
    // sorted nor dropping them, and 1 is not taken as already present inside them.
    dossier.exec(QStringLiteral("UPDATE structures SET s_employes = '11,21' WHERE s_id = 2;"));
    EXPECT_TRUE(structures.ajouteMembre(beta, 1));
    EXPECT_EQ(membres(beta), QStringLiteral("11,21,1"));

    // Only a drop of an employee and onto a structure that both exist.
    for (auto [s, e] : {std::pair<int, qint64>{beta, 0}, {beta, -3}, {beta, 99}, {0, 1}, {99, 1}, {beta, 1LL << 40}})
        EXPECT_FALSE(structures.ajouteMembre(s, e).ok) << s << " " << e;
    // None of the refused drops changed the list: employee ids 0, negative, unknown or 2^40
    // (beyond the int range), and structure ids 0 or unknown.
    EXPECT_EQ(membres(beta), QStringLiteral("11,21,1"));
}

// Structures 1, 11 and 12 are inserted directly so that membership must match whole ids: "1" lies
// inside "11,12" as text but is not a member there.
TEST_F(Equipes, TheOutlineListsMembersByTheMembershipRule)
{
    const int camille = employe(QStringLiteral("Camille"), QStringLiteral("Roux"));
    const int leo = employe(QStringLiteral("Léo"), QStringLiteral("Blanc"));
    dossier.exec(QStringLiteral("INSERT INTO structures (s_id, s_nom) VALUES (1, 'Un'), (11, 'Onze'), (12, 'Douze');"));
    ASSERT_TRUE(structures.ajouteMembre(11, camille));
    ASSERT_TRUE(structures.ajouteMembre(12, camille));
    ASSERT_TRUE(structures.ajouteMembre(12, leo));

    // The outline lists structures by name, Douze, Onze then Un, with members in the order they
    // were added.
    const QList<StructureEtMembres> outline = structures.avecMembres();
    ASSERT_EQ(outline.size(), 3);
    EXPECT_EQ(outline[0].nom, QStringLiteral("Douze"));
    // libelleMembres uses the plural only above one: "2 membres", "1 membre", "0 membre".
    EXPECT_EQ(outline[0].libelleMembres(), QStringLiteral("2 membres"));
    // nomPrenom puts the last name first.
    EXPECT_EQ(outline[0].membres[1].nomPrenom(), QStringLiteral("Blanc Léo"));
    EXPECT_EQ(outline[1].nom, QStringLiteral("Onze"));
    EXPECT_EQ(outline[1].libelleMembres(), QStringLiteral("1 membre"));
    EXPECT_EQ(outline[2].id, 1);
    EXPECT_EQ(outline[2].libelleMembres(), QStringLiteral("0 membre"));

    // Deleting structure 1 leaves "11,12" alone; deleting 12 takes it out.
    EXPECT_TRUE(structures.supprime(1));
    // Deleting structure 1 leaves "11,12" untouched, so removal matches whole ids and not digits.
    EXPECT_EQ(appartenances(camille), QStringLiteral("11,12"));
    EXPECT_TRUE(structures.supprime(12));
    // Deleting 12 takes it off every member's list, leaving "11" for Camille and empty text for
    // Léo.
    EXPECT_EQ(appartenances(camille), QStringLiteral("11"));
    EXPECT_EQ(appartenances(leo), QStringLiteral(""));

    // Removing the only member.
    EXPECT_TRUE(structures.retireMembre(11, camille));
    // Removing the last member leaves empty text on both sides, with no stray comma.
    EXPECT_EQ(membres(11), QStringLiteral(""));
    EXPECT_EQ(appartenances(camille), QStringLiteral(""));
    // With 1 and 12 gone, Onze is the only structure left, hence index 0.
    EXPECT_EQ(structures.avecMembres()[0].libelleMembres(), QStringLiteral("0 membre"));
}

TEST_F(Equipes, WhatIsInUseIsNotDeleted)
{
    const int un = employe(QStringLiteral("A"), QStringLiteral("Un"));
    const int deux = employe(QStringLiteral("B"), QStringLiteral("Deux"));
    // Structures 5 and 6 hold 11, 21 and 12, whose digits contain 1 and 2, while only structure 7
    // lists 2 as a whole id; so employee 1 may be deleted and employee 2 may not.
    dossier.exec(QStringLiteral("INSERT INTO structures (s_id, s_nom, s_employes) VALUES (5, 'Cinq', '11,21'), "
                                "(6, 'Six', '12'), (7, 'Sept', '2');"));
    EXPECT_TRUE(employes.supprime(un));
    const ResultatManager r = employes.supprime(deux);
    // A refused deletion carries a title and message for the user instead of a bare false.
    EXPECT_EQ(r.titre, QStringLiteral("Gestion des employés"));
    EXPECT_EQ(r.message, QStringLiteral("Cet employé ne peut pas être supprimé car vous l'utilisez pour certaines structures."));
    // The refused employee is still readable afterwards.
    EXPECT_TRUE(employes.employe(deux));

    // An event that points at structure 6 is enough to block the structure's deletion.
    dossier.exec(QStringLiteral("INSERT INTO evenements (e_nom, e_structure_id) VALUES ('Bal', 6);"));
    const ResultatManager s = structures.supprime(6);
    EXPECT_EQ(s.titre, QStringLiteral("Gestion des Structures"));
    EXPECT_EQ(s.message, QStringLiteral("Cette structure ne peut pas être supprimée car vous l'utilisez pour certains événements."));
    // The refused structure keeps its name.
    EXPECT_EQ(structures.nom(6), QStringLiteral("Six"));
}

TEST_F(Equipes, NewRecordsNeedANameNotTakenYet)
{
    EXPECT_GT(employe(QStringLiteral("Anna"), QStringLiteral("Karl")), 0);
    // The same first and last names are refused, and the helper returns 0.
    EXPECT_EQ(employe(QStringLiteral("Anna"), QStringLiteral("Karl")), 0);
    // Sharing only the last name is allowed.
    EXPECT_GT(employe(QStringLiteral("Otto"), QStringLiteral("Karl")), 0);
    EXPECT_EQ(employe(QString(), QStringLiteral("Karl")), 0);
    // Only the two accepted employees are stored.
    EXPECT_EQ(employes.liste().size(), 2);

    const int s = structure(QStringLiteral("Trio"));
    EXPECT_EQ(structure(QStringLiteral("Trio")), 0);
    EXPECT_EQ(structure(QString()), 0);
    // A rename is held to the same rule: another structure's name is refused.
    structure(QStringLiteral("Duo"));
    // Renaming Trio to another structure's name is refused, and the name stays unchanged.
    EXPECT_FALSE(structures.enregistre(s, QStringLiteral("Duo")));
    EXPECT_EQ(structures.liste().size(), 2);
    EXPECT_EQ(structures.nom(s), QStringLiteral("Trio"));

    // Employee 1 is Anna Karl, changed here to check how the birth date is stored.
    Employe e = *employes.employe(1);
    e.naissance = QDate(1990, 2, 3);
    e.nir = QStringLiteral("1 90 02");
    ASSERT_TRUE(employes.enregistre(1, e));
    // The date is stored as "yyyy-MM-dd 00:00:00.000" text and read back as the same QDate.
    EXPECT_EQ(employes.employe(1)->naissanceStockee, QStringLiteral("1990-02-03 00:00:00.000"));
    EXPECT_EQ(employes.employe(1)->naissance, QDate(1990, 2, 3));
    EXPECT_EQ(employes.liste().first().nom, QStringLiteral("Karl"));
}

// A record refused, new or changed, is never dropped in silence: the refusal
// says why and names the field to mend, and nothing is written. A record
// changed is held to the rules of a new one; structures are told apart as the
// outline shows their names, in capitals.
TEST_F(Equipes, ARecordRefusedSaysWhyAndNamesTheField)
{
    ASSERT_GT(employe(QStringLiteral("Anna"), QStringLiteral("Karl")), 0);
    const int otto = employe(QStringLiteral("Otto"), QStringLiteral("Karl"));
    const int trio = structure(QStringLiteral("Trio"));
    const int duo = structure(QStringLiteral("Duo"));
    const qint64 bal = evenements.enregistre(0, {QDate(2024, 3, 1), QStringLiteral("Bal"), 0, 1, trio}).id;
    ASSERT_TRUE(otto > 0 && trio > 0 && duo > 0 && bal > 0);
    // Stored before blanks were taken off the names typed.
    dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES ('Quatuor ', '');"));
    // These raw inserts keep blanks that a save would trim, so the duplicate checks must trim
    // stored names as well as typed ones.
    dossier.exec(QStringLiteral("INSERT INTO employes (e_prenom, e_nom) VALUES (' Léa', 'Roux ');"));
    using Champ = ResultatManager::Champ;
    // Each case pairs a save expected to be refused with the field to focus, the window title and
    // the message.
    const struct {
        const char *nom;
        std::function<ResultatManager()> enregistre;
        Champ champ;
        QString titre;
        QString message;
    } cas[] = {
        {"employee without first name",
         [&] { return employes.enregistre(0, Employe{.prenom = QString(), .nom = QStringLiteral("Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("Indiquez le prénom de l'employé.")},
        {"employee whose first name is blanks",
         [&] { return employes.enregistre(0, Employe{.prenom = QStringLiteral("  "), .nom = QStringLiteral("Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("Indiquez le prénom de l'employé.")},
        {"employee without last name",
         [&] { return employes.enregistre(0, Employe{.prenom = QStringLiteral("Anna"), .nom = QString()}); },
         Champ::Nom, QStringLiteral("Gestion des Employés"), QStringLiteral("Indiquez le nom de l'employé.")},
        {"employee of the same names",
         [&] { return employes.enregistre(0, Employe{.prenom = QStringLiteral("Anna"), .nom = QStringLiteral("Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("L'employé « Anna Karl » existe déjà.")},
        {"structure without name", [&] { return structures.enregistre(0, QString()); }, Champ::Nom,
         QStringLiteral("Gestion des Structures"), QStringLiteral("Indiquez le nom de la structure.")},
        {"structure of the same name", [&] { return structures.enregistre(0, QStringLiteral("Trio")); }, Champ::Nom,
         QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « Trio » existe déjà.")},
        {"structure of a name shown as another's", [&] { return structures.enregistre(0, QStringLiteral("tRiO")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « tRiO » existe déjà.")},
        {"event without name", [&] { return evenements.enregistre(0, {QDate(2024, 3, 1), QStringLiteral(" "), 0, 1, 1}); },
         Champ::Nom, QStringLiteral("Gestion des événements"), QStringLiteral("Indiquez le nom de l'événement.")},
        // Blanks around a name are no part of it: tabs and non-breaking spaces as well.
        {"employee of the same names but blanks",
         [&] { return employes.enregistre(0, Employe{.prenom = QStringLiteral(" Anna"), .nom = QStringLiteral("Karl\u202f")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("L'employé « Anna Karl » existe déjà.")},
        {"employee of the names stored with blanks",
         [&] { return employes.enregistre(0, Employe{.prenom = QStringLiteral("Léa"), .nom = QStringLiteral("Roux")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("L'employé « Léa Roux » existe déjà.")},
        {"structure whose name is blanks", [&] { return structures.enregistre(0, QStringLiteral(" \t\u00a0 ")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("Indiquez le nom de la structure.")},
        {"structure of the same name but a blank", [&] { return structures.enregistre(0, QStringLiteral("Trio ")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « Trio » existe déjà.")},
        {"structure of a name stored with a blank", [&] { return structures.enregistre(0, QStringLiteral("quatuor")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « quatuor » existe déjà.")},
        {"employee left without first name",
         [&] { return employes.enregistre(otto, Employe{.prenom = QStringLiteral(" "), .nom = QStringLiteral("Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("Indiquez le prénom de l'employé.")},
        {"employee left without last name",
         [&] { return employes.enregistre(otto, Employe{.prenom = QStringLiteral("Otto"), .nom = QString()}); },
         Champ::Nom, QStringLiteral("Gestion des Employés"), QStringLiteral("Indiquez le nom de l'employé.")},
        {"employee given another's names",
         [&] { return employes.enregistre(otto, Employe{.prenom = QStringLiteral("Anna"), .nom = QStringLiteral("Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("L'employé « Anna Karl » existe déjà.")},
        {"structure left without name", [&] { return structures.enregistre(duo, QStringLiteral("  ")); }, Champ::Nom,
         QStringLiteral("Gestion des Structures"), QStringLiteral("Indiquez le nom de la structure.")},
        {"structure given another's name", [&] { return structures.enregistre(duo, QStringLiteral("Trio")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « Trio » existe déjà.")},
        {"structure given a name shown as another's", [&] { return structures.enregistre(duo, QStringLiteral("trio")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « trio » existe déjà.")},
        {"structure given another's name and a blank", [&] { return structures.enregistre(duo, QStringLiteral("\u00a0Trio ")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « Trio » existe déjà.")},
        {"structure given a name stored with a blank", [&] { return structures.enregistre(duo, QStringLiteral("Quatuor")); },
         Champ::Nom, QStringLiteral("Gestion des Structures"), QStringLiteral("La structure « Quatuor » existe déjà.")},
        {"employee given another's names and blanks",
         [&] { return employes.enregistre(otto, Employe{.prenom = QStringLiteral("Anna\t"), .nom = QStringLiteral(" Karl")}); },
         Champ::Prenom, QStringLiteral("Gestion des Employés"), QStringLiteral("L'employé « Anna Karl » existe déjà.")},
        {"event left without name",
         [&] { return evenements.enregistre(int(bal), {QDate(2024, 3, 1), QString(), 0, 1, trio}); }, Champ::Nom,
         QStringLiteral("Gestion des événements"), QStringLiteral("Indiquez le nom de l'événement.")},
    };
    // Every row and every name, so that a change written shows as well as a row added.
    const auto lignes = [&] {
        // All names of all three tables concatenated into one string, so any insert or any update
        // shows as a difference.
        return dossier.scalarText(QStringLiteral(
            "SELECT (SELECT group_concat(e_prenom || ' ' || e_nom, ',') FROM employes) || '/' || "
            "(SELECT group_concat(s_nom, ',') FROM structures) || '/' || (SELECT group_concat(e_nom, ',') FROM "
            "evenements);"));
    };
    const QString avant = lignes();
    for (const auto &c : cas) {
        // SCOPED_TRACE attaches the case name to every failure inside this iteration.
        SCOPED_TRACE(c.nom);
        // The cases show that names are compared after trimming blanks (tabs, U+00A0 and U+202F
        // included) and without regard to case for structures, that the message quotes the trimmed
        // name as typed, and that a duplicate employee points at the first-name field.
        const ResultatManager r = c.enregistre();
        EXPECT_FALSE(r.ok);
        // ecrit false means nothing reached the database; ok false means the save was refused.
        EXPECT_FALSE(r.ecrit);
        EXPECT_EQ(r.champ, c.champ);
        EXPECT_EQ(r.titre, c.titre);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.bouton, QStringLiteral("Fermer"));
    }
    // After every refusal the data is exactly what it was before.
    EXPECT_EQ(lignes(), avant);
}

// A record changed may keep its own name, in another case too, and one stored
// with blanks around it its name without them; a name no other structure
// shows is taken, an accent making another name.
TEST_F(Equipes, AChangedRecordMayKeepItsOwnName)
{
    // Stored with blanks on both sides, bypassing the trimming a save performs.
    dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES (' Quatuor ', '');"));
    dossier.exec(QStringLiteral("INSERT INTO employes (e_prenom, e_nom) VALUES ('Léa ', ' Roux');"));
    // At this point the structure list holds only Quatuor; first holds its id.
    const int quatuor = structures.liste().first().first;
    const int lea = employes.liste().first().id;
    // The record's own name, in another case and without its blanks, is accepted, so the duplicate
    // check leaves out the record being changed.
    EXPECT_TRUE(structures.enregistre(quatuor, QStringLiteral("quatuor")));
    EXPECT_EQ(structures.nom(quatuor), QStringLiteral("quatuor"));
    // The same holds for an employee stored as "Léa " and " Roux".
    EXPECT_TRUE(employes.enregistre(lea, Employe{.prenom = QStringLiteral("Léa"), .nom = QStringLiteral("Roux")}));
    EXPECT_EQ(employes.employe(lea)->prenom + employes.employe(lea)->nom, QStringLiteral("LéaRoux"));

    employe(QStringLiteral("Anna"), QStringLiteral("Karl"));
    const int otto = employe(QStringLiteral("Otto"), QStringLiteral("Karl"));
    const int trio = structure(QStringLiteral("Trio"));
    const int duo = structure(QStringLiteral("Duo"));
    const qint64 bal = evenements.enregistre(0, {QDate(2024, 3, 1), QStringLiteral("Bal"), 0, 1, trio}).id;
    ASSERT_TRUE(otto > 0 && trio > 0 && duo > 0 && bal > 0);
    // Saving Otto with his own names unchanged is accepted and the town is written.
    EXPECT_TRUE(employes.enregistre(otto, Employe{.prenom = QStringLiteral("Otto"), .nom = QStringLiteral("Karl"),
                                                  .ville = QStringLiteral("Lyon")}));
    EXPECT_TRUE(structures.enregistre(trio, QStringLiteral("TRIO")));
    // "Trió" differs from "TRIO" by its accent, so it is not a duplicate; nomAffiche puts it in
    // capitals and keeps the accent.
    EXPECT_TRUE(structures.enregistre(duo, QStringLiteral("Trió")));
    EXPECT_EQ(Structures::nomAffiche(structures.nom(duo)), QStringLiteral("TRIÓ"));
    // An event may keep its own name while its date changes.
    EXPECT_TRUE(evenements.enregistre(int(bal), {QDate(2024, 3, 2), QStringLiteral("Bal"), 0, 1, trio}));
    EXPECT_EQ(structures.nom(trio), QStringLiteral("TRIO"));
    EXPECT_EQ(employes.employe(otto)->ville, QStringLiteral("Lyon"));
}

// The blanks typed around a name, which no list shows, are not stored; inner
// ones are kept, and a name stored with blanks around it is read as it is.
TEST_F(Equipes, NamesAreStoredWithoutTheBlanksAroundThem)
{
    // Leading and trailing spaces, tabs, U+00A0 and U+202F are all trimmed.
    const int anna = employe(QStringLiteral("  Anna\t"), QStringLiteral("\u00a0Karl\u202f"));
    // The double space inside the name is kept.
    const int trio = structure(QStringLiteral(" Le  Trio "));
    const qint64 bal = evenements.enregistre(0, {QDate(2024, 3, 1), QStringLiteral("\tBal masqué "), 0, 1, trio}).id;
    ASSERT_TRUE(anna > 0 && trio > 0 && bal > 0);
    EXPECT_EQ(employes.employe(anna)->prenom, QStringLiteral("Anna"));
    EXPECT_EQ(employes.employe(anna)->nom, QStringLiteral("Karl"));
    EXPECT_EQ(structures.nom(trio), QStringLiteral("Le  Trio"));
    EXPECT_EQ(evenements.evenement(int(bal))->nom, QStringLiteral("Bal masqué"));

    // Changed, the same.
    ASSERT_TRUE(employes.enregistre(anna, Employe{.prenom = QStringLiteral("Anne "), .nom = QStringLiteral(" Karl")}));
    // A trailing U+00A0 is trimmed on a rename as on a new record.
    ASSERT_TRUE(structures.enregistre(trio, QStringLiteral("Trio\u00a0")));
    ASSERT_TRUE(evenements.enregistre(int(bal), {QDate(2024, 3, 1), QStringLiteral(" Bal "), 0, 1, trio}));
    EXPECT_EQ(employes.employe(anna)->prenom, QStringLiteral("Anne"));
    EXPECT_EQ(employes.employe(anna)->nom, QStringLiteral("Karl"));
    EXPECT_EQ(structures.nom(trio), QStringLiteral("Trio"));
    EXPECT_EQ(evenements.evenement(int(bal))->nom, QStringLiteral("Bal"));

    // Raw inserts with blanks around the names, to show that reading does not trim them.
    dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES ('Duo ', '');"));
    dossier.exec(QStringLiteral("INSERT INTO employes (e_prenom, e_nom) VALUES (' Léo', 'Blanc ');"));
    // Lists and the outline return stored names as they are; trimming happens only on saving.
    EXPECT_EQ(structures.liste().first().second, QStringLiteral("Duo "));
    EXPECT_EQ(structures.avecMembres().first().nom, QStringLiteral("Duo "));
    EXPECT_EQ(employes.liste().first().prenom, QStringLiteral(" Léo"));
    EXPECT_EQ(employes.liste().first().nom, QStringLiteral("Blanc "));
}

TEST_F(Equipes, EventPaymentsAreTickedOneByOne)
{
    // Employees P1/N1 to P5/N5 get ids 1 to 5.
    for (int i = 1; i <= 5; ++i)
        employe(QStringLiteral("P%1").arg(i), QStringLiteral("N%1").arg(i));
    const int s = structure(QStringLiteral("Fanfare"));
    const int onze = structure(QStringLiteral("Onze"));
    // Onze is moved to id 11 so that a list holding 1 and one holding 11 can both appear.
    dossier.exec(QStringLiteral("UPDATE structures SET s_id = 11 WHERE s_id = ?;"), {onze});
    ASSERT_TRUE(structures.ajouteMembre(s, 3));
    ASSERT_TRUE(structures.ajouteMembre(s, 5));
    ASSERT_TRUE(structures.ajouteMembre(11, 4));

    // Saving the event copies Fanfare's members, 3 and 5, into the list of employees to pay.
    const qint64 id = evenements.enregistre(0, {QDate(2024, 7, 14), QStringLiteral("Feu"), 0, 1, s}).id;
    ASSERT_GT(id, 0);
    // listes returns the ids as text, in member order.
    EXPECT_EQ(evenements.listes(int(id)).salaries, (QStringList{"3", "5"}));
    // Nobody is paid yet, so both employees count as unpaid.
    EXPECT_EQ(payes(int(id)), QStringLiteral(""));
    EXPECT_EQ(evenements.liste().first().nonPayes, 2);

    struct Etape {
        int employe;
        const char *payes;
        int nonPayes;
    };
    // Traced: paying 5 appends ",5"; paying 3 gives ",5,3" with nobody left unpaid; toggling 5
    // again takes it out, giving ",3" and one unpaid.
    for (const Etape &etape : {Etape{5, ",5", 1}, Etape{3, ",5,3", 0}, Etape{5, ",3", 1}}) {
        ASSERT_TRUE(evenements.basculePaiement(int(id), etape.employe));
        EXPECT_EQ(payes(int(id)), QString::fromLatin1(etape.payes));
        EXPECT_EQ(evenements.evenement(int(id))->nonPayes, etape.nonPayes);
    }
    // One payment row per employee to pay, in list order: P3 paid, P5 not.
    const QList<PaiementDEvenement> lignes = evenements.paiements(int(id));
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].prenom, QStringLiteral("P3"));
    EXPECT_TRUE(lignes[0].paye);
    EXPECT_FALSE(lignes[1].paye);

    // Saved again for another structure: the new members to pay, the paid list kept.
    ASSERT_TRUE(evenements.enregistre(int(id), {QDate(2024, 7, 14), QStringLiteral("Feu"), 0, 1, 11}));
    // Saved for structure 11, the employees to pay become its member 4, ",3" is kept though 3 is
    // no longer listed, and only 4 counts as unpaid.
    EXPECT_EQ(evenements.listes(int(id)).salaries, (QStringList{"4"}));
    EXPECT_EQ(payes(int(id)), QStringLiteral(",3"));
    EXPECT_EQ(evenements.evenement(int(id))->nonPayes, 1);
}

TEST_F(Equipes, EventsLatestFirstAndDeletedWithTheirPayments)
{
    const int s = structure(QStringLiteral("Vide"));
    // The third field, 7, links the event to proposition 7.
    const int ancien = int(evenements.enregistre(0, {QDate(2023, 1, 5), QStringLiteral("Ancien"), 7, 1, s}).id);
    const int recent = int(evenements.enregistre(0, {QDate(2024, 3, 1), QStringLiteral("Récent"), 0, 1, s}).id);
    // A save with no name is refused, and ecrit stays false.
    EXPECT_FALSE(evenements.enregistre(0, {QDate(2024, 3, 1), QString(), 0, 1, s}).ecrit);

    // Events are listed latest date first, so Récent comes before Ancien.
    const QList<Evenement> liste = evenements.liste();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].id, recent);
    EXPECT_EQ(liste[0].structure, QStringLiteral("Vide"));
    EXPECT_EQ(liste[0].employeur, QStringLiteral("Inconnu"));
    EXPECT_EQ(liste[0].nonPayes, 0);
    EXPECT_EQ(liste[1].propositionId, 7);
    // An event for a structure with no members has neither employees to pay nor payment rows.
    EXPECT_TRUE(evenements.listes(ancien).salaries.isEmpty());
    EXPECT_TRUE(evenements.paiements(ancien).isEmpty());

    // Unlinking keeps the name and the date.
    ASSERT_TRUE(evenements.enregistre(ancien, {QDate(2023, 1, 5), QStringLiteral("Ancien"), 0, 1, s}));
    // Saving with 0 unlinks the proposition; the date stays stored as "2023-01-05 00:00:00.000"
    // text.
    EXPECT_EQ(evenements.evenement(ancien)->propositionId, 0);
    EXPECT_EQ(evenements.evenement(ancien)->dateStockee, QStringLiteral("2023-01-05 00:00:00.000"));

    dossier.exec(QStringLiteral("DELETE FROM structures;"));
    // With its structure gone, the event reads an empty structure name instead of failing.
    EXPECT_EQ(evenements.evenement(ancien)->structure, QStringLiteral(""));
    EXPECT_TRUE(evenements.supprime(ancien));
    // Each saved event has one payment row; deleting Ancien removes its row and leaves the one for
    // Récent.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM evenementspaiements;")), 1);
    EXPECT_EQ(evenements.liste().size(), 1);
}
