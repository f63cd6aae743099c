#pragma once
// The catalogue window: groups of services and their items with a price, a
// note and a per-person flag. The manager screen opens it as an ordinary
// window, the quote editor as an application-modal one.

#include <QWidget>

class PopOver;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RVSwitch;

class PerformancesManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PerformancesManagementWindowController(QWidget *parent = nullptr);

    void setFile(const QString &file) { file_ = file; }
    const QString &file() const { return file_; }

    // Each time the window is shown: the lists read again.
    void windowDidBecomeKey();

    void showNewGroupPopOver(QObject *sender);
    void showNewPerformancePopOver(QObject *sender);
    void addGroup(QObject *sender);
    void deleteGroup(QObject *sender);
    void addPerformance(QObject *sender);
    void deletePerformance(QObject *sender);
    void changeGroup(QObject *sender);
    void changePerformance(QObject *sender);

    QComboBox *groupes() const { return groupes_; }
    QComboBox *prestations() const { return prestations_; }
    QLabel *prix() const { return prix_; }
    QLabel *note() const { return note_; }
    RVSwitch *parPersonne() const { return parPersonne_; }
    PopOver *newGroupPopOver() const { return newGroupPopOver_; }
    QLineEdit *newGroupLabel() const { return newGroupLabel_; }
    PopOver *newPerformancePopOver() const { return newPerformancePopOver_; }
    QComboBox *newPerformanceGroup() const { return newPerformanceGroup_; }
    QLineEdit *newPerformanceLabel() const { return newPerformanceLabel_; }
    QLineEdit *newPerformancePrice() const { return newPerformancePrice_; }
    QLineEdit *newPerformanceNote() const { return newPerformanceNote_; }
    RVSwitch *newPerformancePerPerson() const { return newPerformancePerPerson_; }

signals:
    // The window closed: an opener waiting for it picks up the changes.
    void fermee();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refillGroups(qint64 selectedId);

    QString file_;
    QComboBox *groupes_ = nullptr;
    QComboBox *prestations_ = nullptr;
    QLabel *prix_ = nullptr;
    QLabel *note_ = nullptr;
    RVSwitch *parPersonne_ = nullptr;
    QPushButton *newGroupButton_ = nullptr;
    QPushButton *deleteGroupButton_ = nullptr;
    QPushButton *newPerformanceButton_ = nullptr;
    QPushButton *deletePerformanceButton_ = nullptr;
    PopOver *newGroupPopOver_ = nullptr;
    QLineEdit *newGroupLabel_ = nullptr;
    PopOver *newPerformancePopOver_ = nullptr;
    QComboBox *newPerformanceGroup_ = nullptr;
    QLineEdit *newPerformanceLabel_ = nullptr;
    QLineEdit *newPerformancePrice_ = nullptr;
    QLineEdit *newPerformanceNote_ = nullptr;
    RVSwitch *newPerformancePerPerson_ = nullptr;
};
