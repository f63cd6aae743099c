#include "base/Settings.h"

#include <memory>

namespace {
std::unique_ptr<QSettings> instance;
QString redirectedFile;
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
    }
    return *instance;
}

void useFile(const QString &path)
{
    if (instance)
        instance->sync();
    instance.reset();
    redirectedFile = path;
}

} // namespace settings
