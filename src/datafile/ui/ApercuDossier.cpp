/*
 * Side panel that shows, for the file selected in a list, either a grey hint or two group boxes: a
 * preview of the dossier's owner and its contract count, and its backup dates. montre sorts the
 * file by its format string: for "3" and "4" it fills the backup labels and then the preview, each
 * step opening its own read-only connection; any other format clears the backup labels and puts a
 * message in the preview. setPanelsVisible swaps the boxes and the hint and is left to the caller.
 * efface empties the labels but keeps the title and visibility.
 */
#include "datafile/ui/ApercuDossier.h"

#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Sqlite.h"
#include "datafile/Ecriture.h"
#include "datafile/Lock.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

ApercuDossier::ApercuDossier(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("filesSide"));
    // The width is fixed, so long names and addresses wrap inside previewLabel_ instead of
    // widening the panel.
    setFixedWidth(320);
    filePanel_ = new QGroupBox(this);
    filePanel_->setObjectName(QStringLiteral("filePanel"));
    previewLabel_ = new QLabel(filePanel_);
    previewLabel_->setObjectName(QStringLiteral("previewLabel"));
    // Names and addresses typed by the user, shown as they are.
    previewLabel_->setTextFormat(Qt::PlainText);
    previewLabel_->setWordWrap(true);
    previewLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *previewLayout = new QVBoxLayout(filePanel_);
    previewLayout->setContentsMargins(14, 12, 14, 14);
    previewLayout->addWidget(previewLabel_);
    // The stretch below the label keeps the preview text at the top of the box however tall the
    // box grows.
    previewLayout->addStretch();
    backupPanel_ = new QGroupBox(QStringLiteral("Sauvegardes"), this);
    backupPanel_->setObjectName(QStringLiteral("backupPanel"));
    dateBackupLabel_ = new QLabel(backupPanel_);
    dateBackupLabel_->setObjectName(QStringLiteral("dateBackupLabel"));
    nextDateBackupLabel_ = new QLabel(backupPanel_);
    nextDateBackupLabel_->setObjectName(QStringLiteral("nextDateBackupLabel"));
    auto *backupLayout = new QVBoxLayout(backupPanel_);
    backupLayout->setContentsMargins(14, 10, 14, 12);
    backupLayout->addWidget(dateBackupLabel_);
    backupLayout->addWidget(nextDateBackupLabel_);
    aucunApercu_ = new QLabel(QStringLiteral("Sélectionnez un dossier de la liste pour en voir un aperçu."), this);
    aucunApercu_->setObjectName(QStringLiteral("aucunApercu"));
    aucunApercu_->setAlignment(Qt::AlignCenter);
    aucunApercu_->setWordWrap(true);
    enGrisDIndication(aucunApercu_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 14, 6);
    layout->setSpacing(10);
    // The hint and the file panel both take stretch factor 1 and are never shown together, so
    // whichever is visible takes the spare height, while the backup panel keeps its natural
    // height.
    layout->addWidget(aucunApercu_, 1);
    layout->addWidget(filePanel_, 1);
    layout->addWidget(backupPanel_);
    // Starts with the hint shown, as with no row selected.
    setPanelsVisible(false);
}

void ApercuDossier::enGrisDIndication(QLabel *label)
{
    QPalette hint = label->palette();
    // Only the WindowText role is replaced; the rest of the label's palette is kept.
    hint.setColor(QPalette::WindowText, QColor(0x80, 0x86, 0x8c));
    label->setPalette(hint);
}

void ApercuDossier::setPanelsVisible(bool visible)
{
    filePanel_->setVisible(visible);
    backupPanel_->setVisible(visible);
    aucunApercu_->setVisible(!visible);
}

void ApercuDossier::efface()
{
    // The panel title and the visibility of the panels are left as they are; the next montre
    // rewrites the title.
    previewLabel_->clear();
    dateBackupLabel_->clear();
    nextDateBackupLabel_->clear();
}

void ApercuDossier::montre(const QString &path, const QString &version, const QDate &today)
{
    // Only the file name goes into the title, e.g. "/a/b/dupont.db" gives "Aperçu rapide de
    // dupont.db".
    filePanel_->setTitle(QStringLiteral("Aperçu rapide de %1").arg(QFileInfo(path).fileName()));
    // Exact string match: a version of "3.0" or "4 " falls through to the branches below.
    if (version == QLatin1String("3") || version == QLatin1String("4")) {
        // Backups are filled before the preview; each opens and closes its own read-only
        // connection.
        remplitSauvegardes(path, today);
        remplitApercu(path);
        return;
    }
    // No dates of another file may stay under this one's name.
    dateBackupLabel_->clear();
    nextDateBackupLabel_->clear();
    // A non-empty result of refusDuVoisinage is checked first, so its text replaces both the
    // older-format and the unknown-format message.
    if (const QString voisinage = fichiers::refusDuVoisinage(path); !voisinage.isEmpty())
        previewLabel_->setText(voisinage);
    else if (version == QLatin1String("1") || version == QLatin1String("2") || version == QLatin1String("2.5"))
        previewLabel_->setText(QStringLiteral("Ce fichier, issu de Nuvra %1, ne peut pas être consulté "
                                              "rapidement.\n\nIl peut être mis à jour en l'ouvrant avec Tramelo.")
                                   .arg(version));
    else
        previewLabel_->setText(QStringLiteral("Ce fichier n'est pas reconnu par Tramelo."));
}

void ApercuDossier::remplitApercu(const QString &path)
{
    // A locked dossier shows nothing of its owner.
    if (verrou::isFileLocked(path)) {
        // Returns before the database is opened here, and the backup labels filled earlier stay as
        // they are.
        previewLabel_->setText(QStringLiteral("Ce dossier est protégé par un mot de passe."));
        return;
    }
    // If no row has u_id 1, these stay empty and naissance stays a null date, while the contract
    // count is still read.
    QString prenom, nom, nir, adresse, codePostal, commune;
    QDate naissance;
    int contrats = 0;
    {
        // The connection exists only inside this block.
        const sql::Connection dbPreview(path, sql::OpenMode::ReadOnly);
        sql::Statement query = dbPreview.prepare(
            QStringLiteral("SELECT u_nom, u_prenom, u_pseudonyme, u_nir, u_naissance, u_adresse, u_codepostal, "
                           "u_commune FROM utilisateur WHERE u_id = 1;"));
        // Only the first row is read; u_pseudonyme (column 2) is selected but never used.
        if (query.next()) {
            nom = query.columnText(0);
            prenom = query.columnText(1);
            nir = query.columnText(3);
            naissance = Functions::convertionDateSQLiteEnNSDate(query.columnText(4));
            adresse = query.columnText(5);
            codePostal = query.columnText(6);
            commune = query.columnText(7);
        }
        // Counted even when the utilisateur row is missing.
        contrats = dbPreview.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contrats;"));
    }
    // Filled one argument after the other, so that a "%1" typed in a name stays text.
    previewLabel_->setText(QStringLiteral("%1 %2\n\nN° SS : %3\nNé le : %4\n\nAdresse : %5\n%6 %7\n\nContrats : %8")
                               .arg(prenom, nom, nir, Functions::dateAffichee(naissance), adresse, codePostal, commune,
                                    QString::number(contrats)));
}

void ApercuDossier::remplitSauvegardes(const QString &path, const QDate &today)
{
    // The backup interval in days, e.g. 7.
    const int jours = prefs::readInt(QStringLiteral("Configuration_FichierSauvegardeJours"));
    QDate derniere;
    {
        const sql::Connection db(path, sql::OpenMode::ReadOnly);
        // The count is checked first, so fs_date is queried only when the table has at least one
        // row.
        if (db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM fichiersauvegardes;")) > 0)
            derniere = Functions::convertionDateSQLiteEnNSDate(
                db.scalarText(QStringLiteral("SELECT fs_date FROM fichiersauvegardes WHERE fs_id = 1;")));
    }
    // A file without a readable row 1 was never backed up.
    if (!derniere.isValid()) {
        // With no backup the next one is counted from today: today 10 June and jours 30 give
        // "Prochaine le 10 July".
        dateBackupLabel_->setText(QStringLiteral("Aucune copie sauvegardée."));
        nextDateBackupLabel_->setText(
            QStringLiteral("Prochaine le %1.").arg(Functions::dateAffichee(today.addDays(jours))));
        return;
    }
    dateBackupLabel_->setText(QStringLiteral("Copie effectuée le %1.").arg(Functions::dateAffichee(derniere)));
    // E.g. derniere 1 March and jours 7 give prochaine 8 March.
    const QDate prochaine = derniere.addDays(jours);
    // The boundary counts as overdue: on 8 March itself the label reads "Dernière prévue non
    // effectuée."
    if (today < prochaine)
        nextDateBackupLabel_->setText(QStringLiteral("Prochaine le %1.").arg(Functions::dateAffichee(prochaine)));
    else
        nextDateBackupLabel_->setText(QStringLiteral("Dernière prévue non effectuée."));
}
