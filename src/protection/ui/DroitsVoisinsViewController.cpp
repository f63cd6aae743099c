#include "protection/ui/DroitsVoisinsViewController.h"

#include "kit/Protocols.h"
#include "kit/controls/SegmentedControl.h"
#include "base/Sqlite.h"

#include <QComboBox>
#include <QLineEdit>

DroitsVoisinsViewController::DroitsVoisinsViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Droits Voisins"), parent)
{
    bttnChoiceBottom_ = segments({QStringLiteral("Versements"), QStringLiteral("Totaux"), QStringLiteral("Graphique")});
    organization_ = outlet<QComboBox>("organization");
    sortedOrganization_ = outlet<QComboBox>("sortedOrganization");
    category_ = outlet<QComboBox>("category");
    totalAmount_ = outlet<QLineEdit>("totalAmount");
}

void DroitsVoisinsViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    closeForm();
}

void DroitsVoisinsViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom_->selectedSegment() == 0);
}

void DroitsVoisinsViewController::toggleRightView(QObject *)
{
    note("toggleRightView");
    toggleForm();
}

void DroitsVoisinsViewController::fill(QComboBox *popUp, const QString &query)
{
    if (!popUp)
        return;
    popUp->clear();
    if (file().isEmpty())
        return;
    sql::Connection db(file(), sql::OpenMode::ReadOnly);
    popUp->addItems(db.columnTexts(query));
    if (popUp->count() > 0)
        popUp->setCurrentIndex(0);
}

void DroitsVoisinsViewController::fillOrganisms(QComboBox *popUp)
{
    note("fillOrganisms");
    fill(popUp, QStringLiteral("SELECT dvo_nom FROM droitsvoisinsorganismes ORDER BY dvo_nom ASC;"));
}

void DroitsVoisinsViewController::fillCategories(QComboBox *popUp)
{
    note("fillCategories");
    fill(popUp, QStringLiteral("SELECT dvt_type FROM droitsvoisinstypes ORDER BY dvt_type ASC;"));
}

void DroitsVoisinsViewController::listItems()
{
    note("listItems");
}

void DroitsVoisinsViewController::stats()
{
    note("stats");
}
