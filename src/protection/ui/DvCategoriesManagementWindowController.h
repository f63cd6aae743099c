#pragma once
// The neighbouring-rights categories: list, add, relabel and delete them.
// Deleting a category that entries use deletes those entries too, once the
// user agrees. After each change the screen that opened the window is told
// through dvTabProtocol. Made once by that screen and kept.

#include <QString>
#include <QWidget>

class dvTabProtocol;
class LignesModel;
class QCloseEvent;
class PopOverPanel;
class QLineEdit;
class QPushButton;
class QTableView;

class DvCategoriesManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit DvCategoriesManagementWindowController(QWidget *parent = nullptr);

    void setFile(const QString &file) { file_ = file; }
    const QString &file() const { return file_; }
    void setDelegate(dvTabProtocol *delegate) { delegate_ = delegate; }

    void listItems();
    int categoriesCounter() const;
    int categoryCounterWithId(int id) const;
    void showPopOver(QPushButton *sender);
    void save();
    void deleteSelectedItems();

    QTableView *list() const { return list_; }
    LignesModel *model() const { return model_; }
    PopOverPanel *addPopOver() const { return addPopOver_; }
    QLineEdit *category() const { return category_; }
    QPushButton *saveButton() const { return saveButton_; }
    QPushButton *nwButton() const { return nwButton_; }
    QPushButton *editButton() const { return editButton_; }
    QPushButton *deleteButton() const { return deleteButton_; }
    const QString &etatEditionDonnees() const { return etat_; }
    int idSelectedLine() const { return idSelectedLine_; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void selectionChanged();

    QString file_;
    dvTabProtocol *delegate_ = nullptr;
    QString etat_;
    int idSelectedLine_ = 0;

    LignesModel *model_ = nullptr;
    QTableView *list_ = nullptr;
    PopOverPanel *addPopOver_ = nullptr;
    QLineEdit *category_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *nwButton_ = nullptr;
    QPushButton *editButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
};
