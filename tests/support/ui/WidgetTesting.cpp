#include "WidgetTesting.h"

#include <QPixmap>
#include <QWidget>

namespace widgettesting {
bool grabToPng(QWidget &widget, const QString &path)
{
    widget.ensurePolished();
    return widget.grab().save(path, "PNG");
}
} // namespace widgettesting
