// The contracts screen's core on a 20-year dossier: a listing with its
// statistics, grids and pies, and a save with three linked expenses.
#include "BenchDossiers.h"
#include "contracts/ListeContrats.h"
#include "contracts/SaisieContrat.h"
#include "datafile/Fichiers.h"

#include <benchmark/benchmark.h>


namespace {

const QString &grandDossier()
{
    // Runs once, at the first call: the dossier is generated and opened through Fichiers before
    // any benchmark times it, so no iteration pays for that first opening.
    static const QString path = [] {
        const QString file = benchdossiers::vingtAns(QStringLiteral("contrats"));
        Fichiers ouverture;  // upgraded, as the application opens it
        ouverture.openV4(file);
        return file;
    }();
    return path;
}

void ContractsListWithStatistics(benchmark::State &state)
{
    const QString &path = grandDossier();
    const QDate aujourdhui(2025, 3, 5);
    FiltreListeContrats filtre;
    // The benchmark's argument, 0 or 2 as registered below, is cast straight to the Periode
    // enumeration.
    filtre.periode = FiltreListeContrats::Periode(state.range(0));
    for (auto _ : state) {
        ListeContrats liste = listecontrats::contratsListeLesContrats(path, filtre, aujourdhui);
        // The sort is inside the timed loop, so each iteration measures listing plus sorting.
        listecontrats::trie(liste.lignes, {{QStringLiteral("Date Debut SQLite"), false}});
        benchmark::DoNotOptimize(liste);
    }
    // One more listing after the loop, outside the timing, gives the row count reported as the
    // counter.
    state.counters["contrats"] =
        double(listecontrats::contratsListeLesContrats(path, filtre, aujourdhui).lignes.size());
}
BENCHMARK(ContractsListWithStatistics)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void ContractSaveWithThreeLinks(benchmark::State &state)
{
    const QString &path = grandDossier();
    const QDate aujourdhui(2025, 3, 5);
    sql::Connection db(path);
    for (auto _ : state) {
        // Building the entry and inserting its three expenses are untimed; only contratsValider is
        // measured. The inserted expenses stay in the shared dossier, so it grows during the run.
        state.PauseTiming();
        SaisieContrat s;
        s.etat = QStringLiteral("ajout");
        s.employeurId = 1;
        s.employeur = QStringLiteral("Inconnu");
        s.emploiId = 1;
        s.emploi = QStringLiteral("Artiste");
        s.typeId = 3;
        s.type = QStringLiteral("Formations");
        s.debut = s.fin = QDate(2030, 1, 2);
        s.jours = QStringLiteral("1");
        s.heures = QStringLiteral("12");
        s.brut = QStringLiteral("180,50");
        for (int i = 0; i < 3; ++i) {
            // Each expense is dated on the contract's day, and its row id is appended to s.frais,
            // which is how the save receives the three links.
            db.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                                   "VALUES (2, '', 10, ?, '');"),
                    {s.debut});
            s.frais.append(db.lastInsertRowId());
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(saisiecontrat::contratsValider(path, s, aujourdhui));
    }
}
BENCHMARK(ContractSaveWithThreeLinks)->Unit(benchmark::kMillisecond);

} // namespace
