#include "kit/forms/SaisieEnCours.h"

#include "kit/controls/ColorWell.h"
#include "kit/controls/RVSwitch.h"

#include "ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

// A form of one field whose save may be refused, with what it did.
struct Formulaire {
    QWidget fenetre;
    QLineEdit *champ = new QLineEdit(&fenetre);
    bool ouvert = true;
    bool refuse = false;
    int enregistrements = 0;
    int abandons = 0;
    SaisieEnCours saisie{&fenetre,
                         {QStringLiteral("Fiche"), [this] { return ouvert; },
                          [this] { return saisie::valeursDe({champ}); },
                          [this] {
                              if (refuse)
                                  return false;
                              ++enregistrements;
                              return true;
                          },
                          [this] {
                              ++abandons;
                              champ->clear();
                          }}};
};

} // namespace

TEST(SaisieEnCours, TheQuestionIsAskedOnlyWhenTheFieldsNoLongerHoldWhatTheyWereFilledWith)
{
    ScriptedPresenter presenter;
    Formulaire f;
    f.champ->setText(QStringLiteral("450"));
    // Never filled, closed, unchanged, or typed back as it was: nothing asked.
    EXPECT_TRUE(f.saisie.confirmeDepart());
    f.saisie.retiens();
    f.champ->setText(QStringLiteral("500"));
    f.ouvert = false;
    EXPECT_FALSE(f.saisie.modifie());
    EXPECT_TRUE(f.saisie.confirmeDepart());
    f.ouvert = true;
    f.champ->setText(QStringLiteral("450"));
    EXPECT_TRUE(f.saisie.confirmeDepart());
    EXPECT_TRUE(presenter.choices.isEmpty());

    const struct {
        const char *nom;
        int reponse;
        bool refuse;
        bool part;          // leaving goes on
        int enregistrements, abandons;
        QString reste;      // what the field holds afterwards
    } cas[] = {
        {"Annuler", 2, false, false, 0, 0, QStringLiteral("500")},
        {"Enregistrer refusé", 0, true, false, 0, 0, QStringLiteral("500")},
        {"Enregistrer", 0, false, true, 1, 0, QStringLiteral("500")},
        {"Ne pas enregistrer", 1, false, true, 0, 1, QString()},
    };
    for (const auto &c : cas) {
        Formulaire g;
        g.champ->setText(QStringLiteral("450"));
        g.saisie.retiens();
        g.champ->setText(QStringLiteral("500"));
        g.refuse = c.refuse;
        presenter.choices.clear();
        presenter.answerChoices({c.reponse});
        EXPECT_EQ(g.saisie.confirmeDepart(), c.part) << c.nom;
        ASSERT_EQ(presenter.choices.size(), 1) << c.nom;
        EXPECT_EQ(presenter.choices[0].title, QStringLiteral("Fiche"));
        EXPECT_EQ(presenter.choices[0].message,
                  QStringLiteral("Ce formulaire contient des modifications qui n'ont pas été enregistrées.\n\n"
                                 "Souhaitez-vous les enregistrer ?"));
        EXPECT_EQ(presenter.choices[0].buttons, QStringList({QStringLiteral("Enregistrer"),
                                                             QStringLiteral("Ne pas enregistrer"),
                                                             QStringLiteral("Annuler")}));
        EXPECT_EQ(g.enregistrements, c.enregistrements) << c.nom;
        EXPECT_EQ(g.abandons, c.abandons) << c.nom;
        EXPECT_EQ(g.champ->text(), c.reste) << c.nom;
        // Left (saved or dropped), the form holds nothing more to ask about.
        EXPECT_EQ(g.saisie.modifie(), !c.part) << c.nom;
    }
}

TEST(SaisieEnCours, WhatEachKindOfControlHoldsIsCompared)
{
    QWidget fenetre;
    auto *texte = new QLineEdit(&fenetre);
    auto *menu = new QComboBox(&fenetre);
    menu->addItems({QStringLiteral("Maladie"), QStringLiteral("Maternité")});
    auto *date = new QDateEdit(QDate(2025, 5, 15), &fenetre);
    auto *heure = new QTimeEdit(QTime(20, 0), &fenetre);
    auto *bascule = new RVSwitch(&fenetre);
    auto *coche = new QCheckBox(&fenetre);
    auto *couleur = new ColorWell(&fenetre);
    auto *lignes = new QTableWidget(1, 2, &fenetre);
    lignes->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Concert")));
    const std::function<void()> changements[] = {
        [&] { texte->setText(QStringLiteral("x")); },
        [&] { menu->setCurrentIndex(1); },
        [&] { date->setDate(QDate(2025, 5, 16)); },
        [&] { heure->setTime(QTime(21, 0)); },
        [&] { bascule->setOn(!bascule->isOn()); },
        [&] { coche->setChecked(!coche->isChecked()); },
        [&] { couleur->setColor(Qt::red); },
        [&] { lignes->setRowCount(2); },
        [&] { lignes->setItem(0, 1, new QTableWidgetItem(QStringLiteral("2"))); },
    };
    const auto valeurs = [&] { return saisie::valeursDe({texte, menu, date, heure, bascule, coche, couleur, lignes}); };
    for (const auto &change : changements) {
        const QVariantList avant = valeurs();
        EXPECT_EQ(valeurs(), avant);
        change();
        EXPECT_NE(valeurs(), avant);
    }
}
