#pragma once
// The application's style: the platform's own, except that the icons of the
// toolbar's and the menu bar's extension buttons are read from their image
// files when first drawn, not when the bars are made. Reading a first image
// file loads every image-format plug-in installed on the system, and those
// buttons show only when a bar is too narrow for its items: the window then
// shows without loading any.
//
// It also keeps every one-line text field on one line: a line break pasted or
// inserted into a QLineEdit (\n, \r\n, \r, U+2028, U+2029) becomes a space, so
// that the field holds what it shows. Password fields keep what they are given.
//
// A push button that has the keyboard from the keyboard shows it by a ring in
// the highlight colour when the platform's style draws no other sign of it: a
// flat button draws no frame, and a default button's frame looks the same with
// or without the keyboard.

#include <QProxyStyle>

namespace platform {

class StyleDuProgramme : public QProxyStyle {
    Q_OBJECT
public:
    // Over the platform's default style, or over `base` (owned).
    explicit StyleDuProgramme(QStyle *base = nullptr);
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace platform
