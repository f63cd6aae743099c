#pragma once
// The status of a quote, the code stored in pl_statut. The status pop-up lists
// the statuses in the order a quote goes through them, which is not the order
// of the codes.

#include <QString>
#include <QStringList>

struct QuoteStatus {
    static constexpr int Redigee = 0;
    static constexpr int Envoyee = 2;
    static constexpr int Acceptee = 1;
    static constexpr int Refusee = -1;
    static constexpr int Facturee = 3;

    // Pop-up index 0..4 to code 0, 2, 1, -1, 3; any other index gives 0.
    static int codePourIndex(int index);
    // The pop-up index of a code; -1 for a code outside the table.
    static int indexPourCode(int code);
    // The status image of the quotes list; empty for a code outside the table.
    static QString image(int code);
    // The titles of the pop-up's items, in index order.
    static QStringList titres();
};
