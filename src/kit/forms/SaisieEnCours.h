#pragma once
// What a form holds and has not saved is never lost without a word.
//
// A form remembers what its fields held when it was filled (a blank new
// record, a record of the list, a quote loaded in the editor): retiens(). Before
// it is left (another tab, another dossier, its window closed, quitting, the
// same form opened again) its screen asks confirmeDepart(). Nothing is asked
// while the form is closed or its fields still hold what they were filled
// with; otherwise the question "Enregistrer", "Ne pas enregistrer", "Annuler":
// - "Enregistrer" runs the form's own save, with its checks: a refused save
//   keeps the user on the form, the save having shown its own message;
// - "Ne pas enregistrer" drops what was typed and the user goes on;
// - "Annuler" keeps everything as it was.
//
//     saisie_ = std::make_unique<SaisieEnCours>(this, SaisieEnCours::Formulaire{
//         QStringLiteral("Contrats"),
//         [this] { return !etatEditionDonnees_.isEmpty() && !isRightViewCollapsed(); },
//         [this] { return saisie::valeursDe({contratsSalaireBrut_, contratsNote_}); },
//         [this] { return contratsValider(nullptr); },
//         [this] { annuleModeEdition(); }});
//     ... the form filled:       saisie_->retiens();
//     ... before it is left:     if (!saisie_->confirmeDepart()) return false;

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QTableView;

namespace saisie {

// What a control holds as the user sees it: the text of a field, of a label
// or of a pop-up's choice, a date, a time, a switch, a check box, a colour, the cells
// of a table.
QVariant valeurDe(const QObject *controle);
QVariantList valeursDe(std::initializer_list<const QObject *> controles);

// Selects a row of the list beside a form, or none when `rang` is negative,
// as the screen's own change: `garde` is up meanwhile, so that the screen's
// selection handlers do not take it for the user's choice of another record.
void selectionne(QTableView *liste, int rang, bool &garde);

} // namespace saisie

class SaisieEnCours {
public:
    struct Formulaire {
        QString titre;                          // the question's title: the form's name
        std::function<bool()> ouvert;           // the form is open, a record being added or modified
        std::function<QVariantList()> valeurs;  // what its fields hold
        std::function<bool()> enregistre;       // its own save; true once saved
        std::function<void()> abandonne;        // drops what was typed
    };

    SaisieEnCours(QWidget *fenetre, Formulaire formulaire);

    // The form was just filled: what it holds now is what it started with.
    void retiens();
    // Open, and its fields no longer hold what they were filled with.
    bool modifie() const;
    // Asks when modifie(); true when leaving may go on (nothing changed,
    // saved, or the changes dropped), false when the user stays on the form.
    bool confirmeDepart();

private:
    QPointer<QWidget> fenetre_;
    Formulaire formulaire_;
    std::optional<QVariantList> depart_;
    // While the question is answered (a save lists the records again, which
    // may leave the form once more), nothing more is asked.
    bool enCours_ = false;
};
