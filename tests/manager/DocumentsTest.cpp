// The blank forms and the GUSO page.
#include "base/TextView.h"
#include "manager/DocumentsManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(DocumentsManager, FormsAreWrittenUnderTheirFixedNames)
{
    QTemporaryDir dossier;
    const QList<QPair<DocumentsManager::Formulaire, QString>> formulaires{
        {DocumentsManager::Formulaire::Dpae, QStringLiteral("cerfa_14886-01.pdf")},
        {DocumentsManager::Formulaire::ContratEngagement, QStringLiteral("Contrat_SNACOPVA_actualise_2014.pdf")},
        {DocumentsManager::Formulaire::Mandat, QStringLiteral("M_A_N_D_A_T_Type_Conventionnel_.pdf")},
        {DocumentsManager::Formulaire::FeuillePresence, QStringLiteral("Fpres09.pdf")},
    };
    for (const auto &[formulaire, nom] : formulaires) {
        const QString chemin = DocumentsManager::ecrit(formulaire, dossier.path());
        EXPECT_EQ(chemin, dossier.filePath(nom));
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fichier.read(5).startsWith("%PDF-"));
        TextView vue;
        DocumentsManager::compose(formulaire, vue);
        EXPECT_GT(vue.plainText().size(), 100);
    }
    EXPECT_TRUE(DocumentsManager::ecrit(DocumentsManager::Formulaire::Mandat, dossier.filePath(QStringLiteral("absent")))
                    .isEmpty());
}

TEST(DocumentsManager, TheGusoPageIsOnlyOpenedOverHttps)
{
    const QString page = QStringLiteral("/webguso/accueil.layout.header.liensimulercotisations");
    EXPECT_EQ(DocumentsManager::pageGuso(QStringLiteral("https://www.guso.fr")).toString(),
              QStringLiteral("https://www.guso.fr") + page);
    EXPECT_EQ(DocumentsManager::pageGuso(QStringLiteral(" https://guso.example/ ")).toString(),
              QStringLiteral("https://guso.example") + page);
    for (const char *site : {"", "http://www.guso.fr", "file:///etc", "javascript:alert(1)", "https://", "www.guso.fr"})
        EXPECT_FALSE(DocumentsManager::pageGuso(QString::fromLatin1(site)).isValid()) << site;
}
