/*
 * Tests of the platform layer: printing reports to PDF, the combo box wrapper that ties items to
 * ids and reports choices, the presenter's panels, the install of Qt's translations, work deferred
 * until a window's first paint, and the program's proxy style. Page counts are read from the
 * "/Count" entry of the PDF written. Most panel tests queue a zero-delay timer before the blocking
 * call; it fires inside the panel's own event loop, finds the visible top-level dialog, reads it
 * and then accepts or rejects it, so the call returns. Tests that change the application style, a
 * translator or the default locale put them back at the end, so later tests start from the usual
 * setup.
 */
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/platform/PremierAffichage.h"
#include "kit/platform/QtPresenter.h"
#include "kit/platform/ReportPrinter.h"
#include "kit/platform/StyleDuProgramme.h"
#include "kit/platform/Translations.h"

#include "base/Couleurs.h"
#include "base/Functions.h"
#include "base/TextView.h"

#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

TEST(ReportPrinter, TheJobTitleIsTheNameAndTheDayWithoutLeadingZeros)
{
    // The name is followed by the year, month and day, joined by spaces and not padded: 7 May 2024
    // gives "2024 5 7", not "2024 05 07".
    EXPECT_EQ(reportprinter::jobTitle(QStringLiteral("Employeurs"), QDate(2024, 5, 7)),
              QStringLiteral("Employeurs 2024 5 7"));
    EXPECT_EQ(reportprinter::jobTitle(QStringLiteral("Liste des contrats"), QDate(2023, 12, 31)),
              QStringLiteral("Liste des contrats 2023 12 31"));
}

TEST(ComboBoxPopUp, ItemsCarryTheirIdsAsItemData)
{
    QComboBox combo;
    // The wrapper works on an existing combo, and the static selectId and selectedIdOf reach the
    // same ids through the QComboBox alone.
    ComboBoxPopUp menu(&combo);
    menu.addItemWithTitle(QStringLiteral("Atelier"), 40);
    menu.addItemWithTitle(QStringLiteral("Zénith"), 41);
    menu.addItemWithTitle(QStringLiteral("Libre"));
    // The first item added becomes the current one, so its id 40 is the selection before any
    // choice is made.
    EXPECT_EQ(menu.selectedId(), 40);
    EXPECT_TRUE(ComboBoxPopUp::selectId(&combo, 41));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zénith"));
    EXPECT_EQ(ComboBoxPopUp::selectedIdOf(&combo), 41);
    // An id no item has gives false and leaves the current item where it was, index 1, "Zénith".
    EXPECT_FALSE(menu.selectItemWithId(7));
    EXPECT_EQ(combo.currentIndex(), 1);
    // An item added without an id reports -1.
    EXPECT_EQ(menu.idOfItemAtIndex(2), -1);
    // One item per title, the later id kept; the labels are the fillers' own.
    menu.addItemWithTitle(QStringLiteral("Atelier"), 42);
    // The earlier "Atelier" at index 0 is dropped and the new one goes last, so "Libre" moves to
    // index 1 and the new item takes index 2.
    EXPECT_EQ(menu.itemTitles(), QStringList({"Zénith", "Libre", "Atelier"}));
    EXPECT_EQ(menu.idOfItemAtIndex(2), 42);
}

// A screen fills other fields from a choice: only from another item than
// the one shown, however the user chooses it, never from its own selection.
TEST(ComboBoxPopUp, AChoiceIsToldOnlyForAnotherItemThanTheOneShown)
{
    QWidget fenetre;
    auto *combo = new QComboBox(&fenetre);
    combo->addItems({QStringLiteral("Artiste"), QStringLiteral("Ouvrier"), QStringLiteral("Technicien")});
    new QLineEdit(&fenetre);
    fenetre.setLayout(new QHBoxLayout);
    fenetre.layout()->addWidget(combo);
    fenetre.show();
    // The window must be exposed before keys are sent, or the popup list cannot open.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    int choix = 0;
    // The callback only counts its calls; each step below checks that count.
    ComboBoxPopUp::surChoix(combo, &fenetre, [&] { ++choix; });
    combo->setFocus();

    // The item shown chosen again from its list, by the keyboard.
    QTest::keyClick(combo, Qt::Key_F4);
    // F4 opens the combo's list as the active popup; its focus widget, the list view, takes the
    // next keys.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Return);
    // Return closes the list, so no popup remains afterwards.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(choix, 0);
    // The screen's own selection, as it loads a record, then the same item chosen again.
    combo->setCurrentIndex(2);
    // The code's own switch to index 2 is not counted, and picking index 2 again from the list is
    // not counted either.
    QTest::keyClick(combo, Qt::Key_F4);
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(choix, 0);
    EXPECT_EQ(combo->currentIndex(), 2);

    // Another item, from the list or by the arrows.
    QTest::keyClick(combo, Qt::Key_F4);
    // Up in the open list moves from index 2 to index 1, then Return chooses it: the first counted
    // choice.
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(choix, 1);
    // Up on the closed combo changes the item directly, from index 1 to index 0, and that counts
    // as well.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(choix, 2);
    // Up on the first item moves nothing.
    QTest::keyClick(combo, Qt::Key_Up);
    // Index 0 has nothing above it, so the item stays and the count stays at 2.
    EXPECT_EQ(choix, 2);
    // A choice the program makes as the user would.
    combo->setCurrentIndex(1);
    // A program that sets the index and then emits activated by hand is counted like a user's
    // choice, raising the count to 3.
    emit combo->activated(1);
    EXPECT_EQ(choix, 3);
}

TEST(ComboBoxPopUp, FillersPassTheRowIds)
{
    TestDossier dossier{TestDossier::Nouveau{}};
    // The row is written straight into the dossier's file with id 77, so the filler has to pass
    // the table's own e_id and cannot number the items itself.
    sql::Connection(dossier.path()).exec(QStringLiteral("INSERT INTO employeurs (e_id, e_raison_sociale) VALUES (77, 'Zénith');"));
    QComboBox combo;
    ComboBoxPopUp menu(&combo);
    Functions::rempliListeEmployeurs(menu, dossier.path());
    // Finding id 77 shows that rempliListeEmployeurs gave each row's e_id to its item.
    ASSERT_TRUE(menu.selectItemWithId(77));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Zénith"));
}

TEST(Presenter, APasswordIsAskedMaskedAndCancelledAsNothing)
{
    QtPresenter presenter;
    QString shownEcho;
    // Fired inside the input dialog's loop: it records whether the text is masked, types the
    // password and accepts.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QInputDialog *>(widget)) {
                shownEcho = dialog->textEchoMode() == QLineEdit::Password ? QStringLiteral("masqué") : QString();
                dialog->setTextValue(QStringLiteral("s3cret"));
                dialog->accept();
            }
        }
    });
    // askPassword blocks until the dialog closes; when it is accepted it returns the text typed.
    EXPECT_EQ(presenter.askPassword(QStringLiteral("Dossier protégé"), QStringLiteral("Mot de passe :"), nullptr),
              std::optional<QString>(QStringLiteral("s3cret")));
    EXPECT_EQ(shownEcho, QStringLiteral("masqué"));

    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QInputDialog *>(widget))
                dialog->reject();
    });
    // A rejected dialog gives an empty optional, not an empty string.
    EXPECT_FALSE(presenter.askPassword(QStringLiteral("Dossier protégé"), QStringLiteral("Mot de passe :"), nullptr));

    // While the scripted presenter exists, Presenter::current() returns its scripted answers.
    ScriptedPresenter scripted;
    // The answers are used in order, "abc" and then a cancel; the third call goes past the script
    // and also comes back empty, and all three requests are recorded.
    scripted.answerPasswords({QStringLiteral("abc"), std::nullopt});
    EXPECT_EQ(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr),
              std::optional<QString>(QStringLiteral("abc")));
    EXPECT_FALSE(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr));
    EXPECT_FALSE(Presenter::current().askPassword(QStringLiteral("T"), QStringLiteral("M"), nullptr));
    EXPECT_EQ(scripted.passwordRequests.size(), 3);
}

TEST(Presenter, APanelShowsItsMessageOnceWideEnoughAndBreaksPathsBetweenFolders)
{
    QtPresenter presenter;
    const QString titre = QStringLiteral("Enregistrement de la copie de sauvegarde du dossier");
    const QString message = QStringLiteral("Le dossier « /home/léa/Documents/Tramelo/Sauvegardes/Mon dossier de "
                                           "travail.tm4 » n'a pas pu être créé.");
    QString texte;
    QString titreFenetre;
    QString informatif;
    int largeur = 0;
    int largeurTexte = 0;
    // Reads the visible message box's texts and widths from inside its loop, then accepts it so
    // that information() returns.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                texte = box->text();
                titreFenetre = box->windowTitle();
                informatif = box->informativeText();
                largeur = box->width();
                // "qt_msgbox_label" is the object name Qt gives the label that holds a
                // QMessageBox's main text.
                if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                    largeurTexte = label->width();
                box->accept();
            }
        }
    });
    presenter.information(titre, message, QStringLiteral("Fermer"), nullptr);
    EXPECT_EQ(titreFenetre, titre);
    // The message alone, without the title as a first line.
    EXPECT_EQ(QString(texte).remove(QChar(0x200B)), message);
    EXPECT_TRUE(informatif.isEmpty());
    // A zero-width space follows each slash inside the path, so a line may break between folder
    // names; with those spaces removed the message is exactly the one given.
    EXPECT_TRUE(texte.contains(QStringLiteral("/\u200BTramelo/\u200BSauvegardes/")));
    const QFontMetrics metrics(QApplication::font());
    // The text label is at least as wide as 60 'x' characters in the application font.
    EXPECT_GE(largeurTexte, metrics.horizontalAdvance(QString(60, QLatin1Char('x'))));
    QFont gras = QApplication::font();
    gras.setBold(true);
    // The whole box is at least as wide as the title set in bold.
    EXPECT_GE(largeur, QFontMetrics(gras).horizontalAdvance(titre));
}

TEST(Translations, QtsOwnTextsAreFrenchWhenTheSessionNamesNoLocale)
{
    // The tests run in the "C" locale, as a session without one.
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    // With the "C" system locale, the locale chosen for the interface is French for France.
    EXPECT_EQ(platform::localeDeLInterface(), QLocale(QLocale::French, QLocale::France));
    // The translator installed is returned, or null when Qt's translation files could not be
    // loaded.
    QTranslator *traducteur = platform::installeTraductionsQt(*QApplication::instance());
    ASSERT_NE(traducteur, nullptr) << "qt6-translations-l10n is missing (scripts/install-deps)";
    // Qt's own strings in its standard contexts now come out in French.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nom de fichier :"));
    // The kind of a folder in the file dialogs' lists, which Qt's French leaves out.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));
    // After the install, the default QLocale gives French month names.
    EXPECT_EQ(QLocale().monthName(2), QStringLiteral("février"));
    // The translator is removed and deleted, and the default locale is set back to C for the tests
    // that follow.
    QCoreApplication::removeTranslator(traducteur);
    delete traducteur;
    QLocale::setDefault(QLocale::c());
}

TEST(Screenshots, FrenchFileDialogAndPanel)
{
    QTranslator *traducteur = platform::installeTraductionsQt(*QApplication::instance());
    ASSERT_NE(traducteur, nullptr);
    QTemporaryDir dossier;
    // An empty file with the dossier extension, so that the dialog's list holds one entry matching
    // its filter.
    QFile(dossier.filePath(QStringLiteral("Mon dossier.tm4"))).open(QIODevice::WriteOnly);
    QFileDialog dialogue(nullptr, QStringLiteral("Ouvrir un dossier"), dossier.path(),
                         QStringLiteral("Dossiers (*.tm4)"));
    // Qt's own dialog rather than the desktop's, so it can be grabbed as a widget and shows Qt's
    // translated texts.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.resize(760, 460);
    dialogue.show();
    // Pending events are handled so the dialog lays itself out and lists the folder before the
    // grab.
    QApplication::processEvents();
    // grabToPng writes the widget's image to the path that screenshotPath builds for the "dialogs"
    // group, and reports whether that worked.
    EXPECT_TRUE(widgettesting::grabToPng(dialogue, widgettesting::screenshotPath(QStringLiteral("dialogs"),
                                                                                 QStringLiteral("file-dialog.png"))));
    // An alert as the application shows it: the title in the window's bar,
    // a path broken between folders, a line of 60 characters at least.
    QtPresenter presenter;
    // alert returns without waiting for the box, which is then looked for among the top-level
    // widgets.
    presenter.alert(QStringLiteral("Ouverture de fichier"),
                    QStringLiteral("Le fichier /home/léa/Documents/Tramelo/Archives/Mon dossier de travail 2024.tm4 "
                                   "n'a pas été fermé correctement : Tramelo ou l'ordinateur s'est arrêté pendant "
                                   "qu'il était enregistré."),
                    QStringLiteral("Fermer"), QString(), Presenter::Warning, nullptr, {});
    QApplication::processEvents();
    // If several message boxes are visible, the last one listed is kept.
    QMessageBox *panneau = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            panneau = box;
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(widgettesting::grabToPng(*panneau, widgettesting::screenshotPath(QStringLiteral("dialogs"),
                                                                                 QStringLiteral("alert.png"))));
    // The alert is closed, and the translator and locale are put back as in the translation test.
    panneau->close();
    QCoreApplication::removeTranslator(traducteur);
    delete traducteur;
    QLocale::setDefault(QLocale::c());
}

TEST(FirstPaint, WorkWaitsForTheWatchedWindowsFirstPaintInTheEventLoop)
{
    // Not watched: at once.
    QWidget libre;
    bool fait = false;
    // The window was never watched, so the work runs during the call itself.
    platform::apresPremierAffichage(libre, [&] { fait = true; });
    EXPECT_TRUE(fait);

    QWidget fenetre;
    fenetre.resize(200, 100);
    // Watching starts before show(), so the first paint cannot be missed.
    platform::guettePremierAffichage(fenetre);
    fenetre.show();
    QStringList ordre;
    // Both pieces of work wait for the first paint, and then run in the order they were given.
    platform::apresPremierAffichage(fenetre, [&] { ordre << QStringLiteral("premier"); });
    platform::apresPremierAffichage(fenetre, [&] { ordre << QStringLiteral("second"); });
    // Painted while shown, before the loop ran: still waiting.
    EXPECT_TRUE(ordre.isEmpty());
    // update() schedules a paint that only the event loop delivers.
    fenetre.update();
    // The application's loop, as after start-up.
    QEventLoop boucle;
    // The loop stops after one second at most, or sooner once the 10 ms check sees both pieces of
    // work done.
    QTimer::singleShot(1000, &boucle, &QEventLoop::quit);
    QTimer verifie;
    QObject::connect(&verifie, &QTimer::timeout, &boucle, [&] {
        if (ordre.size() == 2)
            boucle.quit();
    });
    verifie.start(10);
    boucle.exec();
    EXPECT_EQ(ordre, (QStringList{QStringLiteral("premier"), QStringLiteral("second")}));
    // Once painted, at once.
    platform::apresPremierAffichage(fenetre, [&] { ordre << QStringLiteral("après"); });
    // Once the window has been painted, new work runs during the call, so the count goes straight
    // to 3.
    EXPECT_EQ(ordre.size(), 3);
}

TEST(ReportPrinter, FontsPrintAtTheirSizeInPointsWhateverTheScreen)
{
    // An A4 page holds 826 units of text: some 59 lines of a 12-point font, 31 of a
    // 22-point one. Laid out at the screen's resolution instead, fonts grow by
    // a third and each of these reports needs a third page.
    const struct {
        // Font size in points.
        qreal size;
        // Number of lines in the report; each case is sized to need exactly two pages at its point
        // size.
        int lines;
    } cases[] = {{12, 100}, {22, 50}};
    QTemporaryDir folder;
    for (const auto &c : cases) {
        TextView view;
        // Every line is inserted with the same attributes, built from a font family, the case's
        // size and black.
        const TextAttributes attributes = makeTextAttributes(QStringLiteral("Lucida Grande"), c.size, Qt::black);
        for (int i = 0; i < c.lines; ++i)
            view.insertText(QStringLiteral("Ligne %1\n").arg(i + 1), attributes);
        const QString path = folder.filePath(QStringLiteral("rapport.pdf"));
        // printToPdf lays the document out and writes it as a PDF to the path, reporting success;
        // each case overwrites the same file.
        ASSERT_TRUE(reportprinter::printToPdf(*view.document(), path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Worked through: 100 lines at 59 per page fill 59 and 41 lines, and 50 lines at 31 per
        // page fill 31 and 19, so two pages each.
        EXPECT_TRUE(file.readAll().contains("/Count 2")) << c.size;
    }
}

TEST(ReportPrinter, OnA4TheReportIsFittedToTheWidthWithoutBeingStretched)
{
    // A4 is narrower and taller than letter: fitted to its width, the same
    // report takes fewer pages, where stretched to its height it took as many.
    QTemporaryDir folder;
    TextView view;
    const TextAttributes attributes = makeTextAttributes(QStringLiteral("Lucida Grande"), 12, Qt::black);
    // Six hundred lines of 12 points, enough to run over several pages on either paper.
    for (int i = 0; i < 600; ++i)
        view.insertText(QStringLiteral("Ligne %1\n").arg(i + 1), attributes);
    QMap<QString, int> pages;
    for (const QString &paper : {QStringLiteral("lettre"), QStringLiteral("A4")}) {
        const QString path = folder.filePath(paper + QStringLiteral(".pdf"));
        // Both runs use a high-resolution printer with 20-point margins on every side; only the
        // paper size differs.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(QPageLayout(QPageSize(paper == QLatin1String("A4") ? QPageSize::A4 : QPageSize::Letter),
                                          QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Point));
        // printOn lays the document out on the page and margins that the printer was given.
        reportprinter::printOn(*view.document(), printer);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The page count is the first "/Count n" entry, with the file read as Latin-1 text.
        const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(file.readAll()));
        ASSERT_TRUE(count.hasMatch());
        pages[paper] = count.captured(1).toInt();
    }
    // On the narrower, taller A4 page the same 600 lines take fewer pages than on letter.
    EXPECT_LT(pages[QStringLiteral("A4")], pages[QStringLiteral("lettre")]);
}

TEST(ReportPrinter, TheStampStaysOnTheLastPageWhenItFits)
{
    // A report whose tab stops reach the right margin (the unemployment
    // reports' run to 570 points): the twelve tabs before the stamp carried it
    // past the margin, under a line left empty, and onto a page of its own.
    const struct {
        // Tab stops merged into every block of the report before printing.
        QList<QTextOption::Tab> stops;
        // The case's name, shown in failure messages.
        const char *report;
    } cases[] = {{{}, "no stops"},
                 {{QTextOption::Tab(80, QTextOption::LeftTab), QTextOption::Tab(180, QTextOption::RightTab),
                   QTextOption::Tab(200, QTextOption::LeftTab), QTextOption::Tab(350, QTextOption::RightTab),
                   QTextOption::Tab(400, QTextOption::LeftTab), QTextOption::Tab(570, QTextOption::RightTab)},
                  "analysis"},
                 {{QTextOption::Tab(350, QTextOption::LeftTab)}, "sworn statement"}};
    // Each case writes to the same PDF path in one temporary folder.
    QTemporaryDir folder;
    for (const auto &c : cases) {
        TextView view;
        // 600 points of content leave room for the stamp's 90 points, not for twice that.
        QImage contenu(400, 600, QImage::Format_RGB32);
        contenu.fill(Qt::white);
        view.insertImage(contenu, QStringLiteral("contenu.png"));
        QImage tampon(220, 90, QImage::Format_RGB32);
        tampon.fill(Qt::blue);
        // Two line breaks, then the twelve tabs at 12 points, then the stamp image, as a report
        // lays out its stamp.
        view.insertText(QStringLiteral("\n\n") + QString(12, QLatin1Char('\t')),
                        makeTextAttributes(QStringLiteral("Helvetica"), 12, Qt::black));
        view.insertImage(tampon, QStringLiteral("tampon.png"));
        // A cursor over the whole document merges the case's stops into every block's format.
        QTextCursor tout(view.document());
        tout.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setTabPositions(c.stops);
        tout.mergeBlockFormat(format);
        const QString path = folder.filePath(QStringLiteral("rapport.pdf"));
        ASSERT_TRUE(reportprinter::printToPdf(*view.document(), path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The stamp fits beside the content, so the PDF must have a single page.
        EXPECT_TRUE(file.readAll().contains("/Count 1")) << c.report;
        // What is printed is a copy: the report keeps its stops.
        EXPECT_EQ(view.document()->lastBlock().blockFormat().tabPositions().size(), c.stops.size()) << c.report;
    }
}

namespace {
// The platform's style, counting the icons asked of it.
class StyleCompteur : public QProxyStyle {
public:
    // Mutable because standardIcon is const; it counts every request that reaches this style.
    mutable int demandes = 0;
    QIcon standardIcon(StandardPixmap icone, const QStyleOption *option, const QWidget *widget) const override
    {
        ++demandes;
        // Passed on to the base proxy, which, made without a style, draws with the application's
        // style.
        return QProxyStyle::standardIcon(icone, option, widget);
    }
};
} // namespace

TEST(StyleDuProgramme, TheBarsExtensionIconsAreReadWhenFirstDrawnAndLookAsTheStylesOwn)
{
    // The counter is the base given to StyleDuProgramme, so each request passed down to the base
    // shows in its count.
    auto *compteur = new StyleCompteur;
    platform::StyleDuProgramme style(compteur);
    // A plain proxy over the application's style, used as the reference for the expected images.
    QProxyStyle plateforme;
    for (const QStyle::StandardPixmap extension :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const int avant = compteur->demandes;
        const QIcon icone = style.standardIcon(extension);
        // Asking for the extension icon does not reach the base yet: the count is unchanged.
        EXPECT_EQ(compteur->demandes, avant) << "the image was read when the bar was made";
        EXPECT_FALSE(icone.isNull());
        // Drawing the icon at 16×16 reads the base's icon once, and the image equals the plain
        // style's.
        EXPECT_EQ(icone.pixmap(QSize(16, 16)).toImage(),
                  plateforme.standardIcon(extension).pixmap(QSize(16, 16)).toImage());
        EXPECT_EQ(compteur->demandes, avant + 1);
    }
    // Every other icon is the style's own, at once.
    const int avant = compteur->demandes;
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull());
    // Any other icon goes straight to the base: one request each.
    EXPECT_EQ(compteur->demandes, avant + 1);
}

TEST(StyleDuProgramme, TheMainWindowsBarsAreMadeWithoutReadingAnImage)
{
    const QString nomDuStyle = QApplication::style()->name();
    auto *compteur = new StyleCompteur;
    // The current style's name is saved first so it can be put back by name at the end.
    QApplication::setStyle(new platform::StyleDuProgramme(compteur));
    {
        QMainWindow fenetre;
        fenetre.addToolBar(new QToolBar(&fenetre));
        fenetre.menuBar()->addMenu(QStringLiteral("Fichier"));
        // Building a main window with a tool bar and a menu bar asks the style for no icon at all.
        EXPECT_EQ(compteur->demandes, 0);
    }
    QApplication::setStyle(nomDuStyle);
}

TEST(StyleDuProgramme, OneLineFieldsTurnLineBreaksIntoSpacesAndPasswordsKeepWhatTheyAreGiven)
{
    const QString nomDuStyle = QApplication::style()->name();
    QApplication::setStyle(new platform::StyleDuProgramme);
    {
        QWidget fenetre;
        auto *texte = new QLineEdit(&fenetre);
        auto *liste = new QComboBox(&fenetre);
        liste->setEditable(true);
        auto *motDePasse = new QLineEdit(&fenetre);
        motDePasse->setEchoMode(QLineEdit::Password);
        // The fields are polished by the program's style before any text goes in.
        fenetre.ensurePolished();
        // A line feed, CR LF, a lone CR, the Unicode line separator, and the paragraph separator
        // at the end.
        const QString sauts = QStringLiteral("a\nb\r\nc\rd") + QChar(0x2028) + QStringLiteral("e") + QChar(0x2029);
        for (QLineEdit *champ : {texte, liste->lineEdit()}) {
            champ->setText(QStringLiteral("> "));
            champ->insert(sauts);
            // Every break, with CR LF counting as one, becomes one space, giving "> a b c d e " in
            // the plain field and in the editable combo's field alike.
            EXPECT_EQ(champ->text(), QStringLiteral("> a b c d e "));
        }
        motDePasse->insert(QStringLiteral("secret\n"));
        // The password field keeps the newline as given.
        EXPECT_EQ(motDePasse->text(), QStringLiteral("secret\n"));
    }
    QApplication::setStyle(nomDuStyle);
}

// A flat or default button given the keyboard by Tab shows a ring in the
// highlight colour, which the platform's style does not draw for them; a
// button the mouse gave the keyboard to, or without it, does not.
TEST(StyleDuProgramme, AFlatOrDefaultButtonReachedByTabShowsARing)
{
    const QString nomDuStyle = QApplication::style()->name();
    // A fixed base style, so that what is drawn does not depend on the desktop's style.
    QApplication::setStyle(new platform::StyleDuProgramme(QStyleFactory::create(QStringLiteral("Fusion"))));
    {
        QWidget fenetre;
        auto *ligne = new QHBoxLayout(&fenetre);
        auto *avant = new QLineEdit(&fenetre);
        auto *plat = new QPushButton(QStringLiteral("Modifier le mot de passe..."), &fenetre);
        plat->setFlat(true);
        auto *parDefaut = new QPushButton(QStringLiteral("Enregistrer"), &fenetre);
        parDefaut->setDefault(true);
        for (QWidget *w : {static_cast<QWidget *>(avant), static_cast<QWidget *>(plat),
                           static_cast<QWidget *>(parDefaut)})
            ligne->addWidget(w);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        // The window has to be active for focus to move and for the Active palette's highlight
        // colour to apply.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        const QColor surligne = fenetre.palette().color(QPalette::Active, QPalette::Highlight);
        const auto bord = [](QPushButton *b) {
            // The pixel in the middle of the button's second row from the top, where a ring would
            // be drawn.
            return b->grab().toImage().pixelColor(b->width() / 2, 1);
        };
        const auto proche = [](const QColor &a, const QColor &b) {
            // Colours count as close when each channel differs by less than 60, which leaves room
            // for antialiasing.
            return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 &&
                   std::abs(a.blue() - b.blue()) < 60;
        };
        for (QPushButton *bouton : {plat, parDefaut}) {
            SCOPED_TRACE(bouton->text().toStdString());
            // Before the button has the keyboard, no ring shows.
            EXPECT_FALSE(proche(bord(bouton), surligne));
            bouton->setFocus(Qt::BacktabFocusReason);
            // Shift+Tab moves focus to the widget before the button, and Tab brings it back, so
            // the button gets the keyboard by Tab.
            QTest::keyClick(bouton, Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(bouton->hasFocus());
            EXPECT_TRUE(proche(bord(bouton), surligne)) << bord(bouton).name().toStdString();
            avant->setFocus(Qt::TabFocusReason);
            // Once the line field takes the keyboard, the ring goes away.
            EXPECT_FALSE(proche(bord(bouton), surligne));
        }
    }
    QApplication::setStyle(nomDuStyle);
}

// The open panel names what it lists: a photo or a CSV file is not a dossier.
TEST(FileDialogs, TheFilterNamesTheKindOfFileAsked)
{
    struct Cas {
        QStringList extensions;
        QString filtre;
    };
    // One extension, two extensions, a CSV file and a JPEG image, each with the filter label
    // expected.
    const QList<Cas> cas = {
        {{QStringLiteral("tm4")}, QStringLiteral("Dossiers (*.tm4)")},
        {{QStringLiteral("nv3"), QStringLiteral("tm4")}, QStringLiteral("Dossiers (*.nv3 *.tm4)")},
        {{QStringLiteral("csv")}, QStringLiteral("Fichiers CSV (*.csv)")},
        {{QStringLiteral("jpg")}, QStringLiteral("Images JPEG (*.jpg)")},
    };
    QTemporaryDir dossier;
    QtPresenter presenter;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.extensions.join(QLatin1Char(',')).toStdString());
        QStringList vus;
        // Reads the filters of the visible file dialog and rejects it, so openFile returns an
        // empty result.
        QTimer::singleShot(0, [&vus] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialogue = qobject_cast<QFileDialog *>(widget); dialogue && dialogue->isVisible()) {
                    vus = dialogue->nameFilters();
                    dialogue->reject();
                }
        });
        EXPECT_TRUE(presenter.openFile(QStringLiteral("Ouvrir"), dossier.path(), c.extensions, nullptr).isEmpty());
        EXPECT_EQ(vus, QStringList{c.filtre});
    }
}

TEST(Presenter, APanelOpensAboveTheApplicationsFloatingWindows)
{
    QtPresenter presenter;
    QWidget principale;
    principale.show();
    // A floating window that stays on top; it is shown only for the middle checks.
    QWidget flottante(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    // Runs the given call while a zero-delay timer reads the visible dialog's flags and rejects
    // it; returns whether the dialog stays on top.
    const auto panneauFlotte = [&](const std::function<void()> &montre) {
        bool flotte = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QDialog *>(widget); box && box->isVisible()) {
                    flotte = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    box->reject();
                }
        });
        montre();
        QApplication::processEvents();
        return flotte;
    };
    const auto question = [&] {
        presenter.question(QStringLiteral("Frais"), QStringLiteral("Supprimer ?"), QStringLiteral("Oui"),
                           QStringLiteral("Non"), &principale);
    };
    const auto alerte = [&] {
        presenter.alert(QStringLiteral("Frais"), QStringLiteral("Le montant doit être un nombre."),
                        QStringLiteral("Fermer"), QString(), 0, &principale, nullptr);
    };
    const auto motDePasse = [&] { presenter.askPassword(QStringLiteral("T"), QStringLiteral("M"), &principale); };

    // With no floating window shown, a question does not stay on top.
    EXPECT_FALSE(panneauFlotte(question));
    flottante.show();
    // With the floating window shown, questions, password prompts and the open, save and folder
    // panels all stay on top.
    EXPECT_TRUE(panneauFlotte(question));
    EXPECT_TRUE(panneauFlotte(motDePasse));
    QTemporaryDir dossier;
    EXPECT_TRUE(panneauFlotte([&] {
        presenter.openFile(QStringLiteral("Joindre un fichier"), dossier.path(), {}, &principale);
    }));
    EXPECT_TRUE(panneauFlotte([&] {
        presenter.saveFile(QStringLiteral("Exporter"), dossier.path(), QStringLiteral("a.csv"), {}, &principale);
    }));
    EXPECT_TRUE(panneauFlotte([&] { presenter.chooseFolder(QStringLiteral("Dossier"), dossier.path(), &principale); }));
    // The alert does not block: it is looked at once shown.
    alerte();
    bool alerteFlotte = false;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
            // The alert is accepted here, after its flag has been read.
            alerteFlotte = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->accept();
        }
    EXPECT_TRUE(alerteFlotte);
    flottante.hide();
    // Once the floating window is hidden, a question no longer stays on top.
    EXPECT_FALSE(panneauFlotte(question));

    // The panels still answer the file chosen.
    QTimer::singleShot(0, [] {
        // The dialog's accept slot is called by name, with the default file name still in place.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialogue = qobject_cast<QFileDialog *>(widget); dialogue && dialogue->isVisible())
                QMetaObject::invokeMethod(dialogue, "accept");
    });
    // The path returned is the folder followed by the default file name.
    EXPECT_EQ(presenter.saveFile(QStringLiteral("Exporter"), dossier.path(), QStringLiteral("Frais.csv"),
                                 {QStringLiteral("csv")}, &principale),
              dossier.path() + QStringLiteral("/Frais.csv"));
}
