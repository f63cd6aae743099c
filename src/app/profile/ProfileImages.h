#pragma once
// The images of the profile window, by name: the toolbar images of its panes
// ("etat_civil.png", "infos_persos.png", "tb_poleemploi_mono.png",
// "administratif.png", "autoentrepreneur_mono.png"), the photo placeholders
// ("profile_man", "profile_woman") and the empty photo of the printed sheet
// ("photo_vide"). Drawn once per name and kept.

#include <QIcon>
#include <QImage>
#include <QString>

namespace profileimages {
// The toolbar image of a pane; an empty icon for an unknown name.
QIcon icon(const QString &name);
// A placeholder or the empty photo; a null image for an unknown name.
QImage image(const QString &name);

// The user's photo, read from its file for display only: a size limit on the
// decoding and at most maxSide pixels on its longer side. Null when the file
// is missing or not a readable image.
QImage readPhoto(const QString &path, int maxSide = 1024);
} // namespace profileimages
