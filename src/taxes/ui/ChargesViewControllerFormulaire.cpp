// The expenses screen's entry form: an expense added, modified or copied, a
// row of the list filling it, the file attached and the category made on the
// spot.
#include "taxes/ui/ChargesViewController.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "kit/controls/ChampDate.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/forms/FormHeader.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/SaisieEnCours.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/forms/LignesModel.h"
#include "taxes/BaremeKilometrique.h"
#include "taxes/CategoriesFrais.h"
#include "taxes/Frais.h"
#include "taxes/Messages.h"
#include "taxes/ui/ChargesHabillage.h"
#include "taxes/ui/GrilleLignes.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

using namespace fraisui;

namespace {

// Preference key holding the id of the last category picked in the form. categoryHasChanged writes
// it, and activateEditionMode reads it back so that a new expense starts in that category.
const QString kCategorieNouveau = QStringLiteral("fraisCategorie_Nouveau");
const QString kTitreGestion = QStringLiteral("Gestion des frais professionnels");
const QString kJoindre = QStringLiteral("Joindre un fichier...");
constexpr int kLargeurPanneau = 335;

// Lays the given widgets side by side with no margins and 8 points between them. The trailing
// stretch, on by default, pushes them to the left edge of the row.
QWidget *ligne(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = true)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    if (stretch)
        layout->addStretch(1);
    return row;
}

} // namespace

// Builds the right pane with a fixed width of 335 points. The quick-category pop-over is parented
// to the screen rather than to this pane, so it can open while the pane is hidden.
QWidget *ChargesViewController::buildForm()
{
    auto *panel = new QWidget(mySplitView_);
    panel->setFixedWidth(kLargeurPanneau);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 0, 0, 0);
    layout->setSpacing(10);
    panelHeader_ = new FormHeader(panel);
    layout->addWidget(panelHeader_);

    date_ = new ChampDate(QStringLiteral("Date"), panel);
    category_ = new QComboBox(panel);
    // QComboBox::activated fires only on a user's choice. Setting the index from code, as
    // chargeLaLigne and cancelEditionMode do, therefore neither rewrites the remembered category
    // nor relabels the amount.
    connect(category_, &QComboBox::activated, this, [this] { categoryHasChanged(category_); });
    addCategoryButton_ = new QPushButton(QStringLiteral("+"), panel);
    addCategoryButton_->setToolTip(QStringLiteral("Nouvelle catégorie"));
    addCategoryButton_->setFixedWidth(30);
    connect(addCategoryButton_, &QPushButton::clicked, this,
            [this] { showAddCategoryQuicklyPanel(addCategoryButton_); });
    // Kept as a member because its text switches between an amount and a distance, depending on
    // the category.
    amountLabel_ = libelle(QStringLiteral("Montant :"), panel);
    amount_ = new QLineEdit(panel);
    amount_->setAlignment(Qt::AlignRight);
    note_ = new QLineEdit(panel);
    isRepaid_ = interrupteur(panel);
    isFileJoined_ = interrupteur(panel);
    // Turning the switch on asks for a file; turning it off drops the path from the label.
    connect(isFileJoined_, &RVSwitch::action, this, [this] { joinFile(isFileJoined_); });
    isFileJoinedString_ = libelle(kJoindre, panel);
    isFileJoinedString_->setWordWrap(true);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(libelle(QStringLiteral("Date :"), panel), date_);
    auto *categoryRow = new QHBoxLayout;
    categoryRow->addWidget(category_, 1);
    categoryRow->addWidget(addCategoryButton_);
    form->addRow(libelle(QStringLiteral("Catégorie :"), panel), categoryRow);
    form->addRow(amountLabel_, amount_);
    form->addRow(libelle(QStringLiteral("Note :"), panel), note_);
    form->addRow(libelle(QStringLiteral("Remboursé :"), panel), ligne(panel, {isRepaid_}));
    form->addRow(libelle(QStringLiteral("Fichier :"), panel), ligne(panel, {isFileJoined_}));
    layout->addLayout(form);
    layout->addWidget(isFileJoinedString_);

    saveButton_ = new QPushButton(QStringLiteral("Enregistrer"), panel);
    // As the default button, Enregistrer is the one Return triggers in the pane's fields.
    saveButton_->setDefault(true);
    returnPressesDefaultButton(panel);
    cancelButton_ = new QPushButton(QStringLiteral("Annuler"), panel);
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(saveButton_); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelEditionMode(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(saveButton_);
    layout->addLayout(buttons);
    layout->addStretch(1);

    popOver_ = new PopUpPanel(this);
    popOver_->setObjectName(QStringLiteral("popOver"));
    textNewCategory_ = new QLineEdit(popOver_);
    textNewCategory_->setPlaceholderText(QStringLiteral("Nom de la catégorie"));
    textNewCategory_->setMinimumWidth(220);
    auto *create = new QPushButton(QStringLiteral("Ajouter"), popOver_);
    create->setDefault(true);
    connect(create, &QPushButton::clicked, this, [this, create] { saveNewCategory(create); });
    auto *popLayout = new QVBoxLayout(popOver_);
    popLayout->setContentsMargins(14, 12, 14, 12);
    popLayout->addWidget(libelle(QStringLiteral("Nouvelle catégorie :"), popOver_));
    popLayout->addWidget(textNewCategory_);
    popLayout->addWidget(create, 0, Qt::AlignRight);
    return panel;
}

// ---- The entry form

bool ChargesViewController::isRightViewOpen() const { return !rightView_->isHidden(); }

// The split view lays its panes out at once, so that the pane area's width is
// the new one when the buttons are shown or hidden by it.
void ChargesViewController::collapseRightView()
{
    // The keyboard in the form goes to the list (lignes::rendLeClavierALaListe).
    rightView_->setVisible(false);
    mySplitView_->refresh();
}

void ChargesViewController::uncollapseRightView()
{
    rightView_->setVisible(true);
    mySplitView_->refresh();
}

void ChargesViewController::narrowButtons(bool withFormButtons)
{
    // The threshold is inclusive: at a left-area width of 700 the buttons hide, and at 701 they
    // show.
    const bool narrow = leftView_->width() <= 700;
    for (QPushButton *b : {pdfBttn_, csvBttn_, categoriesButton_})
        b->setHidden(narrow);
    // Only edit passes true. toggleRightView leaves the row buttons as selectionChanged or
    // activateEditionMode set them.
    if (withFormButtons)
        for (QPushButton *b : {duplicateButton_, delSelectedButton_, editBttn_})
            b->setHidden(narrow);
}

void ChargesViewController::toggleRightView(QObject *sender)
{
    // cancelEditionMode resets every field and collapses the pane again. activateEditionMode then
    // reopens it, so an add always starts from today's date, the amount 0 and no file.
    if (!isRightViewOpen()) {
        uncollapseRightView();
        cancelEditionMode();
        activateEditionMode(sender);
        setAddCancels(true);
    } else {
        // What was typed is dropped: the expense still highlighted fills the
        // form again, as recorded, with its row actions.
        cancelEditionMode();
        // Zeroing the id makes the highlighted row's id differ from it. selectionChanged then
        // sends that row through prendLaLigne and reloads its recorded values.
        idSelectedLine_ = 0;
        selectionChanged();
    }
    narrowButtons(false);
}

void ChargesViewController::cancelEditionMode()
{
    // An empty edit state means neither adding nor modifying. enregistreLeFormulaire then writes
    // nothing and returns false.
    setAddCancels(false);
    etatEditionDonnees_.clear();
    panelHeader_->setEditState(QString());
    date_->setDate(today());
    // The category is reset only when a dossier is open and the list has entries; otherwise index
    // 0 would not exist.
    if (hasFile() && category_->count() > 0)
        category_->setCurrentIndex(0);
    amount_->setText(QStringLiteral("0"));
    note_->clear();
    isFileJoined_->setState(false);
    isFileJoinedString_->setText(kJoindre);
    // Closed, the form has given the keyboard to the list.
    collapseRightView();
}

// Collapsing and then uncollapsing refreshes the split view twice, so the pane ends up laid out
// open whether it was open before or not.
void ChargesViewController::activateEditionMode(QObject *sender)
{
    collapseRightView();
    uncollapseRightView();
    setAddCancels(true);
    etatEditionDonnees_ = FormHeader::Ajout;
    panelHeader_->setEditState(FormHeader::Ajout);
    // The remembered category is looked up only with a dossier open. If no entry carries that id,
    // for example after the category was deleted, the first entry is taken.
    if (hasFile() && !ComboBoxPopUp::selectId(category_, prefs::readInt(kCategorieNouveau)) && category_->count() > 0)
        category_->setCurrentIndex(0);
    saveButton_->setVisible(true);
    for (QPushButton *b : {duplicateButton_, delSelectedButton_, editBttn_})
        b->setVisible(false);
    // Updates the amount label for the chosen category and stores that category as the one to
    // remember.
    categoryHasChanged(sender);
    date_->setFocus();
    // The baseline is taken last, after every field is set. A freshly opened add therefore counts
    // as unchanged until the user types.
    saisie_->retiens();
}

QVariantList ChargesViewController::valeursDuFormulaire() const
{
    // The values of the seven form controls, in a fixed order. The attached-file label is
    // included, so picking or dropping a file counts as a change.
    return saisie::valeursDe({date_, category_, amount_, note_, isRepaid_, isFileJoined_, isFileJoinedString_});
}

void ChargesViewController::categoryHasChanged(QObject *)
{
    if (!hasFile())
        return;
    const qint64 id = ComboBoxPopUp::selectedIdOf(category_);
    // A negative id means no entry is selected; the remembered category is then left as it was.
    if (id >= 0)
        prefs::writeInt(kCategorieNouveau, int(id));
    // Category id 1 is the kilometres category, which holds a distance, as fraisDuFormulaire also
    // treats it.
    amountLabel_->setText(id == 1 ? QStringLiteral("Kilométrage :") : QStringLiteral("Montant :"));
}

void ChargesViewController::selectionChanged()
{
    // While this flag is set, selection changes are ignored entirely: neither the buttons nor the
    // form move.
    if (retourALaLigne_)
        return;
    // The form left as the last row is let go hands the keyboard to no field out of sight.
    const lignes::GardeLeClavier clavier(list_);
    const QList<int> rows = list_->lignesSelectionnees();
    if (rows.isEmpty()) {
        for (QPushButton *b : {duplicateButton_, delSelectedButton_, editBttn_})
            b->setVisible(false);
        // The user who stays on what was typed keeps the form open.
        if ((!etatEditionDonnees_.isEmpty() || isRightViewOpen()) && !formulaireGardeAuRechargement_
            && saisie_->confirmeDepart())
            cancelEditionMode();
        return;
    }
    if (hasFile()) {
        // With several rows selected, only the row given by rangMontre fills the form.
        int row = lignes::rangMontre(list_);
        const qint64 id = list_->lignes().at(row).value(QStringLiteral("Id Frais")).toLongLong();
        // The row's expense takes the form's place: what was typed in it is asked about first.
        if (id != idSelectedLine_ || etatEditionDonnees_ == FormHeader::Ajout) {
            row = saisie_->prendLaLigne(row);
            if (row < 0)
                return;
        }
        // Ending the add clears its state before the row fills the form, so a later save cannot
        // insert the row as a new expense.
        if (etatEditionDonnees_ == FormHeader::Ajout)
            cancelEditionMode();
        chargeLaLigne(row);
    }
    // Delete acts on any number of selected rows; duplicate and modify need exactly one.
    delSelectedButton_->setVisible(true);
    duplicateButton_->setVisible(rows.size() == 1);
    editBttn_->setVisible(rows.size() == 1);
}

void ChargesViewController::chargeLaLigne(int row)
{
    const QVariantMap &ligne = list_->lignes().at(row);
    idSelectedLine_ = ligne.value(QStringLiteral("Id Frais")).toLongLong();
    // The list keeps the date as SQLite text, which is converted here for the date field.
    date_->setDate(Functions::convertionDateSQLiteEnNSDate(ligne.value(QStringLiteral("Date SQLite")).toString()));
    // By id: two categories may share a name, and a modification keeps the expense in its own.
    if (!ComboBoxPopUp::selectId(category_, ligne.value(QStringLiteral("Id Categorie")).toLongLong())) {
        // Falls back to the category's name only when its id is not in the combo box.
        const int index = category_->findText(ligne.value(QStringLiteral("Categorie")).toString());
        if (index >= 0)
            category_->setCurrentIndex(index);
    }
    // The stored amount is shown with two decimals.
    amount_->setText(Functions::nombre(ligne.value(QStringLiteral("Montant")).toDouble(), 2));
    note_->setText(ligne.value(QStringLiteral("Note")).toString());
    isRepaid_->setState(ligne.value(QStringLiteral("Repaid")).toInt() != 0);
    const QString fichier = ligne.value(QStringLiteral("Fichier")).toString();
    isFileJoined_->setState(!fichier.isEmpty());
    isFileJoinedString_->setText(fichier.isEmpty() ? kJoindre : fichier);
    // The row's own unit: a distance for the kilometres category.
    amountLabel_->setText(ligne.value(QStringLiteral("KmOuEuro")).toString() == QLatin1String("km")
                              ? QStringLiteral("Nombre de km :")
                              : QStringLiteral("Montant :"));
    // The baseline is tied to this expense's id, so later changes are measured against what it
    // holds as recorded.
    saisie_->retiens(idSelectedLine_);
}

// Modify keeps the values chargeLaLigne loaded and the current idSelectedLine_.
// enregistreLeFormulaire later rewrites that record from them.
void ChargesViewController::edit(QObject *)
{
    if (list_->lignesSelectionnees().isEmpty())
        return;
    etatEditionDonnees_ = FormHeader::Modif;
    panelHeader_->setEditState(FormHeader::Modif);
    collapseRightView();
    uncollapseRightView();
    narrowButtons(true);
    setAddCancels(true);
    date_->setFocus();
}

std::unique_ptr<Frais> ChargesViewController::fraisDuFormulaire()
{
    // The category id travels as an int, both into the record and for the kilometres test.
    const int categorie = int(ComboBoxPopUp::selectedIdOf(category_));
    QString refus;
    // The kilometres category holds a distance, which the tax statement sums.
    const std::optional<double> montant =
        categorie == 1 ? BaremeKilometrique::lisDistance(amount_->text(), &refus)
                       : Functions::lisMontantSaisi(amount_->text(), QStringLiteral("Montant"), &refus);
    // When the text is refused, the alert is tied to the amount field and nothing is built, so no
    // caller writes.
    if (!montant) {
        champrefuse::alerte(amount_, titreFrais(), refus, messagestaxes::fermer());
        return nullptr;
    }
    // The file path is kept only while the switch is on, and the reimbursed flag is stored as 1 or
    // 0.
    return std::make_unique<Frais>(file(), categorie, note_->text(), *montant,
                                   date_->date(), isFileJoined_->isOn() ? isFileJoinedString_->text() : QString(),
                                   isRepaid_->isOn() ? 1 : 0);
}

bool ChargesViewController::addItemToDb()
{
    const std::unique_ptr<Frais> frais = fraisDuFormulaire();
    if (!frais)
        return false;
    // A zero result from enregistreFrais is treated as a failed write.
    if (frais->enregistreFrais() == 0) {
        alert(titreFrais(), messagestaxes::echecEcriture(file()));
        return false;
    }
    return true;
}

bool ChargesViewController::save(QObject *) { return saisie_->enregistre(); }

bool ChargesViewController::enregistreLeFormulaire()
{
    // Checks run in order: a valid date, then an open dossier, then the edit state. Each refusal
    // stops the save before anything is written.
    if (!ChampDate::valables({date_}))
        return false;
    if (!hasFile()) {
        alert(kTitreGestion, messagestaxes::aucunFichier());
        return false;
    }
    bool ok = false;
    if (etatEditionDonnees_ == FormHeader::Ajout) {
        ok = addItemToDb();
    } else if (etatEditionDonnees_ == FormHeader::Modif) {
        if (const std::unique_ptr<Frais> frais = fraisDuFormulaire()) {
            ok = frais->modifieFrais(idSelectedLine_);
            if (!ok)
                alert(titreFrais(), messagestaxes::echecEcriture(file()));
        }
    }
    if (!ok)
        return false;
    // The list and the totals are rebuilt from the dossier before the form is reset and the pane
    // collapsed.
    listItems();
    listByCategoryAndEmployer();
    cancelEditionMode();
    return true;
}

// The form's values are always inserted as a new expense, whether it is in add or modify state.
// The expense being modified stays as recorded.
void ChargesViewController::duplicate(QObject *)
{
    // A copy of what the form holds, written as the form's own save is.
    saisie_->enregistre([this] {
        if (!ChampDate::valables({date_}))
            return false;
        if (!hasFile()) {
            alert(kTitreGestion, messagestaxes::aucunFichier());
            return false;
        }
        if (!addItemToDb())
            return false;
        listItems();
        listByCategoryAndEmployer();
        cancelEditionMode();
        return true;
    });
}

void ChargesViewController::joinFile(QObject *)
{
    if (!isFileJoined_->isOn()) {
        isFileJoinedString_->setText(kJoindre);
        return;
    }
    // The last folder is stored as a URL. A value that is not a local-file URL yields an empty
    // path, and the stored text is then used as it stands.
    const QString last = prefs::readText(QStringLiteral("filesLastPath"));
    QString folder = last.isEmpty() ? prefs::defaultStorageFolder() : QUrl(last).toLocalFile();
    if (folder.isEmpty())
        folder = last;
    const QString path = Presenter::current().openFile(QStringLiteral("Joindre un fichier"), folder, {}, window());
    // A cancelled dialog turns the switch back off, so the record carries no path.
    if (path.isEmpty()) {
        isFileJoined_->setState(false);
        isFileJoinedString_->setText(kJoindre);
        return;
    }
    // Remembers the chosen file's folder, as a file URL, for the next time.
    prefs::writeText(QStringLiteral("filesLastPath"), QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString());
    isFileJoinedString_->setText(path);
}

void ChargesViewController::showAddCategoryQuicklyPanel(QObject *)
{
    if (!hasFile()) {
        alert(titreFrais(), messagestaxes::aucunFichier());
        return;
    }
    // Each opening starts from an empty name.
    textNewCategory_->clear();
    popOver_->ouvreSur(addCategoryButton_);
}

void ChargesViewController::saveNewCategory(QObject *)
{
    if (!hasFile())
        return;
    const QString nom = textNewCategory_->text();
    const ResultatCategorie resultat = categoriesfrais::ajouteRapidement(file(), nom);
    // A refused name raises an alert tied to the field, and the pop-over stays open for
    // correction.
    if (!resultat.ok) {
        champrefuse::alerte(textNewCategory_, resultat.titre, resultat.message, messagestaxes::fermer());
        return;
    }
    // The category lists are refreshed with the name ajouteRapidement returned, and only then does
    // the pop-over close.
    updateCategoriesLists(resultat.nom);
    popOver_->hide();
}
