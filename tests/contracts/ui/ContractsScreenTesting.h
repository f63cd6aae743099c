#pragma once
// The contracts screen's tests: the screen in a window of a desktop's size,
// with a dossier as the application opens it, alerts and questions scripted.

#include "../DossierContrats.h"

#include "base/PreferenceKeys.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "kit/Protocols.h"
#include "kit/controls/ChampDate.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "base/Functions.h"

#include "FakeShell.h"
#include "QtPrinters.h"
#include "ScriptedPresenter.h"
#include "TestDossier.h"
#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace contractstesting {

// The screen in a window of 1600 by 900, shown on a dossier on a given day.
struct Ecran {
    explicit Ecran(const QDate &jour = QDate(2025, 3, 5)) : aujourdhui(jour)
    {
        // The defaults the application registers at start (colours, print sections...).
        prefs::registerDefaults();
        // Deletions run at once unless a test asks for the confirmation.
        prefs::writeBool(QStringLiteral("Preferences_DeleteAlerts"), false);
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(1600, 900);
        auto *layout = new QVBoxLayout(fenetre.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ContractsViewController(fenetre.get());
        layout->addWidget(screen);
        screen->setProtocols({&controller, &controller, nullptr, nullptr, nullptr});
    }
    ~Ecran()
    {
        if (QWidget *w = screen->modelsWindow())
            w->close();
    }
    void montre(const QString &path) { screen->showScreen({path, false, aujourdhui}, nullptr); }

    QDate aujourdhui;
    ScriptedPresenter presenter;
    FakeShell controller;
    std::unique_ptr<QWidget> fenetre;
    ContractsViewController *screen = nullptr;
};

inline void tape(QLineEdit *field, const QString &text)
{
    field->setText(text);
    emit field->editingFinished();
}

} // namespace contractstesting
