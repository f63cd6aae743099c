#pragma once
// The history of the allowances received (stand-in until the window itself is
// built): an empty window with its title, and what the main window controller
// hands it.

#include <QString>
#include <QWidget>

class filesProtocol;

class PoleEmploiPaymentHistoryWindowController : public QWidget {
    Q_OBJECT
public:
    explicit PoleEmploiPaymentHistoryWindowController(QWidget *parent = nullptr);

    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // Receives the CSV export of this history (source 4).
    filesProtocol *delegateFiles() const { return delegateFiles_; }
    void setDelegateFiles(filesProtocol *delegate) { delegateFiles_ = delegate; }
    void showWindow(QObject *sender);

private:
    QString file_;
    filesProtocol *delegateFiles_ = nullptr;
};
