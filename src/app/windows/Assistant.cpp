#include "app/windows/Assistant.h"

#include "datafile/Chemins.h"
#include "datafile/Ecriture.h"
#include "kit/FormRows.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"
#include "datafile/Fichiers.h"
#include "datafile/Sauvegardes.h"
#include "kit/forms/PopOvers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString titreNouveau = QStringLiteral("Nouveau fichier");
const QString titreExemple = QStringLiteral("Fichier d'exemple");

QString affiche(const QString &path) { return QDir::toNativeSeparators(path); }

QString sansTilde(const QString &folder)
{
    if (folder == QLatin1String("~"))
        return QDir::homePath();
    if (folder.startsWith(QLatin1String("~/")))
        return QDir::homePath() + folder.mid(1);
    return folder;
}

void alerte(const QString &titre, const QString &message, QWidget *window)
{
    Functions::alerteAvecTitre(titre, message, QStringLiteral("Fermer"), QString(), Presenter::Warning, window);
}

// One choice of the main page: a title and a line that says what it does.
class ChoiceButton : public QAbstractButton {
public:
    ChoiceButton(const QString &title, const QString &description, QWidget *parent)
        : QAbstractButton(parent), description_(description)
    {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 64);
    }
    QSize sizeHint() const override { return {220, 66}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hover = underMouse() && isEnabled();
        QColor fill = isDown() ? QColor(0xe4, 0xf0, 0xfa) : hover ? QColor(0xf1, 0xf7, 0xfc) : QColor(Qt::white);
        painter.setPen(QPen(hasFocus() || hover ? Functions::blueFromLogoColor() : QColor(0xd5, 0xd8, 0xdc), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 6, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Functions::blueFromLogoColor());
        painter.drawRoundedRect(QRectF(frame.left() + 8, frame.top() + 12, 4, frame.height() - 24), 2, 2);

        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(font().pointSizeF() * 1.1);
        const QRectF textArea = frame.adjusted(22, 10, -10, -10);
        painter.setPen(isEnabled() ? QColor(0x22, 0x2a, 0x33) : QColor(0xa0, 0xa0, 0xa0));
        painter.setFont(titleFont);
        const QFontMetricsF titleMetrics(titleFont);
        painter.drawText(QRectF(textArea.left(), textArea.top(), textArea.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setFont(font());
        painter.setPen(QColor(0x6b, 0x6b, 0x6b));
        painter.drawText(QRectF(textArea.left(), textArea.top() + titleMetrics.height() + 2, textArea.width(),
                                textArea.height() - titleMetrics.height() - 2),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);
    }

private:
    QString description_;
};

// The band on the left of every page.
class Bandeau : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, Functions::blueFromLogoColor());
        gradient.setColorAt(1, Functions::blueFromLogoColor().darker(135));
        painter.fillRect(rect(), gradient);
        const QPixmap logo(QStringLiteral(":/images/tramelo.png"));
        if (!logo.isNull()) {
            const QPixmap scaled = logo.scaled(88, 88, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap((width() - scaled.width()) / 2, 40, scaled);
        }
        painter.setPen(Qt::white);
        QFont name = font();
        name.setBold(true);
        name.setPointSizeF(font().pointSizeF() * 1.6);
        painter.setFont(name);
        painter.drawText(QRect(0, 140, width(), 30), Qt::AlignCenter, QStringLiteral("Tramelo"));
        painter.setFont(font());
        painter.drawText(QRect(0, 172, width(), 22), Qt::AlignCenter, QStringLiteral("Assistant"));
    }
};

QLabel *titrePage(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    label->setFont(font);
    return label;
}

// A page: its title, a line under it, its body and its buttons at the bottom.
QWidget *page(const char *identifier, const QString &title, const QString &subtitle, QLayout *body,
              const QList<QPushButton *> &left, const QList<QPushButton *> &right)
{
    auto *widget = new QWidget;
    widget->setObjectName(QLatin1String(identifier));
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(8);
    layout->addWidget(titrePage(title, widget));
    if (!subtitle.isEmpty())
        layout->addWidget(formrows::note(subtitle, widget));
    layout->addSpacing(10);
    layout->addLayout(body);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    for (QPushButton *button : left) {
        button->setParent(widget);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    for (QPushButton *button : right) {
        button->setParent(widget);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return widget;
}

QPushButton *bouton(const QString &title, const char *name)
{
    auto *button = new QPushButton(title);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(110, 28);
    return button;
}

QPushButton *boutonPrincipal(const QString &title, const char *name)
{
    auto *button = new RVBSButtonCell(title);
    button->setObjectName(QLatin1String(name));
    button->setStyle(QStringLiteral("Primary"));
    button->setMinimumSize(140, 28);
    button->setDefault(true);
    return button;
}

QLineEdit *champ(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumWidth(240);
    return field;
}

} // namespace

// ---------------------------------------------------------------- Window

Assistant::Assistant(QWidget *parent) : QWidget(parent, Qt::Window)
{
    formrows::ensureResources();
    buildWindow();
}

Assistant::~Assistant() = default;

bool Assistant::isShownAtLaunch()
{
    return prefs::readInt(QStringLiteral("Launches")) == 1 || prefs::readInt(QStringLiteral("ShowAssistant")) == 1;
}

QString Assistant::defaultFolder() const
{
    return defaultFolder_.isEmpty() ? prefs::defaultStorageFolder() : defaultFolder_;
}

void Assistant::setFile(const QString &file)
{
    const bool avait = !file_.isEmpty();
    file_ = file;
    // A copy can only be made of a dossier that is open.
    if (prepared_ && avait != !file_.isEmpty()) {
        sampleBackup_->setOn(!file_.isEmpty());
        sampleBackup_->setEnabled(!file_.isEmpty());
    }
}

void Assistant::showWindow(QObject *)
{
    windowDidLoad();
    show();
    raise();
    activateWindow();
    windowDidBecomeKey();
}

int Assistant::indexOfPage(const QString &identifier) const
{
    for (int i = 0; i < tabs_->count(); ++i) {
        if (tabs_->widget(i)->objectName() == identifier)
            return i;
    }
    return -1;
}

QString Assistant::selectedPage() const
{
    return tabs_->currentWidget() ? tabs_->currentWidget()->objectName() : QString();
}

bool Assistant::selectPage(const QString &identifier)
{
    const int index = indexOfPage(identifier);
    if (index < 0)
        return false;
    tabs_->setCurrentIndex(index);
    return true;
}

void Assistant::setActiveTab(int index)
{
    activeTab_ = index;
    activeTabSet_ = true;
    pageAVenir_ = true;
    // Shown already: the page changes now; otherwise when the window comes up.
    if (isVisible())
        windowDidBecomeKey();
}

void Assistant::windowDidBecomeKey()
{
    // Only when the window comes up or its page was set: coming back from a
    // folder panel keeps the page the user is on.
    if (!pageAVenir_)
        return;
    pageAVenir_ = false;
    if (activeTab_ >= 0 && activeTab_ < tabs_->count())
        tabs_->setCurrentIndex(activeTab_);
}

void Assistant::showEvent(QShowEvent *event)
{
    // Each showing starts blank: what was typed and left is not carried into
    // the next dossier. A window brought back from the dock keeps it.
    if (prepared_ && !event->spontaneous())
        videLesFormulaires();
    windowDidLoad();
    QWidget::showEvent(event);
    windowDidBecomeKey();
}

void Assistant::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit windowWillClose();
}

void Assistant::hideEvent(QHideEvent *event)
{
    pageAVenir_ = true;
    QWidget::hideEvent(event);
}

void Assistant::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeKey();
}

void Assistant::buildWindow()
{
    setObjectName(QStringLiteral("Assistant"));
    setWindowTitle(QStringLiteral("Assistant"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bandeau = new Bandeau(this);
    bandeau->setFixedWidth(170);
    layout->addWidget(bandeau);

    tabs_ = new QStackedWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addWidget(pageMain());
    tabs_->addWidget(pageNewFile());
    tabs_->addWidget(pageNewFile2());
    tabs_->addWidget(pageNewFile3());
    tabs_->addWidget(pageSample());
    tabs_->addWidget(pageOldFile());
    layout->addWidget(tabs_, 1);
    setFixedSize(720, 470);
    // Return goes on with the page shown, as its main button does.
    returnPressesDefaultButton(this);
}

QWidget *Assistant::pageMain()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    struct Choice {
        QString title;
        QString description;
        const char *name;
        void (Assistant::*action)(QObject *);
    };
    const QList<Choice> choices = {
        {QStringLiteral("Nouveau fichier"), QStringLiteral("Créer un dossier vide, à votre nom."), "newFile",
         &Assistant::newFile},
        {QStringLiteral("Ouvrir un fichier"), QStringLiteral("Reprendre un dossier existant."), "openFile",
         &Assistant::openFile},
        {QStringLiteral("Fichier d'exemple"), QStringLiteral("Découvrir Tramelo sur un dossier fictif."),
         "sampleFile", &Assistant::sampleFile},
        {QStringLiteral("Importer"), QStringLiteral("Reprendre des données depuis un fichier CSV."), "csvImport",
         &Assistant::csvImport},
        {QStringLiteral("Exporter"), QStringLiteral("Écrire les contrats dans un fichier CSV."), "csvExport",
         &Assistant::csvExport},
        {QStringLiteral("Copie de sauvegarde"), QStringLiteral("Enregistrer une copie du fichier ouvert."), "save",
         &Assistant::save},
    };
    for (int i = 0; i < choices.size(); ++i) {
        const Choice &choice = choices.at(i);
        auto *button = new ChoiceButton(choice.title, choice.description, nullptr);
        button->setObjectName(QLatin1String(choice.name));
        const auto action = choice.action;
        connect(button, &QAbstractButton::clicked, this, [this, action, button]() { (this->*action)(button); });
        grid->addWidget(button, i / 2, i % 2);
    }

    auto *body = new QVBoxLayout;
    body->addLayout(grid);
    body->addSpacing(14);
    showOnLaunch_ = new RVSwitch;
    showOnLaunch_->setObjectName(QStringLiteral("showOnLaunch"));
    QWidget *row = formrows::switchRow(showOnLaunch_, QStringLiteral("Afficher cet assistant à chaque lancement"));
    showOnLaunchLabel_ = row->findChild<QLabel *>();
    body->addWidget(row);
    connect(showOnLaunch_, &RVSwitch::action, this, [this](RVSwitch *s) { saveShowOnLaunch(s); });

    QWidget *widget = page("mainTab", QStringLiteral("Bienvenue dans Tramelo"),
                           QStringLiteral("Que souhaitez-vous faire ?"), body, {}, {});
    return widget;
}

QWidget *Assistant::pageNewFile()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(10);
    createNewFileCivilite_ = new QComboBox;
    createNewFileCivilite_->setObjectName(QStringLiteral("createNewFileCivilite"));
    createNewFilePrenom_ = champ("createNewFilePrenom", nullptr);
    createNewFileNom_ = champ("createNewFileNom", nullptr);
    createNewFileEmploi_ = new QComboBox;
    createNewFileEmploi_->setObjectName(QStringLiteral("createNewFileEmploi"));
    // The first name first: the page opens in it.
    form->addRow(QStringLiteral("Prénom :"), createNewFilePrenom_);
    form->addRow(QStringLiteral("Nom :"), createNewFileNom_);
    form->addRow(QStringLiteral("Civilité :"), createNewFileCivilite_);
    form->addRow(QStringLiteral("Emploi :"), createNewFileEmploi_);

    QPushButton *back = bouton(QStringLiteral("Annuler"), "showMainTab");
    QPushButton *next = boutonPrincipal(QStringLiteral("Suivant"), "showNewFileTab2");
    connect(back, &QPushButton::clicked, this, [this, back]() { showMainTab(back); });
    connect(next, &QPushButton::clicked, this, [this, next]() { showNewFileTab2(next); });
    return page("newFileTab", titreNouveau, QStringLiteral("Étape 1 sur 3 : votre identité."), form, {back}, {next});
}

QWidget *Assistant::pageNewFile2()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(10);
    createNewFileDateOuvertureDesDroits_ = new ChampDate(QStringLiteral("Ouverture des droits"));
    createNewFileDateOuvertureDesDroits_->setObjectName(QStringLiteral("createNewFileDateOuvertureDesDroits"));
    createNewFileDateOuvertureDesDroits_->setMinimumWidth(130);
    createNewFileDateOuvertureDesDroits_->setMaximumWidth(150);
    createNewFileTaux_ = champ("createNewFileTaux", nullptr);
    createNewFileTaux_->setPlaceholderText(QStringLiteral("0,00"));
    createNewFileTaux_->setMinimumWidth(100);
    createNewFileTaux_->setMaximumWidth(120);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(createNewFileTaux_);
    rateRow->addWidget(new QLabel(QStringLiteral("€ par jour")));
    rateRow->addStretch(1);
    form->addRow(QStringLiteral("Ouverture des droits :"), createNewFileDateOuvertureDesDroits_);
    form->addRow(QStringLiteral("Allocation journalière :"), rateRow);

    createNewFileAbattement_ = new RVSwitch;
    createNewFileAbattement_->setObjectName(QStringLiteral("createNewFileAbattement"));
    createNewFileAutoEntrepreneur_ = new RVSwitch;
    createNewFileAutoEntrepreneur_->setObjectName(QStringLiteral("createNewFileAutoEntrepreneur"));
    form->addRow(QString(), formrows::switchRow(createNewFileAbattement_,
                                                QStringLiteral("Sans abattement pour frais professionnels (0 %)")));
    form->addRow(QString(), formrows::switchRow(createNewFileAutoEntrepreneur_,
                                                QStringLiteral("Activité d'auto-entrepreneur")));

    createNewFileBttnChoice_ = new SegmentedControl;
    createNewFileBttnChoice_->setObjectName(QStringLiteral("createNewFileBttnChoice"));
    createNewFileBttnChoice_->setLabels({QStringLiteral("Les contrats"), QStringLiteral("Tableau de bord et profil")});
    createNewFileBttnChoice_->setSelectedSegment(1);
    createNewFileBttnChoice_->setFixedSize(createNewFileBttnChoice_->sizeHint());
    form->addItem(new QSpacerItem(0, 6));
    form->addRow(new QLabel(QStringLiteral("Une fois le fichier créé, afficher :")));
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(createNewFileBttnChoice_);
    choiceRow->addStretch(1);
    form->addRow(choiceRow);

    QPushButton *back = bouton(QStringLiteral("Précédent"), "newFile");
    QPushButton *next = boutonPrincipal(QStringLiteral("Suivant"), "showNewFileTab3");
    connect(back, &QPushButton::clicked, this, [this, back]() { newFile(back); });
    connect(next, &QPushButton::clicked, this, [this, next]() { showNewFileTab3(next); });
    return page("newFileTab2", titreNouveau, QStringLiteral("Étape 2 sur 3 : vos droits."), form, {back}, {next});
}

QWidget *Assistant::pageNewFile3()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(10);
    createNewFilePath_ = formrows::pathField();
    createNewFilePath_->setObjectName(QStringLiteral("createNewFilePath"));
    auto *choose = new QPushButton(QStringLiteral("Choisir..."));
    choose->setObjectName(QStringLiteral("createNewFileChooseDirectory"));
    connect(choose, &QPushButton::clicked, this, [this, choose]() { createNewFileChooseDirectory(choose); });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(createNewFilePath_, 1);
    folderRow->addWidget(choose);
    createNewFileFilename_ = champ("createNewFileFilename", nullptr);
    createNewFileFilename_->setPlaceholderText(QStringLiteral("Mon dossier"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(createNewFileFilename_, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".tm4")));
    form->addRow(QStringLiteral("Dossier :"), folderRow);
    form->addRow(QStringLiteral("Nom du fichier :"), nameRow);

    createNewFileLock_ = new RVSwitch;
    createNewFileLock_->setObjectName(QStringLiteral("createNewFileLock"));
    connect(createNewFileLock_, &RVSwitch::action, this, [this](RVSwitch *s) { switchIsLocked(s); });
    form->addRow(QString(), formrows::switchRow(createNewFileLock_, QStringLiteral("Protéger le fichier par un mot de passe")));
    createNewFilePassword_ = champ("createNewFilePassword", nullptr);
    createNewFilePassword_->setEchoMode(QLineEdit::Password);
    createNewFileConfirm_ = champ("createNewFileConfirm", nullptr);
    createNewFileConfirm_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Mot de passe :"), createNewFilePassword_);
    form->addRow(QStringLiteral("Confirmation :"), createNewFileConfirm_);
    // A typed letter takes the orange of a refused confirmation away.
    for (QLineEdit *field : {createNewFilePassword_, createNewFileConfirm_}) {
        connect(field, &QLineEdit::textEdited, this, [this]() {
            createNewFileConfirm_->setPalette(createNewFilePassword_->palette());
        });
    }
    form->addRow(QString(), formrows::note(QStringLiteral("Le mot de passe sera demandé à chaque ouverture du fichier "
                                                          "dans Tramelo ; il ne chiffre pas son contenu.")));

    QPushButton *back = bouton(QStringLiteral("Précédent"), "showNewFileTab2");
    auto *create = boutonPrincipal(QStringLiteral("Créer le fichier"), "createFile");
    createNewFileButton_ = create;
    connect(back, &QPushButton::clicked, this, [this, back]() { showNewFileTab2(back); });
    connect(create, &QPushButton::clicked, this, [this, create]() { createFile(create); });
    return page("newFileTab3", titreNouveau, QStringLiteral("Étape 3 sur 3 : le fichier."), form, {back}, {create});
}

QWidget *Assistant::pageSample()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(10);
    sampleJob_ = new QComboBox;
    sampleJob_->setObjectName(QStringLiteral("sampleJob"));
    samplePath_ = formrows::pathField();
    samplePath_->setObjectName(QStringLiteral("samplePath"));
    auto *choose = new QPushButton(QStringLiteral("Choisir..."));
    choose->setObjectName(QStringLiteral("sampleChooseDirectory"));
    connect(choose, &QPushButton::clicked, this, [this, choose]() { sampleChooseDirectory(choose); });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(samplePath_, 1);
    folderRow->addWidget(choose);
    sampleFilename_ = champ("sampleFilename", nullptr);
    sampleFilename_->setText(QStringLiteral("Exemple"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(sampleFilename_, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".tm4")));
    sampleBackup_ = new RVSwitch;
    sampleBackup_->setObjectName(QStringLiteral("sampleBackup"));
    form->addRow(QStringLiteral("Profil :"), sampleJob_);
    form->addRow(QStringLiteral("Dossier :"), folderRow);
    form->addRow(QStringLiteral("Nom du fichier :"), nameRow);
    form->addRow(QString(), formrows::switchRow(sampleBackup_,
                                                QStringLiteral("Faire d'abord une copie du fichier ouvert")));

    QPushButton *back = bouton(QStringLiteral("Annuler"), "showMainTab");
    QPushButton *create = boutonPrincipal(QStringLiteral("Créer l'exemple"), "createSampleFile");
    connect(back, &QPushButton::clicked, this, [this, back]() { showMainTab(back); });
    connect(create, &QPushButton::clicked, this, [this, create]() { createSampleFile(create); });
    return page("sampleFileTab", titreExemple,
                QStringLiteral("Un dossier rempli de données fictives, pour découvrir chaque écran de Tramelo."),
                form, {back}, {create});
}

QWidget *Assistant::pageOldFile()
{
    auto *body = new QVBoxLayout;
    body->setSpacing(10);
    body->addWidget(new QLabel(QStringLiteral("Un fichier de travail de Nuvra se trouve dans votre dossier Tramelo :")));
    lblOldFile_ = new QLabel;
    lblOldFile_->setObjectName(QStringLiteral("lblOldFile"));
    lblOldFile_->setTextFormat(Qt::PlainText);
    QFont font = lblOldFile_->font();
    font.setBold(true);
    lblOldFile_->setFont(font);
    body->addWidget(lblOldFile_);
    body->addWidget(formrows::note(
        QStringLiteral("Tramelo peut l'ouvrir et le convertir pour que vous retrouviez toutes vos informations.")));

    QPushButton *later = bouton(QStringLiteral("Plus tard"), "showMainTab");
    QPushButton *open = boutonPrincipal(QStringLiteral("Ouvrir ce fichier"), "openOldFile");
    connect(later, &QPushButton::clicked, this, [this, later]() { showMainTab(later); });
    connect(open, &QPushButton::clicked, this, [this, open]() { openOldFile(open); });
    return page("oldFile", QStringLiteral("Fichier Nuvra détecté"), QString(), body, {later}, {open});
}

void Assistant::setCreateNewFileFolder(const QString &folder)
{
    createNewFileFolder_ = sansTilde(folder);
    formrows::showPath(createNewFilePath_, createNewFileFolder_);
}

void Assistant::setSampleFolder(const QString &folder)
{
    sampleFolder_ = sansTilde(folder);
    formrows::showPath(samplePath_, sampleFolder_);
}

void Assistant::windowDidLoad()
{
    if (prepared_)
        return;
    prepared_ = true;

    // The first page, unless a page was asked for already.
    if (!activeTabSet_) {
        tabs_->setCurrentIndex(0);
        activeTab_ = 0;
        pageAVenir_ = true;
    }
    showOnLaunch_->setOn(false);
    createNewFileLock_->setOn(false);
    oldFilePath_.clear();

    // Both folders: the last one used, else the dossier folder.
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString folder = lastPath.isEmpty() ? defaultFolder() : lastPath;
    setCreateNewFileFolder(folder);
    setSampleFolder(folder);

    showOnLaunch_->setOn(Preferences().litShowAssistant() == 1);

    // The example dossier's three kinds of work.
    sampleJob_->clear();
    sampleJob_->addItems({QStringLiteral("Artiste uniquement"), QStringLiteral("Technicien uniquement"),
                          QStringLiteral("Artiste et Technicien")});

    // A copy can only be made of a dossier that is open.
    const bool fileOpen = !file_.isEmpty();
    sampleBackup_->setOn(fileOpen);
    sampleBackup_->setEnabled(fileOpen);

    createNewFileCivilite_->clear();
    createNewFileCivilite_->addItems(Functions::sexes());
    createNewFileEmploi_->clear();
    createNewFileEmploi_->addItems(Functions::professions());
    videLesFormulaires();

    // The predecessor's file, offered at the first launch only.
    if (prefs::readInt(QStringLiteral("Launches")) == 1) {
        const QDir dossier(defaultFolder());
        for (const QString &name : {QStringLiteral("nuvra.nvw"), QStringLiteral("nuvra.nv3")}) {
            if (QFileInfo(dossier.filePath(name)).isFile()) {
                lblOldFile_->setText(name);
                oldFilePath_ = dossier.filePath(name);
                if (!activeTabSet_) {
                    activeTab_ = indexOfPage(QStringLiteral("oldFile"));
                    tabs_->setCurrentIndex(activeTab_);
                }
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- Navigation

void Assistant::newFile(QObject *) { selectPage(QStringLiteral("newFileTab")); }

bool Assistant::verifieNom()
{
    // The dossier is someone's: without a name it could not be told from another.
    if (!createNewFileNom_->text().trimmed().isEmpty())
        return true;
    alerte(titreNouveau, QStringLiteral("Indiquez le nom de la personne à qui appartient ce dossier."), this);
    selectPage(QStringLiteral("newFileTab"));
    createNewFileNom_->setFocus();
    return false;
}

std::optional<double> Assistant::lisTaux()
{
    const std::optional<double> taux =
        Functions::lisMontantSaisi(createNewFileTaux_->text(), QStringLiteral("Allocation journalière"));
    if (taux && *taux >= 0.0)
        return taux;
    alerte(titreNouveau, QStringLiteral("L'allocation journalière doit être un montant en euros, par exemple 48,25."),
           this);
    selectPage(QStringLiteral("newFileTab2"));
    createNewFileTaux_->setFocus();
    createNewFileTaux_->selectAll();
    return std::nullopt;
}

void Assistant::sampleFile(QObject *) { selectPage(QStringLiteral("sampleFileTab")); }

void Assistant::showMainTab(QObject *) { selectPage(QStringLiteral("mainTab")); }

void Assistant::showNewFileTab2(QObject *)
{
    // What a page holds is checked on that page, where it can be put right.
    if (selectedPage() == QLatin1String("newFileTab") && !verifieNom())
        return;
    selectPage(QStringLiteral("newFileTab2"));
}

void Assistant::showNewFileTab3(QObject *)
{
    if (selectedPage() == QLatin1String("newFileTab2") &&
        (!ChampDate::valables({createNewFileDateOuvertureDesDroits_}) || !lisTaux()))
        return;
    createNewFilePassword_->setEnabled(false);
    createNewFileConfirm_->setEnabled(false);
    createNewFileLock_->setOn(false);
    selectPage(QStringLiteral("newFileTab3"));
}

void Assistant::switchIsLocked(QObject *)
{
    const bool locked = createNewFileLock_->isOn();
    createNewFilePassword_->setEnabled(locked);
    createNewFileConfirm_->setEnabled(locked);
}

void Assistant::saveShowOnLaunch(QObject *) { Preferences().enregistreShowAssistant(showOnLaunch_->isOn() ? 1 : 0); }

// ---------------------------------------------------------------- Hand-offs

void Assistant::openFile(QObject *)
{
    close();
    if (delegateTab_)
        delegateTab_->openFile(QString(), true);
}

void Assistant::openOldFile(QObject *)
{
    close();
    if (delegateTab_)
        delegateTab_->openFile(oldFilePath_, false);
}

void Assistant::csvImport(QObject *)
{
    close();
    if (delegate2_)
        delegate2_->showCSVImportAssistant();
}

void Assistant::csvExport(QObject *)
{
    close();
    if (delegate2_)
        delegate2_->showCSVExportAssistantForTag(0);
}

void Assistant::save(QObject *sender)
{
    close();
    if (delegateTab_)
        delegateTab_->backupFile(sender);
}

void Assistant::createNewFileChooseDirectory(QObject *)
{
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString chosen = Presenter::current().chooseFolder(
        QStringLiteral("Dossier du nouveau fichier"), lastPath.isEmpty() ? defaultFolder() : lastPath, this);
    if (!chosen.isEmpty())
        setCreateNewFileFolder(chosen);
}

void Assistant::sampleChooseDirectory(QObject *)
{
    const QString lastPath = prefs::readText(QStringLiteral("filesLastPath"));
    const QString chosen = Presenter::current().chooseFolder(
        QStringLiteral("Dossier du fichier d'exemple"), lastPath.isEmpty() ? defaultFolder() : lastPath, this);
    if (!chosen.isEmpty())
        setSampleFolder(chosen);
}

// ---------------------------------------------------------------- Creation

void Assistant::videFormulaireNouveauFichier()
{
    createNewFilePrenom_->clear();
    createNewFileNom_->clear();
    createNewFilePrenom_->setFocus();
    createNewFileCivilite_->setCurrentIndex(0);
    createNewFileEmploi_->setCurrentIndex(0);
    createNewFileDateOuvertureDesDroits_->setDate(QDate::currentDate());
    createNewFileTaux_->clear();
    createNewFileAbattement_->setOn(false);
    createNewFileAutoEntrepreneur_->setOn(false);
    createNewFileFilename_->clear();
    createNewFileLock_->setOn(false);
    createNewFilePassword_->clear();
    createNewFileConfirm_->clear();
    createNewFilePassword_->setEnabled(false);
    createNewFileConfirm_->setEnabled(false);
}

void Assistant::videLesFormulaires()
{
    videFormulaireNouveauFichier();
    sampleJob_->setCurrentIndex(0);
    sampleFilename_->setText(QStringLiteral("Exemple"));
}

bool Assistant::prepareDossier(const QString &folder, const QString &titre)
{
    // The storage folder of a new account does not exist yet: it is made, with its parents.
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder)))
        return true;
    alerte(titre,
           folder.isEmpty() ? QStringLiteral("Aucun dossier n'a été choisi : choisissez le dossier du fichier.")
                            : QStringLiteral("Le dossier « %1 » n'a pas pu être créé : choisissez un autre dossier.")
                                  .arg(affiche(folder)),
           this);
    return false;
}

QString Assistant::verifieNomDeFichier(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Indiquez le nom du fichier à créer.");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("Le nom du fichier ne peut pas contenir le caractère « / ».");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Le nom du fichier ne peut pas commencer par un point.");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Le nom du fichier ne peut pas contenir de caractère de contrôle.");
    }
    return QString();
}

QString Assistant::cheminDuDossier(const QString &folder, const QString &name)
{
    QString base = name;
    const QString extension = QLatin1Char('.') + Functions::fileExtension();
    if (base.endsWith(extension, Qt::CaseInsensitive) && base.size() > extension.size())
        base.chop(extension.size());
    return folder + QLatin1Char('/') + base + extension;
}

bool Assistant::libereChemin(const QString &path, const QString &titre)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString name = info.fileName();
    if (info.isDir()) {
        alerte(titre, QStringLiteral("Un dossier nommé « %1 » existe déjà à cet endroit : choisissez un autre nom.").arg(name),
               this);
        return false;
    }
    // A pipe or a device is not a file the user may have replaced.
    if (const QString refus = fichiers::refusDeDestination(path); !refus.isEmpty()) {
        alerte(titre, refus, this);
        return false;
    }
    if (!file_.isEmpty() && chemins::memeFichier(path, file_)) {
        alerte(titre,
               QStringLiteral("« %1 » est le fichier ouvert : il ne peut pas être remplacé. Choisissez un autre nom.")
                   .arg(name),
               this);
        return false;
    }
    const bool remplacer = Presenter::current().questionDefaultNo(
        titre,
        QStringLiteral("Un fichier nommé « %1 » existe déjà dans ce dossier.\n\nVoulez-vous le remplacer ? Le fichier "
                       "actuel sera placé dans la corbeille.")
            .arg(name),
        QStringLiteral("Remplacer"), QStringLiteral("Annuler"), this);
    if (!remplacer)
        return false;
    // Without the data folder (a new account) Qt's trash lands in the working directory.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!QFile::moveToTrash(path)) {
        alerte(titre,
               QStringLiteral("Le fichier « %1 » n'a pas pu être placé dans la corbeille : il a été laissé tel quel.")
                   .arg(affiche(path)),
               this);
        return false;
    }
    return true;
}

bool Assistant::createFile(QObject *)
{
    if (!ChampDate::valables({createNewFileDateOuvertureDesDroits_})) {
        // Put right on its own page.
        selectPage(QStringLiteral("newFileTab2"));
        createNewFileDateOuvertureDesDroits_->setFocus();
        return false;
    }
    if (!verifieNom())
        return false;
    const std::optional<double> taux = lisTaux();
    if (!taux)
        return false;
    // A lock opened by the empty text would protect nothing.
    if (createNewFileLock_->isOn() && createNewFilePassword_->text().isEmpty()) {
        alerte(titreNouveau,
               QStringLiteral("Le mot de passe ne peut pas être vide : choisissez-en un, ou laissez le fichier sans "
                              "verrouillage."),
               this);
        createNewFilePassword_->setFocus();
        return false;
    }
    // A confirmation that differs refuses the creation; it turns orange.
    if (createNewFileLock_->isOn() && createNewFilePassword_->text() != createNewFileConfirm_->text()) {
        QPalette palette = createNewFileConfirm_->palette();
        palette.setColor(QPalette::Text, Functions::orange());
        createNewFileConfirm_->setPalette(palette);
        return false;
    }
    // Everything is checked before anything is written.
    const QString name = createNewFileFilename_->text();
    const QString problem = verifieNomDeFichier(name);
    if (!problem.isNull()) {
        alerte(titreNouveau, problem, this);
        return false;
    }
    const QString folder = createNewFileFolder_;
    if (!prepareDossier(folder, titreNouveau))
        return false;
    // The new dossier takes the open one's place: a form not yet saved is
    // asked about before anything is written or put in the trash.
    if (delegate2_ && !delegate2_->fileMayClose())
        return false;
    const QString path = cheminDuDossier(folder, name);
    if (!libereChemin(path, titreNouveau))
        return false;

    db_path_ = path;
    prefs::writeText(QStringLiteral("filesLastPath"), QFileInfo(db_path_).absolutePath());
    DescriptionNouveauFichier description;
    description.chemin = db_path_;
    description.abattementState = createNewFileAbattement_->isOn() ? 1 : 0;
    description.taux = *taux;
    description.emploiId = createNewFileEmploi_->currentIndex() + 1;
    description.ouvertureDesDroits = createNewFileDateOuvertureDesDroits_->date();
    description.civiliteId = createNewFileCivilite_->currentIndex() + 1;
    description.prenom = createNewFilePrenom_->text();
    description.nom = createNewFileNom_->text();
    description.ecranSuivant = createNewFileBttnChoice_->selectedSegment();
    description.autoEntrepreneur = createNewFileAutoEntrepreneur_->isOn();
    description.motDePasse = createNewFilePassword_->text();
    description.verrouille = createNewFileLock_->isOn() ? 1 : 0;

    Functions::addFileToPreferences(db_path_);
    // The next new dossier starts blank: it is someone else's, or another of the same person.
    videFormulaireNouveauFichier();
    close();
    if (delegate2_)
        delegate2_->didCreateNewFile(description);
    return true;
}

bool Assistant::createSampleFile(QObject *)
{
    const QString name = sampleFilename_->text();
    const bool exemple = !name.trimmed().isEmpty();
    QString target;
    if (exemple) {
        const QString problem = verifieNomDeFichier(name);
        if (!problem.isNull()) {
            alerte(titreExemple, problem, this);
            return false;
        }
        if (!prepareDossier(sampleFolder_, titreExemple))
            return false;
        target = cheminDuDossier(sampleFolder_, name);
        // The example takes the open dossier's place: a form not yet saved is
        // asked about before anything is written or put in the trash.
        if (delegate2_ && !delegate2_->fileMayClose())
            return false;
    }

    // The copy of the open dossier, in the storage folder.
    const bool copie = sampleBackup_->isOn() && !file_.isEmpty();
    QString copyPath;
    if (copie) {
        QString storage = prefs::readText(QStringLiteral("prefsStockage"));
        if (storage.isEmpty())
            storage = defaultFolder();
        if (!prepareDossier(storage, titreExemple))
            return false;
        copyPath = QDir(storage).filePath(QStringLiteral("Copie de ") + QFileInfo(file_).fileName());
        if (QFileInfo::exists(copyPath)) {
            const bool remplacer = Presenter::current().questionDefaultNo(
                titreExemple,
                QStringLiteral("Une copie nommée « %1 » existe déjà dans le dossier de stockage.\n\nVoulez-vous la "
                               "remplacer par une copie du fichier ouvert ?")
                    .arg(QFileInfo(copyPath).fileName()),
                QStringLiteral("Remplacer"), QStringLiteral("Annuler"), this);
            if (!remplacer)
                return false;
        }
    }
    if (exemple && !libereChemin(target, titreExemple))
        return false;
    if (copie) {
        const sauvegardes::Resultat copy = sauvegardes::copieDuDossier(file_, copyPath);
        if (!copy.ok)
            alerte(titreExemple, copy.message, this);
    }

    // The example dossier, opened by the file manager.
    if (exemple) {
        Fichiers fichiers;
        const Fichiers::Resultat written = fichiers.demoV4(sampleJob_->currentIndex(), target);
        if (!written) {
            alerte(titreExemple, written.message, this);
            return false;
        }
        file_ = target;
        if (delegate_)
            delegate_->ouvertureBaseSQLite(target);
    }
    // The controller shows the dossier now open.
    if (delegate2_)
        delegate2_->didCreateExampleFile(file_);
    close();
    return true;
}
