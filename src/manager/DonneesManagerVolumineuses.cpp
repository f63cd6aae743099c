/*
 * Fills an existing dossier with generated manager rows, all inside one transaction. refus first
 * checks that every date to be written fits the dossier's range. ajoute then tops up the catalogue
 * and discounts, adds the quotes with their lines, six structures and thirty employees whose lists
 * point at each other, and the events with their payment rows. Every random choice comes from one
 * Aleas stream, drawn in a fixed order, so adding or moving a draw changes every row after it.
 */
#include "manager/DonneesManagerVolumineuses.h"

#include "base/Functions.h"
#include "base/Saisie.h"
#include "base/Sqlite.h"
#include "manager/ListeIds.h"
#include "manager/QuoteStatus.h"

#include <QList>

#include <cmath>

namespace {

// splitmix64, as the big dossier's own generator: the same sequence everywhere.
class Aleas {
public:
    explicit Aleas(quint64 graine) : etat_(graine) {}
    // Each call advances the counter by a fixed step and mixes it with shifts and multiplications
    // that wrap modulo 2^64, as unsigned arithmetic does.
    quint64 suivant()
    {
        etat_ += 0x9E3779B97F4A7C15ULL;
        quint64 z = etat_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A value from bas to haut, both included: entre(1, 6) takes the draw modulo 6 and adds 1.
    // haut must not be below bas.
    int entre(int bas, int haut) { return bas + int(suivant() % quint64(haut - bas + 1)); }
    // True for pourcent of the values 1 to 100: chance(20) holds when entre gives 1 to 20,
    // chance(0) never holds and chance(100) always does.
    bool chance(int pourcent) { return entre(1, 100) <= pourcent; }
    template <typename T> const T &parmi(const QList<T> &liste) { return liste[entre(0, int(liste.size()) - 1)]; }

private:
    quint64 etat_;
};

// The quotes' days around the day of the rows; their lines fall up to the
// longest delay after them.
constexpr int joursDePropositions = 5 * 365;
constexpr int joursDEvenements = 3 * 365;
constexpr int delaiLePlusLong = 90;

const char *groupes[] = {"Spectacles de rue", "Ateliers", "Musique de chambre", "Location de matériel"};
const char *prestations[] = {"Parade", "Échassiers", "Jonglerie", "Atelier cirque", "Atelier théâtre",
                             "Quatuor", "Duo piano", "Sonorisation", "Scène mobile", "Projecteurs"};
const char *villes[] = {"Montpellier", "Sète", "Nîmes", "Lyon", "Paris", "Avignon", "Arles", "Toulouse"};
// Employee i takes prenoms[i % 10] and noms[i % 15]. Since 30 is the least common multiple of 10
// and 15, the thirty employees get thirty different pairs.
const char *prenoms[] = {"Camille", "Léa", "Hugo", "Manon", "Lucas", "Inès", "Jules", "Chloé", "Louis", "Zoé"};
const char *noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy",
                      "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia"};
const char *fonctions[] = {"Musicien", "Comédien", "Régisseur", "Danseur", "Technicien son"};
const char *nomsStructures[] = {"Fanfare du Sud", "Compagnie des Échasses", "Quatuor Lumière",
                                "Les Tréteaux", "Trio Jazz", "Équipe technique"};

} // namespace

QString DonneesManagerVolumineuses::refus(const Options &options)
{
    if (!options.aujourdhui.isValid())
        return QStringLiteral("Le jour des données n'est pas une date.");
    // The oldest date comes from the quotes, five years back, because the events reach back only
    // three. So premier is 1825 days before aujourdhui and dernier is 90 days after it, the latest
    // possible line date.
    const QDate premier = options.aujourdhui.addDays(-qMax(joursDePropositions, joursDEvenements));
    const QDate dernier = options.aujourdhui.addDays(delaiLePlusLong);
    // If both ends lie inside the dossier's range, every date between them does too.
    if (premier >= saisie::premierJour() && dernier <= saisie::dernierJour())
        return QString();
    return QStringLiteral("Un dossier tient les dates du %1 au %2 : des propositions et des événements datés du %3 "
                          "au %4 n'y tiendraient pas. Choisissez un autre jour.")
        .arg(Functions::dateAffichee(saisie::premierJour()), Functions::dateAffichee(saisie::dernierJour()),
             Functions::dateAffichee(premier), Functions::dateAffichee(dernier));
}

ResultatManager DonneesManagerVolumineuses::ajoute(const QString &path, const Options &options)
{
    if (const QString pourquoi = refus(options); !pourquoi.isEmpty())
        return ResultatManager::alerte(QStringLiteral("Manager"), pourquoi);
    const auto echec = [&path] {
        return ResultatManager::alerte(QStringLiteral("Manager"), textesmanager::echecEcriture(path));
    };
    // Without the quote headers' table, the file is not a dossier that this code can fill.
    sql::Connection db(path, sql::OpenMode::ReadWrite);
    if (!db.isOpen() || !db.hasTable(QStringLiteral("propositionslibelles")))
        return echec();
    Aleas aleas(options.graine);
    sql::Transaction transaction(db);
    if (!transaction.isActive())
        return echec();
    // ok turns false at the first failed statement and stays false. From then on, && skips
    // db.exec, and the final check refuses to commit.
    bool ok = true;
    const auto exec = [&](const QString &texte, const std::vector<sql::Arg> &valeurs) {
        ok = ok && db.exec(texte, valeurs);
        return db.lastInsertRowId();
    };

    // The catalogue, to 8 groups and 40 items.
    for (int i = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestations;")), g = 0; i < 8; ++i, ++g)
        exec(QStringLiteral("INSERT INTO prestations (p_libelle) VALUES (?);"), {QString::fromUtf8(groupes[g % 4])});
    const QList<int> groupesIds = db.columnInts(QStringLiteral("SELECT p_id FROM prestations ORDER BY p_id;"));
    // Topped up from the current count to 40. Item i = 12 is named from prestations[2] plus i + 1
    // padded to two digits, giving "Jonglerie 13". It goes to group groupesIds[i % groups], costs
    // 100 to 3000 in steps of 10, and is priced per person one time in five.
    for (int i = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM prestationstypes;")); i < 40; ++i) {
        const QString libelle =
            QStringLiteral("%1 %2").arg(QString::fromUtf8(prestations[i % 10])).arg(i + 1, 2, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO prestationstypes (pt_prestation_id, pt_libelle, pt_montant, pt_note, "
                            "pt_par_personne) VALUES (?, ?, ?, ?, ?);"),
             {groupesIds[i % groupesIds.size()], libelle, double(aleas.entre(10, 300) * 10),
              QStringLiteral("Durée %1 h").arg(aleas.entre(1, 4)), aleas.chance(20) ? 1 : 0});
    }
    // Six discounts besides "Aucune remise".
    for (int i = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM remises WHERE r_id != 1;")); i < 6; ++i)
        exec(QStringLiteral("INSERT INTO remises (r_montant, r_type, r_note) VALUES (?, ?, '');"),
             {double(25 + 5 * i), i % 2});

    const QList<int> items = db.columnInts(
        QStringLiteral("SELECT pt_id FROM prestationstypes JOIN prestations ON pt_prestation_id = p_id;"));
    // Row 1 is the no-discount row. It is kept out here so that a quote with a discount draws a
    // real one.
    const QList<int> remises = db.columnInts(QStringLiteral("SELECT r_id FROM remises WHERE r_id != 1;"));
    const QList<int> delais = db.columnInts(QStringLiteral("SELECT d_id FROM delais;"));
    const QList<int> employeurs = db.columnInts(QStringLiteral("SELECT e_id FROM employeurs;"));
    // With no item, delay or employer, no line could be linked, so the function returns before the
    // commit.
    if (items.isEmpty() || delais.isEmpty() || employeurs.isEmpty())
        return echec();
    const QList<int> statuts{QuoteStatus::Redigee, QuoteStatus::Envoyee, QuoteStatus::Acceptee,
                             QuoteStatus::Refusee, QuoteStatus::Facturee};

    // Quotes over the last five years.
    QList<qint64> propositions;
    // Each quote gets a day up to five years back, plus an employer and a town drawn once and
    // shared by its header and its lines, as in "Proposition 0042 Sète".
    for (int n = 1; n <= options.propositions; ++n) {
        const QDate date = options.aujourdhui.addDays(-aleas.entre(0, joursDePropositions));
        const int employeur = aleas.parmi(employeurs);
        const QString ville = QString::fromUtf8(villes[aleas.entre(0, 7)]);
        const qint64 id = exec(
            QStringLiteral("INSERT INTO propositionslibelles (pl_libelle, pl_employeur_id, pl_date, pl_statut, "
                           "pl_commune, pl_heure, pl_heure_flag, pl_duree, pl_duree_flag, pl_charges_montant, "
                           "pl_charges_flag, pl_qualite) VALUES (?, ?, ?, ?, ?, '20:00:00', 1, '04:00:00', 1, ?, ?, ?);"),
            {QStringLiteral("Proposition %1 %2").arg(n, 4, 10, QLatin1Char('0')).arg(ville), employeur, date,
             aleas.parmi(statuts), ville, double(aleas.entre(0, 50) * 10), aleas.entre(0, 1), aleas.entre(1, 5)});
        propositions.append(id);
        // Three quotes in five keep row 1. The discount and the delay are drawn once, so every
        // line of a quote shares them.
        const int remise = aleas.chance(60) ? 1 : aleas.parmi(remises);
        const int delai = aleas.parmi(delais);
        // Lines fall 7 to 90 days after the quote; that upper bound is the one refus checked.
        for (int l = 0; l < options.lignesParProposition; ++l)
            exec(QStringLiteral("INSERT INTO propositions (p_libelle_id, p_employeur_id, p_remise_id, "
                                "p_prestationtype_id, p_delai_id, p_date, p_nbre_personnes) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?);"),
                 {id, employeur, remise, aleas.parmi(items), delai, date.addDays(aleas.entre(7, delaiLePlusLong)),
                  aleas.entre(1, 6)});
    }

    // Thirty employees in six structures, both lists mirrored.
    QList<qint64> structures;
    for (const char *nom : nomsStructures)
        structures.append(exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES (?, '');"),
                               {QString::fromUtf8(nom)}));
    // Maps each structure id to its employees as they are added; the lists are written back
    // afterwards so both sides of the link agree.
    QHash<qint64, QString> membres;
    for (int i = 0; i < 30; ++i) {
        QString appartenances;
        const int combien = aleas.entre(1, 2);
        for (int k = 0; k < combien; ++k)
            appartenances = listeids::ajoute(appartenances, aleas.parmi(structures));
        // Birth days stop at 28, so every month gives a valid date.
        const qint64 id = exec(
            QStringLiteral("INSERT INTO employes (e_structures, e_prenom, e_nom, e_adresse, e_code_postal, e_ville, "
                           "e_dob, e_lieu_naissance, e_nir, e_fonction) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            {appartenances, QString::fromUtf8(prenoms[i % 10]), QString::fromUtf8(noms[i % 15]),
             QStringLiteral("%1 rue des Arts").arg(i + 1), QStringLiteral("34000"), QStringLiteral("Montpellier"),
             QDate(1970 + aleas.entre(0, 30), aleas.entre(1, 12), aleas.entre(1, 28)), QStringLiteral("Montpellier"),
             QStringLiteral(""), QString::fromUtf8(fonctions[aleas.entre(0, 4)])});
        for (qint64 s : listeids::ids(appartenances))
            membres[s] = listeids::ajoute(membres.value(s), id);
    }
    for (qint64 s : structures)
        exec(QStringLiteral("UPDATE structures SET s_employes = ? WHERE s_id = ?;"), {membres.value(s), s});

    // A hundred events, half of them linked to a quote, some payments ticked.
    for (int n = 1; n <= options.evenements; ++n) {
        const qint64 structure = aleas.parmi(structures);
        // 0 marks an event with no quote, one time in two.
        const qint64 proposition = aleas.chance(50) ? aleas.parmi(propositions) : 0;
        const qint64 id = exec(QStringLiteral("INSERT INTO evenements (e_date, e_nom, e_proposition_id, "
                                              "e_employeur_id, e_structure_id) VALUES (?, ?, ?, ?, ?);"),
                               {options.aujourdhui.addDays(-aleas.entre(0, joursDEvenements)),
                                QStringLiteral("Événement %1").arg(n, 3, 10, QLatin1Char('0')), proposition,
                                aleas.parmi(employeurs), structure});
        // Each member of the structure is ticked paid one time in two, with each id preceded by a
        // comma: ids 4 and 12 give ",4,12".
        QString payes;
        for (qint64 membre : listeids::ids(membres.value(structure)))
            if (aleas.chance(50))
                payes += QLatin1Char(',') + QString::number(membre);
        exec(QStringLiteral("INSERT INTO evenementspaiements (ep_evenement_id, ep_salaries, ep_payes) "
                            "VALUES (?, ?, ?);"),
             {id, membres.value(structure), payes});
    }

    // One failed statement anywhere, or a failed commit, reports a write failure for the whole
    // batch.
    if (!ok || !transaction.commit())
        return echec();
    return ResultatManager::fait();
}
