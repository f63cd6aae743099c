#pragma once
// The shell as a screen or a window sees it through controllerProtocol and
// filesProtocol: the shared add button as it would show, and a journal of the
// other calls with what they carry.
//
//   FakeShell shell;
//   screen.setProtocols({&shell, &shell, nullptr, nullptr, nullptr});
//   EXPECT_EQ(shell.title, QStringLiteral("Annuler"));
//   EXPECT_EQ(shell.csvTags, QList<int>{2});

#include "kit/Protocols.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FakeShell : public controllerProtocol, public filesProtocol {
public:
    // ---- The add button: its state, not journaled
    bool enabled = true;
    QString title = QStringLiteral("Nouveau");
    // Every enabling or disabling, in order.
    QList<bool> states;
    bool cancels() const { return title == QStringLiteral("Annuler"); }

    void changeStateAddEverythingBttn(bool on) override
    {
        enabled = on;
        states.append(on);
    }
    void changeAddEverythingBttnLabel(int feminine) override
    {
        if (feminine == 0 || feminine == 1)
            title = feminine ? QStringLiteral("Nouvelle") : QStringLiteral("Nouveau");
    }
    void resetAddEverythingBttn() override { title = QStringLiteral("Nouveau"); }
    void switchAddEverythingBttnToCancel() override { title = QStringLiteral("Annuler"); }
    void updateProfilButtonWithState(bool) override {}

    // ---- Everything else: by name in the journal, and what it carries
    QStringList calls;
    std::optional<DescriptionNouveauFichier> description;
    QString examplePath;
    QList<int> csvTags;
    // The in-app browser's destinations, and the window the last one opened over.
    QStringList sites;
    QWidget *siteOpenedOver = nullptr;
    // The contracts screen's filter handed from the taxes screen.
    struct HandOff {
        QString employer;
        QDate from;
        QDate to;
    };
    QList<HandOff> handOffs;

    void applyToolbarTheme(QObject *) override { calls << QStringLiteral("applyToolbarTheme"); }
    void checkFormUpdateMenuItemPerformAction() override
    {
        calls << QStringLiteral("checkFormUpdateMenuItemPerformAction");
    }
    void openSupport(QObject *) override { calls << QStringLiteral("openSupport"); }

    void didCreateNewFile(const DescriptionNouveauFichier &d) override
    {
        calls << QStringLiteral("didCreateNewFile");
        description = d;
    }
    void didCreateExampleFile(const QString &path) override
    {
        calls << QStringLiteral("didCreateExampleFile");
        examplePath = path;
    }
    void didOpenFile(const QString &) override { calls << QStringLiteral("didOpenFile"); }
    void fileWillClose() override { calls << QStringLiteral("fileWillClose"); }
    void fileIsProtected() override { calls << QStringLiteral("fileIsProtected"); }
    void openedFileIsProtected() override { calls << QStringLiteral("openedFileIsProtected"); }
    void fileIsNotProtected() override { calls << QStringLiteral("fileIsNotProtected"); }
    void fileHasBeenUnlocked() override { calls << QStringLiteral("fileHasBeenUnlocked"); }
    void afficheTabTDB(QObject *) override { calls << QStringLiteral("afficheTabTDB"); }
    void showCSVImportAssistant() override { calls << QStringLiteral("showCSVImportAssistant"); }
    void showCSVExportAssistantForTag(int tag) override
    {
        calls << QStringLiteral("showCSVExportAssistantForTag");
        csvTags.append(tag);
    }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                     const QDate &to) override
    {
        calls << QStringLiteral("updateContractsFiltersFromTaxesWithEmployer");
        handOffs.append({employer, from, to});
    }
    void showWebSite(const QString &destination, QWidget *window = nullptr) override
    {
        calls << QStringLiteral("showWebSite %1").arg(destination);
        sites.append(destination);
        siteOpenedOver = window;
    }
};
