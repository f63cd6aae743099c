// CSV export of the paid contracts of a big dossier: twenty years of work
// (about 4000 contracts), made by the generator in TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "datafile/CsvExport.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void CsvExportPaidContracts(benchmark::State &state)
{
    QTemporaryDir folder = benchdossiers::dossierTemporaire(QStringLiteral("csv-export"));
    const QString dossier = folder.filePath(QStringLiteral("gros.tm4"));
    if (!benchdossiers::creeVingtAns(dossier, QDate(2025, 6, 30))) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    const QString output = folder.filePath(QStringLiteral("Contrats payés.csv"));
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
BENCHMARK(CsvExportPaidContracts)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
