// CSV export of the paid contracts of a big dossier: 20 years, 4000 contracts.
#include "base/Sqlite.h"
#include "datafile/CsvExport.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

QString scratchFolder()
{
    static std::unique_ptr<QTemporaryDir> fallback;
    const QString folder = qEnvironmentVariable("TRAMELO_BENCH_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        return folder;
    }
    if (!fallback)
        fallback = std::make_unique<QTemporaryDir>();
    return fallback->path();
}

// The contracts, employers and expenses tables of a dossier, filled as twenty
// years of work would fill them.
QString bigDossier()
{
    const QString path = scratchFolder() + QStringLiteral("/bench-csv-export.tm4");
    QFile::remove(path);
    sql::Connection db(path);
    db.exec(QStringLiteral(
        "CREATE TABLE contrats (c_id INTEGER PRIMARY KEY, c_employeur_id INTEGER, c_emploi_id INTEGER, "
        "c_debut_contrat DATETIME, c_fin_contrat DATETIME, c_nbre_heures INTEGER, c_salaire_brut REAL, "
        "c_salaire_net REAL, c_abattement INTEGER, c_nbre_jours INTEGER, c_liste_dates VARCHAR, c_effectue INTEGER, "
        "c_paye INTEGER, c_note VARCHAR, c_type INTEGER, c_fonction VARCHAR, c_conges INTEGER, "
        "c_dates_travaillees VARCHAR DEFAULT '', c_frais_lies VARCHAR DEFAULT '', c_salaire_net_a_payer REAL DEFAULT 0, "
        "c_annee_encaissement INTEGER, c_lieu VARCHAR DEFAULT '', c_aem_fp INTEGER DEFAULT 1, c_pas REAL DEFAULT 0);"
        "CREATE TABLE employeurs (e_id INTEGER PRIMARY KEY, e_raison_sociale VARCHAR, e_adresse VARCHAR, "
        "e_codepostal VARCHAR, e_commune VARCHAR, e_email VARCHAR, e_interlocuteur VARCHAR, e_telephone VARCHAR, "
        "e_fax VARCHAR, e_contratmodele_id INTEGER, e_conventionne INTEGER DEFAULT 1);"));
    sql::Transaction transaction(db);
    sql::Statement employer = db.prepare(
        QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_commune, e_contratmodele_id) VALUES (?, ?, 0);"));
    for (int i = 1; i <= 150; ++i) {
        employer.reset();
        employer.bindAll({QStringLiteral("Compagnie %1, \"Les Tréteaux\"").arg(i), QStringLiteral("Paris")});
        employer.exec();
    }
    sql::Statement contract = db.prepare(QStringLiteral(
        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, c_nbre_heures, "
        "c_salaire_brut, c_salaire_net, c_salaire_net_a_payer, c_effectue, c_paye, c_type, c_note) "
        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 1, ?, 1, ?);"));
    const QDate first(2006, 1, 2);
    for (int i = 0; i < 4000; ++i) {
        const QDate start = first.addDays(i * 7305 / 4000);
        const int days = 1 + i % 3;
        const double gross = 180.0 + (i % 40) * 12.35;
        contract.reset();
        contract.bindAll({1 + i % 150, start, start.addDays(days - 1), 12 * days, gross, gross * 0.78,
                          gross * 0.75, i % 10 == 0 ? 0 : 1, QStringLiteral("Tournée, date %1").arg(i)});
        contract.exec();
    }
    transaction.commit();
    return path;
}

void BM_CsvExportPaidContracts(benchmark::State &state)
{
    const QString dossier = bigDossier();
    const QString output = scratchFolder() + QStringLiteral("/Contrats payés.csv");
    int lines = 0;
    for (auto _ : state) {
        const csvexport::Resultat result = csvexport::exporte(dossier, csvexport::ContratsPayes, output, true);
        if (!result.ok) {
            state.SkipWithError(qPrintable(result.message));
            break;
        }
        lines = result.lignes;
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_CsvExportPaidContracts)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
