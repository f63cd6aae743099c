/*
 * Gives a screen that is not built yet its placeholder face and the hidden controls the shell
 * drives. The constructor creates a hidden "outlets" widget, then standin::decorate() stacks a
 * bold centred title over a grey notice. updateContext() runs Screen's version first, so the base
 * keeps handling the context and clearing.
 */
#include "kit/StandInScreen.h"

#include "kit/controls/SegmentedControl.h"

#include <QLabel>
#include <QVBoxLayout>

namespace standin {

QString notice()
{
    return QStringLiteral("Cet écran arrive dans une prochaine version.");
}

void decorate(QWidget *widget, const QString &title)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch(2);
    auto *heading = new QLabel(title, widget);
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
    auto *text = new QLabel(notice(), widget);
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

StandInScreen::StandInScreen(const QString &title, bool addEnabledOnShow, QWidget *parent)
    : Screen(title, addEnabledOnShow, parent)
{
    // Created before decorate() builds the layout and never added to it, so this widget stays
    // hidden and takes no room.
    outlets_ = new QWidget(this);
    outlets_->setObjectName(QStringLiteral("outlets"));
    outlets_->hide();
    standin::decorate(this, title);
}

void StandInScreen::updateContext(const ScreenContext &context)
{
    Screen::updateContext(context);
    note("setFile");
}

SegmentedControl *StandInScreen::segments(const QStringList &labels)
{
    bttnChoiceBottom_ = outlet<SegmentedControl>("bttnChoiceBottom");
    bttnChoiceBottom_->setLabels(labels);
    // Starts the selector on segment 0, its first label, whatever labels were passed.
    bttnChoiceBottom_->setSelectedSegment(0);
    return bttnChoiceBottom_;
}
