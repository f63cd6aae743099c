#pragma once
// A pane laid over another view: it covers that view's whole area, stays on
// top of it and follows its size until it is removed.

class QWidget;

namespace overlay {
// Makes the pane a child of the view, covering it, and shows it.
void lay(QWidget *pane, QWidget *view);
// Hides the pane and takes it off the view it covers; it can be laid again.
void remove(QWidget *pane);
// True while the pane covers a view.
bool isLaid(const QWidget *pane);
} // namespace overlay
