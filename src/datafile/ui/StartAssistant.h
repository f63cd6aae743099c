#pragma once
// The start assistant as the file manager drives it. The application makes
// the one assistant of its run and hands it to the file manager; each showing
// wires the assistant's delegates again and selects the page asked for.

#include <QString>

class FilesViewController;
class QWidget;
class filesProtocol;

// What the assistant asks of the file manager screen once the example dossier
// is written: open it.
class AssistantDelegate {
public:
    virtual ~AssistantDelegate() = default;
    virtual void ouvertureBaseSQLite(const QString &path) = 0;
};

class StartAssistant {
public:
    virtual ~StartAssistant() = default;

    // The file manager opens files, makes backup copies and opens the example
    // dossier the assistant writes; the main window controller creates new
    // dossiers and shows the CSV windows.
    virtual void setDelegates(FilesViewController *filesTab, filesProtocol *controller) = 0;
    // The page shown each time the window becomes key (0: the main page).
    virtual void setActiveTab(int page) = 0;
    // Selects the page of that identifier ("newFileTab": the new dossier).
    virtual void selectPage(const QString &identifier) = 0;
    // The assistant's window, built on first use.
    virtual QWidget *window() = 0;
    // Shows the window, key and in front, on the page of setActiveTab.
    virtual void showWindow() = 0;
};
