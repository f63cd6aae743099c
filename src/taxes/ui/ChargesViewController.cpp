#include "taxes/ui/ChargesViewController.h"

#include "base/FraisTypes.h"
#include "base/Functions.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

ChargesViewController::ChargesViewController(QWidget *parent) : StandInScreen(QStringLiteral("Frais"), true, parent)
{
    segments({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    category_ = outlet<QComboBox>("category");
    sortedCategory_ = outlet<QComboBox>("sortedCategory");
    periodFrom_ = outlet<QDateEdit>("periodFrom");
    periodTo_ = outlet<QDateEdit>("periodTo");
    categoriesButton_ = outlet<QPushButton>("categoriesButton");
    leftView_ = outlet<QWidget>("leftView");
}

void ChargesViewController::prepare(QObject *sender)
{
    cancelEditionMode();
    note("setFile");
    openDB();
    showFirstBottomPane(sender);
    category_->clear();
    sortedCategory_->clear();
    if (hasFile()) {
        const QStringList categories = FraisTypes(file()).tousLesTypesDeFrais().value_or(QStringList());
        category_->addItems(categories);
        sortedCategory_->addItems(categories);
        const QDate debut = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), file());
        const QDate fin = Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_fin"), file());
        periodFrom_->setDate(debut.isValid() ? debut : today());
        periodTo_->setDate(fin.isValid() ? fin : today());
    } else {
        periodFrom_->setDate(today());
        periodTo_->setDate(today());
    }
    listItems();
    listByCategoryAndEmployer();
}

void ChargesViewController::clearScreen()
{
    category_->clear();
    sortedCategory_->clear();
}

void ChargesViewController::windowDidEndLiveResize()
{
    categoriesButton_->setHidden(leftView_->width() <= 700);
}

void ChargesViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    closeForm();
}

void ChargesViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom()->selectedSegment() == 0);
}

void ChargesViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    toggleForm();
}

void ChargesViewController::listItems()
{
    note("listItems");
}

void ChargesViewController::listByCategoryAndEmployer()
{
    note("listByCategoryAndEmployer");
}
