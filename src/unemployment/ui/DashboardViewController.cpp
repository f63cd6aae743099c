#include "unemployment/ui/DashboardViewController.h"

#include "kit/controls/RVPanel.h"
#include "kit/controls/RVRoundedProgressView.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include "base/AnnexeParametres.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "rules/JoursIndemnises.h"
#include "unemployment/Timeline.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

DashboardViewController::DashboardViewController(QWidget *parent)
    : StandInScreen(QStringLiteral("Tableau de bord"), false, parent)
{
    segments({QStringLiteral("Période"), QStringLiteral("Contrats"),
                                  QStringLiteral("Totaux mensuels"), QStringLiteral("Graphique")});
    timeLinePanel_ = outlet<RVPanel>("timeLinePanel");
    timeLinePanel_->resize(840, 120);
    levelJoursIndemnises_ = new QWidget(timeLinePanel_);
    levelJoursIndemnises_->setObjectName(QStringLiteral("levelJoursIndemnises"));
    levelJoursIndemnises_->setGeometry(20, 60, 400, 14);
    levelJoursIndemnisesRestants_ = new QWidget(timeLinePanel_);
    levelJoursIndemnisesRestants_->setObjectName(QStringLiteral("levelJoursIndemnisesRestants"));
    levelJoursIndemnisesRestants_->setGeometry(420, 60, 400, 14);
    timelineStart_ = outlet<QLabel>("timelineStart");
    timelineEnd_ = outlet<QLabel>("timelineEnd");
    timelineJoursIndemnises_ = outlet<QLabel>("timelineJoursIndemnises");
    timelineJoursIndemnisesRestants_ = outlet<QLabel>("timelineJoursIndemnisesRestants");
    timelineSituation_ = outlet<QLabel>("timelineSituation");
    tdbPeriodeReferenceBarreLbl_ = outlet<QLabel>("tdbPeriodeReferenceBarreLbl");
    tdbPeriodeAllongement_ = outlet<QLabel>("tdbPeriodeAllongement");
    heuresProgressView_ = outlet<RVRoundedProgressView>("heuresProgressView");
    praProgressView_ = outlet<RVRoundedProgressView>("praProgressView");
    tdbPeriodeBloqueeBttn_ = outlet<RVSwitch>("tdbPeriodeBloqueeBttn");
    tdbStatsListe_ = outlet<QTableView>("tdbStatsListe");
    tdbSens_ = outlet<QPushButton>("tdbSens");
}

void DashboardViewController::switchBottomViews(QObject *)
{
    note("switchBottomViews");
}

void DashboardViewController::periodesRempliPopUpTDB()
{
    note("periodesRempliPopUpTDB");
}

void DashboardViewController::tdbListeDeclas(const QString &)
{
    note("tdbListeDeclas");
}

void DashboardViewController::reloadStats()
{
    note("reloadStats");
}

QString DashboardViewController::tdbSensImage() const
{
    return tdbSens_->property("imageName").toString();
}

void DashboardViewController::setTdbSensImage(const QString &name)
{
    tdbSens_->setProperty("imageName", name);
}

void DashboardViewController::resetDisplay()
{
    levelJoursIndemnises_->setHidden(true);
    levelJoursIndemnisesRestants_->setHidden(true);
    for (QLabel *label : {timelineStart_, timelineEnd_, timelineJoursIndemnises_, timelineJoursIndemnisesRestants_,
                          timelineSituation_, tdbPeriodeReferenceBarreLbl_, tdbPeriodeAllongement_})
        label->setText(QString());
    heuresProgressView_->setProgress(0, false);
    praProgressView_->setProgress(0, false);
    tdbPeriodeBloqueeBttn_->setOn(prefs::readBool(QStringLiteral("TDB_BloquePeriode")));
}

void DashboardViewController::clearScreen()
{
    resetDisplay();
    dataSourceTDBStats_.clear();
    periodeDeReference_ = 0;
}

void DashboardViewController::prepare(QObject *sender)
{
    note("setFile");
    showFirstBottomPane(sender);
    resetDisplay();

    auto statsRow = [](const QString &libelle) {
        return QVariantMap{{QStringLiteral("Libellé"), libelle},  {QStringLiteral("Jours"), 0},
                           {QStringLiteral("Heures"), 0},         {QStringLiteral("Bruts"), 0.0},
                           {QStringLiteral("Net imposable"), 0.0}, {QStringLiteral("Net"), 0.0},
                           {QStringLiteral("Jours SS"), 0},
                           {QStringLiteral("Jours suspendus"), 0}};
    };
    dataSourceTDBStats_ = {statsRow(QStringLiteral("Ce mois-ci")), statsRow(QStringLiteral("Période"))};
    reloadStats();
    periodesRempliPopUpTDB();

    const QString sens = prefs::readText(QStringLiteral("TDB_Sens"));
    if (hasFile()) {
        levelJoursIndemnises_->setHidden(false);
        levelJoursIndemnisesRestants_->setHidden(false);
        const QString emploi = Functions::retrouveEmploiUtilisateurFromFile(file());
        if (emploi == QLatin1String("Artiste"))
            setPeriodeDeReference(Artiste().periodeDeReference());
        else if (emploi == QLatin1String("Ouvrier") || emploi == QLatin1String("Technicien"))
            setPeriodeDeReference(OuvrierTechnicien().periodeDeReference());
        tdbListeDeclas(sens);
    }
    if (sens == QLatin1String("ASC"))
        setTdbSensImage(QStringLiteral("down.png"));
    else if (sens == QLatin1String("DESC"))
        setTdbSensImage(QStringLiteral("up.png"));
}

void DashboardViewController::didAppear(QObject *)
{
    refreshTimeline();
}

void DashboardViewController::refreshTimeline()
{
    if (!hasFile())
        return;
    const QDate ouverture = Functions::retrouveDateOuvertureDroitsUtilisateurFromFile(file());
    const QDate fin = regles::dateDeFinDeDroitsFromFile(file());
    timelineStart_->setText(ouverture.isValid()
                                ? QStringLiteral("Ouverture des droits au %1").arg(Functions::dateAffichee(ouverture))
                                : QString());
    timelineEnd_->setText(fin.isValid() ? QStringLiteral("Fin de droits au %1").arg(Functions::dateAffichee(fin))
                                        : QString());
    const timeline::Largeurs largeurs = timeline::calcule(ouverture, fin, today(), timeLinePanel_->width());
    levelJoursIndemnises_->resize(qRound(largeurs.payes), levelJoursIndemnises_->height());
    levelJoursIndemnisesRestants_->setGeometry(levelJoursIndemnises_->x() + levelJoursIndemnises_->width(),
                                               levelJoursIndemnises_->y(), qRound(largeurs.restants),
                                               levelJoursIndemnisesRestants_->height());
}
