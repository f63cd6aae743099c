// Renders the manager screen's panes, the quote editor, the catalogue and
// discounts windows, the pop-overs and both printouts to PNG files.
#include "ManagerScreenFixture.h"

#include "base/TextView.h"
#include "manager/Evenements.h"
#include "manager/ImpressionsProposition.h"
#include "manager/QuoteStatus.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViews.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"

#include "WidgetTesting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Lets queued events run first so that layout and repaints from the preceding selection or
// pop-over are done before the widget is grabbed; the file name goes into the failure message so a
// failed capture can be traced to its PNG.
void save(QWidget &widget, const QString &name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widgettesting::grabToPng(widget, widgettesting::screenshotPath(QStringLiteral("manager"), name)))
        << name.toStdString();
}

// The pages of a printout as they print on A4: its 572 units of width fitted
// to the paper's within margins of 20 points, at 144 dots per inch.
void savePages(QTextDocument &document, const QString &name)
{
    // The layout measures text against this small image rather than the screen, with the
    // resolution set here, so page breaks and glyph sizes do not depend on the display the tests
    // run on.
    QImage appareil(8, 8, QImage::Format_ARGB32);
    appareil.setDotsPerMeterX(2835);
    appareil.setDotsPerMeterY(2835);
    document.documentLayout()->setPaintDevice(&appareil);
    const QSizeF paper(595, 842);
    const qreal margin = TextView::PageMargin;
    const qreal width = TextView::PageWidth - 2 * margin;
    // Factor that stretches the document's printable width to the paper's width between its two
    // margins; the page height in document units is the paper's printable height divided by it, so
    // one document page fills one printed page.
    const qreal scale = (paper.width() - 2 * margin) / width;
    const QSizeF page(width, (paper.height() - 2 * margin) / scale);
    // The page size has to be set before pageCount(), which counts pages for that size.
    document.setPageSize(page);
    const int pages = document.pageCount();
    // One image holds every page stacked vertically at twice the paper size in points: a two-page
    // document gives 1190 by 3368 pixels.
    QImage image(int(paper.width()) * 2, int(paper.height()) * 2 * pages, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(2, 2);
    for (int i = 0; i < pages; ++i) {
        p.save();
        // Moves to page i's place on the paper, inside its margin, then scales to document units
        // and shifts up by i page heights, so page i's slice of the continuous layout lands at the
        // top of its sheet.
        p.translate(margin, i * paper.height() + margin);
        p.scale(scale, scale);
        p.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext contexte;
        // Clip to page i's slice in document coordinates; without it text from the next page would
        // spill into the bottom margin.
        contexte.clip = QRectF(0, i * page.height(), page.width(), page.height());
        p.setClipRect(contexte.clip);
        document.documentLayout()->draw(&p, contexte);
        p.restore();
        // After restore() the painter is back in paper units (still doubled), so the grey
        // separator sits exactly at the boundary between sheet i and sheet i+1.
        p.setPen(QColor(200, 200, 200));
        p.drawLine(QPointF(0, (i + 1) * paper.height()), QPointF(paper.width(), (i + 1) * paper.height()));
    }
    p.end();
    EXPECT_TRUE(image.save(widgettesting::screenshotPath(QStringLiteral("manager"), name)));
}

} // namespace

class ManagerScreenshots : public ManagerScreenTest {
protected:
    void SetUp() override
    {
        ManagerScreenTest::SetUp();
        // Window and screen get the same fixed size so every capture has the same dimensions from
        // run to run.
        fenetre.resize(1298, 684);
        screen->resize(1298, 684);
        dossier.exec(QStringLiteral("UPDATE utilisateur SET u_prenom = 'Jeanne', u_nom = 'Rivière', "
                                    "u_adresse = '3 rue Haute', u_codepostal = '34200', u_commune = 'Sète', "
                                    "u_civilite_id = 1;"));
        dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, "
                                    "e_no_licence_spectacle) VALUES ('Mairie de Sète', 'Place de la mairie', "
                                    "'34200', 'Sète', '2-1058743'), ('Comité des fêtes d''Agde', '1 quai', '34300', "
                                    "'Agde', '');"));
        // The last argument marks the stilt walkers as a distinct kind of service; the parade also
        // gets a note, which the editor and the printouts can then show.
        const int parade = prestation(QStringLiteral("Spectacles de rue"), QStringLiteral("Parade"), 1500);
        const int echassiers = prestation(QStringLiteral("Spectacles de rue"), QStringLiteral("Échassiers"), 150, true);
        const int bal = prestation(QStringLiteral("Musique"), QStringLiteral("Bal musette"), 900);
        dossier.exec(QStringLiteral("UPDATE prestationstypes SET pt_note = 'Deux heures de défilé' WHERE pt_id = ?;"),
                     {parade});
        struct Q {
            const char *libelle;
            QList<int> items;
            int statut;
        };
        // One quote for each of five statuses, so the quotes pane shows each status; all of them
        // are given the second employer, four people and the same delay choice.
        for (const Q &q : {Q{"Carnaval de Sète", {parade, echassiers}, QuoteStatus::Acceptee},
                           Q{"Fête de la musique", {bal}, QuoteStatus::Envoyee},
                           Q{"Marché de Noël", {echassiers}, QuoteStatus::Redigee},
                           Q{"Saint-Louis", {parade, bal}, QuoteStatus::Facturee},
                           Q{"Vendanges", {bal}, QuoteStatus::Refusee}}) {
            const int id = quote(QString::fromUtf8(q.libelle), q.items, 300, false, 3);
            dossier.exec(QStringLiteral("UPDATE propositionslibelles SET pl_statut = ?, pl_employeur_id = 2 "
                                        "WHERE pl_id = ?;"),
                         {q.statut, id});
            dossier.exec(QStringLiteral("UPDATE propositions SET p_employeur_id = 2, p_nbre_personnes = 4, "
                                        "p_delai_id = 4 WHERE p_libelle_id = ?;"),
                         {id});
        }
        Employes employes(db);
        Structures structures(db);
        const char *personnes[][3] = {{"Camille", "Roux", "Trompette"}, {"Léo", "Blanc", "Tuba"},
                                      {"Inès", "Moreau", "Échassière"}, {"Hugo", "Petit", "Régisseur"},
                                      {"Zoé", "Laurent", "Percussions"}};
        for (const auto &p : personnes) {
            Employe e;
            e.prenom = QString::fromUtf8(p[0]);
            e.nom = QString::fromUtf8(p[1]);
            e.fonction = QString::fromUtf8(p[2]);
            e.ville = QStringLiteral("Sète");
            e.codePostal = QStringLiteral("34200");
            e.naissance = QDate(1988, 4, 12);
            employes.enregistre(0, e);
        }
        // The member ids 1, 2, 5 and 3, 4 rely on the five employees above taking ids 1 to 5 in
        // the order of the list.
        const int fanfare = int(structures.enregistre(0, QStringLiteral("Fanfare du Sud")).id);
        const int echasses = int(structures.enregistre(0, QStringLiteral("Compagnie des Échasses")).id);
        structures.enregistre(0, QStringLiteral("Équipe technique"));
        for (int e : {1, 2, 5})
            structures.ajouteMembre(fanfare, e);
        for (int e : {3, 4})
            structures.ajouteMembre(echasses, e);
        Evenements evenements(db);
        evenements.enregistre(0, {QDate(2024, 7, 14), QStringLiteral("Carnaval de Sète"), 1, 2, fanfare});
        evenements.enregistre(0, {QDate(2024, 8, 25), QStringLiteral("Saint-Louis"), 4, 2, echasses});
        // Three payments are toggled over the two events before montre(), so the screen loads them
        // along with the rest of the data.
        evenements.basculePaiement(1, 1);
        evenements.basculePaiement(2, 3);
        evenements.basculePaiement(2, 4);
        montre();
    }
};

TEST_F(ManagerScreenshots, PanesWindowsAndPrintouts)
{
    // A row is selected before each capture so that the detail and modify buttons show as they do
    // in use.
    screen->employesList()->selectRow(1);
    save(*screen, QStringLiteral("manager-1-intervenants.png"));
    pane(1);
    screen->list()->selectRow(0);
    save(*screen, QStringLiteral("manager-2-propositions.png"));
    pane(2);
    screen->evenementsList()->selectRow(1);
    save(*screen, QStringLiteral("manager-3-evenements.png"));
    screen->showPaiementsPopOver(screen->paiementsButton());
    save(*screen, QStringLiteral("manager-4-paiements.png"));
    // Each pop-over is closed before the next one opens, so each capture shows a single pop-over.
    screen->paiementsPopOver()->ferme();
    screen->showPopUpInEditionMode(screen->evenementsModifButton());
    save(*screen, QStringLiteral("manager-5-evenement.png"));
    screen->addEvenementPopOver()->ferme();
    pane(0);
    screen->employesList()->selectRow(1);
    screen->showPopUpInEditionMode(screen->tvModifButton());
    save(*screen, QStringLiteral("manager-6-employe.png"));
    screen->addEmployePopOver()->ferme();

    pane(1);
    screen->list()->selectRow(0);
    // The editor exists only once edit() has run on a selected quote; the assertion stops the test
    // before it dereferences a null.
    screen->edit(screen->editButton());
    NewPropositionWindowController *editeur = screen->newPropositionWindowController();
    ASSERT_NE(editeur, nullptr);
    editeur->resize(960, 640);
    save(*editeur, QStringLiteral("editeur-1-lignes.png"));
    editeur->showNewPerformance(editeur->addLineButton());
    save(*editeur, QStringLiteral("editeur-2-ajout-de-ligne.png"));
    editeur->addLinePopOver()->ferme();
    // The new-employer button has no accessor, so it is found by its label among the editor's
    // buttons.
    for (QPushButton *bouton : editeur->findChildren<QPushButton *>())
        if (bouton->text() == QStringLiteral("Nouvel employeur…"))
            editeur->showQuickEmployer(bouton);
    save(*editeur, QStringLiteral("editeur-3-employeur.png"));
    editeur->quickEmployerPopOver()->ferme();
    editeur->close();

    // A null sender is passed since these windows do not depend on which button opened them.
    screen->showPerformancesManagement(nullptr);
    save(*screen->performancesManagementWindowController(), QStringLiteral("fenetre-prestations.png"));
    screen->showDiscountsManagement(nullptr);
    save(*screen->discountsManagementWindowController(), QStringLiteral("fenetre-remises.png"));

    // The same quote is composed as a letter and as a contract; compose must report ok before its
    // document is rendered page by page.
    for (const auto &[forme, nom] :
         {std::pair{ImpressionsProposition::Forme::Lettre, QStringLiteral("impression-proposition.png")},
          std::pair{ImpressionsProposition::Forme::Contrat, QStringLiteral("impression-contrat.png")}}) {
        TextView vue;
        ASSERT_TRUE(ImpressionsProposition::compose(db, 1, forme, jour, vue).ok);
        savePages(*vue.document(), nom);
    }
}
