// The contract record: counts, flag writes, and the writes of the contracts
// screen, which stand together or not at all.
#include "DossierContrats.h"

#include "contracts/Contrats.h"

#include <gtest/gtest.h>


namespace {

// Sets every field to a distinct non-default value, so that a column written from the wrong field
// shows up as a mismatch. The note holds quotes and markup to check that it is stored as literal
// text, and the three days from start to end agree with jours = 3.
Contrat contratType()
{
    Contrat c;
    c.employeurId = 1;
    c.emploiId = 1;
    c.debut = QDate(2024, 3, 1);
    c.fin = QDate(2024, 3, 3);
    c.heures = 36;
    c.brut = 456.78;
    c.net = 350.5;
    c.abattementId = 2;
    c.jours = 3;
    c.effectue = 1;
    c.paye = 0;
    c.note = QStringLiteral("Note \"citée\" <b>pas du gras</b>");
    c.type = 1;
    c.fonction = QStringLiteral("Comédien");
    c.conges = 1;
    c.datesTravaillees = QStringLiteral("01/03/2024,02/03/2024,03/03/2024");
    c.netAPayer = 300.25;
    c.anneeEncaissement = 2024;
    c.lieu = QStringLiteral("Lyon");
    c.aemFp = 0;
    c.pas = 7.5;
    return c;
}

// Employer a gets two contracts and b none, so the count is per employer id; a Contrats built
// without a path is expected to answer 0 rather than fail.
TEST(Contrats, CountsTheContractsOfAnEmployer)
{
    DossierContrats dossier;
    const int a = dossier.ajouteEmployeur(QStringLiteral("A"));
    const int b = dossier.ajouteEmployeur(QStringLiteral("B"));
    dossier.ajoute(QDate(2024, 1, 1), QDate(2024, 1, 1), 1, 1, a);
    dossier.ajoute(QDate(2024, 2, 1), QDate(2024, 2, 1), 1, 1, a);
    Contrats contrats(dossier.path());
    EXPECT_EQ(contrats.compteLesContratsParEmployeur(a), 2);
    EXPECT_EQ(contrats.compteLesContratsParEmployeur(b), 0);
    EXPECT_EQ(Contrats().compteLesContratsParEmployeur(a), 0);  // no connection
}

// The three employers cover a template id that names a row, the id 0, and an id past the last
// template (modele + 7). Only the first gives true, so the check needs both the employer's id and
// an existing template row; a name no employer has also gives false.
TEST(Contrats, TellsWhetherAnEmployerNamesATemplate)
{
    DossierContrats dossier;
    const int modele = dossier.ajouteModele(QStringLiteral("Cachet"), 1, 1, 1, 12, 100, 80);
    dossier.ajouteEmployeur(QStringLiteral("Avec modèle"), 1, modele);
    dossier.ajouteEmployeur(QStringLiteral("Sans modèle"), 1, 0);
    dossier.ajouteEmployeur(QStringLiteral("Modèle disparu"), 1, modele + 7);
    Contrats contrats(dossier.path());
    EXPECT_TRUE(contrats.isModeleExistePourEmployeur(QStringLiteral("Avec modèle")));
    EXPECT_FALSE(contrats.isModeleExistePourEmployeur(QStringLiteral("Sans modèle")));
    EXPECT_FALSE(contrats.isModeleExistePourEmployeur(QStringLiteral("Modèle disparu")));
    EXPECT_FALSE(contrats.isModeleExistePourEmployeur(QStringLiteral("Inexistant")));
}

// Both contracts start from the helper's flags. The four flag arguments map in order to
// c_effectue, c_paye, c_conges and c_aem_fp, so (0, 1, 1, 0) reads back as "0110", while b, left
// alone, still reads "1001".
TEST(Contrats, WritesTheFourFlagsOfOneRowOnly)
{
    DossierContrats dossier;
    const qint64 a = dossier.ajoute(QDate(2024, 1, 1), QDate(2024, 1, 1));
    const qint64 b = dossier.ajoute(QDate(2024, 1, 2), QDate(2024, 1, 2));
    Contrats contrats(dossier.path());
    ASSERT_TRUE(contrats.enregistreLesCochesPourId(unsigned(a), 0, 1, 1, 0));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_effectue || c_paye || c_conges || c_aem_fp FROM contrats "
                                                "WHERE c_id = ?;"),
                                 {a}),
              QStringLiteral("0110"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_effectue || c_paye || c_conges || c_aem_fp FROM contrats "
                                                "WHERE c_id = ?;"),
                                 {b}),
              QStringLiteral("1001"));
    // An id that no row has changes nothing.
    EXPECT_TRUE(contrats.enregistreLesCochesPourId(999, 0, 0, 0, 0));
    // Only a's c_effectue was set to 0, so b's 1 is the whole sum; this also shows that the call
    // on id 999 touched neither row.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT SUM(c_effectue) FROM contrats;")), 1);
}

// The links are passed as {f2, f1}, and c_frais_lies keeps that order as "f2,f1". Each linked
// expense's f_contrat_lie gets the new contract id as text.
TEST(Contrats, AddsAContractWithItsLinks)
{
    DossierContrats dossier;
    const qint64 f1 = dossier.ajouteFrais(2, 12.5, QDate(2024, 3, 1));
    const qint64 f2 = dossier.ajouteFrais(1, 40, QDate(2024, 3, 2));
    Contrats contrats(dossier.path());
    const std::optional<qint64> id = contrats.ajouteContrat(contratType(), {f2, f1});
    ASSERT_TRUE(id.has_value());

    sql::Connection db(dossier.path());
    sql::Statement row = db.prepare(QStringLiteral(
        "SELECT c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, c_salaire_brut, "
        "c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, c_effectue, c_paye, c_note, c_type, c_fonction, "
        "c_conges, c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, c_annee_encaissement, c_lieu, "
        "c_aem_fp, c_pas FROM contrats WHERE c_id = ?;"));
    row.bind(1, *id);
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.columnInt(0), 1);
    EXPECT_EQ(row.columnInt(1), 1);
    // Dates are stored as text with a time and milliseconds, not as a bare date.
    EXPECT_EQ(row.columnText(2), QStringLiteral("2024-03-01 00:00:00.000"));
    EXPECT_EQ(row.columnText(3), QStringLiteral("2024-03-03 00:00:00.000"));
    EXPECT_EQ(row.columnInt(4), 36);
    EXPECT_DOUBLE_EQ(row.columnDouble(5), 456.78);
    EXPECT_DOUBLE_EQ(row.columnDouble(6), 350.5);
    EXPECT_EQ(row.columnInt(7), 2);
    EXPECT_EQ(row.columnInt(8), 3);
    // c_liste_dates is written as empty text; the Contrat built here sets no field for it.
    EXPECT_EQ(row.columnText(9), QStringLiteral(""));
    EXPECT_EQ(row.columnInt(10), 1);
    EXPECT_EQ(row.columnInt(11), 0);
    EXPECT_EQ(row.columnText(12), QStringLiteral("Note \"citée\" <b>pas du gras</b>"));
    EXPECT_EQ(row.columnInt(13), 1);
    EXPECT_EQ(row.columnText(14), QStringLiteral("Comédien"));
    EXPECT_EQ(row.columnInt(15), 1);
    EXPECT_EQ(row.columnText(16), QStringLiteral("01/03/2024,02/03/2024,03/03/2024"));
    EXPECT_EQ(row.columnText(17), QStringLiteral("%1,%2").arg(f2).arg(f1));
    EXPECT_DOUBLE_EQ(row.columnDouble(18), 300.25);
    EXPECT_EQ(row.columnInt(19), 2024);
    EXPECT_EQ(row.columnText(20), QStringLiteral("Lyon"));
    EXPECT_EQ(row.columnInt(21), 0);
    EXPECT_DOUBLE_EQ(row.columnDouble(22), 7.5);

    // One contrats_frais row per expense passed, so two here.
    EXPECT_EQ(dossier.liens(*id), 2);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_contrat_lie FROM frais WHERE f_id = ?;"), {f1}),
              QString::number(*id));
}

TEST(Contrats, ModifyingReplacesTheLinks)
{
    DossierContrats dossier;
    const qint64 f1 = dossier.ajouteFrais(2, 10, QDate(2024, 3, 1));
    const qint64 f2 = dossier.ajouteFrais(2, 20, QDate(2024, 3, 1));
    Contrats contrats(dossier.path());
    const qint64 id = *contrats.ajouteContrat(contratType(), {f1});
    // Days in the former form, as an older file holds them: a save writes them out.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_liste_dates = '12,13,14';"));
    Contrat modifie = contratType();
    modifie.brut = 1000;
    ASSERT_TRUE(contrats.modifieContrat(id, modifie, {f2}));
    // The older '12,13,14' content is replaced by the empty text when the modified contract is
    // saved.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_liste_dates FROM contrats WHERE c_id = ?;"), {id}),
              QStringLiteral(""));
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {id}),
                     1000);
    // The link to f1 is replaced, not added to: only the row for f2 remains.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT frais_id FROM contrats_frais WHERE contrat_id = ?;"), {id}), f2);
    EXPECT_EQ(dossier.liens(id), 1);

    // An empty list removes every link and empties c_frais_lies.
    ASSERT_TRUE(contrats.modifieContrat(id, modifie, {}));
    EXPECT_EQ(dossier.liens(id), 0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_frais_lies FROM contrats WHERE c_id = ?;"), {id}),
              QStringLiteral(""));
    // The empty text, as a new dossier holds it, never NULL.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT typeof(c_frais_lies) FROM contrats WHERE c_id = ?;"), {id}),
              QStringLiteral("text"));

    // A contract deleted meanwhile is not brought back, and its links stay as they were.
    EXPECT_FALSE(contrats.modifieContrat(id + 50, modifie, {f1}));
    // The failed call on id + 50 wrote no link for f1, so the table stays as empty as the previous
    // step left it.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais;")), 0);
}

TEST(Contrats, AFailedLinkLeavesNothingOfTheSave)
{
    DossierContrats dossier;
    const qint64 f1 = dossier.ajouteFrais(2, 10, QDate(2024, 3, 1));
    Contrats contrats(dossier.path());
    // This contract is saved with no links, before the trigger exists, so its save succeeds.
    const qint64 id = *contrats.ajouteContrat(contratType(), {});
    // The link table refuses every row from now on.
    dossier.exec(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON contrats_frais "
                                "BEGIN SELECT RAISE(ABORT, 'refus'); END;"));

    // The add fails at its link insert. The count staying at 1 shows that the contract row written
    // before the link is undone too, and f1's f_contrat_lie keeps its empty text.
    EXPECT_FALSE(contrats.ajouteContrat(contratType(), {f1}).has_value());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 1);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_contrat_lie FROM frais WHERE f_id = ?;"), {f1}),
              QStringLiteral(""));

    Contrat modifie = contratType();
    modifie.brut = 1;
    // A modification with a link fails the same way. c_salaire_brut stays at 456.78 rather than 1,
    // so the row update is undone along with the refused link.
    EXPECT_FALSE(contrats.modifieContrat(id, modifie, {f1}));
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {id}),
                     456.78);
}

TEST(Contrats, AReadOnlyDossierIsNotWritten)
{
    DossierContrats dossier;
    Contrats contrats(dossier.path());
    // The connection refuses every write, as a file the user may not change does.
    ASSERT_TRUE(contrats.db().exec(QStringLiteral("PRAGMA query_only = ON;")));
    EXPECT_FALSE(contrats.ajouteContrat(contratType(), {}).has_value());
    EXPECT_FALSE(contrats.dupliqueContrat(contratType()).has_value());
    // Even a delete on an empty table is expected to report failure, because the write itself is
    // refused.
    EXPECT_FALSE(contrats.supprimeContrats({1}));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 0);
}

TEST(Contrats, ADuplicateHasNoLinksAndAmountsToTheCent)
{
    DossierContrats dossier;
    const qint64 f1 = dossier.ajouteFrais(2, 10, QDate(2024, 3, 1));
    Contrats contrats(dossier.path());
    Contrat c = contratType();
    c.brut = 123.456;
    c.net = 12.345;    // stored just above the half: 12.35
    c.netAPayer = 12.125;  // an exact tie: 12.12
    // The original keeps its link to f1; the copy made from the same Contrat must not take it
    // over.
    const qint64 original = *contrats.ajouteContrat(c, {f1});
    const std::optional<qint64> copie = contrats.dupliqueContrat(c);
    ASSERT_TRUE(copie.has_value());
    EXPECT_NE(*copie, original);
    // 123.456 rounds to the cent as 123.46.
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {*copie}),
                     123.46);
    EXPECT_DOUBLE_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_net FROM contrats WHERE c_id = ?;"), {*copie}),
                     12.35);
    EXPECT_DOUBLE_EQ(
        dossier.scalarDouble(QStringLiteral("SELECT c_salaire_net_a_payer FROM contrats WHERE c_id = ?;"), {*copie}),
        12.12);
    // The copy reads "1/0.0//": c_aem_fp is 1 and c_pas 0.0 although c had 0 and 7.5, and both
    // list columns are empty.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_aem_fp || '/' || c_pas || '/' || c_frais_lies || '/' || "
                                                "c_liste_dates FROM contrats WHERE c_id = ?;"),
                                 {*copie}),
              QStringLiteral("1/0.0//"));
    EXPECT_EQ(dossier.liens(*copie), 0);
    // The note, with its quotes and markup, is copied unchanged.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_note FROM contrats WHERE c_id = ?;"), {*copie}), c.note);
}

TEST(Contrats, DeletingFreesTheExpensesAndKeepsThem)
{
    DossierContrats dossier;
    const qint64 a = dossier.ajoute(QDate(2024, 1, 1), QDate(2024, 1, 1));
    const qint64 b = dossier.ajoute(QDate(2024, 1, 2), QDate(2024, 1, 2));
    const qint64 c = dossier.ajoute(QDate(2024, 1, 3), QDate(2024, 1, 3));
    const qint64 f1 = dossier.ajouteFrais(2, 10, QDate(2024, 1, 1));
    const qint64 f2 = dossier.ajouteFrais(2, 20, QDate(2024, 1, 2));
    const qint64 f3 = dossier.ajouteFrais(2, 30, QDate(2024, 1, 3));
    dossier.lie(a, f1);
    dossier.lie(b, f1);  // a stray second link of the same expense goes too
    dossier.lie(b, f2);
    dossier.lie(c, f3);
    // f1 also names a in its own column, to check that deleting a leaves that column alone.
    dossier.exec(QStringLiteral("UPDATE frais SET f_contrat_lie = ? WHERE f_id = ?;"), {QString::number(a), f1});

    Contrats contrats(dossier.path());
    // Deleting a removes every contrats_frais row for f1, including b's, so b keeps only its link
    // to f2.
    ASSERT_TRUE(contrats.supprimeContrats({a}));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 2);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais WHERE frais_id = ?;"), {f1}), 0);
    EXPECT_EQ(dossier.liens(b), 1);
    EXPECT_EQ(dossier.liens(c), 1);
    // All three expenses remain, and f1's f_contrat_lie still holds a's id as text.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais;")), 3);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT f_contrat_lie FROM frais WHERE f_id = ?;"), {f1}),
              QString::number(a));

    // Only the link row between c and f3 goes; contract c itself stays.
    ASSERT_TRUE(contrats.supprimeLienFrais(c, f3));
    EXPECT_EQ(dossier.liens(c), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_id = ?;"), {c}), 1);
}

TEST(Contrats, DeletesTheContractsOfAnEmployerInTheCallersTransaction)
{
    DossierContrats dossier;
    const int employeur = dossier.ajouteEmployeur(QStringLiteral("A"));
    const qint64 a = dossier.ajoute(QDate(2024, 1, 1), QDate(2024, 1, 1), 1, 1, employeur);
    // This second contract belongs to employer 1 and is outside the deletion.
    dossier.ajoute(QDate(2024, 1, 2), QDate(2024, 1, 2), 1, 1, 1);
    // Contract a gets a linked expense, to check that its link goes with it.
    dossier.lie(a, dossier.ajouteFrais(2, 10, QDate(2024, 1, 1)));

    sql::Connection db(dossier.path());
    {
        // The transaction is destroyed without commit(). The count of 2 that follows shows the
        // deletion ran inside the caller's transaction and opened no commit of its own.
        sql::Transaction outer(db);
        ASSERT_TRUE(Contrats::supprimeContratsDeLEmployeur(db, employeur));
        // The caller gives up: nothing is deleted.
    }
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 2);
    {
        sql::Transaction outer(db);
        ASSERT_TRUE(Contrats::supprimeContratsDeLEmployeur(db, employeur));
        // Only after the caller commits does the deletion stay.
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 1);
    // The link of a is deleted with it, and the other contract has none.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats_frais;")), 0);
}

} // namespace
