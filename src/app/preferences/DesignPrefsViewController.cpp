/*
 * Builds the appearance pane of the preferences: five colour wells for the lists, a three-way
 * choice of toolbar icons, a switch for vertical grid lines and a switch with an image path for
 * the background of printed propositions. loadView creates the Preferences object, lays out the
 * controls, reads the stored values into them and then connects each control to its save method,
 * which writes that one value immediately. The icon choice also asks the delegate, when one is
 * set, to apply the theme; the grid-line switch warns that its change waits for the next launch;
 * the image button opens a file chooser and keeps the chosen path.
 */
#include "app/preferences/DesignPrefsViewController.h"

#include "kit/FormRows.h"
#include "kit/PaneImages.h"
#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/ColorWell.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Preferences.h"
#include "base/Presenter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DesignPrefsViewController::DesignPrefsViewController(QWidget *parent) : ToolbarPane(parent) {}

DesignPrefsViewController::~DesignPrefsViewController() = default;

QIcon DesignPrefsViewController::toolbarItemImage() const { return paneimages::icon(QStringLiteral("design.png")); }

void DesignPrefsViewController::loadView()
{
    // The Preferences object is created with the view; every save method uses it, so none may run
    // before loadView.
    prefs_ = std::make_unique<Preferences>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 24);
    layout->setSpacing(6);

    layout->addWidget(formrows::sectionTitle(QStringLiteral("Couleurs des listes"), this));
    auto *colours = new QGridLayout;
    colours->setHorizontalSpacing(12);
    colours->setVerticalSpacing(6);
    // The lambda takes the member pointer by reference and fills it; it captures the grid too,
    // putting each well in column 0 and its label, linked to the well as buddy, in column 1 of the
    // given row.
    auto well = [&](ColorWell *&control, const char *name, const QString &label, int row) {
        control = new ColorWell(this);
        control->setObjectName(QLatin1String(name));
        // A fixed size keeps each well at its natural size instead of stretching across the grid
        // column.
        control->setFixedSize(control->sizeHint());
        auto *text = new QLabel(label, this);
        text->setBuddy(control);
        colours->addWidget(control, row, 0);
        colours->addWidget(text, row, 1);
    };
    well(groupedContractsColor_, "groupedContractsColor", QStringLiteral("Contrats groupés"), 0);
    well(RGColor_, "RGColor", QStringLiteral("Contrats du Régime Général"), 1);
    well(AEColor_, "AEColor", QStringLiteral("Activité d'auto-entrepreneur"), 2);
    well(SSOnTDBColor_, "SSOnTDBColor", QStringLiteral("Périodes de Sécurité Sociale (tableau de bord)"), 3);
    well(negativeAmountsColor_, "negativeAmountsColor", QStringLiteral("Montants négatifs"), 4);
    // The label column takes all spare width, so the wells stay packed on the left.
    colours->setColumnStretch(1, 1);
    layout->addLayout(colours);

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Barre d'outils"), this));
    auto *themeRow = new QHBoxLayout;
    themeRow->addWidget(new QLabel(QStringLiteral("Icônes :"), this));
    tbImagesColors_ = new SegmentedControl(this);
    tbImagesColors_->setObjectName(QStringLiteral("tbImagesColors"));
    // The segment order is the stored theme: segment 0 is C, 1 is M, 2 is X, as tbThemeActivation
    // writes them.
    tbImagesColors_->setLabels({QStringLiteral("Couleur"), QStringLiteral("Monochrome"), QStringLiteral("Mixte")});
    tbImagesColors_->setFixedSize(tbImagesColors_->sizeHint());
    themeRow->addWidget(tbImagesColors_);
    themeRow->addStretch(1);
    layout->addLayout(themeRow);

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Tableaux"), this));
    gridsShowVerticalLines_ = new RVSwitch(this);
    gridsShowVerticalLines_->setObjectName(QStringLiteral("gridsShowVerticalLines"));
    layout->addWidget(
        formrows::switchRow(gridsShowVerticalLines_, QStringLiteral("Afficher les lignes verticales"), this));

    layout->addSpacing(12);
    layout->addWidget(formrows::sectionTitle(QStringLiteral("Propositions"), this));
    propositionBackgroundPicture_ = new RVSwitch(this);
    propositionBackgroundPicture_->setObjectName(QStringLiteral("propositionBackgroundPicture"));
    layout->addWidget(formrows::switchRow(propositionBackgroundPicture_,
                                          QStringLiteral("Imprimer les propositions sur une image de fond"), this));
    auto *pictureRow = new QHBoxLayout;
    propositionBackgroundPicturePath_ = formrows::pathField(this);
    propositionBackgroundPicturePath_->setObjectName(QStringLiteral("propositionBackgroundPicturePath"));
    propositionBackgroundPicturePath_->setPlaceholderText(QStringLiteral("Aucune image choisie"));
    propositionBackgroundPictureConfig_ = new QPushButton(QStringLiteral("Choisir..."), this);
    propositionBackgroundPictureConfig_->setObjectName(QStringLiteral("propositionBackgroundPictureConfig"));
    pictureRow->addWidget(propositionBackgroundPicturePath_, 1);
    pictureRow->addWidget(propositionBackgroundPictureConfig_);
    layout->addLayout(pictureRow);
    layout->addStretch(1);

    setMinimumWidth(520);

    // The stored values.
    groupedContractsColor_->setColor(prefs_->litCouleurContratsGroupes());
    RGColor_->setColor(prefs_->litCouleurRegimeGeneral());
    SSOnTDBColor_->setColor(prefs_->litCouleurSecuriteSocialeTDB());
    negativeAmountsColor_->setColor(prefs_->litCouleurMontantsNegatifs());
    AEColor_->setColor(prefs_->litCouleurAutoEntrepreneur());
    // Only a stored 1 turns the background switch on.
    propositionBackgroundPicture_->setOn(prefs_->litPropositionsBackgroundPicture() == 1);
    // The path is kept in a member as well as shown, so searchPicture can store it again when the
    // chooser is cancelled.
    picturePath_ = prefs_->litPropositionsBackgroundPicturePath();
    formrows::showPath(propositionBackgroundPicturePath_, picturePath_);
    gridsShowVerticalLines_->setOn(prefs::readBool(QStringLiteral("gridsShowVerticalLines")));
    // The control shows the theme in use.
    const QString theme = prefs::readText(QStringLiteral("ToolbarTheme"));
    // An M selects segment 1, an X segment 2, and any other text, including none stored, selects
    // the colour segment 0.
    tbImagesColors_->setSelectedSegment(theme == QLatin1String("M") ? 1 : theme == QLatin1String("X") ? 2 : 0);

    // The signals are connected only after the stored values are in place, so setting them during
    // loading saves nothing back.
    connect(groupedContractsColor_, &ColorWell::action, this, [this](ColorWell *w) { saveGroupedContractsColor(w); });
    connect(RGColor_, &ColorWell::action, this, [this](ColorWell *w) { saveRGColor(w); });
    connect(SSOnTDBColor_, &ColorWell::action, this, [this](ColorWell *w) { saveSSOnTDBColor(w); });
    connect(negativeAmountsColor_, &ColorWell::action, this, [this](ColorWell *w) { saveNegativeAmountsColor(w); });
    connect(AEColor_, &ColorWell::action, this, [this](ColorWell *w) { saveAEColor(w); });
    connect(propositionBackgroundPicture_, &RVSwitch::action, this,
            [this](RVSwitch *s) { savePropositionBackgroundPicture(s); });
    connect(propositionBackgroundPictureConfig_, &QPushButton::clicked, this,
            [this]() { searchPicture(propositionBackgroundPictureConfig_); });
    connect(tbImagesColors_, &SegmentedControl::action, this, [this](SegmentedControl *s) { tbThemeActivation(s); });
    connect(gridsShowVerticalLines_, &RVSwitch::action, this, [this](RVSwitch *s) { saveGridsVerticalLines(s); });
}

void DesignPrefsViewController::saveGroupedContractsColor(QObject *)
{
    prefs_->enregistreCouleurContratsGroupes(groupedContractsColor_->color());
}

void DesignPrefsViewController::saveRGColor(QObject *) { prefs_->enregistreCouleurRegimeGeneral(RGColor_->color()); }

void DesignPrefsViewController::saveSSOnTDBColor(QObject *)
{
    prefs_->enregistreCouleurSecuriteSocialeTDB(SSOnTDBColor_->color());
}

void DesignPrefsViewController::saveNegativeAmountsColor(QObject *)
{
    prefs_->enregistreCouleurMontantsNegatifs(negativeAmountsColor_->color());
}

void DesignPrefsViewController::saveAEColor(QObject *) { prefs_->enregistreCouleurAutoEntrepreneur(AEColor_->color()); }

void DesignPrefsViewController::savePropositionBackgroundPicture(QObject *)
{
    prefs_->enregistrePropositionsBackgroundPicture(propositionBackgroundPicture_->isOn() ? 1 : 0);
}

void DesignPrefsViewController::searchPicture(QObject *)
{
    // The chooser opens in the last folder used for files or, with none recorded, in the default
    // storage folder.
    QString start = prefs::readText(QStringLiteral("filesLastPath"));
    if (start.isEmpty())
        start = prefs::defaultStorageFolder();
    const QString chosen = Presenter::current().openFile(QStringLiteral("Image de fond des propositions"), start,
                                                         QStringList(), window());
    // An empty result means the chooser was cancelled: the previous path stays both in the member
    // and in the field.
    if (!chosen.isEmpty()) {
        picturePath_ = chosen;
        formrows::showPath(propositionBackgroundPicturePath_, picturePath_);
    }
    // Stored again when cancelled; a path never chosen stays absent.
    if (!picturePath_.isEmpty())
        prefs_->enregistrePropositionsBackgroundPicturePath(picturePath_);
}

void DesignPrefsViewController::tbThemeActivation(QObject *sender)
{
    // Indexed by segment, matching the order in which loadView maps the stored letters.
    static const QString themes[] = {QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("X")};
    const int segment = tbImagesColors_->selectedSegment();
    // A segment outside 0 to 2, such as no selection, writes nothing, but the delegate is still
    // called.
    if (segment >= 0 && segment < 3)
        prefs_->enregistreToolbarTheme(themes[segment]);
    // With no delegate set, the theme is only stored and nothing on screen changes from here.
    if (delegate_)
        delegate_->applyToolbarTheme(sender);
}

void DesignPrefsViewController::saveGridsVerticalLines(QObject *)
{
    // The value is written before the alert, so it is stored even if the window closes while the
    // alert is shown.
    prefs::writeBool(QStringLiteral("gridsShowVerticalLines"), gridsShowVerticalLines_->isOn());
    Functions::alerteAvecTitre(QStringLiteral("Préférences"),
                               QStringLiteral("Ce changement de comportement sera pris en compte au prochain lancement "
                                              "du logiciel."),
                               QStringLiteral("Fermer"), QString(), Presenter::Informational, window());
}
