#pragma once
// A small form shown over its window next to the button that opened it, as
// a pop-over: it stays open while an alert about its values is shown, and
// closes when its form is saved, cancelled or Escape is pressed.

#include <QFrame>

class QFormLayout;
class QHBoxLayout;
class QPushButton;

class PopOverPanel : public QFrame {
    Q_OBJECT
public:
    explicit PopOverPanel(QWidget *window);

    QFormLayout *form() const { return form_; }
    QHBoxLayout *buttons() const { return buttons_; }
    QPushButton *cancelButton() const { return cancel_; }

    // Shown above the anchor (below it when there is no room), inside the window.
    void ouvreSur(QWidget *anchor);
    void ferme() { hide(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFormLayout *form_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
