#pragma once
// What the screen tests of the file manager and the unlock screen share: a
// main window controller that records what it is told and makes the opened
// dossier current as the real one does, a start assistant that records how it
// is driven, and small file helpers.

#include "kit/Protocols.h"
#include "datafile/ui/FilesViewController.h"
#include "datafile/ui/StartAssistant.h"

#include "base/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace filesscreen {

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

inline QStringList knownFiles() { return settings::store().value(QStringLiteral("Files")).toStringList(); }

// The main window controller as the file manager sees it: every message is
// written in the journal; didOpenFile makes the dossier the open one, as the
// shell does (opening it first when it is handed a path).
class RecordingController : public filesProtocol {
public:
    FilesViewController *filesTab = nullptr;
    QString file;
    QStringList journal;

    void didCreateNewFile(const DescriptionNouveauFichier &) override { journal << QStringLiteral("didCreateNewFile"); }
    void didCreateExampleFile(const QString &path) override { journal << QStringLiteral("didCreateExampleFile:") + path; }
    void didOpenFile(const QString &path) override
    {
        journal << QStringLiteral("didOpenFile:") + path;
        const QString opened = filesTab->ouvertureSQLite_v4(path, file);
        if (opened.isEmpty())
            return;
        file = opened;
        filesTab->setFile(file);
    }
    // The screen hands what it opened: nothing is opened again.
    void didOpenFile(const ResultatOuverture &ouverture) override
    {
        journal << QStringLiteral("didOpenFile:") + ouverture.chemin;
        ++resultsHandedOver;
        if (!ouverture.ouvert())
            return;
        file = ouverture.chemin;
        filesTab->setFile(file);
    }
    int resultsHandedOver = 0;
    void fileWillClose() override
    {
        journal << QStringLiteral("fileWillClose");
        file.clear();
    }
    void fileIsProtected() override { journal << QStringLiteral("fileIsProtected"); }
    void openedFileIsProtected() override { journal << QStringLiteral("openedFileIsProtected"); }
    void fileIsNotProtected() override { journal << QStringLiteral("fileIsNotProtected"); }
    void fileHasBeenUnlocked() override { journal << QStringLiteral("fileHasBeenUnlocked"); }
    void afficheTabTDB(QObject *) override { journal << QStringLiteral("afficheTabTDB"); }
    void showCSVImportAssistant() override { journal << QStringLiteral("showCSVImportAssistant"); }
    void showCSVExportAssistantForTag(int tag) override
    {
        journal << QStringLiteral("showCSVExportAssistantForTag:%1").arg(tag);
    }
    void updateContractsFiltersFromTaxesWithEmployer(const QString &, const QDate &, const QDate &) override {}
};

class RecordingAssistant : public StartAssistant {
public:
    FilesViewController *filesTab = nullptr;
    filesProtocol *controller = nullptr;
    QList<int> activeTabs;
    QStringList pages;
    QList<int> shownOnPage;  // the active page at each showing
    std::unique_ptr<QWidget> window_;

    void setDelegates(FilesViewController *tab, filesProtocol *delegate) override
    {
        filesTab = tab;
        controller = delegate;
    }
    void setActiveTab(int page) override { activeTabs << page; }
    void selectPage(const QString &identifier) override { pages << identifier; }
    void showWindow() override
    {
        window()->show();
        shownOnPage << activeTabs.value(activeTabs.size() - 1, -1);
    }
    QWidget *window() override
    {
        if (!window_) {
            window_ = std::make_unique<QWidget>();
            window_->setFixedSize(400, 300);
        }
        return window_.get();
    }
};

} // namespace filesscreen
