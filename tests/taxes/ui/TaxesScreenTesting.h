/*
 * Records what the taxes and expenses screens ask of the shell, so a test can check it afterwards.
 * FakeShell implements both controllerProtocol and filesProtocol. The add button's enabled state
 * and title, the CSV export tags, the browser destinations and the employer hand-offs are kept in
 * public fields. Every other override does nothing.
 */
#pragma once
// What the taxes and expenses screen tests share: the shell as the screens see
// it (the add button, the file hand-offs, the in-app browser), recorded.

#include "kit/Protocols.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct FakeShell : public controllerProtocol, public filesProtocol {
    // controllerProtocol
    bool addEnabled = true;
    // The title starts as "Nouveau". The reset restores it, and the switch to cancel sets
    // "Annuler". A label change leaves it as it is.
    QString addTitle = QStringLiteral("Nouveau");
    void changeStateAddEverythingBttn(bool on) override { addEnabled = on; }
    void changeAddEverythingBttnLabel(int) override {}
    void resetAddEverythingBttn() override { addTitle = QStringLiteral("Nouveau"); }
    void switchAddEverythingBttnToCancel() override { addTitle = QStringLiteral("Annuler"); }
    void updateProfilButtonWithState(bool) override {}
    void applyToolbarTheme(QObject *) override {}
    void checkFormUpdateMenuItemPerformAction() override {}
    void openSupport(QObject *) override {}

    // filesProtocol
    QList<int> csvTags;
    QStringList browsers;
    // Only the destination is recorded, and the widget argument is ignored.
    void showWebSite(const QString &destination, QWidget * = nullptr) override { browsers.append(destination); }
    // One hand-off holds the employer and date range from a single call to
    // updateContractsFiltersFromTaxesWithEmployer.
    struct HandOff {
        QString employer;
        QDate from;
        QDate to;
    };
    QList<HandOff> handOffs;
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
    void showCSVExportAssistantForTag(int tag) override { csvTags.append(tag); }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                     const QDate &to) override
    {
        handOffs.append({employer, from, to});
    }
};
