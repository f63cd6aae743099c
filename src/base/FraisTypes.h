#pragma once
// Expense categories (table fraistypes). Category 1, "Kilométrage", stands
// for mileage and is never deleted by the screens.

#include "base/Ruvedovazavu.h"

#include <QVariantMap>

#include <optional>

class FraisTypes : public Ruvedovazavu {
public:
    FraisTypes();
    explicit FraisTypes(const QString &path);  // initWithFile:
    static std::unique_ptr<FraisTypes> initWithType(const QString &type);

    int retrouveIdFraisType(const QString &label) const;
    QString retrouveTypeFromId(int id) const;
    // Absent (nullopt) when the table has no row. Keys "Id" and "Catégorie".
    std::optional<QList<QVariantMap>> toutesLesCategories() const;
    std::optional<QStringList> tousLesTypesDeFrais() const;
    int compteLesFraisTypes() const;
    // Ignores the case of the letters A to Z only, as the data file's lower()
    // does, and the blanks around either name (saisie::nom).
    bool verifieSiCategorieExiste(const QString &label) const;

    bool enregistreFraisType();
    bool modifieFraisType(int id);
    bool supprimeFraisType(int id);

    const QString &type() const { return type_; }
    void setType(const QString &v) { type_ = v; }

private:
    QString type_ = QStringLiteral("");
};
