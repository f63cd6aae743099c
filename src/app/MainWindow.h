#pragma once
// The application's main window. It holds the path of the open dossier (an
// empty text when none is open).

#include <QMainWindow>

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    const QString &openFile() const { return file_; }

private:
    QString file_;
};
