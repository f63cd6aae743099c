/*
 * Builds the PDF dossier window: one switch per section, placed by group in two balanced columns,
 * a two-segment scope control, and a generate button. The switches are made in section order, so
 * index i in switches_ matches the dossier's section table. The groups table then places them on
 * screen. Generating sends the sixteen on or off states to the delegate set on the window.
 */
#include "app/windows/PdfWindowController.h"

#include "kit/FormRows.h"
#include "app/windows/PdfDossier.h"
#include "kit/Protocols.h"
#include "kit/controls/RVBSButtonCell.h"
#include "kit/controls/RVSwitch.h"
#include "kit/controls/SegmentedControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Group {
    QString title;
    QList<int> sections;
};

// The sections as the user looks for them: by screen.
const QList<Group> &groups()
{
    // Every section index from 0 to 15 appears in exactly one group, so each switch gets exactly
    // one row.
    static const QList<Group> table = {
        {QStringLiteral("Activité"), {10, 7, 8, 9}},
        {QStringLiteral("Pôle Emploi"), {0, 11, 12}},
        {QStringLiteral("Congés Spectacles"), {1, 2}},
        {QStringLiteral("Fiscalité et frais professionnels"), {3, 4, 5, 6}},
        {QStringLiteral("Sécurité Sociale"), {13, 14, 15}},
    };
    return table;
}

} // namespace

PdfWindowController::PdfWindowController(QWidget *parent) : QWidget(parent, Qt::Window) { windowDidLoad(); }

PdfWindowController::~PdfWindowController() = default;

void PdfWindowController::showWindow(QObject *)
{
    show();
    raise();
    activateWindow();
}

RVSwitch *PdfWindowController::sectionSwitch(int index) const
{
    // Indexes outside 0 to 15 give null rather than reading past the array.
    if (index < 0 || index >= int(switches_.size()))
        return nullptr;
    return switches_[size_t(index)];
}

void PdfWindowController::windowDidLoad()
{
    QWidget *window = this;
    window->setObjectName(QStringLiteral("PdfWindowController"));
    window->setWindowTitle(QStringLiteral("Dossier PDF"));

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);

    auto *title = new QLabel(QStringLiteral("Dossier PDF"), window);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addWidget(formrows::note(
        QStringLiteral("Choisissez les rapports à rassembler. Chacun est écrit en PDF dans un dossier portant le nom "
                       "du fichier ouvert, à l'intérieur de votre dossier de stockage."),
        window));

    const auto &sections = PdfDossier::sections();
    for (int i = 0; i < PdfDossier::SectionCount; ++i) {
        // The switches are all made before the layout, because groups place them out of index
        // order.
        auto *control = new RVSwitch(window);
        control->setObjectName(QLatin1String(sections[size_t(i)].switchName));
        switches_[size_t(i)] = control;
    }

    // Two columns, each group under the shorter one. Each column is a layout
    // of its own: Tab reads a column's groups before the other's.
    auto *columns = new QHBoxLayout;
    columns->setSpacing(36);
    QVBoxLayout *column[2] = {new QVBoxLayout, new QVBoxLayout};
    int row[2] = {0, 0};
    for (QVBoxLayout *c : column) {
        c->setSpacing(4);
        columns->addLayout(c, 1);
    }
    for (const Group &group : groups()) {
        // Each group goes to the column with fewer rows, and ties go to the left. Counting a
        // title, its switches and a spacer each as one row: Activité goes left (5 rows), Pôle
        // Emploi right (4), Congés Spectacles right (8), Fiscalité left (11) and Sécurité Sociale
        // right (13).
        const int side = row[0] <= row[1] ? 0 : 1;
        if (row[side] > 0) {
            column[side]->addSpacing(22);
            ++row[side];
        }
        column[side]->addWidget(formrows::sectionTitle(group.title, window));
        ++row[side];
        for (int index : group.sections) {
            column[side]->addWidget(
                formrows::switchRow(switches_[size_t(index)], sections[size_t(index)].switchLabel, window));
            ++row[side];
        }
    }
    for (QVBoxLayout *c : column)
        c->addStretch(1);
    layout->addLayout(columns);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    scopeButton_ = new SegmentedControl(window);
    scopeButton_->setObjectName(QStringLiteral("scopeButton"));
    scopeButton_->setLabels({QStringLiteral("Tout"), QStringLiteral("Rien")});
    // A fixed size keeps the control at its natural width rather than letting the layout stretch
    // it.
    scopeButton_->setFixedSize(scopeButton_->sizeHint());
    connect(scopeButton_, &SegmentedControl::action, this, [this](SegmentedControl *sender) { scopeHasChanged(sender); });
    bottom->addWidget(scopeButton_);
    bottom->addStretch(1);
    auto *button = new RVBSButtonCell(QStringLiteral("Générer le dossier"), window);
    button->setObjectName(QStringLiteral("generate"));
    button->setStyle(QStringLiteral("Primary"));
    button->setMinimumSize(170, 30);
    generateButton_ = button;
    connect(button, &QPushButton::clicked, this, [this]() { generate(generateButton_); });
    bottom->addWidget(button);
    layout->addSpacing(6);
    layout->addLayout(bottom);

    // The first states; afterwards the switches keep what the user sets.
    for (int i = 0; i < PdfDossier::SectionCount; ++i)
        switches_[size_t(i)]->setOn(sections[size_t(i)].firstState);
    window->adjustSize();
    // Fixing the size to the hint makes the window non-resizable at its laid-out size.
    window->setFixedSize(window->sizeHint());
}

void PdfWindowController::scopeHasChanged(QObject *)
{
    if (!scopeButton_)
        return;
    const int segment = scopeButton_->selectedSegment();
    // Any other segment value, such as none selected, leaves the switches as they are.
    if (segment != 0 && segment != 1)
        return;
    for (RVSwitch *control : switches_)
        control->setOn(segment == 0);
}

QList<qint64> PdfWindowController::choice() const
{
    QList<qint64> states;
    for (RVSwitch *control : switches_)
        states.append(control && control->isOn() ? 1 : 0);
    return states;
}

void PdfWindowController::generate(QObject *)
{
    // Without a delegate, pressing generate does nothing.
    if (!delegate_)
        return;
    delegate_->willCreatePdfFolder(choice());
}
