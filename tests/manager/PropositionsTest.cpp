// Quotes: saving, the list and its amounts, statuses and deletion.
#include "ManagerFixture.h"

#include "manager/QuoteStatus.h"

#include <cmath>
#include <functional>
#include <limits>

// Adds a group with three items: Concert at 1000 flat, Musicien at 100 per person and Sonorisation
// légère at 250 flat.
class Propositions : public ManagerFixture {
protected:
    int concerts = groupe(QStringLiteral("Concerts"));
    int concert = prestation(concerts, QStringLiteral("Concert"), 1000);
    int musicien = prestation(concerts, QStringLiteral("Musicien"), 100, true);
    int sono = prestation(concerts, QStringLiteral("Sonorisation légère"), 250);

    PropositionsLibelles propositions{db};

    // Counts a quote's stored lines straight from the table, without going through the module.
    int lignes(int id) { return dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositions WHERE p_libelle_id = ?;"), {id}); }
    // Reads the raw status code, so the tests compare against QuoteStatus codes and not popup
    // indexes.
    int statut(int id) { return dossier.scalarInt(QStringLiteral("SELECT pl_statut FROM propositionslibelles WHERE pl_id = ?;"), {id}); }
};

// Concert plus 4 musicians make 1400. Adding 200 of charges gives 1600, and 10 % off leaves 1440
// to pay.
TEST_F(Propositions, SavingWritesTheHeaderAndItsLines)
{
    PropositionAEnregistrer p = proposition(QStringLiteral("Mariage Durand"), {concert, musicien});
    p.lignes[1].personnes = 4;
    p.chargesMontant = 200;
    p.chargesAjoutees = true;
    p.remiseActive = true;
    p.remiseId = dixPourCent;
    p.heureDonnee = false;
    const int id = enregistre(p);

    // The date is stored at midnight. The flags read 0 for the hour (not given), 1 for the
    // duration and 0 for added charges, and a new quote has status 0.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT pl_date || '|' || pl_heure || '|' || pl_duree || '|' || "
                                                "pl_heure_flag || pl_duree_flag || pl_charges_flag || '|' || "
                                                "pl_statut FROM propositionslibelles WHERE pl_id = ?;"),
                                 {id}),
              QStringLiteral("2024-05-07 00:00:00.000|20:00:00|04:00:00|010|0"));
    // Each line repeats the quote's discount id (3) and delay id (3) next to its own item, persons
    // and date, listed in insertion order.
    EXPECT_EQ(dossier.scalarText(QStringLiteral("SELECT group_concat(p_prestationtype_id || ':' || p_remise_id || ':' "
                                                "|| p_delai_id || ':' || p_nbre_personnes || ':' || p_date, ' ') "
                                                "FROM (SELECT * FROM propositions WHERE p_libelle_id = ? ORDER BY p_id);"),
                                 {id}),
              QStringLiteral("%1:3:3:1:2024-06-06 00:00:00.000 %2:3:3:4:2024-06-06 00:00:00.000")
                  .arg(concert)
                  .arg(musicien));

    const PropositionLue lue = propositions.lis(id);
    ASSERT_EQ(lue.lignes.size(), 2);
    EXPECT_DOUBLE_EQ(lue.lignes[1].montant(), 400);
    EXPECT_FALSE(lue.enTete->heureDonnee);
    EXPECT_TRUE(lue.enTete->dureeDonnee);
    EXPECT_EQ(lue.enTete->duree, QTime(4, 0));
    EXPECT_DOUBLE_EQ(lue.montants().aRegler, (1400 + 200) * 0.9);
}

TEST_F(Propositions, TheDiscountSwitchOffStoresNoDiscount)
{
    PropositionAEnregistrer p = proposition(QStringLiteral("Sans remise"), {concert});
    p.remiseId = dixPourCent;
    p.remiseActive = false;
    const int id = enregistre(p);
    // With the switch off, the stored discount id is 1 whatever remiseId held, and nothing comes
    // off the 1000.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT p_remise_id FROM propositions WHERE p_libelle_id = ?;"), {id}), 1);
    EXPECT_DOUBLE_EQ(propositions.montants(id).aRegler, 1000);
}

// Saving under a wording that already exists keeps the id, so the event row pointing at it stays
// valid. The save replaces the lines and header fields and resets the status to written.
TEST_F(Propositions, SavingTheSameWordingUpdatesInPlaceAndKeepsTheEventLink)
{
    const int id = enregistre(proposition(QStringLiteral("Gala"), {concert, sono}));
    ASSERT_TRUE(propositions.changeStatut(id, QuoteStatus::Acceptee));
    dossier.exec(QStringLiteral("INSERT INTO evenements (e_nom, e_proposition_id) VALUES ('Gala', ?);"), {id});

    PropositionAEnregistrer p = proposition(QStringLiteral("Gala"), {musicien});
    p.commune = QStringLiteral("Agde");
    EXPECT_EQ(enregistre(p), id);
    EXPECT_EQ(statut(id), QuoteStatus::Redigee);
    EXPECT_EQ(lignes(id), 1);
    EXPECT_EQ(propositions.enTete(id)->commune, QStringLiteral("Agde"));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 1);
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositions;")), 1);

    // Another wording is another quote; the first stays as it was.
    EXPECT_NE(enregistre(proposition(QStringLiteral("Gala 2"), {concert})), id);
    EXPECT_EQ(lignes(id), 1);
}

// Once invoiced, a quote refuses both a new save under its wording and a status change, each
// reported through an informative panel. supprime still removes the quote and its lines.
TEST_F(Propositions, AnInvoicedQuoteIsNeverReplaced)
{
    const int id = enregistre(proposition(QStringLiteral("Facturée"), {concert}));
    ASSERT_TRUE(propositions.changeStatut(id, QuoteStatus::Facturee));

    const ResultatManager r = propositions.enregistre(proposition(QStringLiteral("Facturée"), {sono, sono}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.panneauInformatif);
    EXPECT_EQ(r.titre, QStringLiteral("Propositions"));
    EXPECT_EQ(r.message, QStringLiteral("Selon la loi, une proposition facturée ainsi que la facture associée, ne "
                                        "peuvent pas être modifiées."));
    EXPECT_EQ(r.bouton, QStringLiteral("Ok"));
    EXPECT_EQ(lignes(id), 1);
    EXPECT_EQ(statut(id), QuoteStatus::Facturee);

    // Nor given another status; it may still be deleted.
    EXPECT_TRUE(propositions.changeStatut(id, QuoteStatus::Acceptee).panneauInformatif);
    // The refused change leaves the invoiced code in place.
    EXPECT_EQ(statut(id), QuoteStatus::Facturee);
    EXPECT_TRUE(propositions.supprime(id));
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositions;")), 0);
}

// Every case starts from a valid two-line quote that reuses the wording "Existante". A save that
// got through would therefore replace that quote's single line, so a line count still at 1 shows
// nothing was written.
TEST_F(Propositions, BadInputIsRefusedAndNothingIsWritten)
{
    const int existante = enregistre(proposition(QStringLiteral("Existante"), {concert}));
    const int prestationSansGroupe = prestation(groupe(QStringLiteral("Éphémère")), QStringLiteral("Orpheline"), 10);
    dossier.exec(QStringLiteral("DELETE FROM prestations WHERE p_libelle = 'Éphémère';"));

    struct Cas {
        const char *nom;
        std::function<void(PropositionAEnregistrer &)> change;
        const char *message;
    };
    const QString reference = QStringLiteral("La ligne %1 fait référence à un élément qui n'existe plus.");
    const Cas cas[] = {
        {"no wording", [](auto &p) { p.libelle.clear(); }, "Un libellé ainsi qu'au moins un élément sont nécessaires."},
        {"no line", [](auto &p) { p.lignes.clear(); }, "Un libellé ainsi qu'au moins un élément sont nécessaires."},
        {"charges not a number", [](auto &p) { p.chargesMontant = std::nan(""); }, "« Charges » doit être un nombre."},
        // Charges past any amount: the dossier would no longer open.
        {"charges past any amount", [](auto &p) { p.chargesMontant = 1000000000.01; }, "« Charges » est trop grand."},
        {"charges too large to read", [](auto &p) { p.chargesMontant = -std::numeric_limits<double>::infinity(); },
         "« Charges » est trop grand."},
        {"item gone", [](auto &p) { p.lignes[1].prestationId = 999; }, "2"},
        {"item of a deleted group", [&](auto &p) { p.lignes[0].prestationId = prestationSansGroupe; }, "1"},
        {"employer gone", [](auto &p) { p.employeurId = 999; }, "1"},
        {"delay gone", [](auto &p) { p.delaiId = 999; }, "1"},
        {"discount gone", [](auto &p) { p.remiseActive = true; p.remiseId = 999; }, "1"},
        // Persons no show holds: the dossier would no longer open.
        {"persons past the bound", [](auto &p) { p.lignes[1].personnes = 100001; },
         "« Nombre de personnes » ne peut pas dépasser 100\u202f000."},
        {"negative persons", [](auto &p) { p.lignes[0].personnes = -2; },
         "« Nombre de personnes » ne peut pas être négatif."},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PropositionAEnregistrer p = proposition(QStringLiteral("Existante"), {concert, sono});
        c.change(p);
        const ResultatManager r = propositions.enregistre(p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.titre, QStringLiteral("Proposition"));
        const QString attendu = QString::fromUtf8(c.message);
        // Picks the line-reference text or the full message by the length of the expected message.
        EXPECT_EQ(r.message, attendu.size() == 1 ? reference.arg(attendu) : attendu);
        EXPECT_EQ(lignes(existante), 1);
    }
    // Only the one quote header remains.
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM propositionslibelles;")), 1);
}

// A trigger aborts the insert of any line with 99 persons, and the second line has 99. Whatever
// the save wrote before the trigger fired must not remain: the status, the commune and the old
// Concert line all stay as they were.
TEST_F(Propositions, AFailedSaveLeavesTheQuoteAsItWas)
{
    const int id = enregistre(proposition(QStringLiteral("Fragile"), {concert}));
    ASSERT_TRUE(propositions.changeStatut(id, QuoteStatus::Envoyee));
    dossier.exec(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON propositions WHEN NEW.p_nbre_personnes = 99 "
                                "BEGIN SELECT RAISE(ABORT, 'refus'); END;"));
    PropositionAEnregistrer p = proposition(QStringLiteral("Fragile"), {sono, sono});
    p.commune = QStringLiteral("Ailleurs");
    p.lignes[1].personnes = 99;

    const ResultatManager r = propositions.enregistre(p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("L'enregistrement a échoué : le dossier n'a pas été modifié."));
    EXPECT_EQ(statut(id), QuoteStatus::Envoyee);
    EXPECT_EQ(propositions.enTete(id)->commune, QStringLiteral("Sète"));
    EXPECT_EQ(propositions.lis(id).lignes.value(0).prestationId, concert);
    EXPECT_EQ(lignes(id), 1);
}

// b-fête is 1000 + 200 added − 10 % = 1080. Bal is 3 musicians = 300 and is then refused. Été is
// 1000.
TEST_F(Propositions, TheListShowsEveryQuoteByWordingWithItsAmountToPay)
{
    PropositionAEnregistrer a = proposition(QStringLiteral("b-fête"), {concert});
    a.chargesMontant = 200;
    a.chargesAjoutees = true;
    a.remiseActive = true;
    a.remiseId = dixPourCent;
    const int idA = enregistre(a);
    PropositionAEnregistrer b = proposition(QStringLiteral("Bal"), {musicien});
    b.lignes[0].personnes = 3;
    const int idB = enregistre(b);
    enregistre(proposition(QStringLiteral("Été"), {concert}));
    ASSERT_TRUE(propositions.changeStatut(idB, QuoteStatus::Refusee));

    const QList<LigneDeListeDePropositions> liste = propositions.liste();
    ASSERT_EQ(liste.size(), 3);
    // SQLite's byte order: capitals, then small letters, then accented initials.
    EXPECT_EQ(liste[0].libelle, QStringLiteral("Bal"));
    EXPECT_EQ(liste[1].libelle, QStringLiteral("b-fête"));
    EXPECT_EQ(liste[2].libelle, QStringLiteral("Été"));
    EXPECT_DOUBLE_EQ(liste[0].montant, 300);
    EXPECT_EQ(liste[0].statut, QuoteStatus::Refusee);
    // The list, the editor and the printouts agree: 1200 - 10 %.
    EXPECT_DOUBLE_EQ(liste[1].montant, 1080);
    // montants gives the same figure as the list.
    EXPECT_DOUBLE_EQ(propositions.montants(idA).aRegler, 1080);
    EXPECT_EQ(liste[1].employeur, QStringLiteral("Inconnu"));
    EXPECT_EQ(liste[1].date, QDate(2024, 5, 7));
}

// Concert and Sonorisation make 1250, plus 100 added: 1350.
TEST_F(Propositions, LinesThatNoLongerReadDropOutOfTheAmount)
{
    PropositionAEnregistrer p = proposition(QStringLiteral("Deux remises"), {concert, sono});
    p.chargesMontant = 100;
    p.chargesAjoutees = true;
    const int id = enregistre(p);
    // Lines written by an older version may carry different discounts: the last one counts.
    dossier.exec(QStringLiteral("UPDATE propositions SET p_remise_id = ? WHERE p_id = (SELECT MIN(p_id) FROM propositions);"),
                 {deuxCentsEuros});
    // The last line carries the 10 % discount, so 135 comes off 1350.
    dossier.exec(QStringLiteral("UPDATE propositions SET p_remise_id = ? WHERE p_id = (SELECT MAX(p_id) FROM propositions);"),
                 {dixPourCent});
    EXPECT_DOUBLE_EQ(propositions.montants(id).aRegler, 1350 - 135);

    // With the 10 % discount row gone, the line that referred to it drops out. What remains is
    // 1000 + 100, and the first line's 200 € comes off.
    dossier.exec(QStringLiteral("DELETE FROM remises WHERE r_id = ?;"), {dixPourCent});
    EXPECT_DOUBLE_EQ(propositions.montants(id).aRegler, 1100 - 200);
    // Deleting the employer makes every line unreadable, leaving only the added charges. The list
    // then shows an empty employer name.
    dossier.exec(QStringLiteral("DELETE FROM employeurs WHERE e_id = 1;"));
    EXPECT_DOUBLE_EQ(propositions.montants(id).aRegler, 100);  // no line: the added charges
    EXPECT_TRUE(propositions.lis(id).lignes.isEmpty());
    EXPECT_EQ(propositions.liste().value(0).employeur, QStringLiteral(""));
}

// The ids are pinned to 1 and 11 because the event row names 11 directly. Quote 1 must stay
// deletable while 11 is linked, so a link to 11 must not block 1.
TEST_F(Propositions, AQuoteLinkedToAnEventIsNotDeleted)
{
    const int un = enregistre(proposition(QStringLiteral("Un"), {concert}));
    for (int i = 0; i < 9; ++i)
        enregistre(proposition(QStringLiteral("Autre %1").arg(i), {sono}));
    const int onze = enregistre(proposition(QStringLiteral("Onze"), {concert, sono}));
    ASSERT_EQ(un, 1);
    ASSERT_EQ(onze, 11);
    dossier.exec(QStringLiteral("INSERT INTO evenements (e_nom, e_proposition_id) VALUES ('Soirée', 11);"));

    const ResultatManager refus = propositions.supprime(onze);
    EXPECT_FALSE(refus.ok);
    EXPECT_EQ(refus.titre, QStringLiteral("Gestion des Propositions"));
    EXPECT_EQ(refus.message,
              QStringLiteral("Cette proposition ne peut pas être supprimée tant qu'elle est liée à un événement."));
    EXPECT_EQ(lignes(onze), 2);

    // Deleting removes the lines and the header, after which enTete returns an empty value.
    EXPECT_TRUE(propositions.supprime(un));
    EXPECT_EQ(lignes(un), 0);
    EXPECT_FALSE(propositions.enTete(un));
}

// Walks popup indexes 0 to 3, whose codes are 0, 2, 1 and -1, then index 4, which is code 3
// (invoiced). The later change back to 0 is refused because an invoiced quote keeps its status.
TEST_F(Propositions, StatusesAreWrittenAsCodes)
{
    const int id = enregistre(proposition(QStringLiteral("Statuts"), {concert}));
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(propositions.changeStatut(id, QuoteStatus::codePourIndex(index)));
        EXPECT_EQ(statut(id), QuoteStatus::codePourIndex(index));
    }
    EXPECT_TRUE(propositions.changeStatut(id, QuoteStatus::codePourIndex(4)));
    EXPECT_EQ(statut(id), 3);
    EXPECT_FALSE(propositions.changeStatut(id, 0));
}
