// The blank forms and the GUSO page.
#include "manager/DocumentsManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// Each of the four forms is written under its fixed file name, starts with the PDF signature and
// draws something on the page; writing into a folder that does not exist gives an empty path.
TEST(DocumentsManager, FormsAreWrittenUnderTheirFixedNames)
{
    // QTemporaryDir deletes the folder and every file written into it when the test ends.
    QTemporaryDir dossier;
    const QList<QPair<DocumentsManager::Formulaire, QString>> formulaires{
        {DocumentsManager::Formulaire::Dpae, QStringLiteral("cerfa_14886-01.pdf")},
        {DocumentsManager::Formulaire::ContratEngagement, QStringLiteral("Contrat_SNACOPVA_actualise_2014.pdf")},
        {DocumentsManager::Formulaire::Mandat, QStringLiteral("M_A_N_D_A_T_Type_Conventionnel_.pdf")},
        {DocumentsManager::Formulaire::FeuillePresence, QStringLiteral("Fpres09.pdf")},
    };
    for (const auto &[formulaire, nom] : formulaires) {
        // ecrit returns the full path of the file it wrote, which must equal the folder joined to
        // the form's fixed name.
        const QString chemin = DocumentsManager::ecrit(formulaire, dossier.path());
        EXPECT_EQ(chemin, dossier.filePath(nom));
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        // Five bytes are enough to check the "%PDF-" header.
        EXPECT_TRUE(fichier.read(5).startsWith("%PDF-"));
        // Something is drawn on the page.
        QImage image(DocumentsManager::page().toSize(), QImage::Format_RGB32);
        // On a white page any drawing lowers a pixel's lightness below 255, the maximum.
        image.fill(Qt::white);
        {
            // The painter sits in its own scope so it has finished drawing before the image is
            // read.
            QPainter painter(&image);
            DocumentsManager::dessine(formulaire, painter);
        }
        // The pixel at mid-width on row 55 of the top 100 rows must not be pure white.
        EXPECT_LT(image.copy(0, 0, image.width(), 100).pixelColor(image.width() / 2, 55).lightness(), 255);
    }
    // "absent" is a subfolder that is never created, so the write fails and the returned path is
    // empty.
    EXPECT_TRUE(DocumentsManager::ecrit(DocumentsManager::Formulaire::Mandat, dossier.filePath(QStringLiteral("absent")))
                    .isEmpty());
}

// pageGuso accepts only an https base with a host and appends the fixed page path to it.
TEST(DocumentsManager, TheGusoPageIsOnlyOpenedOverHttps)
{
    const QString page = QStringLiteral("/webguso/accueil.layout.header.liensimulercotisations");
    EXPECT_EQ(DocumentsManager::pageGuso(QStringLiteral("https://www.guso.fr")).toString(),
              QStringLiteral("https://www.guso.fr") + page);
    // Blanks around the base and a trailing slash are dropped, so the path is not preceded by a
    // doubled slash.
    EXPECT_EQ(DocumentsManager::pageGuso(QStringLiteral(" https://guso.example/ ")).toString(),
              QStringLiteral("https://guso.example") + page);
    // Empty text, plain http, other schemes, https with no host and a host with no scheme all give
    // an invalid QUrl; the streamed site names the failing case.
    for (const char *site : {"", "http://www.guso.fr", "file:///etc", "javascript:alert(1)", "https://", "www.guso.fr"})
        EXPECT_FALSE(DocumentsManager::pageGuso(QString::fromLatin1(site)).isValid()) << site;
}
