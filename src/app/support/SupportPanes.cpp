/*
 * Builds the panes of the support window: help links, the about pane and the companion application
 * pane. Each controller's loadView lays out its widgets, some of them on a painted background view
 * made by surFond. Buttons made by lien are hidden when their address is not a web address. A
 * click goes to a controller method that computes the address again and passes it to ouvre. ouvre
 * hands it to opener_ only for a web address when an opener is set.
 */
#include "app/support/SupportPanes.h"

#include "kit/FormRows.h"
#include "kit/PaneImages.h"
#include "kit/Protocols.h"
#include "base/AppInfo.h"
#include "base/PreferenceKeys.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain text format keeps the title from being read as rich text; the font is the label's own,
// scaled (1.5 by default) and made bold.
QLabel *titre(const QString &text, QWidget *parent, double scale = 1.5)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A pane's content laid on a background view of its own.
template <typename View> QVBoxLayout *surFond(QWidget *pane)
{
    // The outer layout has no margins, so the background view fills the pane. The returned layout
    // belongs to that view, and callers get the view back through its parentWidget.
    auto *outer = new QVBoxLayout(pane);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *view = new View(pane);
    outer->addWidget(view);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(32, 24, 32, 28);
    layout->setSpacing(10);
    return layout;
}

} // namespace

// ---------------------------------------------------------------- Backgrounds

QColor SupportAboutView::backgroundColor() { return QColor::fromRgbF(0.945f, 0.933f, 0.886f, 1.0f); }

void SupportAboutView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Only the exposed rectangle is filled, after the base class has painted.
    painter.fillRect(event->rect(), backgroundColor());
}

// ---------------------------------------------------------------- Shared

void SupportPane::ouvre(const QUrl &url)
{
    // An address that is not a web address, or a pane with no opener, makes the click do nothing.
    if (webpages::isWebAddress(url) && opener_)
        opener_(url);
}

QPushButton *SupportPane::lien(const QString &title, const char *name, const QUrl &url, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(QLatin1String(name));
    // 190 is the default width; a caller may lower it, as the about pane does for its Facebook
    // button.
    button->setMinimumWidth(190);
    // A link that leads nowhere is not offered at all.
    const bool available = webpages::isWebAddress(url);
    button->setHidden(!available);
    // The tooltip shows the address and is set on hidden buttons too.
    button->setToolTip(url.toString());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// ---------------------------------------------------------------- Help

SupportHelpViewController::SupportHelpViewController(QWidget *parent) : SupportPane(parent) {}

QIcon SupportHelpViewController::toolbarItemImage() const
{
    return paneimages::icon(QStringLiteral("support_mono.png"));
}

void SupportHelpViewController::loadView()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 28);
    layout->setSpacing(10);
    layout->addWidget(titre(QStringLiteral("Aide et Support"), this));
    layout->addWidget(formrows::note(
        QStringLiteral("Les pages ci-dessous s'ouvrent dans votre navigateur."), this));

    // One row of the help grid: button text, object name, address, description and the member
    // function called on click.
    struct Entry {
        QString title;
        const char *name;
        QUrl url;
        QString description;
        void (SupportHelpViewController::*action)(QObject *);
    };
    const QList<Entry> entries = {
        {QStringLiteral("Guide de l'utilisateur"), "manual", webpages::pageOfSite(webpages::userGuidePath()),
         QStringLiteral("Le guide complet de Tramelo, au format PDF."), &SupportHelpViewController::manual},
        {QStringLiteral("Aide en ligne"), "support", webpages::pageOfSite(webpages::helpPath()),
         QStringLiteral("Les réponses aux questions les plus fréquentes."), &SupportHelpViewController::support},
        {QStringLiteral("Site web de Tramelo"), "webSite", webpages::pageOfSite(QStringLiteral("/")),
         QStringLiteral("Les nouveautés et les informations pratiques."), &SupportHelpViewController::webSite},
        {QStringLiteral("Livre numérique"), "iBookStore", webpages::addressOf(QStringLiteral("AdresseLivreGuide")),
         QStringLiteral("Le guide de Tramelo en librairie numérique."), &SupportHelpViewController::iBookStore},
        {QStringLiteral("Facebook"), "facebook", webpages::addressOf(QStringLiteral("AdresseFacebook")),
         QStringLiteral("La page de Tramelo sur Facebook."), &SupportHelpViewController::facebook},
        {QStringLiteral("Twitter"), "twitter", webpages::addressOf(QStringLiteral("AdresseTwitter")),
         QStringLiteral("Le compte de Tramelo sur Twitter."), &SupportHelpViewController::twitter},
        {QStringLiteral("Pinterest"), "pinterest", webpages::addressOf(QStringLiteral("AdressePinterest")),
         QStringLiteral("La page de Tramelo sur Pinterest."), &SupportHelpViewController::pinterest},
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    for (int row = 0; row < entries.size(); ++row) {
        const Entry &entry = entries.at(row);
        QPushButton *button = lien(entry.title, entry.name, entry.url, this);
        const auto action = entry.action;
        // The member pointer is copied out of the entry, because entries goes away when loadView
        // returns. The lambda calls that member on this, with the button as the argument.
        connect(button, &QPushButton::clicked, this, [this, action, button]() { (this->*action)(button); });
        grid->addWidget(button, row, 0);
        auto *description = new QLabel(entry.description, this);
        description->setTextFormat(Qt::PlainText);
        // The description follows the button's visibility, so a link without an address drops its
        // whole row.
        description->setHidden(button->isHidden());
        grid->addWidget(description, row, 1);
    }
    // Only the description column stretches, so the buttons keep their own width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    setMinimumWidth(560);
}

// Each action computes its address again from the same source as its row, so what opens is the
// address at click time.
void SupportHelpViewController::iBookStore(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdresseLivreGuide"))); }
void SupportHelpViewController::manual(QObject *) { ouvre(webpages::pageOfSite(webpages::userGuidePath())); }
void SupportHelpViewController::support(QObject *) { ouvre(webpages::pageOfSite(webpages::helpPath())); }
void SupportHelpViewController::webSite(QObject *) { ouvre(webpages::pageOfSite(QStringLiteral("/"))); }
void SupportHelpViewController::facebook(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdresseFacebook"))); }
void SupportHelpViewController::twitter(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdresseTwitter"))); }
void SupportHelpViewController::pinterest(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdressePinterest"))); }

// ---------------------------------------------------------------- About

SupportAboutViewController::SupportAboutViewController(QWidget *parent) : SupportPane(parent)
{
    formrows::ensureResources();
}

QIcon SupportAboutViewController::toolbarItemImage() const
{
    return paneimages::icon(QStringLiteral("information.png"));
}

void SupportAboutViewController::loadView()
{
    QVBoxLayout *layout = surFond<SupportAboutView>(this);
    // The background view, parent of the labels and buttons below.
    QWidget *view = layout->parentWidget();

    auto *top = new QHBoxLayout;
    top->setSpacing(20);
    auto *icon = new QLabel(view);
    // The application image comes from Qt resources, scaled to fit 96 by 96 with its aspect ratio
    // kept.
    icon->setPixmap(QPixmap(QStringLiteral(":/images/tramelo.png"))
                        .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    // Created empty at a larger scale (1.6) and filled just below.
    version_ = titre(QString(), view, 1.6);
    version_->setObjectName(QStringLiteral("version"));
    // The bundle's version, as the window always showed it, blank included.
    version_->setText(QStringLiteral("Tramelo %1 ").arg(appinfo::bundleVersion()));
    texts->addWidget(version_);
    texts->addWidget(formrows::note(
        QStringLiteral("Le dossier des intermittents du spectacle : contrats, droits, congés, frais et impôts."),
        view));
    copyrightsLabel_ = new QLabel(view);
    copyrightsLabel_->setObjectName(QStringLiteral("copyrightsLabel"));
    copyrightsLabel_->setTextFormat(Qt::PlainText);
    // An empty notice leaves the year alone; otherwise the notice and the current year are joined
    // by one space.
    QString notice = prefs::readText(QStringLiteral("MentionCopyright")).trimmed();
    copyrightsLabel_->setText(
        (notice.isEmpty() ? QString() : notice + QLatin1Char(' ')) + QString::number(QDate::currentDate().year()));
    texts->addWidget(copyrightsLabel_);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    // The stretch holds the update and Facebook buttons at the bottom of the pane.
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    auto *update = new QPushButton(QStringLiteral("Vérifier les mises à jour..."), view);
    update->setObjectName(QStringLiteral("checkForUpdate"));
    connect(update, &QPushButton::clicked, this, [this, update]() { checkForUpdate(update); });
    buttons->addWidget(update);
    QPushButton *facebook =
        lien(QStringLiteral("Facebook"), "openFacebook", webpages::addressOf(QStringLiteral("AdresseFacebook")), view);
    connect(facebook, &QPushButton::clicked, this, [this, facebook]() { openFacebook(facebook); });
    // Unlike the help links, this button keeps only its natural width.
    facebook->setMinimumWidth(0);
    buttons->addWidget(facebook);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(560, 260);
}

void SupportAboutViewController::checkForUpdate(QObject *)
{
    // The support window goes first, so that the check speaks over the main window.
    if (QWidget *supportWindow = window())
        supportWindow->close();
    // Without a delegate, the click only closes the support window.
    if (delegateController_)
        delegateController_->checkFormUpdateMenuItemPerformAction();
}

void SupportAboutViewController::openFacebook(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdresseFacebook"))); }

// ---------------------------------------------------------------- Companion application

SupportNuvraLiveViewController::SupportNuvraLiveViewController(QWidget *parent) : SupportPane(parent) {}

QIcon SupportNuvraLiveViewController::toolbarItemImage() const
{
    return paneimages::icon(QStringLiteral("about_mono.png"));
}

void SupportNuvraLiveViewController::loadView()
{
    QVBoxLayout *layout = surFond<SupportNuvraLiveView>(this);
    QWidget *view = layout->parentWidget();
    layout->addWidget(titre(QStringLiteral("Tramelo Live"), view));
    layout->addWidget(formrows::note(
        QStringLiteral("Tramelo Live est l'application mobile qui accompagne Tramelo. Elle se trouve sur l'App Store "
                       "et sur Google Play."),
        view));
    // The stretch sets the store buttons at the bottom, below the title and the note.
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    QPushButton *appStore =
        lien(QStringLiteral("App Store"), "openAppStore", webpages::addressOf(QStringLiteral("AdresseAppStore")), view);
    connect(appStore, &QPushButton::clicked, this, [this, appStore]() { openAppStore(appStore); });
    QPushButton *playStore = lien(QStringLiteral("Google Play"), "openPlayStore",
                                  webpages::addressOf(QStringLiteral("AdressePlayStore")), view);
    connect(playStore, &QPushButton::clicked, this, [this, playStore]() { openPlayStore(playStore); });
    // Both store buttons get the same minimum width, lower than lien's default, so they line up as
    // a pair.
    appStore->setMinimumWidth(150);
    playStore->setMinimumWidth(150);
    buttons->addWidget(appStore);
    buttons->addWidget(playStore);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(560, 260);
}

// As in the help pane, the address is read again at click time.
void SupportNuvraLiveViewController::openAppStore(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdresseAppStore"))); }
void SupportNuvraLiveViewController::openPlayStore(QObject *) { ouvre(webpages::addressOf(QStringLiteral("AdressePlayStore"))); }
