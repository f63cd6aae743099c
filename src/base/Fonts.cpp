/*
 * Registers substitution lists with QFont so the families the reports name resolve to installed
 * ones. Helvetica and Helvetica-Bold try Liberation Sans, DejaVu Sans, then Arial. Lucida Grande
 * tries DejaVu Sans, then Liberation Sans.
 */
#include "base/Fonts.h"

#include <QFont>
#include <QStringList>

namespace fonts {

void installSubstitutions()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                              QStringLiteral("Arial")};
    QFont::insertSubstitutions(QStringLiteral("Helvetica"), sans);
    QFont::insertSubstitutions(QStringLiteral("Helvetica-Bold"), sans);
    QFont::insertSubstitutions(QStringLiteral("Lucida Grande"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

} // namespace fonts
