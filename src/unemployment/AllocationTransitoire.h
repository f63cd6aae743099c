#pragma once
// The transitional allowance of the simulation (rights of 2003 and 2007, until
// the end of 2007): whether the screen offers it, and the simulation window it
// sets when it is turned on or off.

#include <QDate>
#include <QString>

struct BoutonAllocationTransitoire {
    bool visible = false;
    QString titre;  // "Allocation transitoire" or "Fond transitoire"
};

struct FenetreTransitoire {
    QDate du;
    QDate au;
    bool datesModifiables = true;
    QString titre;  // the button's title; empty keeps the one it has
};

class AllocationTransitoire {
public:
    AllocationTransitoire() = delete;

    // Shown with a file open, before 1 January 2008.
    static BoutonAllocationTransitoire bouton(const QString &path, const QDate &aujourdhui);
    // The window when the button is turned on or off; du and au are the
    // window shown, kept where the rule leaves them.
    static FenetreTransitoire fenetre(const QString &path, bool active, const QDate &du, const QDate &au);

    static QString titrePour(const QDate &fin);
};
