#pragma once
// One row of a two-column grid: "Libellé" and "Valeur". The value is a text in
// the grids of the screens, a number in the allowance and amounts grids.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

struct LabelValueRow {
    QString libelle;
    QVariant valeur;

    LabelValueRow() = default;
    LabelValueRow(const QString &label, const QString &text) : libelle(label), valeur(text) {}
    LabelValueRow(const QString &label, double number) : libelle(label), valeur(number) {}

    bool estNombre() const { return valeur.typeId() == QMetaType::Double; }
    double nombre() const { return valeur.toDouble(); }
    QString texte() const { return valeur.toString(); }

    // The dictionary form, keyed "Libellé" and "Valeur".
    QVariantMap toMap() const
    {
        return {{QStringLiteral("Libellé"), libelle}, {QStringLiteral("Valeur"), valeur}};
    }
    bool operator==(const LabelValueRow &other) const = default;
};

// Hours in the grids of the runs: "12 h", never below 0.
inline QString heuresDeGrille(int heures) { return QStringLiteral("%1 h").arg(std::max(0, heures)); }
// Hours taken off a count: "- 5 h"; "0 h" when none is, never "- 0 h".
inline QString heuresRetirees(int heures)
{
    return heures > 0 ? QStringLiteral("- ") + heuresDeGrille(heures) : heuresDeGrille(0);
}
