#pragma once
// The discounts window: a percentage or an amount in euros, with a note.

#include <QWidget>

class PopOver;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DiscountsManagementWindowController : public QWidget {
    Q_OBJECT
public:
    explicit DiscountsManagementWindowController(QWidget *parent = nullptr);

    void setFile(const QString &file) { file_ = file; }
    const QString &file() const { return file_; }

    // Each time the window is shown: the list read again, its first discount chosen.
    void windowDidBecomeKey();

    void showPopOver(QObject *sender);
    void addDiscount(QObject *sender);
    void deleteDiscount(QObject *sender);
    void changeDiscount(QObject *sender);

    QComboBox *remises() const { return remises_; }
    QLabel *note() const { return note_; }
    PopOver *popOver() const { return popOver_; }
    QLineEdit *montant() const { return montant_; }
    QComboBox *unite() const { return unite_; }
    QLineEdit *nouvelleNote() const { return nouvelleNote_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refill(qint64 selectedId);

    QString file_;
    QComboBox *remises_ = nullptr;
    QLabel *note_ = nullptr;
    QPushButton *newButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    PopOver *popOver_ = nullptr;
    QLineEdit *montant_ = nullptr;
    QComboBox *unite_ = nullptr;
    QLineEdit *nouvelleNote_ = nullptr;
};
