/*
 * Maps the status pop-up's indices to the codes stored in pl_statut through one ordered table.
 * codePourIndex and indexPourCode are inverses over that table. image gives each code's list
 * image, and titres gives the pop-up titles in index order.
 */
#include "manager/QuoteStatus.h"

#include <array>

namespace {

// Pop-up order, not code order: index 2 holds Acceptee, whose code is 1.
constexpr std::array<int, 5> codes{QuoteStatus::Redigee, QuoteStatus::Envoyee, QuoteStatus::Acceptee,
                                   QuoteStatus::Refusee, QuoteStatus::Facturee};

} // namespace

int QuoteStatus::codePourIndex(int index)
{
    // Any index outside 0 to 4 falls back to Redigee, code 0.
    return index >= 0 && index < int(codes.size()) ? codes[std::size_t(index)] : Redigee;
}

int QuoteStatus::indexPourCode(int code)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            return int(i);
    return -1;
}

QString QuoteStatus::image(int code)
{
    switch (code) {
    case Redigee:
        return QStringLiteral("REDIGEE");
    case Envoyee:
        return QStringLiteral("ENVOYEE");
    case Acceptee:
        return QStringLiteral("ACCEPTEE");
    case Refusee:
        return QStringLiteral("REFUSEE");
    case Facturee:
        return QStringLiteral("FACTUREE");
    default:
        return QString();
    }
}

QStringList QuoteStatus::titres()
{
    return {QStringLiteral("Rédigée"), QStringLiteral("Envoyée"), QStringLiteral("Acceptée"),
            QStringLiteral("Refusée"), QStringLiteral("Facturée")};
}
