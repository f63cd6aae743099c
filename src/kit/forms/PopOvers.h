#pragma once
// The two kinds of popover the screens use, both anchored on the control that
// opened them, on its upper edge (under it when there is no room above). Both
// take the keyboard as a dialog does: shown with their first field ready for
// typing, Return or Enter presses their default button, Escape closes them.
// So a field of theirs needs no Return handling of its own (it would save twice).
//
// - PopUpPanel, a transient window: a click anywhere else closes it; an alert
//   about its values closes it only while the alert is shown.
//
//     popOver_ = new PopUpPanel(this);
//     ... its own layout ...
//     popOver_->ouvreSur(addCategoryButton_);
//
// - PopOverPanel, a form laid over its window: it stays open while an alert
//   about its values is shown, and closes when it is validated, cancelled or
//   Escape is pressed.
//
//     addPopOver_ = new PopOverPanel(this, QStringLiteral("Nouvelle remise"));
//     addPopOver_->form()->addRow(QStringLiteral("Libellé :"), libelle_);
//     connect(addPopOver_->addValidation(QStringLiteral("Ajouter")), &QPushButton::clicked, ...);
//     addPopOver_->ouvreSur(nwButton_);

#include <QFrame>
#include <QPointer>

#include <functional>

// A form that is neither a dialog nor one of the panels below (a screen's side
// form, an auxiliary window) gets the same keyboard: Return or Enter in one of
// its fields presses the focused button, else its default one.
//
//     returnPressesDefaultButton(formPane_);
void returnPressesDefaultButton(QWidget *form);

class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PopUpPanel : public QFrame {
    Q_OBJECT
public:
    explicit PopUpPanel(QWidget *parent = nullptr);
    // Shown against the anchor, kept on its screen, its first field focused;
    // at the cursor when there is no anchor.
    void ouvreSur(QWidget *anchor);
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool attendLAlerte();

    // The modal alert that closed the panel, after which it comes back where
    // it was opened.
    QPointer<QWidget> alerte_;
    // The field the keyboard was in: the one the alert is most often about.
    QPointer<QWidget> champ_;
    bool rouvrir_ = false;
    QPoint ouvertA_;
};

class PopOverPanel : public QFrame {
    Q_OBJECT
public:
    // The buttons of the panel: a plain push button unless the screen's look
    // wants its own (primary: the validating, default one).
    using ButtonMaker = std::function<QPushButton *(const QString &title, bool primary, QWidget *parent)>;

    // A title, when given, heads the panel in bold.
    explicit PopOverPanel(QWidget *window, const QString &title = QString(), ButtonMaker makeButton = {});

    // The panel's column: the title, the form, the buttons row.
    QVBoxLayout *content() const { return content_; }
    QFormLayout *form() const { return form_; }
    QHBoxLayout *buttons() const { return buttons_; }
    QPushButton *cancelButton() const { return cancel_; }
    // The default button, on the right of the buttons row.
    QPushButton *addValidation(const QString &title);

    // Shown against the anchor inside the window, its first field focused.
    void ouvreSur(QWidget *anchor);
    void ferme() { hide(); }

signals:
    void fermee();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Tab and Maj+Tab go round the panel's own controls, as in a dialog: the
    // window's controls under it are out of sight.
    bool focusNextPrevChild(bool next) override;

private:
    ButtonMaker makeButton_;
    // Where the keyboard was when the panel opened, given back when it closes.
    QPointer<QWidget> retour_;
    QVBoxLayout *content_ = nullptr;
    QFormLayout *form_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QPushButton *cancel_ = nullptr;
};
