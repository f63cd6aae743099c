/*
 * Lets Tab leave item views that edit nothing: one application-wide event filter, at each item
 * view's Polish event, turns off Tab key navigation when the view has no edit triggers.
 */
#include "kit/platform/Tabulation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace platform {

namespace {

class FiltreTabulation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Polish comes once a view is set up, before it is first shown.
        if (event->type() == QEvent::Polish)
            if (auto *vue = qobject_cast<QAbstractItemView *>(watched);
                vue && vue->editTriggers() == QAbstractItemView::NoEditTriggers)
                vue->setTabKeyNavigation(false);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installeLaTabulation()
{
    static QPointer<FiltreTabulation> filtre;
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The QPointer empties if the filter is destroyed, so a later call installs a new one; without
    // a QApplication nothing is installed.
    if (!application || filtre)
        return;
    filtre = new FiltreTabulation(application);
    application->installEventFilter(filtre);
}

} // namespace platform
