/*
 * Lays one widget over another: lay() makes the pane a child of the view, sizes it to the view's
 * rect and attaches a Follower, which is found again among the pane's direct children by its
 * object name. The Follower tracks the view's resizes and added children. remove() deletes the
 * Follower and hides the pane, so isLaid() then reports the pane as not laid.
 */
#include "kit/Overlay.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps the pane the size of the view it covers, and above what is put in
// that view after it (a screen built once the pane is laid).
class Follower : public QObject {
public:
    // The Follower is a child of the pane, so it is deleted with the pane; the QPointers let the
    // destructor skip a view that has already been destroyed.
    Follower(QWidget *pane, QWidget *view) : QObject(pane), pane_(pane), view_(view)
    {
        view->installEventFilter(this);
    }
    ~Follower() override
    {
        if (view_)
            view_->removeEventFilter(this);
    }

    // Returns false for every event, so the view still handles its own resizes and children; the
    // pane is only resized or raised on top of that.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != view_ || !pane_)
            return false;
        if (event->type() == QEvent::Resize) {
            pane_->setGeometry(view_->rect());
            pane_->raise();
        } else if (event->type() == QEvent::ChildAdded
                   && static_cast<QChildEvent *>(event)->child() != pane_.data()
                   && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            pane_->raise();
        }
        return false;
    }

private:
    QPointer<QWidget> pane_;
    QPointer<QWidget> view_;
};

const char *const followerName = "overlayFollower";

} // namespace

namespace overlay {

void lay(QWidget *pane, QWidget *view)
{
    if (!pane || !view)
        return;
    // Drops any earlier Follower first, so laying a pane twice, even over another view, leaves
    // exactly one filter on one view.
    remove(pane);
    pane->setParent(view);
    pane->setGeometry(view->rect());
    auto *follower = new Follower(pane, view);
    follower->setObjectName(QLatin1String(followerName));
    pane->show();
    pane->raise();
}

void remove(QWidget *pane)
{
    if (!pane)
        return;
    delete pane->findChild<QObject *>(QLatin1String(followerName), Qt::FindDirectChildrenOnly);
    pane->hide();
}

bool isLaid(const QWidget *pane)
{
    return pane && pane->parentWidget()
           && pane->findChild<QObject *>(QLatin1String(followerName), Qt::FindDirectChildrenOnly)
           && pane->isVisibleTo(pane->parentWidget());
}

} // namespace overlay
