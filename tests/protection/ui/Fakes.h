/*
 * Test doubles for the delegate protocols that the screens call back. Each calls through a
 * protocol interface; the calls no test checks have empty bodies. The few effects that tests do
 * check are kept in public fields, so a test can read them after driving a screen. The screens and
 * the tests only ever see these fakes through the protocol pointers they are handed.
 */
#pragma once
// What the screens call back, recorded.

#include "kit/Protocols.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace protectiontest {

// Mirrors the main button. enabled follows changeStateAddEverythingBttn, and title follows the
// label calls, starting from the same text that resetAddEverythingBttn restores.
struct FakeController : controllerProtocol {
    bool enabled = true;
    QString title = QStringLiteral("Nouveau");
    void changeStateAddEverythingBttn(bool on) override { enabled = on; }
    void changeAddEverythingBttnLabel(int feminine) override
    {
        // Values other than 0 and 1 leave the title as it was; for example, 2 keeps a previous
        // "Annuler".
        if (feminine == 0 || feminine == 1)
            title = feminine ? QStringLiteral("Nouvelle") : QStringLiteral("Nouveau");
    }
    void resetAddEverythingBttn() override { title = QStringLiteral("Nouveau"); }
    void switchAddEverythingBttnToCancel() override { title = QStringLiteral("Annuler"); }
    void updateProfilButtonWithState(bool) override {}
    void applyToolbarTheme(QObject *) override {}
    void checkFormUpdateMenuItemPerformAction() override {}
    void openSupport(QObject *) override {}
};

struct FakeFiles : filesProtocol {
    QList<int> tags;
    QStringList sites;
    void didCreateNewFile(const DescriptionNouveauFichier &) override {}
    void didCreateExampleFile(const QString &) override {}
    void didOpenFile(const QString &) override {}
    void fileWillClose() override {}
    void fileIsProtected() override {}
    void openedFileIsProtected() override {}
    void fileIsNotProtected() override {}
    void fileHasBeenUnlocked() override {}
    void afficheTabTDB(QObject *) override {}
    void showCSVImportAssistant() override {}
    // This is the only recorded file call. Each export request appends its tag in call order,
    // duplicates included.
    void showCSVExportAssistantForTag(int tag) override { tags.append(tag); }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &, const QDate &, const QDate &) override {}
};

struct FakeDvTab : dvTabProtocol {
    QStringList labels;
    void updateCategoriesList(const QString &label) override
    {
        // A null label is stored as the marker "<aucun>", so a test can see that a call came with
        // no label.
        labels.append(label.isNull() ? QStringLiteral("<aucun>") : label);
    }
};

} // namespace protectiontest
