// Every form opened again for a new record starts as it did the first time:
// the keyboard in its first field, its fields holding the new record's own
// values, whatever the last entry left in them (typed, refused or saved),
// except the fields a form keeps as the user left them (the new-period
// window, a template's expense, an event's date, the neighbouring rights'
// quick category). A form that is closed keeps no keyboard: nothing typed
// afterwards reaches it.
#include "LibellesDesChamps.h"
#include "TousLesFormulaires.h"

#include "kit/controls/ChampDate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

namespace {

using libelles::libelleDe;
using touslesformulaires::DossierDesFormulaires;
using touslesformulaires::formulaireNomme;
using touslesformulaires::ouvre;
using C = Controller &;

// ---- What a form shows: the text of each field, as the user reads it.

bool estUnChamp(const QWidget *w)
{
    if (auto *ligne = qobject_cast<const QLineEdit *>(w))
        return !ligne->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) &&
               !qobject_cast<const QComboBox *>(w->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w);
}

QList<QWidget *> champsDe(QWidget *formulaire)
{
    QList<QWidget *> champs;
    for (QWidget *w : formulaire->findChildren<QWidget *>())
        if (estUnChamp(w) && w->isVisibleTo(formulaire) && w->isEnabled())
            champs.append(w);
    return champs;
}

QString texteDe(const QWidget *w)
{
    if (auto *ligne = qobject_cast<const QLineEdit *>(w))
        return ligne->text();
    return static_cast<const QAbstractSpinBox *>(w)->text();
}

// Each field's label and text.
using Valeurs = QList<std::pair<QString, QString>>;

Valeurs valeursDe(QWidget *formulaire)
{
    Valeurs valeurs;
    for (QWidget *champ : champsDe(formulaire))
        valeurs.append({libelleDe(champ), texteDe(champ)});
    return valeurs;
}

QString ceQuilMontre(const Valeurs &valeurs)
{
    QStringList lignes;
    for (const auto &[libelle, texte] : valeurs)
        lignes.append(libelle + QStringLiteral(" « ") + texte + QStringLiteral(" »"));
    return lignes.join(QLatin1Char('\n'));
}

// What the last entry leaves: a text no number field takes in each field,
// another day in each date field.
void remplit(QWidget *formulaire)
{
    for (QWidget *champ : champsDe(formulaire)) {
        if (auto *date = qobject_cast<ChampDate *>(champ)) {
            date->setDate(QDate(2003, 2, 1));
        } else if (auto *ligne = qobject_cast<QLineEdit *>(champ)) {
            ligne->setFocus(Qt::TabFocusReason);
            ligne->selectAll();
            QTest::keyClicks(ligne, QStringLiteral("1e12abc"));
        }
    }
}

// ---- The forms opened for a new record (their rows in the table of every
// form), and how the user leaves each without saving.

struct NouvelEnregistrement {
    const char *formulaire;
    // Escape, unless the form has its own way.
    std::function<void(C, ScriptedPresenter &)> quitte = {};
    // What closes as it is left, when not the whole form of the row (the
    // side form of a window).
    std::function<QWidget *(C)> ferme = {};
    // The labels of the fields that keep what the user left in them.
    QStringList garde = {};
};

ContractsModelsManagementWindowController *fenetreDesModeles(C c)
{
    c.afficheTabContrats(nullptr);
    c.contractsTab()->afficheFenetreContratsModeles(nullptr);
    return c.contractsTab()->modelsWindow();
}

QWidget *formulaireDesModeles(C c)
{
    return c.contractsTab()->modelsWindow()->findChild<QWidget *>(QStringLiteral("formPane"));
}

// A screen's side form is left by "Annuler" of the toolbar, its input dropped.
void annuleLeFormulaire(C c, ScriptedPresenter &presenter)
{
    presenter.answerChoices({1});
    c.addEverything(nullptr);
}

const NouvelEnregistrement nouveaux[] = {
    {"versement_de_pole_emploi"},
    {"periode_de_droits"},
    {"nouvelle_periode_de_droits",
     [](C c, ScriptedPresenter &) { c.dashboardTab()->newPeriodWindow()->close(); },
     {},
     {"Début", "Fin", "Note", "Jours de congés payés", "Jours de franchise salaires", "Délai d'attente",
      "Allocation journalière"}},
    {"modele_de_contrat",
     [](C c, ScriptedPresenter &) {
         for (QPushButton *b : formulaireDesModeles(c)->findChildren<QPushButton *>())
             if (b->text() == QStringLiteral("Annuler"))
                 b->click();
     },
     formulaireDesModeles,
     {"Montant :", "Détails :"}},
    {"versement_d_impots"},
    {"versement_de_conges"},
    {"categorie_de_frais"},
    {"categorie_de_droits_voisins"},
    {"remise"},
    {"groupe_du_catalogue"},
    {"prestation_du_catalogue"},
    {"employe"},
    {"structure"},
    {"evenement", {}, {}, {"Date :"}},
    {"employeur", annuleLeFormulaire},
    {"contrat", annuleLeFormulaire},
    {"frais_nouveau", annuleLeFormulaire},
    {"securite_sociale_nouveau", annuleLeFormulaire},
    {"droits_voisins_nouveau", annuleLeFormulaire},
    {"contrat_employeur_rapide"},
    {"contrat_nouveau_frais"},
    {"frais_categorie_rapide"},
    {"droits_voisins_categorie_rapide", {}, {}, {"Nouvelle catégorie :"}},
    {"proposition",
     [](C c, ScriptedPresenter &presenter) {
         presenter.answerChoices({1});
         c.managerTab()->newPropositionWindowController()->close();
     }},
    {"ligne_de_proposition"},
    {"employeur_de_proposition"},
    {"remise_de_proposition"},
};

class NewRecordFormsTest : public DossierDesFormulaires,
                           public ::testing::WithParamInterface<NouvelEnregistrement> {};

} // namespace

TEST_P(NewRecordFormsTest, OpensAgainInItsFirstFieldWithTheNewRecordsOwnValues)
{
    const touslesformulaires::Formulaire &f = formulaireNomme(GetParam().formulaire);
    Controller &c = start();
    QWidget *formulaire = ouvre(c, f);
    ASSERT_NE(formulaire, nullptr);
    ASSERT_EQ(libelleDe(QApplication::focusWidget()), QString::fromUtf8(f.premier));
    Valeurs attendu = valeursDe(formulaire);
    QWidget *ferme = GetParam().ferme ? GetParam().ferme(c) : formulaire;

    // The first entry: every field filled, Return, then the form left.
    remplit(formulaire);
    const Valeurs laisse = valeursDe(formulaire);
    for (auto &[libelle, texte] : attendu)
        if (GetParam().garde.contains(libelle))
            for (const auto &[champ, rempli] : laisse)
                if (champ == libelle)
                    texte = rempli;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (ferme->isVisible()) {
        if (GetParam().quitte)
            GetParam().quitte(c, presenter);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    ASSERT_FALSE(ferme->isVisible());
    QApplication::processEvents();
    QWidget *clavier = QApplication::focusWidget();
    EXPECT_TRUE(!clavier || clavier->isVisible()) << "a closed form keeps the keyboard: " << libelleDe(clavier).toStdString();

    ASSERT_EQ(ouvre(c, f), formulaire);
    EXPECT_EQ(libelleDe(QApplication::focusWidget()), QString::fromUtf8(f.premier));
    EXPECT_EQ(ceQuilMontre(valeursDe(formulaire)), ceQuilMontre(attendu));
}

INSTANTIATE_TEST_SUITE_P(Formulaires, NewRecordFormsTest, ::testing::ValuesIn(nouveaux),
                         [](const ::testing::TestParamInfo<NouvelEnregistrement> &info) {
                             return std::string(info.param.formulaire);
                         });

// A template saved with Return closes its form: what is typed next, Return
// included, reaches no form the user no longer sees.
TEST_F(NewRecordFormsTest, KeysTypedAfterATemplateIsSavedReachNoHiddenForm)
{
    Controller &c = start();
    c.assistant()->close();
    ContractsModelsManagementWindowController *fenetre = fenetreDesModeles(c);
    QApplication::setActiveWindow(fenetre);
    fenetre->addButton()->click();
    QApplication::processEvents();
    QWidget *formulaire = formulaireDesModeles(c);
    ASSERT_TRUE(formulaire->isVisible());
    fenetre->name()->setText(QStringLiteral("Concert"));
    fenetre->days()->setFocus(Qt::TabFocusReason);
    fenetre->days()->selectAll();
    QTest::keyClicks(fenetre->days(), QStringLiteral("2"));
    QTest::keyClick(fenetre->days(), Qt::Key_Return);
    ASSERT_FALSE(formulaire->isVisible());
    ASSERT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles WHERE cm_libelle = 'Concert'")), 1);
    const qint64 modeles = dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles"));

    for (const QString &touches : {QStringLiteral("3"), QStringLiteral("\r")}) {
        QWidget *clavier = QApplication::focusWidget();
        if (!clavier)
            break;
        if (touches == QStringLiteral("\r"))
            QTest::keyClick(clavier, Qt::Key_Return);
        else
            QTest::keyClicks(clavier, touches);
    }
    EXPECT_TRUE(presenter.alerts.isEmpty()) << presenter.alertMessages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dossier.scalarInt(QStringLiteral("SELECT COUNT(*) FROM contratsmodeles")), modeles);
    EXPECT_EQ(fenetre->days()->text(), QStringLiteral("0"));
}

// A discount left unsaved: opened again, its pop-over starts at 0 with no
// note, in the unit last chosen, as after a discount is added.
TEST_F(NewRecordFormsTest, ADiscountStartsAgainInTheUnitLastChosen)
{
    struct ChampsDeRemise {
        QLineEdit *montant;
        QComboBox *unite;
        QLineEdit *note;
    };
    const struct {
        const char *formulaire;
        std::function<ChampsDeRemise(C)> champs;
    } remises[] = {
        {"remise",
         [](C c) -> ChampsDeRemise {
             DiscountsManagementWindowController *f = c.managerTab()->discountsManagementWindowController();
             return {f->montant(), f->unite(), f->nouvelleNote()};
         }},
        {"remise_de_proposition",
         [](C c) -> ChampsDeRemise {
             NewPropositionWindowController *f = c.managerTab()->newPropositionWindowController();
             return {f->newDiscountAmount(), f->newDiscountUnit(), f->newDiscountNote()};
         }},
    };
    Controller &c = start();
    for (const auto &r : remises) {
        SCOPED_TRACE(r.formulaire);
        const touslesformulaires::Formulaire &f = formulaireNomme(r.formulaire);
        QWidget *formulaire = ouvre(c, f);
        ASSERT_NE(formulaire, nullptr);
        const ChampsDeRemise champs = r.champs(c);
        champs.unite->setCurrentIndex(1);
        champs.montant->setText(QStringLiteral("12x"));
        champs.note->setText(QStringLiteral("Fidélité"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_FALSE(formulaire->isVisible());

        ASSERT_EQ(ouvre(c, f), formulaire);
        EXPECT_EQ(champs.montant->text(), QStringLiteral("0"));
        EXPECT_EQ(champs.note->text(), QString());
        EXPECT_EQ(champs.unite->currentText(), QStringLiteral("€"));
    }
}
