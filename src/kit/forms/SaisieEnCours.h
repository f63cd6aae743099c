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
//         [this] { return enregistreLeContrat(); },  // the save itself, with its checks
//         [this] { annuleModeEdition(); }});
//     ... the form filled:       saisie_->retiens();          (a new record)
//                                saisie_->retiens(ligne.id);  (a record of the list)
//     ... its "Enregistrer":     saisie_->enregistre();
//     ... before it is left:     if (!saisie_->confirmeDepart()) return false;
//
// The form's save goes through enregistre(): a save lists the records again,
// which empties the selection the form follows, and that must not be taken for
// the user leaving the form (the question would come after the save, and its
// "Enregistrer" would write the record a second time).
//
// A form beside a list of records follows it: the row the user chooses takes
// the form's place once the form is left, and the row is found again by its
// record since a save lists the records anew.
//
//     saisie_->suitLaListe(list_, [this](int rang) { return idDuRang(rang); }, retourALaLigne_);
//     ... a row chosen:          rang = saisie_->prendLaLigne(rang);
//                                if (rang < 0) return;  // the user stayed, or the record is gone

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
// or of a pop-up's choice, a date (the text typed, while the field has not
// taken it), a time, a switch, a check box, a colour, the cells of a table.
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

    // The form was just filled, with a new record or with the record
    // `enregistrement` of the list: what it holds now is what it started with.
    void retiens(std::optional<qint64> enregistrement = std::nullopt);
    // Open, and its fields no longer hold what they were filled with.
    bool modifie() const;
    // Asks when modifie(); true when leaving may go on (nothing changed,
    // saved, or the changes dropped), false when the user stays on the form.
    bool confirmeDepart();

    // The form's own save (its button, Return), or another writing of what it
    // holds (`ecriture`: a copy of it). Nothing is asked while it runs; once
    // it succeeded the form holds nothing unsaved. False when it was refused.
    bool enregistre();
    bool enregistre(const std::function<bool()> &ecriture);

    // The list beside the form: `idDuRang` is the record a row shows, `garde`
    // the screen's flag for its own changes of the selection.
    void suitLaListe(QTableView *liste, std::function<qint64(int rang)> idDuRang, bool &garde);
    // The row showing the record, -1 when the list does not show it.
    int rangDe(qint64 id) const;
    // The user chose the row `rang` to fill the form from. When the form holds
    // changes they are asked about first: the user who stays has the form's
    // own record selected again (none for a new one) and gets -1; otherwise
    // the chosen record's row, found again and selected (-1 once it is no
    // longer listed). Without changes, `rang` itself.
    int prendLaLigne(int rang);

private:
    int nombreDeLignes() const;
    void selectionne(int rang);

    QPointer<QWidget> fenetre_;
    Formulaire formulaire_;
    std::optional<QVariantList> depart_;
    // The record of the list the form was filled with; none for a new one.
    std::optional<qint64> enregistrement_;
    // While the form is saved or the question answered (a save lists the
    // records again, which may leave the form once more), nothing is asked.
    bool enCours_ = false;

    QPointer<QTableView> liste_;
    std::function<qint64(int rang)> idDuRang_;
    bool *garde_ = nullptr;
};
