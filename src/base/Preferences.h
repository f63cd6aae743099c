/*
 * Declares the user's preferences as pairs of methods: a reader returning the stored value and a
 * writer taking the new one, grouped by the screen or feature they serve. Most values are plain
 * ints, bools, strings or colours. The column widths and the print-section flags follow the same
 * pattern, but the print sections have readers only here. Two operations go beyond storage:
 * contratsEmployeursTri checks a remembered value against the open dossier, and the backup-name
 * pair builds a file name, either from this object's dossier or, statically, from explicit
 * arguments.
 */
#pragma once
// The user's preferences, one key per operation: readers begin with lit,
// writers with enregistre. The keys, their types and their defaults live in
// PreferenceKeys. Only contratsEmployeursTri and the backup-name preview need
// the dossier; every other operation works without a data file.

#include "base/Ruvedovazavu.h"

#include <QColor>
#include <QDate>
#include <QString>

// Each preference is one reader/writer pair, so adding one means declaring both here and giving
// its key, type and default in PreferenceKeys.
class Preferences : public Ruvedovazavu {
public:
    // Built without a path, so only operations that need no dossier give meaningful results.
    Preferences();
    // Explicit, so a bare QString never converts silently into a Preferences object.
    explicit Preferences(const QString &path);  // initWithFile:

    // ---- Application, files and storage
    QString litCheminDuFichier() const;
    // Unlike most writers, this one has a note saying the value reaches disk immediately, so
    // callers can rely on it surviving a crash right after the call.
    void enregistreCheminDuFichier(const QString &path);  // written to disk at once
    // The open-at-startup choice is kept as an int, not a bool, so it can hold more than two
    // states.
    int litOuvertureFichierAuDemarrage() const;
    void enregistreOuvertureFichierAuDemarrage(int value);
    int litShowAssistant() const;
    void enregistreShowAssistant(int value);
    QString litDossierDeStockage() const;
    void enregistreDossierDeStockage(const QString &folder);
    int litRootPath() const;
    void enregistreRootPath(int value);
    QString litStockageDropbox() const;
    void enregistreStockageDropbox(const QString &folder);
    QString litStockageGoogleDrive() const;
    void enregistreStockageGoogleDrive(const QString &folder);
    QString litRoot() const;
    void enregistreRoot(const QString &root);

    // ---- Backups and alerts
    bool litSauvegardeAutomatique() const;
    // The writer next to litSauvegardeAutomatique has a shorter name; search for both names when
    // tracing this setting.
    void enregistreSauvegardeAuto(bool value);
    int litSauvegardeJours() const;
    void enregistreSauvegardeJours(int value);
    bool litSauvegardePrefixe() const;
    // Two writers sit beside the single reader litSauvegardePrefixe; the same shape repeats for
    // the name and date flags below, so check which one a caller uses before changing either.
    void enregistreFichierSauvegardePrefixe(bool value);
    void enregistreSauvegardePrefixe(bool value);
    bool litSauvegardeNom() const;
    void enregistreFichierSauvegardeNom(bool value);
    void enregistreSauvegardeNom(bool value);
    bool litSauvegardeDate() const;
    void enregistreFichierSauvegardeDate(bool value);
    void enregistreSauvegardeDate(bool value);
    int litSaveDateFormat() const;
    void enregistreSaveDateFormat(int value);
    bool litActivationDesAlertes() const;
    // The writer paired with litActivationDesAlertes has no enregistre prefix, unlike the rest of
    // the class.
    void activationDesAlertes(bool value);
    int litAlerteActualisationDebut() const;
    int litAlerteActualisationFin() const;
    // Writes both bounds in one call, while they are read back separately by the two readers
    // above; debut and fin are plain ints with no range stated here.
    void enregistreAlerteActuMensuelleDu(int debut, int fin);
    int litContractsAlertRate() const;
    void enregistreContractsAlertRate(int value);

    // ---- Appearance and behaviour
    // "C" when no theme was ever chosen; "C" is then stored.
    QString litToolbarTheme() const;
    // Paired with litToolbarTheme, whose note says "C" is stored when no theme was chosen, so a
    // read can write.
    void enregistreToolbarTheme(const QString &theme);
    bool litEquilibrerLesColonnes() const;
    void enregistreEquilibrerLesColonnes(bool value);
    // The colour preferences are whole QColor values; each reader has a writer of the same name
    // with the enregistre prefix.
    QColor litCouleurContratsGroupes() const;
    void enregistreCouleurContratsGroupes(const QColor &colour);
    QColor litCouleurMontantsNegatifs() const;
    void enregistreCouleurMontantsNegatifs(const QColor &colour);
    QColor litCouleurSecuriteSocialeTDB() const;
    void enregistreCouleurSecuriteSocialeTDB(const QColor &colour);
    QColor litCouleurRegimeGeneral() const;
    void enregistreCouleurRegimeGeneral(const QColor &colour);
    QColor litCouleurAutoEntrepreneur() const;
    void enregistreCouleurAutoEntrepreneur(const QColor &colour);
    int litPropositionsBackgroundPicture() const;
    void enregistrePropositionsBackgroundPicture(int value);
    QString litPropositionsBackgroundPicturePath() const;
    void enregistrePropositionsBackgroundPicturePath(const QString &path);
    int litInvoicesPrefixIndex() const;
    // The reader is litInvoicesPrefixIndex; this writer omits "Index" but takes the same int.
    void enregistreInvoicesPrefix(int value);
    int litShowAEReminder() const;
    void enregistreShowAEReminder(int value);
    int litLimiteAge() const;
    void enregistreLimiteAge(int value);

    // ---- Contracts and employers
    int litContratDatesTri() const;
    // Reader and writer differ by one letter here (Contrat against Contrats), as with several
    // contract pairs below.
    void enregistreContratsDatesTri(int value);
    int litContratsEffectuesOuNon() const;
    void enregistreContratsEffectuesOuNon(int value);
    int litContratPayesOuNon() const;
    void enregistreContratsPayesOuNon(int value);
    int litContratsTypesTriActif() const;
    // The names cross here: litContratsTypesTriActif sits beside enregistreContratsTypes, and
    // litContratsTypesTriId beside enregistreContratsTypesTri.
    void enregistreContratsTypes(int value);
    int litContratsTypesTriId() const;
    void enregistreContratsTypesTri(int value);
    int litContratsEmployeursTricActif() const;
    // Declared beside the reader litContratsEmployeursTricActif, whose name is spelled
    // differently; keep both spellings when searching.
    void enregistreContratsEmployeursTriActif(int value);
    int litContratEmployeursTriId() const;
    void enregistreContratsEmployeursTriId(int value);
    // 1 when the employer remembered for the filter is still in the dossier, else 0.
    int contratsEmployeursTri() const;
    QString litContratsSens() const;
    void enregistreContratsSens(const QString &value);
    int litContratsEmployeurParDefaut() const;
    void enregistreContratsEmployeurParDefaut(int value);
    bool litContratsMemoriserEmployeurParDefaut() const;
    // The writer's name starts with enregistres, with a trailing s.
    void enregistresContratsMemoriserEmployeurParDefaut(bool value);

    // ---- Expenses and taxes
    int litFraisDatesTri() const;
    void enregistreFraisDatesTri(int value);
    int litFraisTous() const;
    void enregistreFraisTous(int value);
    int litFraisCategorieId() const;
    void enregistreFraisCategorieId(int value);
    int litFraisCategorieIdPourNouveauFrais() const;
    // The reader for this value is litFraisCategorieIdPourNouveauFrais.
    void enregistreFraisNouveauCategorieId(int value);
    QString litFraisClassementGrilleFrais() const;
    void enregistreFraisClassementGrilleFrais(const QString &value);
    // The only writer in this class using the save prefix; no reader with a matching name is
    // declared here.
    void saveChargesOrphans(int value);
    int litFiscaliteDatesTri() const;
    void enregistreFiscaliteDatesTri(int value);
    int litFiscaliteToutArrondir() const;
    void enregistreFiscaliteToutArrondir(int value);
    int litFiscalitePrimeEmploi() const;
    void enregistreFiscalitePrimeEmploi(int value);
    QString litFiscaliteHistoriqueSens() const;
    void enregistreFiscaliteHistoriqueSens(const QString &value);

    // ---- Unemployment insurance and dashboard
    int litPoleEmploiActualisationMois() const;
    void enregistrePoleEmploiActualisationMois(int value);
    int litPoleEmploiSimulationContrats() const;
    void enregistrePoleEmploiSimulationContrats(int value);
    bool litPoleEmploiSecuriteSociale() const;
    void enregistrePoleEmploiSecuriteSociale(int state);  // the switch state, read back as a bool
    int litPoleEmploiDatesTri() const;
    void enregistrePoleEmploiDatesTri(int value);
    QString litPoleEmploiHistoriqueSens() const;
    void enregistrePoleEmploiHistoriqueSens(const QString &value);
    QString litTDBSens() const;
    void enregistreTDBSens(const QString &value);
    bool litTDBBloquePeriode() const;
    void enregistreTDBBloquePeriode(bool value);

    // ---- Social security and paid leave
    int litSSDatesTri() const;
    void enregistreSSDatesTri(int value);
    QString litSSClassementGrillePrestations() const;
    void enregistreSSClassementGrillePrestations(const QString &value);
    int litCongesDatesTri() const;
    void enregistreCongesDatesTri(int value);
    QString litCongesHistoriqueSens() const;
    void enregistreCongesHistoriqueSens(const QString &value);

    // ---- Saved column widths
    int litContratsColType() const;
    void enregistreContratsColType(int width);
    int litContratsColEffectue() const;
    void enregistreContratsColEffectue(int width);
    int litContratsColPaye() const;
    void enregistreContratsColPaye(int width);
    int litContratsColDebut() const;
    void enregistreContratsColDebut(int width);
    int litContratsColFin() const;
    void enregistreContratsColFin(int width);
    int litContratsColEmployeur() const;
    void enregistreContratsColEmployeur(int width);
    int litContratsColEmploi() const;
    void enregistreContratsColEmploi(int width);
    int litContratsColHeures() const;
    void enregistreContratsColHeures(int width);
    int litContratsColBrut() const;
    void enregistreContratsColBrut(int width);
    int litContratsColNet() const;
    void enregistreContratsColNet(int width);
    int litContratsColConges() const;
    void enregistreContratsColConges(int width);
    int litContratsColFonction() const;
    void enregistreContratsColFonction(int width);
    int litContratsColNote() const;
    void enregistreContratsColNote(int width);
    int litFraisColDate() const;
    void enregistreFraisColDate(int width);
    int litFraisColCategorie() const;
    void enregistreFraisColCategorie(int width);
    int litFraisColMontant() const;
    void enregistreFraisColMontant(int width);
    int litFraisColUnite() const;
    void enregistreFraisColUnite(int width);
    int litFraisColNote() const;
    void enregistreFraisColNote(int width);
    int litFraisColFichier() const;
    void enregistreFraisColFichier(int width);
    // The social-security widths are read as numbers and truncated toward zero.
    int litSSColType() const;
    void enregistreSSColType(int width);
    int litSSColRembourse() const;
    void enregistreSSColRembourse(int width);
    int litSSColALD() const;
    void enregistreSSColALD(int width);
    int litSSColTypeDetail() const;
    void enregistreSSColTypeDetail(int width);
    int litSSColDebut() const;
    void enregistreSSColDebut(int width);
    int litSSColFin() const;
    void enregistreSSColFin(int width);
    int litSSColTotalIJ() const;
    void enregistreSSColTotalIJ(int width);
    int litSSColNote() const;
    void enregistreSSColNote(int width);

    // ---- Print sections
    bool litTDBImpressionsCompteRendu() const;
    // Print-section flags are bools, one per section of a printed report, grouped by screen.
    bool litTDBImpressionsJourJ() const;
    bool litTDBImpressionsListeContrats() const;
    bool litTDBImpressionsJoursHeures() const;
    bool litProfilImpressionsPhoto() const;
    bool litProfilImpressionsEtatCivil() const;
    bool litProfilImpressionsPersonnelles() const;
    bool litProfilImpressionsAdministratives() const;
    bool litProfilImpressionsRIB() const;
    bool litEmployeursImpressionsCumuls() const;
    bool litEmployeursImpressionsListe() const;
    bool litContratsImpressionsFiltres() const;
    bool litContratsImpressionsCompteRendu() const;
    bool litContratsImpressionsListe() const;
    bool litFraisImpressionsFiltres() const;
    bool litFraisImpressionsListe() const;
    bool litFiscaliteImpressionsCompteRendu() const;
    bool litFiscaliteImpressionsTotauxParEmployeurs() const;
    bool litFiscaliteImpressionListeContrats() const;
    bool litSSImpressionsVerificationsDroits() const;
    bool litSSImpressionsListePeriodes() const;
    bool litCongesImpressionsCompteRendu() const;
    bool litCongesImpressionsListeContrats() const;
    bool litPoleEmploiActualisationImpressionCompteRendu() const;
    bool litPoleEmploiActualisationImpressionListeContrats() const;
    bool litPoleEmploiAnalysesImpressionsCompteRendu() const;
    bool litPoleEmploiAnalysesImpressionsExplications() const;
    bool litPoleEmploiSimilationImpressionsCompteRendu() const;
    bool litPoleEmploiSimilationImpressionsExplications() const;

    // ---- Backup name
    // The name proposed for a backup copy of this object's dossier today, from
    // the three flags (prefix, user's name, date) and "SaveDateFormat";
    // "aucun fichier ouvert..." without a dossier.
    QString constructionNomFichierSauvegardePrefixe(int prefixe, int nom, int date) const;
    // The naming rule itself, for a given last name and day. A user-supplied
    // last name loses "/", control characters and leading dots, so that the
    // name stays one visible file name in the chosen folder.
    static QString nomFichierSauvegarde(const QString &cheminDuFichier, bool prefixe, bool nom, bool date,
                                        const QString &nomUtilisateur, const QDate &jour, int formatDate);
};
