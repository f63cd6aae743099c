#pragma once
// The confirmation of a deletion, anchored above (or under) the delete
// button. While the preference "Preferences_DeleteAlerts" is on it asks, and
// the deletion runs when the user confirms; while it is off the deletion runs
// at once. The preference is read at each deletion.
//
//   removePopOver_ = new DeletePopOver(this);
//   connect(deleteButton, &QPushButton::clicked, this, [this] {
//       removePopOver_->ask(deleteButton, [this] { deleteSelectedItems(); });
//   });

#include "kit/forms/PopOvers.h"

#include <functional>

class QLabel;
class QPushButton;

class DeletePopOver : public PopUpPanel {
    Q_OBJECT
public:
    explicit DeletePopOver(QWidget *parent = nullptr);

    // The question and the confirming button's title.
    void setMessage(const QString &message);
    void setConfirmTitle(const QString &title);

    // Asks over the anchor (the cursor when none), or runs the deletion at
    // once when deletions are not to be asked. True when it ran at once.
    bool ask(QWidget *anchor, std::function<void()> deletion);
    static bool asksBeforeDeleting();

    QLabel *messageLabel() const { return message_; }
    QPushButton *confirmButton() const { return confirm_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    std::function<void()> deletion_;
    QLabel *message_ = nullptr;
    QPushButton *confirm_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
