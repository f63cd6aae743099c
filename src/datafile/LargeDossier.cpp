/*
 * Fills a newly created dossier with years of generated but repeatable data: employers, rights
 * periods, sick leaves, contracts, expenses and payment histories. LargeDossier::cree checks the
 * options with refus, then runs a Generateur inside Fichiers::creeFichier against the new
 * connection. All draws come from one seeded Random, in a fixed order, so the same options give
 * the same rows, and adding, removing or reordering any draw changes everything drawn after it.
 * Sick leaves and contracts are built in memory first. They are then written, and the contract row
 * ids are kept for the expenses that link to them; the payments are derived from the contracts at
 * the end.
 */
#include "datafile/LargeDossier.h"

#include "base/Functions.h"
#include "base/Saisie.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// splitmix64: the same sequence on every platform, unlike the standard
// library's distributions.
class Random {
public:
    // The whole state is this one 64-bit value, starting at the seed, so equal seeds give equal
    // sequences.
    explicit Random(quint64 seed) : state_(seed) {}
    // Each call advances the state by a fixed step and mixes it, consuming exactly one step of the
    // sequence.
    quint64 next()
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        quint64 z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both bounds are included, and high must not be below low: between(1, 100) is 1 plus next()
    // modulo 100, so 1 to 100.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
    // With percent 85, draws 1 to 85 succeed, which is 85 out of the 100 equally likely draws.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Keeps the top 53 bits and divides by 2^53, so the result lies in [0, 1) and is never 1.
    double unit() { return double(next() >> 11) / double(1ULL << 53); }
    // The drawn amount is rounded to cents, so it can be low or high exactly but never goes past
    // them.
    double amount(double low, double high) { return cents(low + (high - low) * unit()); }
    // Rounds to two decimals: 12.3456 becomes 1234.56, rounds to 1235, and gives 12.35.
    static double cents(double value) { return std::round(value * 100.0) / 100.0; }

private:
    quint64 state_;
};

// One contract held in memory until ecritContrats writes it; effectue, paye and conges are 0/1
// flags.
struct Contrat {
    QDate debut;
    QDate fin;
    int employeur = 1;
    int emploi = 1;
    int type = 1;
    int heures = 0;
    double brut = 0;
    double net = 0;
    double netAPayer = 0;
    int effectue = 0;
    int paye = 0;
    int conges = 0;
    // The year whose net income paiements adds this contract's net to.
    int anneeEncaissement = 0;
    QString fonction;
    QString lieu;
    QString note;
    QList<int> frais;  // ids of the linked expenses
};

struct Ville {
    const char *codePostal;
    const char *commune;
};

// employeurs draws one entry per employer and keeps its town as the place of that employer's
// contracts.
const Ville villes[] = {
    {"34000", "Montpellier"}, {"75011", "Paris"},       {"69002", "Lyon"},      {"13001", "Marseille"},
    {"31000", "Toulouse"},    {"33000", "Bordeaux"},    {"44000", "Nantes"},    {"59000", "Lille"},
    {"67000", "Strasbourg"},  {"84000", "Avignon"},     {"17000", "La Rochelle"}, {"06000", "Nice"},
};

// Ten prefixes times six suffixes give sixty distinct names, one per employer: employer i takes
// prefixes[i % 10] and suffixes[i / 10], so i = 23 gives prefixes[3] with suffixes[2].
const char *prefixes[] = {"Compagnie", "Théâtre", "Association", "Productions", "Festival",
                          "Ensemble",  "Studio",  "Collectif",   "Scène",       "Opéra"};
const char *suffixes[] = {"des Lucioles", "du Rivage", "de la Lune", "Horizon", "du Vieux Port", "Les Tréteaux"};

// contrats draws from the first five for emploi 1 and from the last two for emploi 3.
const char *fonctions[] = {"Comédien", "Musicien", "Chanteur", "Danseur", "Clown", "Régisseur", "Éclairagiste"};

// An expense category: id goes to f_categorie, and each amount is drawn between minimum and
// maximum.
struct CategorieFrais {
    int id;
    const char *details;
    double minimum;
    double maximum;
};

const CategorieFrais categories[] = {
    {1, "Déplacement répétition", 8, 120},    {2, "Accessoires de scène", 10, 180}, {3, "Péage", 4, 60},
    {4, "Plein d'essence", 30, 95},           {5, "Forfait téléphone", 15, 45},     {6, "Divers", 5, 80},
    {7, "Partitions", 8, 70},                 {8, "Hôtel", 55, 160},               {9, "Ordinateur", 300, 1900},
    {10, "Logiciel", 20, 450},                {11, "Matériel", 40, 1200},          {12, "Repas", 9, 45},
    {13, "Train", 25, 190},                   {14, "Costume", 30, 350},
};

// Lists every day from debut to fin, both included, comma-joined: a three-day contract gives three
// dates. If fin is before debut the result is empty.
QString datesTravaillees(const QDate &debut, const QDate &fin)
{
    QStringList dates;
    for (QDate d = debut; d <= fin; d = d.addDays(1))
        dates.append(Functions::dateAffichee(d));
    return dates.join(QLatin1Char(','));
}

// Closed intervals meet when each starts no later than the other ends: [5, 7] and [7, 9] share day
// 7, while [5, 6] and [7, 9] do not.
bool chevauche(const QDate &debut, const QDate &fin, const QList<QPair<QDate, QDate>> &periodes)
{
    for (const auto &p : periodes)
        if (debut <= p.second && p.first <= fin)
            return true;
    return false;
}

// Keeps the in-memory data shared by the steps. arretsMaladie must run before contrats, employeurs
// before contrats, and ecritContrats before frais and paiements, because idsContrats_ is filled
// index by index alongside contrats_.
class Generateur {
public:
    // The years run from premiereAnnee_ to derniereAnnee_ inclusive: 20 years ending in 2024 gives
    // 2005 to 2024.
    Generateur(const sql::Connection &db, const LargeDossier::Options &options)
        : db_(db), random_(options.graine), aujourdhui_(options.aujourdhui),
          derniereAnnee_(options.aujourdhui.year()), premiereAnnee_(derniereAnnee_ - options.annees + 1)
    {
    }

    bool periodes(const Fichiers &fichiers)
    {
        // The first period was written with the new dossier; one more every year.
        const int duree = Fichiers::dureePeriodeDeReference(fichiers.emploiId());
        sql::Statement insert = db_.prepare(QStringLiteral(
            "INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) VALUES (?, ?, ?, ?);"));
        // Starts from the period written with the new dossier, so if no later period is added,
        // that one stays current.
        QDate debut = fichiers.dateOuvertureDesDroits();
        QDate fin = debut.addDays(duree - 1);
        int courante = 1;
        // Adds a period starting each 1 March from the second year on, and stops at the first one
        // after today. With today on 10 February 2024, the last period added starts on 1 March
        // 2023.
        for (int annee = premiereAnnee_ + 1;; ++annee) {
            const QDate suivant(annee, 3, 1);
            if (suivant > aujourdhui_)
                break;
            debut = suivant;
            fin = debut.addDays(duree - 1);
            const QString libelle = QStringLiteral("Période du %1 au %2")
                                        .arg(Functions::dateAffichee(debut), Functions::dateAffichee(fin));
            insert.reset();
            if (!insert.bindAll({debut, fin, libelle, QStringLiteral("Réouverture annuelle")}).exec())
                return false;
            // Remembers the last inserted period; it stays 1 when the loop inserts none.
            courante = int(db_.lastInsertRowId());
        }
        // Makes the last period the current one and the start of the dossier.
        if (!db_.exec(QStringLiteral("UPDATE utilisateur SET u_periode_en_cours = ?, u_date_debut_dossier = ? "
                                     "WHERE u_id = 1;"),
                      {courante, debut}))
            return false;
        // Points every remembered date range at the current period, so the views open on it.
        sql::Statement date = db_.prepare(
            QStringLiteral("UPDATE datesPeriodesPreferees SET dpp_date = ? WHERE dpp_element = ?;"));
        const QList<QPair<const char *, QDate>> dates = {
            {"contrats_debut", debut},         {"contrats_fin", fin},
            {"simulation_debut", debut},       {"simulation_fin", fin},
            {"securite_sociale_verification", debut}, {"securite_sociale_debut", debut},
            {"securite_sociale_fin", fin},
        };
        for (const auto &[element, jour] : dates) {
            date.reset();
            if (!date.bindAll({jour, QString::fromUtf8(element)}).exec())
                return false;
        }
        return true;
    }

    // Writes nombreEmployeurs employers. contrats addresses the ith one as employer id i + 2, the
    // same number used in its e-mail address.
    bool employeurs()
    {
        sql::Statement insert = db_.prepare(QStringLiteral(
            "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
            "e_telephone, e_fax, e_contratmodele_id, e_conventionne, e_prospect, e_couleur, e_guso, e_qualite_id, "
            "e_no_siret, e_no_licence_spectacle) VALUES (?, ?, ?, ?, ?, ?, ?, '', 0, ?, 0, ?, ?, ?, ?, ?);"));
        for (int i = 0; i < nombreEmployeurs; ++i) {
            const Ville &ville = villes[random_.between(0, int(std::size(villes)) - 1)];
            const QString nom = QStringLiteral("%1 %2").arg(QString::fromUtf8(prefixes[i % 10]),
                                                            QString::fromUtf8(suffixes[i / 10]));
            insert.reset();
            // Values are bound in placeholder order. The colour is three numbers from 0 to 255,
            // and the 14-digit number is a 9-digit draw times 100000 plus a 5-digit draw, for
            // example 123456789 × 100000 + 12345. The qint64 cast keeps this product out of int
            // range overflow.
            const bool ok =
                insert
                    .bindAll({nom, QStringLiteral("%1 rue des Arts").arg(random_.between(1, 120)),
                              QString::fromUtf8(ville.codePostal), QString::fromUtf8(ville.commune),
                              QStringLiteral("contact%1@employeurs.example").arg(i + 2), QStringLiteral("Production"),
                              QStringLiteral("04%1").arg(random_.between(10000000, 99999999)),
                              random_.chance(90) ? 1 : 0,
                              QStringLiteral("%1,%2,%3")
                                  .arg(random_.between(0, 255))
                                  .arg(random_.between(0, 255))
                                  .arg(random_.between(0, 255)),
                              random_.chance(10) ? 1 : 0, random_.between(1, 5),
                              QStringLiteral("%1").arg(qint64(random_.between(100000000, 999999999)) * 100000
                                                       + random_.between(10000, 99999)),
                              QStringLiteral("2-10%1").arg(random_.between(10000, 99999))})
                    .exec();
            if (!ok)
                return false;
            // Index i here matches employer id i + 2 in contrats.
            villeEmployeur_.append(QString::fromUtf8(ville.commune));
        }
        return true;
    }

    // Draws zero to two sick leaves per year, each starting within the first 331 days and lasting
    // 3 to 15 days. A leave starting after today is dropped, and so is one overlapping a leave
    // already kept.
    void arretsMaladie()
    {
        for (int annee = premiereAnnee_; annee <= derniereAnnee_; ++annee) {
            const int nombre = random_.between(0, 2);
            for (int i = 0; i < nombre; ++i) {
                const QDate debut = QDate(annee, 1, 1).addDays(random_.between(0, 330));
                if (debut > aujourdhui_)
                    continue;
                const QDate fin = debut.addDays(random_.between(2, 14));
                if (!chevauche(debut, fin, arrets_))
                    arrets_.append({debut, fin});
            }
        }
        // Pairs compare by start and then by end, so the leaves end up in date order.
        std::sort(arrets_.begin(), arrets_.end());
    }

    void contrats()
    {
        for (int annee = premiereAnnee_; annee <= derniereAnnee_; ++annee) {
            // Each year gets 190 to 210 tries, minus those dropped for sick leave.
            const int nombre = random_.between(190, 210);
            const int premier = contrats_.size();
            for (int i = 0; i < nombre; ++i) {
                Contrat c;
                const int tirage = random_.between(1, 100);
                // Seventy percent last one day, twenty-two percent two or three days, and eight
                // percent four to seven days.
                const int jours = tirage <= 70 ? 1 : tirage <= 92 ? random_.between(2, 3) : random_.between(4, 7);
                // A contract never overlaps a sick leave: a few tries, then give up on it.
                bool place = false;
                for (int essai = 0; essai < 5 && !place; ++essai) {
                    // The latest start keeps the contract inside its year: in a 365-day year a
                    // 7-day contract can start at offset 358 at most, on 25 December, and end on
                    // 31 December.
                    c.debut = QDate(annee, 1, 1).addDays(random_.between(0, QDate(annee, 1, 1).daysInYear() - jours));
                    c.fin = c.debut.addDays(jours - 1);
                    place = !chevauche(c.debut, c.fin, arrets_);
                }
                if (!place)
                    continue;
                // A few employers give most of the work.
                const double u = random_.unit();
                // Squaring skews the draw toward low indices: the index is below k with chance
                // sqrt(k/60), so the first 15 employers (u < 0.5) get half the contracts. For
                // example, u = 0.5 gives index 15, which is employer 17.
                c.employeur = 2 + std::min(nombreEmployeurs - 1, int(nombreEmployeurs * u * u));
                c.emploi = random_.chance(85) ? 1 : 3;
                const int tirageType = random_.between(1, 100);
                // Type 1 for 85 percent of contracts, type 2 for 7, type 3 for 5, and type 4 for
                // 3.
                c.type = tirageType <= 85 ? 1 : tirageType <= 92 ? 2 : tirageType <= 97 ? 3 : 4;
                const int heuresParJour = c.emploi == 1 ? 12 : 8;
                // Types 2 and 3 get 3 to 7 hours per day; the others get a full day, 12 hours for
                // emploi 1 and 8 otherwise. A 3-day emploi 1 contract of type 1 counts 36 hours.
                c.heures = (c.type == 2 || c.type == 3) ? random_.between(3, 7) * jours : heuresParJour * jours;
                // A daily gross of 110 to 420 times the days; net is 76.5 percent of gross.
                c.brut = Random::cents(random_.amount(110, 420) * jours);
                c.net = Random::cents(c.brut * 0.765);
                // Income tax is withheld at source from 2019 on.
                c.netAPayer = annee >= 2019 ? Random::cents(c.net * (1.0 - random_.between(0, 75) / 1000.0)) : c.net;
                c.effectue = c.fin <= aujourdhui_ ? 1 : 0;
                // Paid once it ended more than 45 days ago. A contract done more recently is paid
                // in half the cases, and an unfinished one is never paid.
                c.paye = c.fin < aujourdhui_.addDays(-45) ? 1 : (c.effectue && random_.chance(50) ? 1 : 0);
                // Only contracts with conges count toward the leave payments in paiements.
                c.conges = c.type == 4 ? 0 : 1;
                // A December contract is cashed the next year 30 percent of the time.
                c.anneeEncaissement = (c.fin.month() == 12 && random_.chance(30)) ? annee + 1 : c.fin.year();
                c.fonction = c.emploi == 1 ? QString::fromUtf8(fonctions[random_.between(0, 4)])
                                           : QString::fromUtf8(fonctions[random_.between(5, 6)]);
                c.lieu = villeEmployeur_.value(c.employeur - 2);
                if (random_.chance(8))
                    c.note = QStringLiteral("Tournée, défraiement en sus");
                contrats_.append(c);
            }
            // Sorts only this year's slice. Earlier years are already sorted and have earlier
            // dates, so the whole list stays in start order.
            std::sort(contrats_.begin() + premier, contrats_.end(),
                      [](const Contrat &a, const Contrat &b) { return a.debut < b.debut; });
        }
    }

    // Needs idsContrats_ from ecritContrats, since expenses store the database id of the contract
    // they are linked to.
    bool frais()
    {
        sql::Statement insert = db_.prepare(QStringLiteral(
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier, f_contrat_lie, f_rembourse) "
            "VALUES (?, ?, ?, ?, '', ?, ?);"));
        sql::Statement lien = db_.prepare(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) VALUES (?, ?);"));
        // Indexes of the contracts, grouped by their start year.
        QMap<int, QList<int>> contratsParAnnee;
        for (int i = 0; i < contrats_.size(); ++i)
            contratsParAnnee[contrats_.at(i).debut.year()].append(i);
        for (int annee = premiereAnnee_; annee <= derniereAnnee_; ++annee) {
            // operator[] yields an empty list for a year without contracts, and then no expense is
            // linked that year.
            const QList<int> &duMeme = contratsParAnnee[annee];
            const int nombre = random_.between(70, 90);
            for (int i = 0; i < nombre; ++i) {
                const CategorieFrais &categorie = categories[random_.between(0, int(std::size(categories)) - 1)];
                int contrat = -1;
                QDate date = QDate(annee, 1, 1).addDays(random_.between(0, 364));
                // Thirty-five percent of expenses are linked to a contract of the same year and
                // dated on its first day.
                if (!duMeme.isEmpty() && random_.chance(35)) {
                    contrat = duMeme.at(random_.between(0, duMeme.size() - 1));
                    date = contrats_.at(contrat).debut;
                }
                // A future expense is skipped after its draws were made, so the sequence stays the
                // same whatever today is.
                if (date > aujourdhui_)
                    continue;
                // An unlinked expense stores an empty f_contrat_lie and has no link row.
                const qint64 contratId = contrat >= 0 ? idsContrats_.at(contrat) : 0;
                insert.reset();
                if (!insert
                         .bindAll({categorie.id, QString::fromUtf8(categorie.details),
                                   random_.amount(categorie.minimum, categorie.maximum), date,
                                   contrat >= 0 ? QString::number(contratId) : QStringLiteral(""),
                                   random_.chance(10) ? 1 : 0})
                         .exec())
                    return false;
                if (contrat < 0)
                    continue;
                // Read right after the expense insert, before the link insert creates a newer row.
                const qint64 fraisId = db_.lastInsertRowId();
                contrats_[contrat].frais.append(int(fraisId));
                lien.reset();
                if (!lien.bindAll({contratId, fraisId}).exec())
                    return false;
            }
        }
        // Second pass: each contract with expenses gets their ids comma-joined, for example
        // "412,415".
        sql::Statement lies = db_.prepare(QStringLiteral("UPDATE contrats SET c_frais_lies = ? WHERE c_id = ?;"));
        for (int i = 0; i < contrats_.size(); ++i) {
            const Contrat &c = contrats_.at(i);
            if (c.frais.isEmpty())
                continue;
            QStringList ids;
            for (int id : c.frais)
                ids.append(QString::number(id));
            lies.reset();
            if (!lies.bindAll({ids.join(QLatin1Char(',')), idsContrats_.at(i)}).exec())
                return false;
        }
        return true;
    }

    // Writes the contracts in list order with c_frais_lies empty, which frais fills later, and
    // records each row id at the same index as its contract.
    bool ecritContrats()
    {
        sql::Statement insert = db_.prepare(QStringLiteral(
            "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
            "c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, c_effectue, c_paye, c_note, "
            "c_type, c_fonction, c_conges, c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, "
            "c_annee_encaissement, c_lieu) VALUES (?, ?, ?, ?, ?, ?, ?, 2, ?, '', ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?);"));
        for (const Contrat &c : contrats_) {
            insert.reset();
            if (!insert
                     .bindAll({c.employeur, c.emploi, c.debut, c.fin, c.heures, c.brut, c.net,
                               int(c.debut.daysTo(c.fin)) + 1, c.effectue, c.paye, c.note, c.type, c.fonction,
                               c.conges, datesTravaillees(c.debut, c.fin), c.netAPayer, c.anneeEncaissement, c.lieu})
                     .exec())
                return false;
            idsContrats_.append(db_.lastInsertRowId());
        }
        return true;
    }

    // Writes each leave with a type of 2 for 80 percent of them, and with its day count in all
    // four day columns. The total allowance is the days times a daily 28 to 52.
    bool ecritArrets()
    {
        sql::Statement insert = db_.prepare(QStringLiteral(
            "INSERT INTO securitesociale (ss_debut, ss_fin, ss_type_id, ss_note, ss_rembourse, ss_nbre_jours, "
            "ss_nbre_jours_suspendus, ss_incidence_heures, ss_incidence_periode, ss_total_ij, ss_ald, "
            "ss_rembourse_mutuelle) VALUES (?, ?, ?, '', 1, ?, ?, ?, ?, ?, 0, ?);"));
        for (const auto &[debut, fin] : arrets_) {
            const int jours = int(debut.daysTo(fin)) + 1;
            insert.reset();
            if (!insert
                     .bindAll({debut, fin, random_.chance(80) ? 2 : 1, jours, jours, jours, jours,
                               Random::cents(jours * random_.amount(28, 52)), random_.chance(60) ? 1 : 0})
                     .exec())
                return false;
        }
        return true;
    }

    // Only contracts already done count. Their days worked are kept as Julian day numbers,
    // leave-eligible gross is added up by start year, and net by cash-in year.
    bool paiements()
    {
        QSet<qint64> travailles;
        QMap<int, double> brutConges;
        QMap<int, double> netAnnuel;
        for (const Contrat &c : contrats_) {
            if (!c.effectue)
                continue;
            for (QDate d = c.debut; d <= c.fin; d = d.addDays(1))
                travailles.insert(d.toJulianDay());
            if (c.conges)
                brutConges[c.debut.year()] += c.brut;
            netAnnuel[c.anneeEncaissement] += c.net;
        }

        // Allowances: the days not worked of each month, paid early the next month.
        sql::Statement allocation =
            db_.prepare(QStringLiteral("INSERT INTO assedichistorique (ah_date, ah_montant) VALUES (?, ?);"));
        // Walks whole months from March of the first year while the next month has started by
        // today. With today on 10 May 2024, the last month handled is April.
        for (QDate mois(premiereAnnee_, 3, 1); mois.addMonths(1) <= aujourdhui_; mois = mois.addMonths(1)) {
            int chomes = 0;
            for (QDate d = mois; d.month() == mois.month(); d = d.addDays(1))
                chomes += travailles.contains(d.toJulianDay()) ? 0 : 1;
            // The daily rate grows by 0.9 per year: ten years after the first year it is 47.
            const double taux = 38.0 + 0.9 * (mois.year() - premiereAnnee_);
            // A month with fewer than 5 days off pays nothing; otherwise the payment is dated the
            // 3rd of the next month.
            if (chomes < 5)
                continue;
            allocation.reset();
            if (!allocation.bindAll({mois.addMonths(1).addDays(2), Random::cents(chomes * taux)}).exec())
                return false;
        }

        sql::Statement conges = db_.prepare(
            QStringLiteral("INSERT INTO congeshistorique (ch_date, ch_montant, ch_encaisse) VALUES (?, ?, ?);"));
        sql::Statement impots = db_.prepare(
            QStringLiteral("INSERT INTO fiscalitehistorique (fh_date, fh_montant, fh_credit) VALUES (?, ?, ?);"));
        sql::Statement droits = db_.prepare(QStringLiteral(
            "INSERT INTO droitsvoisins (dv_categorie, dv_details, dv_montant, dv_date, dv_organisme_id) "
            "VALUES (?, ?, ?, ?, ?);"));
        // From the second year on, leave pay in May is 10 percent of the previous year's eligible
        // gross. The May day is drawn even when it is after today and not written.
        for (int annee = premiereAnnee_ + 1; annee <= derniereAnnee_; ++annee) {
            const QDate mai(annee, 5, random_.between(2, 28));
            if (mai <= aujourdhui_) {
                conges.reset();
                if (!conges.bindAll({mai, Random::cents(brutConges.value(annee - 1) * 0.1), 1}).exec())
                    return false;
            }
            // Tax on 15 September is 6 percent of the previous year's cashed net. A year divisible
            // by 4 also gets a 150 credit forty days later.
            const QDate septembre(annee, 9, 15);
            if (septembre <= aujourdhui_) {
                impots.reset();
                if (!impots.bindAll({septembre, Random::cents(netAnnuel.value(annee - 1) * 0.06), 0}).exec())
                    return false;
                if (annee % 4 == 0) {
                    impots.reset();
                    if (!impots.bindAll({septembre.addDays(40), 150.0, 1}).exec())
                        return false;
                }
            }
        }
        // Two neighbouring-rights payments a year, each labelled with the year before; dates after
        // today are skipped.
        for (int annee = premiereAnnee_; annee <= derniereAnnee_; ++annee) {
            for (int i = 0; i < 2; ++i) {
                const QDate date = QDate(annee, 1, 1).addDays(random_.between(0, 364));
                if (date > aujourdhui_)
                    continue;
                droits.reset();
                if (!droits
                         .bindAll({random_.between(1, 8), QStringLiteral("Répartition %1").arg(annee - 1),
                                   random_.amount(50, 900), date, random_.between(1, 8)})
                         .exec())
                    return false;
            }
        }
        return true;
    }

private:
    // Sixty matches the ten prefixes times six suffixes used for names.
    static constexpr int nombreEmployeurs = 60;
    // The connection handed to the creation callback; it must outlive the generator.
    const sql::Connection &db_;
    Random random_;
    QDate aujourdhui_;
    int derniereAnnee_;
    int premiereAnnee_;
    QStringList villeEmployeur_;
    QList<QPair<QDate, QDate>> arrets_;
    QList<Contrat> contrats_;
    // Database ids of contrats_, index for index.
    QList<qint64> idsContrats_;
};

} // namespace

// Checks the year count first, then the date. The whole span must fit the days a dossier holds.
QString LargeDossier::refus(const Options &options)
{
    if (options.annees < 1 || options.annees > 100)
        return QStringLiteral("Le nombre d'années doit être compris entre 1 et 100.");
    if (!options.aujourdhui.isValid())
        return QStringLiteral("Le jour de création du dossier n'est pas une date.");
    // From the year before the first one (the remembered dates of a new
    // dossier) to the year after today's (the last period and cash-in year).
    const int derniereAnnee = options.aujourdhui.year();
    // For 20 years ending in 2024, the span runs from 1 January 2004 to 31 December 2025.
    const QDate premier(derniereAnnee - options.annees, 1, 1);
    const QDate dernier(derniereAnnee + 1, 12, 31);
    // A year that QDate cannot represent gives an invalid date, and the options are refused.
    if (premier.isValid() && dernier.isValid() && premier >= saisie::premierJour() && dernier <= saisie::dernierJour())
        return QString();
    return QStringLiteral("Un dossier tient les dates du %1 au %2 : un dossier de %3 jusqu'au %4 n'y tiendrait pas. "
                          "Choisissez un autre jour ou moins d'années.")
        .arg(Functions::dateAffichee(saisie::premierJour()), Functions::dateAffichee(saisie::dernierJour()),
             Functions::compte(options.annees, QStringLiteral("année"), QStringLiteral("années")),
             Functions::dateAffichee(options.aujourdhui));
}

// Returns the refusal text without touching the path when the options fail refus.
Fichiers::Resultat LargeDossier::cree(const QString &path, const Options &options)
{
    if (const QString pourquoi = refus(options); !pourquoi.isEmpty())
        return {false, pourquoi};
    const int premiereAnnee = options.aujourdhui.year() - options.annees + 1;
    // The rights open on 1 March of the first year, which is the date periodes steps on from each
    // year.
    Fichiers fichiers(path, 0, 52.40, 1, QDate(premiereAnnee, 3, 1), 1, QStringLiteral("Camille"),
                      QStringLiteral("Ferrand"), false, QString(), 0);
    if (options.motDePasse)
        fichiers.verrouilleAvec(*options.motDePasse);
    return fichiers.creeFichier(path, [&](const sql::Connection &db) {
        Generateur generateur(db, options);
        // ecritNouveauDossier writes the first period that periodes builds on, and it must run
        // before it.
        if (!fichiers.ecritNouveauDossier(db, options.aujourdhui) || !generateur.periodes(fichiers)
            || !generateur.employeurs())
            return false;
        // These two steps only fill memory and cannot fail.
        generateur.arretsMaladie();
        generateur.contrats();
        // && stops at the first failing step. This order is required: ecritContrats before frais,
        // because of the ids.
        return generateur.ecritContrats() && generateur.ecritArrets() && generateur.frais() && generateur.paiements();
    });
}
