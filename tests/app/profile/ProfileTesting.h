#pragma once
// The fixture of the profile window tests: a real new dossier as opened
// (upgraded by the opening), passwords in memory, alerts and panels
// scripted, and a browser of the test's own that loads no outside page.

#include "app/browser/LoginFill.h"
#include "app/browser/WebBrowserWindowController.h"
#include "app/profile/ProfileWindowController.h"
#include "base/CredentialStore.h"
#include "base/PreferenceKeys.h"
#include "datafile/Fichiers.h"

#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

namespace profiletesting {

// Runs the opening's upgrade pass, as the application does before any window sees the dossier.
inline void openAsTheApplicationDoes(const TestDossier &dossier)
{
    Fichiers fichiers;
    fichiers.openV4(dossier.path());
    ASSERT_EQ(fichiers.erreur(), QString());
}

// Replaces the field's text as the user types it, then ends its editing.
inline void typeIn(QLineEdit *field, const QString &text, bool end = true)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else {
        // Key events carrying each character, accents included.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &release);
        }
    }
    if (end)
        QTest::keyClick(field, Qt::Key_Return);
}

// Lets a closed window go, as the next turn of the event loop does.
inline void nextTurn() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

inline QString screenshot(const QString &name) { return widgettesting::screenshotPath(QStringLiteral("windows"), name); }

class ProfileFixture : public ::testing::Test {
protected:
    ProfileFixture()
    {
        openAsTheApplicationDoes(dossier);
        browser.setStartPage(loginfill::conges(), QUrl());
        browser.setStartPage(loginfill::autoEntrepreneur(), QUrl());
        browser.setStartPage(loginfill::poleEmploi(), QUrl());
    }
    ~ProfileFixture() override
    {
        for (const QPointer<ProfileWindowController> &window : windows) {
            if (window)
                delete window.data();
        }
    }

    // A profile window as the main window builds it, on the given dossier.
    ProfileWindowController *open(const QString &file)
    {
        auto *window = new ProfileWindowController(file);
        window->setBrowserProvider([this]() { return &browser; });
        windows.append(window);
        // On the screen, as a main window is: one past its edges would push the profile window back onto it.
        mainWindow.setGeometry(QRect(80, 60, 1100, 720) & QGuiApplication::primaryScreen()->availableGeometry());
        window->centreOver(&mainWindow);
        window->show();
        return window;
    }
    ProfileWindowController *open() { return open(dossier.path()); }

    QString column(const char *name) const
    {
        return dossier.scalarText(QStringLiteral("SELECT %1 FROM utilisateur WHERE u_id=1;").arg(QLatin1String(name)));
    }
    int intColumn(const char *name) const
    {
        return dossier.scalarInt(QStringLiteral("SELECT %1 FROM utilisateur WHERE u_id=1;").arg(QLatin1String(name)));
    }

    InMemoryCredentialStore store;
    CredentialStoreScope storeScope{&store};
    ScriptedPresenter presenter;
    TestDossier dossier{TestDossier::Nouveau{.emploiId = 1, .civiliteId = 3, .prenom = QStringLiteral("Marc"),
                                             .nom = QStringLiteral("Durand")}};
    QWidget mainWindow;
    WebBrowserWindowController browser;
    QList<QPointer<ProfileWindowController>> windows;
};

} // namespace profiletesting
