#include "datafile/Controle.h"

#include "base/Sqlite.h"
#include "datafile/Fichiers.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

namespace fichiers {

namespace {

using Colonnes = QSet<QString>;
// Lower-case table name -> lower-case column names: SQLite matches names in any case.
using Tables = ColonnesDesTables;

// What the upgrade pass (Upgrade.cpp) adds to a dossier of either version:
// a column it adds when a probe finds `sonde` missing from `tableSondee`.
struct Ajout {
    const char *table;
    const char *colonne;
    const char *tableSondee;
    const char *sonde;
};
const Ajout ajoutsDeLaMiseAJour[] = {
    {"contratsmodeles", "cm_employeur", "contratsmodeles", "cm_employeur"},
    {"securitesociale", "ss_total_ij", "securitesociale", "ss_total_ij"},
    {"securitesociale", "ss_ald", "securitesociale", "ss_ald"},
    {"employeurs", "e_conventionne", "employeurs", "e_conventionne"},
    {"employeurs", "e_latitude", "employeurs", "e_latitude"},
    {"employeurs", "e_longitude", "employeurs", "e_latitude"},
    {"contratsmodeles", "cm_salaire_net_a_payer", "contratsmodeles", "cm_salaire_net_a_payer"},
    {"file", "f_demo", "file", "f_demo"},
    {"contrats", "c_aem_fp", "contrats", "c_aem_fp"},
    {"utilisateur", "u_rib_iban", "utilisateur", "u_rib_iban"},
    {"periodes", "p_conges", "periodes", "p_conges"},
    {"periodes", "p_franchise_salaires", "periodes", "p_franchise_salaires"},
    {"periodes", "p_attente", "periodes", "p_attente"},
    {"utilisateur", "u_pas", "utilisateur", "u_pas"},
    {"contrats", "c_pas", "utilisateur", "u_pas"},
    {"utilisateur", "u_annee_blanche", "utilisateur", "u_annee_blanche"},
};
// The table the pass creates in a dossier of either version that lacks it.
const char *const tableDeLaMiseAJour = "contrats_frais";

// What the block of a version-3 file adds besides: its tables, and columns of
// the tables a version-3 file already holds.
const char *const tablesDuBlocVersion3[] = {
    "autoentrepreneurtypes", "autoentrepreneuractivites", "prestations", "prestationstypes", "remises", "delais",
    "propositionslibelles", "propositions", "file", "factures", "droitsvoisinstypes", "droitsvoisinsorganismes",
    "droitsvoisins", "qualites", "structures", "employes", "evenements", "evenementspaiements",
};
const std::pair<const char *, const char *> colonnesDuBlocVersion3[] = {
    {"utilisateur", "u_autoentrepreneur_flag"}, {"utilisateur", "u_autoentrepreneur_periode"},
    {"utilisateur", "u_ae_prelevementliberatoire"}, {"utilisateur", "u_ae_categoriepro"},
    {"utilisateur", "u_ae_activite"}, {"utilisateur", "u_web"}, {"utilisateur", "u_vehicule_type"},
    {"utilisateur", "u_vehicule_puissance"}, {"utilisateur", "u_poleemploi_password"}, {"utilisateur", "u_latitude"},
    {"utilisateur", "u_longitude"}, {"utilisateur", "u_conges_password"}, {"utilisateur", "u_ae_siret"},
    {"utilisateur", "u_ae_password"}, {"utilisateur", "u_sacem"}, {"securitesociale", "ss_rembourse_mutuelle"},
    {"employeurs", "e_no_siret"}, {"employeurs", "e_no_licence_spectacle"}, {"employeurs", "e_prospect"},
    {"employeurs", "e_couleur"}, {"employeurs", "e_guso"}, {"employeurs", "e_qualite_id"}, {"employeurs", "e_no_guso"},
    {"employeurs", "e_code_ape"}, {"contrats", "c_dates_travaillees"}, {"contrats", "c_frais_lies"},
    {"contrats", "c_salaire_net_a_payer"}, {"contrats", "c_annee_encaissement"}, {"contrats", "c_lieu"},
    {"frais", "f_contrat_lie"}, {"frais", "f_rembourse"}, {"contratsmodeles", "cm_associer_frais"},
    {"contratsmodeles", "cm_fraistype_id"}, {"contratsmodeles", "cm_frais_montant"},
    {"contratsmodeles", "cm_frais_details"}, {"propositions", "p_nbre_personnes"},
};

// The tables of the format with their columns: those of the schema script,
// and those every dossier gains at its first opening. Read by SQLite itself
// from the script run into a database in memory (with the C interface: a
// tool that only reads turns every connection of sql:: read-only). None when
// any step fails: a part of the format would let files pass for dossiers.
std::optional<Tables> formatDuScript()
{
    sqlite3 *ouverte = nullptr;
    const int ouverture = sqlite3_open_v2(":memory:", &ouverte,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(ouverte, &sqlite3_close);
    if (ouverture != SQLITE_OK)
        return std::nullopt;
    for (const QString &instruction : Fichiers::schemaStatements()) {
        if (instruction.trimmed().startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive) &&
            sqlite3_exec(db.get(), instruction.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;
    }
    sqlite3_stmt *preparee = nullptr;
    const int preparation =
        sqlite3_prepare_v2(db.get(),
                           "SELECT lower(m.name), lower(c.name) FROM sqlite_master m, pragma_table_info(m.name) c "
                           "WHERE m.type = 'table';",
                           -1, &preparee, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> q(preparee, &sqlite3_finalize);
    if (preparation != SQLITE_OK || !q)
        return std::nullopt;
    Tables resultat;
    int pas = SQLITE_ROW;
    while ((pas = sqlite3_step(q.get())) == SQLITE_ROW)
        resultat[QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 0)))].insert(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q.get(), 1))));
    if (pas != SQLITE_DONE || resultat.isEmpty())
        return std::nullopt;
    for (const Ajout &ajout : ajoutsDeLaMiseAJour)
        resultat[QString::fromLatin1(ajout.table)].insert(QString::fromLatin1(ajout.colonne));
    return resultat;
}

// Built once; null when it could not be.
const Tables *format()
{
    static const std::optional<Tables> tables = formatDuScript();
    return tables ? &*tables : nullptr;
}

// The tables of the file with their columns, names in lower case. A virtual
// table, whose rows some module makes, has none: it is no table of a dossier.
Tables tablesDuFichier(const sql::Connection &db)
{
    Tables tables;
    for (const QString &nom :
         db.columnTexts(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table';")))
        tables.insert(nom, {});
    sql::Statement q = db.prepare(QStringLiteral(
        "SELECT lower(m.name), lower(c.name) FROM sqlite_master m, pragma_table_info(m.name) c "
        "WHERE m.type = 'table' AND m.sql NOT LIKE 'CREATE VIRTUAL%';"));
    while (q.next())
        tables[q.columnText(0)].insert(q.columnText(1));
    return tables;
}

bool estDansLeBloc(const QString &table, const QString &colonne)
{
    for (const auto &[t, c] : colonnesDuBlocVersion3) {
        if (table == QLatin1String(t) && colonne == QLatin1String(c))
            return true;
    }
    return false;
}

// A column the file lacks that the pass adds to it.
bool ajoutee(const Tables &fichier, const QString &table, const QString &colonne, bool version3)
{
    if (version3 && estDansLeBloc(table, colonne))
        return true;
    for (const Ajout &ajout : ajoutsDeLaMiseAJour) {
        if (table == QLatin1String(ajout.table) && colonne == QLatin1String(ajout.colonne))
            return !fichier.value(QString::fromLatin1(ajout.tableSondee)).contains(QString::fromLatin1(ajout.sonde));
    }
    return false;
}

// A table the file lacks that the pass creates.
bool creee(const QString &table, bool version3)
{
    if (table == QLatin1String(tableDeLaMiseAJour))
        return true;
    if (!version3)
        return false;
    for (const char *bloc : tablesDuBlocVersion3) {
        if (table == QLatin1String(bloc))
            return true;
    }
    return false;
}

// Tables and columns the upgrade pass brings to the format. Columns the
// format does not have are never accepted: no statement of this program
// fills them, and one declared NOT NULL would refuse every new row.
bool formatAtteignable(const Tables &fichier, bool version3)
{
    if (!format())
        return false;
    for (auto table = format()->cbegin(); table != format()->cend(); ++table) {
        const auto present = fichier.constFind(table.key());
        if (present == fichier.cend()) {
            if (!creee(table.key(), version3))
                return false;
            continue;
        }
        for (const QString &colonne : *present) {
            if (!table->contains(colonne))
                return false;
        }
        for (const QString &colonne : *table) {
            if (!present->contains(colonne) && !ajoutee(fichier, table.key(), colonne, version3))
                return false;
        }
    }
    return true;
}

} // namespace

QString messageNonReconnu(const QString &nom)
{
    return QStringLiteral("Le fichier %1 n'est pas reconnu. Il ne sera pas ouvert par Tramelo.").arg(nom);
}

QString messageEndommage(const QString &nom)
{
    return QStringLiteral("Le fichier %1 est endommagé. Il ne sera pas ouvert par Tramelo.").arg(nom);
}

Controle controleDossier(const QString &path, const QString &version, ExamenDesNombres *nombres)
{
    const QString nom = QFileInfo(path).fileName();
    const sql::Connection db(path, sql::OpenMode::Untrusted);
    if (db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('trigger', 'view');")) > 0)
        return {Controle::Refus::DeclencheursOuVues,
                QStringLiteral("Le fichier %1 contient des déclencheurs ou des vues, que les fichiers de Tramelo "
                               "n'ont pas : il a pu être modifié par un autre programme. Il ne sera pas ouvert par "
                               "Tramelo, et il a été laissé tel quel.")
                    .arg(nom)};
    const bool version3 = version == QLatin1String("3");
    if (!version3 && version != QLatin1String("4"))
        return {};
    const Tables fichier = tablesDuFichier(db);
    if (!formatAtteignable(fichier, version3))
        return {Controle::Refus::NonReconnu, messageNonReconnu(nom)};
    // A damaged file may still show its tables: every page is read.
    if (db.scalarText(QStringLiteral("PRAGMA quick_check;")) != QLatin1String("ok"))
        return {Controle::Refus::Endommage, messageEndommage(nom)};
    if (nombres)
        *nombres = examineLesNombres(db, fichier);
    return {};
}

bool aLesTablesDUnDossier(const sql::Connection &db)
{
    const QStringList noms =
        db.columnTexts(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table';"));
    const QSet<QString> presentes(noms.cbegin(), noms.cend());
    if (!format())
        return false;
    for (auto table = format()->cbegin(); table != format()->cend(); ++table) {
        if (!presentes.contains(table.key()) && table.key() != QLatin1String(tableDeLaMiseAJour))
            return false;
    }
    return true;
}

bool aLeFormatComplet(const sql::Connection &db)
{
    if (!format())
        return false;
    const Tables fichier = tablesDuFichier(db);
    for (auto table = format()->cbegin(); table != format()->cend(); ++table) {
        if (fichier.value(table.key()) != *table)
            return false;
    }
    return true;
}

} // namespace fichiers
