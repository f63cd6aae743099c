// The rights periods written by the new-period assistant and the periods
// window, and the end date they propose.
#include "DossierTdb.h"
#include "DossierTenuAilleurs.h"
#include "QtPrinters.h"

#include "unemployment/GestionPeriodes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Resultat = GestionPeriodes::Resultat;
using Suppression = GestionPeriodes::Suppression;

// Default form: notes "Note", paid leave "12", an empty salary-deductible field that reads as 0,
// and a waiting delay " 7" whose leading space is accepted. The tests check those stored values as
// 12, 0 and 7.
FormulairePeriode formulaire(const QDate &debut, const QDate &fin)
{
    return FormulairePeriode{debut, fin, QStringLiteral("Note"), QStringLiteral("12"), QString(), QStringLiteral(" 7")};
}

} // namespace

// finProposee takes a start, a job label and today's date, while finApresChangementDuDebut takes
// only a start and a label. The expectations pin the resulting lengths for specific dates rather
// than a formula.
TEST(GestionPeriodes, FinsProposees)
{
    const QString artiste = QStringLiteral("Artiste");
    const QString technicien = QStringLiteral("Technicien");
    // With today equal to the start, an Artiste gets exactly one year: 10 March 2024 gives 10
    // March 2025.
    EXPECT_EQ(GestionPeriodes::finProposee(QDate(2024, 3, 10), artiste, QDate(2024, 3, 10)), QDate(2025, 3, 10));
    // After the start is changed, the same Artiste start gives one day less than a year: 9 March
    // 2025.
    EXPECT_EQ(GestionPeriodes::finApresChangementDuDebut(QDate(2024, 3, 10), artiste), QDate(2025, 3, 9));
    // A 31 July 2016 start gives 318 days for an Artiste and 303 for a Technicien, while a 2
    // August 2016 Technicien start gives 364.
    EXPECT_EQ(GestionPeriodes::finApresChangementDuDebut(QDate(2016, 7, 31), artiste), QDate(2016, 7, 31).addDays(318));
    EXPECT_EQ(GestionPeriodes::finApresChangementDuDebut(QDate(2016, 7, 31), technicien),
              QDate(2016, 7, 31).addDays(303));
    EXPECT_EQ(GestionPeriodes::finApresChangementDuDebut(QDate(2016, 8, 2), technicien), QDate(2016, 8, 2).addDays(364));
    // The length of a form's first end is chosen by today, whatever the start.
    EXPECT_EQ(GestionPeriodes::finProposee(QDate(2016, 7, 1), QStringLiteral("Régime Général"), QDate(2016, 7, 31)),
              QDate(2016, 7, 1).addDays(303));
    // Same start of 1 July 2016 with today 31 July: Régime Général gets 303 days and Artiste 318.
    // With today 1 August, Auto Entrepreneur gets 365.
    EXPECT_EQ(GestionPeriodes::finProposee(QDate(2016, 7, 1), artiste, QDate(2016, 7, 31)),
              QDate(2016, 7, 1).addDays(318));
    EXPECT_EQ(GestionPeriodes::finProposee(QDate(2016, 7, 1), QStringLiteral("Auto Entrepreneur"), QDate(2016, 8, 1)),
              QDate(2016, 7, 1).addDays(365));
}

// A count is read by the program's number reader: a whole number of days,
// empty reading 0; any other text is refused in the reader's words, naming
// its field, never read as its leading digits.
TEST(GestionPeriodes, UnCompteSeLitCommeLesAutresNombresSaisis)
{
    // Each case holds the typed text, the field rank, the expected value (or none) and the
    // expected refusal. The messages show rank 0 is paid leave, 1 the salary deductible and 2 the
    // waiting delay.
    const struct {
        const char *texte;
        int rang;
        std::optional<int> valeur;
        const char *refus;
    } cas[] = {
        {"12", 0, 12, nullptr},
        {" 7", 2, 7, nullptr},
        {"+4", 1, 4, nullptr},
        {"", 1, 0, nullptr},
        {"2,0", 0, 2, nullptr},
        {"100 000", 2, 100000, nullptr},
        {"abc", 0, std::nullopt, "« Jours de congés payés » doit être un nombre."},
        {"1x12", 1, std::nullopt, "« Jours de franchise salaires » doit être un nombre."},
        {"12 jours", 2, std::nullopt, "« Délai d'attente » doit être un nombre."},
        // Days are whole: the decimals are dropped, as every count field drops them.
        {"2,5", 0, 2, nullptr},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte);
        Resultat pourquoi = Resultat::Enregistree;
        QString refus;
        // A comma decimal ("2,0" reads 2) and a space group separator ("100 000" reads 100000) are
        // accepted, while trailing words such as "12 jours" make the whole text refused.
        EXPECT_EQ(GestionPeriodes::litLeCompte(QString::fromUtf8(c.texte), c.rang, &pourquoi, &refus), c.valeur);
        EXPECT_EQ(refus, c.refus ? QString::fromUtf8(c.refus) : QString());
        EXPECT_EQ(pourquoi, c.refus ? Resultat::JoursIllisibles : Resultat::Enregistree);
    }
    // Past what a period holds, written in full or with a power of ten, the bounds are said.
    for (const char *texte : {"99999999999", "100001", "1e12", "1e300"}) {
        SCOPED_TRACE(texte);
        Resultat pourquoi = Resultat::Enregistree;
        QString refus;
        // All four texts exceed the 100 000 bound stated in the message checked further down,
        // including the exponent forms. Each yields no value and JoursHorsBornes, and its refusal
        // equals the message built with an empty path.
        EXPECT_EQ(GestionPeriodes::litLeCompte(QString::fromUtf8(texte), 0, &pourquoi, &refus), std::nullopt);
        EXPECT_EQ(pourquoi, Resultat::JoursHorsBornes);
        EXPECT_EQ(refus, GestionPeriodes::message(Resultat::JoursHorsBornes, QString()));
    }
}

// A count that is no whole number is refused by every save, nothing written,
// the first such count named, as the form's field is.
TEST(GestionPeriodes, UnCompteIllisibleNEstJamaisEnregistre)
{
    DossierTdb dossier;
    // The three counts and the end date of period 1 are joined into one string, so the single
    // comparison at the end catches any change to any of them.
    const QString premiere = QStringLiteral("SELECT p_conges || '/' || p_franchise_salaires || '/' || p_attente || '/' "
                                            "|| p_date_fin FROM periodes WHERE p_id = 1;");
    const QString avant = dossier.scalarText(premiere);
    const struct {
        const char *conges, *franchise, *attente;
        int rang;
        const char *message;
    } cas[] = {
        {"abc", "0", "7", 0, "« Jours de congés payés » doit être un nombre."},
        {"3", "1x12", "abc", 1, "« Jours de franchise salaires » doit être un nombre."},
        {"3", "4", "cinq", 2, "« Délai d'attente » doit être un nombre."},
    };
    // The second and third cases have two bad fields each. The expected rank and message are those
    // of the first bad field in form order, e.g. franchise before attente gives rank 1.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.message);
        FormulairePeriode f = formulaire(QDate(2025, 6, 1), QDate(2026, 5, 31));
        f.conges = QString::fromUtf8(c.conges);
        f.franchiseSalaires = QString::fromUtf8(c.franchise);
        f.delaiAttente = QString::fromUtf8(c.attente);
        // All three writers, the assistant, add and modify, refuse the same form before touching
        // the file.
        EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 10, 10), Resultat::JoursIllisibles);
        EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), f), Resultat::JoursIllisibles);
        EXPECT_EQ(GestionPeriodes::modifie(dossier.path(), 1, f), Resultat::JoursIllisibles);
        EXPECT_EQ(GestionPeriodes::compteRefuse(f), c.rang);
        EXPECT_EQ(GestionPeriodes::message(Resultat::JoursIllisibles, dossier.path(), f), QString::fromUtf8(c.message));
    }
    // Still one period, rate still 0 and period 1 unchanged: a refused form wrote nothing, not
    // even the profile.
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 0.0);
    EXPECT_EQ(dossier.scalarText(premiere), avant);
}

TEST(GestionPeriodes, AssistantCreeLaPeriodeEtMetLeProfilAJour)
{
    DossierTdb dossier;
    const FormulairePeriode f = formulaire(QDate(2025, 1, 1), QDate(2025, 12, 31));
    // The last two numbers end up in u_srj_valide and u_taux_valide: 0 stays 0, and 57.456 is
    // stored as 57.46, rounded to the cent.
    EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 0, 57.456), Resultat::Enregistree);
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 2);
    // The label is built from the two dates in dd/MM/yyyy form.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = 2;")),
              QStringLiteral("Période du 01/01/2025 au 31/12/2025"));
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_notes FROM periodes WHERE p_id = 2;")),
              QStringLiteral("Note"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT p_conges FROM periodes WHERE p_id = 2;")), 12);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT p_franchise_salaires FROM periodes WHERE p_id = 2;")), 0);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT p_attente FROM periodes WHERE p_id = 2;")), 7);
    // The dossier start on the profile takes the new period's start, stored in the same text form
    // as other dates.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT u_date_debut_dossier FROM utilisateur;")),
              QStringLiteral("2025-01-01 00:00:00.000"));
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 57.46);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_srj_valide FROM utilisateur;")), 0.0);
    // The new period does not become the current one.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT u_periode_en_cours FROM utilisateur;")), 1);

    // The same dates again: nothing inserted, the profile still follows.
    EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 80, 60), Resultat::Existe);
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 2);
    // Although the period already existed and Existe was returned, the rate moved from 57.46 to
    // the 60 passed in.
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 60.0);
    EXPECT_EQ(GestionPeriodes::message(Resultat::Existe, dossier.path()), QStringLiteral("Cette période existe déjà."));

    // The switch off leaves the profile alone.
    EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), formulaire(QDate(2026, 1, 1), QDate(2026, 6, 1)),
                                                   false, 1, 1),
              Resultat::Enregistree);
    // With the switch off, the 1 passed as rate is ignored and the rate stays at 60.
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 60.0);
}

TEST(GestionPeriodes, AssistantNEcritRienQuandLeProfilNePeutPasSuivre)
{
    DossierTdb dossier;
    // A profile the update cannot reach.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_id = 2;"));
    // The user row now has id 2, so the profile update the assistant makes finds no row to change.
    const double tauxAvant = dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;"));
    for (const FormulairePeriode &f : {formulaire(QDate(2025, 1, 1), QDate(2025, 12, 31)),
                                       // the dates of the existing period: the profile alone was to be written
                                       formulaire(QDate(2024, 1, 1), QDate(2024, 12, 31))}) {
        // Both a new span and the dates of period 1 give EchecProfil. The count stays 1 and the
        // rate unchanged, so the period insert is not kept when the profile cannot be written.
        EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 80, 60), Resultat::EchecProfil)
            << f.debut.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);
        EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), tauxAvant);
    }
    EXPECT_EQ(GestionPeriodes::message(Resultat::EchecProfil, dossier.path()),
              QStringLiteral("Le profil n'a pas pu être mis à jour : rien n'a été enregistré."));
    // The switch off does not touch the profile: the period is written.
    EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), formulaire(QDate(2025, 1, 1), QDate(2025, 12, 31)),
                                                   false, 80, 60),
              Resultat::Enregistree);
    // The same new span is written once the profile is left out.
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 2);
}

TEST(GestionPeriodes, UneFinAvantLeDebutEstRefusee)
{
    DossierTdb dossier;
    const FormulairePeriode f = formulaire(QDate(2025, 6, 1), QDate(2025, 5, 31));
    // A fin one day before debut is refused by all three writers alike.
    EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 10, 10), Resultat::FinAvantDebut);
    EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), f), Resultat::FinAvantDebut);
    EXPECT_EQ(GestionPeriodes::modifie(dossier.path(), 1, f), Resultat::FinAvantDebut);
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 0.0);
    // Period 1 still ends on 31 December 2024, so modifie wrote nothing.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_date_fin FROM periodes WHERE p_id = 1;")),
              QStringLiteral("2024-12-31 00:00:00.000"));
    EXPECT_EQ(GestionPeriodes::message(Resultat::FinAvantDebut, dossier.path()),
              QStringLiteral("La date de fin doit être postérieure ou égale à la date de début."));
    // A period of one day is fine.
    EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), formulaire(QDate(2025, 6, 1), QDate(2025, 6, 1))),
              Resultat::Enregistree);
}

TEST(GestionPeriodes, DesJoursQuAucunePeriodeNeCompteSontRefuses)
{
    // Past them the dossier would no longer open; at their bounds it does.
    DossierTdb dossier;
    const QString premiere = QStringLiteral("SELECT p_conges || '/' || p_franchise_salaires || '/' || p_attente || '/' "
                                            "|| p_date_fin FROM periodes WHERE p_id = 1;");
    const QString avant = dossier.scalarText(premiere);
    const auto avec = [](const char *conges, const char *franchise, const char *attente) {
        FormulairePeriode f = formulaire(QDate(2025, 6, 1), QDate(2026, 5, 31));
        f.conges = QString::fromUtf8(conges);
        f.franchiseSalaires = QString::fromUtf8(franchise);
        f.delaiAttente = QString::fromUtf8(attente);
        return f;
    };
    // Each case breaks one bound: 100001 is one past 100 000, 2147483648 is one past the largest
    // 32-bit int, and -1 is below 0.
    for (const FormulairePeriode &f : {avec("100001", "0", "7"), avec("0", "2147483648", "7"), avec("0", "0", "-1")}) {
        SCOPED_TRACE(qPrintable(f.conges + QLatin1Char('/') + f.franchiseSalaires + QLatin1Char('/') + f.delaiAttente));
        EXPECT_EQ(GestionPeriodes::creeDepuisAssistant(dossier.path(), f, true, 10, 10), Resultat::JoursHorsBornes);
        EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), f), Resultat::JoursHorsBornes);
        EXPECT_EQ(GestionPeriodes::modifie(dossier.path(), 1, f), Resultat::JoursHorsBornes);
    }
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);
    EXPECT_EQ(dossier.scalarDouble(QStringLiteral("SELECT u_taux_valide FROM utilisateur;")), 0.0);
    EXPECT_EQ(dossier.scalarText(premiere), avant);
    EXPECT_EQ(GestionPeriodes::message(Resultat::JoursHorsBornes, dossier.path()),
              QStringLiteral("Les jours de congés payés, les jours de franchise salaires et le délai d'attente "
                             "doivent être compris entre 0 et 100\u202f000."));
    // Both 100000 values sit exactly on the upper bound and are accepted.
    EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), avec("100000", "0", "100000")), Resultat::Enregistree);
}

TEST(GestionPeriodes, FenetreAjouteModifieSupprime)
{
    DossierTdb dossier;
    // Period 1 (2024, current) and this 2023 period now both exist.
    const int autre = dossier.ajoutePeriode(QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("Ancienne"));

    // Adding the dates of an existing period is refused; changing to them is not.
    EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), formulaire(QDate(2023, 1, 1), QDate(2023, 12, 31))),
              Resultat::Existe);
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 2);
    // The label is changed first so the next check proves modifie rebuilds it from the dates.
    dossier.exec(QStringLiteral("UPDATE periodes SET p_libelle = 'étendue (année blanche)' WHERE p_id = ?;"), {autre});
    // Moving to the dates of period 1 is accepted even though they duplicate an existing period.
    EXPECT_EQ(GestionPeriodes::modifie(dossier.path(), autre, formulaire(QDate(2024, 1, 1), QDate(2024, 12, 31))),
              Resultat::Enregistree);
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT p_libelle FROM periodes WHERE p_id = ?;"), {autre}),
              QStringLiteral("Période du 01/01/2024 au 31/12/2024"));
    // No period has id 99, so modify reports a plain failure.
    EXPECT_EQ(GestionPeriodes::modifie(dossier.path(), 99, formulaire(QDate(2024, 1, 1), QDate(2024, 2, 1))),
              Resultat::Echec);

    // Period 1 is refused because the profile names it as current.
    EXPECT_EQ(GestionPeriodes::supprime(dossier.path(), 1), Suppression::EnCours);
    EXPECT_EQ(GestionPeriodes::message(Suppression::EnCours, dossier.path()),
              QStringLiteral("Cette période est en cours d'utilisation, vous ne pouvez pas la supprimer."));
    EXPECT_EQ(GestionPeriodes::supprime(dossier.path(), autre), Suppression::Supprimee);
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);

    // The only period left, when the profile names none.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = 0;"));
    // Period 1 is no longer current, but as the only period left it is still kept.
    EXPECT_EQ(GestionPeriodes::supprime(dossier.path(), 1), Suppression::Derniere);
    EXPECT_EQ(GestionPeriodes::message(Suppression::Derniere, dossier.path()),
              QStringLiteral("Au moins une période doit être active."));
    EXPECT_EQ(dossier.compte(QStringLiteral("periodes")), 1);

    // Another program writing to the dossier: the failure says so.
    const DossierTenuAilleurs autreProgramme(dossier.path(), DossierTenuAilleurs::Verrou::Reserve);
    // Asserted so the failure below can only come from the lock held by the other program.
    ASSERT_TRUE(autreProgramme.tenu());
    EXPECT_EQ(GestionPeriodes::ajoute(dossier.path(), formulaire(QDate(2027, 1, 1), QDate(2027, 6, 1))),
              Resultat::Echec);
    EXPECT_EQ(GestionPeriodes::message(Resultat::Echec, dossier.path()),
              QStringLiteral("L'enregistrement a échoué : le dossier est utilisé par un autre programme. Rien n'a été "
                             "modifié."));
}
