#pragma once
// The neighbouring-rights screen (stand-in until the screen itself is built):
// the interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class QComboBox;
class QLineEdit;
class SegmentedControl;

class DroitsVoisinsViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit DroitsVoisinsViewController(QWidget *parent = nullptr);

    void cancelEditionMode();
    // 0 entries, 1 totals per society, 2 pie chart.
    void switchBottomViews(QObject *sender);
    void toggleRightView(QObject *sender);
    // Empties the pop-up and, with a dossier open, fills it with the society
    // names in alphabetical order and selects the first.
    void fillOrganisms(QComboBox *popUp);
    void fillCategories(QComboBox *popUp);
    void listItems();
    void stats();

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *organization() const { return organization_; }
    QComboBox *sortedOrganization() const { return sortedOrganization_; }
    QComboBox *category() const { return category_; }
    QLineEdit *totalAmount() const { return totalAmount_; }

private:
    void fill(QComboBox *popUp, const QString &query);

    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *organization_ = nullptr;
    QComboBox *sortedOrganization_ = nullptr;
    QComboBox *category_ = nullptr;
    QLineEdit *totalAmount_ = nullptr;
};
