// The manager module's commands run as a process: the quotes with their
// amounts to pay, one quote's lines and amounts, one event's payments, and a
// French refusal of what does not exist.
#include "QtPrinters.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Resultat {
    int code = -1;
    QStringList lignes;
    QString erreur;
};

// Runs the tool at the path TRAMELO_DEVTOOL with the given arguments and waits up to 20 s. On a
// timeout it kills the process and waits again so that QProcess is not destroyed while the child
// still runs. It then returns code -1 with no output, so every EXPECT_EQ on the code fails instead
// of the test hanging.
Resultat lance(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TRAMELO_DEVTOOL), arguments);
    Resultat r;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.code = process.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so "a\nb\n" gives two lines.
    // For the same reason the expected lists below hold no empty entries.
    r.lignes = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erreur = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// A new dossier (employer 1, discounts 3 "10 %" and 7 "200 €", delay 4 "2 mois")
// with the quotes of the worked examples and one event.
class DossierManager : public TestDossier {
public:
    DossierManager() : TestDossier(TestDossier::Nouveau{})
    {
        // Discount 3 takes 10 % and discount 7 takes 200 €. "Échassiers" is priced per person
        // (pt_par_personne 1), so 3 people give 600. pl_charges_flag 1 means the charges are
        // already inside the total, and 0 means they are added to it. "Vide" has no proposition
        // rows.
        exec(QStringLiteral(
            "INSERT INTO prestations (p_id, p_libelle) VALUES (100, 'Rue');"
            "INSERT INTO prestationstypes (pt_id, pt_prestation_id, pt_libelle, pt_montant, pt_note, pt_par_personne) "
            "VALUES (100, 100, 'Parade', 1000, '', 0), (101, 100, 'Échassiers', 200, '', 1);"
            "INSERT INTO propositionslibelles (pl_id, pl_libelle, pl_employeur_id, pl_date, pl_statut, "
            "pl_charges_montant, pl_charges_flag) VALUES "
            "(1, 'Ajoutées', 1, '2024-05-07 00:00:00.000', 2, 200, 0),"
            "(2, 'Incluses', 1, '2024-05-07 00:00:00.000', -1, 100, 1),"
            "(3, 'Fixe', 1, '2024-05-07 00:00:00.000', 3, 100, 0),"
            "(4, 'Vide', 1, '2024-05-07 00:00:00.000', 0, 50, 0);"
            "INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, p_prestationtype_id, p_delai_id, "
            "p_date, p_nbre_personnes) VALUES "
            "(1, 1, 3, 100, 4, '2024-06-06 00:00:00.000', 1),"
            "(2, 1, 3, 100, 4, '2024-06-06 00:00:00.000', 1),"
            "(3, 1, 7, 100, 4, '2024-06-06 00:00:00.000', 1),"
            "(3, 1, 7, 101, 4, '2024-06-07 00:00:00.000', 3);"
            "INSERT INTO evenements (e_id, e_date, e_nom, e_employeur_id, e_structure_id) "
            "VALUES (1, '2024-06-06 00:00:00.000', 'Gala', 1, 1);"
            "INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) VALUES (1, '3,5', ',5');"));
    }
};

} // namespace

TEST(ManagerCommands, QuotesQuoteAndEvent)
{
    const DossierManager dossier;
    const QString path = dossier.path();

    // Each line is the wording, its pl_statut and the amount to pay, sorted by wording rather than
    // by pl_id.
    Resultat r = lance({QStringLiteral("quotes"), path});
    EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
    // By wording; the amount to pay by the one rule of the list, the editor and the printouts.
    EXPECT_EQ(r.lignes, (QStringList{QStringLiteral("Ajoutées\t2\t1080.00"), QStringLiteral("Fixe\t3\t1500.00"),
                                     QStringLiteral("Incluses\t-1\t900.00"), QStringLiteral("Vide\t0\t50.00")}));

    struct Cas {
        const char *libelle;
        QStringList attendu;
    };
    // Traced from the fixture: "Ajoutées" is 1000 + 200 charges = 1200, less 10 % = 120, leaving
    // 1080. "Incluses" keeps 1000 because its charges are included, less 100, leaving 900. "Fixe"
    // is 1000 + 3 × 200 + 100 charges = 1700, less 200 €, leaving 1500. "Vide" is only its 50 of
    // charges.
    const Cas cas[] = {
        {"Ajoutées",
         {"ligne\t2024-06-06\tRue\tParade\t1\t1000.00", "total\t1200.00", "remise\t120.00", "a_regler\t1080.00",
          "acompte\t264.00"}},
        {"Incluses",
         {"ligne\t2024-06-06\tRue\tParade\t1\t1000.00", "total\t1000.00", "remise\t100.00", "a_regler\t900.00",
          "acompte\t240.00"}},
        {"Fixe",
         {"ligne\t2024-06-06\tRue\tParade\t1\t1000.00", "ligne\t2024-06-07\tRue\tÉchassiers\t3\t600.00",
          "total\t1700.00", "remise\t200.00", "a_regler\t1500.00", "acompte\t420.00"}},
        {"Vide", {"total\t50.00", "remise\t0.00", "a_regler\t50.00", "acompte\t0.00"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.libelle);
        // The wordings are UTF-8 literals, so fromUtf8 keeps "Ajoutées" intact for the lookup.
        r = lance({QStringLiteral("quote"), path, QStringLiteral("--wording"), QString::fromUtf8(c.libelle)});
        EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
        EXPECT_EQ(r.lignes, c.attendu);
    }

    // The paid list ",5" is removed from the salaried list "3,5", which leaves "3" unpaid. Both
    // lists are printed exactly as stored.
    r = lance({QStringLiteral("event"), path, QStringLiteral("--id"), QStringLiteral("1")});
    EXPECT_EQ(r.code, 0) << r.erreur.toStdString();
    EXPECT_EQ(r.lignes, (QStringList{QStringLiteral("salaries\t3,5"), QStringLiteral("payes\t,5"),
                                     QStringLiteral("non_payes\t3")}));

    // What is not there: a French message and exit code 1.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("quote"), path, QStringLiteral("--wording"), QStringLiteral("Aucune")},
          QStringList{QStringLiteral("event"), path, QStringLiteral("--id"), QStringLiteral("9")},
          QStringList{QStringLiteral("quotes"), path + QStringLiteral(".absent")}}) {
        // The three inputs are a wording no quote has, an event id that does not exist and a file
        // that does not exist. Each must exit with 1, print nothing on stdout and explain itself
        // on stderr.
        r = lance(arguments);
        EXPECT_EQ(r.code, 1) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.lignes.isEmpty());
        EXPECT_FALSE(r.erreur.trimmed().isEmpty());
    }
    // Beyond being non-empty, the unknown wording's refusal must carry this exact French sentence.
    EXPECT_TRUE(lance({QStringLiteral("quote"), path, QStringLiteral("--wording"), QStringLiteral("Aucune")})
                    .erreur.contains(QStringLiteral("Aucune proposition ne porte ce libellé.")));
}
