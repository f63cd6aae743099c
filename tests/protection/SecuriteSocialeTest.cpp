/*
 * Tests the Sécurité sociale module. It covers the incidence rules that split a period's days
 * between hours and period counts, the day-count and rules-date helpers, and saving, refusing,
 * duplicating and deleting periods. It also covers the flag toggles, the filtered period list and
 * the printed report. Save tests use the SecuriteSocialeSave fixture, a fresh dossier per test
 * with today 1 June 2024. The overlap cases empty both tables before each case so that each one
 * runs alone, and contracts and periods that must skip save's checks come in through the Fixtures
 * helpers.
 */
#include "protection/SecuriteSociale.h"
#include "protection/SecuriteSocialeEcritures.h"

#include "base/TextView.h"

#include <QFileInfo>
#include <QTextBlock>

#include "Fixtures.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using protectiontest::ajoute;
using protectiontest::ajoutePeriode;
using protectiontest::Contrat;
using Regles = SecuriteSociale::Regles;
using securitesociale::Formulaire;
using securitesociale::Resultat;

namespace {

// One row of the rules table: the calculeIncidence inputs, then the expected hours and period
// counts.
struct CasIncidence {
    Regles regles;
    int type;
    int jours;
    int suspendus;
    bool ald;
    int heures;
    int periode;
};

// Sets only the dates and type; every other field keeps Formulaire's default unless a test sets
// it.
Formulaire periode(const QDate &debut, const QDate &fin, int type = SecuriteSociale::Maladie)
{
    Formulaire f;
    f.debut = debut;
    f.fin = fin;
    f.typeId = type;
    return f;
}

} // namespace

TEST(SecuriteSocialeIncidence, RulesTable)
{
    const Regles avant = Regles::Anterieures;
    const Regles r2016 = Regles::Depuis2016;
    // Read {avant, 2, 10, 3, false, 3, 7} as: earlier rules, type 2, 10 days, 3 suspended, no ALD,
    // expecting 3 hours and 7 for the period; with all 10 suspended it is 10 and 0. Under the 2016
    // rules, type 2 with nothing suspended expects 0 and 10 without ALD but 10 and 0 with it. With
    // 4 suspended it expects 4 and 0 either way.
    const CasIncidence cas[] = {
        {avant, 2, 10, 3, false, 3, 7},   {avant, 2, 10, 10, false, 10, 0}, {avant, 2, 10, 3, true, 3, 7},
        {avant, 1, 12, 4, false, 12, 0},  {avant, 3, 30, 0, false, 30, 0},  {avant, 4, 11, 2, false, 11, 0},
        {r2016, 2, 10, 0, false, 0, 10},  {r2016, 2, 10, 0, true, 10, 0},   {r2016, 2, 10, 4, false, 4, 0},
        {r2016, 2, 10, 4, true, 4, 0},    {r2016, 3, 30, 0, false, 30, 0},  {r2016, 3, 30, 6, false, 6, 0},
        {r2016, 1, 5, 0, false, 5, 0},    {r2016, 4, 11, 3, false, 3, 0},
        // Consultations, pharmacy and unknown types never count.
        {avant, 5, 3, 1, false, 0, 0},    {avant, 6, 3, 0, false, 0, 0},    {r2016, 7, 3, 2, true, 0, 0},
        {r2016, 9, 3, 0, false, 0, 0},    {avant, 0, 3, 3, false, 0, 0},
        // Suspended days are brought back within the period.
        {avant, 2, 10, 15, false, 10, 0}, {r2016, 2, 10, -2, false, 0, 10},
    };
    // Each failure prints the type and suspended days so the failing row can be found in the
    // table.
    for (const CasIncidence &c : cas) {
        const SecuriteSociale::Incidence incidence =
            SecuriteSociale::calculeIncidence(c.regles, c.type, c.jours, c.suspendus, c.ald);
        EXPECT_EQ(incidence.heures, c.heures) << "type " << c.type << " s " << c.suspendus;
        EXPECT_EQ(incidence.periode, c.periode) << "type " << c.type << " s " << c.suspendus;
    }
}

TEST(SecuriteSocialeIncidence, DaysAndRulesDate)
{
    // Both ends count: one day for a single date, and 30 from 1 February to 1 March 2024, that is
    // 29 February days plus 1.
    EXPECT_EQ(SecuriteSociale::nombreDeJours(QDate(2024, 3, 5), QDate(2024, 3, 5)), 1);
    // Across the spring clock change no day is lost.
    EXPECT_EQ(SecuriteSociale::nombreDeJours(QDate(2024, 3, 30), QDate(2024, 4, 1)), 3);
    EXPECT_EQ(SecuriteSociale::nombreDeJours(QDate(2024, 2, 1), QDate(2024, 3, 1)), 30);
    // The 2016 rules start on 1 August 2016; the day before, and an invalid date, fall under the
    // earlier rules.
    EXPECT_EQ(SecuriteSociale::reglesPour(QDate(2016, 8, 1)), Regles::Depuis2016);
    EXPECT_EQ(SecuriteSociale::reglesPour(QDate(2016, 7, 31)), Regles::Anterieures);
    EXPECT_EQ(SecuriteSociale::reglesPour(QDate()), Regles::Anterieures);
}

// Each test gets a new dossier, so the row counts start at 0.
class SecuriteSocialeSave : public ::testing::Test {
protected:
    TestDossier dossier{TestDossier::Nouveau{.ouverture = QDate(2023, 1, 1), .aujourdhui = QDate(2024, 6, 1)}};
    const QString path = dossier.path();

    int lignes() const { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM securitesociale;")); }
};

TEST_F(SecuriteSocialeSave, InsertWritesEveryColumnAndUpdateRewritesThem)
{
    Formulaire f = periode(QDate(2024, 3, 5), QDate(2024, 3, 14));
    // Markup and both kinds of quote check that the note is stored as typed.
    f.note = QStringLiteral("<b>l'arrêt</b> \"court\"");
    f.rembourse = true;
    f.rembourseMutuelle = false;
    f.ald = false;
    f.joursSuspendus = QStringLiteral("3");
    // A decimal comma and a trailing euro sign are accepted; the column check below expects 12.35.
    f.totalIJ = QStringLiteral("12,345 €");
    // 10 days with 3 suspended under the earlier rules: {3, 7}, as in the rules table.
    const Resultat r = securitesociale::save(path, QStringLiteral("ajout"), 0, f, Regles::Anterieures);
    ASSERT_TRUE(r.ecrit()) << r.message.toStdString();
    EXPECT_EQ(r.incidence, (SecuriteSociale::Incidence{3, 7}));

    // Reads the row back with a raw statement: dates as text with time and milliseconds, type 2
    // for Maladie, booleans as 0 or 1, and 10 days for 5 to 14 March inclusive.
    sql::Connection db(path);
    sql::Statement row = db.prepare(QStringLiteral(
        "SELECT ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, ss_nbre_jours_suspendus, "
        "ss_incidence_heures, ss_incidence_periode, ss_total_ij, ss_ald, ss_rembourse_mutuelle FROM securitesociale "
        "WHERE ss_id = ?;"));
    row.bind(1, r.id);
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.columnText(0), QStringLiteral("2024-03-05 00:00:00.000"));
    EXPECT_EQ(row.columnText(1), QStringLiteral("2024-03-14 00:00:00.000"));
    EXPECT_EQ(row.columnInt(2), 2);
    EXPECT_EQ(row.columnText(3), f.note);
    EXPECT_EQ(row.columnInt(4), 1);
    EXPECT_EQ(row.columnInt(5), 10);
    EXPECT_EQ(row.columnInt(6), 3);
    EXPECT_EQ(row.columnInt(7), 3);
    EXPECT_EQ(row.columnInt(8), 7);
    EXPECT_DOUBLE_EQ(row.columnDouble(9), 12.35);
    EXPECT_EQ(row.columnInt(10), 0);
    EXPECT_EQ(row.columnInt(11), 0);
    row.finalize();

    // Rewritten as a one-day period under the 2016 rules, with more suspended days than days.
    Formulaire g = periode(QDate(2024, 4, 2), QDate(2024, 4, 2));
    g.ald = true;
    g.rembourseMutuelle = true;
    // 9 suspended days on a one-day period are stored as 1, and under the 2016 rules give 1 hour.
    g.joursSuspendus = QStringLiteral("9");
    // "modif" rewrites every column of row r.id: still one row, both flags set, and the note, left
    // unset in g, now stored empty.
    const Resultat u = securitesociale::save(path, QStringLiteral("modif"), int(r.id), g, Regles::Depuis2016);
    ASSERT_TRUE(u.ecrit());
    EXPECT_EQ(lignes(), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_nbre_jours FROM securitesociale;")), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_nbre_jours_suspendus FROM securitesociale;")), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_incidence_heures FROM securitesociale;")), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_ald + ss_rembourse_mutuelle FROM securitesociale;")), 2);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT ss_note FROM securitesociale;")), QStringLiteral(""));
}

TEST_F(SecuriteSocialeSave, BadInputIsRefusedAndWritesNothing)
{
    struct Cas {
        Formulaire formulaire;
        QString etat;
        QString message;
    };
    Formulaire inverse = periode(QDate(2024, 3, 10), QDate(2024, 3, 9));
    Formulaire ij = periode(QDate(2024, 3, 10), QDate(2024, 3, 12));
    ij.totalIJ = QStringLiteral("12,3,4");
    Formulaire suspendus = periode(QDate(2024, 3, 10), QDate(2024, 3, 12));
    suspendus.joursSuspendus = QStringLiteral("deux");
    Formulaire infini = periode(QDate(2024, 3, 10), QDate(2024, 3, 12));
    infini.totalIJ = QStringLiteral("inf");
    // Refused: an end before the start, a total with two commas, a non-numeric suspended count,
    // and "inf", which fails the number check like text does.
    const Cas cas[] = {
        {inverse, QStringLiteral("ajout"), QStringLiteral("La date de fin doit être postérieure ou égale à la date de début.")},
        {ij, QStringLiteral("ajout"), QStringLiteral("« Total des I.J. » doit être un nombre.")},
        {suspendus, QStringLiteral("modif"), QStringLiteral("« Jours suspendus » doit être un nombre.")},
        {infini, QStringLiteral("ajout"), QStringLiteral("« Total des I.J. » doit être un nombre.")},
    };
    for (const Cas &c : cas) {
        const Resultat r = securitesociale::save(path, c.etat, 0, c.formulaire, Regles::Anterieures);
        EXPECT_EQ(r.statut, Resultat::Refuse);
        EXPECT_EQ(r.titre, QStringLiteral("Gestion des périodes"));
        EXPECT_EQ(r.message, c.message);
        // duplicate runs the same checks and returns the same messages.
        const Resultat d = securitesociale::duplicate(path, c.formulaire, Regles::Anterieures);
        EXPECT_EQ(d.message, c.message);
    }
    // Neither save nor duplicate wrote a row for any case.
    EXPECT_EQ(lignes(), 0);

    // An empty path gives the shared no-file message under the periods title.
    const Resultat sansFichier = securitesociale::save(QString(), QStringLiteral("ajout"), 0,
                                                       periode(QDate(2024, 1, 1), QDate(2024, 1, 2)));
    EXPECT_EQ(sansFichier.message, securitesociale::messageAucunFichier());
    EXPECT_EQ(sansFichier.titre, QStringLiteral("Gestion des périodes"));
    // No edit state: nothing to write.
    EXPECT_EQ(securitesociale::save(path, QString(), 0, periode(QDate(2024, 1, 1), QDate(2024, 1, 2)),
                                    Regles::Anterieures)
                  .statut,
              Resultat::RienAFaire);
    EXPECT_EQ(lignes(), 0);
}

TEST_F(SecuriteSocialeSave, AFileThatCannotBeWrittenIsReported)
{
    // A path in the test folder to a file that does not exist: save returns Echec rather than
    // Refuse, names the file in its message, and must not create it.
    const QString absent = dossier.filePath(QStringLiteral("parti.tm4"));
    const Resultat r =
        securitesociale::save(absent, QStringLiteral("ajout"), 0, periode(QDate(2024, 1, 1), QDate(2024, 1, 2)),
                              Regles::Anterieures);
    EXPECT_EQ(r.statut, Resultat::Echec);
    EXPECT_EQ(r.message, QStringLiteral("Le dossier parti.tm4 est introuvable : il a été déplacé ou supprimé. Rien "
                                        "n'a été enregistré."));
    EXPECT_FALSE(QFileInfo::exists(absent));
}

TEST_F(SecuriteSocialeSave, OverlapChecksAndTheirMessages)
{
    // Period under test: 10 to 20 March 2024.
    const QDate debut(2024, 3, 10), fin(2024, 3, 20);
    struct Cas {
        QList<Contrat> contrats;
        QList<std::pair<QDate, QDate>> periodes;
        QString message;  // empty: accepted
    };
    // A contract or period touching the 10–20 March range at either end counts as an overlap: a
    // contract ending on the 10th, or a period starting on the 20th, is refused. The only accepted
    // case has contracts on the 21st–22nd and up to the 9th. One overlapping row and several
    // overlapping rows give different messages.
    const Cas cas[] = {
        {{{QDate(2024, 3, 1), QDate(2024, 3, 10)}}, {}, QStringLiteral("Cette période chevauche un contrat existant.")},
        {{{QDate(2024, 3, 12), QDate(2024, 3, 13)}, {QDate(2024, 3, 20), QDate(2024, 3, 25)}},
         {},
         QStringLiteral("Cette période chevauche plusieurs contrats existants.")},
        {{{QDate(2024, 3, 1), QDate(2024, 3, 31)}}, {}, QStringLiteral("Cette période chevauche un contrat existant.")},
        // Exactly the period, or strictly inside it: one contract.
        {{{QDate(2024, 3, 10), QDate(2024, 3, 20)}}, {}, QStringLiteral("Cette période chevauche un contrat existant.")},
        {{{QDate(2024, 3, 12), QDate(2024, 3, 13)}}, {}, QStringLiteral("Cette période chevauche un contrat existant.")},
        // A planned contract blocks as a done one does.
        {{{.debut = QDate(2024, 3, 15), .fin = QDate(2024, 3, 15), .effectue = 0}},
         {},
         QStringLiteral("Cette période chevauche un contrat existant.")},
        {{{QDate(2024, 3, 21), QDate(2024, 3, 22)}, {QDate(2024, 3, 1), QDate(2024, 3, 9)}}, {}, QString()},
        {{}, {{QDate(2024, 3, 20), QDate(2024, 3, 30)}}, QStringLiteral("Cette période chevauche une période existante.")},
        {{},
         {{QDate(2024, 3, 1), QDate(2024, 3, 10)}, {QDate(2024, 3, 12), QDate(2024, 3, 12)}},
         QStringLiteral("Cette période chevauche plusieurs périodes existantes.")},
        // Both: only the contract is named.
        {{{QDate(2024, 3, 11), QDate(2024, 3, 11)}},
         {{QDate(2024, 3, 12), QDate(2024, 3, 12)}},
         QStringLiteral("Cette période chevauche un contrat existant.")},
    };
    for (const Cas &c : cas) {
        // Both tables are emptied before each case, and its contracts and periods go in through
        // the fixtures, without save's checks.
        dossier.exec(QStringLiteral("DELETE FROM contrats; DELETE FROM securitesociale;"));
        for (const Contrat &contrat : c.contrats)
            ajoute(dossier, contrat);
        for (const auto &[a, b] : c.periodes)
            ajoutePeriode(dossier, a, b);
        // The count taken before is compared afterwards, so a refusal wrote nothing and an
        // acceptance wrote exactly one row.
        const int avant = lignes();
        const Resultat r = securitesociale::save(path, QStringLiteral("ajout"), 0, periode(debut, fin), Regles::Anterieures);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.ecrit()) << r.message.toStdString();
            EXPECT_EQ(lignes(), avant + 1);
        } else {
            EXPECT_EQ(r.statut, Resultat::Refuse);
            EXPECT_EQ(r.titre, QStringLiteral("Gestion des périodes"));
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(lignes(), avant);
        }
    }
}

TEST_F(SecuriteSocialeSave, ModifyingLeavesItsOwnRowOutAndACopyOverlapsItsOriginal)
{
    // Modifying the saved period with the same dates passes, because its own row is left out of
    // the check. Adding those dates again is refused, even with its id passed.
    const Formulaire f = periode(QDate(2024, 5, 1), QDate(2024, 5, 8));
    const Resultat r = securitesociale::save(path, QStringLiteral("ajout"), 0, f, Regles::Anterieures);
    ASSERT_TRUE(r.ecrit());
    EXPECT_TRUE(securitesociale::save(path, QStringLiteral("modif"), int(r.id), f, Regles::Anterieures).ecrit());
    // The same dates while adding: refused.
    EXPECT_EQ(securitesociale::save(path, QStringLiteral("ajout"), int(r.id), f, Regles::Anterieures).message,
              QStringLiteral("Cette période chevauche une période existante."));

    // The copy is written without check, then cannot be saved unchanged.
    const Resultat copie = securitesociale::duplicate(path, f, Regles::Anterieures);
    ASSERT_TRUE(copie.ecrit());
    // The copy gets its own id; with two rows on the same dates, modifying the copy unchanged
    // still meets the original.
    EXPECT_NE(copie.id, r.id);
    EXPECT_EQ(lignes(), 2);
    EXPECT_EQ(securitesociale::save(path, QStringLiteral("modif"), int(copie.id), f, Regles::Anterieures).message,
              QStringLiteral("Cette période chevauche une période existante."));
    // With 0 as last argument, both rows count for 1–8 May and none for 9 May, the day after the
    // end.
    EXPECT_EQ(securitesociale::chevauchementsAvecSecuriteSociale(path, f.debut, f.fin, 0), 2);
    EXPECT_EQ(securitesociale::chevauchementsAvecSecuriteSociale(path, QDate(2024, 5, 9), QDate(2024, 5, 9), 0), 0);
}

TEST_F(SecuriteSocialeSave, DeleteAndFlags)
{
    // Four two-day periods, 1–2, 4–5, 7–8 and 10–11 January, ids 1 to 4.
    for (int i = 0; i < 4; ++i)
        ajoutePeriode(dossier, QDate(2024, 1, 1 + 3 * i), QDate(2024, 1, 2 + 3 * i));
    EXPECT_TRUE(securitesociale::deleteSelectedItems(path, {1, 3, 4}));
    // group_concat of the ids left gives "2", read as 2, so only period 2 remains.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT group_concat(ss_id) FROM securitesociale;")), 2);

    // Takes the list name of a flag and its current value and returns the new one: 0 gives 1 and 1
    // gives 0, and the column ends at 0.
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("Rembourse"), 0), 1);
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("Rembourse"), 1), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_rembourse FROM securitesociale;")), 0);
    // A value other than 0 or 1 becomes 1.
    dossier.exec(QStringLiteral("UPDATE securitesociale SET ss_ald = 5, ss_incidence_heures = 7;"));
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("ALD"), 5), 1);
    // ss_ald * 10 + ss_rembourse_mutuelle = 11 shows that both flags are now 1.
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("Remboursement Mutuelle"), 0), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_ald * 10 + ss_rembourse_mutuelle FROM securitesociale;")), 11);
    // The stored incidence stays.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT ss_incidence_heures FROM securitesociale;")), 7);
    // Only the three flag columns can be written from the list.
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("Note"), 0), -1);
    // Any other name, whether a list name or a raw column name, gives -1.
    EXPECT_EQ(securitesociale::basculeDrapeau(path, 2, QStringLiteral("ss_type_id"), 0), -1);
}

TEST_F(SecuriteSocialeSave, ListFiltersOrderAndMissingTypes)
{
    // Four periods: Maternité in February 2023, Maladie in April 2024, Maternité on 10 January
    // 2024, and a 2025 period with type 42, which has no label; id 4 also gets a NULL note.
    ajoutePeriode(dossier, QDate(2023, 2, 1), QDate(2023, 2, 3), SecuriteSociale::Maternite);
    ajoutePeriode(dossier, QDate(2024, 4, 1), QDate(2024, 4, 3), SecuriteSociale::Maladie);
    ajoutePeriode(dossier, QDate(2024, 1, 10), QDate(2024, 1, 10), SecuriteSociale::Maternite);
    ajoutePeriode(dossier, QDate(2025, 1, 1), QDate(2025, 1, 2), 42);
    dossier.exec(QStringLiteral("UPDATE securitesociale SET ss_note = NULL WHERE ss_id = 4;"));

    SecuriteSociale ss(path);
    const auto ids = [](const QList<QVariantMap> &rows) {
        QList<int> list;
        for (const QVariantMap &row : rows)
            list.append(row.value(QStringLiteral("Id Securite Sociale")).toInt());
        return list;
    };
    const QDate aujourdhui(2024, 6, 1);
    // With 0 and 0 every period is listed, ordered by start date; "DESC" gives the reverse of
    // "ASC".
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(0, 0, QStringLiteral("ASC"), {}, {}, aujourdhui)), (QList<int>{4, 2, 3, 1}));
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(0, 0, QStringLiteral("DESC"), {}, {}, aujourdhui)), (QList<int>{1, 3, 2, 4}));
    // First argument 2 keeps ids 2 and 3, the two 2024 periods. A second argument of 3 keeps the
    // Maternité periods: id 3 together with 2, or 3 and 1 on its own.
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(2, 0, QStringLiteral("ASC"), {}, {}, aujourdhui)), (QList<int>{2, 3}));
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(2, 3, QStringLiteral("ASC"), {}, {}, aujourdhui)), (QList<int>{3}));
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(0, 3, QStringLiteral("ASC"), {}, {}, aujourdhui)), (QList<int>{3, 1}));
    // First argument 3 takes the two dates as an inclusive range: 1 February 2023 and 10 January
    // 2024 both match, giving ids 1 and 3; a start after the end gives nothing.
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(3, 0, QStringLiteral("x"), QDate(2023, 2, 1), QDate(2024, 1, 10), aujourdhui)),
              (QList<int>{1, 3}));
    EXPECT_TRUE(ss.listeLesPeriodesV4(3, 0, QStringLiteral("x"), QDate(2024, 1, 11), QDate(2024, 1, 10), aujourdhui)
                    .isEmpty());
    // The reference period of the new dossier starts on 1 January 2023.
    EXPECT_EQ(ids(ss.listeLesPeriodesV4(1, 0, QStringLiteral("DESC"), {}, {}, aujourdhui)).first(), 1);

    // The unknown type 42 shows as an empty type text, and the NULL note as an empty note.
    const QList<QVariantMap> rows = ss.listeLesPeriodesV4(0, 0, QStringLiteral("ASC"), {}, {}, aujourdhui);
    EXPECT_EQ(rows[0].value(QStringLiteral("Type Detail")).toString(), QStringLiteral(""));
    EXPECT_EQ(rows[0].value(QStringLiteral("Note")).toString(), QStringLiteral(""));
    EXPECT_EQ(rows[1].value(QStringLiteral("Type Detail")).toString(), QStringLiteral("Maladie"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Debut")).toString(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(rows[1].value(QStringLiteral("Date Fin SQLite")).toString(), QStringLiteral("2024-04-03 00:00:00.000"));
    EXPECT_EQ(ss.tousLesTypes(),
              (QStringList{QStringLiteral("Accident du travail"), QStringLiteral("Maladie"), QStringLiteral("Maternité"),
                           QStringLiteral("Paternité"), QStringLiteral("Consultation Généraliste"),
                           QStringLiteral("Consultation Spécialiste"), QStringLiteral("Pharmacie")}));
}

// compteRendu writes a title, the rights grid as of the given date, and the period list, with tabs
// between label and values; the two booleans control the grid and list sections.
TEST(SecuriteSocialeRapport, LinesSectionsAndTabStops)
{
    // Row 1 of the grid gets Oui/Non values, so the expected text below shows where they are
    // written.
    QList<RightsGridRow> grille = SecuriteSociale::grilleDesDroits();
    grille[1].ouiNonGauche = QStringLiteral("Oui");
    grille[1].ouiNonDroit = QStringLiteral("Non");
    // "Rembourse" 2 prints as "Remboursé" and 0 as "En attente"; the note keeps its markup as
    // plain text, and an empty type leaves an empty column.
    const QList<QVariantMap> periodes = {
        {{QStringLiteral("Debut"), QStringLiteral("01/03/2024")},
         {QStringLiteral("Fin"), QStringLiteral("05/03/2024")},
         {QStringLiteral("Type Detail"), QStringLiteral("Maladie")},
         {QStringLiteral("Rembourse"), 2},
         {QStringLiteral("Note"), QStringLiteral("<i>grippe</i>")}},
        {{QStringLiteral("Debut"), QStringLiteral("02/04/2024")},
         {QStringLiteral("Fin"), QStringLiteral("02/04/2024")},
         {QStringLiteral("Type Detail"), QStringLiteral("")},
         {QStringLiteral("Rembourse"), 0},
         {QStringLiteral("Note"), QStringLiteral("")}},
    };
    TextView v;
    securitesociale::compteRendu(v, QDate(2024, 3, 31), grille, periodes, true, true);
    const QString texte = v.plainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Compte rendu de Sécurité Sociale\n"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Vérification des droits au 31/03/2024\n\n"
                                              "Indemnités journalières\t\t\n"
                                              "Maladie (<= 6 mois)\t\tOui\n"
                                              "Maladie (> 6 mois)\t\t\n"
                                              "Maternité / Paternité\t\t\n"
                                              "Prises en charge possibles\t\t\n"
                                              "Remboursement de frais médicaux\tNon\n")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Liste de toutes les périodes\n\n"
                                              "01/03/2024\t05/03/2024\tMaladie\tRemboursé\t<i>grippe</i>\n"
                                              "02/04/2024\t02/04/2024\t\tEn attente\t\n")))
        << texte.toStdString();
    // The stops are read from the document's first block, the title, so the tab stops already
    // apply from the top of the report.
    const QList<QTextOption::Tab> stops = v.document()->begin().blockFormat().tabPositions();
    ASSERT_EQ(stops.size(), 4);
    EXPECT_EQ(stops[0].position, 80);
    EXPECT_EQ(stops[3].position, 350);

    // With both booleans false only the title is written.
    TextView vide;
    securitesociale::compteRendu(vide, QDate(2024, 3, 31), grille, periodes, false, false);
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Vérification")));
    EXPECT_FALSE(vide.plainText().contains(QStringLiteral("Liste")));
    EXPECT_TRUE(vide.plainText().startsWith(QStringLiteral("Compte rendu de Sécurité Sociale\n")));
}
