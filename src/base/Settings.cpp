/*
 * Keeps one process-wide QSettings, made on the first store() call and pointed either at the
 * user's ini file or at the file given to useFile. An event filter swallows QSettings's own
 * UpdateRequest events while writes are held, so changes stay in memory until releaseWrites syncs
 * them once. useFile writes out and drops the current instance, and the next store() call opens
 * the new file.
 */
#include "base/Settings.h"

#include <QEvent>

#include <memory>

namespace {
std::unique_ptr<QSettings> instance;
QString redirectedFile;
bool held = false;

// QSettings writes by itself, from the event loop, after each change: not while held.
class HeldWrites : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the event, so QSettings skips its automatic write to disk.
        if (held && event->type() == QEvent::UpdateRequest)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
HeldWrites filter;
} // namespace

namespace settings {

QSettings &store()
{
    if (!instance) {
        if (redirectedFile.isEmpty())
            instance = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("Tramelo"), QStringLiteral("Tramelo"));
        else
            instance = std::make_unique<QSettings>(redirectedFile, QSettings::IniFormat);
        // The filter goes on each new instance, because useFile throws away the previous one
        // together with its filter.
        instance->installEventFilter(&filter);
    }
    return *instance;
}

void useFile(const QString &path)
{
    // Changes still in memory for the old file are written before that instance is dropped.
    if (instance)
        instance->sync();
    instance.reset();
    redirectedFile = path;
}

void sync()
{
    if (!held)
        store().sync();
}

void holdWrites() { held = true; }

void releaseWrites()
{
    if (!held)
        return;
    // held is cleared first, so the filter lets later automatic writes through again.
    held = false;
    store().sync();
}

} // namespace settings
