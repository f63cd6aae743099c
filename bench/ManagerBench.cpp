// The manager module on a big dossier (twenty years of contracts, then the
// module's own rows): the amounts of every quote as the list shows them, the
// reading of one quote for the editor, and the save of a quote.
#include "BenchDossiers.h"
#include "app/Controller.h"
#include "app/MainWindow.h"
#include "manager/DonneesManagerVolumineuses.h"
#include "manager/PropositionsLibelles.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "kit/controls/SegmentedControl.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <QFileInfo>

#include <memory>

namespace {

// One day serves for the generation, the manager rows, the saved quote and the controller's date,
// so all runs agree on it.
const QDate benchDay(2025, 6, 30);

const QString &managerDossier()
{
    // Built once at the first call: the twenty-year dossier, then the manager module's rows, then
    // a ten-line quote. Any failing step yields an empty path, which every benchmark below checks
    // before running.
    static const QString path = [] {
        const QString file = benchdossiers::vingtAns(QStringLiteral("manager"), benchDay, QStringLiteral("gros.tm4"));
        DonneesManagerVolumineuses::Options donnees;
        donnees.aujourdhui = benchDay;
        if (file.isEmpty() || !DonneesManagerVolumineuses::ajoute(file, donnees).ok)
            return QString();
        // A quote of ten lines, as the editor's benchmark opens it.
        sql::Connection db(file);
        PropositionAEnregistrer p;
        p.libelle = QStringLiteral("Dix lignes");
        p.employeurId = 1;
        p.qualiteId = 2;
        p.date = benchDay;
        p.heure = QTime(20, 0);
        p.duree = QTime(4, 0);
        p.delaiId = 1;
        // The ids of the prestation types in the order SQLite returns them; items.value(i) yields
        // 0 if there are fewer than ten.
        const QList<int> items = db.columnInts(QStringLiteral("SELECT pt_id FROM prestationstypes;"));
        for (int i = 0; i < 10; ++i)
            p.lignes.append({items.value(i), benchDay.addDays(i), 2});
        return PropositionsLibelles(db).enregistre(p).ok ? file : QString();
    }();
    return path;
}

void QuotesListTotals(benchmark::State &state)
{
    if (managerDossier().isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    // The connection and the PropositionsLibelles wrapper are set up once, so only liste() is
    // timed.
    sql::Connection db(managerDossier());
    const PropositionsLibelles propositions(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(propositions.liste());
}
BENCHMARK(QuotesListTotals)->Unit(benchmark::kMillisecond);

// A quote of ten lines read as the editor loads it.
void QuoteRead10Lines(benchmark::State &state)
{
    if (managerDossier().isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    sql::Connection db(managerDossier());
    const PropositionsLibelles propositions(db);
    // The quote is found by its label once, outside the loop.
    const int id = propositions.idPourLibelle(QStringLiteral("Dix lignes"));
    for (auto _ : state)
        benchmark::DoNotOptimize(propositions.lis(id));
}
BENCHMARK(QuoteRead10Lines)->Unit(benchmark::kMillisecond);

// The same quote saved again: its header updated, its lines replaced, in one transaction.
void QuoteSave(benchmark::State &state)
{
    if (managerDossier().isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    sql::Connection db(managerDossier());
    const PropositionsLibelles propositions(db);
    // The second entry of the listing; QList::value gives a default entry if the list is shorter.
    const int id = propositions.liste().value(1).id;
    const PropositionLue lue = propositions.lis(id);
    PropositionAEnregistrer p;
    p.libelle = lue.enTete->libelle;
    p.employeurId = lue.enTete->employeurId;
    p.qualiteId = lue.enTete->qualiteId;
    p.date = lue.enTete->date;
    p.commune = lue.enTete->commune;
    p.heure = lue.enTete->heure;
    p.duree = lue.enTete->duree;
    p.chargesMontant = lue.enTete->chargesMontant;
    // The stored flag is inverted: charges added is the opposite of charges included.
    p.chargesAjoutees = !lue.enTete->chargesIncluses;
    p.remiseActive = lue.remise().id != 1;
    p.remiseId = lue.remise().id;
    // The delay comes from the first line, so the quote must have at least one.
    p.delaiId = lue.lignes.first().delaiId;
    for (const LigneDeProposition &ligne : lue.lignes)
        p.lignes.append({ligne.prestationId, ligne.date, ligne.personnes});
    for (auto _ : state)
        benchmark::DoNotOptimize(propositions.enregistre(p));
}
BENCHMARK(QuoteSave)->Unit(benchmark::kMillisecond);

// The manager tab shown from the dashboard, painted.
void ShowManagerTab(benchmark::State &state)
{
    if (managerDossier().isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    // Preferences are written first, then the window is started with the dossier's own folder as
    // documents folder.
    benchdossiers::preferencesPour(managerDossier());
    std::unique_ptr<Controller> controller =
        benchdossiers::fenetreDemarree(QFileInfo(managerDossier()).absolutePath(), benchDay);
    for (auto _ : state) {
        state.PauseTiming();
        // Moving to tab 1 is untimed, so each timed call to tab 10 is a real change of tab; grab
        // then paints the whole window inside the timing.
        controller->afficheTab(1, nullptr);
        state.ResumeTiming();
        controller->afficheTab(10, nullptr);
        benchmark::DoNotOptimize(controller->mainWindow()->grab());
    }
}
BENCHMARK(ShowManagerTab)->Unit(benchmark::kMillisecond);

// The editor opened on the ten-line quote from the quotes pane, painted.
void OpenEditorOn10Lines(benchmark::State &state)
{
    if (managerDossier().isEmpty()) {
        state.SkipWithError("the dossier could not be made");
        return;
    }
    benchdossiers::preferencesPour(managerDossier());
    std::unique_ptr<Controller> controller =
        benchdossiers::fenetreDemarree(QFileInfo(managerDossier()).absolutePath(), benchDay);
    // Set up once: the manager tab, segment 1 of the bottom choice and the view switch that
    // applies it, so the list holds the quotes.
    controller->afficheTab(10, nullptr);
    ManagerViewController *screen = controller->managerTab();
    screen->bttnChoiceBottom()->setSelectedSegment(1);
    screen->switchBottomViews(nullptr);
    sql::Connection db(managerDossier());
    const int id = PropositionsLibelles(db).idPourLibelle(QStringLiteral("Dix lignes"));
    // The row whose first cell carries the quote's id under Qt::UserRole is selected; with no
    // match, this loop selects no row.
    for (int r = 0; r < screen->list()->rowCount(); ++r)
        if (screen->list()->item(r, 0)->data(Qt::UserRole).toInt() == id)
            screen->list()->selectRow(r);
    for (auto _ : state) {
        screen->edit(screen->editButton());
        benchmark::DoNotOptimize(screen->newPropositionWindowController()->grab());
        // Closing the editor and processing pending events are untimed, so the next iteration
        // opens it afresh.
        state.PauseTiming();
        screen->newPropositionWindowController()->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenEditorOn10Lines)->Unit(benchmark::kMillisecond);

} // namespace
