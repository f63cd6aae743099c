// Tab goes through every form and pop-over of the application in reading
// order: row by row, top to bottom, left to right within a row, each container's
// controls in one block, every control reached once, switches included.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "FormulairesDuShell.h"

#include "app/profile/AutoEntrepreneurViewController.h"
#include "app/profile/CoordAdministrativesViewController.h"
#include "app/profile/EtatCivilViewController.h"
#include "app/profile/InfosPersosViewController.h"
#include "app/profile/ProfileWindowController.h"
#include "app/preferences/ComportementPrefsViewController.h"
#include "app/preferences/DesignPrefsViewController.h"
#include "app/preferences/SecurityPrefsViewController.h"
#include "app/preferences/StockagePrefsViewController.h"
#include "app/shell/LockPopOver.h"
#include "app/shell/TabView.h"
#include "app/windows/Assistant.h"
#include "app/windows/PdfWindowController.h"
#include "app/windows/PreferencesWindowController.h"
#include "app/windows/SupportWindowController.h"
#include "contracts/ui/ContractsModelsManagementWindowController.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "contracts/ui/EmployeurFormulaire.h"
#include "contracts/ui/PopOversContrats.h"
#include "datafile/ui/CSVExportWindowController.h"
#include "datafile/ui/CSVImportWindowController.h"
#include "kit/controls/SegmentedControl.h"
#include "manager/ui/DiscountsManagementWindowController.h"
#include "manager/ui/ManagerUi.h"
#include "manager/ui/ManagerViewController.h"
#include "manager/ui/NewPropositionWindowController.h"
#include "manager/ui/PerformancesManagementWindowController.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/DvCategoriesManagementWindowController.h"
#include "protection/ui/LeavePaymentHistoryWindowController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FeesCategoryManagementWindowController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "taxes/ui/TaxPaymentHistoryWindowController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/NewPeriodAssistantWindowController.h"
#include "unemployment/ui/PeriodsManagementWindowController.h"
#include "unemployment/ui/PoleEmploiPaymentHistoryWindowController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using formulaires::boutonParDefaut;
using formulaires::editeur;
using formulaires::panneauDuManager;
using formulaires::versementsDeConges;
using formulaires::versementsDePoleEmploi;
using formulaires::versementsDImpots;

// ---- Reading order, as a user reads a window.

// Two boxes are on one row when they share half the height of the lower one
// (a label's field and a switch are not exactly as high, a list on the left
// spans the rows of the form on its right).
bool memeLigne(const QRect &a, const QRect &b)
{
    const int commun = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return 2 * commun >= std::max(1, std::min(a.height(), b.height()));
}

bool luAvant(const QRect &a, const QRect &b)
{
    if (memeLigne(a, b))
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    return a.top() < b.top();
}

// Where Tab may stop within the form: every control shown, enabled and taken
// by Tab (a list's cells and editors are its own).
bool arret(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusProxy() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

QList<QWidget *> arretsDe(QWidget *portee)
{
    QList<QWidget *> arrets;
    for (QWidget *w : portee->findChildren<QWidget *>())
        if (w->window() == portee->window() && arret(w))
            arrets.append(w);
    return arrets;
}

QString decrit(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString texte;
    if (auto *bouton = qobject_cast<const QAbstractButton *>(w))
        texte = bouton->text();
    if (texte.isEmpty())
        for (const QLabel *l : w->window()->findChildren<QLabel *>())
            if (l->buddy() == w)
                texte = l->text();
    QString nom = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        nom += QLatin1Char('#') + w->objectName();
    if (!texte.isEmpty())
        nom += QStringLiteral(" \"%1\"").arg(texte);
    return nom;
}

// ---- The blocks of a form: its containers and the layouts inside them (the
// columns of a row, a form beside a list), each read whole.

// The layout that places `w` itself, within `layout`.
QLayout *layoutQuiPlace(QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return layout;
        if (QLayout *interieur = item->layout())
            if (QLayout *trouve = layoutQuiPlace(interieur, w))
                return trouve;
    }
    return nullptr;
}

// The block around a widget or a layout: the layout that places it, or its container.
QObject *blocAutour(QObject *noeud)
{
    if (auto *w = qobject_cast<QWidget *>(noeud)) {
        QWidget *parent = w->parentWidget();
        if (parent && parent->layout())
            if (QLayout *l = layoutQuiPlace(parent->layout(), w))
                return l;
        return parent;
    }
    return noeud->parent();
}

QRect rectDe(const QObject *noeud)
{
    if (auto *w = qobject_cast<const QWidget *>(noeud))
        return w->geometry();
    return static_cast<const QLayout *>(noeud)->geometry();
}

// The blocks from the control up to the form.
QList<QObject *> blocsDe(QWidget *w, QWidget *portee)
{
    QList<QObject *> chaine;
    for (QObject *n = w; n; n = blocAutour(n)) {
        chaine.append(n);
        if (n == portee)
            break;
    }
    return chaine;
}

// The blocks of `a` and `b` in the innermost block that holds both: none
// for a block that holds the other.
struct Blocs {
    QObject *commun = nullptr;
    QObject *deA = nullptr;
    QObject *deB = nullptr;
};

Blocs blocsCommuns(QWidget *a, QWidget *b, QWidget *portee)
{
    const QList<QObject *> chaineA = blocsDe(a, portee);
    const QList<QObject *> chaineB = blocsDe(b, portee);
    Blocs r;
    for (int i = 0; i < chaineA.size(); ++i) {
        const int j = int(chaineB.indexOf(chaineA[i]));
        if (j < 0)
            continue;
        r.commun = chaineA[i];
        r.deA = i > 0 ? chaineA[i - 1] : nullptr;
        r.deB = j > 0 ? chaineB[j - 1] : nullptr;
        break;
    }
    return r;
}

// `a` is read before `b`: a block before the blocks it holds, the blocks of a
// block in reading order.
bool luAvantDans(QWidget *a, QWidget *b, QWidget *portee)
{
    const Blocs r = blocsCommuns(a, b, portee);
    if (!r.commun || !r.deB)
        return false;
    if (!r.deA)
        return true;
    return luAvant(rectDe(r.deA), rectDe(r.deB));
}

// The first control of the form: at every level, the block read first.
QWidget *premierALaLecture(QWidget *portee, const QList<QWidget *> &arrets)
{
    QWidget *premier = nullptr;
    for (QWidget *a : arrets)
        if (!premier || luAvantDans(a, premier, portee))
            premier = a;
    return premier;
}

// A stop that only leads to the form's fields: the tabs over its pages, the
// area that scrolls them. A form may open in its first field below them.
bool mene(const QWidget *w)
{
    return qobject_cast<const QTabBar *>(w) || qobject_cast<const QScrollArea *>(w);
}

// What Tab walks through from `debut`, until the keyboard leaves the form or
// comes back to its first control or to where it started. Tab moving within a
// control (from the hours to the minutes of a time) is one stop.
QList<QWidget *> parcours(QWidget *portee, QWidget *premier, QWidget *debut, int maximum)
{
    QList<QWidget *> vus{debut};
    for (int pas = 0; pas < maximum; ++pas) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        QWidget *suivant = QApplication::focusWidget();
        if (!suivant || suivant == premier || suivant == debut || !(portee == suivant || portee->isAncestorOf(suivant)))
            break;
        if (suivant != vus.last())
            vus.append(suivant);
    }
    return vus;
}

QString liste(const QList<QWidget *> &widgets)
{
    QStringList noms;
    for (const QWidget *w : widgets)
        noms.append(decrit(w));
    return noms.join(QStringLiteral("\n  "));
}

// Each control reached once from the start, each next one read after the one
// before, and a block left is never come back to. Only what leads to the
// fields may come before the start.
void verifieLaLecture(QWidget *portee, const QList<QWidget *> &vus, const QList<QWidget *> &arrets)
{
    QList<QWidget *> manquants;
    for (QWidget *a : arrets)
        if (!vus.contains(a) && !(mene(a) && luAvantDans(a, vus.first(), portee)))
            manquants.append(a);
    EXPECT_TRUE(manquants.isEmpty()) << "never reached from " << decrit(vus.first()).toStdString() << ":\n  "
                                     << liste(manquants).toStdString() << "\nwalk:\n  " << liste(vus).toStdString();
    QList<const QObject *> quittes;
    for (int i = 1; i < vus.size(); ++i) {
        QWidget *a = vus[i - 1];
        QWidget *b = vus[i];
        EXPECT_EQ(vus.count(b), 1) << decrit(b).toStdString() << " reached twice";
        const Blocs r = blocsCommuns(a, b, portee);
        ASSERT_NE(r.commun, nullptr);
        for (const QObject *n : blocsDe(b, portee))
            EXPECT_FALSE(quittes.contains(n)) << decrit(b).toStdString() << " goes back into a block left before"
                                              << "\nwalk:\n  " << liste(vus).toStdString();
        for (const QObject *n : blocsDe(a, portee)) {
            if (n == r.commun)
                break;
            quittes.append(n);
        }
        EXPECT_TRUE(luAvantDans(a, b, portee))
            << decrit(b).toStdString() << " is read before " << decrit(a).toStdString() << "\nwalk:\n  "
            << liste(vus).toStdString();
    }
}

// ---- The forms and pop-overs.

struct Formulaire {
    const char *nom;
    std::function<void(Controller &)> ouvre;
    // The form: a window, or a pop-over over its window.
    std::function<QWidget *(Controller &)> portee;
    // The form puts the keyboard in a control of its own as it opens.
    bool placeLeClavier = true;
};

using Onglet = void (Controller::*)(QObject *);

std::function<void(Controller &)> onglet(Onglet afficheOnglet)
{
    return [afficheOnglet](Controller &c) { (c.*afficheOnglet)(nullptr); };
}

// A new record in a tab screen's form.
std::function<void(Controller &)> nouveau(Onglet afficheOnglet)
{
    return [afficheOnglet](Controller &c) {
        (c.*afficheOnglet)(nullptr);
        c.addEverything(nullptr);
    };
}

// The screen of the tab shown, all of it.
QWidget *ecran(Controller &c) { return c.ongletsNuvra()->currentWidget(); }

void segment(Screen *ecran, int rang)
{
    ecran->bottomSegments()->setSelectedSegment(rang);
    ecran->switchBottomViews(ecran->bottomSegments());
}

PeriodsManagementWindowController *periodes(Controller &c)
{
    c.afficheTabTDB(nullptr);
    c.dashboardTab()->tdbPopUpGererPeriodeClick();
    return c.dashboardTab()->periodsWindow();
}

// A pane of a window of panes.
template <typename Fenetre>
std::function<void(Controller &)> panneau(std::function<Fenetre *(Controller &)> fenetre,
                                          std::function<ToolbarPane *(Fenetre *)> choix)
{
    return [=](Controller &c) {
        Fenetre *f = fenetre(c);
        f->selectPane(choix(f)->identifier());
    };
}

PreferencesWindowController *preferences(Controller &c)
{
    c.openPreferences(nullptr);
    return c.preferencesWindowController();
}

ProfileWindowController *profil(Controller &c)
{
    c.openProfile(nullptr);
    return c.profileWindowController();
}

QWidget *assistant(Controller &c) { return c.assistant(); }

std::function<void(Controller &)> pageDeLAssistant(const QString &page)
{
    return [page](Controller &c) {
        c.assistant()->showWindow(nullptr);
        c.assistant()->selectPage(page);
    };
}

template <typename T>
std::function<QWidget *(Controller &)> widget(std::function<T *(Controller &)> f)
{
    return [f](Controller &c) -> QWidget * { return f(c); };
}

const QList<Formulaire> &lesFormulaires()
{
    using C = Controller &;
    static const QList<Formulaire> liste = {
        // The tab screens, their forms and their panes.
        {"fichiers", onglet(&Controller::afficheTabFichiers), ecran, false},
        {"tableau_de_bord", onglet(&Controller::afficheTabTDB), ecran, false},
        {"employeurs", onglet(&Controller::afficheTabEmployeurs), ecran, false},
        {"employeur", nouveau(&Controller::afficheTabEmployeurs),
         [](C c) -> QWidget * { return c.employersTab()->formulaire(); }},
        {"contrats", onglet(&Controller::afficheTabContrats), ecran, false},
        {"contrat", nouveau(&Controller::afficheTabContrats), [](C c) { return c.contractsTab()->formPane(); }},
        {"contrat_jours_et_notes",
         [](C c) {
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(1);
         },
         [](C c) { return c.contractsTab()->formPane(); }},
        {"contrat_frais",
         [](C c) {
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
         },
         [](C c) { return c.contractsTab()->formPane(); }},
        {"contrat_employeur_rapide",
         [](C c) {
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->afficheFenetreEmployeursAjoutRapide(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popOver(); }},
        {"contrat_nouveau_frais",
         [](C c) {
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             c.contractsTab()->showPanelNewFrais(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->popoverNouveauFrais(); }},
        {"contrat_choix_des_frais",
         [](C c) {
             nouveau(&Controller::afficheTabContrats)(c);
             c.contractsTab()->contratTabs()->setCurrentIndex(2);
             c.contractsTab()->showPopupFrais(c.contractsTab());
         },
         [](C c) -> QWidget * { return c.contractsTab()->contratsFraisViewController(); }},
        {"modeles_de_contrats",
         [](C c) {
             c.afficheTabContrats(nullptr);
             c.contractsTab()->afficheFenetreContratsModeles(nullptr);
         },
         [](C c) -> QWidget * { return c.contractsTab()->modelsWindow(); }, false},
        {"frais", onglet(&Controller::afficheTabFrais), ecran, false},
        {"frais_nouveau", nouveau(&Controller::afficheTabFrais), [](C c) { return c.chargesTab()->rightView(); }},
        {"frais_categorie_rapide",
         [](C c) {
             nouveau(&Controller::afficheTabFrais)(c);
             c.chargesTab()->showAddCategoryQuicklyPanel(c.chargesTab());
         },
         [](C c) -> QWidget * { return c.chargesTab()->popOver(); }},
        {"categories_de_frais",
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
         },
         [](C c) -> QWidget * { return c.chargesTab()->categoriesWindow(); }, false},
        {"categorie_de_frais",
         [](C c) {
             c.afficheTabFrais(nullptr);
             c.chargesTab()->showCategories(nullptr);
             c.chargesTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.chargesTab()->categoriesWindow()->addPopOver(); }},
        {"securite_sociale", onglet(&Controller::showSecuriteSocialeTab), ecran, false},
        {"securite_sociale_nouveau", nouveau(&Controller::showSecuriteSocialeTab),
         [](C c) { return c.securiteSocialeTab()->rightView(); }},
        {"securite_sociale_droits",
         [](C c) {
             c.showSecuriteSocialeTab(nullptr);
             segment(c.securiteSocialeTab(), 1);
         },
         ecran, false},
        {"conges", onglet(&Controller::afficheTabConges), ecran, false},
        {"versements_de_conges", [](C c) { versementsDeConges(c); },
         widget<LeavePaymentHistoryWindowController>(versementsDeConges), false},
        {"versement_de_conges", [](C c) { versementsDeConges(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.congesTab()->historyWindow()->addPopOver(); }},
        {"fiscalite", onglet(&Controller::afficheTabFiscalite), ecran, false},
        {"versements_d_impots", [](C c) { versementsDImpots(c); },
         widget<TaxPaymentHistoryWindowController>(versementsDImpots), false},
        {"versement_d_impots", [](C c) { versementsDImpots(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.fiscaliteTab()->paymentsWindow()->addPopOver(); }},
        {"pole_emploi", onglet(&Controller::afficheTabPoleEmploi), ecran, false},
        {"versements_de_pole_emploi", [](C c) { versementsDePoleEmploi(c); },
         widget<PoleEmploiPaymentHistoryWindowController>(versementsDePoleEmploi), false},
        {"versement_de_pole_emploi", [](C c) { versementsDePoleEmploi(c)->nwButton()->click(); },
         [](C c) -> QWidget * { return c.poleEmploiTab()->historyWindow()->addPopOver(); }},
        {"periodes_de_droits", [](C c) { periodes(c); }, widget<PeriodsManagementWindowController>(periodes), false},
        {"periode_de_droits", [](C c) { periodes(c)->addBttn()->click(); },
         [](C c) -> QWidget * { return c.dashboardTab()->periodsWindow()->popOver(); }},
        {"nouvelle_periode_de_droits",
         [](C c) {
             c.afficheTabTDB(nullptr);
             c.dashboardTab()->tdbPopUpNouvellePeriodeClick();
         },
         [](C c) -> QWidget * { return c.dashboardTab()->newPeriodWindow(); }},
        {"droits_voisins", onglet(&Controller::showDvTab), ecran, false},
        {"droits_voisins_nouveau", nouveau(&Controller::showDvTab), [](C c) { return c.dvTab()->rightView(); }},
        {"droits_voisins_categorie_rapide",
         [](C c) {
             nouveau(&Controller::showDvTab)(c);
             c.dvTab()->showAddCategoryQuicklyPanel();
         },
         [](C c) -> QWidget * { return c.dvTab()->popOver(); }},
        {"categories_de_droits_voisins",
         [](C c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
         },
         [](C c) -> QWidget * { return c.dvTab()->categoriesWindow(); }, false},
        {"categorie_de_droits_voisins",
         [](C c) {
             c.showDvTab(nullptr);
             c.dvTab()->showCategories();
             c.dvTab()->categoriesWindow()->nwButton()->click();
         },
         [](C c) -> QWidget * { return c.dvTab()->categoriesWindow()->addPopOver(); }},
        // The manager: its three panes, its pop-overs and windows.
        {"employes", [](C c) { panneauDuManager(c, 0); }, ecran, false},
        {"employe",
         [](C c) {
             panneauDuManager(c, 0);
             c.managerTab()->newEmployeButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->addEmployePopOver(); }},
        {"structure",
         [](C c) {
             panneauDuManager(c, 0);
             c.managerTab()->showNewStructurePopOver(c.managerTab()->newStructureButton());
         },
         [](C c) -> QWidget * { return c.managerTab()->addStructurePopOver(); }},
        {"propositions", [](C c) { panneauDuManager(c, 1); }, ecran, false},
        {"proposition", [](C c) { editeur(c); }, widget<NewPropositionWindowController>(editeur)},
        {"ligne_de_proposition", [](C c) { editeur(c)->showNewPerformance(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->addLinePopOver(); }},
        {"employeur_de_proposition", [](C c) { editeur(c)->showQuickEmployer(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->quickEmployerPopOver(); }},
        {"remise_de_proposition", [](C c) { editeur(c)->showAddDiscountPopOver(editeur(c)->addLineButton()); },
         [](C c) -> QWidget * { return editeur(c)->newDiscountPopOver(); }},
        {"catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->performancesManagementWindowController(); }, false},
        {"groupe_du_catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
             auto *catalogue = c.managerTab()->performancesManagementWindowController();
             catalogue->showNewGroupPopOver(catalogue);
         },
         [](C c) -> QWidget * { return c.managerTab()->performancesManagementWindowController()->newGroupPopOver(); }},
        {"prestation_du_catalogue",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showPerformancesManagement(nullptr);
             auto *catalogue = c.managerTab()->performancesManagementWindowController();
             catalogue->showNewPerformancePopOver(catalogue);
         },
         [](C c) -> QWidget * {
             return c.managerTab()->performancesManagementWindowController()->newPerformancePopOver();
         }},
        {"remises",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showDiscountsManagement(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->discountsManagementWindowController(); }, false},
        {"remise",
         [](C c) {
             panneauDuManager(c, 1);
             c.managerTab()->showDiscountsManagement(nullptr);
             auto *remises = c.managerTab()->discountsManagementWindowController();
             remises->showPopOver(remises);
         },
         [](C c) -> QWidget * { return c.managerTab()->discountsManagementWindowController()->popOver(); }},
        {"evenements", [](C c) { panneauDuManager(c, 2); }, ecran, false},
        {"paiements_d_un_evenement",
         [](C c) {
             panneauDuManager(c, 2);
             c.addEverything(nullptr);
             c.managerTab()->addEvenementPopOver()->findChild<QLineEdit *>(QStringLiteral("evenementNom"))
                 ->setText(QStringLiteral("Concert"));
             boutonParDefaut(c.managerTab()->addEvenementPopOver())->click();
             c.managerTab()->evenementsList()->selectRow(0);
             c.managerTab()->paiementsButton()->click();
         },
         [](C c) -> QWidget * { return c.managerTab()->paiementsPopOver(); }},
        {"verrou", [](C c) { c.showLockPopOver(c.window()); },
         [](C c) -> QWidget * { return c.lockPopOver(); }, false},
        {"support", [](C c) { c.openSupport(nullptr); },
         [](C c) -> QWidget * { return c.supportWindowController(); }, false},
        {"evenement",
         [](C c) {
             panneauDuManager(c, 2);
             c.addEverything(nullptr);
         },
         [](C c) -> QWidget * { return c.managerTab()->addEvenementPopOver(); }},
        // The auxiliary windows.
        {"preferences_comportement",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->comportement(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->comportement(); }, false},
        {"preferences_design",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->design(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->design(); }, false},
        {"preferences_securite",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->security(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->security(); }, false},
        {"preferences_stockages",
         panneau<PreferencesWindowController>(preferences, [](auto *f) -> ToolbarPane * { return f->stockage(); }),
         [](C c) -> QWidget * { return c.preferencesWindowController()->stockage(); }, false},
        {"profil_etat_civil",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->etatCivil(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->etatCivil(); }, false},
        {"profil_infos_personnelles",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->infosPersos(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->infosPersos(); }, false},
        {"profil_pole_emploi",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->profilPoleEmploi(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->profilPoleEmploi(); }, false},
        {"profil_coordonnees_administratives",
         panneau<ProfileWindowController>(profil,
                                          [](auto *f) -> ToolbarPane * { return f->coordAdministratives(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->coordAdministratives(); }, false},
        {"profil_auto_entrepreneur",
         panneau<ProfileWindowController>(profil, [](auto *f) -> ToolbarPane * { return f->autoEntrepreneur(); }),
         [](C c) -> QWidget * { return c.profileWindowController()->autoEntrepreneur(); }, false},
        {"assistant_accueil", pageDeLAssistant(QStringLiteral("mainTab")), assistant, false},
        {"assistant_identite", pageDeLAssistant(QStringLiteral("newFileTab")), assistant},
        {"assistant_droits", pageDeLAssistant(QStringLiteral("newFileTab2")), assistant},
        {"assistant_fichier", pageDeLAssistant(QStringLiteral("newFileTab3")), assistant},
        {"assistant_exemple", pageDeLAssistant(QStringLiteral("sampleFileTab")), assistant},
        {"dossier_pdf", [](C c) { c.afficheFenetrePDF(nullptr); },
         [](C c) -> QWidget * { return c.pdfWindowController(); }, false},
        {"export_csv", [](C c) { c.showCSVExportAssistantForTag(0); },
         [](C c) -> QWidget * { return c.csvExportWindow(); }, false},
        {"import_csv", [](C c) { c.showCSVImportAssistant(); },
         [](C c) -> QWidget * { return c.csvImportWindow(); }, false},
    };
    return liste;
}

class FocusOrderTest : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Events are written for a structure of one employee.
        dossier.exec(QStringLiteral("INSERT INTO structures (s_nom, s_employes) VALUES ('Compagnie', '1')"));
        dossier.exec(QStringLiteral("INSERT INTO employes (e_id, e_prenom, e_nom, e_structures) "
                                    "VALUES (1, 'Lou', 'Martin', '1')"));
        reopenAtStart(dossier.path());
    }
    const Formulaire &formulaire() const { return lesFormulaires().at(GetParam()); }

    TestDossier dossier{TestDossier::Exemple{0, QDate(2025, 5, 15)}};
};

} // namespace

TEST_P(FocusOrderTest, TabGoesThroughTheFormInReadingOrder)
{
    Controller &c = start();
    c.mainWindow()->resize(1366, 740);
    if (QString::fromUtf8(formulaire().nom).startsWith(QLatin1String("assistant")))
        c.assistant()->showWindow(nullptr);
    else
        c.assistant()->close();
    QApplication::setActiveWindow(c.mainWindow());
    formulaire().ouvre(c);
    QWidget *portee = formulaire().portee(c);
    ASSERT_NE(portee, nullptr);
    ASSERT_TRUE(portee->isVisible());
    if (portee->isWindow() && portee->windowType() != Qt::Popup)
        QApplication::setActiveWindow(portee);
    QApplication::processEvents();

    const QList<QWidget *> arrets = arretsDe(portee);
    ASSERT_FALSE(arrets.isEmpty());
    QWidget *premier = premierALaLecture(portee, arrets);
    ASSERT_NE(premier, nullptr);
    // A form that puts the keyboard in a control as it opens puts it in its
    // first: Tab from there goes through the whole form.
    QWidget *debut = premier;
    if (formulaire().placeLeClavier) {
        debut = QApplication::focusWidget();
        ASSERT_TRUE(debut && arrets.contains(debut))
            << "the form opens with the keyboard in " << decrit(debut).toStdString();
    } else {
        premier->setFocus(Qt::TabFocusReason);
    }
    const QList<QWidget *> vus = parcours(portee, premier, debut, int(arrets.size()) + 8);
    verifieLaLecture(portee, vus, arrets);

    // Maj+Tab reads the same controls backwards.
    QList<QWidget *> retour{vus.last()};
    vus.last()->setFocus(Qt::BacktabFocusReason);
    for (int pas = 0; pas < 3 * vus.size() && retour.size() < vus.size(); ++pas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *precedent = QApplication::focusWidget();
        if (!precedent)
            break;
        if (precedent != retour.last())
            retour.append(precedent);
    }
    std::reverse(retour.begin(), retour.end());
    EXPECT_EQ(liste(retour).toStdString(), liste(vus).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Formulaires, FocusOrderTest, ::testing::Range(0, int(lesFormulaires().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(lesFormulaires().at(info.param).nom);
                         });
