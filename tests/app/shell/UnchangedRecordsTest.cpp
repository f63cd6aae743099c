// Every form that edits a record of the dossier, opened on one as the user
// opens it: Return in any of its fields (the form opened anew each time), or
// Return after Tab went through all of them, changes nothing the user did not
// change. Whether Return saves the record or leaves the form open and the
// user saves it, the dossier holds to the byte what it held, in that record's
// row and in every other table.
#include "LibellesDesChamps.h"
#include "ModificationsDesFormulaires.h"

#include "base/Sqlite.h"

#include <QTest>

namespace {

using libelles::libelleDe;
using libelles::libellesDe;

// ---- What the dossier holds: every row of every table, each value quoted
// by SQLite itself (its type and every digit).

QStringList contenu(const QString &chemin)
{
    sql::Connection db(chemin, sql::OpenMode::ReadOnly);
    QStringList lignes;
    for (const QString &table :
         db.columnTexts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList colonnes;
        for (const QString &colonne : db.columnTexts(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            colonnes.append(QStringLiteral("quote(\"%1\")").arg(colonne));
        for (const QString &ligne : db.columnTexts(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                                       .arg(colonnes.join(QStringLiteral(" || '|' || ")), table)))
            lignes.append(table + QStringLiteral(": ") + ligne);
    }
    return lignes;
}

// The rows that are no longer there, then those that came.
std::string difference(const QStringList &avant, const QStringList &apres)
{
    QStringList d;
    for (const QString &ligne : avant)
        if (!apres.contains(ligne))
            d.append(QStringLiteral("- ") + ligne);
    for (const QString &ligne : apres)
        if (!avant.contains(ligne))
            d.append(QStringLiteral("+ ") + ligne);
    return d.join(QLatin1Char('\n')).toStdString();
}

using namespace modifications;

class UnchangedRecordsTest : public DossierDesModifications, public ::testing::WithParamInterface<Modification> {};

} // namespace

TEST_P(UnchangedRecordsTest, ReturnInAnyFieldOrAfterTabThroughThemAllChangesNothing)
{
    const Modification &m = GetParam();
    Controller &c = start();
    c.assistant()->close();
    c.mainWindow()->resize(1366, 740);
    QApplication::setActiveWindow(c.mainWindow());
    const QStringList avant = contenu(dossier.path());

    const auto ouvre = [&]() -> QWidget * {
        QWidget *formulaire = m.ouvre(c);
        if (!formulaire || !formulaire->isVisible())
            return nullptr;
        if (QWidget *fenetre = formulaire->window(); fenetre->windowType() != Qt::Popup)
            claviertesting::active(*fenetre);
        claviertesting::laisseFaire();
        return formulaire;
    };
    const auto quitte = [&](QWidget *formulaire) {
        if (!formulaire->isVisible())
            return;
        if (m.quitte) {
            m.quitte(c, presenter);
        } else if (QWidget *clavier = QApplication::focusWidget()) {
            QTest::keyClick(clavier, Qt::Key_Escape);
        }
        claviertesting::laisseFaire();
    };

    QWidget *formulaire = ouvre();
    ASSERT_NE(formulaire, nullptr);
    const QStringList noms = libellesDe(champsDe(formulaire));
    ASSERT_FALSE(noms.isEmpty());
    // Each field in turn; each pop-up again, its list opened and the item it
    // shows chosen again; then every field walked with Tab.
    struct Essai {
        int champ;
        bool liste;
    };
    QList<Essai> essais;
    for (int champ = 0; champ < noms.size(); ++champ) {
        essais.append({champ, false});
        if (qobject_cast<QComboBox *>(champsDe(formulaire).at(champ)))
            essais.append({champ, true});
    }
    essais.append({-1, false});
    quitte(formulaire);

    for (const Essai &essai : essais) {
        const bool parcours = essai.champ < 0;
        SCOPED_TRACE(parcours      ? std::string("Tab through every field, then Return")
                     : essai.liste ? "the item of " + noms.at(essai.champ).toStdString() + " chosen again, then Return"
                                   : "Return in " + noms.at(essai.champ).toStdString());
        formulaire = ouvre();
        ASSERT_NE(formulaire, nullptr);
        const QList<QWidget *> champs = champsDe(formulaire);
        ASSERT_EQ(libellesDe(champs), noms);
        QWidget *champ = parcours ? champs.last() : champs.at(essai.champ);
        if (parcours) {
            QList<QWidget *> vus{QApplication::focusWidget()};
            for (int pas = 0; pas < 3 * champs.size() && QApplication::focusWidget() != champ; ++pas) {
                ASSERT_TRUE(claviertesting::tape(Qt::Key_Tab));
                vus.append(QApplication::focusWidget());
            }
            for (QWidget *w : champs)
                EXPECT_TRUE(vus.contains(w)) << "Tab never reached " << libelleDe(w).toStdString();
        } else {
            champ->setFocus(Qt::MouseFocusReason);
            claviertesting::laisseFaire();
        }
        ASSERT_EQ(libelleDe(QApplication::focusWidget()), libelleDe(champ));
        const qsizetype alertes = presenter.alerts.size();
        if (essai.liste) {
            auto *popUp = static_cast<QComboBox *>(champ);
            const int montre = popUp->currentIndex();
            ASSERT_TRUE(claviertesting::tape(Qt::Key_F4));
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            ASSERT_TRUE(claviertesting::tape(Qt::Key_Return));
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            ASSERT_EQ(popUp->currentIndex(), montre);
        }
        ASSERT_TRUE(claviertesting::tape(Qt::Key_Return));
        // Left open, the form is saved as it stands.
        if (formulaire->isVisible() && m.enregistre) {
            if (QAbstractButton *enregistrer = m.enregistre(c); enregistrer && enregistrer->isVisible())
                enregistrer->click();
            claviertesting::laisseFaire();
        }
        EXPECT_EQ(presenter.alertMessages().mid(alertes), QStringList());
        const QStringList apres = contenu(dossier.path());
        ASSERT_TRUE(apres == avant) << difference(avant, apres);
        quitte(formulaire);
    }
}

INSTANTIATE_TEST_SUITE_P(Formulaires, UnchangedRecordsTest, ::testing::ValuesIn(lesModifications()),
                         [](const ::testing::TestParamInfo<Modification> &info) {
                             return std::string(info.param.nom);
                         });
