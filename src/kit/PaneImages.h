#pragma once
// The toolbar images of the preferences and support windows' panes, by name
// ("comportement.png", "design.png", "security.png", "storage.png",
// "support_mono.png", "information.png", "about_mono.png"): a dark grey symbol
// drawn once per name and kept.

#include <QIcon>
#include <QString>

namespace paneimages {
// An empty icon for a name that is not known.
QIcon icon(const QString &name);
} // namespace paneimages
