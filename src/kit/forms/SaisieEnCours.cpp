/*
 * Guards a form against losing unsaved input. retiens snapshots the values returned by
 * Formulaire::valeurs, modifie compares the current values with that snapshot, and confirmeDepart
 * asks the three-way question. enCours_ suppresses nested questions while a save runs or the
 * question is open, because a save may re-list records and change the selection. After
 * suitLaListe, prendLaLigne maps row changes to record ids so the chosen record's row can be found
 * again after a save. The saisie helpers read each control's visible value and select rows with
 * the screen's guard flag raised.
 */
#include "kit/forms/SaisieEnCours.h"

#include "kit/forms/LignesModel.h"

#include "base/Presenter.h"
#include "kit/controls/ChampDate.h"
#include "kit/controls/ColorWell.h"
#include "kit/controls/RVSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

namespace {

enum class Reponse { Enregistrer, NePasEnregistrer, Annuler };

// The three-button question through the presenter, titled with the form's
// name; "Enregistrer" is the default, Escape answers "Annuler".
Reponse demande(const QString &titre, QObject *fenetre)
{
    const int choix = Presenter::current().choice(
        titre,
        QStringLiteral("Ce formulaire contient des modifications qui n'ont pas été enregistrées.\n\n"
                       "Souhaitez-vous les enregistrer ?"),
        {QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer"), QStringLiteral("Annuler")}, fenetre);
    // Any result other than 0 or 1 counts as Annuler, so the user stays on the form.
    switch (choix) {
    case 0:
        return Reponse::Enregistrer;
    case 1:
        return Reponse::NePasEnregistrer;
    default:
        return Reponse::Annuler;
    }
}

} // namespace

namespace saisie {

QVariant valeurDe(const QObject *controle)
{
    if (!controle)
        return {};
    // Specific controls are tested before broader ones, so a ChampDate holding refused text yields
    // that text; otherwise the checks below apply.
    if (const auto *s = qobject_cast<const RVSwitch *>(controle))
        return s->isOn();
    if (const auto *c = qobject_cast<const ColorWell *>(controle))
        return c->color();
    if (const auto *l = qobject_cast<const QLineEdit *>(controle))
        return l->text();
    if (const auto *c = qobject_cast<const QComboBox *>(controle))
        return c->currentText();
    // A date typed and refused changed nothing of the field's date: its text is
    // the user's input.
    if (const auto *d = qobject_cast<const ChampDate *>(controle); d && d->texteNonPris())
        return d->text();
    if (const auto *d = qobject_cast<const QDateTimeEdit *>(controle))
        return d->dateTime();
    if (const auto *b = qobject_cast<const QAbstractButton *>(controle))
        return b->isChecked();
    if (const auto *l = qobject_cast<const QLabel *>(controle))
        return l->text();
    if (const auto *t = qobject_cast<const QTextEdit *>(controle))
        return t->toPlainText();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(controle))
        return t->toPlainText();
    if (const auto *t = qobject_cast<const QTableWidget *>(controle)) {
        // Cells are read row by row into one list, so a 2×2 table gives four strings; a missing
        // item reads as an empty string, the same as an empty cell.
        QStringList cellules;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                cellules.append(t->item(r, c) ? t->item(r, c)->text() : QString());
        return cellules;
    }
    // Another control: the value it shows the user (its user property).
    const QMetaProperty propriete = controle->metaObject()->userProperty();
    // A null control, or one with no user property, gives an invalid QVariant; two invalid values
    // compare equal, so such a control never marks the form as modified.
    return propriete.isValid() ? propriete.read(controle) : QVariant();
}

QVariantList valeursDe(std::initializer_list<const QObject *> controles)
{
    QVariantList valeurs;
    valeurs.reserve(qsizetype(controles.size()));
    for (const QObject *controle : controles)
        valeurs.append(valeurDe(controle));
    return valeurs;
}

void selectionne(QTableView *liste, int rang, bool &garde)
{
    // The previous value of garde comes back when this scope ends, even when calls are nested.
    const QScopedValueRollback<bool> retour(garde, true);
    if (rang >= 0)
        liste->selectRow(rang);
    else
        liste->clearSelection();
}

} // namespace saisie

SaisieEnCours::SaisieEnCours(QWidget *fenetre, Formulaire formulaire)
    : fenetre_(fenetre), formulaire_(std::move(formulaire))
{
}

void SaisieEnCours::retiens(std::optional<qint64> enregistrement)
{
    // Until the first retiens, depart_ is empty and modifie() stays false.
    depart_ = formulaire_.valeurs();
    enregistrement_ = enregistrement;
}

bool SaisieEnCours::modifie() const
{
    return !enCours_ && depart_ && formulaire_.ouvert() && formulaire_.valeurs() != *depart_;
}

bool SaisieEnCours::confirmeDepart()
{
    if (!modifie())
        return true;
    // enregistre() raises the flag again; each rollback restores the value that was in place
    // before it.
    const QScopedValueRollback<bool> enCours(enCours_, true);
    switch (demande(formulaire_.titre, fenetre_.data())) {
    case Reponse::Enregistrer:
        return enregistre();
    case Reponse::NePasEnregistrer:
        formulaire_.abandonne();
        // A fresh snapshot, so a form that is still open does not count as modified straight away.
        depart_ = formulaire_.valeurs();
        return true;
    case Reponse::Annuler:
        break;
    }
    return false;
}

bool SaisieEnCours::enregistre() { return enregistre(formulaire_.enregistre); }

bool SaisieEnCours::enregistre(const std::function<bool()> &ecriture)
{
    const QScopedValueRollback<bool> enCours(enCours_, true);
    // The save closes the form, which may forget its record.
    const std::optional<qint64> enregistrement = enregistrement_;
    // Built before the write runs; a new record passes -1 to placeSurLEnregistrement below.
    const lignes::AvantLEnregistrement avant(liste_, idDuRang_);
    if (!ecriture())
        return false;
    // Saved: what the form now holds is the dossier's.
    depart_ = formulaire_.valeurs();
    // The keyboard, given back to the list as the form closes, goes on from
    // the record saved.
    avant.placeSurLEnregistrement(enregistrement.value_or(-1));
    return true;
}

void SaisieEnCours::suitLaListe(QTableView *liste, std::function<qint64(int rang)> idDuRang, bool &garde)
{
    liste_ = liste;
    idDuRang_ = std::move(idDuRang);
    garde_ = &garde;
}

int SaisieEnCours::nombreDeLignes() const
{
    // Zero rows without a list, a model or idDuRang_, so rangDe and prendLaLigne never call an
    // empty function.
    return liste_ && liste_->model() && idDuRang_ ? liste_->model()->rowCount() : 0;
}

int SaisieEnCours::rangDe(qint64 id) const
{
    // Linear scan in which the first matching row wins.
    for (int rang = 0; rang < nombreDeLignes(); ++rang)
        if (idDuRang_(rang) == id)
            return rang;
    return -1;
}

int SaisieEnCours::prendLaLigne(int rang)
{
    // Without changes, or for a row outside the list, rang is returned unchanged.
    if (!modifie() || rang < 0 || rang >= nombreDeLignes())
        return rang;
    const qint64 id = idDuRang_(rang);
    if (!confirmeDepart()) {
        // The user stays: the form's record is selected again, or nothing when it is new or no
        // longer listed.
        selectionne(enregistrement_ ? rangDe(*enregistrement_) : -1);
        return -1;
    }
    // A save listed the records again: the row is found anew, the one chosen
    // first when it still shows the record (a record may have several rows).
    const int retrouve = rang < nombreDeLignes() && idDuRang_(rang) == id ? rang : rangDe(id);
    if (retrouve >= 0)
        selectionne(retrouve);
    return retrouve;
}

void SaisieEnCours::selectionne(int rang)
{
    // Does nothing until suitLaListe has been called, or once the list is destroyed.
    if (liste_ && garde_)
        saisie::selectionne(liste_, rang, *garde_);
}
