#include "kit/forms/SaisieEnCours.h"

#include "kit/controls/ChampDate.h"
#include "kit/controls/ColorWell.h"
#include "kit/controls/RVSwitch.h"

#include "ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimeEdit>

#include <functional>
#include <optional>
#include <utility>

namespace {

// A form of one field whose save may be refused, with what it did.
struct Formulaire {
    QWidget fenetre;
    QLineEdit *champ = new QLineEdit(&fenetre);
    bool ouvert = true;
    bool refuse = false;
    int enregistrements = 0;
    int abandons = 0;
    // What the save does besides writing (lists the records again...).
    std::function<void()> pendantLEnregistrement = [] {};
    SaisieEnCours saisie{&fenetre,
                         {QStringLiteral("Fiche"), [this] { return ouvert; },
                          [this] { return saisie::valeursDe({champ}); },
                          [this] {
                              if (refuse)
                                  return false;
                              ++enregistrements;
                              pendantLEnregistrement();
                              return true;
                          },
                          [this] {
                              ++abandons;
                              champ->clear();
                          }}};
};

// The list beside the form: one row per record, showing its id.
struct Liste {
    QTableWidget vue{0, 1};
    bool garde = false;
    // Whether each change of the selection was the screen's own.
    QList<bool> gardes;

    Liste()
    {
        vue.setSelectionBehavior(QAbstractItemView::SelectRows);
        QObject::connect(vue.selectionModel(), &QItemSelectionModel::selectionChanged, &vue,
                         [this] { gardes.append(garde); });
    }
    // Listed again by the screen, as its own change.
    void montre(const QList<int> &ids)
    {
        const QScopedValueRollback<bool> retour(garde, true);
        vue.clearSelection();
        vue.setRowCount(int(ids.size()));
        for (int rang = 0; rang < ids.size(); ++rang)
            vue.setItem(rang, 0, new QTableWidgetItem(QString::number(ids.at(rang))));
    }
    qint64 idDuRang(int rang) const { return vue.item(rang, 0) ? vue.item(rang, 0)->text().toLongLong() : -1; }
    int rangSelectionne() const
    {
        const QModelIndexList rangs = vue.selectionModel()->selectedRows();
        return rangs.size() == 1 ? rangs.first().row() : -1;
    }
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
    auto *jour = new ChampDate(QStringLiteral("Date"), &fenetre);
    jour->setDate(QDate(2025, 5, 15));
    QLineEdit *texteDuJour = jour->findChild<QLineEdit *>();
    auto *heure = new QTimeEdit(QTime(20, 0), &fenetre);
    auto *bascule = new RVSwitch(&fenetre);
    auto *coche = new QCheckBox(&fenetre);
    auto *couleur = new ColorWell(&fenetre);
    auto *lignes = new QTableWidget(1, 2, &fenetre);
    lignes->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Concert")));
    const QColor teinte = couleur->color();
    const std::pair<std::function<void()>, std::function<void()>> changements[] = {
        {[&] { texte->setText(QStringLiteral("x")); }, [&] { texte->clear(); }},
        {[&] { menu->setCurrentIndex(1); }, [&] { menu->setCurrentIndex(0); }},
        {[&] { date->setDate(QDate(2025, 5, 16)); }, [&] { date->setDate(QDate(2025, 5, 15)); }},
        // A date typed that the field refused changed nothing of its date.
        {[&] { texteDuJour->setText(QStringLiteral("31/02/2025")); },
         [&] { texteDuJour->setText(QStringLiteral("15/05/2025")); }},
        {[&] { texteDuJour->setText(QStringLiteral("1/5/25")); }, [&] { jour->setDate(QDate(2025, 5, 15)); }},
        {[&] { heure->setTime(QTime(21, 0)); }, [&] { heure->setTime(QTime(20, 0)); }},
        {[&] { bascule->setOn(!bascule->isOn()); }, [&] { bascule->setOn(!bascule->isOn()); }},
        {[&] { coche->setChecked(!coche->isChecked()); }, [&] { coche->setChecked(!coche->isChecked()); }},
        {[&] { couleur->setColor(Qt::red); }, [&] { couleur->setColor(teinte); }},
        {[&] { lignes->setRowCount(2); }, [&] { lignes->setRowCount(1); }},
        // The same text in a new cell is the same value.
        {[&] { lignes->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Bal"))); },
         [&] { lignes->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Concert"))); }},
    };
    const auto valeurs = [&] { return saisie::valeursDe({texte, menu, date, jour, heure, bascule, coche, couleur, lignes}); };
    // Each change is seen, and so is the control put back as it was: what is
    // compared is what the control shows, not the control's state.
    for (const auto &[change, retour] : changements) {
        const QVariantList avant = valeurs();
        change();
        EXPECT_NE(valeurs(), avant);
        retour();
        EXPECT_EQ(valeurs(), avant);
    }
}

TEST(SaisieEnCours, ASaveAsksNothingWhileItRunsAndLeavesNothingUnsaved)
{
    ScriptedPresenter presenter;
    Formulaire f;
    f.champ->setText(QStringLiteral("450"));
    f.saisie.retiens();
    f.champ->setText(QStringLiteral("500"));
    // The save lists the records again, which leaves the form: asked nothing then.
    bool partDuFormulaire = false;
    f.pendantLEnregistrement = [&] { partDuFormulaire = f.saisie.confirmeDepart(); };
    presenter.answerChoices({0});

    EXPECT_TRUE(f.saisie.enregistre());
    EXPECT_TRUE(partDuFormulaire);
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_EQ(f.enregistrements, 1);
    // Saved, what it holds is the dossier's: leaving asks nothing and writes nothing.
    EXPECT_FALSE(f.saisie.modifie());
    EXPECT_TRUE(f.saisie.confirmeDepart());
    EXPECT_EQ(f.enregistrements, 1);

    // A copy written from the form is a save of it as well.
    f.champ->setText(QStringLiteral("520"));
    int copies = 0;
    EXPECT_TRUE(f.saisie.enregistre([&] {
        ++copies;
        return f.saisie.confirmeDepart();
    }));
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(presenter.choices.isEmpty());
    EXPECT_FALSE(f.saisie.modifie());

    // Refused: what was typed is still unsaved, and asked about on leaving.
    f.champ->setText(QStringLiteral("600"));
    f.refuse = true;
    EXPECT_FALSE(f.saisie.enregistre());
    EXPECT_TRUE(f.saisie.modifie());
    EXPECT_FALSE(f.saisie.confirmeDepart());
    EXPECT_EQ(presenter.choices.size(), 1);
}

TEST(SaisieEnCours, AChosenRowIsAskedAboutThenFoundAgainByItsRecord)
{
    ScriptedPresenter presenter;
    const struct {
        const char *nom;
        std::optional<qint64> enregistrement;  // the record the form was filled with
        bool change;                            // the form's fields changed
        int reponse;
        QList<int> apresLEnregistrement;        // the records the save lists again
        int rang;                               // the row returned
        int selection;                          // the row selected afterwards
        int enregistrements;
    } cas[] = {
        {"rien de change", 20, false, -1, {}, 2, 2, 0},
        {"Annuler sur une fiche de la liste", 20, true, 2, {}, -1, 1, 0},
        {"Annuler sur une nouvelle fiche", std::nullopt, true, 2, {}, -1, -1, 0},
        {"Ne pas enregistrer", 20, true, 1, {}, 2, 2, 0},
        {"Enregistrer, la liste reordonnee", 20, true, 0, {30, 20, 10}, 0, 0, 1},
        {"Enregistrer, la fiche choisie disparue", 20, true, 0, {10, 20}, -1, -1, 1},
    };
    for (const auto &c : cas) {
        Formulaire f;
        Liste l;
        l.montre({10, 20, 30});
        f.saisie.suitLaListe(&l.vue, [&l](int rang) { return l.idDuRang(rang); }, l.garde);
        f.champ->setText(QStringLiteral("450"));
        f.saisie.retiens(c.enregistrement);
        if (c.change)
            f.champ->setText(QStringLiteral("500"));
        if (!c.apresLEnregistrement.isEmpty())
            f.pendantLEnregistrement = [&] { l.montre(c.apresLEnregistrement); };
        // The user clicked the row of record 30.
        l.vue.selectRow(2);
        l.gardes.clear();
        presenter.choices.clear();
        if (c.reponse >= 0)
            presenter.answerChoices({c.reponse});

        EXPECT_EQ(f.saisie.prendLaLigne(2), c.rang) << c.nom;
        EXPECT_EQ(presenter.choices.size(), c.reponse >= 0 ? 1 : 0) << c.nom;
        EXPECT_EQ(l.rangSelectionne(), c.selection) << c.nom;
        EXPECT_EQ(f.enregistrements, c.enregistrements) << c.nom;
        // Every selection the flow made was the screen's own.
        EXPECT_FALSE(l.gardes.contains(false)) << c.nom;
        EXPECT_FALSE(l.garde) << c.nom;
    }
    // The row lookup: the first row of the record, -1 once it is not listed.
    Formulaire f;
    Liste l;
    l.montre({10, 20, 20});
    f.saisie.suitLaListe(&l.vue, [&l](int rang) { return l.idDuRang(rang); }, l.garde);
    EXPECT_EQ(f.saisie.rangDe(20), 1);
    EXPECT_EQ(f.saisie.rangDe(40), -1);
}
