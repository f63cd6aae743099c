#include "manager/DocumentsManager.h"

#include "base/Functions.h"
#include "base/TextView.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextTable>

namespace {

enum Alignement { Gauche = 0, Droite = 1, Centre = 2 };

void ecris(TextView &vue, const QString &texte, double taille, int alignement = Gauche)
{
    Functions::write(texte, taille, QColor(), alignement, vue);
}

void titre(TextView &vue, const QString &texte, const QString &sousTitre)
{
    Functions::write(texte + QLatin1Char('\n'), 22, QColor(), Centre, vue, QColor(Qt::lightGray));
    ecris(vue, sousTitre + QStringLiteral("\n\n"), 12, Centre);
}

// A field to fill in: its label, then a dotted line.
void champ(TextView &vue, const QString &libelle)
{
    const int points = std::max(10, 95 - int(libelle.size()) * 2);
    ecris(vue, libelle + QStringLiteral(" : ") + QString(points, QLatin1Char('.')) + QStringLiteral("\n\n"), 12);
}

void section(TextView &vue, const QString &texte) { ecris(vue, texte + QStringLiteral("\n\n"), 15); }

void signatures(TextView &vue, const QString &gauche, const QString &droite)
{
    ecris(vue, QStringLiteral("\nFait à ..............................., le ....................\n\n"), 12);
    ecris(vue, gauche + QStringLiteral("\t\t\t\t\t\t") + droite + QStringLiteral("\n\n\n\n"), 12);
}

void dpae(TextView &vue)
{
    titre(vue, QStringLiteral("DÉCLARATION PRÉALABLE À L'EMBAUCHE"),
          QStringLiteral("Aide-mémoire des renseignements à déclarer avant l'embauche"));
    section(vue, QStringLiteral("L'employeur"));
    for (const char *libelle : {"Raison sociale", "Numéro SIRET", "Code APE", "Adresse", "Code postal et commune",
                                "Téléphone", "Numéro GUSO"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("Le salarié"));
    for (const char *libelle : {"Nom de naissance", "Nom d'usage", "Prénom", "Sexe", "Numéro de sécurité sociale",
                                "Date de naissance", "Lieu de naissance", "Nationalité", "Adresse"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("L'embauche"));
    for (const char *libelle : {"Date et heure d'embauche", "Nature du contrat", "Date de fin du contrat", "Emploi",
                                "Durée de la période d'essai", "Service de santé au travail"})
        champ(vue, QString::fromUtf8(libelle));
    signatures(vue, QStringLiteral("L'employeur"), QString());
}

void contrat(TextView &vue)
{
    titre(vue, QStringLiteral("CONTRAT D'ENGAGEMENT"), QStringLiteral("Contrat à durée déterminée d'usage"));
    section(vue, QStringLiteral("Entre l'employeur"));
    for (const char *libelle : {"Raison sociale", "Adresse", "Numéro de licence spectacle", "Représenté par"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("Et l'artiste ou le technicien"));
    for (const char *libelle : {"Nom et prénom", "Adresse", "Numéro de sécurité sociale", "Congés Spectacles",
                                "Emploi"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("Il a été convenu ce qui suit"));
    for (const char *libelle : {"Spectacle", "Lieu", "Dates des représentations", "Dates des répétitions",
                                "Nombre de cachets ou d'heures", "Rémunération brute", "Frais de déplacement",
                                "Convention collective appliquée"})
        champ(vue, QString::fromUtf8(libelle));
    signatures(vue, QStringLiteral("L'employeur"), QStringLiteral("Le salarié"));
}

void mandat(TextView &vue)
{
    titre(vue, QStringLiteral("MANDAT"), QStringLiteral("Mandat de représentation"));
    section(vue, QStringLiteral("Le mandant"));
    for (const char *libelle : {"Nom et prénom", "Adresse", "Numéro de sécurité sociale"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("Le mandataire"));
    for (const char *libelle : {"Nom ou raison sociale", "Adresse", "Numéro de licence"})
        champ(vue, QString::fromUtf8(libelle));
    section(vue, QStringLiteral("Objet et durée du mandat"));
    for (const char *libelle : {"Objet", "Étendue", "Rémunération du mandataire", "Du", "Au"})
        champ(vue, QString::fromUtf8(libelle));
    signatures(vue, QStringLiteral("Le mandant"), QStringLiteral("Le mandataire"));
}

void feuilleDePresence(TextView &vue)
{
    titre(vue, QStringLiteral("FEUILLE DE PRÉSENCE"), QString());
    for (const char *libelle : {"Événement", "Lieu", "Date", "Employeur"})
        champ(vue, QString::fromUtf8(libelle));
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    const QStringList colonnes{QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Fonction"),
                               QStringLiteral("Arrivée"), QStringLiteral("Départ"), QStringLiteral("Signature")};
    QTextTable *table = vue.cursor().insertTable(19, int(colonnes.size()), format);
    QTextCharFormat police;
    police.setFont(QFont(QStringLiteral("Lucida Grande")));
    police.setFontPointSize(11);
    for (int c = 0; c < colonnes.size(); ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(colonnes[c], police);
    for (int r = 1; r < 19; ++r)
        table->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral(" "), police);
    vue.cursor().setPosition(table->lastPosition() + 1);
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

void DocumentsManager::compose(Formulaire formulaire, TextView &vue)
{
    vue.clear();
    switch (formulaire) {
    case Formulaire::Dpae:
        dpae(vue);
        break;
    case Formulaire::ContratEngagement:
        contrat(vue);
        break;
    case Formulaire::Mandat:
        mandat(vue);
        break;
    case Formulaire::FeuillePresence:
        feuilleDePresence(vue);
        break;
    }
}

QString DocumentsManager::ecrit(Formulaire formulaire, const QString &dossier)
{
    const QString chemin = QDir(dossier).filePath(nomDeFichier(formulaire));
    TextView vue;
    compose(formulaire, vue);
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return QString();
    {
        QPdfWriter pdf(&fichier);
        pdf.setTitle(nomDeFichier(formulaire).chopped(4));
        pdf.setCreator(QStringLiteral("Tramelo"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(TextView::PageMargin, TextView::PageMargin, TextView::PageMargin,
                                                TextView::PageMargin),
                                      QPageLayout::Point));
        vue.document()->print(&pdf);
    }
    return fichier.commit() ? chemin : QString();
}

QUrl DocumentsManager::pageGuso(const QString &site)
{
    const QString base = site.trimmed();
    if (base.isEmpty())
        return {};
    QString adresse = base;
    while (adresse.endsWith(QLatin1Char('/')))
        adresse.chop(1);
    const QUrl url(adresse + QStringLiteral("/webguso/accueil.layout.header.liensimulercotisations"), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return {};
    return url;
}
