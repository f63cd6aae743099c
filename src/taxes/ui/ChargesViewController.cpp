#include "taxes/ui/ChargesViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

ChargesViewController::ChargesViewController(QWidget *parent) : StandInScreen(QStringLiteral("Frais"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Liste"), QStringLiteral("Statistiques"), QStringLiteral("Graphiques")});
    category_ = outlet<QComboBox>("category");
    sortedCategory_ = outlet<QComboBox>("sortedCategory");
    periodFrom_ = outlet<QDateEdit>("periodFrom");
    periodTo_ = outlet<QDateEdit>("periodTo");
    categoriesButton_ = outlet<QPushButton>("categoriesButton");
    leftView_ = outlet<QWidget>("leftView");
}

void ChargesViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    closeForm();
}

void ChargesViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom_->selectedSegment() == 0);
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
