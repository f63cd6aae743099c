#include "protection/ui/SecuriteSocialeViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <QComboBox>

SecuriteSocialeViewController::SecuriteSocialeViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Sécurité Sociale"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Périodes"), QStringLiteral("Droits")});
    type_ = outlet<QComboBox>("type");
    sortedType_ = outlet<QComboBox>("sortedType");
}

void SecuriteSocialeViewController::listItems(const QString &)
{
    note("listItems");
}

void SecuriteSocialeViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    closeForm();
}

void SecuriteSocialeViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom_->selectedSegment() == 0);
}

void SecuriteSocialeViewController::periodHasChanged(QObject *)
{
    note("periodHasChanged");
}

void SecuriteSocialeViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    toggleForm();
}
