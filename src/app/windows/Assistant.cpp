#include "app/windows/Assistant.h"

#include "app/Protocols.h"
#include "app/shell/ScreenStandIn.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget *page(const QString &identifier, const QString &title)
{
    auto *widget = new QWidget;
    widget->setObjectName(identifier);
    standin::decorate(widget, title);
    return widget;
}
} // namespace

Assistant::Assistant(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Assistant"));
    setWindowTitle(QStringLiteral("Assistant"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->tabBar()->hide();
    tabs_->setDocumentMode(true);
    QWidget *main = page(QStringLiteral("mainTab"), QStringLiteral("Bienvenue dans Tramelo"));
    auto *open = new QPushButton(QStringLiteral("Ouvrir un dossier..."), main);
    open->setObjectName(QStringLiteral("openFileButton"));
    auto *mainLayout = qobject_cast<QBoxLayout *>(main->layout());
    mainLayout->insertWidget(mainLayout->count() - 1, open, 0, Qt::AlignHCenter);
    connect(open, &QPushButton::clicked, this, [this]() {
        close();
        if (delegateTab_)
            delegateTab_->openFile(QString(), true);
    });
    tabs_->addTab(main, QStringLiteral("Accueil"));
    tabs_->addTab(page(QStringLiteral("newFileTab"), QStringLiteral("Nouveau dossier")), QStringLiteral("Nouveau dossier"));
    layout->addWidget(tabs_);
    resize(620, 440);
}

bool Assistant::selectPage(const QString &identifier)
{
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->objectName() == identifier) {
            tabs_->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString Assistant::selectedPage() const
{
    const QWidget *current = tabs_->currentWidget();
    return current ? current->objectName() : QString();
}

void Assistant::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
    windowDidBecomeKey();
}

void Assistant::windowDidBecomeKey()
{
    if (activeTab_ >= 0 && activeTab_ < tabs_->count())
        tabs_->setCurrentIndex(activeTab_);
}
