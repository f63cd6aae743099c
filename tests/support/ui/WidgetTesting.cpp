#include "WidgetTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace widgettesting {
bool grabToPng(QWidget &widget, const QString &path)
{
    widget.ensurePolished();
    return widget.grab().save(path, "PNG");
}

QString screenshotPath(const QString &group, const QString &name)
{
    const QString configured = qEnvironmentVariable("TRAMELO_SCREENSHOTS_DIR");
    const QString root = configured.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"))
                             : configured;
    QDir folder(QDir(root).absoluteFilePath(group));
    folder.mkpath(QStringLiteral("."));
    return QDir::cleanPath(folder.absoluteFilePath(name));
}
} // namespace widgettesting
