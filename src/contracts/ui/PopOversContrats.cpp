#include "contracts/ui/PopOversContrats.h"

#include "base/Functions.h"
#include "contracts/FraisLies.h"
#include "kit/Protocols.h"
#include "kit/controls/RVSwitch.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace popovers {

void afficheSur(QFrame *panneau, QWidget *ancre)
{
    panneau->adjustSize();
    if (!ancre) {
        panneau->show();
        return;
    }
    // Above the control when there is room, as a popover on its top edge; below otherwise.
    QPoint at = ancre->mapToGlobal(QPoint(0, -panneau->height() - 2));
    if (at.y() < 0)
        at = ancre->mapToGlobal(QPoint(0, ancre->height() + 2));
    if (const QScreen *ecran = ancre->screen()) {
        const QRect zone = ecran->availableGeometry();
        at.setX(qBound(zone.left(), at.x(), qMax(zone.left(), zone.right() - panneau->width())));
    }
    panneau->move(at);
    panneau->show();
    // What the user types goes to the panel's first field.
    for (QWidget *w = panneau->nextInFocusChain(); w && w != panneau; w = w->nextInFocusChain()) {
        if (panneau->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::PopupFocusReason);
            break;
        }
    }
}

bool valideAuClavier(QFrame *panneau, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    for (QPushButton *bouton : panneau->findChildren<QPushButton *>())
        if (bouton->isDefault() && bouton->isEnabled() && bouton->isVisible()) {
            bouton->click();
            return true;
        }
    return false;
}

} // namespace popovers

namespace {

QLineEdit *champ(QWidget *parent, const char *nom)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(nom));
    field->setMinimumWidth(220);
    return field;
}

} // namespace

EmployeurRapidePopOver::EmployeurRapidePopOver(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("popOver"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 12);
    auto *titre = new QLabel(QStringLiteral("Nouvel employeur"), this);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    colonne->addWidget(titre);
    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sign_ = champ(this, "sign");
    postalAddress_ = champ(this, "postalAddress");
    zipCode_ = champ(this, "zipCode");
    town_ = champ(this, "town");
    email_ = champ(this, "email");
    interlocutor_ = champ(this, "interlocutor");
    phone_ = champ(this, "phone");
    fax_ = champ(this, "fax");
    isConventionne_ = new RVSwitch(this);
    isConventionne_->setObjectName(QStringLiteral("isConventionne"));
    isConventionne_->setOn(true);
    formulaire->addRow(QStringLiteral("Nom :"), sign_);
    formulaire->addRow(QStringLiteral("Adresse :"), postalAddress_);
    formulaire->addRow(QStringLiteral("Code postal :"), zipCode_);
    formulaire->addRow(QStringLiteral("Commune :"), town_);
    formulaire->addRow(QStringLiteral("E-mail :"), email_);
    formulaire->addRow(QStringLiteral("Interlocuteur :"), interlocutor_);
    formulaire->addRow(QStringLiteral("Téléphone :"), phone_);
    formulaire->addRow(QStringLiteral("Fax :"), fax_);
    formulaire->addRow(QStringLiteral("Conventionné :"), isConventionne_);
    colonne->addLayout(formulaire);
    enregistrer_ = new QPushButton(QStringLiteral("Ajouter"), this);
    enregistrer_->setObjectName(QStringLiteral("saveNewEmployer"));
    enregistrer_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(enregistrer_);
    colonne->addLayout(bas);
}

void EmployeurRapidePopOver::keyPressEvent(QKeyEvent *event)
{
    if (!popovers::valideAuClavier(this, event))
        QFrame::keyPressEvent(event);
}

void EmployeurRapidePopOver::vide()
{
    for (QLineEdit *field : {sign_, postalAddress_, zipCode_, town_, email_, interlocutor_, phone_, fax_})
        field->clear();
}

ContratsNouveauFraisViewController::ContratsNouveauFraisViewController(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("popoverNouveauFrais"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setMinimumWidth(320);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 12, 16, 12);
    auto *formulaire = new QFormLayout;
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contratsPopUpFraisType_ = new QComboBox(this);
    contratsPopUpFraisType_->setObjectName(QStringLiteral("contratsPopUpFraisType"));
    contratsFraisMontantLbl_ = new QLabel(QStringLiteral("Km :"), this);
    contratsFraisMontantLbl_->setObjectName(QStringLiteral("contratsFraisMontantLbl"));
    contratsFraisMontant_ = champ(this, "contratsFraisMontant");
    contratsFraisNote_ = champ(this, "contratsFraisNote");
    formulaire->addRow(QStringLiteral("Catégorie :"), contratsPopUpFraisType_);
    formulaire->addRow(contratsFraisMontantLbl_, contratsFraisMontant_);
    formulaire->addRow(QStringLiteral("Détails :"), contratsFraisNote_);
    colonne->addLayout(formulaire);
    ajouter_ = new QPushButton(QStringLiteral("Ajouter le frais"), this);
    ajouter_->setObjectName(QStringLiteral("ajouteFrais"));
    ajouter_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(ajouter_);
    colonne->addLayout(bas);
}

void ContratsNouveauFraisViewController::keyPressEvent(QKeyEvent *event)
{
    if (!popovers::valideAuClavier(this, event))
        QFrame::keyPressEvent(event);
}

ContratsFraisViewController::ContratsFraisViewController(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ContratsFraisViewController"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedSize(400, 260);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(10, 10, 10, 10);
    auto *titre = new QLabel(QStringLiteral("Frais non liés à un contrat"), this);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    colonne->addWidget(titre);
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Catégorie"), QStringLiteral("Montant"), QStringLiteral("Date")});
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(30);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->setColumnWidth(1, 100);
    list_->setColumnWidth(2, 90);
    list_->setShowGrid(false);
    colonne->addWidget(list_, 1);
    lier_ = new QPushButton(QStringLiteral("Lier au contrat"), this);
    lier_->setObjectName(QStringLiteral("lierFrais"));
    lier_->setDefault(true);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(lier_);
    colonne->addLayout(bas);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { selectionne(row); });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        selectionne(row);
        lierFrais();
    });
    connect(lier_, &QPushButton::clicked, this, &ContratsFraisViewController::lierFrais);
}

void ContratsFraisViewController::keyPressEvent(QKeyEvent *event)
{
    if (!popovers::valideAuClavier(this, event))
        QFrame::keyPressEvent(event);
}

void ContratsFraisViewController::listItems()
{
    datasource_ = fraislies::fraisNonLies(file_, exclus_);
    list_->setRowCount(int(datasource_.size()));
    for (int row = 0; row < datasource_.size(); ++row) {
        const FraisLie &f = datasource_.at(row);
        auto *categorie = new QTableWidgetItem(f.categorie);
        auto *montant = new QTableWidgetItem(fraislies::montantAffiche(f));
        montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *date = new QTableWidgetItem(Functions::dateAffichee(f.date));
        list_->setItem(row, 0, categorie);
        list_->setItem(row, 1, montant);
        list_->setItem(row, 2, date);
    }
    idSelectedLine_ = 0;
}

void ContratsFraisViewController::selectionne(int row)
{
    if (row >= 0 && row < datasource_.size())
        idSelectedLine_ = datasource_.at(row).id;
}

void ContratsFraisViewController::lierFrais()
{
    // No row chosen: nothing to link.
    if (idSelectedLine_ == 0 || !delegate_)
        return;
    delegate_->ajouteFraisALier(idSelectedLine_);
}
