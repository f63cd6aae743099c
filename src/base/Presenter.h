#pragma once
// The one place through which the program tells the user something or asks:
// alerts, two-button questions, open and save panels. The application installs
// a Qt presenter (window-modal sheets); tests install a scripted one.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

class Presenter {
public:
    virtual ~Presenter() = default;

    enum Style { Warning = 0, Informational = 1, Critical = 2 };
    // Codes of the pressed button, as the alert helper hands them on.
    static constexpr int FirstButton = 1000;
    static constexpr int SecondButton = 1001;

    // Shown as a sheet on the window; returns at once. The callback, when
    // given, receives the code of the pressed button.
    virtual void alert(const QString &title, const QString &message, const QString &button1,
                       const QString &button2, int style, QObject *window,
                       std::function<void(int)> done) = 0;

    // A modal panel whose first button is the default and means proceed.
    // True when the first button was pressed.
    virtual bool question(const QString &title, const QString &message, const QString &proceed,
                          const QString &cancel, QObject *window) = 0;

    // A modal question whose default button is the second, the one that changes
    // nothing (replacing a file). True when the first button was pressed.
    virtual bool questionDefaultNo(const QString &title, const QString &message, const QString &proceed,
                                   const QString &cancel, QObject *window)
    {
        return question(title, message, proceed, cancel, window);
    }

    // A modal panel of two or three buttons, the first the default. The index
    // of the button pressed, 0 for the first; the last when the panel is dismissed.
    virtual int choice(const QString &title, const QString &message, const QStringList &buttons, QObject *window)
    {
        const int last = int(buttons.size()) - 1;
        return question(title, message, buttons.value(0), buttons.value(last), window) ? 0 : last;
    }

    // A modal information panel with one button.
    virtual void information(const QString &title, const QString &message, const QString &button,
                             QObject *window) = 0;

    // A modal panel asking for a password, typed masked. Empty when the user
    // cancels; a typed password may be the empty text. Without a presenter of
    // its own, nothing is asked.
    virtual std::optional<QString> askPassword(const QString &title, const QString &message, QObject *window)
    {
        (void)title, (void)message, (void)window;
        return std::nullopt;
    }

    // Standard panels; an empty text when cancelled. Extensions without dot.
    virtual QString openFile(const QString &title, const QString &directory, const QStringList &extensions,
                             QObject *window) = 0;
    virtual QString saveFile(const QString &title, const QString &directory, const QString &proposedName,
                             const QStringList &extensions, QObject *window) = 0;
    virtual QString chooseFolder(const QString &title, const QString &directory, QObject *window) = 0;

    // The presenter in use. Without one installed, alerts go to the log and
    // questions answer no.
    static Presenter &current();
    static void install(Presenter *presenter);
};

// Restores the previous presenter when it goes out of scope (tests).
class PresenterScope {
public:
    explicit PresenterScope(Presenter *presenter);
    ~PresenterScope();
    PresenterScope(const PresenterScope &) = delete;
    PresenterScope &operator=(const PresenterScope &) = delete;

private:
    Presenter *previous_;
};
