// The quote letter as the manager screen prints it, read back from its PDF file.
#include "ManagerScreenFixture.h"

#include "kit/platform/ReportPrinter.h"

#include "TextePdf.h"

#include <QMenu>
#include <QTemporaryDir>

TEST_F(ManagerScreenTest, TheLetterPrintsItsClosingLineOnceAndNeverOnAPageOfItsOwn)
{
    // From six lines to ten, the letter's end falls at every place of the foot
    // of its first page: where only the closing line ran over, it had a page of
    // its own, and it was printed twice, at the foot of one page and the head
    // of the next.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_prenom = 'Jeanne', u_nom = 'Rivière', u_adresse = '3 rue Haute', "
                                "u_codepostal = '34200', u_commune = 'Sète', u_civilite_id = 1;"));
    Prestations catalogue(db);
    const int rue = int(catalogue.ajouteGroupe(QStringLiteral("Spectacles de rue")).id);
    const int parade = int(catalogue.ajoutePrestation(rue, QStringLiteral("Parade"), 1500, QStringLiteral("Deux heures de défilé"), false).id);
    const int echasses = int(catalogue.ajoutePrestation(rue, QStringLiteral("Échassiers"), 150, QString(), true).id);
    QTemporaryDir folder;
    QString pdf;
    screen->setImprimante([&](const QTextDocument &document, const QString &) {
        return reportprinter::printToPdf(document, pdf);
    });
    pane(1);
    int twoPages = 0;
    for (int count : {1, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << count << " lines");
        QList<int> items;
        for (int i = 0; i < count; ++i)
            items << (i % 2 ? echasses : parade);
        const int id = quote(QStringLiteral("Gala %1").arg(count, 2, 10, QLatin1Char('0')), items);
        screen->listItems();
        screen->list()->selectRow(rangDe(screen->list(), id));
        pdf = folder.filePath(QStringLiteral("Proposition %1.pdf").arg(count));
        screen->generateProposition(screen->pdfMenu());
        ASSERT_TRUE(alertes().isEmpty());

        const QStringList pages = textepdf::pages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(textepdf::occurrences(pages, QStringLiteral("Généré par Tramelo")), 1);
        EXPECT_EQ(textepdf::occurrences(pages, QStringLiteral("34200 Sète")), 1);
        // The closing line is on the page of the signer's name and address.
        const QString last = pages.last();
        EXPECT_TRUE(last.contains(QStringLiteral("Généré par Tramelo")));
        EXPECT_TRUE(last.contains(QStringLiteral("Mme Jeanne Rivière")));
        EXPECT_TRUE(last.contains(QStringLiteral("3 rue Haute")));
        twoPages += pages.size() > 1;
    }
    // Some of these letters run over a page.
    EXPECT_GT(twoPages, 0);
}
