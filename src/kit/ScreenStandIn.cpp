/*
 * Builds the placeholder face of a screen: a vertical layout on the screen widget holding a large,
 * bold, centred title above a smaller grey notice, both in plain text, with stretches around them.
 */
#include "kit/ScreenStandIn.h"

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace standin {

QString notice()
{
    return QStringLiteral("Cet écran arrive dans une prochaine version.");
}

void decorate(QWidget *screen, const QString &title)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(40, 40, 40, 40);
    // Stretch 2 above and 3 below give two fifths of the spare height to the top, which places the
    // pair slightly above the vertical middle.
    layout->addStretch(2);
    auto *heading = new QLabel(title, screen);
    heading->setObjectName(QStringLiteral("standInTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.9);
    font.setBold(true);
    heading->setFont(font);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, QColor(0x3c, 0x46, 0x50));
    heading->setPalette(palette);
    auto *text = new QLabel(notice(), screen);
    text->setObjectName(QStringLiteral("standInNotice"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    palette = text->palette();
    palette.setColor(QPalette::WindowText, QColor(0x7a, 0x84, 0x8e));
    text->setPalette(palette);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addStretch(3);
}

} // namespace standin
