#pragma once
// The model behind the dashboard: for the current rights period of a dossier,
// the contracts done and the social-security periods grouped by month (a
// heading row, the items, a "Totaux" row) with one bar per month, and the two
// statistics rows "Ce mois-ci" and "Période" with the re-examination message.
//
// A model serves one refresh; every figure is read from the file at the call.
// The period runs from the opening of rights to the earlier of today and the
// limit date: the end of the current period (lengthened by the sickness
// periods inside it) while the period is locked, today otherwise. Today is the
// local calendar day.

#include "base/BarPlotRecord.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace sql {
class Connection;
}

class TableauDeBord_v4 {
public:
    // What listeContrats gives back: the rows, the bars and the largest
    // monthly gross, which sets the chart's vertical range.
    struct Liste {
        QList<QVariantMap> lignes;
        QList<BarPlotRecord> barres;
        double maximum = 0;
    };

    TableauDeBord_v4();  // a model for no file
    explicit TableauDeBord_v4(const QString &path);

    // sens: "ASC" or "DESC"; any other value gives no rows. ordre chooses the
    // order of the start dates; the dashboard passes its direction as both.
    // The given arrays are emptied and receive the same rows and bars.
    Liste listeContrats(const QString &sens, QList<QVariantMap> &dataSource, QList<BarPlotRecord> &dsGraph,
                        const QString &ordre);
    Liste listeContrats(const QString &sens);

    // "Ce mois-ci" then "Période"; the given array is emptied and receives
    // them. Sets the re-examination message.
    QList<QVariantMap> statistiques(QList<QVariantMap> &rows);
    QList<QVariantMap> statistiques();

    const QString &dossierValidable() const { return dossierValidable_; }
    const QColor &dossierValidableCouleur() const { return dossierValidableCouleur_; }
    bool dossierValidableCache() const { return dossierValidableCache_; }

    const QString &file() const { return file_; }
    QDate aujourdhui() const { return aujourdhui_; }
    void setAujourdhui(const QDate &date) { aujourdhui_ = date; }
    // The period lock ("TDB_BloquePeriode", read when the model is made).
    bool bloquePeriode() const { return bloquePeriode_; }
    void setBloquePeriode(bool value) { bloquePeriode_ = value; }

    // The bounds of the period so far; invalid when the dossier has no current period.
    QDate debutDeLaFenetre(const sql::Connection &db) const;
    QDate finDeLaFenetre(const sql::Connection &db) const;

    // The message for the hours of contracts done in the period.
    static QString messagePourHeures(int heures);

private:
    QString file_;
    QDate aujourdhui_ = QDate::currentDate();
    bool bloquePeriode_ = true;
    QString dossierValidable_ = QStringLiteral("");
    QColor dossierValidableCouleur_ = Qt::black;
    bool dossierValidableCache_ = true;
};
