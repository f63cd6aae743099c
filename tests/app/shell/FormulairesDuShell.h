#pragma once
// The forms, pop-overs and windows of the shell that save a number, opened as
// the user opens them, for the tests that type into their fields.

#include "app/Controller.h"
#include "app/profile/ProfileWindowController.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "kit/controls/SegmentedControl.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace formulaires {

using C = Controller &;
using Onglet = void (Controller::*)(QObject *);

inline QPushButton *boutonParDefaut(const QWidget *formulaire)
{
    for (QPushButton *bouton : formulaire->findChildren<QPushButton *>())
        if (bouton->isDefault())
            return bouton;
    return nullptr;
}

// A new record in a tab screen's form.
inline std::function<void(C)> nouveau(Onglet onglet)
{
    return [onglet](C c) {
        (c.*onglet)(nullptr);
        c.addEverything(nullptr);
    };
}

inline TaxPaymentHistoryWindowController *versementsDImpots(C c)
{
    c.afficheTabFiscalite(nullptr);
    c.fiscaliteTab()->afficheFenetreFiscaliteHistorique(nullptr);
    return c.fiscaliteTab()->paymentsWindow();
}

inline LeavePaymentHistoryWindowController *versementsDeConges(C c)
{
    c.afficheTabConges(nullptr);
    c.congesTab()->afficheFenetreCongesHistoriqueVersements();
    return c.congesTab()->historyWindow();
}

inline PoleEmploiPaymentHistoryWindowController *versementsDePoleEmploi(C c)
{
    c.afficheTabPoleEmploi(nullptr);
    c.poleEmploiTab()->openHistory();
    return c.poleEmploiTab()->historyWindow();
}

// The templates window on a new template named "Concert" of two days.
inline ContractsModelsManagementWindowController *modeles(C c)
{
    if (!c.contractsTab() || !c.contractsTab()->modelsWindow() || !c.contractsTab()->modelsWindow()->isVisible()) {
        c.afficheTabContrats(nullptr);
        c.contractsTab()->afficheFenetreContratsModeles(nullptr);
        c.contractsTab()->modelsWindow()->add();
        c.contractsTab()->modelsWindow()->name()->setText(QStringLiteral("Concert"));
        c.contractsTab()->modelsWindow()->days()->setText(QStringLiteral("2"));
    }
    return c.contractsTab()->modelsWindow();
}

// The periods window's form on a new period.
inline PeriodsManagementWindowController *periodeNouvelle(C c)
{
    c.afficheTabTDB(nullptr);
    c.dashboardTab()->tdbPopUpGererPeriodeClick();
    c.dashboardTab()->periodsWindow()->addBttn()->click();
    return c.dashboardTab()->periodsWindow();
}

inline NewPeriodAssistantWindowController *nouvellePeriode(C c)
{
    c.afficheTabTDB(nullptr);
    c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
    return c.dashboardTab()->newPeriodWindow();
}

inline void panneauDuManager(C c, int rang)
{
    c.showManagerTab(nullptr);
    c.managerTab()->bttnChoiceBottom()->setSelectedSegment(rang);
    c.managerTab()->switchBottomViews(c.managerTab()->bttnChoiceBottom());
}

// The quote editor on a new quote.
inline NewPropositionWindowController *editeur(C c)
{
    if (!c.managerTab() || !c.managerTab()->newPropositionWindowController() ||
        !c.managerTab()->newPropositionWindowController()->isVisible()) {
        panneauDuManager(c, 1);
        c.addEverything(nullptr);
    }
    return c.managerTab()->newPropositionWindowController();
}

// The editor's line pop-over on an item priced by person, whose line asks
// for their number.
inline void ligneAvecPersonnes(C c)
{
    NewPropositionWindowController *e = editeur(c);
    e->showNewPerformance(e->addLineButton());
    for (int g = 0; g < e->lineGroup()->count() && !e->linePersons()->isVisible(); ++g) {
        e->lineGroup()->setCurrentIndex(g);
        e->changeGroup(nullptr);
        for (int p = 0; p < e->linePerformance()->count() && !e->linePersons()->isVisible(); ++p) {
            e->linePerformance()->setCurrentIndex(p);
            e->changePerformance(nullptr);
        }
    }
}

// The editor on a named quote of one line, whose charges can be typed.
inline void propositionDUneLigne(C c)
{
    NewPropositionWindowController *e = editeur(c);
    e->wording()->setText(QStringLiteral("Proposition du test"));
    e->showNewPerformance(e->addLineButton());
    boutonParDefaut(e->addLinePopOver())->click();
}

inline DiscountsManagementWindowController *remises(C c)
{
    panneauDuManager(c, 1);
    c.managerTab()->showDiscountsManagement(nullptr);
    return c.managerTab()->discountsManagementWindowController();
}

inline PerformancesManagementWindowController *catalogue(C c)
{
    panneauDuManager(c, 1);
    c.managerTab()->showPerformancesManagement(nullptr);
    return c.managerTab()->performancesManagementWindowController();
}

// The catalogue's pop-over on a new item named "Régie".
inline void nouvellePrestation(C c)
{
    catalogue(c)->showNewPerformancePopOver(catalogue(c));
    catalogue(c)->newPerformanceLabel()->setText(QStringLiteral("Régie"));
}

// The profile window on one of its panes.
inline ProfileWindowController *profil(C c, std::function<ToolbarPane *(ProfileWindowController *)> panneau)
{
    c.openProfile(nullptr);
    ProfileWindowController *f = c.profileWindowController();
    f->selectPane(panneau(f)->identifier());
    return f;
}

// What the dossier holds, to the byte: any write shows.
inline QByteArray empreinte(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(fichier.readAll(), QCryptographicHash::Sha256);
}

} // namespace formulaires
