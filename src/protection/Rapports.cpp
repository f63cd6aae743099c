/*
 * Helpers shared by the printed reports. They either write into a TextView or build a value for
 * one. appliqueTabulations only sets the paragraphs the document holds when it is called, so it
 * belongs after the report's text is in place.
 */
#include "protection/Rapports.h"

#include "base/Couleurs.h"
#include "base/Functions.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

namespace protection::rapports {

void ajouteLigne(TextView &view)
{
    const QImage ligne(QStringLiteral(":/images/ligne.png"));
    view.insertImage(ligne, QStringLiteral("ligne.png"));
}

void appliqueTabulations(TextView &view, const QList<QTextOption::Tab> &tabulations)
{
    QTextDocument *document = view.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setTabPositions(tabulations);
        cursor.setBlockFormat(format);
    }
}

QString nombreSimple(double montant)
{
    // An amount that cannot be rounded to the cent prints as 0.
    return Functions::nombreCourt(Functions::montantAuCentime(montant).value_or(0.0));
}

QTextCharFormat titre(double taille)
{
    return makeTextAttributes(QStringLiteral("Lucida Grande"), taille, Qt::black);
}

} // namespace protection::rapports
