#pragma once
// The neighbouring-rights screen (stand-in until the screen itself is built):
// the interface the main window controller drives. Each showing leaves any
// edit, fills the bodies and categories of the dossier, restores the body
// filter (the stored one, else the first body, stored) and lists.

#include "kit/StandInScreen.h"

class QComboBox;
class QLineEdit;

class DroitsVoisinsViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit DroitsVoisinsViewController(QWidget *parent = nullptr);

    void cancelEditionMode();
    // 0 entries, 1 totals per society, 2 pie chart.
    void switchBottomViews(QObject *sender) override;
    void toggleRightView(QObject *sender);
    void addEverything(QObject *sender) override { toggleRightView(sender); }
    // Empties the pop-up and, with a dossier open, fills it with the society
    // names in alphabetical order and selects the first.
    void fillOrganisms(QComboBox *popUp);
    void fillCategories(QComboBox *popUp);
    void listItems();
    void stats();

    QComboBox *organization() const { return organization_; }
    QComboBox *sortedOrganization() const { return sortedOrganization_; }
    QComboBox *category() const { return category_; }
    QLineEdit *totalAmount() const { return totalAmount_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    void fill(QComboBox *popUp, const QString &query);
    // The body filter: the stored body, else the first body, whose id is stored.
    void restoreOrganismFilter();

    QComboBox *organization_ = nullptr;
    QComboBox *sortedOrganization_ = nullptr;
    QComboBox *category_ = nullptr;
    QLineEdit *totalAmount_ = nullptr;
};
