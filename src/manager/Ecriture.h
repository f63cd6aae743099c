#pragma once
// Writing the manager module's printouts: text at a size and an alignment,
// as the report helper writes it, except that a text beginning with a line
// break first ends the paragraph before it, so that this paragraph keeps its
// own alignment (a centred title stays centred).

#include "base/Functions.h"
#include "base/TextView.h"

#include <QColor>

namespace ecriture {

enum Alignement { Gauche = 0, Droite = 1, Centre = 2 };

inline void ecris(TextView &vue, QString texte, double taille, int alignement = Gauche, const QColor &fond = QColor())
{
    if (texte.startsWith(QLatin1Char('\n')) && !vue.cursor().atBlockStart()) {
        vue.cursor().insertBlock();
        texte.remove(0, 1);
    }
    Functions::write(texte, taille, QColor(), alignement, vue, fond);
}

} // namespace ecriture
