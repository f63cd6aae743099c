#pragma once
// A small form that pops up beside the button that opened it and closes when
// the user clicks elsewhere.

#include <QFrame>

namespace taxesui {

class PopOver : public QFrame {
    Q_OBJECT
public:
    explicit PopOver(QWidget *parent = nullptr);
    // Shows it under the anchor (above when there is no room below).
    void montreSous(QWidget *anchor);
};

} // namespace taxesui
