/*
 * Helpers that build the small parts of settings forms: a switch row whose label also toggles the
 * switch, bold titles, grey wrapped notes, read-only path fields and a horizontal splitter added
 * to a layout. ensureResources registers the ui resource bundle once per process. sizedByShownPage
 * makes a stacked widget size itself to the page on view, not to its largest page. It saves each
 * page's own size policy in a property, then gives every hidden page an ignored policy at each
 * page change.
 */
#include "kit/FormRows.h"

#include "kit/controls/RVSwitch.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSizePolicy>
#include <QSplitter>
#include <QStackedWidget>
#include <QVariant>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this global wrapper.
static void initUiResources() { Q_INIT_RESOURCE(ui); }

namespace formrows {

void ensureResources()
{
    // The static local is initialised once, on the first call, so later calls register nothing
    // again.
    static const bool done = [] {
        initUiResources();
        return true;
    }();
    (void)done;
}

namespace {

// A label that toggles its switch when clicked, as the user sends it.
class SwitchLabel : public QLabel {
public:
    SwitchLabel(const QString &text, RVSwitch *control, QWidget *parent) : QLabel(text, parent), control_(control)
    {
        setTextFormat(Qt::PlainText);
        setBuddy(control);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release counts only for the left button inside the label while the switch is enabled:
        // pressing, then dragging out and releasing, does nothing.
        if (event->button() == Qt::LeftButton && control_ && control_->isEnabled() && rect().contains(event->pos())) {
            control_->setOn(!control_->isOn());
            // Emitting action with the switch as sender lets a click on the label reach the same
            // handlers as the switch's own action.
            emit control_->action(control_);
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    RVSwitch *control_;
};

} // namespace

QWidget *switchRow(RVSwitch *control, const QString &label, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);
    // The row becomes the switch's parent, so the switch is deleted with the row.
    control->setParent(row);
    // A fixed size keeps the switch as it is and leaves the stretch of 1 to the label.
    control->setFixedSize(control->sizeHint());
    layout->addWidget(control, 0, Qt::AlignVCenter);
    layout->addWidget(new SwitchLabel(label, control, row), 1, Qt::AlignVCenter);
    return row;
}

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x6b, 0x6b, 0x6b));
    label->setPalette(palette);
    return label;
}

QLineEdit *pathField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setMinimumWidth(260);
    return field;
}

void showPath(QLineEdit *field, const QString &path)
{
    // On Windows, for example, "C:/a/b" is shown as "C:\a\b".
    const QString shown = QDir::toNativeSeparators(path);
    field->setText(shown);
    field->setToolTip(shown);
    // The field shows the start of a long path, and the tooltip gives the whole of it.
    field->setCursorPosition(0);
}

QSplitter *splitView(QBoxLayout *layout, QWidget *parent)
{
    auto *split = new QSplitter(Qt::Horizontal, parent);
    split->setObjectName(QStringLiteral("mySplitView"));
    // No pane can be dragged down to zero width.
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    layout->addWidget(split);
    return split;
}

void sizedByShownPage(QStackedWidget *pages)
{
    static const char *const ownPolicy = "tramelo_ownSizePolicy";
    const auto follow = [pages](int shown) {
        for (int i = 0; i < pages->count(); ++i) {
            QWidget *page = pages->widget(i);
            // The policy is saved only the first time a page is seen, so the ignored policy set
            // later never overwrites it. Pages added afterwards are saved at the next page change.
            if (!page->property(ownPolicy).isValid())
                page->setProperty(ownPolicy, QVariant::fromValue(page->sizePolicy()));
            // A stack asks for the largest minimum of its pages, unless a page ignores its size.
            page->setSizePolicy(i == shown ? page->property(ownPolicy).value<QSizePolicy>()
                                           : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        }
    };
    // With pages as the context, the connection ends when the stack is destroyed.
    QObject::connect(pages, &QStackedWidget::currentChanged, pages, follow);
    // Applies the rule at once to the page now shown, before any page change.
    follow(pages->currentIndex());
}

} // namespace formrows
