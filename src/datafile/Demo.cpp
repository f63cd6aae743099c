// The example dossier: a fictitious performer or technician with six
// employers, thirteen expenses and two years of contracts, so that every
// screen has something to show. Written like a new dossier: into a temporary
// file renamed at the end, in one transaction.
#include "datafile/Fichiers.h"

#include "base/AnnexeParametres.h"
#include "base/Functions.h"

#include <QList>

namespace {

struct Profil {
    int emploiA;
    int heuresA;
    int emploiB;
    int heuresB;
    int duree;
};

// A contract of the example: its employer, job, worked days of the month,
// hours and whether it was carried out and paid.
struct Contrat {
    int employeur;
    int emploi;
    QList<int> jours;
    int heures;
    QString listeDates;
    int effectue;
    int paye;
};

QString datesTravaillees(const QList<QDate> &dates)
{
    QStringList shown;
    for (const QDate &date : dates)
        shown.append(Functions::dateAffichee(date));
    return shown.join(QLatin1Char(','));
}

} // namespace

QStringList Fichiers::profilsDExemple()
{
    return {QStringLiteral("Artiste uniquement"), QStringLiteral("Technicien uniquement"),
            QStringLiteral("Artiste et Technicien")};
}

Fichiers::Resultat Fichiers::demoV4(int choix, const QString &fichier) { return demoV4(choix, fichier, QDate::currentDate()); }

Fichiers::Resultat Fichiers::demoV4(int choix, const QString &fichier, const QDate &aujourdhui)
{
    if (choix < 0 || choix > 2)
        return {false, QStringLiteral("Le profil du fichier d'exemple n'est pas reconnu : le fichier n'a pas été créé.")};

    // Job ids written both as u_emploi_id and as c_emploi_id. Profile 2 mixes the two jobs and
    // takes the technician's reference period.
    const int artiste = 1;
    const int technicien = 3;
    const int dureeArtiste = Artiste().periodeDeReference();
    const int dureeTechnicien = OuvrierTechnicien().periodeDeReference();
    // Indexed by choix, in the order profilsDExemple lists its labels. Each row gives the main job
    // and its hours per worked day, the second job and its hours, and the length in days of the
    // opening period.
    const Profil profils[] = {
        {artiste, 12, artiste, 12, dureeArtiste},
        {technicien, 8, technicien, 8, dureeTechnicien},
        {artiste, 12, technicien, 8, dureeTechnicien},
    };
    const Profil &p = profils[choix];

    // The dossier opens 210 days before today, and the period covers p.duree days with both ends
    // included. A duree of 10 would end 9 days after ouverture.
    const QDate ouverture = aujourdhui.addDays(-210);
    const QDate fin = ouverture.addDays(p.duree - 1);
    const int y = aujourdhui.year();

    // Each step returns false at its first failed statement, so nothing after a failure is
    // written. creeFichier receives that result.
    auto remplissage = [&](const sql::Connection &db) {
        // The single user row, always with u_id 1. The values follow the column list in order:
        // p.emploiA is u_emploi_id and ouverture is u_date_debut_dossier.
        const bool profil = db.exec(
            QStringLiteral(
                "INSERT INTO utilisateur (u_id, u_nom, u_prenom, u_pseudonyme, u_telephone, u_nir, u_naissance, "
                "u_adresse, u_codepostal, u_commune, u_emploi_id, u_identifiant_assedic, u_date_debut_dossier, "
                "u_conges_spectacles, u_guso, u_civilite_id, u_audiens, u_email, u_lieu_naissance, u_nationalite, "
                "u_pays, u_fax, u_photo, u_srj_valide, u_taux_valide, u_abattement, u_periode_en_cours, "
                "u_nbre_enfants, u_carte_identite, u_permis_conduire, u_telephone_mobile, u_rib_etablissement, "
                "u_rib_guichet, u_rib_compte, u_rib_cle) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
            std::vector<sql::Arg>{
                QStringLiteral("Tarnelle"), QStringLiteral("Eloan"), QStringLiteral("Tuto"),
                QStringLiteral("0612345678"), QStringLiteral("123456789123"), QDate(1972, 11, 19),
                QStringLiteral("Avenue des Arts"), QStringLiteral("34000"), QStringLiteral("Montpellier"), p.emploiA,
                QStringLiteral("A1234567"), ouverture, QStringLiteral("1234567890"), QStringLiteral("1234567890"), 3,
                QStringLiteral("1234567890"), QStringLiteral("eloan.tarnelle@example.com"),
                QStringLiteral("Montpellier"), QStringLiteral("Française"), QStringLiteral("France"),
                QStringLiteral("1234567890"), QStringLiteral(""), 0.0, 48.25, 2, 1, 2, QStringLiteral("000000000000"),
                QStringLiteral("000000000000"), QStringLiteral("000000000000"), QStringLiteral(""),
                QStringLiteral(""), QStringLiteral(""), QStringLiteral("")});
        if (!profil)
            return false;

        const QString libelle = QStringLiteral("Période du %1 au %2")
                                    .arg(Functions::dateAffichee(ouverture), Functions::dateAffichee(fin));
        if (!db.exec(QStringLiteral("INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) "
                                    "VALUES (?, ?, ?, ?);"),
                     {ouverture, fin, libelle, QStringLiteral("Période initiale")}))
            return false;

        if (!db.exec(QStringLiteral("UPDATE file SET f_demo = 1 WHERE f_id = 1;")))
            return false;

        // One date per element of elementsDatesPreferees(), matched by position. The loop reads
        // dates.at(i), so that list must not outnumber these fifteen dates.
        const QList<QDate> dates = {
            ouverture,        fin,       QDate(y, 1, 1),  QDate(y, 12, 31), QDate(y - 1, 4, 1),
            QDate(y, 3, 31),  QDate(y, 1, 1), QDate(y, 12, 31), ouverture,  fin,
            aujourdhui,       ouverture, fin,             QDate(y, 1, 1),   QDate(y, 12, 31),
        };
        sql::Statement insertDate = db.prepare(
            QStringLiteral("INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES (?, ?);"));
        for (int i = 0; i < elementsDatesPreferees().size(); ++i) {
            // The one prepared statement is reset before each new binding so it can run again.
            insertDate.reset();
            if (!insertDate.bindAll({elementsDatesPreferees().at(i), dates.at(i)}).exec())
                return false;
        }

        struct Employeur {
            const char *nom;
            const char *codePostal;
            const char *commune;
        };
        // The contracts below refer to employers by the values 2 to 6.
        const Employeur employeurs[] = {
            {"ZINGA ZANGA", "34500", "BEZIERS"},          {"PROD UCTIVE", "75001", "PARIS"},
            {"SA SUD PLAISIR", "34000", "MONTPELLIER"},   {"ASSOCIATION MED ART", "13000", "MARSEILLE"},
            {"CAPITOLE PRODUCTIONS", "31000", "TOULOUSE"}, {"FESTIV HALL", "17000", "LA ROCHELLE"},
        };
        sql::Statement insertEmployeur = db.prepare(QStringLiteral(
            "INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email, e_interlocuteur, "
            "e_telephone, e_fax, e_contratmodele_id, e_conventionne) VALUES (?, '', ?, ?, '', 'Inconnu', '', '', 0, 1);"));
        for (const Employeur &e : employeurs) {
            insertEmployeur.reset();
            if (!insertEmployeur
                     .bindAll({QString::fromUtf8(e.nom), QString::fromUtf8(e.codePostal), QString::fromUtf8(e.commune)})
                     .exec())
                return false;
        }

        struct Frais {
            int categorie;
            const char *details;
            double montant;
            int joursAvant;
        };
        // joursAvant counts back from today: 180 puts the expense 180 days before aujourdhui.
        const Frais frais[] = {
            {10, "Ponts", 1879.00, 180},         {10, "Lights", 324.99, 150},         {10, "Table de mixage", 2799.00, 120},
            {7, "Mac Pro", 2499.00, 90},         {9, "Logic Studio", 479.00, 75},      {1, "Répétition A/R", 25.00, 160},
            {1, "Répétition A/R", 25.00, 135},   {1, "Répétition A/R", 25.00, 115},    {1, "Répétition A/R", 25.00, 85},
            {1, "Répétition A/R", 25.00, 60},    {1, "Répétition A/R", 25.00, 45},     {1, "Répétition A/R", 25.00, 25},
            {1, "Répétition A/R", 25.00, 5},
        };
        sql::Statement insertFrais = db.prepare(QStringLiteral(
            "INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) VALUES (?, ?, ?, ?, '');"));
        for (const Frais &f : frais) {
            insertFrais.reset();
            if (!insertFrais.bindAll({f.categorie, QString::fromUtf8(f.details), f.montant, aujourdhui.addDays(-f.joursAvant)})
                     .exec())
                return false;
        }

        sql::Statement insertContrat = db.prepare(QStringLiteral(
            "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
            "c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, c_effectue, c_paye, c_note, "
            "c_type, c_fonction, c_conges, c_dates_travaillees, c_frais_lies, c_salaire_net_a_payer, "
            "c_annee_encaissement) VALUES (?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, '', 1, '', 1, ?, '', ?, ?);"));
        // Turns the day numbers into dates of mois and annee; the first and last give the
        // contract's start and end. One worked day is paid 170.00 gross and 121.85 net, any other
        // count 510.00 and 365.55. The net is bound twice, also as the net to pay, and annee is
        // the cash-in year. jours.first() needs at least one day, which every contract here has.
        auto ecrit = [&](int annee, int mois, const Contrat &c) {
            QList<QDate> jours;
            for (int jour : c.jours)
                jours.append(QDate(annee, mois, jour));
            const bool unJour = c.jours.size() == 1;
            const double brut = unJour ? 170.00 : 510.00;
            const double net = unJour ? 121.85 : 365.55;
            insertContrat.reset();
            return insertContrat
                .bindAll({c.employeur, c.emploi, jours.first(), jours.last(), c.heures, brut, net, int(c.jours.size()),
                          c.listeDates, c.effectue, c.paye, datesTravaillees(jours), net, annee})
                .exec();
        };

        // Short names so that the contract tables below fit on one line each.
        const int A = p.emploiA, hA = p.heuresA, B = p.emploiB, hB = p.heuresB;
        const QList<Contrat> anneePassee = {
            {2, A, {2}, hA, QStringLiteral("2"), 1, 1},
            {3, A, {8}, hA, QStringLiteral("8"), 1, 1},
            {4, A, {12, 13, 14}, 3 * hA, QStringLiteral("12,13,14"), 1, 1},
            {5, B, {18, 20, 22}, 3 * hB, QStringLiteral("18,20,22"), 1, 1},
            {6, A, {25}, hA, QStringLiteral("25"), 1, 1},
        };
        // This year the jobs of the first employers swap.
        QList<Contrat> anneeEnCours = {
            {2, B, {2}, hB, QStringLiteral("2"), 1, 1},
            {3, A, {8}, hA, QStringLiteral("8"), 1, 1},
            {4, B, {12, 13, 14}, 3 * hB, QStringLiteral("12,13,14"), 1, 1},
            {5, A, {18, 20, 22}, 3 * hA, QStringLiteral("18,20,22"), 1, 1},
            {6, A, {25}, hA, QStringLiteral("25"), 1, 1},
        };
        // Written only when the main job is not the artist's, that is for profile 1 alone. Its day
        // numbers carry spaces in listeDates, unlike the others.
        const Contrat sixieme = {3, A, {26, 27, 28}, 3 * hA, QStringLiteral("26, 27, 28"), 1, 1};
        // The current month's only contract: one day with a fixed 12 hours, carried out but not
        // yet paid.
        const Contrat moisEnCours = {2, A, {1}, 12, QStringLiteral("1"), 1, 0};

        // Last year gets the five contracts in every month. This year, months before today's get
        // them as done, the current month gets the unpaid one-day contract, and later months get
        // the five marked not carried out. With today in May, January to April are full, May holds
        // one contract and June to December are planned.
        for (int m = 1; m <= 12; ++m) {
            for (const Contrat &c : anneePassee)
                if (!ecrit(y - 1, m, c))
                    return false;
            if (m < aujourdhui.month()) {
                for (const Contrat &c : anneeEnCours)
                    if (!ecrit(y, m, c))
                        return false;
                if (A != artiste && !ecrit(y, m, sixieme))
                    return false;
            } else if (m == aujourdhui.month()) {
                if (!ecrit(y, m, moisEnCours))
                    return false;
            } else {
                // Taken by value so that clearing effectue leaves anneeEnCours unchanged for the
                // next month.
                for (Contrat c : anneeEnCours) {
                    c.effectue = 0;
                    if (!ecrit(y, m, c))
                        return false;
                }
            }
        }
        // The lock record is written last, inside the same transaction, and its result is the
        // filling's result.
        return ecritVerrou(db);
    };
    // creeFichier runs the filling against the file at fichier.
    return creeFichier(fichier, remplissage);
}
