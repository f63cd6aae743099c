// The wheel over a form scrolls it: a pop-up list, a number or a date changes
// under the wheel only while it has a keyboard focus the user gave it. Tab
// leaves a list the user only reads for the next control, and goes from control
// to control in reading order. Return presses the focused button.
#include "kit/controls/ChampDate.h"
#include "kit/controls/RVSwitch.h"
#include "kit/forms/PopOvers.h"
#include "kit/platform/ReglesDesControles.h"

#include "WidgetTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A form taller than its scroll area, a pop-up list, a number and a date
// field in its middle.
struct FormulaireDefilant {
    FormulaireDefilant()
    {
        platform::installeLesReglesDesControles();
        zone.resize(320, 240);
        auto *document = new QWidget;
        auto *formulaire = new QFormLayout(document);
        for (int rang = 0; rang < 12; ++rang)
            formulaire->addRow(QStringLiteral("Champ %1 :").arg(rang), new QLineEdit(document));
        menu = new QComboBox(document);
        menu->addItems({QStringLiteral("Aucune"), QStringLiteral("Association"), QStringLiteral("Particulier")});
        formulaire->addRow(QStringLiteral("Qualité :"), menu);
        nombre = new QSpinBox(document);
        nombre->setValue(10);
        formulaire->addRow(QStringLiteral("Jours :"), nombre);
        date = new ChampDate(QStringLiteral("Date"), document);
        date->setDate(QDate(2025, 5, 15));
        formulaire->addRow(QStringLiteral("Date :"), date);
        for (int rang = 0; rang < 12; ++rang)
            formulaire->addRow(QStringLiteral("Autre %1 :").arg(rang), new QLineEdit(document));
        zone.setWidget(document);
        zone.setWidgetResizable(true);
        zone.show();
        QApplication::setActiveWindow(&zone);
    }
    int defilement() const { return zone.verticalScrollBar()->value(); }
    // The form scrolled so that the control shows in the middle of the area.
    void montre(QWidget *controle)
    {
        zone.ensureWidgetVisible(controle, 0, zone.viewport()->height() / 2);
        QApplication::processEvents();
    }

    QScrollArea zone;
    QComboBox *menu = nullptr;
    QSpinBox *nombre = nullptr;
    ChampDate *date = nullptr;
};

} // namespace

TEST(ReglesDesControles, OverAControlWithoutTheFocusItScrollsTheFormAndWithTheFocusItChangesTheControl)
{
    FormulaireDefilant f;
    const struct {
        const char *nom;
        QWidget *controle;
        std::function<QVariant()> valeur;
    } cas[] = {
        {"pop-up list", f.menu, [&] { return QVariant(f.menu->currentIndex()); }},
        {"number", f.nombre, [&] { return QVariant(f.nombre->value()); }},
        {"date", f.date, [&] { return QVariant(f.date->date()); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        f.zone.setFocus();
        f.montre(c.controle);
        const QVariant avant = c.valeur();
        const int haut = f.defilement();
        ASSERT_GT(haut, 0);
        ASSERT_LT(haut, f.zone.verticalScrollBar()->maximum());

        // Towards the user: down the page, the control unchanged and left without the focus.
        widgettesting::turnWheel(*c.controle, -1);
        EXPECT_GT(f.defilement(), haut);
        EXPECT_EQ(c.valeur(), avant);
        EXPECT_FALSE(c.controle->hasFocus());

        // With the keyboard in it, the control takes the wheel and the form stays.
        f.montre(c.controle);
        c.controle->setFocus(Qt::MouseFocusReason);
        const int fixe = f.defilement();
        widgettesting::turnWheel(*c.controle, -1);
        EXPECT_NE(c.valeur(), avant);
        EXPECT_EQ(f.defilement(), fixe);
    }
}

TEST(ReglesDesControles, TabLeavesAListThatEditsNothingAndStaysInATableTypedInto)
{
    platform::installeLesReglesDesControles();
    for (const bool modifiable : {false, true}) {
        SCOPED_TRACE(modifiable ? "a table typed into" : "a list only read");
        QWidget fenetre;
        auto *colonne = new QVBoxLayout(&fenetre);
        QStandardItemModel lignes(3, 3);
        auto *liste = new QTableView(&fenetre);
        liste->setModel(&lignes);
        if (!modifiable)
            liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto *modifier = new QPushButton(QStringLiteral("Modifier"), &fenetre);
        colonne->addWidget(liste);
        colonne->addWidget(modifier);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        liste->setFocus(Qt::TabFocusReason);
        liste->setCurrentIndex(lignes.index(0, 0));

        QTest::keyClick(liste, Qt::Key_Tab);
        EXPECT_EQ(modifier->hasFocus(), !modifiable);
        EXPECT_EQ(liste->currentIndex().column(), modifiable ? 1 : 0);
    }
}

namespace {
const char *raisonLue(Qt::FocusReason raison)
{
    switch (raison) {
    case Qt::TabFocusReason: return "Tab";
    case Qt::BacktabFocusReason: return "Backtab";
    case Qt::MouseFocusReason: return "Mouse";
    case Qt::ShortcutFocusReason: return "Shortcut";
    case Qt::ActiveWindowFocusReason: return "ActiveWindow";
    case Qt::PopupFocusReason: return "Popup";
    default: return "Other";
    }
}
} // namespace

// The keyboard that a window opening, a pop-over or a form put in a control
// lets the wheel scroll the form; the keyboard the user gave it lets the wheel
// change it, also after its own list was opened or another window was used,
// until the control is left or hidden.
TEST(ReglesDesControles, TheWheelChangesAControlOnlyWhenTheUserGaveItTheKeyboard)
{
    FormulaireDefilant f;
    const struct {
        Qt::FocusReason raison;
        bool change;
    } cas[] = {
        {Qt::TabFocusReason, true},          {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
        {Qt::ShortcutFocusReason, true},     {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},       {Qt::OtherFocusReason, false},
    };
    for (QWidget *controle : std::initializer_list<QWidget *>{f.menu, f.nombre, f.date}) {
        for (const auto &c : cas) {
            SCOPED_TRACE(testing::Message() << controle->metaObject()->className() << " " << raisonLue(c.raison));
            f.zone.setFocus();
            f.menu->setCurrentIndex(0);
            f.montre(controle);
            controle->setFocus(c.raison);
            ASSERT_TRUE(controle->hasFocus());
            const QVariant valeurs[] = {f.menu->currentIndex(), f.nombre->value(), f.date->date()};
            const int haut = f.defilement();
            widgettesting::turnWheel(*controle, -1);
            const QVariant apres[] = {f.menu->currentIndex(), f.nombre->value(), f.date->date()};
            const bool change = !std::equal(std::begin(valeurs), std::end(valeurs), std::begin(apres));
            EXPECT_EQ(change, c.change);
            EXPECT_EQ(f.defilement() != haut, !c.change) << "the form scrolls instead";
            EXPECT_TRUE(controle->hasFocus());
        }
    }

    // A click in a field that had the keyboard already, given by a form: the
    // user gives it again. (A list opened by a click: the preferences' test.)
    for (QAbstractSpinBox *controle : std::initializer_list<QAbstractSpinBox *>{f.nombre, f.date}) {
        SCOPED_TRACE(controle->metaObject()->className());
        f.montre(controle);
        controle->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(controle->hasFocus());
        const QString texte = controle->text();
        widgettesting::turnWheel(*controle, -1);
        ASSERT_EQ(controle->text(), texte);
        // The form scrolled instead: shown again, the field is clicked.
        f.montre(controle);
        QTest::mouseClick(controle->findChild<QLineEdit *>(), Qt::LeftButton);
        widgettesting::turnWheel(*controle, -1);
        EXPECT_NE(controle->text(), texte);
    }

    // Given by the user, the focus stays theirs through the control's own list
    // and a visit to another window; a form putting it back later does not.
    f.zone.setFocus();
    f.menu->setCurrentIndex(0);
    f.montre(f.menu);
    f.menu->setFocus(Qt::MouseFocusReason);
    f.menu->showPopup();
    QApplication::processEvents();
    f.menu->hidePopup();
    QApplication::processEvents();
    ASSERT_TRUE(f.menu->hasFocus());
    QWidget autre;
    autre.show();
    QApplication::setActiveWindow(&autre);
    QApplication::setActiveWindow(&f.zone);
    ASSERT_TRUE(f.menu->hasFocus());
    int rang = f.menu->currentIndex();
    widgettesting::turnWheel(*f.menu, -1);
    EXPECT_NE(f.menu->currentIndex(), rang);

    f.nombre->setFocus(Qt::TabFocusReason);
    f.menu->setFocus(Qt::OtherFocusReason);
    rang = f.menu->currentIndex();
    widgettesting::turnWheel(*f.menu, 1);
    EXPECT_EQ(f.menu->currentIndex(), rang);

    // Hidden (its window closed, its page left) and shown again with the focus.
    rang = f.menu->currentIndex();
    f.menu->setFocus(Qt::MouseFocusReason);
    f.zone.hide();
    f.zone.show();
    QApplication::setActiveWindow(&f.zone);
    f.menu->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(f.menu->hasFocus());
    f.montre(f.menu);
    widgettesting::turnWheel(*f.menu, 1);
    EXPECT_EQ(f.menu->currentIndex(), rang);
}

namespace {
void appuie(QWidget *w, Qt::Key touche, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, touche, modifiers);
}

struct Fenetre {
    explicit Fenetre(QWidget *w) : fenetre(w)
    {
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre));
    }
    QWidget *fenetre;
};
} // namespace

// Return and Enter press the button that has the keyboard as Space does, once;
// a field that takes Return keeps it; a dialog's buttons keep their own way.
TEST(ReglesDesControles, ReturnPressesTheFocusedButtonOnceAndLeavesFieldsAndDialogsAlone)
{
    platform::installeLesReglesDesControles();
    struct Cas {
        const char *nom;
        QWidget *fenetre;
        QAbstractButton *focalise;
        QPushButton *parDefaut;  // pressed instead, or none
        int attendus;            // presses of the focused button per key
        bool ctrlAutreTouche;    // with Ctrl, Return presses nothing
    };
    // A window's buttons, its default one, a tool button.
    QWidget principale;
    auto *ligne = new QHBoxLayout(&principale);
    auto *modifier = new QPushButton(QStringLiteral("Modifier"), &principale);
    auto *enregistrer = new QPushButton(QStringLiteral("Enregistrer"), &principale);
    enregistrer->setDefault(true);
    auto *outil = new QToolButton(&principale);
    outil->setFocusPolicy(Qt::StrongFocus);
    // A button the program draws itself, and a check box.
    struct BoutonDessine : QAbstractButton {
        using QAbstractButton::QAbstractButton;
        void paintEvent(QPaintEvent *) override {}
    };
    auto *dessine = new BoutonDessine(&principale);
    dessine->setFocusPolicy(Qt::StrongFocus);
    auto *coche = new QCheckBox(QStringLiteral("Payé"), &principale);
    ligne->addWidget(modifier);
    ligne->addWidget(enregistrer);
    ligne->addWidget(outil);
    ligne->addWidget(dessine);
    ligne->addWidget(coche);
    // A form that presses its default button on Return in a field.
    QWidget formulaire;
    auto *colonne = new QVBoxLayout(&formulaire);
    auto *annuler = new QPushButton(QStringLiteral("Annuler"), &formulaire);
    auto *valider = new QPushButton(QStringLiteral("Valider"), &formulaire);
    valider->setDefault(true);
    colonne->addWidget(annuler);
    colonne->addWidget(valider);
    returnPressesDefaultButton(&formulaire);
    // A dialog: a button of its own, and one that leaves Return to the default one.
    QDialog dialogue;
    auto *rangee = new QHBoxLayout(&dialogue);
    auto *autoDefaut = new QPushButton(QStringLiteral("Appliquer"), &dialogue);
    auto *sansDefaut = new QPushButton(QStringLiteral("Aide"), &dialogue);
    sansDefaut->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialogue);
    ok->setDefault(true);
    rangee->addWidget(autoDefaut);
    rangee->addWidget(sansDefaut);
    rangee->addWidget(ok);

    const Cas cas[] = {
        {"a window's button", &principale, modifier, nullptr, 1, true},
        {"a window's default button", &principale, enregistrer, nullptr, 1, false},
        {"a tool button", &principale, outil, nullptr, 1, true},
        {"a button the program draws", &principale, dessine, nullptr, 1, true},
        {"a check box", &principale, coche, nullptr, 0, false},
        {"a form's other button", &formulaire, annuler, nullptr, 1, false},
        {"a dialog's button", &dialogue, autoDefaut, nullptr, 1, false},
        {"a dialog's button that leaves Return to its default one", &dialogue, sansDefaut, ok, 0, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Fenetre ouverte(c.fenetre);
        for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(touche == Qt::Key_Return ? "Return" : "Enter");
            c.focalise->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(c.focalise->hasFocus());
            QSignalSpy presse(c.focalise, &QAbstractButton::clicked);
            std::unique_ptr<QSignalSpy> defaut;
            if (c.parDefaut)
                defaut = std::make_unique<QSignalSpy>(c.parDefaut, &QAbstractButton::clicked);
            appuie(c.focalise, touche, touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(presse.count(), c.attendus);
            if (defaut)
                EXPECT_EQ(defaut->count(), 1);
            if (c.ctrlAutreTouche) {
                appuie(c.focalise, touche, Qt::ControlModifier);
                EXPECT_EQ(presse.count(), c.attendus);
            }
        }
        c.fenetre->hide();
        if (auto *d = qobject_cast<QDialog *>(c.fenetre))
            d->setResult(0);
    }

    // A field that validates its form on Return keeps the key: one validation.
    QWidget saisie;
    auto *champs = new QVBoxLayout(&saisie);
    auto *champ = new QLineEdit(&saisie);
    auto *bouton = new QPushButton(QStringLiteral("Chercher"), &saisie);
    champs->addWidget(champ);
    champs->addWidget(bouton);
    Fenetre ouverte(&saisie);
    QSignalSpy valide(champ, &QLineEdit::returnPressed);
    QSignalSpy clique(bouton, &QAbstractButton::clicked);
    champ->setFocus(Qt::TabFocusReason);
    appuie(champ, Qt::Key_Return);
    EXPECT_EQ(valide.count(), 1);
    EXPECT_EQ(clique.count(), 0);
}

namespace {
// Where Tab leads from the focused control, `fois` times, by name.
QStringList parcours(int fois, Qt::Key touche = Qt::Key_Tab)
{
    QStringList noms;
    for (int i = 0; i < fois; ++i) {
        QWidget *focus = QApplication::focusWidget();
        noms.append(focus ? focus->objectName() : QStringLiteral("-"));
        QTest::keyClick(focus, touche, touche == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return noms;
}

template <typename T>
T *cree(QWidget *parent, const char *nom)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(nom));
    return w;
}
} // namespace

// However the controls were made, Tab reads the window row by row, left to
// right, a container's controls in one block; Maj+Tab reads it backwards.
TEST(ReglesDesControles, TabFollowsTheLayoutWhateverTheOrderTheControlsWereMadeIn)
{
    platform::installeLesReglesDesControles();
    // A list on the left; on its right a form of two columns whose rows are
    // made backwards, a switch and a date among them; buttons under both.
    QWidget fenetre;
    auto *grille = new QGridLayout(&fenetre);
    auto *formulaire = new QWidget(&fenetre);
    auto *champs = new QGridLayout(formulaire);
    auto *annuler = cree<QPushButton>(&fenetre, "annuler");
    auto *date = new ChampDate(QStringLiteral("Date"), formulaire);
    date->setObjectName(QStringLiteral("date"));
    auto *montant = cree<QLineEdit>(formulaire, "montant");
    auto *paye = cree<RVSwitch>(formulaire, "paye");
    auto *nom = cree<QLineEdit>(formulaire, "nom");
    auto *categorie = cree<QComboBox>(formulaire, "categorie");
    categorie->setEditable(true);
    auto *liste = cree<QListWidget>(&fenetre, "liste");
    liste->addItems({QStringLiteral("un"), QStringLiteral("deux")});
    auto *enregistrer = cree<QPushButton>(&fenetre, "enregistrer");
    champs->addWidget(nom, 0, 0);
    champs->addWidget(categorie, 0, 1);
    champs->addWidget(date, 1, 0);
    champs->addWidget(paye, 1, 1, Qt::AlignLeft);
    champs->addWidget(montant, 2, 0, 1, 2);
    grille->addWidget(liste, 0, 0);
    grille->addWidget(formulaire, 0, 1);
    grille->addWidget(annuler, 1, 0);
    grille->addWidget(enregistrer, 1, 1);
    Fenetre ouverte(&fenetre);

    liste->setFocus(Qt::TabFocusReason);
    const QStringList lecture{"liste", "nom", "categorie", "date", "paye", "montant", "annuler", "enregistrer"};
    EXPECT_EQ(parcours(9), lecture + QStringList{"liste"});
    enregistrer->setFocus(Qt::TabFocusReason);
    QStringList arriere = lecture;
    std::reverse(arriere.begin(), arriere.end());
    EXPECT_EQ(parcours(9, Qt::Key_Backtab), arriere + QStringList{"enregistrer"});

    // A control that comes later, and one that goes, are read in their place.
    auto *note = cree<QLineEdit>(formulaire, "note");
    champs->addWidget(note, 3, 0, 1, 2);
    paye->hide();
    QApplication::processEvents();
    nom->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours(6), (QStringList{"nom", "categorie", "date", "montant", "note", "annuler"}));
}

// The pages of a stack and of tabs are read as they are shown; a text that
// takes Tab and a table typed into keep it.
TEST(ReglesDesControles, TabReadsTheShownPageAndLeavesTextsAndTablesTheirTab)
{
    platform::installeLesReglesDesControles();
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    auto *pages = new QStackedWidget(&fenetre);
    auto *onglets = new QTabWidget(&fenetre);
    onglets->setObjectName(QStringLiteral("onglets"));
    onglets->tabBar()->setObjectName(QStringLiteral("barre"));
    auto *premier = cree<QLineEdit>(&fenetre, "premier");
    // Pages made with their controls backwards.
    auto *pageA = new QWidget;
    auto *a2 = cree<QLineEdit>(pageA, "a2");
    auto *a1 = cree<QLineEdit>(pageA, "a1");
    auto *lignesA = new QVBoxLayout(pageA);
    lignesA->addWidget(a1);
    lignesA->addWidget(a2);
    auto *pageB = new QWidget;
    auto *b2 = cree<QLineEdit>(pageB, "b2");
    auto *b1 = cree<QLineEdit>(pageB, "b1");
    auto *lignesB = new QVBoxLayout(pageB);
    lignesB->addWidget(b1);
    lignesB->addWidget(b2);
    pages->addWidget(pageA);
    pages->addWidget(pageB);
    auto *ongletA = new QWidget;
    auto *t2 = cree<QLineEdit>(ongletA, "t2");
    auto *t1 = cree<QComboBox>(ongletA, "t1");
    auto *lignesT = new QVBoxLayout(ongletA);
    lignesT->addWidget(t1);
    lignesT->addWidget(t2);
    onglets->addTab(ongletA, QStringLiteral("Un"));
    onglets->addTab(new QWidget, QStringLiteral("Deux"));
    auto *texte = cree<QTextEdit>(&fenetre, "texte");
    auto *table = cree<QTableWidget>(&fenetre, "table");
    table->setRowCount(2);
    table->setColumnCount(2);
    for (int rang = 0; rang < 4; ++rang)
        table->setItem(rang / 2, rang % 2, new QTableWidgetItem);
    auto *dernier = cree<QLineEdit>(&fenetre, "dernier");
    colonne->addWidget(premier);
    colonne->addWidget(pages);
    colonne->addWidget(onglets);
    colonne->addWidget(texte);
    colonne->addWidget(table);
    colonne->addWidget(dernier);
    Fenetre ouverte(&fenetre);

    premier->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours(6), (QStringList{"premier", "a1", "a2", "barre", "t1", "t2"}));
    pages->setCurrentIndex(1);
    premier->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours(4), (QStringList{"premier", "b1", "b2", "barre"}));
    t2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(parcours(2, Qt::Key_Backtab), (QStringList{"t2", "t1"}));

    // The text takes Tab as a character; the table moves from cell to cell.
    texte->setFocus(Qt::TabFocusReason);
    QTest::keyClick(texte, Qt::Key_Tab);
    EXPECT_TRUE(texte->hasFocus());
    EXPECT_EQ(texte->toPlainText(), QStringLiteral("\t"));
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_TRUE(table->hasFocus());
    EXPECT_EQ(table->currentColumn(), 1);
    table->editItem(table->item(0, 1));
    QWidget *editeur = QApplication::focusWidget();
    ASSERT_TRUE(editeur && table->isAncestorOf(editeur));
    QTest::keyClicks(editeur, QStringLiteral("12"));
    QTest::keyClick(editeur, Qt::Key_Tab);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("12"));
    EXPECT_TRUE(table->isAncestorOf(QApplication::focusWidget()) || table->hasFocus());
}

// A window opens in its first control in reading order, however its controls
// were made; shown again, it does not open where the user left it, unless the
// program put the keyboard elsewhere meanwhile.
TEST(ReglesDesControles, AWindowShownAgainOpensInItsFirstControlUnlessTheProgramChoseAnother)
{
    platform::installeLesReglesDesControles();
    QWidget fenetre;
    auto *lignes = new QFormLayout(&fenetre);
    // Made from the last row up.
    auto *enregistrer = cree<QPushButton>(&fenetre, "enregistrer");
    auto *note = cree<QLineEdit>(&fenetre, "note");
    auto *montant = cree<QLineEdit>(&fenetre, "montant");
    auto *date = new ChampDate(QStringLiteral("Date"), &fenetre);
    date->setObjectName(QStringLiteral("date"));
    lignes->addRow(QStringLiteral("Date"), date);
    lignes->addRow(QStringLiteral("Montant"), montant);
    lignes->addRow(QStringLiteral("Note"), note);
    lignes->addRow(enregistrer);
    const auto rouvre = [&] {
        fenetre.hide();
        Fenetre ouverte(&fenetre);
    };

    Fenetre ouverte(&fenetre);
    EXPECT_EQ(QApplication::focusWidget(), date);
    montant->setFocus(Qt::TabFocusReason);
    rouvre();
    EXPECT_EQ(QApplication::focusWidget(), date);

    montant->setFocus(Qt::TabFocusReason);
    fenetre.hide();
    note->setFocus();
    Fenetre encore(&fenetre);
    EXPECT_EQ(QApplication::focusWidget(), note);
}

// A control that is not shown keeps no keyboard: given it while its form is
// closed, it takes no key, its form's default button is not pressed by
// Return, and it lets go of the keyboard. A control shown right after it is
// given the keyboard keeps it.
TEST(ReglesDesControles, AControlNotShownTakesNoKeyAndLetsGoOfTheKeyboard)
{
    platform::installeLesReglesDesControles();
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    auto *liste = cree<QListWidget>(&fenetre, "liste");
    auto *formulaire = new QWidget(&fenetre);
    auto *champs = new QVBoxLayout(formulaire);
    auto *jours = cree<QLineEdit>(formulaire, "jours");
    auto *valider = cree<QPushButton>(formulaire, "valider");
    valider->setDefault(true);
    champs->addWidget(jours);
    champs->addWidget(valider);
    returnPressesDefaultButton(formulaire);
    colonne->addWidget(liste);
    colonne->addWidget(formulaire);
    Fenetre ouverte(&fenetre);
    QSignalSpy valide(valider, &QAbstractButton::clicked);

    formulaire->hide();
    jours->setFocus();
    ASSERT_TRUE(jours->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    else
        QTest::keyClick(&fenetre, Qt::Key_Return);
    EXPECT_EQ(jours->text(), QString());
    EXPECT_EQ(valide.count(), 0);
    QApplication::processEvents();
    EXPECT_FALSE(jours->hasFocus());

    jours->setFocus();
    formulaire->show();
    QApplication::processEvents();
    EXPECT_TRUE(jours->hasFocus());
    QTest::keyClicks(jours, QStringLiteral("3"));
    QTest::keyClick(jours, Qt::Key_Return);
    EXPECT_EQ(jours->text(), QStringLiteral("3"));
    EXPECT_EQ(valide.count(), 1);
}
