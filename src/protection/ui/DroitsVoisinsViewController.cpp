#include "protection/ui/DroitsVoisinsViewController.h"

#include "kit/controls/SegmentedControl.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "base/Sqlite.h"

#include <QComboBox>
#include <QLineEdit>

DroitsVoisinsViewController::DroitsVoisinsViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Droits Voisins"), true, parent)
{
    segments({QStringLiteral("Versements"), QStringLiteral("Totaux"), QStringLiteral("Graphique")});
    organization_ = outlet<QComboBox>("organization");
    sortedOrganization_ = outlet<QComboBox>("sortedOrganization");
    category_ = outlet<QComboBox>("category");
    totalAmount_ = outlet<QLineEdit>("totalAmount");
}

void DroitsVoisinsViewController::prepare(QObject *sender)
{
    cancelEditionMode();
    note("setFile");
    showFirstBottomPane(sender);
    fillOrganisms(organization_);
    fillOrganisms(sortedOrganization_);
    if (!hasFile()) {
        totalAmount_->setHidden(true);
        return;
    }
    totalAmount_->setHidden(false);
    restoreOrganismFilter();
    fillCategories(category_);
    listItems();
    stats();
}

void DroitsVoisinsViewController::restoreOrganismFilter()
{
    const QString key = QStringLiteral("DvSortedOrganism");
    if (settings::store().contains(key)) {
        const int index = sortedOrganization_->findText(Functions::findDvOrganismFromId(prefs::readInt(key), file()));
        if (index >= 0) {
            sortedOrganization_->setCurrentIndex(index);
            return;
        }
    }
    if (sortedOrganization_->count() == 0)
        return;
    // The default body, with the id stored and the name shown in agreement.
    int index = sortedOrganization_->findText(Functions::findDvOrganismFromId(1, file()));
    if (index < 0)
        index = 0;
    sortedOrganization_->setCurrentIndex(index);
    prefs::writeInt(key, Functions::findDvOrganismId(sortedOrganization_->itemText(index), file()));
}

void DroitsVoisinsViewController::clearScreen()
{
    for (QComboBox *popUp : {organization_, sortedOrganization_, category_})
        popUp->clear();
    totalAmount_->clear();
}

void DroitsVoisinsViewController::cancelEditionMode()
{
    note("cancelEditionMode");
    closeForm();
}

void DroitsVoisinsViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
    bottomViewChanged(bttnChoiceBottom()->selectedSegment() == 0);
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
