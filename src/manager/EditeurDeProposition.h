#pragma once
// What the quote editor holds between its controls and the dossier: the lines
// of its table and the totals it shows, by the quote's one amount rule. The
// window only displays them.

#include "manager/MontantsProposition.h"
#include "manager/Prestations.h"
#include "manager/PropositionsLibelles.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One line of the editor's table.
struct QuoteLineRow {
    QString date;         // "Date": "dd/MM/yyyy"
    QString group;        // "Group"
    QString performance;  // "Performance"
    QString details;      // "Details"
    double amount = 0;    // "Amount"
    int numberOf = 0;     // "Number Of"
    QDate nsDate;         // "NSDate"
    int prestationId = 0;
};

// The two totals of the editor.
struct TotauxEditeur {
    double total = 0;       // T
    double totalRemise = 0; // P
    bool remiseExcedeTotal = false;  // P was brought to 0
};

class EditeurDeProposition {
public:
    const QList<QuoteLineRow> &lignes() const { return lignes_; }
    void vide() { lignes_.clear(); }

    // A line from the add-line popover: the item's price, times the number of
    // persons for an item priced per person; the details tell the number.
    void ajouteLigne(const Prestation &prestation, const QString &groupe, const QDate &date, int personnes);
    void supprimeLigne(int index);
    // The lines of a quote read from the dossier.
    void charge(const PropositionLue &proposition);

    // The line total shown in the add-line popover, not added to the quote's totals.
    static double totalDeLigne(const Prestation &prestation, int personnes);
    // The number of persons typed in the add-line popover, a whole number
    // from 0 to fichiers::compteMaximal (an empty field counts one person);
    // nothing, with the refusal in message, for any other text.
    static std::optional<int> lisPersonnes(const QString &texte, QString *message = nullptr);

    // Discount: nullopt, or the switch off, takes nothing off.
    TotauxEditeur totaux(double charges, bool chargesAjoutees, const std::optional<RemiseAppliquee> &remise) const;

    // The quote to save from the header the window holds; the lines are those of the table.
    PropositionAEnregistrer aEnregistrer(PropositionAEnregistrer entete) const;

private:
    QList<QuoteLineRow> lignes_;
};
