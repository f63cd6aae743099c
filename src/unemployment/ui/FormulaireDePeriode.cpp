/*
 * Helpers shared by the new-period assistant and the periods window: they widen the range of the
 * date fields, build the narrow right-aligned day-count fields, pick the field a refused save
 * should point at, and give the message shown when no dossier is open.
 */
#include "unemployment/ui/FormulaireDePeriode.h"

#include "kit/controls/ChampDate.h"

#include <QLineEdit>

namespace formulaireperiode {

void bornesLarges(std::initializer_list<ChampDate *> champs)
{
    for (ChampDate *champ : champs) {
        champ->setMinimumDate(QDate(1900, 1, 1));
        champ->setMaximumDate(QDate(2999, 12, 31));
    }
}

QLineEdit *champJours(QWidget *parent, const QString &nom)
{
    auto *champ = new QLineEdit(parent);
    champ->setObjectName(nom);
    champ->setMaximumWidth(90);
    champ->setAlignment(Qt::AlignRight);
    return champ;
}

QWidget *champDuRefus(GestionPeriodes::Resultat resultat, const FormulairePeriode &formulaire, QWidget *fin,
                      const std::array<QWidget *, 3> &jours)
{
    using Resultat = GestionPeriodes::Resultat;
    if (resultat == Resultat::FinAvantDebut)
        return fin;
    if (resultat != Resultat::JoursHorsBornes && resultat != Resultat::JoursIllisibles)
        return nullptr;
    // The rank indexes jours through at(), so it must stay below 3; a negative rank means no count
    // field is pointed at and the alert gets no field.
    const int rang = GestionPeriodes::compteRefuse(formulaire);
    return rang >= 0 ? jours.at(rang) : nullptr;
}

QString messageSansFichier()
{
    return QStringLiteral("Avant toute nouvelle opération, il est nécessaire de créer un nouveau fichier, ou d'en "
                          "ouvrir un.");
}

} // namespace formulaireperiode
