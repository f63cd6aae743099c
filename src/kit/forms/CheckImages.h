#pragma once
// The flag images of the list cells, by name: "CHECKED" (a set flag, green
// tick on a rounded tile), "UNCHECKED" (an empty rounded box), "CHECKED_GUSO"
// (the employer's Guso flag, tick on an orange tile) and "check_moins" (an
// unset flag, a grey dash). A name may carry ".png" ("check_moins.png").
// Drawn once per name and size, and kept.
//
//   cell->setData(Qt::DecorationRole, checkimages::icon(paid ? "CHECKED" : "UNCHECKED"));

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace checkimages {
// An empty icon for a name that is not known.
QIcon icon(const QString &name);
// One size, in device-independent pixels.
QPixmap pixmap(const QString &name, int size = 16);
bool isKnown(const QString &name);
QStringList names();
} // namespace checkimages
