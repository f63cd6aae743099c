// Opening a dossier of version 3 or 4 and the upgrade pass run at every
// opening. A file is never migrated by a stored version number: each step
// probes for its column, table or rows and adds what is missing, so a second
// pass finds nothing to do. The whole pass is one transaction: an opening
// interrupted by a failure of the file is redone whole at the next opening.
#include "base/AppInfo.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Profil.h"
#include "datafile/Controle.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QLoggingCategory>

using fichiers::Ecriture;

namespace {

Q_LOGGING_CATEGORY(lcUpgrade, "tramelo.datafile.upgrade")

int dureeMaximaleMiseAJour = 20000;

QString nomDe(const QString &path) { return QFileInfo(path).fileName(); }

// The seed rows of a table as the schema script writes them, picked by their label.
QStringList insertionsAvecLibelles(const QString &table, const QStringList &libelles)
{
    QStringList choisies;
    const QStringList instructions = fichiers::instructionsDeLaTable(table);
    for (const QString &libelle : libelles) {
        QString litteral = libelle;
        litteral.replace(QLatin1Char('\''), QStringLiteral("''"));
        litteral = QLatin1Char('\'') + litteral + QLatin1Char('\'');
        for (const QString &instruction : instructions) {
            if (instruction.trimmed().startsWith(QStringLiteral("INSERT"), Qt::CaseInsensitive) &&
                instruction.contains(litteral)) {
                choisies.append(instruction);
                break;
            }
        }
    }
    return choisies;
}

QStringList creationsSeules(const QString &table)
{
    QStringList creations;
    for (const QString &instruction : fichiers::instructionsDeLaTable(table)) {
        if (instruction.trimmed().startsWith(QStringLiteral("CREATE"), Qt::CaseInsensitive))
            creations.append(instruction);
    }
    return creations;
}

// Contracts whose worked days are empty get every day from start to end, and
// every contract so selected the year of its end as cashing year.
void repareDatesTravaillees(Ecriture &e)
{
    struct Reparation {
        qint64 id;
        QDate debut;
        QDate fin;
        bool annee;
        bool liste;
    };
    QList<Reparation> reparations;
    sql::Statement q = e.requete(QStringLiteral(
        "SELECT c_id, c_debut_contrat, c_fin_contrat, c_dates_travaillees, c_annee_encaissement FROM contrats "
        "WHERE c_dates_travaillees = '' OR c_annee_encaissement is null;"));
    while (q.next()) {
        const QDate debut = Functions::convertionDateSQLiteEnNSDate(q.columnText(1));
        const QDate fin = Functions::convertionDateSQLiteEnNSDate(q.columnText(2));
        // A contract without readable dates is left as it is.
        if (!debut.isValid() || !fin.isValid())
            continue;
        const bool annee = q.isNull(4) || q.columnInt64(4) != fin.year();
        const bool liste = q.columnText(3).isEmpty() && debut <= fin &&
                           debut.daysTo(fin) < fichiers::joursMaximumParContrat;
        if (annee || liste)
            reparations.append({q.columnInt64(0), debut, fin, annee, liste});
    }
    e.termine(q);
    for (const Reparation &r : reparations) {
        if (r.annee)
            e.exec(QStringLiteral("UPDATE contrats SET c_annee_encaissement = ? WHERE c_id = ?;"),
                   {r.fin.year(), r.id});
        if (r.liste) {
            // Calendar days: a span across a clock change neither loses nor repeats a day.
            QStringList jours;
            for (QDate jour = r.debut; jour <= r.fin; jour = jour.addDays(1))
                jours.append(jour.toString(QStringLiteral("dd/MM/yyyy")));
            e.exec(QStringLiteral("UPDATE contrats SET c_dates_travaillees = ? WHERE c_id = ?;"),
                   {jours.join(QLatin1Char(',')), r.id});
        }
    }
}

// The links between contracts and expenses, kept until then in f_contrat_lie,
// move to their own table; a link that no contract confirms is dropped.
void creeLiensContratsFrais(Ecriture &e)
{
    e.execTout(creationsSeules(QStringLiteral("contrats_frais")));
    const int nonConfirmes = e.entier(QStringLiteral(
        "SELECT COUNT(*) FROM frais F LEFT JOIN contrats C ON C.c_id = F.f_contrat_lie WHERE F.f_contrat_lie != '' "
        "AND NOT EXISTS (SELECT C.c_id, C.c_frais_lies FROM contrats C WHERE C.c_frais_lies = F.f_id OR "
        "C.c_frais_lies LIKE F.f_id || ',%' OR C.c_frais_lies LIKE '%,' || F.f_id || ',%' OR C.c_frais_lies LIKE "
        "'%,' || F.f_id);"));
    if (nonConfirmes > 0)
        e.exec(QStringLiteral(
            "UPDATE frais SET f_contrat_lie = '' WHERE f_contrat_lie != '' AND NOT EXISTS (SELECT C.c_id, "
            "C.c_frais_lies FROM contrats C WHERE C.c_frais_lies = f_id OR C.c_frais_lies LIKE f_id || ',%' OR "
            "C.c_frais_lies LIKE '%,' || f_id || ',%' OR C.c_frais_lies LIKE '%,' || f_id);"));
    e.exec(QStringLiteral("INSERT INTO contrats_frais (contrat_id, frais_id) SELECT f_contrat_lie, f_id FROM frais "
                          "WHERE f_contrat_lie != '';"));
}

// What a version-3 file lacks of the version-4 format. It runs once per file,
// keyed on the four jobs a file holds once "Régime Général" is there; its first
// statement adds the fifth job.
void blocVersion3(Ecriture &e)
{
    e.exec(QStringLiteral("INSERT INTO emplois (e_emploi) VALUES ('Auto Entrepreneur');"));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("autoentrepreneurtypes")));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("autoentrepreneuractivites")));
    e.execTout({
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_autoentrepreneur_flag INTEGER DEFAULT 0;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_autoentrepreneur_periode INTEGER DEFAULT 3;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_ae_prelevementliberatoire INTEGER DEFAULT 0;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_ae_categoriepro INTEGER DEFAULT 1;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_ae_activite INTEGER DEFAULT 1;"),
    });
    e.execTout(insertionsAvecLibelles(QStringLiteral("securitesocialetypes"),
                                      {QStringLiteral("Consultation Généraliste"),
                                       QStringLiteral("Consultation Spécialiste"), QStringLiteral("Pharmacie")}));
    e.exec(QStringLiteral("ALTER TABLE securitesociale ADD COLUMN ss_rembourse_mutuelle INTEGER DEFAULT 0;"));
    e.execTout({
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_no_siret DEFAULT '';"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_no_licence_spectacle DEFAULT '';"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_prospect DEFAULT 0;"),
    });
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("prestations")));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("prestationstypes")));
    // The sixth discount of an upgraded file is a percentage where a new file has an amount.
    const QStringList remises = fichiers::instructionsDeLaTable(QStringLiteral("remises"));
    for (int i = 0; i < remises.size(); ++i) {
        if (i == 6)
            e.exec(QStringLiteral("INSERT INTO remises (r_montant, r_type, r_note) VALUES (50, 0, 'Frais de "
                                  "déplacements offerts');"));
        else
            e.exec(remises.at(i));
    }
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("delais")));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("propositionslibelles")));
    e.exec(QStringLiteral("CREATE TABLE propositions (p_id INTEGER PRIMARY KEY, p_libelle_id INTEGER, p_employeur_id "
                          "INTEGER, p_remise_id INTEGER, p_prestationtype_id INTEGER, p_delai_id INTEGER, p_date "
                          "DATETIME);"));
    e.exec(QStringLiteral("ALTER TABLE contrats ADD COLUMN c_dates_travaillees VARCHAR DEFAULT '';"));
    fichiers::reconstruitDatesTravaillees(e);
    e.execTout({
        QStringLiteral("ALTER TABLE contrats ADD COLUMN c_frais_lies VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE frais ADD COLUMN f_contrat_lie VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_web VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_vehicule_type INTEGER DEFAULT 1;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_vehicule_puissance INTEGER DEFAULT 0;"),
        QStringLiteral("ALTER TABLE contratsmodeles ADD COLUMN cm_associer_frais INTEGER DEFAULT 0;"),
        QStringLiteral("ALTER TABLE contratsmodeles ADD COLUMN cm_fraistype_id INTEGER;"),
        QStringLiteral("ALTER TABLE contratsmodeles ADD COLUMN cm_frais_montant REAL;"),
        QStringLiteral("ALTER TABLE contratsmodeles ADD COLUMN cm_frais_details VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE contrats ADD COLUMN c_salaire_net_a_payer REAL DEFAULT 0;"),
        QStringLiteral("ALTER TABLE contrats ADD COLUMN c_annee_encaissement INTEGER;"),
    });
    fichiers::anneeEncaissementDepuisDebut(e);
    e.execTout({
        // Existing expenses count as reimbursed; a new file's default is 0.
        QStringLiteral("ALTER TABLE frais ADD COLUMN f_rembourse INTEGER DEFAULT 1;"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_couleur VARCHAR DEFAULT '0,0,0';"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_poleemploi_password VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE contrats ADD COLUMN c_lieu VARCHAR DEFAULT '';"),
        // No default for the password here: the row's password is NULL, read as none.
        QStringLiteral("CREATE TABLE file (f_id INTEGER PRIMARY KEY, f_version INTEGER DEFAULT 4, f_locked INTEGER, "
                       "f_password VARCHAR);"),
        QStringLiteral("INSERT INTO file (f_locked) VALUES (0);"),
    });
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("factures")));
    e.execTout({
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_latitude REAL DEFAULT 0;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_longitude REAL DEFAULT 0;"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_conges_password VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_ae_siret VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_ae_password VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_guso INTEGER DEFAULT 0;"),
    });
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("droitsvoisinstypes")));
    // Six bodies here; "Agessa" and "SACD" follow at later steps, so an upgraded
    // file numbers them differently from a new one. Readers go by name.
    e.execTout(creationsSeules(QStringLiteral("droitsvoisinsorganismes")));
    e.execTout(insertionsAvecLibelles(QStringLiteral("droitsvoisinsorganismes"),
                                      {QStringLiteral("Adami"), QStringLiteral("Sacem"), QStringLiteral("Scpp"),
                                       QStringLiteral("Spedidam"), QStringLiteral("Sppf"), QStringLiteral("Spré")}));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("droitsvoisins")));
    e.exec(QStringLiteral("ALTER TABLE propositions ADD COLUMN p_nbre_personnes INTEGER DEFAULT 0;"));
    e.execTout(fichiers::instructionsDeLaTable(QStringLiteral("qualites")));
    e.execTout({
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_qualite_id INTEGER DEFAULT 2;"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_no_guso VARCHAR DEFAULT '';"),
        QStringLiteral("ALTER TABLE employeurs ADD COLUMN e_code_ape VARCHAR DEFAULT '';"),
    });
    for (const char *table : {"structures", "employes", "evenements", "evenementspaiements"})
        e.execTout(fichiers::instructionsDeLaTable(QString::fromLatin1(table)));
    e.exec(QStringLiteral("ALTER TABLE utilisateur ADD COLUMN u_sacem VARCHAR DEFAULT '';"));
}

void passe(Ecriture &e)
{
    const bool version4 = appinfo::bundleVersionMajor() == 4;
    const auto ajoute = [&e](const char *sonde, std::initializer_list<const char *> changements) {
        if (!e.manque(QString::fromUtf8(sonde)))
            return;
        for (const char *changement : changements)
            e.exec(QString::fromUtf8(changement));
    };

    ajoute("SELECT cm_employeur FROM contratsmodeles;",
           {"ALTER TABLE contratsmodeles ADD COLUMN cm_employeur INTEGER DEFAULT 1;"});
    ajoute("SELECT ss_total_ij FROM securitesociale;",
           {"ALTER TABLE securitesociale ADD COLUMN ss_total_ij REAL DEFAULT 0;"});
    ajoute("SELECT ss_ald FROM securitesociale;", {"ALTER TABLE securitesociale ADD COLUMN ss_ald INTEGER DEFAULT 0;"});
    ajoute("SELECT e_conventionne FROM employeurs;",
           {"ALTER TABLE employeurs ADD COLUMN e_conventionne INTEGER DEFAULT 1;"});
    if (e.entier(QStringLiteral("SELECT COUNT(*) FROM emplois;")) == 3)
        e.exec(QStringLiteral("INSERT INTO emplois (e_emploi) VALUES ('Régime Général');"));
    if (e.entier(QStringLiteral("SELECT COUNT(*) FROM contratstypes;")) == 3)
        e.exec(QStringLiteral("INSERT INTO contratstypes (ct_type) VALUES ('Régime Général');"));
    ajoute("SELECT e_latitude FROM employeurs;", {"ALTER TABLE employeurs ADD COLUMN e_latitude REAL DEFAULT 0;",
                                                  "ALTER TABLE employeurs ADD COLUMN e_longitude REAL DEFAULT 0;"});
    if (version4 && e.entier(QStringLiteral("SELECT COUNT(*) FROM emplois;")) == 4)
        blocVersion3(e);
    if (version4) {
        ajoute("SELECT cm_salaire_net_a_payer FROM contratsmodeles;",
               {"ALTER TABLE contratsmodeles ADD COLUMN cm_salaire_net_a_payer REAL DEFAULT 0;"});
        ajoute("SELECT f_demo FROM file;", {"ALTER TABLE file ADD COLUMN f_demo INTEGER DEFAULT 0;"});
    }
    ajoute("SELECT c_aem_fp FROM contrats;", {"ALTER TABLE contrats ADD COLUMN c_aem_fp INTEGER DEFAULT 1;"});
    if (e.entier(QStringLiteral("SELECT COUNT(*) FROM contrats WHERE c_dates_travaillees = '';")) > 0)
        repareDatesTravaillees(e);
    ajoute("SELECT u_rib_iban FROM utilisateur;",
           {"ALTER TABLE utilisateur ADD COLUMN u_rib_iban VARCHAR DEFAULT '';"});
    if (e.entier(QStringLiteral("SELECT COUNT(*) FROM droitsvoisinsorganismes;")) == 6)
        e.exec(QStringLiteral("INSERT INTO droitsvoisinsorganismes (dvo_nom) VALUES ('Agessa');"));
    ajoute("SELECT p_conges FROM periodes;", {"ALTER TABLE periodes ADD COLUMN p_conges TINYINT DEFAULT 0;"});
    ajoute("SELECT p_franchise_salaires FROM periodes;",
           {"ALTER TABLE periodes ADD COLUMN p_franchise_salaires TINYINT DEFAULT 0;"});
    if (e.entier(QStringLiteral("SELECT COUNT(*) FROM droitsvoisinsorganismes;")) == 7)
        e.exec(QStringLiteral("INSERT INTO droitsvoisinsorganismes (dvo_nom) VALUES ('SACD');"));
    ajoute("SELECT p_attente FROM periodes;", {"ALTER TABLE periodes ADD COLUMN p_attente TINYINT DEFAULT 7;"});
    if (e.manque(QStringLiteral("SELECT id FROM contrats_frais;")))
        creeLiensContratsFrais(e);
    ajoute("SELECT u_pas FROM utilisateur;", {"ALTER TABLE utilisateur ADD COLUMN u_pas REAL DEFAULT 0;",
                                             "ALTER TABLE contrats ADD COLUMN c_pas REAL DEFAULT 0;"});
    ajoute("SELECT u_annee_blanche FROM utilisateur;",
           {"ALTER TABLE utilisateur ADD COLUMN u_annee_blanche TINYINT DEFAULT 0;"});
}

} // namespace

QString Fichiers::openV4(const QString &path)
{
    erreur_.clear();
    cheminDuFichier_ = path;
    db_.close();
    // The dossier must exist: opening never creates a file.
    if (!QFileInfo(path).isFile() || !db_.open(path, sql::OpenMode::ReadWrite)) {
        db_.close();
        erreur_ = QStringLiteral("Le fichier %1 ne peut pas être ouvert.").arg(nomDe(path));
        return path;
    }
    if (sqlite3_db_readonly(db_.handle(), "main") == 1) {
        db_.close();
        erreur_ = QStringLiteral("Le fichier %1 est en lecture seule : Tramelo ne pourrait pas y enregistrer vos "
                                 "modifications. Il ne sera pas ouvert.")
                      .arg(nomDe(path));
        return path;
    }
    nouveautesVerif();
    // The format's own journal: a write-ahead log would keep two more files
    // beside the dossier, which copies and backups of the file alone miss.
    if (erreur_.isEmpty() && db_.scalarText(QStringLiteral("PRAGMA journal_mode;")) == QLatin1String("wal") &&
        db_.scalarText(QStringLiteral("PRAGMA journal_mode = DELETE;")) != QLatin1String("delete")) {
        qCWarning(lcUpgrade) << "journal mode left as it was:" << path << db_.errorMessage();
        erreur_ = QStringLiteral("Le fichier %1 n'a pas pu être remis dans son mode d'enregistrement ordinaire. Il ne "
                                 "sera pas ouvert par Tramelo.")
                      .arg(nomDe(path));
    }
    return path;
}

bool Fichiers::nouveautesVerif()
{
    erreur_.clear();
    const QString fichier = nomDe(cheminDuFichier_.isEmpty() ? db_.path() : cheminDuFichier_);
    const QString echec = QStringLiteral("La mise à jour du fichier %1 n'a pas pu être enregistrée. Il ne sera pas "
                                         "ouvert par Tramelo.")
                              .arg(fichier);
    if (!db_.isOpen()) {
        erreur_ = echec;
        return false;
    }
    bool ok = false;
    bool tropLong = false;
    bool horsFormat = false;
    int code = 0;
    QString detail;
    // The pass is the file's whole transaction unless the caller holds one.
    const bool seule = sqlite3_get_autocommit(db_.handle()) != 0;
    {
        sql::Transaction transaction(db_);
        Ecriture e(db_);
        e.setEcheance(QDeadlineTimer(dureeMaximaleMiseAJour));
        sqlite3_progress_handler(db_.handle(), 1000, &Ecriture::limite, &e);
        if (transaction.isActive()) {
            passe(e);
            // A file the pass cannot bring to the format is given back as it was.
            horsFormat = exigeLeFormat_ && !e.enEchec() && !fichiers::aLeFormatComplet(db_);
            ok = !e.enEchec() && !horsFormat && transaction.commit();
        }
        // Without a failure of the pass, the one of its transaction (begun or committed).
        code = e.enEchec() ? e.code() : sql::dernierEchec().code;
        // Given back byte for byte: a savepoint rolled back, then released,
        // would still write the file's header. This also ends the transaction
        // that a refused commit (the file busy) leaves open. A caller's own
        // transaction is the caller's: only the pass's savepoint goes.
        if (!ok && seule && sqlite3_get_autocommit(db_.handle()) == 0)
            db_.exec(QStringLiteral("ROLLBACK;"));
        sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
        tropLong = e.interrompue();
        detail = e.enEchec() ? e.detail() : db_.errorMessage();
    }
    if (horsFormat) {
        qCWarning(lcUpgrade) << "upgrade pass rolled back, the format is not reached:" << cheminDuFichier_;
        erreur_ = fichiers::messageNonReconnu(fichier);
        return false;
    }
    if (!ok) {
        qCWarning(lcUpgrade) << "upgrade pass rolled back:" << cheminDuFichier_ << detail;
        if (sql::estOccupe(code))
            erreur_ = messagesdossier::occupe(fichier);
        else if (tropLong)
            erreur_ = QStringLiteral("La mise à jour du fichier %1 a été interrompue parce qu'elle durait trop "
                                     "longtemps. Le fichier a été laissé tel quel ; il ne sera pas ouvert par "
                                     "Tramelo.")
                          .arg(fichier);
        else if ((code & 0xff) == SQLITE_FULL)
            erreur_ = QStringLiteral("La mise à jour du fichier %1 n'a pas pu être enregistrée : vérifiez qu'il reste "
                                     "de la place sur le disque. Le fichier a été laissé tel quel ; il ne sera pas "
                                     "ouvert par Tramelo.")
                          .arg(fichier);
        else
            erreur_ = echec;
        return false;
    }
    // Outside the transaction: the credential store writes with a connection of its own.
    Profil::movePasswordsToCredentialStore(db_.path());
    return false;
}

void Fichiers::closeConnection() { db_.close(); }

void Fichiers::setDureeMaximaleMiseAJour(int millisecondes) { dureeMaximaleMiseAJour = millisecondes; }
