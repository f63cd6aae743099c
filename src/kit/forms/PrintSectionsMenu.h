#pragma once
// A screen's print menu: "Imprimer…" at index 0, a separator at index 1, then
// one check item per section of the printed report, each bound to a boolean
// preference. Choosing a section flips its tick and writes the preference to
// disk at once; the report reads the preferences when it is composed.
//
//   printMenu_ = new PrintSectionsMenu(this);
//   printMenu_->addSection(QStringLiteral("Cumuls"), QStringLiteral("Employeurs_ImpressionsCumuls"));  // tag 2
//   printMenu_->addSection(QStringLiteral("Liste"), QStringLiteral("Employeurs_ImpressionsListe"));    // tag 3
//   connect(printMenu_, &PrintSectionsMenu::printRequested, this, &EmployersViewController::generatePdf);
//   connect(pdfButton, &QPushButton::clicked, this, [this] { printMenu_->popUpOver(pdfButton); });
//
// A screen whose sections change with its mode binds a tag to another key
// (bindSection) and hides the items that do not apply.

#include <QMenu>
#include <QString>

class QAction;

class PrintSectionsMenu : public QMenu {
    Q_OBJECT
public:
    explicit PrintSectionsMenu(QWidget *parent = nullptr);

    QAction *printAction() const { return printAction_; }
    // A check item after the last, ticked from the key; its tag defaults to
    // its index in the menu (2 for the first section).
    QAction *addSection(const QString &title, const QString &preferenceKey, int tag = -1);
    // The item of that tag; nullptr when none.
    QAction *sectionWithTag(int tag) const;
    QString keyOfSection(int tag) const;
    // Binds the item to another key and ticks it from that key.
    void bindSection(int tag, const QString &preferenceKey);
    // Ticks every item from its key (when the screen awakes or changes mode).
    void refreshChecks();
    // As the user choosing the item: flips it and stores the new tick.
    void toggleSection(int tag);
    // Pops the menu up under the control (at the cursor when none).
    void popUpOver(QWidget *anchor);

signals:
    void printRequested();
    // After the preference was written.
    void sectionToggled(int tag, bool on);

private:
    QAction *printAction_ = nullptr;
};
