#pragma once
// The header of an entry form: "Nouveau" on Functions::headerColorForNew while
// a record is added (edit state "ajout"), "Modification" on
// Functions::headerColorForUpdate while one is modified ("modif"), and
// nothing on Functions::headerColor otherwise ("", the form closed).
//
//   header_ = new FormHeader(formPane);
//   header_->setEditState(FormHeader::Ajout);   // the add button opened the form

#include <QFrame>
#include <QString>

class QLabel;

class FormHeader : public QFrame {
    Q_OBJECT
public:
    static inline const QString Ajout = QStringLiteral("ajout");
    static inline const QString Modif = QStringLiteral("modif");

    explicit FormHeader(QWidget *parent = nullptr);

    // "ajout", "modif" or "" (another text reads as "").
    void setEditState(const QString &state);
    const QString &editState() const { return state_; }
    QString text() const;
    QColor colour() const;
    QLabel *label() const { return label_; }

private:
    QString state_;
    QLabel *label_ = nullptr;
};
