#pragma once
// The expense categories window: lists, adds, renames and deletes the
// categories of the open dossier, then tells the expenses screen through
// chargesTabProtocol. Category 1 ("Kilométrage") and the categories in use
// are kept, and the user is told why.

#include "base/PreferenceKeys.h"

#include <QString>
#include <QWidget>

namespace taxesui {
class GrilleLignes;
} // namespace taxesui

class PopUpPanel;

class chargesTabProtocol;
class QLineEdit;
class QPushButton;

class FeesCategoryManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit FeesCategoryManagementWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The expenses screen, told to refill its category lists after a change.
    chargesTabProtocol *delegate() const { return delegate_; }
    void setDelegate(chargesTabProtocol *delegate) { delegate_ = delegate; }

    void listItems();
    // From nwButton (a new category) or modifButton (the selected one's new name).
    void showPopOver(QObject *sender);
    void save(QObject *sender);
    void deleteSelectedItems(QObject *sender);
    void cancelEditionMode();

    taxesui::GrilleLignes *list() const { return list_; }
    PopUpPanel *addPopOver() const { return addPopOver_; }
    QLineEdit *category() const { return category_; }
    QPushButton *nwButton() const { return nwButton_; }
    QPushButton *modifButton() const { return modifButton_; }
    QPushButton *delSelectedButton() const { return delSelectedButton_; }
    const QString &etatEditionDonnees() const { return etatEditionDonnees_; }
    int idSelectedLine() const { return idSelectedLine_; }

protected:
    bool event(QEvent *event) override;

private:
    void selectionChanged();
    void sortRows(const prefs::SortDescriptors &tri);

    QString file_;
    chargesTabProtocol *delegate_ = nullptr;
    QString etatEditionDonnees_;
    int idSelectedLine_ = 0;
    taxesui::GrilleLignes *list_ = nullptr;
    PopUpPanel *addPopOver_ = nullptr;
    QLineEdit *category_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *nwButton_ = nullptr;
    QPushButton *modifButton_ = nullptr;
    QPushButton *delSelectedButton_ = nullptr;
};
