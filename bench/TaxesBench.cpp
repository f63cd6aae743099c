// The taxes and expenses figures on a big dossier of twenty years: one tax
// statement, the expense list and totals of a period, the self-employed block.
// The dossier goes to TRAMELO_BENCH_DIR.
#include "BenchDossiers.h"
#include "taxes/Fiscalite.h"
#include "taxes/NotesDeFrais.h"

#include <benchmark/benchmark.h>


namespace {

const QDate benchDay(2025, 6, 30);

const QString &bigDossier()
{
    static const QString path = benchdossiers::vingtAns(QStringLiteral("taxes"), benchDay);
    return path;
}

// Last year's statement, as the taxes screen computes it.
void TaxStatement(benchmark::State &state)
{
    Fiscalite fiscalite(bigDossier());
    ReglagesFiscalite reglages;
    reglages.indexPeriode = 1;
    reglages.aujourdhui = benchDay;
    for (auto _ : state)
        benchmark::DoNotOptimize(fiscalite.declarationFiscale(reglages));
}
BENCHMARK(TaxStatement)->Unit(benchmark::kMillisecond);

void SelfEmployedBlock(benchmark::State &state)
{
    Fiscalite fiscalite(bigDossier());
    ReglagesFiscalite reglages;
    reglages.aujourdhui = benchDay;
    reglages.aeLimiter = true;
    reglages.aePeriode = 3;
    for (auto _ : state)
        fiscalite.blocAutoEntrepreneur(reglages);
}
BENCHMARK(SelfEmployedBlock)->Unit(benchmark::kMillisecond);

// 0: all expenses; 2: the current year.
void ExpenseTotals(benchmark::State &state)
{
    FiltresFrais filtres;
    filtres.periode = int(state.range(0));
    filtres.aujourdhui = benchDay;
    for (auto _ : state)
        benchmark::DoNotOptimize(NotesDeFrais::listByCategoryAndEmployer(bigDossier(), filtres));
}
BENCHMARK(ExpenseTotals)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void ExpenseList(benchmark::State &state)
{
    FiltresFrais filtres;
    filtres.periode = int(state.range(0));
    filtres.aujourdhui = benchDay;
    for (auto _ : state)
        benchmark::DoNotOptimize(NotesDeFrais::listItems(bigDossier(), filtres));
}
BENCHMARK(ExpenseList)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
