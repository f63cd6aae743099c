#pragma once
// Small pieces the manager module's screen and windows share: buttons, grids,
// the title bar above a list, the pop-overs, and the status images of the
// quotes list.

#include <QFrame>
#include <QIcon>
#include <QString>

struct ResultatManager;

class QAbstractItemView;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace managerui {

// A flat button of the kit in one of its named styles.
QPushButton *bouton(const QString &titre, QWidget *parent, const QString &style = QStringLiteral("Default"));
// A list: whole rows selected one at a time, 30-point rows, nothing edited in
// place, never re-sorted; vertical lines as the preference says.
void prepareGrille(QAbstractItemView *vue);
// A bar holding a bold title and, on its right, the buttons of the list beneath it.
QWidget *barreDeTitre(const QString &titre, QWidget *parent, QHBoxLayout **boutons);
// Tells the user why an action was refused: the alert sheet of the alert
// helper, or the information panel of the invoiced-quote rule. Nothing for a
// result that is done or refused without a word.
void signale(const ResultatManager &resultat, QWidget *fenetre);
// The status image of the quotes list, by its name ("REDIGEE"...): a coloured tag.
QIcon imageDeStatut(const QString &nom);

} // namespace managerui

// A small form shown over its window against the control that opened it, on
// the control's upper edge: it stays open while an alert about its values is
// shown, and closes when it is validated, cancelled, or Escape is pressed.
// Return in one of its fields presses its validation button.
class PopOver : public QFrame {
    Q_OBJECT
public:
    PopOver(const QString &titre, QWidget *window);

    QFormLayout *form() const { return form_; }
    QVBoxLayout *contenu() const { return contenu_; }
    QHBoxLayout *boutons() const { return boutons_; }
    QPushButton *annuler() const { return annuler_; }
    // A button on the right of the buttons row, the default one.
    QPushButton *ajouteValidation(const QString &titre);

    void ouvreSur(QWidget *ancre);
    void ferme() { hide(); }

signals:
    void fermee();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVBoxLayout *contenu_ = nullptr;
    QFormLayout *form_ = nullptr;
    QHBoxLayout *boutons_ = nullptr;
    QPushButton *annuler_ = nullptr;
};
