/*
 * Shared SQL queries of the rules engine, run on whatever connection the caller passes.
 * compteHeures builds the ten-cell hours table from one grouped scan of the contracts and one sum
 * of the social-security periods; indemnitesJournalieres sums the daily benefits of the periods.
 * Date limits go through ajouteLesJours, whose values match the placeholders that entreLesJours
 * writes, so each clause and its values are added together and in the same order.
 */
#include "rules/Requetes.h"

#include "base/Functions.h"

#include <QDebug>

namespace regles {

QDate jour(const QString &stored) { return Functions::convertionDateSQLiteEnNSDate(stored); }

QList<int> compteHeures(const sql::Connection &db, const QString &mode, const QDate &debut, const QDate &fin,
                        const FiltreContrats &filtre, int assimilation, bool journal)
{
    // Cells 0 to 8 hold hours by job and type at 3 × (job − 1) + (type − 1), so job 2 with type 3
    // lands in cell 5; cell 9 holds the social-security hours. A pair with no contracts stays 0.
    QList<int> cellules(10, 0);
    // The contracts screen asks for every contract under its filter; the
    // analyses and simulations for the contracts starting within the dates.
    const bool parDates = mode != QStringLiteral("contrats");

    std::vector<sql::Arg> args;
    QString where;
    if (parDates) {
        where = entreLesJours("c_debut_contrat") + QStringLiteral(" AND ");
        ajouteLesJours(args, debut, fin);
    }
    where += filtre.clause(args);
    // One scan: hours by job and type, and the teaching hours given for
    // employers that are not approved, which do not count.
    sql::Statement query = db.prepare(
        QStringLiteral("SELECT c_emploi_id, c_type, SUM(c_nbre_heures), "
                       "SUM(CASE WHEN c_type = 2 AND e_conventionne = 0 THEN c_nbre_heures ELSE 0 END) "
                       "FROM contrats LEFT JOIN employeurs ON c_employeur_id = e_id "
                       "WHERE %1 AND c_emploi_id IN (1, 2, 3) AND c_type IN (1, 2, 3) "
                       "GROUP BY c_emploi_id, c_type;")
            .arg(where));
    query.bindAll(args);
    while (query.next()) {
        const int emploi = query.columnInt(0);
        const int type = query.columnInt(1);
        const int heures = query.columnInt(2);
        const int nonConventionnees = query.columnInt(3);
        const int cellule = 3 * (emploi - 1) + (type - 1);
        if (cellule < 0 || cellule > 8)
            continue;
        // Teaching hours lose those given for employers that are not approved: 50 taught, 20 of
        // them unapproved, keeps 30.
        cellules[cellule] = type == 2 ? heures - nonConventionnees : heures;
    }

    std::vector<sql::Arg> ssArgs;
    QString ssText = QStringLiteral("SELECT SUM(ss_incidence_heures) FROM securitesociale");
    // Without dates, as for the contracts screen, every social-security period counts.
    if (parDates) {
        ssText += QStringLiteral(" WHERE ") + entreLesJours("ss_debut");
        ajouteLesJours(ssArgs, debut, fin);
    }
    sql::Statement ss = db.prepare(ssText + QStringLiteral(";"));
    ss.bindAll(ssArgs);
    // The summed social-security hours are multiplied by the assimilation factor the caller
    // passes.
    if (ss.next())
        cellules[9] = ss.columnInt(0) * assimilation;

    if (journal) {
        qInfo().noquote() << QStringLiteral("Tableau des heures : %1 %2 %3 %4 %5 %6 %7 %8 %9 *** %10")
                                 .arg(cellules[0]).arg(cellules[1]).arg(cellules[2]).arg(cellules[3])
                                 .arg(cellules[4]).arg(cellules[5]).arg(cellules[6]).arg(cellules[7])
                                 .arg(cellules[8]).arg(cellules[9]);
    }
    return cellules;
}

double indemnitesJournalieres(const sql::Connection &db, const QDate &debut, const QDate &fin)
{
    std::vector<sql::Arg> args;
    ajouteLesJours(args, debut, fin);
    sql::Statement query = db.prepare(QStringLiteral("SELECT SUM(ss_total_ij) FROM securitesociale WHERE %1;")
                                          .arg(entreLesJours("ss_debut")));
    query.bindAll(args);
    return query.next() ? query.columnDouble(0) : 0.0;
}

} // namespace regles
