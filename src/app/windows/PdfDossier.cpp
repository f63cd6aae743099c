/*
 * Gathers the reports chosen in the PDF window and writes each one as a PDF in a folder named
 * after the open data file, inside the storage folder. The sections table ties each window switch
 * to a report name and a file name, and writingOrder sets the order in which they are written.
 * willCreatePdfFolder stores the window's choice in flags_ and then calls exportPDFDossier. That
 * walks the chosen sections and calls exportPDF for each one. exportPDF asks the registered
 * provider for a page drawer or a composed text, prints it to a temporary file, and then moves
 * that file into place.
 */
#include "app/windows/PdfDossier.h"

#include "kit/WindowPlacement.h"
#include "kit/platform/ReportPrinter.h"
#include "app/profile/ProfilView.h"
#include "app/windows/PdfWindowController.h"
#include "base/Functions.h"
#include "base/PreferenceKeys.h"
#include "base/Presenter.h"
#include "base/TextView.h"
#include "datafile/Ecriture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryFile>
#include <QUrl>
#include <QWidget>

namespace {

const QString messageAucunFichier =
    QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en ouvrir un.");

// Native separators make paths in messages look as the platform shows them, for example
// backslashes on Windows.
QString affiche(const QString &path) { return QDir::toNativeSeparators(path); }

// Chooses the singular sentence for exactly one file; any other count, 0 included, gets the plural
// sentence with the number.
QString ouSontLesFichiers(int written, const QString &folder)
{
    return written == 1 ? QStringLiteral("1 fichier a été écrit dans « %1 ».").arg(affiche(folder))
                        : QStringLiteral("%1 fichiers ont été écrits dans « %2 ».").arg(written).arg(affiche(folder));
}

} // namespace

const std::array<PdfDossier::Section, PdfDossier::SectionCount> &PdfDossier::sections()
{
    // Entries follow the order of the window's switches. A section's index here is the index used
    // in flags_, in the window's choice list and in writingOrder.
    static const std::array<Section, SectionCount> table = {{
        {"poleEmploiAnalysis", "pdfCheckAnalyseDroits", QStringLiteral("Analyse des droits"),
         QStringLiteral("Analyse des droits"), true,
         QStringLiteral("analysedroits"), QStringLiteral("Analyse des droits.pdf")},
        {"csActualPeriod", "pdfCheckCongesEnCours", QStringLiteral("Congés Spectacles, période en cours"),
         QStringLiteral("Période en cours"), true,
         QStringLiteral("congesencours"), QStringLiteral("Congés Spectacles - période en cours.pdf")},
        {"csPreviousPeriod", "pdfCheckCongesPrecedente", QStringLiteral("Congés Spectacles, période précédente"),
         QStringLiteral("Période précédente"),
         false, QStringLiteral("congesprecedente"), QStringLiteral("Congés Spectacles - période précédente.pdf")},
        {"taxPeriod", "pdfCheckFiscalite", QStringLiteral("Déclaration fiscale"),
         QStringLiteral("Déclaration fiscale"), true, QStringLiteral("fiscalite"),
         QStringLiteral("Déclaration fiscale.pdf")},
        {"feesAll", "pdfCheckFraisProTous", QStringLiteral("Frais professionnels, tous"),
         QStringLiteral("Frais professionnels, tous"), false,
         QStringLiteral("fraistous"), QStringLiteral("Frais professionnels - tous.pdf")},
        {"feesPeriod", "pdfCheckFraisProPeriodeReference",
         QStringLiteral("Frais professionnels, période de référence"),
         QStringLiteral("Frais de la période de référence"), false, QStringLiteral("fraisperiode"),
         QStringLiteral("Frais professionnels - période de référence.pdf")},
        {"feesYear", "pdfCheckFraisProAnnee", QStringLiteral("Frais professionnels, année"),
         QStringLiteral("Frais de l'année"), true,
         QStringLiteral("fraisannee"), QStringLiteral("Frais professionnels - année.pdf")},
        {"activityEmployers", "pdfCheckListeEmployeurs", QStringLiteral("Liste des employeurs"),
         QStringLiteral("Liste des employeurs"), true,
         QStringLiteral("employeurs"), QStringLiteral("Liste des employeurs.pdf")},
        {"activityContratsPlanifies", "pdfCheckContratsPlanifies", QStringLiteral("Contrats planifiés"),
         QStringLiteral("Contrats planifiés"), true,
         QStringLiteral("contratsplanifies"), QStringLiteral("Contrats planifiés.pdf")},
        {"informations", "pdfCheckReleveInfos", QStringLiteral("Relevé d'informations"),
         QStringLiteral("Relevé d'informations"), true,
         QStringLiteral("profil"), QStringLiteral("Relevé d'informations.pdf")},
        {"activityFromOuvertureDroits", "pdfCheckTDB", QStringLiteral("Activité depuis l'ouverture des droits"),
         QStringLiteral("Activité depuis l'ouverture des droits"), true,
         QStringLiteral("tableaudebord"), QStringLiteral("Activité dans la période de référence.pdf")},
        {"poleEmploiActualisationActualMonth", "pdfCheckUnidialog", QStringLiteral("Actualisation, mois en cours"),
         QStringLiteral("Actualisation du mois en cours"),
         false, QStringLiteral("actualisationmois"), QStringLiteral("Actualisation - mois en cours.pdf")},
        {"poleEmploiActualisationPreviousMonth", "pdfCheckUnidialogMoisPrecedent",
         QStringLiteral("Actualisation, mois précédent"),
         QStringLiteral("Actualisation du mois précédent"), false, QStringLiteral("actualisationmoisprecedent"),
         QStringLiteral("Actualisation - mois précédent.pdf")},
        {"ssAll", "pdfCheckSecuriteSocialeTous", QStringLiteral("Sécurité Sociale, toutes les périodes"),
         QStringLiteral("Toutes les périodes"), false,
         QStringLiteral("securitesocialetous"), QStringLiteral("Sécurité Sociale - toutes les périodes.pdf")},
        {"ssPeriod", "pdfCheckSecuriteSocialePeriodeReference",
         QStringLiteral("Sécurité Sociale, période de référence"),
         QStringLiteral("Période de référence"), false, QStringLiteral("securitesocialeperiode"),
         QStringLiteral("Sécurité Sociale - période de référence.pdf")},
        {"ssYear", "pdfCheckSecuriteSocialeAnnee", QStringLiteral("Sécurité Sociale, année"),
         QStringLiteral("Périodes de l'année"), true,
         QStringLiteral("securitesocialeannee"), QStringLiteral("Sécurité Sociale - année.pdf")},
    }};
    return table;
}

const QList<int> &PdfDossier::writingOrder()
{
    // The dashboard, the profile sheet and the employers first, as they always
    // were; then the others in the order of the window.
    static const QList<int> order = [] {
        // Traced through the loop below, the result is 10, 9, 7, 0, 1, 2, 3, 4, 5, 6, 8, 11, 12,
        // 13, 14, 15. Each index appears once, because indexes already present are skipped.
        QList<int> o = {10, 9, 7};
        for (int i = 0; i < SectionCount; ++i) {
            if (!o.contains(i))
                o.append(i);
        }
        return o;
    }();
    return order;
}

PdfDossier::PdfDossier() = default;

QString PdfDossier::storageFolder() const
{
    // A folder set explicitly wins even when it is empty; only a null string, never set, falls
    // back to the preference.
    if (!storageFolder_.isNull())
        return storageFolder_;
    return prefs::readText(QStringLiteral("prefsStockage"));
}

QString PdfDossier::dossierFolder() const
{
    const QString storage = storageFolder();
    // Without a storage folder or an open file there is no dossier folder, and callers get an
    // empty string.
    if (storage.isEmpty() || file_.isEmpty())
        return {};
    const QFileInfo data(file_);
    // completeBaseName drops only the last extension: "/x/Compte.v1.dat" under storage "/s" gives
    // "/s/Compte.v1".
    QString name = data.completeBaseName();
    // "..", "." or nothing would name the storage folder or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = data.fileName();
    return QDir(storage).filePath(name);
}

void PdfDossier::setReportProvider(const QString &reportName, pdfReportProtocol *provider)
{
    // A null provider unregisters the report, so exportPDF later skips that section without a
    // problem message.
    if (provider)
        providers_.insert(reportName, provider);
    else
        providers_.remove(reportName);
}

pdfReportProtocol *PdfDossier::reportProvider(const QString &reportName) const
{
    return providers_.value(reportName, nullptr);
}

bool PdfDossier::afficheFenetrePDF(PdfWindowController &pdfWindow, QWidget *mainWindow)
{
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Export PDF"), messageAucunFichier, QStringLiteral("Fermer"),
                                   QString(), Presenter::Warning, mainWindow);
        return false;
    }
    // The delegate is set on every opening, so the window's generate button always reaches this
    // dossier.
    pdfWindow.setDelegate(this);
    windowplacement::setLevel(pdfWindow, windowplacement::NormalLevel);
    windowplacement::centreOver(pdfWindow, mainWindow);
    pdfWindow.showWindow(mainWindow);
    return true;
}

void PdfDossier::willCreatePdfFolder(const QList<qint64> &choices)
{
    // QList::value gives 0 past the end, so a shorter list leaves the remaining sections off. A
    // list of 3 entries sets flags 0 to 2 from it and 3 to 15 false.
    for (int i = 0; i < SectionCount; ++i)
        flags_[size_t(i)] = choices.value(i) != 0;
    exportPDFDossier();
}

int PdfDossier::exportPDFDossier()
{
    // Both checks come first so that a missing folder or file gives one alert, not one alert per
    // section.
    if (storageFolder().isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Exports PDF"),
                                   QStringLiteral("Vous n'avez pas encore précisé de dossier de stockage."),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, window_.data());
        return 0;
    }
    if (file_.isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Export PDF"), messageAucunFichier, QStringLiteral("Fermer"),
                                   QString(), Presenter::Warning, window_.data());
        return 0;
    }

    int written = 0;
    QStringList problems;
    // Sections are written in writingOrder, not table order. Only sections whose flag is set are
    // attempted.
    for (int index : writingOrder()) {
        if (!flags_[size_t(index)])
            continue;
        const Section &section = sections()[size_t(index)];
        QString problem;
        // A false result with an empty problem is a section that no provider could draw or
        // compose; it is skipped with no message.
        if (exportPDF(section.reportName, 2, section.fileName, &problem))
            ++written;
        else if (!problem.isEmpty())
            problems.append(problem);
    }
    QStringList messages;
    // One problem is shown as is; two or more are listed under a common heading, one per line.
    if (problems.size() == 1)
        messages.append(problems.first());
    else if (!problems.isEmpty())
        messages.append(QStringLiteral("Certaines sections du dossier PDF n'ont pas été écrites.\n\n%1")
                            .arg(problems.join(QLatin1Char('\n'))));
    // The folder is shown only when it holds something of this run; where no
    // file browser can show it, the user is told where to find the files.
    if (written > 0 && !(folderOpener_ && folderOpener_(QUrl::fromLocalFile(dossierFolder()))))
        messages.append(ouSontLesFichiers(written, dossierFolder()));
    // Nothing is shown when every chosen section was written and the folder was opened. Any
    // problem raises the alert to a warning.
    if (!messages.isEmpty())
        Functions::alerteAvecTitre(QStringLiteral("Exports PDF"), messages.join(QStringLiteral("\n\n")),
                                   QStringLiteral("Fermer"), QString(),
                                   problems.isEmpty() ? Presenter::Informational : Presenter::Warning, window_.data());
    return written;
}

bool PdfDossier::exportPDF(const QString &reportName, int mode, const QString &fileName, QString *problem)
{
    // Only mode 2 is handled; any other mode, or no open file, returns false with no alert and no
    // problem text.
    if (mode != 2 || file_.isEmpty())
        return false;
    if (storageFolder().isEmpty()) {
        Functions::alerteAvecTitre(QStringLiteral("Exports PDF"),
                                   QStringLiteral("Vous n'avez pas encore précisé de dossier de stockage."),
                                   QStringLiteral("Fermer"), QString(), Presenter::Warning, window_.data());
        return false;
    }
    QString label = reportName;
    // The label falls back to the report name when no section matches, so messages still name
    // something.
    for (const Section &section : sections()) {
        if (section.reportName == reportName)
            label = section.label;
    }
    // Records the reason for the caller only when it asked for one; it always yields false.
    auto fail = [&](const QString &text) {
        if (problem)
            *problem = text;
        return false;
    };

    pdfReportProtocol *provider = reportProvider(reportName);
    if (!provider)
        return false;
    QSizeF pageSize;
    // A page drawer is preferred. The text view is composed only when no drawer is returned, and
    // if both fail the section is skipped silently.
    const reportprinter::PageDrawer page = provider->drawPdfReport(reportName, file_, &pageSize);
    TextView view;
    if (!page && !provider->composePdfReport(reportName, file_, view))
        return false;

    const QString folder = dossierFolder();
    const QFileInfo folderInfo(folder);
    // The storage folder of a new account does not exist yet: it is made with the dossier's own.
    if (!folderInfo.isDir() && !QDir().mkpath(folder))
        return fail(QStringLiteral("Le dossier « %1 » n'a pas pu être créé : la section « %2 » n'a pas été écrite.")
                        .arg(affiche(folder), label));

    const QString target = QDir(folder).filePath(fileName);
    // A non-empty refusal for the destination stops the write before any temporary file is made.
    if (const QString refus = fichiers::refusDeDestination(target); !refus.isEmpty())
        return fail(QStringLiteral("La section « %1 » n'a pas pu être écrite. %2").arg(label, refus));
    const QString nonEcrite =
        QStringLiteral("La section « %1 » n'a pas pu être écrite dans « %2 ».").arg(label, affiche(folder));
    // Printed into a temporary file of the program's own, held while it is
    // written and removed unless it gets the section's name.
    QTemporaryFile temporaire;
    // The temporary file is opened with the target path in hand, and it is opened before printing
    // so the printer writes into a file this object holds.
    if (!fichiers::ouvreTemporaire(temporaire, target))
        return fail(nonEcrite);
    const QString temporary = temporaire.fileName();
    QString error;
    // Only one of page and view is usable here: a drawer with its page size, otherwise the
    // composed document.
    const bool printed = page ? reportprinter::printPageToPdf(page, pageSize, temporary, &error)
                              : reportprinter::printToPdf(*view.document(), temporary, &error);
    // The user knows the file by the section's name, not the temporary one.
    if (!printed)
        return fail(QStringLiteral("La section « %1 » n'a pas pu être écrite : %2")
                        .arg(label, error.replace(temporary, target)));
    // A section written again replaces the file of the last dossier.
    QString refus;
    if (!fichiers::remplaceAvec(temporary, target, &refus))
        return fail(!refus.isEmpty() ? QStringLiteral("La section « %1 » n'a pas pu être écrite. %2").arg(label, refus)
                                     : nonEcrite);
    // Without this, the QTemporaryFile destructor would remove the file at the temporary path
    // after it has been handed over.
    temporaire.setAutoRemove(false);
    return true;
}

reportprinter::PageDrawer ProfilPdfReport::drawPdfReport(const QString &reportName, const QString &file, QSizeF *size)
{
    // Any other report name, or a path that is not an existing file, gives an empty drawer.
    // exportPDF then falls back to composing.
    if (reportName != QLatin1String("profil") || file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    std::shared_ptr<ProfilView> sheet = ProfilView::composeFromFile(file);
    // The page size is the sheet's fixed size, whatever the file holds.
    if (size)
        *size = QSizeF(ProfilView::Width, ProfilView::Height);
    // The lambda holds the shared pointer, so the sheet lives as long as the drawer does, which
    // includes printing after this call returns.
    return [sheet](QPainter &painter) { sheet->drawRect(painter); };
}
