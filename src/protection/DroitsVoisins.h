#pragma once
// Neighbouring-rights income (tables droitsvoisins, droitsvoisinstypes and
// droitsvoisinsorganismes): the entries, their categories and collecting
// bodies, the totals per body and the "Droits voisins" report.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

class TextView;

namespace droitsvoisins {

using Libelles = QList<std::pair<int, QString>>;  // id and label

// The collecting bodies and the categories for the pop-ups, by label in
// SQLite's text order (byte by byte).
Libelles organismes(const QString &path);
Libelles categories(const QString &path);

// The entries in table order, only those of one body when the filter is on.
// Keys "Id", "Date", "Date SQLite", "Organism", "Category", "Amount",
// "Details", "Organism Id", "Category Id"; a body or category that is gone
// shows as empty text.
QList<QVariantMap> listItems(const QString &path, bool filtreActif, int organismeId);

// The form of an entry, as typed.
struct Saisie {
    int categorieId = 0;
    QString details;
    QString montant;
    QDate date;
    int organismeId = 0;
};

struct Resultat {
    bool ecrit = false;
    QString titre;    // the alert when not written (none for a state with nothing to do)
    QString message;
    QString champ;    // the field a refusal is about, by its label ("Montant"); empty for none
    qint64 id = 0;
    QString libelle;  // the category's label as stored, from a category's save
};

// Saving the form: "ajout" inserts, "modif" rewrites idSelectedLine.
Resultat save(const QString &path, const QString &etat, int idSelectedLine, const Saisie &saisie);
// A new entry from the form's values.
Resultat duplicate(const QString &path, const Saisie &saisie);
// Deletes the entries, all or none; true when done.
bool deleteSelectedItems(const QString &path, const QList<int> &ids);

// A category's label typed is stored without the blanks around it
// (saisie::nom): a label of blanks is empty, and refused.

// The quick category: refused when empty or when a label equal to it once
// A to Z are lowered, and the blanks around a stored one taken off, exists.
// The new category's id when written.
Resultat saveNewCategory(const QString &path, const QString &libelle);

// The categories window.
// Every category in table order: keys "Id" and "Catégorie".
QList<QVariantMap> listeDesCategories(const QString &path);
int categoriesCounter(const QString &path);
int categoryCounterWithId(const QString &path, int id);
// "ajout" adds a category, "modif" relabels id; duplicates are allowed here.
Resultat enregistreCategorie(const QString &path, const QString &etat, int id, const QString &libelle);
// Deletes a category and its entries together; true when done.
bool supprimeCategorie(const QString &path, int id);
QString labelDeCategorie(const QString &path, int id);

// One row per collecting body in id order: "Id", "Name" and "Amount" (the sum
// of its entries, 0 without any, unrounded: the figures show it to the
// cent), whatever the filter of the list.
QList<QVariantMap> stats(const QString &path);
// The sum of the rows' amounts, rounded to the cent.
double totalGeneral(const QList<QVariantMap> &totaux);

// The "Droits voisins" report: the totals per body, then the entries in the
// order and filter of the list.
void compteRendu(TextView &view, const QList<QVariantMap> &totaux, const QList<QVariantMap> &entrees,
                 bool sectionCompteRendu, bool sectionListe);

} // namespace droitsvoisins
