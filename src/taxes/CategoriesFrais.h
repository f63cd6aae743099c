#pragma once
// Writes on the expense categories (table fraistypes) from the categories
// window and the expenses form's quick creation, with what the user is told.
// Category 1 ("Kilométrage") and any category in use are never deleted.

#include <QList>
#include <QString>

struct ResultatCategorie {
    bool ok = false;
    QString titre;    // of the alert to show when not ok
    QString message;
    QString nom;      // the name as stored, when ok
};

namespace categoriesfrais {

extern const QString TitreFenetre;  // "Gestion des catégories de frais"
extern const QString TitreRapide;   // "Frais professionnels"

// The names typed are stored without the blanks around them (saisie::nom):
// a name of blanks is empty, and refused.

// The window's save: a new name ("ajout"), or the new name of category `id`
// ("modif"). No check against the other names.
ResultatCategorie enregistre(const QString &path, bool ajout, int id, const QString &nom);

// Deletes the categories, in the order given; one refusal per category kept.
struct Refus {
    int id = 0;
    QString message;
};
QList<Refus> supprime(const QString &path, const QList<int> &ids);

// The quick creation: refused when a category already has that name, letter
// case of A to Z and blanks around a stored name aside.
ResultatCategorie ajouteRapidement(const QString &path, const QString &nom);

} // namespace categoriesfrais
