#pragma once
// The CSV export window: one source of the dossier handed over with setFile,
// written to "<desktop>/<source title>.csv".

#include "datafile/CsvExport.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CSVExportWindowController : public QWidget {
    Q_OBJECT
public:
    explicit CSVExportWindowController(QWidget *parent = nullptr);

    QComboBox *source() const { return source_; }
    QCheckBox *addHeader() const { return addHeader_; }
    QLineEdit *outputPath() const { return outputPath_; }
    QPushButton *exportButton() const { return exportButton_; }
    const QString &file() const { return file_; }
    void setFile(const QString &file) { file_ = file; }
    // The folder the file is written to: the user's desktop unless set.
    const QString &desktop() const { return desktop_; }
    void setDesktop(const QString &desktop);

    // Shows the path of the file that the selected source will be written to.
    void sourceHasChanged();
    // The export button: writes the selected source of the dossier, closes the
    // window when done, tells the user when it could not be done.
    void export_();
    // Writes the source of that title to its file on the desktop.
    csvexport::Resultat exportToFile(const QString &title);
    // Back to the first source each time the window is shown.
    void windowDidBecomeKey();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QComboBox *source_ = nullptr;
    QCheckBox *addHeader_ = nullptr;
    QLineEdit *outputPath_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QString desktop_;
    QString file_;
};
