// Numbers are printed as numbers: a number column holding a number followed
// by a text, a blob, or a rate or count nothing real holds is refused by every
// reading command, naming where it lies, as the opening refuses it; a text
// that holds no number is printed 0 and said; and no mark of a stored text
// reorders or hides what a line shows.
#include "DevtoolProcess.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

const QString attention = QStringLiteral("Attention : un montant qui n'est pas un nombre valable a été compté 0.\n");

// A performer's dossier: two contracts cashed in 2014 with the employer 2.
struct Dossier {
    TestDossier d{TestDossier::Nouveau{}};
    explicit Dossier(const QString &employeur = QStringLiteral("Théâtre"))
    {
        d.exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale, e_codepostal) VALUES (2, ?, '13002');"),
               {employeur});
        d.exec(QStringLiteral(
            "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_salaire_net, "
            "c_nbre_jours, c_nbre_heures, c_annee_encaissement, c_type, c_effectue) VALUES "
            "(2, 1, '2014-01-06 00:00:00.000', '2014-01-09 00:00:00.000', 1500, 4, 48, 2014, 1, 1), "
            "(2, 1, '2014-03-31 00:00:00.000', '2014-03-31 00:00:00.000', 300, 1, 8, 2014, 1, 1);"));
    }
    QStringList taxStatement() const
    {
        return {QStringLiteral("tax-statement"), d.path(), QStringLiteral("--year"), QStringLiteral("2014"),
                QStringLiteral("--today"), QStringLiteral("2015-02-01")};
    }
};

} // namespace

TEST(NombresImprimes, ATextOrABlobInANumberColumnAndUnboundedRatesAreRefusedAndNamed)
{
    const struct {
        const char *sql;
        const char *refus;
    } cas[] = {
        // Read as 12 hours, it printed a forged line of its own.
        {"UPDATE contrats SET c_nbre_heures = '12' || char(10) || 'stats:Net Imp.' || char(9) || '999999.00' "
         "WHERE c_id = 2;",
         "la colonne « c_nbre_heures » de la table « contrats » contient un nombre suivi d'un texte, qui n'est pas un "
         "nombre valable"},
        {"UPDATE contrats SET c_salaire_net = '300abc' WHERE c_id = 1;",
         "la colonne « c_salaire_net » de la table « contrats » contient un nombre suivi d'un texte, qui n'est pas un "
         "nombre valable"},
        {"UPDATE contrats SET c_nbre_jours = X'3132' WHERE c_id = 1;",
         "la colonne « c_nbre_jours » de la table « contrats » contient des données binaires, qui ne sont pas un "
         "nombre valable"},
        // A 300-digit allowance in the monthly totals, "estimation 0.00" in the declaration.
        {"UPDATE utilisateur SET u_taux_valide = 1e300;",
         "la colonne « u_taux_valide » de la table « utilisateur » contient une allocation journalière négative ou "
         "démesurée"},
        {"UPDATE delais SET d_nombre = 9223372036854775807 WHERE d_id = 1;",
         "la colonne « d_nombre » de la table « delais » contient un délai négatif ou démesuré"},
        {"UPDATE utilisateur SET u_nbre_enfants = 2147483648;",
         "la colonne « u_nbre_enfants » de la table « utilisateur » contient un nombre d'enfants négatif ou démesuré"},
        {"UPDATE utilisateur SET u_vehicule_puissance = 2147483648;",
         "la colonne « u_vehicule_puissance » de la table « utilisateur » contient une puissance de véhicule négative "
         "ou démesurée"},
        // A quote would ask more than its total.
        {"INSERT INTO remises (r_montant, r_type, r_note) VALUES (-50, 1, '');",
         "la colonne « r_montant » de la table « remises » contient une remise en euros négative"},
        // Read as a discount in euros all the same.
        {"INSERT INTO remises (r_montant, r_type, r_note) VALUES (-50, '1abc', '');",
         "la colonne « r_montant » de la table « remises » contient une remise en euros négative"},
        // 300-digit pay; a yearly sum one reader saturated at 9.2e18 beside it.
        {"UPDATE contrats SET c_salaire_net = 1e300 WHERE c_id = 1;",
         "la colonne « c_salaire_net » de la table « contrats » contient un montant démesuré"},
        // A negative tax withheld.
        {"ALTER TABLE contrats ADD COLUMN c_pas REAL DEFAULT 0; UPDATE contrats SET c_pas = -50 WHERE c_id = 1;",
         "la colonne « c_pas » de la table « contrats » contient un pourcentage qui n'est pas compris entre 0 et 100"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.sql);
        const Dossier dossier;
        dossier.d.exec(QString::fromUtf8(c.sql));
        const QString p = dossier.d.path();
        const QList<QStringList> commandes = {
            dossier.taxStatement(),
            {QStringLiteral("monthly-totals"), p, QStringLiteral("--year"), QStringLiteral("2014")},
            {QStringLiteral("declaration"), p, QStringLiteral("--month"), QStringLiteral("2014-03")},
            {QStringLiteral("quotes"), p},
        };
        const QList<SortieDevtool> sorties = lanceDevtools(commandes);
        for (qsizetype i = 0; i < commandes.size(); ++i) {
            SCOPED_TRACE(qPrintable(commandes.at(i).first()));
            const SortieDevtool &s = sorties.at(i);
            EXPECT_EQ(s.code, 1);
            EXPECT_TRUE(s.erreur.contains(
                QStringLiteral("Le fichier %1 est endommagé : %2.\n").arg(p, QString::fromUtf8(c.refus))))
                << qPrintable(s.erreur);
            EXPECT_TRUE(s.texte.isEmpty()) << qPrintable(s.texte);
        }
    }
}

TEST(NombresImprimes, DaysAndHoursHoldingNoNumberArePrintedZeroAndSaid)
{
    const Dossier sain;
    const SortieDevtool avant = lanceDevtool(sain.taxStatement());
    ASSERT_EQ(avant.code, 0) << qPrintable(avant.erreur);
    EXPECT_TRUE(
        avant.lignes.contains(QStringLiteral("contrat\t2014-03-31\t2014-03-31\tThéâtre\t13002\tArtiste\t1\t8\t300.00")))
        << qPrintable(avant.texte);
    EXPECT_FALSE(avant.erreur.contains(attention));

    // Every reader counts them 0: printed as the number they count for, and said.
    for (const char *valeurs :
         {"c_nbre_jours = 'abc', c_nbre_heures = 'douze'", "c_nbre_jours = '', c_nbre_heures = ' '",
          "c_nbre_jours = 'NaN', c_nbre_heures = 'inf'"}) {
        SCOPED_TRACE(valeurs);
        const Dossier dossier;
        dossier.d.exec(QStringLiteral("UPDATE contrats SET %1 WHERE c_id = 2;").arg(QLatin1String(valeurs)));
        const SortieDevtool s = lanceDevtool(dossier.taxStatement());
        ASSERT_EQ(s.code, 0) << qPrintable(s.erreur);
        for (const QString &ligne :
             {QStringLiteral("stats:Journées\t4"), QStringLiteral("stats:Heures\t48"),
              QStringLiteral("employeur:Théâtre\t48\t1800.00\t0.00"),
              QStringLiteral("contrat\t2014-01-06\t2014-01-09\tThéâtre\t13002\tArtiste\t4\t48\t1500.00"),
              QStringLiteral("contrat\t2014-03-31\t2014-03-31\tThéâtre\t13002\tArtiste\t0\t0\t300.00")})
            EXPECT_TRUE(s.lignes.contains(ligne)) << qPrintable(ligne) << "\n" << qPrintable(s.texte);
        EXPECT_EQ(s.erreur.count(attention), 1) << qPrintable(s.erreur);
    }
}

// A name holding C1 controls or bidirectional marks turned what a terminal
// shows of its line: U+009B starts an escape sequence, U+202E shows the rest
// of the line backwards, U+2066 to U+2069 isolate a part of it; other
// invisible characters hide in it.
TEST(NombresImprimes, NoMarkOfAStoredTextReordersOrHidesItsLine)
{
    QString nom = QStringLiteral("Th");
    for (const char16_t marque : {u'\u202e', u'\u202a', u'\u200e', u'\u200f', u'\u061c'})
        nom.append(QChar(marque));
    nom += QStringLiteral("éâtre");
    nom.append(QChar(u'\u009b'));
    nom += QStringLiteral("31m");
    nom.append(QChar(u'\u0080'));
    for (const char16_t marque : {u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200b', u'\ufeff', u'\u202c'})
        nom.append(QChar(marque));
    // Every other invisible character: a word joiner, a soft hyphen, a
    // zero-width joiner, tags (outside the BMP, two UTF-16 units each).
    for (const char32_t invisible : {U'\u2060', U'\u00ad', U'\u200d', U'\U000E0041', U'\U000E007F'})
        nom += QString::fromUcs4(&invisible, 1);
    nom += QStringLiteral("du Port");
    const Dossier dossier(nom);
    const QList<QStringList> commandes = {dossier.taxStatement(), {QStringLiteral("employers"), dossier.d.path()}};
    const QList<SortieDevtool> sorties = lanceDevtools(commandes);
    static const QRegularExpression marques(
        QStringLiteral("[\\x{80}-\\x{9f}\\x{61c}\\x{200b}\\x{200e}\\x{200f}\\x{202a}-\\x{202e}\\x{2066}-\\x{2069}"
                       "\\x{feff}\\x{ad}\\x{200d}\\x{2060}\\x{e0000}-\\x{e007f}]"));
    for (qsizetype i = 0; i < commandes.size(); ++i) {
        SCOPED_TRACE(qPrintable(commandes.at(i).first()));
        const SortieDevtool &s = sorties.at(i);
        ASSERT_EQ(s.code, 0) << qPrintable(s.erreur);
        // Controls show as spaces; the marks, which take no room, are dropped.
        EXPECT_TRUE(s.texte.contains(QStringLiteral("Théâtre 31m du Port\t"))) << qPrintable(s.texte);
        EXPECT_FALSE(s.texte.contains(marques)) << qPrintable(s.texte);
    }
}
