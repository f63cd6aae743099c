/*
 * Routes user-facing messages through one replaceable Presenter. When none is installed, a logging
 * fallback writes the title and message to the Qt warning log, answers questions with no and
 * cancels every panel. PresenterScope swaps in a presenter and restores the previous one on
 * destruction, so scopes must be nested.
 */
#include "base/Presenter.h"

#include <QDebug>

namespace {

class LogPresenter : public Presenter {
public:
    void alert(const QString &title, const QString &message, const QString &, const QString &, int, QObject *,
               std::function<void(int)> done) override
    {
        qWarning().noquote() << title << ":" << message;
        // The callback is called at once with FirstButton, so code waiting on a sheet still
        // continues when nothing is shown.
        if (done)
            done(FirstButton);
    }
    bool question(const QString &title, const QString &message, const QString &, const QString &,
                  QObject *) override
    {
        qWarning().noquote() << title << ":" << message;
        // With no user to ask, the answer is always no, so nothing destructive proceeds.
        return false;
    }
    void information(const QString &title, const QString &message, const QString &, QObject *) override
    {
        qWarning().noquote() << title << ":" << message;
    }
    // The file and folder panels all return empty text, the same as a cancel.
    QString openFile(const QString &, const QString &, const QStringList &, QObject *) override { return QString(); }
    QString saveFile(const QString &, const QString &, const QString &, const QStringList &, QObject *) override
    {
        return QString();
    }
    QString chooseFolder(const QString &, const QString &, QObject *) override { return QString(); }
};

LogPresenter logPresenter;
// Null means "use logPresenter"; it is shared by install and every PresenterScope.
Presenter *installed = nullptr;

} // namespace

Presenter &Presenter::current() { return installed ? *installed : logPresenter; }

void Presenter::install(Presenter *presenter) { installed = presenter; }

// The scope saves whatever was installed, even null, so destroying it restores exactly that state.
PresenterScope::PresenterScope(Presenter *presenter) : previous_(installed) { installed = presenter; }

PresenterScope::~PresenterScope() { installed = previous_; }
