#pragma once
// The application's main window. It holds the path of the open dossier (an
// empty text when none is open) and whether that dossier is locked.

#include "datafile/Ouverture.h"

#include <QMainWindow>

class QLabel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    const QString &openFile() const { return file_; }
    bool isOpenFileLocked() const { return locked_; }

    // Opens a dossier through the opening pipeline. Only a dossier actually
    // opened becomes the open file; a declined or failed opening leaves the
    // open file as it was, and a failure is told to the user.
    bool ouvreDossier(const QString &path, OuvertureDossier::Origine origine);

public slots:
    // "Fichier" > "Ouvrir...": the open panel, then the pipeline.
    void ouvrir();

private:
    void afficheTitre();

    QString file_;
    bool locked_ = false;
    QLabel *placeholder_ = nullptr;
};
