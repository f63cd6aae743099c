// The contract form's save: its checks in order, what it writes, and the
// duplicate, delete and flag toggles.
#include "DossierContrats.h"
#include "DossierTenuAilleurs.h"

#include "contracts/SaisieContrat.h"
#include "datafile/NombresFinis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace saisiecontrat;

namespace {

// Pinned "today" passed to every check and save, so results that depend on the day, such as the
// self-employed hours derived from the minimum wage, stay the same from one run to the next.
const QDate aujourdhui(2025, 3, 5);

// Builds an add form that every check accepts against a fresh test dossier. It uses employer, job
// and kind ids 1, a 20 % allowance, and the start date as the only worked day. The type defaults
// to 1; the cases pass 2 for teaching, 3 for training and 101 for self-employed.
SaisieContrat saisie(const QDate &debut, const QDate &fin, int type = 1)
{
    SaisieContrat s;
    s.etat = QStringLiteral("ajout");
    s.employeurId = 1;
    s.employeur = QStringLiteral("Inconnu");
    s.emploiId = 1;
    s.emploi = QStringLiteral("Artiste");
    s.typeId = type;
    s.type = QStringLiteral("Prestations");
    s.abattementId = 2;
    s.tauxAbattement = 20;
    s.debut = debut;
    s.fin = fin;
    // Inclusive day count: daysTo is 0 for a one-day contract, so the +1 makes it 1. From 3 to 28
    // February it gives 25 + 1 = 26.
    s.jours = QString::number(debut.daysTo(fin) + 1);
    s.heures = QStringLiteral("12");
    // A decimal comma is accepted; "123,45" reads as 123.45.
    s.brut = QStringLiteral("123,45");
    s.net = QStringLiteral("100");
    // The collection year follows the start date's year.
    s.anneeEncaissement = debut.year();
    s.datesTravaillees = debut.toString(QStringLiteral("dd/MM/yyyy"));
    return s;
}

// One row of the table: the form to check and the refusal it must give.
struct Refus {
    const char *nom;
    SaisieContrat saisie;
    const char *titre;   // empty: accepted
    const char *message;
};

// Every refused case changes a single field of an otherwise valid form, so the refusal it gets can
// only come from the check on that field. The accepted rows sit at the edges of the same checks:
// PAS of exactly 100, 100 000 hours, 28 days, and worked days on the first and last day.
TEST(SaisieContrat, ChecksInOrderAndTheFirstFailureSpeaks)
{
    DossierContrats dossier;
    // Two periods, 10–20 June and 25–26 June 2024. The case from 1 to 10 June touches only the
    // first period, on its 10th, which shows a shared boundary day counts as an overlap. The case
    // from 15 to 25 June touches both periods and gets the plural message.
    dossier.ajouteSecuriteSociale(QDate(2024, 6, 10), QDate(2024, 6, 20));
    dossier.ajouteSecuriteSociale(QDate(2024, 6, 25), QDate(2024, 6, 26));

    // Takes the form by value, applies one change and returns the copy, so mars itself stays
    // unchanged for the next rows.
    auto avec = [](SaisieContrat s, auto change) {
        change(s);
        return s;
    };
    // A one-day contract on 1 March 2024 with type 1. The 28-day monthly cap ("29 days") applies
    // to this type.
    const SaisieContrat mars = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    const Refus cas[] = {
        {"bad amount", avec(mars, [](SaisieContrat &s) { s.brut = QStringLiteral("12,5 x"); }), "Gestion des contrats",
         "« Salaire brut » doit être un nombre."},
        {"infinite rate", avec(mars, [](SaisieContrat &s) { s.pas = QStringLiteral("inf"); }), "Gestion des contrats",
         "« PAS » doit être un nombre."},
        {"negative hours", avec(mars, [](SaisieContrat &s) { s.heures = QStringLiteral("-3"); }),
         "Gestion des contrats", "« Heures » ne peut pas être négatif."},
        {"negative days", avec(mars, [](SaisieContrat &s) { s.jours = QStringLiteral("-2"); }),
         "Gestion des contrats", "« Jours » ne peut pas être négatif."},
        // More would make the dossier refuse to open; a huge turnover never wraps its hours.
        {"hours past a contract", avec(mars, [](SaisieContrat &s) { s.heures = QStringLiteral("100001"); }),
         "Gestion des contrats", "« Heures » ne peut pas dépasser 100\u202f000."},
        {"days past a contract", avec(mars, [](SaisieContrat &s) { s.jours = QStringLiteral("1000000000000"); }),
         "Gestion des contrats", "« Jours » ne peut pas dépasser 100\u202f000."},
        {"self-employed turnover past a contract's hours",
         avec(mars,
              [](SaisieContrat &s) {
                  // Job 5 with type 103 derives its hours from the amount billed. A billion billed
                  // yields more than 100 000 hours, so the refusal names « Montant facturé »
                  // rather than « Heures ».
                  s.emploiId = 5;
                  s.typeId = 103;
                  s.brut = QStringLiteral("1000000000");
              }),
         "Gestion des contrats",
         "« Montant facturé » est trop élevé : un contrat ne compte pas plus de 100\u202f000 heures."},
        // No amount past a billion, which the opening refuses: 1e300 printed 300 digits.
        {"gross pay past any amount", avec(mars, [](SaisieContrat &s) { s.brut = QStringLiteral("1000000000,01"); }),
         "Gestion des contrats", "« Salaire brut » est trop grand."},
        {"net to pay past any amount",
         avec(mars, [](SaisieContrat &s) { s.netAPayer = QStringLiteral("-10000000000000000000"); }),
         "Gestion des contrats", "« Net à payer » est trop grand."},
        // The rate of tax withheld is a percentage: below 0 it withheld less than nothing.
        {"negative rate withheld", avec(mars, [](SaisieContrat &s) { s.pas = QStringLiteral("-5"); }),
         "Gestion des contrats", "« PAS » ne peut pas être négatif."},
        {"rate withheld past all", avec(mars, [](SaisieContrat &s) { s.pas = QStringLiteral("100,5"); }),
         "Gestion des contrats", "« PAS » ne peut pas dépasser 100."},
        {"rate withheld of all", avec(mars, [](SaisieContrat &s) { s.pas = QStringLiteral("100"); }), "", ""},
        {"hours up to a contract's most", avec(mars, [](SaisieContrat &s) { s.heures = QStringLiteral("100000"); }), "",
         ""},
        {"end before start", saisie(QDate(2024, 3, 2), QDate(2024, 3, 1)), "Gestion des contrats",
         "La date de fin doit être postérieure ou égale à la date de début."},
        {"one period", saisie(QDate(2024, 6, 1), QDate(2024, 6, 10)), "Gestion des contrats",
         "Ce contrat chevauche une période de Sécurité Sociale existante."},
        {"two periods", saisie(QDate(2024, 6, 15), QDate(2024, 6, 25)), "Gestion des contrats",
         "Ce contrat chevauche plusieurs périodes de Sécurité Sociale existantes."},
        {"29 days", avec(mars, [](SaisieContrat &s) { s.jours = QStringLiteral("29"); }), "Nouveau contrat",
         "Vous ne pouvez pas déclarer plus de 28 jours de prestations dans le même mois."},
        {"28 days", avec(mars, [](SaisieContrat &s) { s.jours = QStringLiteral("28"); }), "", ""},
        {"teaching across months", saisie(QDate(2024, 1, 30), QDate(2024, 2, 2), 2), "Nouveau contrat",
         "Vous ne pouvez déclarer des heures d'enseignement que sur un même mois."},
        {"teaching across years", saisie(QDate(2023, 12, 31), QDate(2024, 1, 1), 2), "Nouveau contrat",
         "Vous ne pouvez déclarer des heures d'enseignement que sur un même mois."},
        {"teaching within February", saisie(QDate(2024, 2, 3), QDate(2024, 2, 28), 2), "", ""},
        {"a worked day after the end",
         avec(mars, [](SaisieContrat &s) { s.datesTravaillees = QStringLiteral("01/03/2024,04/03/2024"); }),
         "Gestion des contrats",
         "Les jours travaillés doivent être compris entre la date de début et la date de fin du contrat. "
         "Choisissez-les dans le calendrier ou corrigez les dates « Du » et « au »."},
        {"a worked day before the start",
         avec(saisie(QDate(2024, 3, 2), QDate(2024, 3, 5)),
              [](SaisieContrat &s) { s.datesTravaillees = QStringLiteral("01/03/2024,02/03/2024"); }),
         "Gestion des contrats",
         "Les jours travaillés doivent être compris entre la date de début et la date de fin du contrat. "
         "Choisissez-les dans le calendrier ou corrigez les dates « Du » et « au »."},
        {"worked days on the first and the last day",
         avec(saisie(QDate(2024, 3, 1), QDate(2024, 3, 4)),
              [](SaisieContrat &s) { s.datesTravaillees = QStringLiteral("01/03/2024,04/03/2024"); }),
         "", ""},
        {"no employer when adding", avec(mars, [](SaisieContrat &s) { s.employeurId = 0; s.employeur.clear(); }),
         "Nouveau contrat", "Veuillez choisir un employeur avant d'enregistrer votre contrat."},
        {"no employer when modifying",
         avec(mars, [](SaisieContrat &s) { s.etat = QStringLiteral("modif"); s.employeurId = 0; s.employeur.clear(); }),
         "Gestion des contrats", "Veuillez choisir un employeur avant d'enregistrer votre contrat."},
        {"employer deleted meanwhile",
         avec(mars, [](SaisieContrat &s) { s.employeurId = 77; s.employeur = QStringLiteral("Disparu"); }),
         "Gestion des contrats", "L'employeur « Disparu » n'existe plus dans ce dossier."},
        {"kind deleted meanwhile",
         avec(mars, [](SaisieContrat &s) { s.typeId = 9; s.type = QStringLiteral("Ancien"); }),
         "Gestion des contrats", "Le type de contrat « Ancien » n'existe plus dans ce dossier."},
    };
    // Each row is checked without writing. For a row that must be accepted, the refusal message is
    // printed so a failure shows which check fired.
    for (const Refus &c : cas) {
        const ResultatSaisie r = verifieContrat(dossier.path(), c.saisie, aujourdhui);
        // An empty title means the row must pass; its message is then not compared.
        if (*c.titre == 0) {
            EXPECT_TRUE(r.ok()) << c.nom << ": " << r.message.toStdString();
        } else {
            EXPECT_EQ(r.issue, ResultatSaisie::Issue::Refuse) << c.nom;
            EXPECT_EQ(r.titre, QString::fromUtf8(c.titre)) << c.nom;
            EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.nom;
        }
    }
    // With no dossier path, a valid form is still refused, with the no-file message.
    EXPECT_EQ(verifieContrat(QString(), mars, aujourdhui).message, messageAucunFichier());
    // A refused save writes nothing.
    EXPECT_FALSE(contratsValider(dossier.path(), cas[10].saisie, aujourdhui).ok());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 0);
}

TEST(SaisieContrat, AnOverlapRefusesAnAddButNotAModify)
{
    DossierContrats dossier;
    dossier.ajouteSecuriteSociale(QDate(2024, 6, 10), QDate(2024, 6, 20));
    // A May contract, clear of the June period, gives the modify an existing id to rewrite.
    const qint64 id = dossier.ajoute(QDate(2024, 5, 1), QDate(2024, 5, 1));
    SaisieContrat s = saisie(QDate(2024, 6, 10), QDate(2024, 6, 10));
    // As an add, a contract on 10 June, the period's first day, is refused as an overlap.
    EXPECT_FALSE(contratsValider(dossier.path(), s, aujourdhui).ok());
    s.etat = QStringLiteral("modif");
    s.idContrat = id;
    // The same dates saved as a modify of the May contract are accepted and replace its start
    // date.
    const ResultatSaisie r = contratsValider(dossier.path(), s, aujourdhui);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // Dates are stored as text with a time and milliseconds.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_debut_contrat FROM contrats WHERE c_id = ?;"), {id}),
              QStringLiteral("2024-06-10 00:00:00.000"));
}

TEST(SaisieContrat, SavesWhatTheFormShowsAfterItsRecomputation)
{
    DossierContrats dossier;
    SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    // Empty amounts are saved as zero rather than refused.
    s.brut.clear();
    s.net.clear();
    ResultatSaisie r = contratsValider(dossier.path(), s, aujourdhui);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.valeurs.brut, 0.0);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT c_salaire_brut FROM contrats WHERE c_id = ?;"), {r.id}), 0.0);

    // A space as thousands separator and a euro sign are both tolerated: "1 234,56 €" reads as
    // 1234.56.
    s.brut = QStringLiteral("1 234,56 €");
    r = contratsValider(dossier.path(), s, aujourdhui);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.valeurs.brut, 1234.56);
    // The form's 20 % allowance: 1234.56 − 246.912 = 987.648.
    EXPECT_DOUBLE_EQ(r.brutApresAbattement, 1234.56 - 1234.56 * 20 / 100.0);

    // Self-employed: the net is the invoiced amount, the hours follow today's minimum wage.
    SaisieContrat ae = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1), 101);
    ae.emploiId = 5;
    ae.emploi = QStringLiteral("Auto Entrepreneur");
    ae.type = QStringLiteral("Prestations de services BIC");
    ae.brut = QStringLiteral("1000");
    // The typed net of 3 and hours of 7 are not what gets stored; the save recomputes both.
    ae.net = QStringLiteral("3");
    ae.heures = QStringLiteral("7");
    r = contratsValider(dossier.path(), ae, aujourdhui);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // 1000 billed leaves 500, so half is taken off for this kind rather than the form's 20 %.
    EXPECT_DOUBLE_EQ(r.brutApresAbattement, 500);
    // The stored net is the billed 1000, not the typed 3. The hours are 51, derived from the
    // amount and the pinned date, not the typed 7. Kind 101 is kept.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_salaire_net || '/' || c_nbre_heures || '/' || c_type "
                                                "FROM contrats WHERE c_id = ?;"),
                                 {r.id}),
              QStringLiteral("1000.0/51/101"));
}

TEST(SaisieContrat, LinksAreWrittenWithTheContractAndRewrittenByAModify)
{
    DossierContrats dossier;
    // Three expense rows dated on the contract's day, available to link.
    const qint64 f1 = dossier.ajouteFrais(2, 10, QDate(2024, 3, 1));
    const qint64 f2 = dossier.ajouteFrais(2, 20, QDate(2024, 3, 1));
    const qint64 f3 = dossier.ajouteFrais(2, 30, QDate(2024, 3, 1));
    SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    // The links listed in the form are written by the same save. Both the link count and each
    // expense's f_contrat_lie then point to the new id.
    s.frais = {f1, f2, f3};
    const ResultatSaisie r = contratsValider(dossier.path(), s, aujourdhui);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(dossier.liens(r.id), 3);
    // f_contrat_lie is matched against the id as text.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM frais WHERE f_contrat_lie = ?;"),
                                {QString::number(r.id)}),
              3);

    s.etat = QStringLiteral("modif");
    s.idContrat = r.id;
    // A modify with an empty list drops all three links and empties c_frais_lies. The links are
    // replaced by the form's list, not merged with the old ones.
    s.frais.clear();
    ASSERT_TRUE(contratsValider(dossier.path(), s, aujourdhui).ok());
    EXPECT_EQ(dossier.liens(r.id), 0);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_frais_lies FROM contrats WHERE c_id = ?;"), {r.id}),
              QStringLiteral(""));
}

TEST(SaisieContrat, AFailedWriteIsToldAndLeavesTheDossierAsItWas)
{
    DossierContrats dossier;
    // A trigger that aborts every insert into contrats lets the checks pass and makes only the
    // write fail.
    dossier.exec(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON contrats BEGIN SELECT RAISE(ABORT, 'x'); END;"));
    const ResultatSaisie r = contratsValider(dossier.path(), saisie(QDate(2024, 3, 1), QDate(2024, 3, 1)), aujourdhui);
    EXPECT_EQ(r.issue, ResultatSaisie::Issue::Refuse);
    EXPECT_EQ(r.titre, QStringLiteral("Gestion des contrats"));
    EXPECT_EQ(r.message, QStringLiteral("L'enregistrement a échoué : le dossier n'a pas été modifié."));
    // Duplicating also inserts, so the same trigger makes it fail, with the failure message built
    // for this path.
    EXPECT_EQ(contratsDupliquer(dossier.path(), saisie(QDate(2024, 3, 1), QDate(2024, 3, 1))).message,
              messageEchec(dossier.path()));

    // A modify of a contract deleted meanwhile fails the same way.
    SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    s.etat = QStringLiteral("modif");
    // Id 42 does not exist in this dossier, so the modify finds nothing to rewrite and reports the
    // same failure.
    s.idContrat = 42;
    EXPECT_EQ(contratsValider(dossier.path(), s, aujourdhui).message, messageEchec(dossier.path()));

    // No edit state: nothing checked, nothing written.
    s.etat.clear();
    // With no edit state the result is RienAFaire, not a refusal.
    EXPECT_EQ(contratsValider(dossier.path(), s, aujourdhui).issue, ResultatSaisie::Issue::RienAFaire);
}

// Another program writing to the dossier, or the dossier moved away: the save
// says why it failed, never that the employer, job or kind is gone, writes
// nothing and creates no file; once the dossier is back and free, the same
// form saves.
TEST(SaisieContrat, ASaveOnADossierHeldElsewhereOrMovedAwaySaysWhy)
{
    DossierContrats dossier;
    SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    // A real employer row, so the employer check passes and only the lock can make the save fail.
    s.employeurId = dossier.ajouteEmployeur(QStringLiteral("ZINGA ZANGA"));
    s.employeur = QStringLiteral("ZINGA ZANGA");
    const QString occupe = QStringLiteral(
        "L'enregistrement a échoué : le dossier est utilisé par un autre programme. Rien n'a été modifié.");
    // Exclusive, the other program keeps the checks from reading; reserved,
    // only the write is refused.
    for (const auto verrou : {DossierTenuAilleurs::Verrou::Exclusif, DossierTenuAilleurs::Verrou::Reserve}) {
        // Held only for one pass of the loop, so the second lock kind is taken on a dossier the
        // first no longer holds.
        const DossierTenuAilleurs autreProgramme(dossier.path(), verrou);
        // Without the lock actually held, the pass would test nothing.
        ASSERT_TRUE(autreProgramme.tenu());
        const ResultatSaisie r = contratsValider(dossier.path(), s, aujourdhui);
        EXPECT_EQ(r.issue, ResultatSaisie::Issue::Refuse);
        EXPECT_EQ(r.titre, QStringLiteral("Gestion des contrats"));
        EXPECT_EQ(r.message, occupe);
    }
    // Neither locked pass wrote a contract.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 0);

    const QString ailleurs = dossier.filePath(QStringLiteral("ailleurs.tm4"));
    // Moving the file leaves the form's path pointing at nothing.
    ASSERT_TRUE(QFile::rename(dossier.path(), ailleurs));
    const QString introuvable =
        QStringLiteral("Le dossier test.tm4 est introuvable : il a été déplacé ou supprimé. Rien n'a été enregistré.");
    EXPECT_EQ(contratsValider(dossier.path(), s, aujourdhui).message, introuvable);
    EXPECT_EQ(contratsDupliquer(dossier.path(), s).message, introuvable);
    // Delete and flag saves report the missing dossier by returning false rather than with a
    // message.
    EXPECT_FALSE(supprimeContrats(dossier.path(), {1}));
    EXPECT_FALSE(enregistreCoches(dossier.path(), 1, {1, 1, 1, 1}));
    // None of the four calls recreated a file at the old path.
    EXPECT_FALSE(QFileInfo::exists(dossier.path()));

    ASSERT_TRUE(QFile::rename(ailleurs, dossier.path()));
    // Once the file is back, the same form saves, so the failed attempts left nothing behind that
    // blocks it.
    EXPECT_TRUE(contratsValider(dossier.path(), s, aujourdhui).ok());
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 1);
}

// Each contract within its bounds, the hours or days of all of them past
// what a dossier holds: the opening would refuse it. An add, a modify (which
// counts the contract once, as it is typed) and a copy are refused, naming
// the field the hours come from; the total reached exactly is saved.
TEST(SaisieContrat, TheTotalsOfAllContractsStayWithinWhatTheDossierOpensWith)
{
    DossierContrats dossier;
    // Two one-day January contracts. Their hours and days are overwritten below, one to 99 999 and
    // one to zero, so a modify of each can be tested.
    const qint64 presquePlein = dossier.ajoute(QDate(2024, 1, 2), QDate(2024, 1, 2));
    const qint64 vide = dossier.ajoute(QDate(2024, 1, 3), QDate(2024, 1, 3));
    // 999 contracts of 100 000 hours and days, one of 99 999: each total one short of its bound.
    dossier.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
        "c_nbre_jours, c_type) SELECT 1, 1, '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000', 100000, 100000, 1 "
        "FROM n;"));
    // Totals: 999 × 100 000 + 99 999 + 0 = 99 999 999 for both hours and days, one short of 100
    // 000 000.
    dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = 99999, c_nbre_jours = 99999 WHERE c_id = ?;"),
                 {presquePlein});
    dossier.exec(QStringLiteral("UPDATE contrats SET c_nbre_heures = 0, c_nbre_jours = 0 WHERE c_id = ?;"), {vide});
    // Before any case, the dossier still passes the check the opening relies on.
    ASSERT_FALSE(fichiers::premierNombreNonFini(sql::Connection(dossier.path(), sql::OpenMode::ReadOnly)));
    // The expected refusals name the field and "tous les contrats".
    const QString heures = fichiers::depassementDuTotal(QStringLiteral("Heures"), QStringLiteral("tous les contrats"));
    const QString jours = fichiers::depassementDuTotal(QStringLiteral("Jours"), QStringLiteral("tous les contrats"));

    // A training form (type 3) with the given hours and days. It is optionally a modify of a given
    // id.
    const auto avec = [](const char *h, const char *j, const char *etat = "ajout", qint64 id = 0) {
        // Training: days not bound by a month's 28.
        SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1), 3);
        s.heures = QString::fromUtf8(h);
        s.jours = QString::fromUtf8(j);
        s.etat = QString::fromUtf8(etat);
        s.idContrat = id;
        return s;
    };
    // No typed hours. The hours come from the 1000 billed, which gave 51 hours at the same date
    // earlier, far past the single hour left.
    SaisieContrat ae = avec("0", "1");
    ae.emploiId = 5;
    ae.emploi = QStringLiteral("Auto Entrepreneur");
    ae.typeId = 101;
    ae.type = QStringLiteral("Prestations de services BIC");
    ae.brut = QStringLiteral("1000");
    const struct {
        const char *nom;
        SaisieContrat saisie;
        QString message;  // empty: accepted
        const char *champ;
    } cas[] = {
        {"an add past the hours", avec("2", "1"), heures, "Heures"},
        {"an add past the days", avec("1", "2"), jours, "Jours"},
        {"an add up to both totals", avec("1", "1"), QString(), ""},
        // Hours derived from a turnover: refused in the field they come from.
        {"a self-employed add", ae, heures, "Montant facturé"},
        {"a modify past the hours", avec("2", "0", "modif", vide), heures, "Heures"},
        {"a modify counts the contract once", avec("100000", "100000", "modif", presquePlein), QString(), ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const ResultatSaisie r = verifieContrat(dossier.path(), c.saisie, aujourdhui);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            continue;
        }
        EXPECT_EQ(r.issue, ResultatSaisie::Issue::Refuse);
        EXPECT_EQ(r.titre, titreGestion());
        EXPECT_EQ(r.message, c.message);
        // The refusal names the field the excess hours or days came from.
        EXPECT_EQ(r.champ, QString::fromUtf8(c.champ));
    }
    const QString totaux = QStringLiteral("SELECT TOTAL(c_nbre_heures) || '/' || TOTAL(c_nbre_jours) FROM contrats;");
    // Snapshot of the totals, to show the refused save and the refused copy leave them unchanged.
    const QString avant = dossier.scalarText(totaux);
    EXPECT_FALSE(contratsValider(dossier.path(), avec("2", "1"), aujourdhui).ok());
    const ResultatSaisie copieRefusee = contratsDupliquer(dossier.path(), avec("1", "2"));
    // The copy is checked too: 2 days goes one past the day total.
    EXPECT_EQ(copieRefusee.message, jours);
    EXPECT_EQ(copieRefusee.champ, QStringLiteral("Jours"));
    EXPECT_EQ(dossier.scalarText(totaux), avant);

    // Up to the bounds: written, and the dossier opens.
    ASSERT_TRUE(contratsDupliquer(dossier.path(), avec("1", "1")).ok());
    EXPECT_EQ(dossier.scalarText(totaux), QStringLiteral("100000000.0/100000000.0"));
    // Even filled to its bounds, the dossier still passes the opening's check.
    EXPECT_FALSE(fichiers::premierNombreNonFini(sql::Connection(dossier.path(), sql::OpenMode::ReadOnly)));
}

TEST(SaisieContrat, DuplicateAndDelete)
{
    DossierContrats dossier;
    SaisieContrat s = saisie(QDate(2024, 3, 1), QDate(2024, 3, 1));
    // A decimal point is accepted as well. Three decimals are stored rounded to two, as 123.46.
    s.brut = QStringLiteral("123.456");
    s.frais = {dossier.ajouteFrais(2, 10, QDate(2024, 3, 1))};
    const ResultatSaisie copie = contratsDupliquer(dossier.path(), s);
    ASSERT_TRUE(copie.ok());
    // c_aem_fp is stored as 1 and c_pas as 0.0, since this form sets neither.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_salaire_brut || '/' || c_aem_fp || '/' || c_pas "
                                                "FROM contrats WHERE c_id = ?;"),
                                 {copie.id}),
              QStringLiteral("123.46/1/0.0"));
    // The copy carries no expense links, although the form lists one.
    EXPECT_EQ(dossier.liens(copie.id), 0);
    EXPECT_EQ(contratsDupliquer(QString(), s).message, messageAucunFichier());

    // Deletion takes a list of ids.
    ASSERT_TRUE(supprimeContrats(dossier.path(), {copie.id}));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;")), 0);
}

TEST(SaisieContrat, FlagColumnsToggleOneFlag)
{
    // The order is effectue, paye, conges, aemFp.
    const Coches depart{1, 1, 0, 7};
    struct Cas {
        const char *colonne;
        Coches attendu;
    } cas[] = {{"Effectue", {0, 1, 0, 7}}, {"Paye", {1, 0, 0, 7}}, {"Conges", {1, 1, 1, 7}},
               {"AEM - FP", {1, 1, 0, 1}}, {"Employeur", {1, 1, 0, 7}}};
    for (const Cas &c : cas) {
        const Coches r = basculeCoche(depart, QString::fromUtf8(c.colonne));
        EXPECT_EQ(r.effectue, c.attendu.effectue) << c.colonne;
        EXPECT_EQ(r.paye, c.attendu.paye) << c.colonne;
        EXPECT_EQ(r.conges, c.attendu.conges) << c.colonne;
        EXPECT_EQ(r.aemFp, c.attendu.aemFp) << c.colonne;
    }

    DossierContrats dossier;
    const qint64 id = dossier.ajoute(QDate(2024, 3, 1), QDate(2024, 3, 1));
    Coches coches{1, 1, 0, 1};
    // From {1, 1, 0, 1}, toggling Paye gives 1001 once saved.
    coches = basculeCoche(coches, QStringLiteral("Paye"));
    ASSERT_TRUE(enregistreCoches(dossier.path(), id, coches));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT c_effectue || c_paye || c_conges || c_aem_fp FROM contrats;")),
              QStringLiteral("1001"));
    // A second toggle of Paye restores 1, and each toggle is saved separately.
    coches = basculeCoche(coches, QStringLiteral("Paye"));
    ASSERT_TRUE(enregistreCoches(dossier.path(), id, coches));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT c_paye FROM contrats;")), 1);
}

} // namespace
