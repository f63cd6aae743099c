#pragma once
// The preferences window (its panes come with the window itself): a stand-in window with its title.

#include <QString>
#include <QWidget>

class PreferencesWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesWindowController(const QString &file, QWidget *parent = nullptr);

    // The dossier open when the window was built.
    const QString &file() const { return file_; }
    void showWindow(QObject *sender);

private:
    QString file_;
};
