/*
 * Builds a confirmation panel with a message and cancel and confirm buttons, and holds the pending
 * deletion as a callback between ask() and the user's answer. When the preference read by
 * asksBeforeDeleting() is off, ask() runs the callback at once. Otherwise it stores the callback
 * and opens the panel on the anchor. Confirming runs the stored callback once, and cancelling
 * drops it.
 */
#include "kit/forms/DeletePopOver.h"

#include "base/PreferenceKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeletePopOver::DeletePopOver(QWidget *parent) : PopUpPanel(parent)
{
    setObjectName(QStringLiteral("removePopOver"));
    message_ = new QLabel(QStringLiteral("Supprimer la sélection ?"), this);
    message_->setTextFormat(Qt::PlainText);
    cancel_ = new QPushButton(QStringLiteral("Annuler"), this);
    cancel_->setObjectName(QStringLiteral("removeCancelButton"));
    confirm_ = new QPushButton(QStringLiteral("Supprimer"), this);
    confirm_->setObjectName(QStringLiteral("removeConfirmButton"));
    confirm_->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(message_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, [this]() {
        // Dropped so that a later confirmation cannot run a deletion that was cancelled.
        deletion_ = nullptr;
        hide();
    });
    connect(confirm_, &QPushButton::clicked, this, [this]() {
        // Hidden first: the deletion may show an alert of its own.
        hide();
        // Moved out and cleared before the call, so the callback runs at most once, even if it
        // calls ask() again and stores a new deletion.
        const std::function<void()> deletion = std::move(deletion_);
        deletion_ = nullptr;
        if (deletion)
            deletion();
    });
}

void DeletePopOver::setMessage(const QString &message) { message_->setText(message); }

void DeletePopOver::setConfirmTitle(const QString &title) { confirm_->setText(title); }

bool DeletePopOver::asksBeforeDeleting() { return prefs::readBool(QStringLiteral("Preferences_DeleteAlerts")); }

bool DeletePopOver::ask(QWidget *anchor, std::function<void()> deletion)
{
    if (!asksBeforeDeleting()) {
        if (deletion)
            deletion();
        return true;
    }
    // A deletion still pending from an earlier ask() is replaced.
    deletion_ = std::move(deletion);
    ouvreSur(anchor);
    return false;
}
