/*
 * Shows a coloured header bar whose text and background follow one edit state string.
 * setEditState() reduces the state to Ajout, Modif or empty. It then refreshes the label from
 * text() and the frame's Window colour from colour(), and both branch on the same stored state.
 */
#include "kit/forms/FormHeader.h"

#include "base/Functions.h"

#include <QHBoxLayout>
#include <QLabel>

FormHeader::FormHeader(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("panelHeader"));
    // Without this the frame would not paint the palette's Window colour that setEditState() sets.
    setAutoFillBackground(true);
    setMinimumHeight(34);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("panelHeaderText"));
    label_->setTextFormat(Qt::PlainText);
    QFont font = label_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label_->setPalette(palette);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(label_);
    layout->addStretch();
    // Starts in the empty state, with no text and the plain header colour.
    setEditState(QString());
}

void FormHeader::setEditState(const QString &state)
{
    // Comparison is case-sensitive, so "Ajout" with a capital is stored as empty.
    state_ = state == Ajout || state == Modif ? state : QString();
    label_->setText(text());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour());
    setPalette(palette);
}

QString FormHeader::text() const
{
    if (state_ == Ajout)
        return QStringLiteral("Nouveau");
    if (state_ == Modif)
        return QStringLiteral("Modification");
    return QString();
}

QColor FormHeader::colour() const
{
    if (state_ == Ajout)
        return Functions::headerColorForNew();
    if (state_ == Modif)
        return Functions::headerColorForUpdate();
    return Functions::headerColor();
}
