#pragma once
// A push button that pops its menu up under the pointer on mouse-down instead
// of acting: it never emits clicked(). Drawn as a plain push button.
//
//   auto *button = new RVMenuButton(QStringLiteral("Imprimer"), parent);
//   button->setMenu(menu);

#include <QPushButton>

class RVMenuButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
