#pragma once
// The expenses screen (stand-in until the screen itself is built): the
// interface the main window controller drives. Each showing leaves any edit,
// fills the category pop-ups and the remembered period of the dossier, and
// lists the expenses.

#include "kit/StandInScreen.h"

class QComboBox;
class QDateEdit;
class QPushButton;

class ChargesViewController : public StandInScreen {
    Q_OBJECT
public:
    explicit ChargesViewController(QWidget *parent = nullptr);

    void openDB() { note("openDB"); }
    void cancelEditionMode();
    // 0 list, 1 statistics, 2 charts.
    void switchBottomViews(QObject *sender) override;
    void toggleRightView(QObject *sender);
    void listItems();
    void listByCategoryAndEmployer();

    void addEverything(QObject *sender) override { toggleRightView(sender); }
    // The categories button shows only while the left area is wider than 700 points.
    void windowDidEndLiveResize() override;

    QComboBox *category() const { return category_; }
    QComboBox *sortedCategory() const { return sortedCategory_; }
    QDateEdit *periodFrom() const { return periodFrom_; }
    QDateEdit *periodTo() const { return periodTo_; }
    QPushButton *categoriesButton() const { return categoriesButton_; }
    QWidget *leftView() const { return leftView_; }

protected:
    void prepare(QObject *sender) override;
    void clearScreen() override;

private:
    QComboBox *category_ = nullptr;
    QComboBox *sortedCategory_ = nullptr;
    QDateEdit *periodFrom_ = nullptr;
    QDateEdit *periodTo_ = nullptr;
    QPushButton *categoriesButton_ = nullptr;
    QWidget *leftView_ = nullptr;
};
