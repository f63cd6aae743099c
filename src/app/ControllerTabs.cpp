// The main window controller: the show operation of each tab, the shortcuts
// that open a screen in a given state, the tab view's selection and the
// reactions to resizing. Every show operation prepares its screen again from
// the open dossier; nothing is kept between two showings.
#include "app/Controller.h"

#include "app/MainWindow.h"
#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "app/shell/MainToolbar.h"
#include "app/shell/TabView.h"
#include "app/shell/Timeline.h"
#include "app/shell/ToolbarImages.h"
#include "base/AnnexeParametres.h"
#include "base/FraisTypes.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Settings.h"
#include "contracts/ui/ContractsViewController.h"
#include "contracts/ui/EmployersViewController.h"
#include "datafile/ui/FilesViewController.h"
#include "manager/ui/ManagerViewController.h"
#include "base/Sqlite.h"
#include "protection/ui/CongesSpectaclesViewController.h"
#include "protection/ui/DroitsVoisinsViewController.h"
#include "protection/ui/SecuriteSocialeViewController.h"
#include "taxes/ui/ChargesViewController.h"
#include "taxes/ui/FiscaliteViewController.h"
#include "unemployment/ui/DashboardViewController.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Segment 0 of a screen's bottom control, then the screen shows that pane.
template <typename Screen> void firstBottomPane(Screen *screen, QObject *sender)
{
    screen->bttnChoiceBottom()->setSelectedSegment(0);
    screen->switchBottomViews(sender);
}

void fill(QComboBox *popUp, void (*filler)(PopUpMenu &, const QString &), const QString &path)
{
    ComboBoxPopUp menu(popUp);
    filler(menu, path);
}

void setDateOrToday(QDateEdit *field, const QDate &date, const QDate &today)
{
    field->setDate(date.isValid() ? date : today);
}

// The social-security period kinds, in table order.
QStringList typesSecuriteSociale(const QString &path)
{
    sql::Connection db(path, sql::OpenMode::ReadOnly);
    return db.columnTexts(QStringLiteral("SELECT sst_type FROM securitesocialetypes ORDER BY sst_id;"));
}

void selectIndex(QComboBox *popUp, int index)
{
    popUp->setCurrentIndex(index >= 0 && index < popUp->count() ? index : 0);
}

} // namespace

void Controller::storeLastTab(const QString &identifier, bool synchronise)
{
    prefs::writeInt(QStringLiteral("LastTabUsed"), ongletsNuvra_->indexOfTabViewItemWithIdentifier(identifier));
    if (synchronise)
        settings::store().sync();
}

void Controller::selectToolbarForTab(int index)
{
    tb_->setSelectedItemIdentifier(toolbarIdentifierForTab(index));
}

void Controller::afficheTab(int index, QObject *sender)
{
    switch (index) {
    case 0: afficheTabFichiers(sender); break;
    case 1: afficheTabTDB(sender); break;
    case 2: afficheTabEmployeurs(sender); break;
    case 3: afficheTabContrats(sender); break;
    case 4: afficheTabFrais(sender); break;
    case 5: showSecuriteSocialeTab(sender); break;
    case 6: afficheTabConges(sender); break;
    case 7: afficheTabFiscalite(sender); break;
    case 8: afficheTabPoleEmploi(sender); break;
    case 9: showDvTab(sender); break;
    case 10: showManagerTab(sender); break;
    case 11: afficheTabLock(sender); break;
    default: afficheTabFichiers(sender); break;
    }
}

// ---------------------------------------------------------------- Show operations

void Controller::afficheTabFichiers(QObject *)
{
    changeStateAddEverythingBttn(true);
    filesTab_->setDelegate(this);
    filesTab_->setFile(file_);
    filesTab_->setMainWindow(mainWindow_);
    filesTab_->setDossierVerrouille(gateClosed_);
    filesTab_->updateInfoLabel();
    filesTab_->listFiles();
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabFichiers"));
    storeLastTab(QStringLiteral("tabFichiers"), true);
}

void Controller::afficheTabTDB(QObject *sender)
{
    if (gateClosed_) {
        // The unlock pane covers the dashboard's item; nothing of the dossier is read.
        ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabTDB"));
        return;
    }
    DashboardViewController *tdb = dashboardTab_;
    changeStateAddEverythingBttn(false);
    tdb->setFile(file_);
    firstBottomPane(tdb, sender);

    tdb->levelJoursIndemnises()->setHidden(true);
    tdb->levelJoursIndemnisesRestants()->setHidden(true);
    for (QLabel *label : {tdb->timelineStart(), tdb->timelineEnd(), tdb->timelineJoursIndemnises(),
                          tdb->timelineJoursIndemnisesRestants(), tdb->timelineSituation(),
                          tdb->tdbPeriodeReferenceBarreLbl(), tdb->tdbPeriodeAllongement()})
        label->setText(QString());
    tdb->heuresProgressView()->setProgress(0, false);
    tdb->praProgressView()->setProgress(0, false);
    tdb->tdbPeriodeBloqueeBttn()->setOn(prefs::readBool(QStringLiteral("TDB_BloquePeriode")));

    auto statsRow = [](const QString &libelle) {
        return QVariantMap{{QStringLiteral("Libellé"), libelle},  {QStringLiteral("Jours"), 0},
                           {QStringLiteral("Heures"), 0},         {QStringLiteral("Bruts"), 0.0},
                           {QStringLiteral("Net imposable"), 0.0}, {QStringLiteral("Net"), 0.0},
                           {QStringLiteral("Jours SS"), 0},
                           {QStringLiteral("Jours suspendus"), 0}};
    };
    tdb->dataSourceTDBStats() = {statsRow(QStringLiteral("Ce mois-ci")), statsRow(QStringLiteral("Période"))};
    tdb->reloadStats();
    tdb->periodesRempliPopUpTDB();

    const QString sens = prefs::readText(QStringLiteral("TDB_Sens"));
    if (!file_.isEmpty()) {
        tdb->levelJoursIndemnises()->setHidden(false);
        tdb->levelJoursIndemnisesRestants()->setHidden(false);
        const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file_);
        if (emploi == QLatin1String("Artiste"))
            tdb->setPeriodeDeReference(Artiste().periodeDeReference());
        else if (emploi == QLatin1String("Ouvrier") || emploi == QLatin1String("Technicien"))
            tdb->setPeriodeDeReference(OuvrierTechnicien().periodeDeReference());
        tdb->tdbListeDeclas(sens);
    }
    if (sens == QLatin1String("ASC"))
        tdb->setTdbSensImage(QStringLiteral("down.png"));
    else if (sens == QLatin1String("DESC"))
        tdb->setTdbSensImage(QStringLiteral("up.png"));

    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabTDB"));
    if (!file_.isEmpty())
        refreshTimeline();
    storeLastTab(QStringLiteral("tabTDB"), true);
}

void Controller::afficheTabEmployeurs(QObject *sender)
{
    if (gateClosed_)
        return;
    EmployersViewController *screen = employersTab_;
    screen->setDelegateController(this);
    changeStateAddEverythingBttn(true);
    firstBottomPane(screen, sender);
    screen->annuleModeEdition();
    screen->setFile(file_);
    fill(screen->qualite(), &Functions::rempliListeQualitesEmployeurs, file_);
    fill(screen->employeursPopUpContratModele(), &Functions::rempliListeContratsModeles, file_);
    fill(screen->listeEmployeursPourCumuls(), &Functions::rempliListeEmployeurs, file_);
    if (screen->employeursPopUpContratModele()->count() > 0)
        screen->employeursPopUpContratModele()->setCurrentIndex(0);
    screen->employeursListeLesEmployeurs();
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabEmployeurs"));
    storeLastTab(QStringLiteral("tabEmployeurs"), false);
}

void Controller::afficheTabContrats(QObject *sender)
{
    if (gateClosed_)
        return;
    ContractsViewController *screen = contractsTab_;
    changeStateAddEverythingBttn(true);
    screen->annuleModeEdition();
    screen->setFile(file_);
    screen->setDelegateFiles(this);
    screen->setDelegateController(this);
    firstBottomPane(screen, sender);
    screen->initialisePopupMenuContratsModeles();
    if (!file_.isEmpty()) {
        fill(screen->contratsPopUpTypesTri(), &Functions::rempliListeTypeContrats, file_);
        fill(screen->contratsPopUpType(), &Functions::rempliListeTypeContrats, file_);
        fill(screen->contratsPopUpEmploisTri(), &Functions::rempliListeEmplois, file_);
        fill(screen->contratsPopUpEmploi(), &Functions::rempliListeEmplois, file_);
        fill(screen->contratsPopUpEmployeursTri(), &Functions::rempliListeEmployeurs, file_);
        fill(screen->contratsPopUpEmployeur(), &Functions::rempliListeEmployeurs, file_);
        fill(screen->contratsPopUpFraisType(), &Functions::rempliListeFraisTypes, file_);
        fill(screen->contratsPopUpAbattement(), &Functions::rempliListeAbattements, file_);
        static const QStringList periodes = {QStringLiteral("tous"), QStringLiteral("periode_reference"),
                                             QStringLiteral("annee"), QStringLiteral("periode")};
        const int index = screen->contratsPeriode()->currentIndex();
        if (index >= 0 && index < periodes.size())
            screen->contratsListeLesContrats(periodes.at(index));
    }
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabContrats"));
    storeLastTab(QStringLiteral("tabContrats"), false);
}

void Controller::afficheTabFrais(QObject *sender)
{
    if (gateClosed_)
        return;
    ChargesViewController *screen = chargesTab_;
    changeStateAddEverythingBttn(true);
    screen->cancelEditionMode();
    screen->setFile(file_);
    screen->openDB();
    screen->setDelegateFiles(this);
    screen->setDelegateController(this);
    firstBottomPane(screen, sender);
    screen->category()->clear();
    screen->sortedCategory()->clear();
    if (!file_.isEmpty()) {
        const QStringList categories = FraisTypes(file_).tousLesTypesDeFrais().value_or(QStringList());
        screen->category()->addItems(categories);
        screen->sortedCategory()->addItems(categories);
        setDateOrToday(screen->periodFrom(), Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_debut"), file_),
                       today());
        setDateOrToday(screen->periodTo(), Functions::retrouveDatePrefereeWithElement(QStringLiteral("frais_fin"), file_),
                       today());
    } else {
        screen->periodFrom()->setDate(today());
        screen->periodTo()->setDate(today());
    }
    screen->listItems();
    screen->listByCategoryAndEmployer();
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabFrais"));
    storeLastTab(QStringLiteral("tabFrais"), false);
}

void Controller::showSecuriteSocialeTab(QObject *sender)
{
    if (gateClosed_)
        return;
    SecuriteSocialeViewController *screen = securiteSocialeTab_;
    changeStateAddEverythingBttn(true);
    screen->setFile(file_);
    screen->listItems(QStringLiteral(""));
    screen->setDelegateController(this);
    screen->cancelEditionMode();
    firstBottomPane(screen, sender);
    screen->type()->clear();
    screen->sortedType()->clear();
    if (!file_.isEmpty()) {
        const QStringList types = typesSecuriteSociale(file_);
        screen->type()->addItems(types);
        screen->sortedType()->addItems(types);
        screen->periodHasChanged(sender);
    }
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabSecuriteSociale"));
    storeLastTab(QStringLiteral("tabSecuriteSociale"), false);
}

void Controller::afficheTabConges(QObject *sender)
{
    if (gateClosed_)
        return;
    CongesSpectaclesViewController *screen = congesTab_;
    changeStateAddEverythingBttn(false);
    screen->setFile(file_);
    screen->setDelegateFiles(this);
    firstBottomPane(screen, sender);
    screen->periodFrom()->setFocus();
    screen->initialiseGrillesConges();
    if (!file_.isEmpty()) {
        selectIndex(screen->congesPeriode(), prefs::readInt(QStringLiteral("Conges_DatesTri")));
        setDateOrToday(screen->periodFrom(),
                       Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_debut"), file_), today());
        setDateOrToday(screen->periodTo(), Functions::retrouveDatePrefereeWithElement(QStringLiteral("conges_fin"), file_),
                       today());
    } else {
        screen->congesPeriode()->setCurrentIndex(0);
        screen->periodFrom()->setDate(today());
        screen->periodTo()->setDate(today());
    }
    screen->congesPeriodeChange(sender);
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabConges"));
    storeLastTab(QStringLiteral("tabConges"), false);
}

void Controller::afficheTabFiscalite(QObject *sender)
{
    if (gateClosed_)
        return;
    FiscaliteViewController *screen = fiscaliteTab_;
    changeStateAddEverythingBttn(false);
    screen->setFile(file_);
    firstBottomPane(screen, sender);
    screen->fiscalitePeriodeDu()->setFocus();
    screen->chargesAE()->setHidden(file_.isEmpty());
    screen->setDelegateFiles(this);
    screen->initialiseGrillesFiscalite();
    screen->initialisePeriodes();
    selectIndex(screen->fiscalitePeriode(), prefs::readInt(QStringLiteral("Fiscalite_DatesTri")));
    screen->swAEOnly()->setState(prefs::readInt(QStringLiteral("Fiscalite_AutoEntrepreneur")) != 0);
    screen->swAELimiter()->setState(prefs::readInt(QStringLiteral("Fiscalite_AE_Limiter")) != 0);
    screen->cbAEPeriode()->setChecked(prefs::readInt(QStringLiteral("Fiscalite_AE_Periode")) != 0);
    RVSwitch *primeEmploi = screen->fiscaliteCheckPrimeEmploi();
    if (file_.isEmpty()) {
        primeEmploi->setEnabled(true);
    } else if (Functions::retrouveEmploiUtilisateurFromFile(file_) == Functions::professions().value(0)) {
        primeEmploi->setEnabled(true);
        primeEmploi->setState(prefs::readInt(QStringLiteral("Fiscalite_PrimeEmploi")) != 0);
    } else {
        primeEmploi->setEnabled(false);
    }
    screen->fiscaliteCheckArrondis()->setState(prefs::readInt(QStringLiteral("Fiscalite_ToutArrondir")) != 0);
    if (!file_.isEmpty()) {
        setDateOrToday(screen->fiscalitePeriodeDu(),
                       Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_debut"), file_), today());
        setDateOrToday(screen->fiscalitePeriodeAu(),
                       Functions::retrouveDatePrefereeWithElement(QStringLiteral("fiscalite_fin"), file_), today());
        screen->fiscalitePeriodeChange(sender);
    } else {
        screen->fiscalitePeriodeDu()->setDate(today());
        screen->fiscalitePeriodeAu()->setDate(today());
    }
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabFiscalite"));
    storeLastTab(QStringLiteral("tabFiscalite"), false);
}

void Controller::afficheTabPoleEmploi(QObject *sender)
{
    if (gateClosed_)
        return;
    PoleEmploiViewController *screen = poleEmploiTab_;
    changeStateAddEverythingBttn(false);
    screen->bttnAttestationHonneur()->setHidden(false);
    screen->bttnRappelDeclarationAE()->setHidden(false);
    if (!file_.isEmpty() && !Functions::isAutoEntrepreneurFromFile(file_)) {
        screen->bttnAttestationHonneur()->setHidden(true);
        screen->bttnRappelDeclarationAE()->setHidden(true);
    }
    screen->setFile(file_);
    screen->setDelegate(this);
    screen->setDelegateFiles(this);
    firstBottomPane(screen, sender);
    screen->memoAction()->setOn(prefs::readBool(QStringLiteral("PoleEmploi_MemoAction")));
    selectIndex(screen->actionType(),
                screen->memoAction()->isOn() ? prefs::readInt(QStringLiteral("PoleEmploi_ActionMenuIndex")) : 0);
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabPoleEmploi"));
    screen->poleEmploiChoixAnalyseChange(sender);
    const bool declaration = screen->actionType()->currentIndex() == 0;
    if (declaration) {
        screen->poleEmploiChoixAnalyseChange(sender);
        screen->monthChange(sender);
    }
    screen->bttnAjouterHistorique()->setHidden(!declaration);
    screen->bttnPlusDeDouze()->setHidden(!declaration);
    storeLastTab(QStringLiteral("tabPoleEmploi"), false);
}

void Controller::showDvTab(QObject *sender)
{
    if (gateClosed_)
        return;
    DroitsVoisinsViewController *screen = dvTab_;
    changeStateAddEverythingBttn(true);
    screen->cancelEditionMode();
    screen->setFile(file_);
    screen->setDelegateController(this);
    firstBottomPane(screen, sender);
    screen->fillOrganisms(screen->organization());
    screen->fillOrganisms(screen->sortedOrganization());
    if (!file_.isEmpty()) {
        screen->totalAmount()->setHidden(false);
        QComboBox *filtre = screen->sortedOrganization();
        const QString key = QStringLiteral("DvSortedOrganism");
        bool restored = false;
        if (settings::store().contains(key)) {
            const int index = filtre->findText(Functions::findDvOrganismFromId(prefs::readInt(key), file_));
            if (index >= 0) {
                filtre->setCurrentIndex(index);
                restored = true;
            }
        }
        if (!restored && filtre->count() > 0) {
            // The default body, with the id stored and the name shown in agreement.
            int index = filtre->findText(Functions::findDvOrganismFromId(1, file_));
            if (index < 0)
                index = 0;
            filtre->setCurrentIndex(index);
            prefs::writeInt(key, Functions::findDvOrganismId(filtre->itemText(index), file_));
        }
        screen->fillCategories(screen->category());
        screen->listItems();
        screen->stats();
    } else {
        screen->totalAmount()->setHidden(true);
    }
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabDroitsVoisins"));
    storeLastTab(QStringLiteral("tabDroitsVoisins"), false);
}

void Controller::showManagerTab(QObject *sender)
{
    if (gateClosed_)
        return;
    ManagerViewController *screen = managerTab_;
    changeStateAddEverythingBttn(false);
    screen->setFile(file_);
    screen->setDelegateController(this);
    firstBottomPane(screen, sender);
    for (QPushButton *button : {screen->evenementsDel(), screen->evenementsEdit(), screen->paiementsButton(),
                                screen->propositionsDel(), screen->propositionsEdit()})
        button->setHidden(true);
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabPropositions"));
    storeLastTab(QStringLiteral("tabPropositions"), false);
}

void Controller::afficheTabLock(QObject *)
{
    ongletsNuvra_->selectTabViewItemWithIdentifier(QStringLiteral("tabLock"));
}

void Controller::afficheTabContratsNonPayes(QObject *sender)
{
    if (gateClosed_)
        return;
    ContractsViewController *screen = contractsTab_;
    changeStateAddEverythingBttn(true);
    screen->annuleModeEdition();
    firstBottomPane(screen, sender);
    prefs::writeInt(QStringLiteral("Contrats_DatesTri"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EmployeursTriActif"), 0);
    prefs::writeBool(QStringLiteral("Contrats_Emplois"), false);
    prefs::writeInt(QStringLiteral("Contrats_Types"), 0);
    prefs::writeInt(QStringLiteral("Contrats_EffectueOuNon"), 1);
    prefs::writeInt(QStringLiteral("Contrats_PayesOuNon"), 2);
    settings::store().sync();
    screen->contratsPeriode()->setCurrentIndex(0);
    screen->contratsEmploisTri()->setOn(false);
    if (screen->contratsPopUpTypesTri()->count() > 1)
        screen->contratsPopUpTypesTri()->setCurrentIndex(1);
    screen->scPayes()->setSelectedSegment(2);
    if (ongletsNuvra_->selectedIdentifier() == QLatin1String("tabContrats")) {
        screen->contratsListeLesContrats(QStringLiteral("tous"));
    } else {
        afficheTabContrats(sender);
        tb_->setSelectedItemIdentifier(QStringLiteral("Contrats"));
    }
}

// ---------------------------------------------------------------- Shortcuts

void Controller::menuActualisationMensuelle(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    poleEmploiTab_->actionType()->setCurrentIndex(0);
    poleEmploiTab_->poleEmploiChoixAnalyseChange(sender);
}

void Controller::menuAnalyses(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    poleEmploiTab_->actionType()->setCurrentIndex(1);
    poleEmploiTab_->poleEmploiChoixAnalyseChange(sender);
}

void Controller::menuSimulation(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    poleEmploiTab_->actionType()->setCurrentIndex(2);
    poleEmploiTab_->poleEmploiChoixAnalyseChange(sender);
}

void Controller::menuNewFile(QObject *sender)
{
    filesTab_->showAssistant(sender);
}

void Controller::menuOpenFile(QObject *sender)
{
    filesTab_->showAssistant(sender);
}

void Controller::tdbLanceAnalyse(QObject *sender)
{
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    tb_->setSelectedItemIdentifier(QStringLiteral("Pôle Emploi"));
    poleEmploiTab_->actionType()->setCurrentIndex(1);
    poleEmploiTab_->poleEmploiChoixAnalyseChange(sender);
    poleEmploiTab_->poleEmploiGoClick(sender);
}

void Controller::updateContractsFiltersFromTaxesWithEmployer(const QString &employer, const QDate &from,
                                                             const QDate &to)
{
    if (gateClosed_)
        return;
    ContractsViewController *screen = contractsTab_;
    afficheTabContrats(this);
    tb_->setSelectedItemIdentifier(QStringLiteral("Contrats"));
    screen->contratsPeriode()->setCurrentIndex(3);
    screen->contratsPeriodeChange(this);
    screen->contratsPeriodeDu()->setDate(from);
    screen->contratsPeriodeAu()->setDate(to);
    screen->contratsEmployeursTri()->setOn(true);
    screen->contratsEmployeursTriClick(this);
    screen->contratsPopUpEmployeursTri()->setEnabled(true);
    const int index = screen->contratsPopUpEmployeursTri()->findText(employer);
    if (index >= 0)
        screen->contratsPopUpEmployeursTri()->setCurrentIndex(index);
    screen->contratsPopUpEmployeursTriChange(this);
}

// ---------------------------------------------------------------- Tab view and window

void Controller::tabViewDidSelectTabViewItem(const QString &identifier)
{
    const bool files = identifier == QLatin1String("tabFichiers");
    const QString image = files ? QStringLiteral("folder_on") : QStringLiteral("folder");
    tbFiles_->setIcon(toolbarimages::icon(image, toolbarimages::leftBarInk()));
    tbFiles_->setProperty("imageName", image);
    if (files)
        tb_->setSelectedItemIdentifier(QString());
    resetAddEverythingBttn();
}

void Controller::windowDidResize()
{
    if (ongletsNuvra_->selectedIdentifier() == QLatin1String("tabTDB"))
        refreshTimeline();
    placeBadge();
}

void Controller::windowDidEndLiveResize()
{
    const QString selected = ongletsNuvra_->selectedIdentifier();
    if (selected == QLatin1String("tabContrats"))
        contractsTab_->setPieChartsRadius(contractsTab_->hostView()->height() / 2.0 - 100);
    else if (selected == QLatin1String("tabEmployeurs"))
        employersTab_->setPieChartRadius(employersTab_->hostView()->height() / 2.0 - 100);
    else if (selected == QLatin1String("tabFrais"))
        chargesTab_->categoriesButton()->setHidden(chargesTab_->leftView()->width() <= 700);
}

void Controller::refreshTimeline()
{
    if (file_.isEmpty() || gateClosed_ || ongletsNuvra_->selectedIdentifier() != QLatin1String("tabTDB"))
        return;
    DashboardViewController *tdb = dashboardTab_;
    const QDate ouverture = Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(file_);
    const QDate fin = Functions::dateDeFinDeDroitsFromFile(file_);
    tdb->timelineStart()->setText(ouverture.isValid()
                                      ? QStringLiteral("Ouverture des droits au %1").arg(Functions::dateAffichee(ouverture))
                                      : QString());
    tdb->timelineEnd()->setText(fin.isValid() ? QStringLiteral("Fin de droits au %1").arg(Functions::dateAffichee(fin))
                                              : QString());
    const timeline::Largeurs largeurs = timeline::calcule(ouverture, fin, today(), tdb->timeLinePanel()->width());
    QWidget *payes = tdb->levelJoursIndemnises();
    QWidget *restants = tdb->levelJoursIndemnisesRestants();
    payes->resize(qRound(largeurs.payes), payes->height());
    restants->setGeometry(payes->x() + payes->width(), payes->y(), qRound(largeurs.restants), restants->height());
}
