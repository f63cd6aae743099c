#pragma once
// The images of the storage roots of the file manager, by name: "local" (a
// disk drive), "dropbox_flat" and "googledrive_flat" (the services' marks),
// drawn at the size asked for the screen's pixel ratio.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace storageimages {
// Any other name draws the disk drive.
QPixmap pixmap(const QString &name, int side, qreal ratio);
// The image at 16, 24 and 32 points.
QIcon icon(const QString &name, qreal ratio);
} // namespace storageimages
