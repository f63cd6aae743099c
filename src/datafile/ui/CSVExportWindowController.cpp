/*
 * Dialog that writes one data source of a dossier to a CSV file. The combo box lists
 * csvexport::titres; the read-only field shows "<desktop>/<title>.csv" and is refreshed on a
 * source change, on setDesktop and each time the window is shown. The export button needs a
 * dossier path set through setFile beforehand, otherwise it only alerts. It maps the title back to
 * a source and hands the work to csvexport::exporte. The window closes only when the export
 * succeeds.
 */
#include "datafile/ui/CSVExportWindowController.h"

#include "base/Functions.h"
#include "kit/forms/PopOvers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Serves both as the window title and as the title of each alert.
const QString titreExport = QStringLiteral("Export CSV");
}

// Qt::Dialog makes this widget a separate window even with a parent.
CSVExportWindowController::CSVExportWindowController(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setWindowTitle(titreExport);
    setObjectName(QStringLiteral("CSVExportWindowController"));

    source_ = new QComboBox(this);
    source_->addItems(csvexport::titres());
    addHeader_ = new QCheckBox(QStringLiteral("Ajouter une ligne d'en-tête"), this);
    addHeader_->setChecked(true);
    outputPath_ = new QLineEdit(this);
    // The path follows the source and the desktop only; the user cannot type one.
    outputPath_->setReadOnly(true);
    outputPath_->setMinimumWidth(380);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Données :"), source_);
    form->addRow(QString(), addHeader_);
    form->addRow(QStringLiteral("Fichier :"), outputPath_);

    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    exportButton_ = new QPushButton(QStringLiteral("Exporter"), this);
    exportButton_->setDefault(true);
    // Return triggers the export button.
    returnPressesDefaultButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(exportButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Can be empty; export_ asks again before writing.
    desktop_ = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);

    // activated fires only on a user choice, not on setCurrentIndex, so windowDidBecomeKey
    // refreshes the path itself.
    connect(source_, &QComboBox::activated, this, [this]() { sourceHasChanged(); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(exportButton_, &QPushButton::clicked, this, [this]() { export_(); });
    sourceHasChanged();
}

void CSVExportWindowController::setDesktop(const QString &desktop)
{
    desktop_ = desktop;
    sourceHasChanged();
}

void CSVExportWindowController::sourceHasChanged()
{
    // E.g. desktop "/home/u/Desktop" and title "Contrats" give "/home/u/Desktop/Contrats.csv".
    outputPath_->setText(QStringLiteral("%1/%2.csv").arg(desktop_, source_->currentText()));
}

void CSVExportWindowController::windowDidBecomeKey()
{
    source_->setCurrentIndex(0);
    // The path shown always names the file of the source selected.
    sourceHasChanged();
}

void CSVExportWindowController::showEvent(QShowEvent *event)
{
    // Sent when the window is shown, before the caller selects its source; a
    // window that was only in the background keeps the source chosen.
    if (!event->spontaneous())
        windowDidBecomeKey();
    QWidget::showEvent(event);
}

csvexport::Resultat CSVExportWindowController::exportToFile(const QString &title)
{
    const int source = csvexport::sourceDepuisTitre(title);
    // A negative index means the title matches no exportable source.
    if (source < 0) {
        csvexport::Resultat nothing;
        nothing.message = QStringLiteral("Cette source de données ne peut pas être exportée.");
        return nothing;
    }
    // The path written to comes from cheminDeSortie, not from the text shown in outputPath_.
    return csvexport::exporte(file_, source, csvexport::cheminDeSortie(desktop_, source), addHeader_->isChecked());
}

void CSVExportWindowController::export_()
{
    // No dossier was handed over with setFile.
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(titreExport,
                                   QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un "
                                                  "nouveau fichier, ou d'en ouvrir un."),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    if (desktop_.isEmpty())
        desktop_ = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A new account may have no desktop folder yet.
    if (!QFileInfo(desktop_).isDir() && !QDir().mkpath(desktop_)) {
        // The window stays open after this alert.
        Functions::alerteAvecTitre(titreExport,
                                   QStringLiteral("Le dossier « %1 » n'a pas pu être créé : aucun fichier n'a été "
                                                  "écrit.")
                                       .arg(desktop_),
                                   QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    const csvexport::Resultat result = exportToFile(source_->currentText());
    if (!result.ok) {
        Functions::alerteAvecTitre(titreExport, result.message, QStringLiteral("Fermer"), QString(), 0, this);
        return;
    }
    // Reached only on success; on failure the window stays open with its choices, so the user can
    // try again.
    close();
}
