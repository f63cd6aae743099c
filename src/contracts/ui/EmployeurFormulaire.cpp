/*
 * Builds the employer form: a header, a two-tab widget, and a save button below it. The first tab
 * is a scrolling form of the employer's fields, and the second is a map tab that starts empty.
 * remplitDepuis fills the fields, while videCoordonnees and prendLesValeursDUnNouvelEmployeur
 * reset them. fiche reads them back into a FicheEmployeur, and valeurs takes a snapshot of them
 * for comparison. The map view is created only through carte(). Button clicks and showing the map
 * tab are forwarded only as signals, and the form itself writes nothing.
 */
#include "contracts/ui/EmployeurFormulaire.h"

#include "kit/controls/ColorWell.h"
#include "contracts/ui/VueCarte.h"
#include "kit/forms/FormHeader.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "kit/forms/PopOvers.h"
#include "kit/forms/SaisieEnCours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every text field of the form comes from here, so each one has an object name and no clear
// button.
QLineEdit *champ(QWidget *parent, const QString &nom)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(nom);
    field->setClearButtonEnabled(false);
    return field;
}

// The returned label is added as a full-width row and acts as a group heading. PlainText keeps the
// title from being read as rich text, and the top margin of 10 separates it from the previous
// group.
QLabel *section(const QString &titre, QWidget *parent)
{
    auto *label = new QLabel(titre, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setContentsMargins(0, 10, 0, 2);
    return label;
}

} // namespace

EmployeurFormulaire::EmployeurFormulaire(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("employeurFormulaire"));
    // The width is fixed at Largeur (399), so the pane never widens with its content.
    setFixedWidth(Largeur);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 8);
    colonne->setSpacing(6);

    panelHeader_ = new FormHeader(this);
    colonne->addWidget(panelHeader_);

    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(true);
    // The form sits in a scroll area so a long form scrolls vertically. Horizontal scrolling is
    // off because the width is fixed, and widgetResizable lets the document follow the viewport
    // width.
    rightScrollView_ = new QScrollArea(tabs_);
    rightScrollView_->setWidgetResizable(true);
    rightScrollView_->setFrameShape(QFrame::NoFrame);
    rightScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *document = new QWidget(rightScrollView_);
    auto *formulaire = new QFormLayout(document);
    formulaire->setContentsMargins(14, 6, 14, 10);
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // AllNonFixedFieldsGrow stretches the line edits and pop-ups to the full field column.
    formulaire->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    formulaire->setVerticalSpacing(6);

    employeursNom_ = champ(document, QStringLiteral("employeursNom"));
    employeursAdresse_ = champ(document, QStringLiteral("employeursAdresse"));
    employeursCodePostal_ = champ(document, QStringLiteral("employeursCodePostal"));
    employeursCommune_ = champ(document, QStringLiteral("employeursCommune"));
    employeursInterlocuteur_ = champ(document, QStringLiteral("employeursInterlocuteur"));
    employeursEmail_ = champ(document, QStringLiteral("employeursEmail"));
    employeursTelephone_ = champ(document, QStringLiteral("employeursTelephone"));
    employeursFax_ = champ(document, QStringLiteral("employeursFax"));
    siret_ = champ(document, QStringLiteral("siret"));
    licenceSpectacle_ = champ(document, QStringLiteral("licenceSpectacle"));
    employeursAPE_ = champ(document, QStringLiteral("employeursAPE"));
    numeroGUSO_ = champ(document, QStringLiteral("numeroGUSO"));
    isGUSO_ = new QCheckBox(QStringLiteral("Déclare ses artistes au GUSO"), document);
    employeursConventionne_ = new QCheckBox(QStringLiteral("Employeur conventionné"), document);
    qualite_ = new QComboBox(document);
    qualite_->setObjectName(QStringLiteral("qualite"));
    couleur_ = new ColorWell(document);
    employeursAssocierContrat_ = new QCheckBox(QStringLiteral("Associer un modèle de contrat"), document);
    employeursPopUpContratModele_ = new QComboBox(document);
    employeursPopUpContratModele_->setObjectName(QStringLiteral("employeursPopUpContratModele"));
    // The template pop-up starts disabled. remplitDepuis enables it when the row has a template,
    // and both reset paths disable it again.
    employeursPopUpContratModele_->setEnabled(false);
    boutonModeles_ = new QPushButton(QStringLiteral("Gérer les modèles..."), document);

    formulaire->addRow(section(QStringLiteral("Établissement"), document));
    formulaire->addRow(QStringLiteral("Enseigne :"), employeursNom_);
    formulaire->addRow(QStringLiteral("Adresse :"), employeursAdresse_);
    formulaire->addRow(QStringLiteral("Code postal :"), employeursCodePostal_);
    formulaire->addRow(QStringLiteral("Commune :"), employeursCommune_);
    boutonCarte_ = new QPushButton(QStringLiteral("Afficher sur la carte"), document);
    // An empty label places the button in the field column, aligned with the fields above it.
    formulaire->addRow(QString(), boutonCarte_);
    formulaire->addRow(section(QStringLiteral("Contact"), document));
    formulaire->addRow(QStringLiteral("Interlocuteur :"), employeursInterlocuteur_);
    formulaire->addRow(QStringLiteral("E-mail :"), employeursEmail_);
    formulaire->addRow(QStringLiteral("Téléphone :"), employeursTelephone_);
    formulaire->addRow(QStringLiteral("Fax :"), employeursFax_);
    formulaire->addRow(section(QStringLiteral("Identifiants"), document));
    formulaire->addRow(QStringLiteral("SIRET :"), siret_);
    formulaire->addRow(QStringLiteral("Licence :"), licenceSpectacle_);
    formulaire->addRow(QStringLiteral("Code APE :"), employeursAPE_);
    formulaire->addRow(QString(), isGUSO_);
    formulaire->addRow(QStringLiteral("N° GUSO :"), numeroGUSO_);
    formulaire->addRow(section(QStringLiteral("Statut"), document));
    formulaire->addRow(QStringLiteral("Qualité :"), qualite_);
    formulaire->addRow(QString(), employeursConventionne_);
    formulaire->addRow(QStringLiteral("Couleur :"), couleur_);
    formulaire->addRow(section(QStringLiteral("Modèle de contrat"), document));
    formulaire->addRow(QString(), employeursAssocierContrat_);
    formulaire->addRow(QStringLiteral("Modèle :"), employeursPopUpContratModele_);
    formulaire->addRow(QString(), boutonModeles_);
    // The document becomes the scroll area's content, and the scroll area is added first, so
    // "Fiche" is tab index 0.
    rightScrollView_->setWidget(document);
    tabs_->addTab(rightScrollView_, QStringLiteral("Fiche"));

    // The map tab starts as an empty page with zero margins. carte() adds the VueCarte to its
    // layout on first use.
    ongletCarte_ = new QWidget(tabs_);
    dispositionCarte_ = new QVBoxLayout(ongletCarte_);
    dispositionCarte_->setContentsMargins(0, 0, 0, 0);
    // This tab is added second, so its index is 1, which is the OngletCarte value checked by the
    // currentChanged handler below.
    tabs_->addTab(ongletCarte_, QStringLiteral("Carte"));
    // A stretch factor of 1 gives the tabs all spare height, so the header and the button row keep
    // their natural height.
    colonne->addWidget(tabs_, 1);

    employeursBttnValider_ = new QPushButton(QStringLiteral("Enregistrer"), this);
    employeursBttnValider_->setObjectName(QStringLiteral("employeursBttnValider"));
    // This is marked as the default button, and returnPressesDefaultButton is then applied to the
    // whole form.
    employeursBttnValider_->setDefault(true);
    returnPressesDefaultButton(this);
    auto *bas = new QHBoxLayout;
    bas->setContentsMargins(14, 0, 14, 0);
    // The stretch pushes the save button to the right edge.
    bas->addStretch(1);
    bas->addWidget(employeursBttnValider_);
    colonne->addLayout(bas);

    // Only the step from Nom to Adresse is set explicitly; the rest of the focus chain follows the
    // creation order above.
    setTabOrder(employeursNom_, employeursAdresse_);
    connect(employeursBttnValider_, &QPushButton::clicked, this, &EmployeurFormulaire::enregistrer);
    connect(employeursAssocierContrat_, &QCheckBox::clicked, this, &EmployeurFormulaire::associerContratClique);
    connect(boutonModeles_, &QPushButton::clicked, this, &EmployeurFormulaire::afficheFenetreContratsModeles);
    connect(boutonCarte_, &QPushButton::clicked, this, &EmployeurFormulaire::afficherSurLaCarte);
    // Only switching to index OngletCarte emits ongletCarteAffiche; returning to "Fiche" emits
    // nothing.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == OngletCarte)
            emit ongletCarteAffiche();
    });
}

VueCarte *EmployeurFormulaire::carte()
{
    // The first call creates the VueCarte inside the map tab and adds it to its layout. Later
    // calls return that same view. aUneCarte checks for it without creating it.
    if (!carte_) {
        carte_ = new VueCarte(false, ongletCarte_);
        carte_->setObjectName(QStringLiteral("webBrowser"));
        dispositionCarte_->addWidget(carte_);
    }
    return carte_;
}

void EmployeurFormulaire::remplitDepuis(const EmployerListRow &row, const QString &nomDuModele)
{
    employeursAPE_->setText(row.ape);
    employeursNom_->setText(row.enseigne);
    employeursAdresse_->setText(row.adresse);
    employeursCodePostal_->setText(row.codePostal);
    employeursCommune_->setText(row.commune);
    employeursEmail_->setText(row.email);
    employeursInterlocuteur_->setText(row.interlocuteur);
    employeursTelephone_->setText(row.telephone);
    employeursFax_->setText(row.fax);
    // Any nonzero conventionne checks the box, whereas the GUSO box below is checked only when
    // isGuso is exactly 1.
    employeursConventionne_->setChecked(row.conventionne != 0);
    couleur_->setColor(employeurs::couleurDepuisTexte(row.couleur));
    // When no item carries row.qualiteId, index -1 clears the selection instead of leaving the
    // previous employer's status selected.
    if (!ComboBoxPopUp::selectId(qualite_, row.qualiteId))
        qualite_->setCurrentIndex(-1);
    isGUSO_->setChecked(row.isGuso == 1);
    numeroGUSO_->setText(row.numeroGuso);
    siret_->setText(row.siret);
    licenceSpectacle_->setText(row.licenceSpectacle);
    // A contratModeleId of 0 means no template. The box is unchecked and the pop-up disabled, but
    // its current index is left as it was.
    if (row.contratModeleId != 0) {
        employeursAssocierContrat_->setChecked(true);
        employeursPopUpContratModele_->setEnabled(true);
        // An empty name gives -1, and findText also returns -1 when no item matches exactly, so in
        // both cases nothing is selected.
        employeursPopUpContratModele_->setCurrentIndex(
            nomDuModele.isEmpty() ? -1 : employeursPopUpContratModele_->findText(nomDuModele, Qt::MatchExactly));
    } else {
        employeursAssocierContrat_->setChecked(false);
        employeursPopUpContratModele_->setEnabled(false);
    }
}

// This clears the eight establishment and contact fields and the template box and pop-up.
// Identifiers, GUSO, approval, status and colour are reset by prendLesValeursDUnNouvelEmployeur,
// so the two calls together cover every field.
void EmployeurFormulaire::videCoordonnees()
{
    for (QLineEdit *field : {employeursNom_, employeursAdresse_, employeursCodePostal_, employeursCommune_,
                             employeursEmail_, employeursInterlocuteur_, employeursTelephone_, employeursFax_})
        field->setText(QStringLiteral(""));
    employeursAssocierContrat_->setChecked(false);
    employeursPopUpContratModele_->setCurrentIndex(-1);
    employeursPopUpContratModele_->setEnabled(false);
}

void EmployeurFormulaire::prendLesValeursDUnNouvelEmployeur(int qualiteParDefaut)
{
    for (QLineEdit *field : {siret_, licenceSpectacle_, employeursAPE_, numeroGUSO_})
        field->setText(QStringLiteral(""));
    isGUSO_->setChecked(false);
    // A new employer starts approved, with the default status (or none if that id is absent) and
    // black as its colour.
    employeursConventionne_->setChecked(true);
    if (!ComboBoxPopUp::selectId(qualite_, qualiteParDefaut))
        qualite_->setCurrentIndex(-1);
    couleur_->setColor(QColor(Qt::black));
}

QVariantList EmployeurFormulaire::valeurs() const
{
    // The order of widgets here fixes each value's position in the list, so two snapshots compare
    // only if the order stays the same. A field missing from this list is never compared.
    return saisie::valeursDe({employeursNom_, employeursAdresse_, employeursCodePostal_, employeursCommune_,
                              employeursEmail_, employeursInterlocuteur_, employeursTelephone_, employeursFax_, siret_,
                              licenceSpectacle_, employeursAPE_, isGUSO_, numeroGUSO_, employeursConventionne_,
                              qualite_, couleur_, employeursAssocierContrat_, employeursPopUpContratModele_});
}

FicheEmployeur EmployeurFormulaire::fiche() const
{
    FicheEmployeur f;
    f.nom = employeursNom_->text();
    f.adresse = employeursAdresse_->text();
    f.codePostal = employeursCodePostal_->text();
    f.commune = employeursCommune_->text();
    f.email = employeursEmail_->text();
    f.interlocuteur = employeursInterlocuteur_->text();
    f.telephone = employeursTelephone_->text();
    f.fax = employeursFax_->text();
    // When the box is unchecked, contratModeleId keeps FicheEmployeur's default. When it is
    // checked, a negative id from the pop-up is clamped, so -1 becomes 0.
    if (employeursAssocierContrat_->isChecked())
        f.contratModeleId = int(std::max<qint64>(0, ComboBoxPopUp::selectedIdOf(employeursPopUpContratModele_)));
    f.conventionne = employeursConventionne_->isChecked();
    f.siret = siret_->text();
    f.licenceSpectacle = licenceSpectacle_->text();
    // An invalid colour is saved as black, the same colour a new employer starts with.
    f.couleur = employeurs::texteDeCouleur(couleur_->color().isValid() ? couleur_->color() : QColor(Qt::black));
    f.guso = isGUSO_->isChecked();
    // The status id gets the same clamp: with no selection, a negative id becomes 0.
    f.qualiteId = int(std::max<qint64>(0, ComboBoxPopUp::selectedIdOf(qualite_)));
    f.numeroGuso = numeroGUSO_->text();
    f.ape = employeursAPE_->text();
    return f;
}
