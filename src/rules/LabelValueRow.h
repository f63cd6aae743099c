#pragma once
// One row of a two-column grid: "Libellé" and "Valeur". The value is a text in
// the grids of the screens, a number in the allowance and amounts grids.

#include <QString>
#include <QVariant>
#include <QVariantMap>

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
