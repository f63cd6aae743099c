// Tab goes through every form and pop-over of the application: each opens in
// its first control, named here by its label (a window's is the one it is
// given as it is shown), Tab reaches every control once, switches included,
// and Maj+Tab reads them backwards. A few forms have their whole order written
// out, control by control, as a user reads them.
#include "ShellTesting.h"
#include "TestDossier.h"

#include "LibellesDesChamps.h"
#include "TousLesFormulaires.h"

#include "kit/forms/PopOvers.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using libelles::libelleDe;
using libelles::libellesDe;
using touslesformulaires::DossierDesFormulaires;
using touslesformulaires::Formulaire;
using touslesformulaires::formulaireNomme;
using touslesformulaires::lesFormulaires;
using touslesformulaires::ouvre;

// ---- What Tab reaches, named as the user reads it.

// Where Tab may stop within the form: every control shown, enabled and taken
// by Tab (a list's cells and editors are its own).
bool arret(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusProxy() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
        return false;
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

QList<QWidget *> arretsDe(QWidget *portee)
{
    QList<QWidget *> arrets;
    for (QWidget *w : portee->findChildren<QWidget *>())
        if (w->window() == portee->window() && arret(w))
            arrets.append(w);
    return arrets;
}


std::string liste(const QList<QWidget *> &widgets)
{
    return libellesDe(widgets).join(QStringLiteral("\n  ")).toStdString();
}

bool dans(const QWidget *portee, const QWidget *w) { return w && (w == portee || portee->isAncestorOf(w)); }

// A stop that only leads to the form's fields: the tabs over its pages, the
// area that scrolls them. A form may open in its first field below them.
bool mene(const QWidget *w)
{
    return qobject_cast<const QTabBar *>(w) || qobject_cast<const QScrollArea *>(w);
}

// Where Tab enters the form from the control before it: Maj+Tab from one of
// its controls until the keyboard leaves it, then Tab. A window whose chain
// never leaves it (a ring) is entered where the keyboard is.
QWidget *entree(QWidget *portee, QWidget *depuis, int maximum)
{
    depuis->setFocus(Qt::BacktabFocusReason);
    for (int pas = 0; pas < maximum; ++pas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return nullptr;
        if (!dans(portee, focus)) {
            QTest::keyClick(focus, Qt::Key_Tab);
            return QApplication::focusWidget();
        }
    }
    depuis->setFocus(Qt::TabFocusReason);
    return depuis;
}

// What Tab walks through from `debut`, until the keyboard leaves the form or
// comes back to where it started. Tab moving within a control (from the hours
// to the minutes of a time) is one stop.
QList<QWidget *> parcours(QWidget *portee, QWidget *debut, int maximum)
{
    debut->setFocus(Qt::TabFocusReason);
    QList<QWidget *> vus{debut};
    for (int pas = 0; pas < maximum; ++pas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *suivant = QApplication::focusWidget();
        if (!suivant || suivant == debut || !dans(portee, suivant))
            break;
        if (suivant != vus.last())
            vus.append(suivant);
    }
    return vus;
}

// Maj+Tab from the last control walked back to the first, as Tab went.
QList<QWidget *> aRebours(const QList<QWidget *> &vus)
{
    QList<QWidget *> retour{vus.last()};
    vus.last()->setFocus(Qt::BacktabFocusReason);
    for (int pas = 0; pas < 3 * vus.size() && retour.size() < vus.size(); ++pas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *precedent = QApplication::focusWidget();
        if (!precedent)
            break;
        if (precedent != retour.last())
            retour.append(precedent);
    }
    std::reverse(retour.begin(), retour.end());
    return retour;
}

class FocusOrderTest : public DossierDesFormulaires, public ::testing::WithParamInterface<int> {
protected:
    const Formulaire &formulaire() const { return lesFormulaires().at(GetParam()); }
};

} // namespace


// Tab goes through every control of the form once, from where it enters the
// form; the form opens in the first of them (past the tabs or the scroll area
// that lead to its fields), and Maj+Tab reads them exactly backwards.
TEST_P(FocusOrderTest, TabReachesEveryControlOnceFromTheOneTheFormOpensIn)
{
    Controller &c = start();
    const Formulaire &f = formulaire();
    QWidget *portee = ouvre(c, f);
    ASSERT_NE(portee, nullptr);
    const QList<QWidget *> arrets = arretsDe(portee);
    ASSERT_FALSE(arrets.isEmpty());
    QWidget *ouvert = QApplication::focusWidget();
    if (f.premier) {
        ASSERT_TRUE(dans(portee, ouvert)) << "the form opens with the keyboard in " << libelleDe(ouvert).toStdString();
        EXPECT_EQ(libelleDe(ouvert), QString::fromUtf8(f.premier));
    }

    const int maximum = 2 * int(arrets.size()) + 8;
    QWidget *debut = entree(portee, f.premier ? ouvert : arrets.first(), maximum);
    ASSERT_TRUE(dans(portee, debut)) << libelleDe(debut).toStdString();
    const QList<QWidget *> vus = parcours(portee, debut, maximum);
    QList<QWidget *> manquants;
    for (QWidget *a : arrets)
        if (!vus.contains(a))
            manquants.append(a);
    EXPECT_TRUE(manquants.isEmpty()) << "never reached:\n  " << liste(manquants) << "\nwalk:\n  " << liste(vus);
    for (QWidget *v : vus)
        EXPECT_EQ(vus.count(v), 1) << libelleDe(v).toStdString() << " reached twice\nwalk:\n  " << liste(vus);
    if (f.premier)
        for (int rang = 0; rang < vus.indexOf(ouvert); ++rang)
            EXPECT_TRUE(mene(vus.at(rang))) << libelleDe(vus.at(rang)).toStdString() << " comes before "
                                            << libelleDe(ouvert).toStdString() << "\nwalk:\n  " << liste(vus);

    EXPECT_EQ(liste(aRebours(vus)), liste(vus));

    // A pop-over laid over its window is a ring, as a dialog: neither Maj+Tab
    // from its first control nor Tab from its last reaches a control of the
    // window, which it may cover out of sight.
    if (qobject_cast<PopOverPanel *>(portee)) {
        for (const bool arriere : {true, false}) {
            QWidget *depuis = arriere ? vus.first() : vus.last();
            depuis->setFocus(arriere ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            QTest::keyClick(depuis, arriere ? Qt::Key_Backtab : Qt::Key_Tab,
                            arriere ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *arrivee = QApplication::focusWidget();
            EXPECT_TRUE(dans(portee, arrivee)) << (arriere ? "Maj+Tab from " : "Tab from ")
                                               << libelleDe(depuis).toStdString() << " reaches "
                                               << (arrivee ? libelleDe(arrivee).toStdString() : "nothing");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formulaires, FocusOrderTest, ::testing::Range(0, int(lesFormulaires().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(lesFormulaires().at(info.param).nom);
                         });

namespace {

// A few forms as a user reads them, control by control from the one they open in.
struct OrdreAttendu {
    const char *formulaire;
    QStringList libelles;
};

const OrdreAttendu ordresAttendus[] = {
    // A tab screen's form, on its pages and in its scroll area.
    {"contrat",
     {"Employeurs :", "+", "pour les prochains contrats", "Emploi :", "Type :", "Jours travaillés :", "Du :", "au",
      "Jours :", "Heures :", "AP :", "Salaire brut :", "Abattement :", "Salaire net :", "Net à payer :", "PAS :",
      "Effectué", "Payé", "Congés", "AEM - FP reçue", "Encaissement :", "Enregistrer"}},
    // A pop-over whose first control fills the fields after it.
    {"evenement",
     {"Proposition :", "propositionsPopUp", "Nom :", "Date :", "Employeur :", "Structure :", "Annuler",
      "Enregistrer"}},
    // The same without a quote: its link, out of use, is no stop.
    {"evenement_sans_proposition", {"Nom :", "Date :", "Employeur :", "Structure :", "Annuler", "Enregistrer"}},
    // A small window of its own.
    {"versement_de_pole_emploi", {"Date", "Montant (€)", "Enregistrer"}},
    // A pane of the preferences: switches with their captions, then fields.
    {"preferences_comportement",
     {"Ouvrir le dernier fichier utilisé", "Afficher l'assistant à chaque lancement",
      "Afficher le dernier onglet utilisé plutôt que le tableau de bord",
      "Rétablir la largeur d'origine des colonnes des tableaux", "Rappel de l'activité d'auto-entrepreneur",
      "Préfixe des numéros de facture :", "Vérifier les mises à jour...", "Adresse du script de cartes :",
      "Clé du service :"}},
    // A form beside its list: the form, then the list and its button.
    {"modele_de_contrat",
     {"Heures :", "Nom du modèle :", "Emploi :", "Type :", "Jours :", "Salaire brut :", "Salaire net :",
      "Net à payer :", "Employeur :", "Créer un frais :", "Catégorie :", "Montant :", "Détails :", "Annuler",
      "Enregistrer", "list", "Nouveau modèle"}},
};

class OrdreDeLectureTest : public DossierDesFormulaires, public ::testing::WithParamInterface<OrdreAttendu> {};

} // namespace

TEST_P(OrdreDeLectureTest, TabReadsTheFormAsAUserDoes)
{
    Controller &c = start();
    const Formulaire &f = formulaireNomme(GetParam().formulaire);
    QWidget *portee = ouvre(c, f);
    ASSERT_NE(portee, nullptr);
    QWidget *ouvert = QApplication::focusWidget();
    ASSERT_TRUE(dans(portee, ouvert)) << libelleDe(ouvert).toStdString();
    const QList<QWidget *> vus = parcours(portee, ouvert, 2 * int(GetParam().libelles.size()) + 8);
    EXPECT_EQ(libellesDe(vus), GetParam().libelles);
    EXPECT_EQ(liste(aRebours(vus)), liste(vus));
}

INSTANTIATE_TEST_SUITE_P(Formulaires, OrdreDeLectureTest, ::testing::ValuesIn(ordresAttendus),
                         [](const ::testing::TestParamInfo<OrdreAttendu> &info) {
                             return std::string(info.param.formulaire);
                         });
