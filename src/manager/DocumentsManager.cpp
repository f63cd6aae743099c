/*
 * Draws blank paper forms with QPainter and writes each one as a single A4 PDF page. Feuille holds
 * a vertical cursor that starts at the top margin; each of its methods draws at the cursor and
 * moves it down by fixed amounts, so the order of calls in dessine is the top-to-bottom order on
 * the page. ecrit renders a form into memory before writing the file in one piece.
 */
#include "manager/DocumentsManager.h"

#include "datafile/Ecriture.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Margin in points at left, right and where the cursor starts; the usable width on A4 is about
// 595.3 − 80 = 515.3 points.
constexpr qreal marge = 40;

// A page drawn from top to bottom: a title, sections, fields with a line to
// write on, signature places.
class Feuille {
public:
    // The width comes from the A4 size, not the painter's device, so the layout fits a device
    // measured in A4 points, as ecrit sets up.
    explicit Feuille(QPainter &painter) : p_(painter), largeur_(DocumentsManager::page().width() - 2 * marge)
    {
        p_.setPen(QPen(Qt::black, 0.5));
    }

    void titre(const QString &texte, const QString &sousTitre)
    {
        const QRectF bandeau(marge, y_, largeur_, 36);
        p_.fillRect(bandeau, QColor(Qt::lightGray));
        p_.setFont(police(20));
        p_.drawText(bandeau, Qt::AlignCenter, texte);
        // The 36-point band is followed by a 6-point gap; a subtitled title starting at 40 ends at
        // 40 + 42 + 18 + 10 = 110, one without at 92.
        y_ += 42;
        if (!sousTitre.isEmpty()) {
            p_.setFont(police(10));
            p_.drawText(QRectF(marge, y_, largeur_, 16), Qt::AlignCenter, sousTitre);
            y_ += 18;
        }
        y_ += 10;
    }

    void section(const QString &texte)
    {
        y_ += 8;
        p_.setFont(police(13, true));
        p_.drawText(QRectF(marge, y_, largeur_, 20), Qt::AlignLeft | Qt::AlignVCenter, texte);
        y_ += 24;
    }

    // A label, then a line to the right margin to write on.
    void champ(const QString &libelle)
    {
        const QFont f = police(11);
        p_.setFont(f);
        const QFontMetricsF m(f, p_.device());
        // The label's baseline sits 16 points below the cursor; the writing line runs 2 points
        // under it, from 6 points past the colon to the right margin.
        const qreal ligne = y_ + 16;
        p_.drawText(QPointF(marge, ligne), libelle + QStringLiteral(" :"));
        const qreal debut = marge + m.horizontalAdvance(libelle + QStringLiteral(" :")) + 6;
        p_.drawLine(QPointF(debut, ligne + 2), QPointF(marge + largeur_, ligne + 2));
        y_ += 24;
    }

    void lignesLibres(int nombre)
    {
        // The cursor moves before each line, so the first sits 24 points below the previous item;
        // a count of zero or less draws nothing but still adds the 8-point gap.
        for (int i = 0; i < nombre; ++i) {
            y_ += 24;
            p_.drawLine(QPointF(marge, y_), QPointF(marge + largeur_, y_));
        }
        y_ += 8;
    }

    void signatures(const QStringList &parties)
    {
        // The place and date fields come first, then one 80-point box per party side by side with
        // 20-point gaps; two parties on 515.3 points get (515.3 − 20) / 2 ≈ 247.6 each.
        y_ += 14;
        champ(QStringLiteral("Fait à"));
        champ(QStringLiteral("Le"));
        y_ += 10;
        const qreal largeurCadre = (largeur_ - 20 * (parties.size() - 1)) / parties.size();
        for (int i = 0; i < parties.size(); ++i) {
            const QRectF cadre(marge + i * (largeurCadre + 20), y_, largeurCadre, 80);
            p_.drawRect(cadre);
            p_.setFont(police(10));
            p_.drawText(cadre.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, parties[i]);
        }
        y_ += 90;
    }

    // A grid whose first row holds the column titles.
    void grille(const QStringList &colonnes, const QList<qreal> &parts, int lignes)
    {
        y_ += 8;
        // Rows are 26 points and number lignes plus the header, so lignes + 2 horizontal lines
        // bound them: 22 rows make 23 bands, 598 points.
        const qreal hauteur = 26;
        qreal x = marge;
        p_.setFont(police(10, true));
        for (int c = 0; c < colonnes.size(); ++c) {
            // parts gives each column's share of the width; QList::value returns 0 beyond its end,
            // so a missing share makes a zero-width column.
            const qreal w = largeur_ * parts.value(c);
            p_.fillRect(QRectF(x, y_, w, hauteur), QColor(230, 230, 230));
            p_.drawText(QRectF(x + 4, y_, w - 8, hauteur), Qt::AlignLeft | Qt::AlignVCenter, colonnes[c]);
            x += w;
        }
        for (int r = 0; r <= lignes + 1; ++r)
            p_.drawLine(QPointF(marge, y_ + r * hauteur), QPointF(marge + largeur_, y_ + r * hauteur));
        x = marge;
        // One more vertical line than columns closes the grid; the last pass reads a share past
        // the end, which value() turns into 0.
        for (int c = 0; c <= colonnes.size(); ++c) {
            p_.drawLine(QPointF(x, y_), QPointF(x, y_ + (lignes + 1) * hauteur));
            x += largeur_ * parts.value(c);
        }
        y_ += (lignes + 1) * hauteur + 10;
    }

private:
    static QFont police(qreal taille, bool gras = false)
    {
        QFont f(QStringLiteral("Lucida Grande"));
        f.setPointSizeF(taille);
        f.setBold(gras);
        return f;
    }

    QPainter &p_;
    qreal largeur_;
    qreal y_ = marge;
};

void champs(Feuille &f, std::initializer_list<const char *> libelles)
{
    for (const char *libelle : libelles)
        f.champ(QString::fromUtf8(libelle));
}

} // namespace

QString DocumentsManager::nomDeFichier(Formulaire formulaire)
{
    switch (formulaire) {
    case Formulaire::Dpae:
        return QStringLiteral("cerfa_14886-01.pdf");
    case Formulaire::ContratEngagement:
        return QStringLiteral("Contrat_SNACOPVA_actualise_2014.pdf");
    case Formulaire::Mandat:
        return QStringLiteral("M_A_N_D_A_T_Type_Conventionnel_.pdf");
    case Formulaire::FeuillePresence:
        return QStringLiteral("Fpres09.pdf");
    }
    return QString();
}

QSizeF DocumentsManager::page() { return QPageSize(QPageSize::A4).size(QPageSize::Point); }

void DocumentsManager::dessine(Formulaire formulaire, QPainter &painter)
{
    // save and restore keep the caller's pen, font and hints, which Feuille and the antialiasing
    // hint change.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Feuille f(painter);
    switch (formulaire) {
    case Formulaire::Dpae:
        f.titre(QStringLiteral("DÉCLARATION PRÉALABLE À L'EMBAUCHE"),
                QStringLiteral("Aide-mémoire des renseignements à déclarer avant l'embauche"));
        f.section(QStringLiteral("L'employeur"));
        champs(f, {"Raison sociale", "Numéro SIRET", "Code APE", "Adresse", "Code postal et commune", "Téléphone",
                   "Numéro GUSO"});
        f.section(QStringLiteral("Le salarié"));
        champs(f, {"Nom de naissance", "Nom d'usage", "Prénom", "Numéro de sécurité sociale", "Date de naissance",
                   "Lieu de naissance", "Nationalité", "Adresse"});
        f.section(QStringLiteral("L'embauche"));
        champs(f, {"Date et heure d'embauche", "Nature du contrat", "Date de fin du contrat", "Emploi",
                   "Service de santé au travail"});
        f.signatures({QStringLiteral("Signature de l'employeur")});
        break;
    case Formulaire::ContratEngagement:
        f.titre(QStringLiteral("CONTRAT D'ENGAGEMENT"), QStringLiteral("Contrat à durée déterminée d'usage"));
        f.section(QStringLiteral("Entre l'employeur"));
        champs(f, {"Raison sociale", "Adresse", "Numéro de licence spectacle", "Représenté par"});
        f.section(QStringLiteral("Et l'artiste ou le technicien"));
        champs(f, {"Nom et prénom", "Adresse", "Numéro de sécurité sociale", "Numéro Congés Spectacles", "Emploi"});
        f.section(QStringLiteral("Il a été convenu ce qui suit"));
        champs(f, {"Spectacle", "Lieu", "Dates des représentations", "Dates des répétitions",
                   "Nombre de cachets ou d'heures", "Rémunération brute", "Frais de déplacement",
                   "Convention collective"});
        f.signatures({QStringLiteral("L'employeur"), QStringLiteral("Le salarié")});
        break;
    case Formulaire::Mandat:
        f.titre(QStringLiteral("MANDAT"), QStringLiteral("Mandat de représentation"));
        f.section(QStringLiteral("Le mandant"));
        champs(f, {"Nom et prénom", "Adresse", "Numéro de sécurité sociale"});
        f.section(QStringLiteral("Le mandataire"));
        champs(f, {"Nom ou raison sociale", "Adresse", "Numéro de licence"});
        f.section(QStringLiteral("Objet et durée du mandat"));
        champs(f, {"Objet", "Rémunération du mandataire", "Du", "Au"});
        f.lignesLibres(4);
        f.signatures({QStringLiteral("Le mandant"), QStringLiteral("Le mandataire")});
        break;
    case Formulaire::FeuillePresence:
        f.titre(QStringLiteral("FEUILLE DE PRÉSENCE"), QString());
        champs(f, {"Événement", "Lieu", "Date", "Employeur"});
        // The six shares add up to 1.0, so the grid spans the full width; this form ends at about
        // 804 of the page's 842 points.
        f.grille({QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Fonction"),
                  QStringLiteral("Arrivée"), QStringLiteral("Départ"), QStringLiteral("Signature")},
                 {0.2, 0.17, 0.17, 0.11, 0.11, 0.24}, 22);
        break;
    }
    painter.restore();
}

QString DocumentsManager::ecrit(Formulaire formulaire, const QString &dossier)
{
    const QString chemin = QDir(dossier).filePath(nomDeFichier(formulaire));
    QBuffer fichier;
    // The PDF is built in a memory buffer and handed whole to ecritEnEntier; the inner braces
    // destroy the painter and the writer first, which finishes the PDF before data() is read.
    fichier.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&fichier);
        pdf.setTitle(nomDeFichier(formulaire).chopped(4));
        pdf.setCreator(QStringLiteral("Tramelo"));
        // 72 dots per inch and no margins make one device unit one point over the whole A4 page,
        // the units Feuille's coordinates assume.
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&pdf);
        dessine(formulaire, painter);
    }
    return fichiers::ecritEnEntier(chemin, fichier.data(), nullptr) ? chemin : QString();
}

QUrl DocumentsManager::pageGuso(const QString &site)
{
    const QString base = site.trimmed();
    if (base.isEmpty())
        return {};
    QString adresse = base;
    // Trailing slashes are dropped so the fixed path joins with exactly one slash.
    while (adresse.endsWith(QLatin1Char('/')))
        adresse.chop(1);
    const QUrl url(adresse + QStringLiteral("/webguso/accueil.layout.header.liensimulercotisations"), QUrl::StrictMode);
    // Strict parsing, then only an https address with a host is kept; any other scheme or an
    // unparsable site gives an empty URL.
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return {};
    return url;
}
