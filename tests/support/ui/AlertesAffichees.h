#pragma once
// A scripted presenter whose alerts also show as the application shows them:
// window-modal sheets over the calling window, there until the user closes
// them. A pop-up window closes under such a sheet and must come back as the
// user left it.
//
//   AlertesAffichees alertes;
//   saveButton->click();
//   EXPECT_EQ(alertes.fermeLesAlertes(), 1);   // "Fermer" clicked
//   EXPECT_EQ(alertes.alertMessages(), ...);

#include "ScriptedPresenter.h"
#include "kit/platform/QtPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

class AlertesAffichees : public ScriptedPresenter {
public:
    void alert(const QString &title, const QString &message, const QString &button1, const QString &button2,
               int style, QObject *window, std::function<void(int)> done) override
    {
        ScriptedPresenter::alert(title, message, button1, button2, style, window, {});
        application_.alert(title, message, button1, button2, style, window, std::move(done));
    }

    // The alerts shown now.
    static QList<QMessageBox *> montrees()
    {
        QList<QMessageBox *> boites;
        for (QWidget *fenetre : QApplication::topLevelWidgets())
            if (auto *boite = qobject_cast<QMessageBox *>(fenetre); boite && boite->isVisible())
                boites.append(boite);
        return boites;
    }

    // Closes every alert shown with its first button, then lets the windows
    // they covered come back, the one under them active again as the window
    // system makes it; how many there were.
    static int fermeLesAlertes()
    {
        QCoreApplication::processEvents();
        const QList<QMessageBox *> boites = montrees();
        QList<QPointer<QWidget>> dessous;
        for (QMessageBox *boite : boites) {
            if (boite->parentWidget())
                dessous.append(boite->parentWidget()->window());
            boite->buttons().constFirst()->click();
        }
        for (int tour = 0; tour < 5; ++tour) {
            QTest::qWait(1);
            QCoreApplication::processEvents();
        }
        for (const QPointer<QWidget> &fenetre : dessous)
            if (fenetre && fenetre->isVisible() && !QApplication::activePopupWidget())
                QApplication::setActiveWindow(fenetre);
        return int(boites.size());
    }

private:
    QtPresenter application_;
};
