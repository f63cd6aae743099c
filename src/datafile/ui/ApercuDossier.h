#pragma once
// The file manager's side panel: a quick preview of the file selected in the
// list (whose dossier it is, how many contracts it holds) and the dates of its
// backups, or, with no row selected, a hint to select one. Every file is only
// read; a locked dossier shows nothing of its owner.
//
//   apercu->montre(path, FilesViewController::checkVersion(path), today);
//   apercu->setPanelsVisible(false);   // no row selected

#include <QDate>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;

class ApercuDossier : public QWidget {
    Q_OBJECT
public:
    explicit ApercuDossier(QWidget *parent = nullptr);

    QGroupBox *filePanel() const { return filePanel_; }
    QLabel *previewLabel() const { return previewLabel_; }
    QGroupBox *backupPanel() const { return backupPanel_; }
    QLabel *dateBackupLabel() const { return dateBackupLabel_; }
    QLabel *nextDateBackupLabel() const { return nextDateBackupLabel_; }

    // The two panels, or the hint in their place.
    void setPanelsVisible(bool visible);
    // Fills the panels for a file of that format ("3" or "4": a dossier of
    // this program; "1", "2", "2.5": a predecessor's file; anything else: not
    // known; one beside which lies what SQLite would take for its journal
    // shows fichiers::refusDuVoisinage). The next backup is counted from today.
    void montre(const QString &path, const QString &version, const QDate &today);
    // The backup dates of a dossier, again (after a copy was made).
    void remplitSauvegardes(const QString &path, const QDate &today);
    // Empties both panels.
    void efface();
    // The grey of the file manager's hints.
    static void enGrisDIndication(QLabel *label);

private:
    void remplitApercu(const QString &path);

    QGroupBox *filePanel_ = nullptr;
    QLabel *previewLabel_ = nullptr;
    QLabel *aucunApercu_ = nullptr;
    QGroupBox *backupPanel_ = nullptr;
    QLabel *dateBackupLabel_ = nullptr;
    QLabel *nextDateBackupLabel_ = nullptr;
};
