/*
 * Each test gets a new dossier, reached both through the TestDossier helper and a direct
 * connection, and a manager screen parented to a top-level window. The printer and URL opener are
 * replaced by recorders. SetUp registers default preferences, sizes and shows both widgets, then
 * shows the screen on the dossier with the fixed day jour. The helpers write catalogue items and
 * quotes straight through the data classes, so tests start from known rows, and they read back
 * grid rows and the presenter's recorded alerts. Members are built in declaration order: db needs
 * dossier's path, and screen needs fenetre as its parent.
 */
#pragma once
// The manager screen on a new dossier, with a scripted presenter and the
// printer and the desktop replaced by recorders.

#include "base/PreferenceKeys.h"
#include "base/TextView.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/platform/ComboBoxPopUp.h"
#include "manager/Employes.h"
#include "manager/Prestations.h"
#include "manager/PropositionsLibelles.h"
#include "manager/ui/ManagerViewController.h"

#include "ScriptedPresenter.h"
#include "TestDossier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTextDocument>

class ManagerScreenTest : public ::testing::Test {
protected:
    // Fixed day passed to every showing; the printout job titles checked by the tests are built
    // from it.
    static inline const QDate jour{2024, 6, 1};

    TestDossier dossier{TestDossier::Nouveau{}};
    // Declared after dossier so that dossier is already built when the connection opens on its
    // path.
    sql::Connection db{dossier.path()};
    ScriptedPresenter presenter;
    QWidget fenetre;
    // Child of fenetre, which owns it unless a test deletes it first.
    ManagerViewController *screen = new ManagerViewController(&fenetre);
    QStringList impressions;  // job titles
    QString dernierTexte;     // the last printed document, as plain text
    QList<QUrl> ouvertes;

    void SetUp() override
    {
        // As at every start of the application.
        prefs::registerDefaults();
        fenetre.resize(1280, 720);
        screen->resize(1280, 720);
        // Records each print job's title and plain text and reports success, so nothing reaches a
        // printer.
        screen->setImprimante([this](const QTextDocument &document, const QString &titre) {
            impressions << titre;
            dernierTexte = document.toPlainText();
            return true;
        });
        // Records each URL and reports success instead of handing it to the desktop.
        screen->setOuvreUrl([this](const QUrl &url) {
            ouvertes << url;
            return true;
        });
        fenetre.show();
        montre();
    }

    // A null file means the fixture's own dossier; tests pass another path to show a second
    // dossier.
    void montre(const QString &file = QString()) { screen->showScreen({file.isNull() ? dossier.path() : file, false, jour}, nullptr); }
    void pane(int segment)
    {
        screen->bttnChoiceBottom()->setSelectedSegment(segment);
        screen->switchBottomViews(screen->bttnChoiceBottom());
    }
    // Reuses the group with this exact label if one exists, otherwise adds it, then adds the item
    // and returns its id.
    int prestation(const QString &groupe, const QString &libelle, double prix, bool parPersonne = false)
    {
        Prestations catalogue(db);
        int g = 0;
        for (const GroupeDePrestations &existant : catalogue.groupes())
            if (existant.libelle == groupe)
                g = existant.id;
        if (g == 0)
            g = int(catalogue.ajouteGroupe(groupe).id);
        return int(catalogue.ajoutePrestation(g, libelle, prix, QString(), parPersonne).id);
    }
    int quote(const QString &libelle, const QList<int> &items, double charges = 0, bool ajoutees = false,
              int remise = 1)
    {
        PropositionAEnregistrer p;
        p.libelle = libelle;
        p.employeurId = 1;
        p.qualiteId = 2;
        p.date = QDate(2024, 5, 7);
        p.heure = QTime(20, 0);
        p.duree = QTime(4, 0);
        p.delaiId = 3;
        p.chargesMontant = charges;
        p.chargesAjoutees = ajoutees;
        // Discount id 1 is written as inactive; any other id turns the discount on.
        p.remiseActive = remise != 1;
        p.remiseId = remise;
        for (int id : items)
            p.lignes.append({id, QDate(2024, 6, 6), 1});
        const ResultatManager r = PropositionsLibelles(db).enregistre(p);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return int(r.id);
    }
    // Returns the row whose column-0 item holds id under UserRole, or -1 if no row does.
    int rangDe(QTableWidget *grille, int id) const
    {
        for (int r = 0; r < grille->rowCount(); ++r)
            if (grille->item(r, 0)->data(Qt::UserRole).toInt() == id)
                return r;
        return -1;
    }
    // Title and message are joined by " / ", the form every expected alert string in the tests
    // uses.
    QStringList alertes() const
    {
        QStringList textes;
        for (const RecordedAlert &a : presenter.alerts)
            textes << a.title + QStringLiteral(" / ") + a.message;
        return textes;
    }
};
