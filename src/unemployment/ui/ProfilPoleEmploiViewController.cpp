/*
 * Builds the agency form and, when file_ is set before loadView, fills it from the profile read
 * from that file. Typing in a field greys its text and marks it as being edited; when editing
 * ends, the colour is restored and only that field is written back through a Profil opened on
 * file_, with an alert if it is refused. The rate pop-up and the renunciation switch are kept in
 * step: the switch is on exactly when the shown rate reads "0". commitEditing and openPeWebsite
 * write any pending field before leaving. With an empty file_, nothing is read or written.
 */
#include "unemployment/ui/ProfilPoleEmploiViewController.h"

#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Presenter.h"
#include "base/Profil.h"
#include "base/Ruvedovazavu.h"
#include "datafile/NombresFinis.h"
#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/ChampRefuse.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "rules/TablesLegales.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared title for this pane's alerts and for the refusals raised by champrefuse when leaving a
// field.
const QString titreDesAlertes = QStringLiteral("Mise à jour du profil");

// Marks a field whose typed text is not yet written; finEdition puts the normal colour back.
QColor couleurEnEdition() { return QColor(0x80, 0x80, 0x80); }

// Only the Text role of the field's own palette changes, so other colours stay as they were.
void colore(QLineEdit *champ, const QColor &couleur)
{
    QPalette palette = champ->palette();
    palette.setColor(QPalette::Text, couleur);
    champ->setPalette(palette);
}

// A change the dossier refused: why, as the user is told.
QString echecModification(const QString &path)
{
    return messagesdossier::echecEcriture(
        path, QStringLiteral("La modification n'a pas pu être enregistrée dans le fichier de travail."));
}

} // namespace

ProfilPoleEmploiViewController::ProfilPoleEmploiViewController(QWidget *parent) : ToolbarPane(parent)
{
    setObjectName(QStringLiteral("ProfilPoleEmploiViewController"));
}

ProfilPoleEmploiViewController::~ProfilPoleEmploiViewController()
{
    // A field that has the keyboard ends its editing as the window goes away,
    // when this pane is already half destroyed.
    for (QLineEdit *champ : {PeId_, PePassword_, allocation_, SRJ_}) {
        // A pane whose loadView never ran still has null fields here.
        if (champ)
            champ->disconnect(this);
    }
}

void ProfilPoleEmploiViewController::loadView()
{
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(24, 20, 24, 20);
    racine->setSpacing(14);
    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formulaire->setHorizontalSpacing(14);
    formulaire->setVerticalSpacing(10);
    // Only textEdited marks a field as being edited, and it fires on user typing, not on setText.
    // So filling the fields below saves nothing.
    auto champ = [this](const char *nom, bool masque) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(nom));
        if (masque)
            edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { debutEdition(edit); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { finEdition(edit); });
        return edit;
    };
    PeId_ = champ("PeId", false);
    PePassword_ = champ("PePassword", true);
    allocation_ = champ("allocation", false);
    SRJ_ = champ("SRJ", false);
    SrjLabel_ = new QLabel(QStringLiteral("Salaire de référence journalier (€)"), this);
    formulaire->addRow(QStringLiteral("Identifiant"), PeId_);
    formulaire->addRow(QStringLiteral("Mot de passe"), PePassword_);
    formulaire->addRow(QStringLiteral("Allocation journalière (€)"), allocation_);
    formulaire->addRow(SrjLabel_, SRJ_);
    fall_ = new QComboBox(this);
    fall_->setObjectName(QStringLiteral("fall"));
    auto *abattement = new QHBoxLayout;
    abattement->addWidget(fall_);
    abattement->addWidget(new QLabel(QStringLiteral("%"), this));
    abattement->addSpacing(16);
    isFallRenunciation_ = new RVSwitch(this);
    isFallRenunciation_->setObjectName(QStringLiteral("isFallRenunciation"));
    abattement->addWidget(isFallRenunciation_);
    abattement->addWidget(new QLabel(QStringLiteral("Renoncer à l'abattement"), this));
    abattement->addStretch(1);
    formulaire->addRow(QStringLiteral("Abattement pour frais professionnels"), abattement);
    racine->addLayout(formulaire);
    auto *site = new QHBoxLayout;
    site->addStretch(1);
    PeWebSite_ = new QPushButton(QStringLiteral("Ouvrir le site de Pôle Emploi…"), this);
    PeWebSite_->setObjectName(QStringLiteral("PeWebSite"));
    site->addWidget(PeWebSite_);
    racine->addLayout(site);
    racine->addStretch(1);

    connect(fall_, &QComboBox::activated, this, [this] { saveFall(); });
    connect(isFallRenunciation_, &RVSwitch::action, this, [this] { fallRenunciation(); });
    connect(PeWebSite_, &QPushButton::clicked, this, [this] { openPeWebsite(); });

    // The controls are already built and connected; without a dossier they stay empty.
    if (file_.isEmpty())
        return;
    ComboBoxPopUp taux(fall_);
    Functions::rempliListeAbattements(taux, file_);
    const auto profil = Profil::initDepuisLaTableV4(file_);
    PeId_->setText(profil->identifiantPoleEmploi());
    PePassword_->setText(profil->pePassword());
    allocation_->setText(Functions::nombre(profil->tauxValide(), 2));
    SRJ_->setText(Functions::nombre(profil->srjValide(), 2));
    const QDate ouverture = profil->retrouveDateOuvertureDroitsUtilisateur();
    // The reference wage is shown only for an opening date that is valid and earlier than
    // regles::bascule2007(). A missing date hides it.
    const bool srj = ouverture.isValid() && ouverture < regles::bascule2007();
    SrjLabel_->setVisible(srj);
    SRJ_->setVisible(srj);
    // If the stored label is not in the list, findText gives -1 and the pop-up shows no rate. The
    // switch then reads off, since "" is not "0".
    fall_->setCurrentIndex(fall_->findText(profil->abattementLibelle()));
    renonciationSelonLeTaux();
}

void ProfilPoleEmploiViewController::renonciationSelonLeTaux()
{
    isFallRenunciation_->setOn(fall_->currentText() == QLatin1String("0"));
}

void ProfilPoleEmploiViewController::alerte(const QString &message, bool information)
{
    Functions::alerteAvecTitre(titreDesAlertes, message, QStringLiteral("Fermer"), QString(),
                               information ? Presenter::Informational : Presenter::Warning, window());
}

void ProfilPoleEmploiViewController::debutEdition(QLineEdit *champ)
{
    enEdition_ = champ;
    colore(champ, couleurEnEdition());
}

void ProfilPoleEmploiViewController::finEdition(QLineEdit *champ)
{
    // Reached on every editingFinished, including focus passing through a field that was not typed
    // in; such a field is not written. enEdition_ is cleared before saving, so a focus loss caused
    // by the alert below cannot save the same field twice.
    if (enEdition_ != champ)
        return;
    enEdition_ = nullptr;
    // Without a dossier the grey stays and nothing is saved.
    if (file_.isEmpty())
        return;
    colore(champ, Ruvedovazavu::isDarkMode() ? QColor(Qt::white) : QColor(Qt::black));
    enregistre(champ);
}

bool ProfilPoleEmploiViewController::enregistre(QLineEdit *champ)
{
    Profil profil(file_);
    if (champ == PeId_) {
        const bool ecrit = profil.savePeId(champ->text());
        if (!ecrit)
            alerte(echecModification(file_));
        return ecrit;
    }
    if (champ == PePassword_) {
        // A refused password is reported as session-only, and informational, when the credential
        // store is unavailable. Otherwise it is reported as a write failure.
        if (profil.savePePassword(champ->text()))
            return true;
        if (!Profil::credentialStoreAvailable())
            alerte(QStringLiteral("Le trousseau de clés du système n'est pas disponible : ce mot de passe est conservé "
                                  "pour cette session seulement."),
                   true);
        else
            alerte(echecModification(file_));
        return false;
    }
    const bool estAllocation = champ == allocation_;
    const QString nom =
        estAllocation ? QStringLiteral("Allocation journalière") : QStringLiteral("Salaire de référence journalier");
    QString message;
    // An unreadable entry gives no amount and a message. For the allowance, a readable amount is
    // then checked against fichiers::allocationMaximale, and that result replaces the message.
    const std::optional<double> montant = Functions::lisMontantSaisi(champ->text(), nom, &message);
    // An allowance the dossier would not open with.
    if (montant && estAllocation)
        message = fichiers::refusHorsBornes(nom, *montant, fichiers::allocationMaximale);
    // Any message rejects the entry, so nothing is written and the field's text stays as typed.
    if (!montant || !message.isEmpty()) {
        champrefuse::alerteEnSortant(champ, titreDesAlertes, message);
        return false;
    }
    const bool ecrit = estAllocation ? profil.savePeAllocation(*montant) : profil.savePeSRJ(*montant);
    if (!ecrit)
        alerte(echecModification(file_));
    return ecrit;
}

void ProfilPoleEmploiViewController::commitEditing()
{
    // Saves the field that still has typing pending, as if its editing had ended.
    if (enEdition_)
        finEdition(enEdition_);
}

void ProfilPoleEmploiViewController::saveFall()
{
    if (file_.isEmpty())
        return;
    // Ids of zero or below are not written, but the switch is still re-derived from the shown
    // text.
    const qint64 id = ComboBoxPopUp::selectedIdOf(fall_);
    if (id > 0 && !Profil(file_).saveFallId(int(id)))
        alerte(echecModification(file_));
    renonciationSelonLeTaux();
}

void ProfilPoleEmploiViewController::fallRenunciation()
{
    // Without two rates to move between, the switch changes nothing.
    if (file_.isEmpty() || fall_->count() < 2) {
        renonciationSelonLeTaux();
        return;
    }
    // The switch on selects the first entry and off the second. saveFall then re-derives the
    // switch from that entry's text, so the switch flips back when the first entry is not "0".
    fall_->setCurrentIndex(isFallRenunciation_->isOn() ? 0 : 1);
    saveFall();
}

void ProfilPoleEmploiViewController::openPeWebsite()
{
    // What is being typed reaches the dossier before the browser reads it.
    commitEditing();
    // The window is taken before the browser opens. It is closed even without a delegate, unless
    // the pane is its own window.
    QWidget *fenetre = window();
    if (delegateFiles_)
        delegateFiles_->showWebSite(QStringLiteral("poleemploi"), fenetre);
    if (fenetre && fenetre != this)
        fenetre->close();
}
