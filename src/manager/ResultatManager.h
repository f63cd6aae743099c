#pragma once
// What a write of the manager module tells its screen: done, or why not, in
// the words the screen shows (an alert sheet, or the application-modal panel
// of the invoiced-quote rule).

#include "base/Functions.h"
#include "base/MessagesDossier.h"

#include <QString>

#include <cmath>

struct ResultatManager {
    // The field of the form a refusal is about, which the screen gives the keyboard.
    // Nom: the name or wording of the form; Montant: the amount, price or charges typed.
    enum class Champ { Aucun, Prenom, Nom, Montant };

    bool ok = true;
    // Something was written (an action may have nothing to do: the deletion of no discount).
    bool ecrit = false;
    qint64 id = 0;  // the row written, when one was
    QString titre;
    QString message;
    QString bouton;
    bool panneauInformatif = false;
    Champ champ = Champ::Aucun;

    explicit operator bool() const { return ok; }

    static ResultatManager fait(qint64 id = 0)
    {
        ResultatManager r;
        r.ecrit = true;
        r.id = id;
        return r;
    }
    static ResultatManager rien() { return {}; }
    // Refused without a word: the action itself tells its failure (a drop).
    static ResultatManager refuse()
    {
        ResultatManager r;
        r.ok = false;
        return r;
    }
    static ResultatManager alerte(const QString &titre, const QString &message)
    {
        ResultatManager r;
        r.ok = false;
        r.titre = titre;
        r.message = message;
        r.bouton = QStringLiteral("Fermer");
        return r;
    }
    // A value typed in a form is refused: said, with the field to mend.
    static ResultatManager refusDuChamp(Champ champ, const QString &titre, const QString &message)
    {
        ResultatManager r = alerte(titre, message);
        r.champ = champ;
        return r;
    }
    static ResultatManager panneau(const QString &titre, const QString &message)
    {
        ResultatManager r = alerte(titre, message);
        r.bouton = QStringLiteral("Ok");
        r.panneauInformatif = true;
        return r;
    }
};

namespace textesmanager {

inline QString aucunFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}
// A write on the dossier at path failed: why, as the user is told.
inline QString echecEcriture(const QString &path) { return messagesdossier::echecEcriture(path); }
inline QString nombreInvalide(const QString &champ) { return Functions::pasUnNombre(champ); }
// Why an amount is refused, in the words of the amount reader: NaN stands for
// a text that is no number, an infinity for one too large to read; past
// Functions::montantMaximal the dossier would not open again. Empty when taken.
inline QString refusDuMontant(const QString &champ, double montant)
{
    if (std::isnan(montant))
        return nombreInvalide(champ);
    if (!(std::fabs(montant) <= Functions::montantMaximal))
        return Functions::nombreTropGrand(champ);
    return QString();
}
// The rule of invoiced quotes, shown in an information panel.
inline ResultatManager propositionFacturee()
{
    return ResultatManager::panneau(
        QStringLiteral("Propositions"),
        QStringLiteral("Selon la loi, une proposition facturée ainsi que la facture associée, ne peuvent pas être "
                       "modifiées."));
}
inline QString elementUtilise()
{
    return QStringLiteral("Cet élément est utilisé dans une proposition : il ne peut pas être supprimé.");
}

} // namespace textesmanager
