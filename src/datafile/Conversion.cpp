// Conversion of the older predecessor formats ("1", "2", "2.5") into a new
// version-4 dossier beside the source file. The source belongs to someone
// else's program: it is opened read-only and defensively, only its tables are
// read, and it is never written. The new file is written as a temporary file
// of the same folder, in one transaction, and takes its name only when it is
// complete; an existing dossier is never replaced.
#include "base/AnnexeParametres.h"
#include "base/AppInfo.h"
#include "base/Functions.h"
#include "datafile/Ecriture.h"
#include "datafile/Fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

using fichiers::Ecriture;

namespace {

// Warnings of a failed conversion go to this category, with the path and the reason given to the
// user.
Q_LOGGING_CATEGORY(lcConversion, "tramelo.datafile.conversion")

// A NULL text reads as the empty text, which is what the new file receives.
QString texte(const sql::Statement &q, int column)
{
    const QString value = q.columnText(column);
    return value.isNull() ? QStringLiteral("") : value;
}

// A predecessor date: its first ten characters, year-month-day. Stored in the
// date form of a dossier, or NULL when they are no date.
QDate datePredecesseur(const QString &text) { return Functions::convertionDateSQLiteEnNSDate(text.left(10)); }

// A number written with a decimal comma ("1234,56"); its leading number, 0 when none.
double nombreAVirgule(const QString &text)
{
    // Only the leading number counts, parsed in the C locale so the user's locale cannot change
    // the decimal sign: once Functions::virguleEnPoint has run, "12.50 EUR" gives 12.5, "1 234.56"
    // gives 1 and "abc" gives 0.
    static const QRegularExpression nombre(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = nombre.match(Functions::virguleEnPoint(text).trimmed());
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0)) : 0.0;
}

// Amounts are written into the new file with two decimals.
double deuxDecimales(double amount) { return Functions::montantADeuxDecimales(amount).value_or(0.0); }

int codeEmploi(const QString &job)
{
    // The code is the job's position in Functions::professions() plus one; a job not in the list
    // gets code 1, the same as the first job listed.
    const int index = Functions::professions().indexOf(job);
    return index >= 0 ? index + 1 : 1;
}

int codeCivilite(const QString &civilite)
{
    // As for jobs, the position plus one; a civility not in Functions::sexes() gets code 3.
    const int index = Functions::sexes().indexOf(civilite);
    return index >= 0 ? index + 1 : 3;
}

QString libellePeriode(const QDate &debut, const QDate &fin)
{
    return QStringLiteral("Période du %1 au %2")
        .arg(Functions::dateAffichee(debut), Functions::dateAffichee(fin));
}

// The day-of-month numbers of every calendar day from start to end.
QString listeDesJours(const QDate &debut, const QDate &fin)
{
    QStringList jours;
    // Reversed or invalid dates, and spans of joursMaximumParContrat days or more, give an empty
    // list. From the 30th of a 31-day month to the 2nd of the next, the list is "30,31,1,2".
    if (debut.isValid() && fin.isValid() && debut.daysTo(fin) < fichiers::joursMaximumParContrat) {
        for (QDate jour = debut; jour <= fin; jour = jour.addDays(1))
            jours.append(QString::number(jour.day()));
    }
    return jours.join(QLatin1Char(','));
}

// Reads the predecessor file and writes the new dossier. The new file already
// holds the schema; the connection of the source is read-only.
class Convertisseur {
public:
    // Only version "1" is read differently; "2" and "2.5" are read alike. progression_ refers to
    // the caller's function, so that function must outlive the converter, as the parameter of
    // conversionFichier does.
    Convertisseur(const sql::Connection &source, Ecriture &cible, const QString &version, const QDate &aujourdhui,
                  const std::function<void(int)> &progression)
        : lecture_(source), cible_(cible), v1_(version == QLatin1String("1")),
          aujourdhui_(aujourdhui), progression_(progression)
    {
    }

    // The order matters: utilisateur sets the opening day, fin_ and the job that the period and
    // the preferred dates use, and employeurs fills the row map that the contracts look up. When
    // the two passes over the new file run, its contracts table holds only the declared contracts.
    void convertit()
    {
        utilisateur();
        // Progress goes from 30 to 100 in steps of ten; conversionFichier reports 0, 10 and 20
        // before this.
        avance(30);
        periodeInitiale();
        avance(40);
        datesPreferees();
        avance(50);
        employeurs();
        avance(60);
        frais();
        avance(70);
        contratsDeclares();
        fichiers::reconstruitDatesTravaillees(cible_);
        fichiers::anneeEncaissementDepuisDebut(cible_);
        avance(80);
        // Version 1 has no planned contracts and no archives to read.
        if (!v1_)
            contratsPlanifies();
        avance(90);
        if (!v1_)
            archives();
        avance(100);
    }

    // A failure of the source file while reading it.
    bool enEchec() const { return lecture_.enEchec(); }
    QString detail() const { return lecture_.detail(); }

private:
    void avance(int valeur)
    {
        if (progression_)
            progression_(valeur);
    }

    // Only real tables are read: a view or anything else of that name is no
    // data of the predecessor. A schema that cannot be read is a failure.
    bool table(const char *name)
    {
        // The name is bound as a parameter and the count is read through lecture_, so a schema
        // that cannot be read counts as a failure of the source.
        return lecture_.entier(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?;"),
                               {QString::fromLatin1(name)}) > 0;
    }

    void utilisateur()
    {
        // Index 0 stands for ROWID and is never used. A missing table or row leaves every text
        // empty and both numbers 0, and the user row is still written.
        QStringList textes(23, QStringLiteral(""));
        double srj = 0.0;
        double taux = 0.0;
        QString naissance = QStringLiteral("");
        QString naissanceStockee;
        if (table("utilisateur")) {
            sql::Statement q = lecture_.requete(
                v1_ ? QStringLiteral("SELECT ROWID, u_nom, u_prenom, u_nomusage, u_telephone, u_nir, u_naissance, "
                                     "u_adresse, u_codepostal, u_commune, u_job, u_identifiant FROM utilisateur WHERE "
                                     "ROWID=1;")
                    : QStringLiteral("SELECT ROWID, u_nom, u_prenom, u_nomusage, u_telephone, u_nir, u_naissance, "
                                     "u_adresse, u_codepostal, u_commune, u_job, u_identifiant, u_date_debut_dossier, "
                                     "u_conges_spectacles, u_guso, u_sexe, u_audiens, u_email, u_lieu_naissance, "
                                     "u_nationalite, u_pays, u_fax, u_photo, u_srj, u_taux_journalier FROM "
                                     "utilisateur WHERE ROWID=1;"));
            if (q.next()) {
                // Version 1 selects 12 columns and later versions 25: texts 1 to 22, then the two
                // amounts at 23 and 24, read as comma numbers.
                const int colonnes = v1_ ? 12 : 23;
                for (int i = 1; i < colonnes; ++i)
                    textes[i] = texte(q, i);
                if (!v1_) {
                    srj = nombreAVirgule(texte(q, 23));
                    taux = nombreAVirgule(texte(q, 24));
                }
            }
            lecture_.termine(q);
        }
        // Index 10 is u_job in both selects, 6 is the birth date and 12 the opening date.
        job_ = textes.at(10);
        // Version 1 keeps its birth date as it was written; later versions
        // hold a date and time, stored here as a dossier date.
        naissance = textes.at(6);
        naissanceStockee = sql::storedDate(datePredecesseur(naissance));
        const QDate ouverture = v1_ ? QDate() : datePredecesseur(textes.at(12));
        // Without an opening date of its own the dossier opens today.
        ouverture_ = ouverture.isValid() ? ouverture : aujourdhui_;
        // The first period lasts the job's reference period: with a reference of N days it ends N
        // − 1 days after the opening day, so both ends count and N days are covered. Any other job
        // ends the period today.
        if (job_ == QLatin1String("Artiste"))
            fin_ = ouverture_.addDays(Artiste().periodeDeReference() - 1);
        else if (job_ == QLatin1String("Ouvrier") || job_ == QLatin1String("Technicien"))
            fin_ = ouverture_.addDays(OuvrierTechnicien().periodeDeReference() - 1);
        else
            fin_ = aujourdhui_;

        // Columns that version 1 does not select are written as empty texts.
        const auto ouVide = [&](int i) { return v1_ ? QStringLiteral("") : textes.at(i); };
        // Version 1 writes its birth text unchanged; later versions write the stored date, or NULL
        // when the text held no date.
        const sql::Arg naissanceLue =
            v1_ ? sql::Arg(naissance)
                : (naissanceStockee.isNull() ? sql::Arg(sql::Null{}) : sql::Arg(naissanceStockee));
        // There is one value per placeholder, in the column order below, 24 in all after the fixed
        // u_id 1. u_nomusage goes to u_pseudonyme, the job to u_emploi_id by its code, and
        // u_identifiant to u_identifiant_assedic.
        std::vector<sql::Arg> valeurs = {
            textes.at(1), textes.at(2), textes.at(3), textes.at(4), textes.at(5),
            naissanceLue,
            textes.at(7), textes.at(8), textes.at(9), codeEmploi(job_), textes.at(11), ouverture_,
            ouVide(13), ouVide(14), v1_ ? 3 : codeCivilite(textes.at(15)), ouVide(16), ouVide(17), ouVide(18),
            ouVide(19), ouVide(20), ouVide(21), ouVide(22), srj, taux,
        };
        cible_.exec(QStringLiteral(
                        "INSERT INTO utilisateur (u_id, u_nom, u_prenom, u_pseudonyme, u_telephone, u_nir, "
                        "u_naissance, u_adresse, u_codepostal, u_commune, u_emploi_id, u_identifiant_assedic, "
                        "u_date_debut_dossier, u_conges_spectacles, u_guso, u_civilite_id, u_audiens, u_email, "
                        "u_lieu_naissance, u_nationalite, u_pays, u_fax, u_photo, u_srj_valide, u_taux_valide, "
                        "u_abattement, u_periode_en_cours, u_nbre_enfants, u_carte_identite, u_permis_conduire, "
                        "u_telephone_mobile, u_rib_etablissement, u_rib_guichet, u_rib_compte, u_rib_cle) VALUES "
                        "(1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1, 0, "
                        "'000000000000', '000000000000', '0000000000', '', '', '', '');"),
                    valeurs);
    }

    void periodeInitiale()
    {
        // One period, from the opening day to fin_, noted as the initial one.
        cible_.exec(QStringLiteral(
                        "INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) VALUES (?, ?, ?, ?);"),
                    {ouverture_, fin_, libellePeriode(ouverture_, fin_), QStringLiteral("Période initiale")});
    }

    void datesPreferees()
    {
        // Each date below depends on the opening day, fin_, today or today's year y. The leave
        // dates run from 1 April of y − 1 to 31 March of y, and the tax dates cover the whole of y
        // − 1.
        const int y = aujourdhui_.year();
        const std::pair<const char *, QDate> dates[] = {
            {"contrats_debut", ouverture_},
            {"contrats_fin", fin_},
            {"frais_debut", QDate(y, 1, 1)},
            {"frais_fin", QDate(y, 12, 31)},
            {"conges_debut", QDate(y - 1, 4, 1)},
            {"conges_fin", QDate(y, 3, 31)},
            {"fiscalite_debut", QDate(y - 1, 1, 1)},
            {"fiscalite_fin", QDate(y - 1, 12, 31)},
            {"simulation_debut", ouverture_},
            {"simulation_fin", fin_},
            {"securite_sociale_verification", aujourdhui_},
            {"securite_sociale_debut", aujourdhui_},
            {"securite_sociale_fin", fin_},
            {"assedichistorique_debut", QDate(y, 1, 1)},
            {"assedichistorique_fin", QDate(y, 12, 31)},
        };
        // Each pair becomes one row of datesPeriodesPreferees.
        for (const auto &[element, date] : dates)
            cible_.exec(QStringLiteral("INSERT INTO datesPeriodesPreferees (dpp_element, dpp_date) VALUES (?, ?);"),
                        {QString::fromLatin1(element), date});
    }

    void employeurs()
    {
        if (!table("etablissements"))
            return;
        // Version 1 has no e_email, so its employers get an empty one.
        sql::Statement q = lecture_.requete(
            v1_ ? QStringLiteral("SELECT ROWID, e_raison_sociale, e_adresse, e_codepostal, e_commune FROM "
                                 "etablissements ORDER BY ROWID ASC;")
                : QStringLiteral("SELECT ROWID, e_raison_sociale, e_adresse, e_codepostal, e_commune, e_email FROM "
                                 "etablissements ORDER BY ROWID ASC;"));
        while (q.next()) {
            // A row that the new file refused stays out of the map, so its contracts later get
            // employer 0.
            const bool ecrit = cible_.exec(
                QStringLiteral("INSERT INTO employeurs (e_raison_sociale, e_adresse, e_codepostal, e_commune, "
                               "e_email, e_interlocuteur, e_telephone, e_fax, e_contratmodele_id) VALUES (?, ?, ?, "
                               "?, ?, '', '', '', 0);"),
                {texte(q, 1), texte(q, 2), texte(q, 3), texte(q, 4), v1_ ? QStringLiteral("") : texte(q, 5)});
            // Contracts follow their establishment by its row, not by a name
            // that two establishments may share.
            if (ecrit)
                employeurs_.insert(q.columnInt64(0), cible_.db().lastInsertRowId());
        }
        lecture_.termine(q);
    }

    void frais()
    {
        if (!table("frais"))
            return;
        sql::Statement q = lecture_.requete(
            QStringLiteral("SELECT ROWID, f_date, f_categorie, f_libelle, f_montant FROM frais ORDER BY ROWID ASC;"));
        while (q.next()) {
            // The category is found by its type text among the rows of the new file's fraistypes.
            const int categorie = cible_.db().scalarInt(
                QStringLiteral("SELECT ft_id AS ft_id_retrouve FROM fraistypes WHERE ft_type=?;"), {texte(q, 2)});
            // f_montant is read as a number, not as comma text, then rounded to two decimals; the
            // date keeps the first ten characters of f_date.
            cible_.exec(QStringLiteral("INSERT INTO frais (f_categorie, f_details, f_montant, f_date, f_fichier) "
                                       "VALUES (?, ?, ?, ?, '');"),
                        {categorie, texte(q, 3), deuxDecimales(q.columnDouble(4)), datePredecesseur(texte(q, 1))});
        }
        lecture_.termine(q);
    }

    int abattement(const QString &taux) const
    {
        // No rate gives 0; otherwise the result is the id of the abattements row with that exact
        // percentage text.
        if (taux.isEmpty())
            return 0;
        return cible_.db().scalarInt(QStringLiteral("SELECT a_id FROM abattements WHERE a_pourcentage = ?;"), {taux});
    }

    // c_paye takes the same value as c_effectue: 1 for declared contracts, 0 for planned ones. An
    // establishment absent from the map gives employer 0.
    void insereContrat(qint64 etablissement, const QString &emploi, const QDate &debut, const QDate &fin, int heures,
                       double brut, double net, const QString &taux, int jours, const QString &liste, int fait)
    {
        cible_.exec(QStringLiteral(
                        "INSERT INTO contrats (c_employeur_id, c_emploi_id, c_debut_contrat, c_fin_contrat, "
                        "c_nbre_heures, c_salaire_brut, c_salaire_net, c_abattement, c_nbre_jours, c_liste_dates, "
                        "c_effectue, c_paye, c_note, c_type, c_fonction, c_conges) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, '', 1, '', 1);"),
                    {int(employeurs_.value(etablissement, 0)), codeEmploi(emploi), debut, fin, heures, deuxDecimales(brut),
                     deuxDecimales(net), abattement(taux), jours, liste, fait, fait});
    }

    void contratsDeclares()
    {
        // Both tables are needed: the join keeps only declarations whose establishment row exists.
        if (!table("declarations") || !table("etablissements"))
            return;
        sql::Statement q = lecture_.requete(
            v1_ ? QStringLiteral("SELECT e_raison_sociale, declarations.ROWID, d_etablissement_id, d_emploi, "
                                 "d_debut_contrat, d_fin_contrat, d_nbre_heures, d_salaire_brut, d_salaire_net, "
                                 "d_abattement FROM declarations JOIN etablissements ON d_etablissement_id = "
                                 "etablissements.ROWID ORDER BY declarations.ROWID ASC;")
                : QStringLiteral("SELECT e_raison_sociale, declarations.ROWID, d_etablissement_id, d_emploi, "
                                 "d_debut_contrat, d_fin_contrat, d_nbre_heures, d_salaire_brut, d_salaire_net, "
                                 "d_abattement, d_nbre_jours, d_liste_dates FROM declarations JOIN etablissements ON "
                                 "d_etablissement_id = etablissements.ROWID ORDER BY declarations.ROWID ASC;"));
        while (q.next()) {
            const QDate debut = datePredecesseur(texte(q, 4));
            const QDate fin = datePredecesseur(texte(q, 5));
            // Version 1 stores no day count or day list, so both come from the dates and stay 0
            // and empty when either date is not one. Its amounts are read as numbers.
            if (v1_) {
                const int jours = debut.isValid() && fin.isValid() ? Functions::daysBetween(fin, debut) + 1 : 0;
                insereContrat(q.columnInt64(2), texte(q, 3), debut, fin, q.columnInt(6), q.columnDouble(7),
                              q.columnDouble(8), texte(q, 9), jours, listeDesJours(debut, fin), 1);
            } else {
                // Later versions store amounts as comma texts and keep their own day count and day
                // list.
                insereContrat(q.columnInt64(2), texte(q, 3), debut, fin, q.columnInt(6), nombreAVirgule(texte(q, 7)),
                              nombreAVirgule(texte(q, 8)), texte(q, 9), q.columnInt(10), texte(q, 11), 1);
            }
        }
        lecture_.termine(q);
    }

    void contratsPlanifies()
    {
        if (!table("cachets_planifies"))
            return;
        sql::Statement q = lecture_.requete(QStringLiteral(
            "SELECT cp_etablissement_id, cp_emploi, cp_debut_contrat, cp_fin_contrat, cp_nbre_heures, cp_salaire_brut, "
            "cp_salaire_net, cp_abattement, cp_nbre_jours, cp_liste_dates FROM cachets_planifies ORDER BY ROWID ASC;"));
        // Planned contracts are inserted as not done and not paid, with amounts read as numbers.
        while (q.next()) {
            insereContrat(q.columnInt64(0), texte(q, 1), datePredecesseur(texte(q, 2)), datePredecesseur(texte(q, 3)),
                          q.columnInt(4), q.columnDouble(5), q.columnDouble(6), texte(q, 7), q.columnInt(8),
                          texte(q, 9), 0);
        }
        lecture_.termine(q);
    }

    void archives()
    {
        if (!table("archives"))
            return;
        sql::Statement q =
            lecture_.requete(QStringLiteral("SELECT a_date_debut, a_date_fin FROM archives ORDER BY ROWID ASC;"));
        while (q.next()) {
            const QDate debut = datePredecesseur(texte(q, 0));
            const QDate fin = datePredecesseur(texte(q, 1));
            // Each archive becomes one period of the new file, labelled by its dates, with empty
            // notes.
            cible_.exec(QStringLiteral(
                            "INSERT INTO periodes (p_date_debut, p_date_fin, p_libelle, p_notes) VALUES (?, ?, ?, '');"),
                        {debut, fin, libellePeriode(debut, fin)});
        }
        lecture_.termine(q);
    }

    // Reads of the source go through an Ecriture over its read-only connection, so a failure of
    // the source is kept there and reported by enEchec and detail.
    Ecriture lecture_;
    Ecriture &cible_;
    const bool v1_;
    const QDate aujourdhui_;
    const std::function<void(int)> &progression_;
    QString job_;
    QDate ouverture_;
    QDate fin_;
    // Maps a source establishment ROWID to the new employer row id; employeurs() fills it and
    // every contract insert reads it.
    QHash<qint64, qint64> employeurs_;
};

} // namespace

QString Fichiers::conversionFichier(const QString &path, const QString &version,
                                    const std::function<void(int)> &progression, const QDate &aujourdhui)
{
    // erreur_ is cleared first, so a success leaves nothing in it from an earlier call.
    erreur_.clear();
    if (progression)
        progression(0);
    const QFileInfo info(path);
    const QString dossier = info.absolutePath();
    const QString nom = info.fileName();
    const QString original = QStringLiteral("Votre fichier original n'a pas été modifié.");
    // Every failure goes through here. Both connections are closed, and erreur_ gets the reason
    // followed by the sentence saying the original is unchanged. The empty text returned stands
    // for failure, while success returns the new path.
    const auto echec = [&](const QString &message) {
        db_.close();
        db_temp_.close();
        erreur_ = message + QLatin1Char(' ') + original;
        qCWarning(lcConversion) << "conversion failed:" << path << message;
        return QString();
    };
    // Only the three predecessor versions are converted; any other version fails before the file
    // is opened.
    if (version != QLatin1String("1") && version != QLatin1String("2") && version != QLatin1String("2.5"))
        return echec(QStringLiteral("Le fichier %1 n'est pas un fichier Nuvra à convertir.").arg(nom));
    // The source is read on the second connection: the first one writes the new file.
    if (!info.isFile() || !db_temp_.open(path, sql::OpenMode::Untrusted))
        return echec(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(nom));
    const QString endommage =
        QStringLiteral("Le fichier %1 est endommagé : il n'a pas pu être lu jusqu'au bout, et n'a pas été converti.")
            .arg(nom);
    {
        // The whole source must check as "ok", so a damaged source is refused before the copy and
        // the new file are made.
        sql::Statement verification = db_temp_.prepare(QStringLiteral("PRAGMA quick_check;"));
        if (!verification.next() || verification.columnText(0) != QLatin1String("ok"))
            return echec(endommage);
    }

    // The new file's name; told before anything is written when a journal
    // lies beside it, as for the copy's.
    const bool format4 = appinfo::bundleVersionMajor() == 4;
    // A source named carnet.db under application major version 4 gives base V4_carnet and suffix
    // tm4; under any other version it gives V3_carnet and nv3. nomLibre then gives the name in the
    // same folder.
    const QString base = QStringLiteral("V%1_%2").arg(format4 ? QStringLiteral("4") : QStringLiteral("3"),
                                                       info.completeBaseName());
    const QString nouveau =
        fichiers::nomLibre(dossier, base, format4 ? QStringLiteral("tm4") : QStringLiteral("nv3"));
    // A journal beside the chosen name stops the conversion before any file is made.
    if (const QString journal = fichiers::refusDuJournal(nouveau); !journal.isEmpty())
        return echec(journal);

    // The kept copy of the source. A copy already there with the same bytes
    // serves again; any other file of that name is left alone.
    QString copie = QDir(dossier).filePath(QStringLiteral("V%1_%2").arg(version, nom));
    bool copieFaite = false;
    // For version "2" and carnet.db, the copy is V2_carnet.db. A copy with the same bytes is
    // reused, and copieFaite stays false. A different file under that name keeps it, and the copy
    // takes another name from the same base.
    if (!QFileInfo::exists(copie) || !fichiers::memesOctets(path, copie)) {
        if (QFileInfo::exists(copie)) {
            const QFileInfo c(copie);
            copie = fichiers::nomLibre(dossier, c.completeBaseName(), c.suffix());
        }
        if (const QString journal = fichiers::refusDuJournal(copie); !journal.isEmpty())
            return echec(journal);
        QString raison;
        QString refus;
        // A refusal from copieFichier is shown as it is; without one, the reason goes into a
        // general message.
        if (!fichiers::copieFichier(path, copie, &raison, &refus))
            return echec(!refus.isEmpty() ? refus
                                          : QStringLiteral("La copie de sauvegarde du fichier %1 n'a pas pu être "
                                                           "faite : %2.")
                                                .arg(nom, raison));
        copieFaite = true;
    }
    // On a later failure, only a copy made by this call is removed; a reused copy stays.
    const auto echecApresCopie = [&](const QString &message) {
        if (copieFaite)
            QFile::remove(copie);
        return echec(message);
    };
    if (progression)
        progression(10);

    // The new file: the schema and the converted rows in one transaction,
    // written under a temporary name and named only when complete.
    bool sourceIlisible = false;
    // The callback converts everything on the new file's connection; returning false makes
    // creeFichier fail, so no dossier takes the name.
    const Resultat cree = creeFichier(nouveau, [&](const sql::Connection &connection) {
        if (progression)
            progression(20);
        Ecriture cible(connection);
        Convertisseur convertisseur(db_temp_, cible, version, aujourdhui, progression);
        convertisseur.convertit();
        // Which side failed is kept for the message: a source that fails while being read is
        // reported as damaged.
        sourceIlisible = convertisseur.enEchec();
        if (sourceIlisible || cible.enEchec())
            qCWarning(lcConversion) << (sourceIlisible ? convertisseur.detail() : cible.detail());
        return !sourceIlisible && !cible.enEchec();
    });
    // The source connection is closed whether or not the new file was made.
    db_temp_.close();
    if (!cree.ok)
        return echecApresCopie(sourceIlisible ? endommage
                                              : QStringLiteral("La conversion du fichier %1 a échoué. %2")
                                                    .arg(nom, cree.message));
    // The path of the new dossier; the kept copy stays beside it.
    return nouveau;
}
