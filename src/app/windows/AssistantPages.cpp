// The start assistant's window: the band on its left and its pages, each with
// its fields and buttons wired to the assistant's actions.
#include "app/windows/Assistant.h"

#include "base/Functions.h"
#include "kit/FormRows.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/forms/PopOvers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One choice of the main page: a title and a line that says what it does.
class ChoiceButton : public QAbstractButton {
public:
    // Each choice is built without a parent: adding it to the grid in pageMain gives it its place
    // in the page. Its text is the title, drawn bold by paintEvent, and description_ is the grey
    // line drawn under it.
    ChoiceButton(const QString &title, const QString &description, QWidget *parent)
        : QAbstractButton(parent), description_(description)
    {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        // Qt repaints a widget with this attribute whenever the mouse enters or leaves it. Without
        // it, the hover fill and border that paintEvent picks from underMouse() would only change
        // at the next repaint.
        setAttribute(Qt::WA_Hover);
        // The choice takes focus from Tab and from a click, and a focused choice is drawn with the
        // blue border, as on hover.
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 64);
    }
    // This is a little above the minimum of 200 by 64, so the grid gives each choice some room to
    // spare.
    QSize sizeHint() const override { return {220, 66}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is inset by half a pixel on each side so that the antialiased 1-pixel border
        // falls on whole pixels inside the widget. Without the inset it would be blurred across
        // two pixels, or clipped at the edges.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hover = underMouse() && isEnabled();
        // Pressed wins over hover, and hover counts only while the choice is enabled. A disabled
        // choice therefore stays white and grey-bordered even under the mouse.
        QColor fill = isDown() ? QColor(0xe4, 0xf0, 0xfa) : hover ? QColor(0xf1, 0xf7, 0xfc) : QColor(Qt::white);
        painter.setPen(QPen(hasFocus() || hover ? Functions::blueFromLogoColor() : QColor(0xd5, 0xd8, 0xdc), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 6, 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Functions::blueFromLogoColor());
        // This draws the accent bar: 4 pixels wide and 8 pixels in from the frame. It is inset 12
        // pixels at top and bottom, so at the hinted height of 66 the frame is 65 high and the bar
        // 41.
        painter.drawRoundedRect(QRectF(frame.left() + 8, frame.top() + 12, 4, frame.height() - 24), 2, 2);

        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPointSizeF(font().pointSizeF() * 1.1);
        // The text starts 22 pixels into the frame, clear of the bar, which ends at 12. It stops
        // 10 pixels short of the other three edges.
        const QRectF textArea = frame.adjusted(22, 10, -10, -10);
        painter.setPen(isEnabled() ? QColor(0x22, 0x2a, 0x33) : QColor(0xa0, 0xa0, 0xa0));
        painter.setFont(titleFont);
        const QFontMetricsF titleMetrics(titleFont);
        // The title gets exactly one line of its bold font, which is 1.1 times the widget's size.
        // Text wider than the choice is not wrapped.
        painter.drawText(QRectF(textArea.left(), textArea.top(), textArea.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setFont(font());
        painter.setPen(QColor(0x6b, 0x6b, 0x6b));
        // The description starts 2 pixels under the title line and takes the rest of the text
        // area, wrapping at word breaks. At 66 high the text area is 45 pixels, so a 17-pixel
        // title leaves 26 pixels, about two lines.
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
        // The gradient runs from the top of the band to its bottom. It starts at the logo blue and
        // ends on that blue darkened by a factor of 1.35.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, Functions::blueFromLogoColor());
        gradient.setColorAt(1, Functions::blueFromLogoColor().darker(135));
        painter.fillRect(rect(), gradient);
        // The logo is read from the application's resources at each paint. When it cannot be
        // loaded, the band shows only the gradient and the two lines of text.
        const QPixmap logo(QStringLiteral(":/images/tramelo.png"));
        if (!logo.isNull()) {
            // The logo is fitted into 88 by 88 and centred across the band, 40 pixels from its
            // top. In the 170-pixel band set by buildWindow it starts at x 41, and it ends above
            // the name drawn at y 140.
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

// The page title is bold and 1.5 times the label's default size.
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
    // The page is made without a parent: buildWindow's addWidget puts it in the stacked widget.
    // Its object name is the identifier that the header lists for each page.
    auto *widget = new QWidget;
    widget->setObjectName(QLatin1String(identifier));
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(8);
    layout->addWidget(titrePage(title, widget));
    // An empty subtitle leaves the note line out; pageOldFile passes one.
    if (!subtitle.isEmpty())
        layout->addWidget(formrows::note(subtitle, widget));
    layout->addSpacing(10);
    layout->addLayout(body);
    // The stretch pushes the button row to the bottom of the page, whatever the height of the
    // body.
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The buttons are made without a parent, so each is given to the page here. The left ones
    // (going back or cancelling) stay at the left edge, and the stretch pushes the right ones, the
    // page's main button, to the right edge.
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

// This is a plain button for going back or cancelling. The name is used only as its object name;
// the caller wires the click.
QPushButton *bouton(const QString &title, const char *name)
{
    auto *button = new QPushButton(title);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(110, 28);
    return button;
}

// The main button of a page is its default button. Return then presses it through
// returnPressesDefaultButton, set up in buildWindow, so each page passes at most one such button.
QPushButton *boutonPrincipal(const QString &title, const char *name)
{
    auto *button = new RVBSButtonCell(title);
    button->setObjectName(QLatin1String(name));
    button->setStyle(QStringLiteral("Primary"));
    button->setMinimumSize(140, 28);
    button->setDefault(true);
    return button;
}

// Each text field is at least 240 pixels wide. pageNewFile2 narrows the rate field back to 100 to
// 120 pixels after making it.
QLineEdit *champ(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumWidth(240);
    return field;
}

} // namespace

// The window is the 170-pixel band on the left and the stacked pages, which take all the rest of
// the width.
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
    // The order of these six calls fixes each page's index, from mainTab at 0 to oldFile at 5.
    // activeTab counts in these indices.
    tabs_->addWidget(pageMain());
    tabs_->addWidget(pageNewFile());
    tabs_->addWidget(pageNewFile2());
    tabs_->addWidget(pageNewFile3());
    tabs_->addWidget(pageSample());
    tabs_->addWidget(pageOldFile());
    layout->addWidget(tabs_, 1);
    // The size is fixed, so every page must fit in the 550 by 470 pixels left beside the band.
    setFixedSize(720, 470);
    // Return goes on with the page shown, as its main button does.
    returnPressesDefaultButton(this);
}

// The main page lays its six choices out two per row: choice i goes to row i / 2 and column i % 2.
// For example, "Importer", at index 3, lands in row 1, column 1.
QWidget *Assistant::pageMain()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    struct Choice {
        QString title;
        QString description;
        const char *name;
        // A pointer to a member function lets one loop wire every choice to its own action with
        // the same lambda.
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
        // The button is captured so that the action gets it as its sender. The assistant is the
        // connection's context, so the connection ends with it.
        connect(button, &QAbstractButton::clicked, this, [this, action, button]() { (this->*action)(button); });
        grid->addWidget(button, i / 2, i % 2);
    }

    auto *body = new QVBoxLayout;
    body->addLayout(grid);
    body->addSpacing(14);
    showOnLaunch_ = new RVSwitch;
    showOnLaunch_->setObjectName(QStringLiteral("showOnLaunch"));
    QWidget *row = formrows::switchRow(showOnLaunch_, QStringLiteral("Afficher cet assistant à chaque lancement"));
    // The label of the switch's row is kept so that it can be reached through showOnLaunchLabel().
    showOnLaunchLabel_ = row->findChild<QLabel *>();
    body->addWidget(row);
    // RVSwitch's action hands over the switch itself, which goes on to saveShowOnLaunch as the
    // sender.
    connect(showOnLaunch_, &RVSwitch::action, this, [this](RVSwitch *s) { saveShowOnLaunch(s); });

    QWidget *widget = page("mainTab", QStringLiteral("Bienvenue dans Tramelo"),
                           QStringLiteral("Que souhaitez-vous faire ?"), body, {}, {});
    return widget;
}

// The civility and job lists are left empty here. The header puts the filling of the lists in the
// window's preparation, at its first showing.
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

    // Annuler returns to the main page. Suivant goes through showNewFileTab2, where this page's
    // fields are checked before step two is shown.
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
    // The date field is kept between 130 and 150 pixels wide, enough for a date without stretching
    // across the form.
    createNewFileDateOuvertureDesDroits_ = new ChampDate(QStringLiteral("Ouverture des droits"));
    createNewFileDateOuvertureDesDroits_->setObjectName(QStringLiteral("createNewFileDateOuvertureDesDroits"));
    createNewFileDateOuvertureDesDroits_->setMinimumWidth(130);
    createNewFileDateOuvertureDesDroits_->setMaximumWidth(150);
    createNewFileTaux_ = champ("createNewFileTaux", nullptr);
    // The placeholder shows the form of a daily amount, with a comma before the cents.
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
    // The second segment, "Tableau de bord et profil", is selected by default. The control is
    // fixed to its hinted size so that the form does not stretch it.
    createNewFileBttnChoice_->setSelectedSegment(1);
    createNewFileBttnChoice_->setFixedSize(createNewFileBttnChoice_->sizeHint());
    // A 6-pixel gap comes first, then a label on a row of its own across both columns.
    form->addItem(new QSpacerItem(0, 6));
    form->addRow(new QLabel(QStringLiteral("Une fois le fichier créé, afficher :")));
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(createNewFileBttnChoice_);
    choiceRow->addStretch(1);
    form->addRow(choiceRow);

    // Going back to step one goes through newFile, the same action as the main page's "Nouveau
    // fichier" choice.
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
    // The folder is shown in a path field and chosen with the button beside it.
    // createNewFileChooseDirectory gets that button as its sender.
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
    // The label shows the extension that is added to the name. The header says that
    // cheminDuDossier does not double a ".tm4" the user types anyway.
    nameRow->addWidget(new QLabel(QStringLiteral(".tm4")));
    form->addRow(QStringLiteral("Dossier :"), folderRow);
    form->addRow(QStringLiteral("Nom du fichier :"), nameRow);

    createNewFileLock_ = new RVSwitch;
    createNewFileLock_->setObjectName(QStringLiteral("createNewFileLock"));
    // The lock switch hands itself to switchIsLocked as the sender.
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
    // The create button is kept so that it can be reached through createNewFileButton().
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
    // The example's name starts as "Exemple". The header says each showing brings back the first
    // profile and this name.
    sampleFilename_->setText(QStringLiteral("Exemple"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(sampleFilename_, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".tm4")));
    sampleBackup_ = new RVSwitch;
    sampleBackup_->setObjectName(QStringLiteral("sampleBackup"));
    form->addRow(QStringLiteral("Profil :"), sampleJob_);
    form->addRow(QStringLiteral("Dossier :"), folderRow);
    form->addRow(QStringLiteral("Nom du fichier :"), nameRow);
    // When this switch is on, a copy of the open dossier is to be made before the example is
    // written. The header says that copy is of file() and is never replaced.
    form->addRow(QString(), formrows::switchRow(sampleBackup_,
                                                QStringLiteral("Faire d'abord une copie du fichier ouvert")));

    QPushButton *back = bouton(QStringLiteral("Annuler"), "showMainTab");
    QPushButton *create = boutonPrincipal(QStringLiteral("Créer l'exemple"), "createSampleFile");
    connect(back, &QPushButton::clicked, this, [this, back]() { showMainTab(back); });
    // createSampleFile writes the example and has it opened, or tells the user why nothing was
    // written.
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
    // Plain text makes the file name show exactly as it is, even when it holds characters that
    // would otherwise be read as rich-text markup.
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
    // There is no subtitle, so page() leaves the note line out. "Plus tard" returns to the main
    // page without opening the file.
    return page("oldFile", QStringLiteral("Fichier Nuvra détecté"), QString(), body, {later}, {open});
}
