#include "WidgetTesting.h"

#include "kit/WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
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

QPoint offCentre(const QWidget &window, const QRect &over)
{
    const QScreen *screen = QGuiApplication::screenAt(over.center());
    const QRect available = (screen ? screen : window.screen())->availableGeometry();
    const QRect frame = window.frameGeometry();
    return frame.topLeft() - windowplacement::originCentredOver(frame, over, available);
}
} // namespace widgettesting
