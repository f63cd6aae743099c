#pragma once
// The expenses screen (stand-in until the screen itself is built): the
// interface the main window controller drives.

#include "kit/StandInScreen.h"

class controllerProtocol;
class filesProtocol;
class pdfProtocol;
class QComboBox;
class QDateEdit;
class QPushButton;
class SegmentedControl;

class ChargesViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ChargesViewController(QWidget *parent = nullptr);

    void openDB() { note("openDB"); }
    void setDelegate(pdfProtocol *delegate) { delegate_ = delegate; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    void cancelEditionMode();
    // 0 list, 1 statistics, 2 charts.
    void switchBottomViews(QObject *sender);
    void toggleRightView(QObject *sender);
    void listItems();
    void listByCategoryAndEmployer();

    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    QComboBox *category() const { return category_; }
    QComboBox *sortedCategory() const { return sortedCategory_; }
    QDateEdit *periodFrom() const { return periodFrom_; }
    QDateEdit *periodTo() const { return periodTo_; }
    QPushButton *categoriesButton() const { return categoriesButton_; }
    QWidget *leftView() const { return leftView_; }

private:
    pdfProtocol *delegate_ = nullptr;
    filesProtocol *delegateFiles_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
    QComboBox *category_ = nullptr;
    QComboBox *sortedCategory_ = nullptr;
    QDateEdit *periodFrom_ = nullptr;
    QDateEdit *periodTo_ = nullptr;
    QPushButton *categoriesButton_ = nullptr;
    QWidget *leftView_ = nullptr;
};
