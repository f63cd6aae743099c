#pragma once
// The options that stand for what a screen offers: an item of a pop-up or a
// segmented control by its number, a year, a figure typed in a field. Each
// takes only what the screen takes: a text that does not read is a usage
// error (exit 2), a value that reads but that the screen does not offer or
// its field refuses gets the screen's words (exit 1).

#include "Devtool.h"

#include "base/PopUpMenu.h"

#include <functional>
#include <optional>

namespace devtool {

// Why an option is refused, and the exit code; code 0 when it is taken.
struct Refus {
    QString message;
    int code = 0;
    explicit operator bool() const { return code != 0; }
};

// Prints the refusal, followed by the command's usage when the text did not
// read, and returns its exit code.
int refuse(const Refus &refus, const QString &commande, const QString &usage);

// A whole number written alone ("12", "-3"); nothing for any other text.
std::optional<int> entier(const QString &texte);

// The number of the item of `choix` that the option `nom` names, in *valeur
// (left as it is when the option is not given); refused in the words of
// saisie::refusDuChoix, naming the control `champ`.
Refus litChoix(const Options &options, const QString &nom, const QString &champ, const PopUpMenu &choix, int *valeur);

// "--year": a year whose days are all days a date field takes (the one
// refusal of saisie::refusDeLAnnee); *annee left as it is when not given.
Refus litAnnee(const Options &options, int *annee);

// A figure typed in the field `champ`, read as the form reads it: `lecteur`
// is the form's reader, which words its refusal (Functions::lisMontantSaisi
// by default). A text that is no number is a usage error; a figure the field
// refuses (too large, below zero...) is refused in its words. *valeur left as
// it is when the option is not given.
using Lecteur = std::function<std::optional<double>(const QString &texte, const QString &champ, QString *message)>;
Refus litNombre(const Options &options, const QString &nom, const QString &champ, double *valeur,
                const Lecteur &lecteur = {});

// The items of a control filled item by item, two of one title included (a
// QComboBox the screen fills itself), which a PopUpList would keep once.
class ListeDeChoix : public PopUpMenu {
public:
    using PopUpMenu::addItemWithTitle;
    QStringList itemTitles() const override { return titres_; }
    void removeAllItems() override
    {
        titres_.clear();
        ids_.clear();
    }
    void addItemWithTitle(const QString &title, qint64 id) override
    {
        titres_.append(title);
        ids_.append(id);
    }
    qint64 idOfItemAtIndex(int index) const override { return ids_.value(index, -1); }
    int indexOfSelectedItem() const override { return -1; }
    void selectItemAtIndex(int) override {}
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }

private:
    QStringList titres_;
    QList<qint64> ids_;
};

// Items numbered from `premier` in the order of their titles, as a control
// filled with those titles offers them.
PopUpList choixNumerotes(const QStringList &titres, int premier);
// The items a new dossier offers: the rows (id, title) that `requete` reads
// from the tables as the creation of a dossier fills them, for a command
// that reads no dossier.
PopUpList choixDUnDossierNeuf(const QString &requete);
// The items a filler of the screens puts in a pop-up of the dossier at path.
PopUpList choixDuDossier(void (*remplit)(PopUpMenu &, const QString &), const QString &path);

} // namespace devtool
