#pragma once
// The base of the screens that do not exist yet: the title and the notice of
// ScreenStandIn, the open-file path, a holder for the controls the shell drives
// (never shown), and a journal of the operations the shell called, in order.

#include <QString>
#include <QStringList>
#include <QWidget>

class SegmentedControl;
class controllerProtocol;

class StandInScreen : public QWidget {
    Q_OBJECT
public:
    StandInScreen(const QString &title, QWidget *parent = nullptr);

    QWidget *view() { return this; }
    const QString &file() const { return file_; }
    void setFile(const QString &file)
    {
        file_ = file;
        note("setFile");
    }

    // The screens whose entry form the shared add button opens and closes.
    void setDelegateController(controllerProtocol *delegate) { delegateController_ = delegate; }
    bool isFormOpen() const { return formOpen_; }

    // The operations called, oldest first.
    const QStringList &journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

protected:
    void note(const char *operation) { journal_.append(QLatin1String(operation)); }
    template <typename T> T *outlet(const char *name)
    {
        auto *widget = new T(outlets_);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    SegmentedControl *segments(const QStringList &labels);
    // The form closes and the add button reads "Nouveau" again.
    void closeForm();
    // The form opens (the add button reads "Annuler") or closes.
    void toggleForm();
    // The add button is offered only while the list is shown.
    void bottomViewChanged(bool listShown);

    controllerProtocol *delegateController_ = nullptr;
    bool formOpen_ = false;

private:
    QString file_;
    QStringList journal_;
    QWidget *outlets_ = nullptr;
};
