#pragma once
// The record base: every record class derives from it. A record object is
// bound to one data file for its whole life: it opens its own connection when
// made with a non-empty path and closes it, once, when destroyed.

#include "base/Couleurs.h"
#include "base/Sqlite.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PopUpMenu;
class QObject;

class Ruvedovazavu : public Couleurs {
public:
    Ruvedovazavu();
    explicit Ruvedovazavu(const QString &path);  // initWithFile:
    ~Ruvedovazavu() override;
    Ruvedovazavu(const Ruvedovazavu &) = delete;
    Ruvedovazavu &operator=(const Ruvedovazavu &) = delete;

    // Opens the object's connection on the path for reading and writing. A
    // missing file is not created: the object then has no connection and its
    // queries miss. The result is not examined.
    void ouvreLeFichier(const QString &path);

    // Number of rows of one of the program's own tables; 0 when missing.
    int compteLesEnregistrements(const QString &table) const;

    // True when the application palette's window colour is dark.
    static bool isDarkMode();

    // ---- Dates (twins of Functions; see Functions.h)
    // Form A: the calendar day written in the stored text.
    QDate conversionDateSQLiteEnNSDate(const QString &stored) const;
    QDate convertionDateSQLiteEnNSDate(const QString &stored) const { return conversionDateSQLiteEnNSDate(stored); }
    QString conversionNSDateDescriptionEnSQLite(const QString &description) const;
    QDate conversionDateAMinuit(const QDate &date) const;
    int daysBetween(const QDate &first, const QDate &second) const;
    int joursDansLeMois(int month, int year) const;
    int anneeDeLaDate(const QDate &date) const;
    QDateTime getTimeFromDateSQLite(const QString &clock) const;
    QString virguleEnPoint(const QString &text) const;

    // ---- Lookups on the object's connection (miss: 0, null text, invalid date)
    int retrouveEmploiId(const QString &label) const;
    int retrouveEmployeurId(const QString &name) const;
    int retrouveAbattementId(const QString &rate) const;
    int retrouveFraisTypeIdDepuisType(const QString &label) const;
    int retrouveContratTypeId(const QString &label) const;
    int findQualificationId(const QString &label) const;
    int findPropositionLabelId(const QString &label) const;
    int findPropositionStatus(const QString &label) const;
    int findGroupId(const QString &label) const;
    int findPerformanceId(const QString &label) const;
    int retrouveCiviliteId(const QString &label) const;
    int retrouvePeriodeId(const QString &label) const;
    int findDiscountIdFromTitle(const QString &title, const QString &unit) const;
    int findDelayIdFromNumber(int number, const QString &unit) const;

    QString retrouveEmploiDepuisId(int id) const;
    QString retrouveEmployeurDepuisId(int id) const;
    QString retrouveContratTypeDepuisId(int id) const;
    QString retrouveContratTypeAEDepuisId(int id) const;
    QString retrouveAbattementDepuisId(int id) const;
    QString findQualificationFromId(int id) const;
    QString retrouveSecuriteSocialeTypeDepuisId(int id) const;
    QString retrouveCiviliteDepuisId(int id) const;
    QString findDiscountAmountFromId(int id) const;
    QString findDiscountTypeFromId(int id) const;

    QString retrouveEmploiUtilisateur() const;
    int retrouveAbattementIdUtilisateur() const;
    QString retrouveNomUtilisateur() const;
    int retrouveIdPeriodeEnCours() const;
    QDate retrouveDateNaissanceUtilisateur() const;
    QDate retrouveDateOuvertureDroitsUtilisateur() const;
    int retrouveIdPeriodeLaPlusRecente() const;
    QDate dernierJourDuDernierContrat() const;
    QStringList tousLesEmplois() const;
    virtual QStringList tousLesTypes() const;

    // ---- List fillers on the object's connection
    void rempliListeAbattements(PopUpMenu &menu) const;
    void fillPerformancesGroups(PopUpMenu &menu) const;
    void rempliListeDelais(PopUpMenu &menu) const;

    // ---- Alert helper: a warning sheet on the window; the callback gets the
    // code of the pressed button (1000 for the first, 1001 for the second).
    void alerteAvecTitre(const QString &titre, const QString &message, const QString &bouton1,
                         const QString &bouton2 = QString(), unsigned style = 0, QObject *fenetre = nullptr,
                         std::function<void(int)> selecteur = {}) const;

    // ---- Known files (the preference "Files")
    void addFileToPreferences(const QString &path) const;
    void removeFileFromPreferences(const QString &path) const;
    bool isDBOpened(const sql::Connection &connection) const;

    // ---- Dated legal tables of the record base
    // Legal values in force on a calendar day (the entry with the latest start
    // day not after it; a day before the first entry takes the first value).
    double smicHoraireEnCours(const QDate &date) const;
    double CsgCrdsPlafondEnCours(const QDate &date) const;
    double supplementAlsaceMoselle(const QDate &date) const;  // percent
    double plafondAllocationJournaliereEnCours(const QDate &date) const;
    // End of the current rights period, pushed back by the social-security
    // periods that begin inside it; sets allongementPeriodeDeReference.
    // Invalid when the dossier has no current period.
    QDate retrouveDateFinDePeriodeEnCours();
    // Days by which the social-security periods beginning within the dates
    // extend the reference period.
    int allongementPeriode(const QDate &debut, const QDate &fin) const;

    // ---- Getters and setters
    int modeDebug() const { return modeDebug_; }
    void setModeDebug(int v) { modeDebug_ = v; }
    int nombreHeuresMiniPourDossier() const { return nombreHeuresMiniPourDossier_; }
    void setNombreHeuresMiniPourDossier(int v) { nombreHeuresMiniPourDossier_ = v; }
    int plafondFormations() const { return plafondFormations_; }
    void setPlafondFormations(int v) { plafondFormations_ = v; }
    int assimilationTravailSecuriteSociale() const { return assimilationTravailSecuriteSociale_; }
    void setAssimilationTravailSecuriteSociale(int v) { assimilationTravailSecuriteSociale_ = v; }
    int ageMaxi() const { return ageMaxi_; }
    void setAgeMaxi(int v) { ageMaxi_ = v; }
    int fondTransitoire() const { return fondTransitoire_; }
    void setFondTransitoire(int v) { fondTransitoire_ = v; }
    int allongementPeriodeDeReference() const { return allongementPeriodeDeReference_; }
    void setAllongementPeriodeDeReference(int v) { allongementPeriodeDeReference_ = v; }
    const QString &fichierDeTravail() const { return fichierDeTravail_; }
    void setFichierDeTravail(const QString &v) { fichierDeTravail_ = v; }
    const sql::Connection &db() const { return db_; }
    sql::Connection &db() { return db_; }
    const sql::Connection &db_temp() const { return db_temp_; }
    sql::Connection &db_temp() { return db_temp_; }
    const QString &calendarJourMoisAnnee() const { return calendarJourMoisAnnee_; }
    void setCalendarJourMoisAnnee(const QString &v) { calendarJourMoisAnnee_ = v; }
    const QString &calendarSQLite() const { return calendarSQLite_; }
    void setCalendarSQLite(const QString &v) { calendarSQLite_ = v; }
    const QString &messageDossierValidable() const { return messageDossierValidable_; }
    void setMessageDossierValidable(const QString &v) { messageDossierValidable_ = v; }
    const QString &messageFichierAncienFormat() const { return messageFichierAncienFormat_; }
    void setMessageFichierAncienFormat(const QString &v) { messageFichierAncienFormat_ = v; }
    const QString &numeroTelephonePoleEmploi() const { return numeroTelephonePoleEmploi_; }
    void setNumeroTelephonePoleEmploi(const QString &v) { numeroTelephonePoleEmploi_ = v; }
    const QStringList &mois() const { return mois_; }
    void setMois(const QStringList &v) { mois_ = v; }
    const QStringList &moisEnMinuscules() const { return moisEnMinuscules_; }
    void setMoisEnMinuscules(const QStringList &v) { moisEnMinuscules_ = v; }
    const QStringList &securiteSocialePrestations() const { return securiteSocialePrestations_; }
    void setSecuriteSocialePrestations(const QStringList &v) { securiteSocialePrestations_ = v; }
    const QStringList &abattements() const { return abattements_; }
    void setAbattements(const QStringList &v) { abattements_ = v; }
    const QStringList &professions() const { return professions_; }
    void setProfessions(const QStringList &v) { professions_ = v; }
    const QStringList &sexes() const { return sexes_; }
    void setSexes(const QStringList &v) { sexes_ = v; }
    const QString &cheminDuFichier() const { return cheminDuFichier_; }
    void setCheminDuFichier(const QString &v) { cheminDuFichier_ = v; }
    const QString &cheminDuFichierTemporaire() const { return cheminDuFichierTemporaire_; }
    void setCheminDuFichierTemporaire(const QString &v) { cheminDuFichierTemporaire_ = v; }
    const QString &monnaie() const { return monnaie_; }
    const QString &dossierTravailParDefaut() const { return dossierTravailParDefaut_; }
    void setDossierTravailParDefaut(const QString &v) { dossierTravailParDefaut_ = v; }
    const QString &fichierTravailParDefaut() const { return fichierTravailParDefaut_; }
    void setFichierTravailParDefaut(const QString &v) { fichierTravailParDefaut_ = v; }
    const QString &ancienFichierTravailParDefaut() const { return ancienFichierTravailParDefaut_; }
    void setAncienFichierTravailParDefaut(const QString &v) { ancienFichierTravailParDefaut_ = v; }

    const TextAttributes &texteNoir() const { return texteNoir_; }
    const TextAttributes &texteBlanc() const { return texteBlanc_; }
    const TextAttributes &texteBleu() const { return texteBleu_; }
    const TextAttributes &texteVert() const { return texteVert_; }
    const TextAttributes &texteOrange() const { return texteOrange_; }
    const TextAttributes &texteRouge() const { return texteRouge_; }
    const TextAttributes &texteNoirGras() const { return texteNoirGras_; }
    const TextAttributes &texteBleuGras() const { return texteBleuGras_; }
    const TextAttributes &texteVertGras() const { return texteVertGras_; }
    void setTexteVertGras(const TextAttributes &v) { texteVertGras_ = v; }
    const TextAttributes &texteOrangeGras() const { return texteOrangeGras_; }
    const TextAttributes &texteRougeGras() const { return texteRougeGras_; }

protected:
    int modeDebug_ = 0;
    int nombreHeuresMiniPourDossier_ = 507;
    int plafondFormations_ = 338;
    int assimilationTravailSecuriteSociale_ = 5;
    int ageMaxi_ = 60;
    int fondTransitoire_ = 365;
    int allongementPeriodeDeReference_ = 0;
    QString fichierDeTravail_ = QStringLiteral("");
    sql::Connection db_;
    sql::Connection db_temp_;
    QString messageDossierValidable_;
    QString messageFichierAncienFormat_;
    QString numeroTelephonePoleEmploi_;
    QStringList mois_;
    QStringList moisEnMinuscules_;
    QStringList securiteSocialePrestations_;
    QStringList abattements_;
    QStringList professions_;
    QStringList sexes_;
    QString cheminDuFichier_;
    QString cheminDuFichierTemporaire_;
    TextAttributes texteNoir_, texteBlanc_, texteBleu_, texteVert_, texteOrange_, texteRouge_;
    TextAttributes texteNoirGras_, texteBleuGras_, texteVertGras_, texteOrangeGras_, texteRougeGras_;
    QString monnaie_;
    QString calendarSQLite_;
    QString calendarJourMoisAnnee_;
    QString dossierTravailParDefaut_;
    QString fichierTravailParDefaut_;
    QString ancienFichierTravailParDefaut_;
};
