#pragma once
// The keyboard as the window system hands it: to the window it makes active,
// then to that window's focused control. Keys typed this way go where a
// user's keys would go, not to a control the test names.
//
//   ASSERT_TRUE(claviertesting::active(formulaire));
//   new claviertesting::ChoixDuBureau(*claviertesting::alerteMontree(), fenetreDerriere);
//   claviertesting::tape(Qt::Key_Return);          // closes the alert
//   claviertesting::tape(QStringLiteral("01/03/2025"));

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace claviertesting {

// The window given the keyboard by the window system, as a click on its title does.
inline bool active(QWidget &fenetre)
{
    fenetre.activateWindow();
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == fenetre.windowHandle(); }, 1000);
}

// Lets the window system deliver what it has queued.
inline void laisseFaire()
{
    for (int tour = 0; tour < 5; ++tour) {
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }
}

// Typed on the keyboard: to the window that has it. False when none has it.
inline bool tape(const QString &texte)
{
    for (const QChar c : texte) {
        QWindow *fenetre = QGuiApplication::focusWindow();
        if (!fenetre)
            return false;
        QTest::keyClick(fenetre, c.toLatin1());
    }
    return true;
}
inline bool tape(Qt::Key touche)
{
    QWindow *fenetre = QGuiApplication::focusWindow();
    if (!fenetre)
        return false;
    QTest::keyClick(fenetre, touche);
    laisseFaire();
    return true;
}

// The alert of the application on view, if any.
inline QMessageBox *alerteMontree()
{
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        if (auto *boite = qobject_cast<QMessageBox *>(fenetre); boite && boite->isVisible())
            return boite;
    return nullptr;
}

// The window system as a window manager makes it: when the alert goes while
// it has the keyboard, the keyboard goes to an ordinary window of the
// manager's choice (never to a small tool window). Lives as long as the alert.
class ChoixDuBureau : public QObject {
public:
    ChoixDuBureau(QMessageBox &alerte, QWidget &choisie) : QObject(&alerte), alerte_(alerte), choisie_(&choisie)
    {
        alerte.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && choisie_ && choisie_->windowHandle() &&
            QGuiApplication::focusWindow() == alerte_.windowHandle())
            choisie_->windowHandle()->requestActivate();
        return false;
    }

private:
    QMessageBox &alerte_;
    QPointer<QWidget> choisie_;
};

} // namespace claviertesting
