/*
 * Checks the shared helpers of the base layer: alerts routed to a presenter, the colour palette
 * and its switch with the application's dark appearance, and report text written into a TextView
 * with the stamp image at its end. The employer-colour test changes the application palette and
 * puts the original back once its cases are run. The report tests read fonts, alignment, resources
 * and line layout back from the view's document.
 */
#include "base/Functions.h"
#include "base/Ruvedovazavu.h"
#include "base/TextView.h"

#include "ReferenceTables.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextLayout>
#include <QUrl>

// Two alert calls, one with a reply callback and one through Ruvedovazavu without one; both are
// expected in the presenter's list in call order, and the callback is expected to receive
// Presenter::FirstButton.
TEST(Alerts, BothFormsGoThroughThePresenterAndCallBack)
{
    ScriptedPresenter presenter;
    int answered = 0;
    Functions::alerteAvecTitre(QStringLiteral("Contrats"), QStringLiteral("Veuillez choisir un employeur."),
                               QStringLiteral("Fermer"), QString(), 0, nullptr, [&](int code) { answered = code; });
    Ruvedovazavu().alerteAvecTitre(QStringLiteral("Frais"), QStringLiteral("Message"), QStringLiteral("Ok"));
    ASSERT_EQ(presenter.alerts.size(), 2);
    EXPECT_EQ(presenter.alerts[0].title, QStringLiteral("Contrats"));
    EXPECT_EQ(presenter.alerts[0].button1, QStringLiteral("Fermer"));
    EXPECT_TRUE(presenter.alerts[0].button2.isEmpty());
    EXPECT_EQ(presenter.alerts[1].message, QStringLiteral("Message"));
    EXPECT_EQ(answered, Presenter::FirstButton);
}

TEST(Colours, PaletteDividesBy256)
{
    const QColor white = Functions::colorWith255sRGBRed(255, 255, 255, 1);
    // Components are divided by 256, not 255: 255 / 256 = 0.99609375, so full white sits just
    // under 1.0, while an alpha of 1 stays exactly 1.0.
    EXPECT_FLOAT_EQ(white.redF(), 0.99609375f);
    EXPECT_FLOAT_EQ(white.alphaF(), 1.0f);
    EXPECT_EQ(Functions::panelHeaderColor(), Functions::modernGray());
    EXPECT_EQ(Functions::panelBackgroundColor(), Functions::blueFromLogoColor());
    EXPECT_EQ(Functions::headerColorForNew(), Functions::modernGrayMoreDarker());
    // Colours keep 16 bits a component.
    EXPECT_NEAR(Functions::headerColorForUpdate().greenF(), 164.0 / 256.0, 1e-4);
}

TEST(Colours, EmployerColourFollowsTheAppearance)
{
    TestDossier dossier(referenceTablesSql());
    dossier.exec(QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_couleur) VALUES ('Blanc', '255,255,255');"
                                "INSERT INTO employeurs (e_raison_sociale, e_couleur) VALUES ('Rouge', '255,0,0');"
                                "INSERT INTO employeurs (e_raison_sociale, e_couleur) VALUES ('Abimé', 'vert');"));
    const QPalette original = QGuiApplication::palette();
    // Employer 1 is the seeded 'Inconnu' with '0,0,0'; 2 to 4 are added above, 4 with colour text
    // that is not three numbers, and 99 has no row. Expected: black shows as white in dark mode,
    // white shows as black in light mode, red stays red, and the unreadable and missing ones fall
    // back like black.
    struct Case {
        int id;
        QColor light, dark;
    } cases[] = {{1, Qt::black, Qt::white}, {2, Qt::black, QColor::fromRgbF(1, 1, 1)}, {3, Qt::red, Qt::red},
                 {4, Qt::black, Qt::white}, {99, Qt::black, Qt::white}};
    for (bool dark : {false, true}) {
        QPalette palette = original;
        // Only the window colour changes; isDarkMode is expected to read 30,30,30 as dark and
        // 236,236,236 as light.
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
        QGuiApplication::setPalette(palette);
        ASSERT_EQ(Ruvedovazavu::isDarkMode(), dark);
        for (const Case &c : cases) {
            const QColor colour = Functions::retrouveCodeCouleurDepuisEmployeurId(c.id, dossier.path());
            EXPECT_EQ(colour.rgb(), (dark ? c.dark : c.light).rgb()) << "employer " << c.id << " dark " << dark;
        }
    }
    // Restores the palette so later tests in the same process see the original appearance.
    QGuiApplication::setPalette(original);
}

TEST(ReportWriting, StyledTextAndStamp)
{
    TextView view;
    // An invalid QColor gives black text on a fully transparent background, and the alignment
    // argument 2 gives a centred first block.
    Functions::write(QStringLiteral("Relevé"), 18, QColor(), 2, view);
    const QTextCharFormat written = view.typingAttributes();
    EXPECT_EQ(written.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(written.background().color().alpha(), 0);
    EXPECT_EQ(written.font().family(), QStringLiteral("Lucida Grande"));
    EXPECT_DOUBLE_EQ(written.font().pointSizeF(), 18.0);
    EXPECT_EQ(view.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Text is inserted literally: the tags stay in the plain text and are not parsed as markup.
    Functions::write(QStringLiteral(" <b>pas du HTML</b>"), 12, Qt::red, 0, view, Qt::yellow);
    EXPECT_EQ(view.plainText(), QStringLiteral("Relevé <b>pas du HTML</b>"));

    // The stamp is appended as a newline, twelve tabs and one object replacement character; the
    // image itself is a document resource under the stamp URL.
    Functions::ajouteTamponDans(view);
    const QString text = view.plainText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n") + QString(12, QLatin1Char('\t')) + QChar::ObjectReplacementCharacter))
        << text.toStdString();
    const QVariant stamp = view.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("tramelo-image:tampon.png")));
    EXPECT_FALSE(stamp.value<QImage>().isNull()) << "the stamp image is part of the application";
}

TEST(ReportWriting, TheStampSitsOnALineOfItsOwnPushedByTheDefaultStops)
{
    TextView view;
    view.insertText(QStringLiteral("Liste des employeurs"));
    Functions::ajouteTamponDans(view);
    view.document()->documentLayout();
    const QTextBlock last = view.document()->lastBlock();
    ASSERT_NE(last.layout(), nullptr);
    // Twelve default stops of 28 points, and the stamp still fits the text width.
    ASSERT_EQ(last.layout()->lineCount(), 1);
    const QTextLine line = last.layout()->lineAt(0);
    // Position 12 is just after the twelve tabs, where the image starts: 12 × 28 = 336 points.
    EXPECT_DOUBLE_EQ(line.cursorToX(12), 12 * TextView::DefaultTabInterval);
    EXPECT_LE(line.naturalTextWidth(), TextView::PageWidth - 2 * TextView::PageMargin);
}
