#pragma once
// The start assistant (stand-in until the window itself is built): its pages
// and the hand-offs the shell and the file manager rely on. The new-file form,
// the example dossier and the CSV actions come with the window itself; for now
// its main page only opens an existing dossier.

#include <QString>
#include <QWidget>

class FilesViewController;
class filesProtocol;
class filesTabProtocol;
class QTabWidget;

class Assistant : public QWidget {
    Q_OBJECT
public:
    explicit Assistant(QWidget *parent = nullptr);

    // The pages: "mainTab" first, "newFileTab" the new-dossier form.
    QTabWidget *tabs() const { return tabs_; }
    // Selects the page of that identifier; false when there is none.
    bool selectPage(const QString &identifier);
    QString selectedPage() const;

    void setDelegateTab(filesTabProtocol *delegate) { delegateTab_ = delegate; }
    void setDelegate(FilesViewController *delegate) { delegate_ = delegate; }
    void setDelegate2(filesProtocol *delegate) { delegate2_ = delegate; }
    filesProtocol *delegate2() const { return delegate2_; }
    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    int activeTab() const { return activeTab_; }
    void setActiveTab(int index) { activeTab_ = index; }

    // Shows the window, key and in front, on the page at activeTab.
    void showWindow(QObject *sender);
    void windowDidBecomeKey();

private:
    QTabWidget *tabs_ = nullptr;
    filesTabProtocol *delegateTab_ = nullptr;
    FilesViewController *delegate_ = nullptr;
    filesProtocol *delegate2_ = nullptr;
    QString file_;
    int activeTab_ = 0;
};
