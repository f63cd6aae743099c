/*
 * Implements Presenter with Qt dialogs, each opened over the window chosen by parentFor. alert
 * returns at once and reports the pressed button later through its callback. The other panels run
 * their own event loop and return the answer directly.
 */
#pragma once
// The presenter of the running application: alerts as window-modal sheets on
// the calling window (or the main window), questions as modal panels.

#include "base/Presenter.h"

#include <QPointer>
#include <QWidget>

class QtPresenter : public Presenter {
public:
    explicit QtPresenter(QWidget *mainWindow = nullptr);
    // Guarded, so after the main window is destroyed a panel opened without a widget has no
    // parent.
    void setMainWindow(QWidget *window) { mainWindow_ = window; }

    void alert(const QString &title, const QString &message, const QString &button1, const QString &button2,
               int style, QObject *window, std::function<void(int)> done) override;
    bool question(const QString &title, const QString &message, const QString &proceed, const QString &cancel,
                  QObject *window) override;
    bool questionDefaultNo(const QString &title, const QString &message, const QString &proceed,
                           const QString &cancel, QObject *window) override;
    // The last button is the escape button; closing the panel without pressing one returns the
    // last index.
    int choice(const QString &title, const QString &message, const QStringList &buttons, QObject *window) override;
    void information(const QString &title, const QString &message, const QString &button, QObject *window) override;
    std::optional<QString> askPassword(const QString &title, const QString &message, QObject *window) override;
    QString openFile(const QString &title, const QString &directory, const QStringList &extensions,
                     QObject *window) override;
    QString saveFile(const QString &title, const QString &directory, const QString &proposedName,
                     const QStringList &extensions, QObject *window) override;
    QString chooseFolder(const QString &title, const QString &directory, QObject *window) override;

private:
    // A widget gives its top-level window; any other object, or null, gives the main window.
    QWidget *parentFor(QObject *window) const;
    QPointer<QWidget> mainWindow_;
};
