#include "protection/ui/SecuriteSocialeViewController.h"

#include "base/Sqlite.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"

#include <QComboBox>

SecuriteSocialeViewController::SecuriteSocialeViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Sécurité Sociale"), true, parent)
{
    segments({QStringLiteral("Périodes"), QStringLiteral("Droits")});
    type_ = outlet<QComboBox>("type");
    sortedType_ = outlet<QComboBox>("sortedType");
}

void SecuriteSocialeViewController::prepare(QObject *sender)
{
    note("setFile");
    listItems(QStringLiteral(""));
    cancelEditionMode();
    showFirstBottomPane(sender);
    type_->clear();
    sortedType_->clear();
    if (!hasFile())
        return;
    // The period kinds, in table order.
    sql::Connection db(file(), sql::OpenMode::ReadOnly);
    const QStringList types =
        db.columnTexts(QStringLiteral("SELECT sst_type FROM securitesocialetypes ORDER BY sst_id;"));
    type_->addItems(types);
    sortedType_->addItems(types);
    periodHasChanged(sender);
}

void SecuriteSocialeViewController::clearScreen()
{
    type_->clear();
    sortedType_->clear();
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
    bottomViewChanged(bttnChoiceBottom()->selectedSegment() == 0);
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
