/*
 * Composes the two printouts of a quote into a TextView. compose checks the dossier, the quote id
 * and the quote's lines. It then reads the quote, the delay of its first line and the user row,
 * clears the view, and writes a heading for each form followed by the shared body. The contract
 * adds an employer block before the body and a page of hand-written clauses after it. Everything
 * is written at the view's cursor, so the order of calls is the order on the page. TableDesLignes
 * inserts its table at that cursor and moves past it only when destroyed.
 */
#include "manager/ImpressionsProposition.h"

#include "base/Functions.h"
#include "base/TextView.h"
#include "manager/Ecriture.h"
#include "manager/PropositionsLibelles.h"
#include "manager/References.h"
#include "manager/Remises.h"

#include <QTextTable>

namespace {

// The background of the big headings and of the table's title row.
const QColor gris(Qt::lightGray);

using namespace ecriture;

// The user who signs the printouts, read from row 1 of utilisateur. Every field stays "" when that
// row is missing.
struct Auteur {
    QString civilite;
    QString prenom;
    QString nom;
    QString adresse;
    QString codePostal;
    QString commune;
};

QString texte(const QString &valeur) { return valeur.isNull() ? QStringLiteral("") : valeur; }

// The LEFT JOIN keeps a user whose civility row is missing, with the short civility then "".
Auteur lisAuteur(const sql::Connection &db)
{
    Auteur a;
    sql::Statement q = db.prepare(
        QStringLiteral("SELECT c_civilite_courte, u_prenom, u_nom, u_adresse, u_codepostal, u_commune "
                       "FROM utilisateur LEFT JOIN civilites ON u_civilite_id = c_id WHERE u_id = 1;"));
    if (q.next()) {
        a.civilite = texte(q.columnText(0));
        a.prenom = texte(q.columnText(1));
        a.nom = texte(q.columnText(2));
        a.adresse = texte(q.columnText(3));
        a.codePostal = texte(q.columnText(4));
        a.commune = texte(q.columnText(5));
    }
    return a;
}

QString dateAffichee(const QDate &date) { return texte(Functions::dateAffichee(date)); }

// The table of the lines: a title row, one row per line (its details across
// the four columns beneath it) and the rows of the amounts.
class TableDesLignes {
public:
    // The table is borderless, full width, with four columns of 17, 23, 42 and 18 percent (100 in
    // all). It starts with one row, which the first call to ligne fills instead of appending.
    // Every cell uses the same 12-point black font.
    explicit TableDesLignes(TextView &vue) : vue_(vue)
    {
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(0);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 17),
                                          QTextLength(QTextLength::PercentageLength, 23),
                                          QTextLength(QTextLength::PercentageLength, 42),
                                          QTextLength(QTextLength::PercentageLength, 18)});
        table_ = vue_.cursor().insertTable(1, 4, format);
        police_.setFont(QFont(QStringLiteral("Lucida Grande")));
        police_.setFontPointSize(12);
        police_.setForeground(Qt::black);
    }
    // This puts the cursor one position past the table's end, so whatever is written next lands
    // below the table. That is why composeCorps closes the table's scope before writing on.
    ~TableDesLignes() { vue_.cursor().setPosition(table_->lastPosition() + 1); }

    void titre()
    {
        // The title row: the third column has no heading and the whole row is gray.
        ligne({QStringLiteral("Date"), QStringLiteral("Prestation"), QString(), QStringLiteral("Montant")}, gris);
    }
    void ligne(const QStringList &cellules, const QColor &fond = QColor(), const QString &details = QString())
    {
        // Example: titre fills row 0; the first line then goes to row 1 (rows() is 1). If that
        // line has a note, the note takes row 2, merged across the four columns, and the next line
        // goes to row 3.
        const int rang = premiere_ ? 0 : table_->rows();
        if (!premiere_)
            table_->appendRows(1);
        premiere_ = false;
        // value() gives "" for a missing cell, so a list shorter than four leaves the remaining
        // columns blank.
        for (int colonne = 0; colonne < 4; ++colonne)
            remplis(rang, colonne, cellules.value(colonne), fond);
        if (!details.isEmpty()) {
            table_->appendRows(1);
            table_->mergeCells(rang + 1, 0, 1, 4);
            remplis(rang + 1, 0, details, fond);
        }
    }

private:
    void remplis(int rang, int colonne, const QString &valeur, const QColor &fond)
    {
        QTextTableCell cellule = table_->cellAt(rang, colonne);
        // An invalid color (the default) leaves the cell's background as it is.
        if (fond.isValid()) {
            QTextCharFormat format = cellule.format();
            format.setBackground(fond);
            cellule.setFormat(format);
        }
        QTextCursor curseur = cellule.firstCursorPosition();
        QTextBlockFormat paragraphe;
        // Only the amounts column is right-aligned.
        paragraphe.setAlignment(colonne == 3 ? Qt::AlignRight : Qt::AlignLeft);
        curseur.setBlockFormat(paragraphe);
        curseur.insertText(valeur, police_);
    }

    TextView &vue_;
    QTextTable *table_ = nullptr;
    QTextCharFormat police_;
    bool premiere_ = true;
};

// Prints the discount as its amount in the shortest form, a space and the unit of the discount's
// type. It prints "0" for "Aucune remise" or when the type gives no unit.
QString remiseImprimee(const RemiseAppliquee &remise)
{
    // A Remise is built only to ask for its unit; the last field is left empty.
    const Remise r{remise.id, remise.montant, remise.type, QString()};
    if (remise.id == RemiseAppliquee::AucuneRemise || r.unite().isEmpty())
        return QStringLiteral("0");
    return Functions::nombreCourt(remise.montant) + QLatin1Char(' ') + r.unite();
}

// The body both printouts share, from the validity of the quote to the closing line.
void composeCorps(TextView &vue, const PropositionLue &p, const Delai &delai, const Auteur &auteur)
{
    // Needs at least one line, which compose checks before calling. The first line gives both the
    // date in the greeting and the title above the table.
    const LigneDeProposition &premiere = p.lignes.first();
    // The amounts are computed once by the quote's amount rule, and the total, charges, to-pay and
    // deposit rows all read them.
    const MontantsProposition m = p.montants();

    ecris(vue, QStringLiteral("Valable %1 %2\n").arg(delai.nombre).arg(delai.unite()), 14, Droite);
    ecris(vue,
          QStringLiteral("Madame, Monsieur,\n\nEn réponse à votre demande concernant l’animation du %1, voici notre "
                         "proposition :\n")
              .arg(dateAffichee(premiere.date)),
          14, Gauche);
    ecris(vue, premiere.prestation + QStringLiteral("\n\n"), 16, Centre);
    {
        // The block scope destroys the table before the closing text, so that text comes after the
        // table rather than inside it.
        TableDesLignes table(vue);
        table.titre();
        for (const LigneDeProposition &ligne : p.lignes)
            table.ligne({dateAffichee(ligne.date), ligne.groupe, ligne.prestation,
                         ImpressionsProposition::montant(ligne.montant())},
                        QColor(), ligne.note);
        // The charges row shows the stored charges whether they are included in the prices or
        // added to them; the total already reflects which.
        table.ligne({QString(), QString(), QStringLiteral("Montant total"), ImpressionsProposition::montant(m.total)});
        table.ligne({QString(), QString(), QStringLiteral("Charges incluses"),
                     ImpressionsProposition::montant(m.charges)});
        table.ligne({QString(), QString(), QStringLiteral("Remise"), remiseImprimee(p.remise())});
        table.ligne({QString(), QString(), QStringLiteral("Montant à régler"),
                     ImpressionsProposition::montant(m.aRegler)});
    }
    ecris(vue, QStringLiteral("\n\n"), 14, Gauche);
    ecris(vue,
          QStringLiteral("Dans l’attente de travailler ensemble, veuillez agréer, Madame, Monsieur, mes sincères "
                         "salutations.\n\n"),
          14, Gauche);
    ecris(vue, QStringLiteral("%1 %2\n\n").arg(auteur.prenom, auteur.nom), 14, Droite);
    ecris(vue, QStringLiteral("Bon pour accord :\n\n"), 14, Gauche);
    // The deposit is printed in whole euros with no decimals. Example: an amount to pay of 1350
    // with charges of 0 gives 405.
    ecris(vue,
          QStringLiteral("En cas d’acceptation , retournez la présente proposition datée et signée en apposant la "
                         "mention manuscrite « Bon pour accord » à l’adresse ci- dessous accompagné d’un chèque** de "
                         "réservation de 30% du budget animation (soit %1 €). Dès réception, un contrat sera "
                         "établi.\n")
              .arg(Functions::chiffres(m.acompteArrondi(), 0)),
          14, Gauche);
    ecris(vue, QStringLiteral("Date :\n\n"), 14, Gauche);
    ecris(vue, QStringLiteral("Signature :\n\n"), 14, Gauche);
    ecris(vue,
          QStringLiteral("Pour une même date plusieurs propositions peuvent être envoyées à différentes personnes. La "
                         "proposition retournée en premier sera prioritaire. ** Chèque encaissable en cas "
                         "d’annulation du gala hors cas de force majeure.\n\n"),
          14, Gauche);
    ecris(vue, QStringLiteral("%1 %2 %3\n").arg(auteur.civilite, auteur.prenom, auteur.nom), 14, Centre);
    // The address and the closing line stay on the page of the name: a page
    // break moves them with it, and no page holds the closing line alone.
    QTextBlockFormat suite = vue.cursor().blockFormat();
    suite.setProperty(TextView::KeepWithPrevious, true);
    vue.setParagraphAttributes(suite);
    ecris(vue, auteur.adresse + QStringLiteral("\n"), 14, Centre);
    ecris(vue, QStringLiteral("%1 %2\n\n").arg(auteur.codePostal, auteur.commune), 14, Droite);
    // A smaller footer closing the body.
    ecris(vue, QStringLiteral("Généré par Tramelo"), 10, Centre);
}

// The clauses are agreed between the parties: a page to write them by hand.
void composePageDesClauses(TextView &vue)
{
    // The heading block always starts a new page, so the clauses never share a page with the body.
    QTextBlockFormat saut;
    saut.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    vue.cursor().insertBlock(saut);
    ecris(vue, QStringLiteral("CONDITIONS PARTICULIÈRES"), 20, Centre);
    // Only this paragraph begins a page.
    vue.cursor().insertBlock(QTextBlockFormat());
    // A blank 20-point line below the heading.
    ecris(vue, QStringLiteral("\n"), 20, Centre);
    // Ruled lines to write on.
    QTextBlockFormat regle;
    // Each ruled block carries a full-width line drawn after it.
    regle.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    // Ten ruled lines. Each is preceded by an empty line of text, and a plain block is inserted
    // after it so the rule format does not carry into the next text.
    for (int i = 0; i < 10; ++i) {
        ecris(vue, QStringLiteral("\n"), 14, Gauche);
        vue.cursor().insertBlock(regle);
        vue.cursor().insertBlock(QTextBlockFormat());
    }
    ecris(vue, QStringLiteral("Fait en deux exemplaires, à ..............................., le ....................\n\n\n"),
          14, Gauche);
    ecris(vue, QStringLiteral("L'employeur\t\t\t\t\t\tL'engagé(e)\n"), 14, Gauche);
}

} // namespace

// Every form other than Lettre is named "Contrat".
QString ImpressionsProposition::nom(Forme forme)
{
    return forme == Forme::Lettre ? QStringLiteral("Proposition") : QStringLiteral("Contrat");
}

QString ImpressionsProposition::montant(double valeur)
{
    // When montantAuCentime gives no value, "0" is printed.
    return Functions::nombreCourt(Functions::montantAuCentime(valeur).value_or(0.0));
}

ResultatManager ImpressionsProposition::compose(const sql::Connection &db, int propositionId, Forme forme,
                                                const QDate &aujourdhui, TextView &vue)
{
    const QString titre = nom(forme);
    // The checks run before the view is cleared: first the dossier, then the quote id (0 means
    // none), then the lines.
    if (!db.isOpen())
        return ResultatManager::alerte(titre, textesmanager::aucunFichier());
    if (propositionId == 0)
        return ResultatManager::alerte(titre, QStringLiteral("Aucune proposition n'est sélectionnée..."));
    const PropositionLue p = PropositionsLibelles(db).lis(propositionId);
    if (p.lignes.isEmpty())
        return ResultatManager::alerte(titre, QStringLiteral("Cette proposition ne contient aucune prestation."));

    const References references(db);
    // The validity uses the delay of the first line; an unknown delay falls back to a default
    // Delai.
    const Delai delai = references.delai(p.lignes.first().delaiId).value_or(Delai{});
    const Auteur auteur = lisAuteur(db);
    // Clearing here means a second compose replaces the first printout instead of adding to it.
    vue.clear();

    if (forme == Forme::Lettre) {
        ecris(vue, QStringLiteral("PROPOSITION DE PRESTATIONS"), 30, Centre, gris);
        ecris(vue, QStringLiteral("\n\n"), 14, Gauche);
        // The letter carries the quote's own date, whereas the contract carries the aujourdhui
        // argument.
        ecris(vue, QStringLiteral("Établie le %1\n").arg(dateAffichee(p.enTete->date)), 14, Droite);
        composeCorps(vue, p, delai, auteur);
        return ResultatManager::fait(propositionId);
    }

    // The contract names the first line's employer. An unknown employer leaves every field "", so
    // the block still prints its labels.
    const EmployeurDeProposition employeur =
        references.employeur(p.lignes.first().employeurId).value_or(EmployeurDeProposition{});
    ecris(vue, QStringLiteral("CONTRAT D'ENGAGEMENT"), 30, Centre, gris);
    ecris(vue, QStringLiteral("\n\n"), 14, Gauche);
    ecris(vue, QStringLiteral("Établi le %1\n\n").arg(dateAffichee(aujourdhui)), 14, Gauche);
    ecris(vue,
          QStringLiteral("Nom : %1\n%2\n%3 %4\nNuméro de licence spectacle : %5")
              .arg(texte(employeur.raisonSociale), texte(employeur.adresse), texte(employeur.codePostal),
                   texte(employeur.commune), texte(employeur.licenceSpectacle)),
          16, Gauche);
    ecris(vue, QStringLiteral("\n\nappelé l'EMPLOYEUR\n\n\n\n"), 14, Gauche);
    ecris(vue, QStringLiteral("ET"), 20, Gauche);
    ecris(vue, QStringLiteral("\n\n\n\n"), 14, Gauche);
    ecris(vue,
          QStringLiteral("%1 %2 %3\n\n%4\n%5 %6\n\n\n")
              .arg(auteur.civilite, auteur.prenom, auteur.nom, auteur.adresse, auteur.codePostal, auteur.commune),
          14, Gauche);
    ecris(vue, QStringLiteral("IL A ÉTÉ CONVENU ET ARRÊTÉ CE QUI SUIT\n"), 20, Gauche);
    // Only the contract gets the clauses page, after the shared body; the letter has already
    // returned.
    composeCorps(vue, p, delai, auteur);
    composePageDesClauses(vue);
    return ResultatManager::fait(propositionId);
}
