// The printable profile sheet: what it says, what it draws, how it is printed.
#include "kit/platform/ReportPrinter.h"
#include "app/profile/EtatCivilViewController.h"
#include "app/profile/ProfilView.h"
#include "app/profile/ProfileImages.h"
#include "base/Profil.h"
#include "base/Settings.h"

#include "ProfileTesting.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>

using namespace profiletesting;

namespace {

// The six preference keys for the sheet's sections; the menu test maps tag t to sectionKeys[t -
// 2], so this order must follow the menu's tags 2 to 7.
const char *const sectionKeys[] = {"Profil_ImpressionsPhoto", "Profil_ImpressionsEtatCivil",
                                   "Profil_ImpressionsPersonnelles", "Profil_ImpressionsAdministratives",
                                   "Profil_ImpressionsAE", "Profil_ImpressionsRIB"};

// Fixture that starts each test from the default print choices and a user row whose values the
// expected texts below are built from.
class ProfilSheetTest : public ProfileFixture {
protected:
    ProfilSheetTest()
    {
        // The choices as a first start leaves them.
        for (const char *key : sectionKeys)
            settings::store().remove(QLatin1String(key));
        // Runs only after the removals above, so each test starts from whatever registerDefaults
        // sets rather than from a value an earlier test wrote.
        prefs::registerDefaults();
        // Fills every column the sheet may print, and also the web site and SACEM number, which
        // the first test checks never print; u_abattement is set through a subquery to the row
        // whose percentage is 20, which prints as "20 %".
        dossier.exec(QStringLiteral(
            "UPDATE utilisateur SET u_pseudonyme = 'Marco', u_nationalite = 'Française', "
            "u_naissance = '1984-02-09 00:00:00.000', u_lieu_naissance = 'Brest', u_nbre_enfants = 2, "
            "u_adresse = '12 rue des Lilas', u_codepostal = '75011', u_commune = 'Paris', u_pays = 'France', "
            "u_telephone = '0140000000', u_telephone_mobile = '0612345678', u_fax = '', "
            "u_email = 'marc@exemple.fr', u_carte_identite = 'X4RTBPFW4', u_permis_conduire = '12AB34567', "
            "u_nir = '184022912345678', u_identifiant_assedic = '1234567A', u_conges_spectacles = 'C-12345', "
            "u_guso = 'G-99', u_audiens = 'A-77', u_abattement = (SELECT a_id FROM abattements WHERE "
            "a_pourcentage = 20), u_ae_categoriepro = 3, u_ae_siret = '80295478500028', u_web = 'https://marc.fr', "
            "u_sacem = 'S-1', u_rib_etablissement = '30004', u_rib_guichet = '00823', u_rib_compte = "
            "'00012345678', u_rib_cle = '76', u_rib_iban = 'FR76 3000 4008' WHERE u_id = 1;"));
    }
    // Writes one section choice straight to the preferences; composeFromFile reads them on each
    // call, so a choice made before composing takes effect.
    static void choose(const char *key, bool on) { prefs::writeBool(QLatin1String(key), on); }
};

// Expected header: the name line and the title line, each behind five tabs, then three line
// breaks; it prints even when every text section is unticked.
const QString header = QStringLiteral("\n\t\t\t\t\tMr Marc Durand\n\t\t\t\t\tArtiste\n\n\n");
// Each section starts with its title, a line holding only U+FFFC (the object replacement
// character) and a blank line; the birth date prints as dd/MM/yyyy, so 1984-02-09 gives
// 09/02/1984.
const QString etatCivil = QStringLiteral("Etat civil\n\uFFFC\n\n"
                                         "Pseudonyme\t\t\t: Marco\n"
                                         "Nationalité\t\t\t: Française\n"
                                         "Né le\t\t\t\t: 09/02/1984 à Brest\n"
                                         "Enfants à charge\t\t: 2\n\n");
// The address takes three lines, the last two led by five tabs and a colon; the empty fax still
// prints its label, with nothing after ": ".
const QString personnelles = QStringLiteral("Informations personnelles\n\uFFFC\n\n"
                                            "Adresse\t\t\t\t: 12 rue des Lilas\n"
                                            "\t\t\t\t\t: 75011 Paris\n"
                                            "\t\t\t\t\t: France\n"
                                            "Téléphone\t\t\t: 0140000000\t\t\tMobile\t: 0612345678\n"
                                            "Fax\t\t\t\t\t: \n"
                                            "Adresse électronique\t: marc@exemple.fr\n\n");
// The abatement prints the percentage of the linked row followed by " %".
const QString administratives = QStringLiteral("Coordonnées administratives\n\uFFFC\n\n"
                                               "No Carte d'identité\t\t: X4RTBPFW4\n"
                                               "No Permis de conduire\t: 12AB34567\n"
                                               "No Sécurité Sociale\t\t: 184022912345678\n"
                                               "Identifiant Pôle Emploi\t: 1234567A\n"
                                               "No Congés Spectacles\t: C-12345\n"
                                               "No Guso\t\t\t\t: G-99\n"
                                               "No Audiens\t\t\t: A-77\n"
                                               "Abattement\t\t\t: 20 %\n\n");
// Category 3 from the fixture prints as "Profession libérale"; this section ends with a single
// line break, not a blank line.
const QString autoEntrepreneur = QStringLiteral("Auto-entrepreneur\n\uFFFC\n\n"
                                                "Type d'activité\t\t: Profession libérale\n"
                                                "SIRET\t\t\t\t: 80295478500028\n");

// Truncates the coordinates, so a centre of 53.2 reads pixel column 53.
QColor pixel(const QImage &image, qreal x, qreal y) { return image.pixelColor(int(x), int(y)); }

} // namespace

// Default choices: photo and the civil-status, personal and administrative sections on,
// auto-entrepreneur and bank box off.
TEST_F(ProfilSheetTest, WithTheFirstChoicesThePhotoAndThreeSectionsPrint)
{
    const auto sheet = ProfilView::composeFromFile(dossier.path());
    EXPECT_EQ(sheet->textView().plainText(), header + etatCivil + personnelles + administratives);
    EXPECT_TRUE(sheet->imprimePhoto());
    EXPECT_FALSE(sheet->imprimeAE());
    EXPECT_FALSE(sheet->imprimeRib());
    // The bank fields are loaded even with the bank box off, so their values do not depend on that
    // choice.
    EXPECT_EQ(sheet->codeEtablissement(), QStringLiteral("30004"));
    EXPECT_EQ(sheet->codeGuichet(), QStringLiteral("00823"));
    EXPECT_EQ(sheet->noCompte(), QStringLiteral("00012345678"));
    EXPECT_EQ(sheet->cleRib(), QStringLiteral("76"));
    EXPECT_EQ(sheet->ibanCode(), QStringLiteral("FR76 3000 4008"));
    // Neither the web site nor the SACEM number print.
    EXPECT_FALSE(sheet->textView().plainText().contains(QStringLiteral("marc.fr")));
    EXPECT_FALSE(sheet->textView().plainText().contains(QStringLiteral("S-1")));
}

// Sections keep their fixed order whatever is ticked: here personal information still comes before
// auto-entrepreneur.
TEST_F(ProfilSheetTest, EachChoiceAddsOrRemovesItsSection)
{
    choose("Profil_ImpressionsEtatCivil", false);
    choose("Profil_ImpressionsAdministratives", false);
    choose("Profil_ImpressionsAE", true);
    EXPECT_EQ(ProfilView::composeFromFile(dossier.path())->textView().plainText(),
              header + personnelles + autoEntrepreneur);
    choose("Profil_ImpressionsPersonnelles", false);
    choose("Profil_ImpressionsAE", false);
    // With all four text sections off, only the header is left.
    EXPECT_EQ(ProfilView::composeFromFile(dossier.path())->textView().plainText(), header);
}

TEST_F(ProfilSheetTest, StoredTextIsPrintedAsPlainTextAndPasswordsNever)
{
    {
        // The block ends the writer's life before the update below edits the same dossier.
        Profil writer(dossier.path());
        ASSERT_TRUE(writer.saveCsPassword(QStringLiteral("secret-cs")));
        ASSERT_TRUE(writer.saveAePassword(QStringLiteral("secret-ae")));
        ASSERT_TRUE(writer.savePePassword(QStringLiteral("secret-pe")));
    }
    // An older file may still hold one in clear.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_poleemploi_password = 'clair-pe', u_pseudonyme = "
                                "'<b>Marco</b> &amp;' WHERE u_id = 1;"));
    // Auto-entrepreneur is turned on so that every section is in the text the secrets are searched
    // in.
    choose("Profil_ImpressionsAE", true);
    const QString text = ProfilView::composeFromFile(dossier.path())->textView().plainText();
    for (const char *secret : {"secret-cs", "secret-ae", "secret-pe", "clair-pe"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    // The tags and the entity come through as literal characters, so the stored value is printed
    // as text and not read as HTML.
    EXPECT_TRUE(text.contains(QStringLiteral("Pseudonyme\t\t\t: <b>Marco</b> &amp;\n")));
}

TEST_F(ProfilSheetTest, AnUnreadableRowPrintsTheLabelsWithEmptyValues)
{
    // With no user row left, composing still succeeds, and each value falls back to empty.
    dossier.exec(QStringLiteral("DELETE FROM utilisateur;"));
    const QString text = ProfilView::composeFromFile(dossier.path())->textView().plainText();
    // The name line keeps only its two spaces and the title line is empty.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n\t\t\t\t\t  \n\t\t\t\t\t\n\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pseudonyme\t\t\t: \n")));
    // The birth line keeps its " à " separator, with an empty date and place on each side.
    EXPECT_TRUE(text.contains(QStringLiteral("Né le\t\t\t\t:  à \n")));
    // The child count falls back to 0 rather than to an empty value.
    EXPECT_TRUE(text.contains(QStringLiteral("Enfants à charge\t\t: 0\n")));
    const QString missing = dossier.filePath(QStringLiteral("absent.tm4"));
    // A path that does not exist: composing must read without creating the file.
    ProfilView::composeFromFile(missing);
    EXPECT_FALSE(QFile::exists(missing)) << "printing never creates a dossier";
}

TEST_F(ProfilSheetTest, TheJobTitleCarriesTheDateWithoutLeadingZeros)
{
    // Year, month and day follow each other with no zero padding: 5 March 2024 gives "2024 3 5".
    EXPECT_EQ(ProfilView::jobTitle(QDate(2024, 3, 5)), QStringLiteral("Relevé d'informations 2024 3 5"));
    EXPECT_EQ(ProfilView::jobTitle(QDate(2023, 12, 31)), QStringLiteral("Relevé d'informations 2023 12 31"));
}

TEST_F(ProfilSheetTest, ThePhotoPrintsInItsFrameOrTheEmptyPhotoInstead)
{
    QTemporaryDir pictures;
    // Each picture size with the frame it must get: landscape gives 106.4 by 80, while portrait
    // and square both give 80 by 106.4, so a square picture does not get a square frame.
    const struct {
        QSize size;
        QRectF frame;
    } cases[] = {
        {QSize(400, 300), QRectF(0, 0, 106.4, 80)},
        {QSize(300, 400), QRectF(0, 0, 80, 106.4)},
        {QSize(300, 300), QRectF(0, 0, 80, 106.4)},
    };
    for (const auto &c : cases) {
        const QString path = pictures.filePath(QStringLiteral("photo-%1x%2.jpg").arg(c.size.width()).arg(c.size.height()));
        QImage picture(c.size, QImage::Format_RGB32);
        // A solid red fill lets the centre of the frame be checked by colour despite JPEG
        // compression.
        picture.fill(QColor(200, 30, 30));
        ASSERT_TRUE(picture.save(path, "JPG"));
        dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"), {path});
        const auto sheet = ProfilView::composeFromFile(dossier.path());
        EXPECT_FALSE(sheet->userPhoto().isNull());
        EXPECT_EQ(sheet->photoRect(), c.frame);
        // Scale 1.0 makes page pixels line up with the frame's units.
        const QImage page = sheet->render(1.0);
        // A strongly red, weakly green centre shows the photo is drawn inside the frame from the
        // top-left corner.
        EXPECT_GT(pixel(page, c.frame.width() / 2, c.frame.height() / 2).red(), 150);
        EXPECT_LT(pixel(page, c.frame.width() / 2, c.frame.height() / 2).green(), 90);
    }
    // The empty photo's frame is the size of its own image.
    const QRectF empty(0, 0, profileimages::image(QStringLiteral("photo_vide")).width(),
                       profileimages::image(QStringLiteral("photo_vide")).height());
    // Unticked, the user photo is dropped even though the stored path points at a readable file.
    choose("Profil_ImpressionsPhoto", false);
    auto sheet = ProfilView::composeFromFile(dossier.path());
    EXPECT_TRUE(sheet->userPhoto().isNull()) << "unticked: the empty photo prints";
    EXPECT_EQ(sheet->photoRect(), empty);
    choose("Profil_ImpressionsPhoto", true);
    // A path in the temporary folder where no file was ever written.
    dossier.exec(QStringLiteral("UPDATE utilisateur SET u_photo = ? WHERE u_id = 1;"), {pictures.filePath(QStringLiteral("partie.jpg"))});
    sheet = ProfilView::composeFromFile(dossier.path());
    EXPECT_TRUE(sheet->userPhoto().isNull()) << "a missing file: the empty photo prints";
    EXPECT_EQ(sheet->photoRect(), empty);
}

TEST_F(ProfilSheetTest, TheBankBoxPrintsWhenChosenAndTheStampAlways)
{
    // Page size in render units at scale 1.
    const qreal H = ProfilView::Height;
    const qreal W = ProfilView::Width;
    auto sheet = ProfilView::composeFromFile(dossier.path());
    // The stamp's size sets both where its corner is and the row the box check samples.
    const qreal Ts = sheet->tampon().height();
    const qreal Ws = sheet->tampon().width();
    QImage page = sheet->render(1.0);
    // The box's left edge, halfway down: white when the box does not print.
    EXPECT_EQ(pixel(page, 1, H - Ts / 2), QColor(Qt::white));
    // The stamp, at the bottom-right corner: its own pixels.
    const QImage stamp = sheet->tampon().convertToFormat(QImage::Format_ARGB32);
    // Samples every third pixel of the stamp and compares only fully opaque ones, since partly
    // transparent ones blend with the page.
    int matching = 0, opaque = 0;
    for (int y = 0; y < stamp.height(); y += 3) {
        for (int x = 0; x < stamp.width(); x += 3) {
            if (stamp.pixelColor(x, y).alpha() < 255)
                continue;
            ++opaque;
            if (page.pixelColor(int(W - Ws) + x, int(H - Ts) + y) == stamp.pixelColor(x, y))
                ++matching;
        }
    }
    ASSERT_GT(opaque, 0);
    // More than nine tenths must match: 200 opaque samples need more than 180 matches.
    EXPECT_GT(matching, opaque * 9 / 10);

    choose("Profil_ImpressionsRIB", true);
    sheet = ProfilView::composeFromFile(dossier.path());
    EXPECT_TRUE(sheet->imprimeRib());
    page = sheet->render(1.0);
    EXPECT_NE(pixel(page, 1, H - Ts / 2), QColor(Qt::white)) << "the box's frame";
    // An empty IBAN still prints the box.
    sheet->setIbanCode(QStringLiteral(""));
    EXPECT_NE(pixel(sheet->render(1.0), 1, H - Ts / 2), QColor(Qt::white));
}

TEST_F(ProfilSheetTest, PrintingHandsTheSheetAndItsJobTitleToThePrinter)
{
    choose("Profil_ImpressionsRIB", true);
    choose("Profil_ImpressionsAE", true);
    EtatCivilViewController *pane = open()->etatCivil();
    QString title;
    QString text;
    QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("releve.pdf"));
    // Replaces the real printing with a lambda that records the job title and text, checks the
    // dialog parent is the pane, and writes one page of the sheet's size through drawRect into a
    // PDF.
    pane->setSheetPrinter([&](const ProfilView &sheet, const QString &jobTitle, QWidget *parent) {
        title = jobTitle;
        text = sheet.textView().plainText();
        EXPECT_EQ(parent, pane);
        QString error;
        const bool written = reportprinter::printPageToPdf([&sheet](QPainter &painter) { sheet.drawRect(painter); },
                                                           QSizeF(ProfilView::Width, ProfilView::Height), pdf, &error);
        EXPECT_TRUE(written) << error.toStdString();
        // The printer's return value reports whether the sheet was written.
        return written;
    });
    // Edits still open reach the dossier through their end of editing first.
    typeIn(pane->city(), QStringLiteral("Lyon"));
    // The text checked below carries the typed city, so generatePdf composes after that field's
    // editing has ended.
    pane->generatePdf();
    EXPECT_EQ(title, ProfilView::jobTitle(QDate::currentDate()));
    EXPECT_TRUE(text.contains(QStringLiteral("\t\t\t\t\t: 75011 Lyon\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Type d'activité\t\t: Profession libérale\n")));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF".
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));

    // The sheet as it prints, for a look by eye.
    const auto sheet = ProfilView::composeFromFile(dossier.path());
    // Scale 1.5 gives a larger image than the page units.
    EXPECT_TRUE(sheet->render(1.5).save(screenshot(QStringLiteral("profile-sheet.png"))));
}

TEST_F(ProfilSheetTest, TheMenuShowsTheChoicesAndEachClickStoresOne)
{
    choose("Profil_ImpressionsAE", true);
    EtatCivilViewController *pane = open()->etatCivil();
    const QList<QAction *> items = pane->pdfMenu()->actions();
    // Eight entries; positions 2 to 7 are the section choices, and the first two are not checked
    // here.
    ASSERT_EQ(items.size(), 8);
    for (int tag = 2; tag <= 7; ++tag) {
        // Each section item's data equals its index, which is also the tag used to pick its key
        // from sectionKeys.
        EXPECT_EQ(items[tag]->data().toInt(), tag);
        EXPECT_TRUE(items[tag]->isCheckable());
        EXPECT_EQ(items[tag]->isChecked(), prefs::readBool(QLatin1String(sectionKeys[tag - 2]))) << tag;
    }
    // Item 6 is auto-entrepreneur, ticked above; item 7 is the bank box, off by default.
    EXPECT_TRUE(items[6]->isChecked());
    EXPECT_FALSE(items[7]->isChecked());
    // The starting state is read rather than assumed, so the test holds whatever the default for
    // civil status is.
    const bool first = items[3]->isChecked();
    // One click flips both the stored preference and the item's check mark.
    pane->pdfMenuClick(items[3]);
    EXPECT_EQ(prefs::readBool(QStringLiteral("Profil_ImpressionsEtatCivil")), !first);
    EXPECT_EQ(items[3]->isChecked(), !first);
    pane->pdfMenuClick(items[3]);
    EXPECT_EQ(prefs::readBool(QStringLiteral("Profil_ImpressionsEtatCivil")), first);
    pane->pdfMenuClick(items[7]);
    EXPECT_TRUE(prefs::readBool(QStringLiteral("Profil_ImpressionsRIB")));
}
