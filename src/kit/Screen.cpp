/*
 * Keeps the screen base's bookkeeping. showScreen() and updateContext() swap in the shell's
 * ScreenContext, close the windows registered through closesWithDossier() when the dossier changes
 * or its gate closes, and then clear or prepare the screen. The add-button setters record what the
 * screen wants, which addTitle() and isAddEnabled() read back, and pass it on to the controller
 * protocol when one is set.
 */
#include "kit/Screen.h"

#include "kit/Protocols.h"
#include "kit/WindowPlacement.h"
#include "kit/controls/SegmentedControl.h"

Screen::Screen(const QString &title, bool addEnabledOnShow, QWidget *parent)
    : QWidget(parent), title_(title), addEnabledOnShow_(addEnabledOnShow), addEnabled_(addEnabledOnShow)
{
    setObjectName(title);
}

void Screen::setProtocols(const ScreenProtocols &protocols) { protocols_ = protocols; }

void Screen::showScreen(const ScreenContext &context, QObject *sender)
{
    // Must run before context_ is replaced, because closeDossierWindows() compares the incoming
    // context with the current one.
    closeDossierWindows(context);
    context_ = context;
    if (context_.gateClosed && !preparesBehindGate()) {
        clearScreen();
        return;
    }
    if (context_.file.isEmpty())
        clearScreen();
    setAddEnabled(addEnabledOnShow_);
    prepare(sender);
}

void Screen::updateContext(const ScreenContext &context)
{
    const bool changed = context.file != context_.file || context.gateClosed != context_.gateClosed;
    closeDossierWindows(context);
    context_ = context;
    if (changed && (context_.file.isEmpty() || context_.gateClosed))
        clearScreen();
}

void Screen::closesWithDossier(QWidget *window)
{
    // The contains check keeps the keyboard shortcuts from being installed twice on the same
    // window.
    if (!window || dossierWindows_.contains(window))
        return;
    windowplacement::closesFromKeyboard(*window);
    dossierWindows_.append(window);
}

void Screen::closeDossierWindows(const ScreenContext &next)
{
    // Windows stay open only for the same file whose gate either did not change or is opening. For
    // the same file, gateClosed going from false to true closes them, while true to false keeps
    // them.
    if (next.file == context_.file && (next.gateClosed == context_.gateClosed || !next.gateClosed))
        return;
    for (const QPointer<QWidget> &window : std::as_const(dossierWindows_))
        if (window && window->isVisible())
            window->close();
}

void Screen::addEverything(QObject *) {}

QDate Screen::today() const { return context_.today.isValid() ? context_.today : QDate::currentDate(); }

QString Screen::addTitle() const
{
    if (addCancels_)
        return QStringLiteral("Annuler");
    return addFeminine_ ? QStringLiteral("Nouvelle") : QStringLiteral("Nouveau");
}

void Screen::showFirstBottomPane(QObject *sender)
{
    if (SegmentedControl *segments = bottomSegments())
        segments->setSelectedSegment(0);
    switchBottomViews(sender);
}

void Screen::setAddEnabled(bool enabled)
{
    addEnabled_ = enabled;
    if (protocols_.controller)
        protocols_.controller->changeStateAddEverythingBttn(enabled);
}

void Screen::setAddCancels(bool cancels)
{
    addCancels_ = cancels;
    if (!protocols_.controller)
        return;
    if (cancels)
        protocols_.controller->switchAddEverythingBttnToCancel();
    else
        protocols_.controller->resetAddEverythingBttn();
}

void Screen::setAddFeminine(bool feminine)
{
    addFeminine_ = feminine;
    if (protocols_.controller)
        protocols_.controller->changeAddEverythingBttnLabel(feminine ? 1 : 0);
}
