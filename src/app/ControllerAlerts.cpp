// The main window controller: the four reminders of the alerts menu, computed
// once at start-up for the dossier then open, and the badge that counts them.
#include "app/Controller.h"

#include "app/shell/MainToolbar.h"
#include "app/shell/Rappels.h"
#include "kit/controls/Bars.h"
#include "kit/controls/RVBadge.h"
#include "unemployment/ui/PoleEmploiViewController.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

void Controller::calculeAlertes()
{
    const rappels::Reglages reglages = rappels::Reglages::depuisPreferences();
    // Nothing is computed without an open dossier or with reminders turned off in the preferences,
    // so the menu items and the count keep what they had.
    if (file_.isEmpty() || !reglages.actives)
        return;
    const rappels::Alertes alertes = rappels::calcule(file_, today(), reglages);
    const bool etats[] = {alertes.declaration, alertes.conges, alertes.sauvegarde, alertes.impayes};
    const QList<QAction *> items = alertesMenu_->actions();
    // The menu's first four actions are enabled in the order declaration, paid leave, backup,
    // unpaid; with fewer actions only those present change, while the count still covers every
    // reminder.
    for (int index = 0; index < 4 && index < items.size(); ++index)
        items.at(index)->setEnabled(etats[index]);
    nombreAlertes_ = alertes.nombre();
}

void Controller::placeBadge()
{
    if (!badgeAlertes_)
        return;
    // Centred across the left bar, 20 pixels above its bottom: a bar 80 wide and a badge 20 wide
    // give x 30.
    badgeAlertes_->move((leftBar_->width() - badgeAlertes_->width()) / 2,
                        leftBar_->height() - 20 - badgeAlertes_->height());
}

void Controller::windowDidBecomeKey()
{
    if (!badgeAlertes_)
        return;
    // The badge is sized before it is placed, since placing uses its width.
    badgeAlertes_->autoBadgeSizeWithString(QString::number(unsigned(nombreAlertes_)));
    placeBadge();
    // A locked dossier says nothing, not even how many reminders it has.
    badgeAlertes_->setHidden(nombreAlertes_ < 1 || gateClosed_);
    badgeAlertes_->raise();
}

void Controller::tdbAlertesDeclaMensuelleClick(QObject *sender)
{
    // Behind the gate, the reminders' items do nothing.
    if (gateClosed_)
        return;
    afficheTabPoleEmploi(sender);
    tb_->setSelectedItemIdentifier(QStringLiteral("Pôle Emploi"));
    // The screen was built by the show call above, so this opens its first action.
    poleEmploiTab()->selectAction(0, sender);
}

void Controller::tdbAlertesCongesSpectaclesClick(QObject *sender)
{
    if (gateClosed_)
        return;
    tb_->setSelectedItemIdentifier(QStringLiteral("Congés"));
    afficheTabConges(sender);
}

void Controller::tdbAlertesSauvegardeClick(QObject *sender)
{
    if (gateClosed_)
        return;
    tb_->setSelectedItemIdentifier(QStringLiteral("Fichiers"));
    afficheTabFichiers(sender);
}
