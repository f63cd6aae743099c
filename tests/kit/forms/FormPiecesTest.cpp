/*
 * Tests the pieces shared by forms: the header that labels a form as new or being modified, a
 * delete confirmation popover gated by a preference, a print menu whose checkable sections mirror
 * boolean preferences, and the named check images. The preference tests write through prefs and
 * settings and then read back, either through prefs or through a separate QSettings on the same
 * file. This shows that toggling a section writes to the file straight away. DeletePopOver is
 * driven through ask, followed by its cancel or confirm button. The callback passed to ask runs
 * either at once or on confirm, depending on the preference.
 */
#include "kit/forms/CheckImages.h"
#include "kit/forms/DeletePopOver.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/PrintSectionsMenu.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"

#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

TEST(FormHeader, ReadsNouveauOrModificationOnTheHeaderColours)
{
    FormHeader header;
    // The Ajout and Modif states set both a text and a header colour. An empty state and an
    // unknown state clear the text and use the plain header colour.
    const struct {
        QString state;
        QString text;
        QColor colour;
    } cases[] = {
        {FormHeader::Ajout, QStringLiteral("Nouveau"), Functions::headerColorForNew()},
        {FormHeader::Modif, QStringLiteral("Modification"), Functions::headerColorForUpdate()},
        {QString(), QString(), Functions::headerColor()},
        {QStringLiteral("autre"), QString(), Functions::headerColor()},
    };
    for (const auto &c : cases) {
        header.setEditState(c.state);
        EXPECT_EQ(header.label()->text(), c.text) << c.state.toStdString();
        EXPECT_EQ(header.palette().color(QPalette::Window), c.colour) << c.state.toStdString();
    }
    // The last case set "autre", yet editState() reads empty, so an unrecognised state is not
    // kept.
    EXPECT_EQ(header.editState(), QString());
    // A stored text never reads as markup in the header.
    EXPECT_EQ(header.label()->textFormat(), Qt::PlainText);
}

TEST(DeletePopOver, AsksOnlyWhileTheDeleteAlertsPreferenceIsOn)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Supprimer"), &window);
    DeletePopOver popOver(&window);
    int deletions = 0;

    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
    // With the preference off, ask runs the deletion at once, returns true and never shows the
    // popover.
    EXPECT_TRUE(popOver.ask(button, [&] { ++deletions; }));
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(popOver.isVisible());

    prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), true);
    // With the preference on, ask only shows the popover and returns false. The deletion waits for
    // the confirm button, and cancel drops it without running it.
    EXPECT_FALSE(popOver.ask(button, [&] { ++deletions; }));
    EXPECT_TRUE(popOver.isVisible());
    EXPECT_EQ(deletions, 1);
    popOver.cancelButton()->click();
    EXPECT_FALSE(popOver.isVisible());
    EXPECT_EQ(deletions, 1);

    // Confirming runs the deletion asked last, once.
    popOver.ask(button, [&] { deletions += 10; });
    popOver.confirmButton()->click();
    EXPECT_EQ(deletions, 11);
    EXPECT_FALSE(popOver.isVisible());
    // A second confirm after the popover has closed runs nothing, so the count stays at 11.
    popOver.confirmButton()->click();
    EXPECT_EQ(deletions, 11);
    // The key is removed so that the state of the preference does not carry over into other tests.
    settings::store().remove(QStringLiteral("Preferences_DeleteAlerts"));
}

TEST(PrintSectionsMenu, SectionsTickFromTheirPreferencesAndWriteThemAtOnce)
{
    prefs::writeBool(QStringLiteral("TDB_ImpressionsCompteRendu"), true);
    prefs::writeBool(QStringLiteral("TDB_ImpressionsJourJ"), false);
    PrintSectionsMenu menu;
    QAction *a = menu.addSection(QStringLiteral("Compte rendu"), QStringLiteral("TDB_ImpressionsCompteRendu"));
    QAction *b = menu.addSection(QStringLiteral("Liste"), QStringLiteral("TDB_ImpressionsJourJ"));
    // The menu starts with the print action and a separator, and each section is appended after
    // them. Sections are numbered by their position: "Compte rendu" is at index 2, and "Liste" is
    // found under tag 3.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("Imprimer…"));
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(menu.actions().at(2), a);
    EXPECT_EQ(menu.sectionWithTag(3), b);
    // Each section's check is read from its preference key when it is added: true for the first,
    // false for the second.
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());

    QList<std::pair<int, bool>> toggled;
    QObject::connect(&menu, &PrintSectionsMenu::sectionToggled, [&](int tag, bool on) { toggled.append({tag, on}); });
    menu.toggleSection(3);
    EXPECT_TRUE(b->isChecked());
    // Written to disk at once: another reader of the file sees it.
    QSettings reader(settings::store().fileName(), QSettings::IniFormat);
    EXPECT_TRUE(reader.value(QStringLiteral("TDB_ImpressionsJourJ")).toBool());
    menu.toggleSection(3);
    EXPECT_FALSE(prefs::readBool(QStringLiteral("TDB_ImpressionsJourJ")));
    // The signal carries the tag and the new checked state, in toggle order.
    EXPECT_EQ(toggled, (QList<std::pair<int, bool>>{{3, true}, {3, false}}));

    // A mode of the screen binds the tag to another key.
    prefs::writeBool(QStringLiteral("TDB_ImpressionsListeContrats"), true);
    // After rebinding, tag 3 takes its check from the new key, which is true, and toggling writes
    // only to the new key. The old key, TDB_ImpressionsJourJ, stays false.
    menu.bindSection(3, QStringLiteral("TDB_ImpressionsListeContrats"));
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(menu.keyOfSection(3), QStringLiteral("TDB_ImpressionsListeContrats"));
    menu.toggleSection(3);
    EXPECT_FALSE(prefs::readBool(QStringLiteral("TDB_ImpressionsListeContrats")));
    EXPECT_FALSE(prefs::readBool(QStringLiteral("TDB_ImpressionsJourJ")));

    prefs::writeBool(QStringLiteral("TDB_ImpressionsCompteRendu"), false);
    // Checks are not updated on their own when a preference changes elsewhere. refreshChecks
    // re-reads every bound key.
    menu.refreshChecks();
    EXPECT_FALSE(a->isChecked());

    int printed = 0;
    QObject::connect(&menu, &PrintSectionsMenu::printRequested, [&] { ++printed; });
    menu.printAction()->trigger();
    EXPECT_EQ(printed, 1);
}

TEST(CheckImages, TheFourFlagImagesAreDrawnAndDistinct)
{
    QList<QImage> images;
    // All four names must be known, must draw a non-null 32-point pixmap and must differ from each
    // other pixel for pixel.
    for (const QString &name : {QStringLiteral("CHECKED"), QStringLiteral("UNCHECKED"), QStringLiteral("CHECKED_GUSO"),
                                QStringLiteral("check_moins")}) {
        EXPECT_TRUE(checkimages::isKnown(name)) << name.toStdString();
        const QImage image = checkimages::pixmap(name, 32).toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_FALSE(images.contains(image)) << name.toStdString();
        images.append(image);
        EXPECT_FALSE(checkimages::icon(name).isNull());
    }
    // A name with the ".png" suffix resolves to the same image as the name without it.
    EXPECT_EQ(checkimages::pixmap(QStringLiteral("check_moins.png"), 32).toImage(), images.last());
    EXPECT_TRUE(checkimages::icon(QStringLiteral("inconnu")).isNull());
    // An unknown name gives a null icon, and a size of 0 gives a null pixmap even for a known
    // name.
    EXPECT_TRUE(checkimages::pixmap(QStringLiteral("CHECKED"), 0).isNull());
}
