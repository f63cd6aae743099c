/*
 * Holds the table of every preference the program knows, with its stored type and how its default
 * is set, and the typed reads and writes over settings::store(). keys() builds the table once, and
 * find indexes it by name. Every read and write asserts, in debug builds, that its key is in the
 * table. registerDefaults counts the launch, fills absent defaults, rewrites the EveryStart keys,
 * repairs the storage folder, removes obsolete names, then syncs. The reads accept values that
 * came back from an ini file as text and parse them into the expected type.
 */
#include "base/PreferenceKeys.h"

#include "base/Settings.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>
#include <limits>

namespace prefs {

namespace {

// A helper given a value makes a Default::Value key, which registerDefaults writes only when it is
// absent; the form without a value makes Default::None, which registerDefaults never writes.
Key intKey(const char *name, int value) { return {QLatin1String(name), Type::Int, Default::Value, value}; }
Key intKey(const char *name) { return {QLatin1String(name), Type::Int, Default::None, {}}; }
Key boolKey(const char *name, bool value) { return {QLatin1String(name), Type::Bool, Default::Value, value}; }
Key boolKey(const char *name) { return {QLatin1String(name), Type::Bool, Default::None, {}}; }
Key textKey(const char *name, const char *value)
{
    return {QLatin1String(name), Type::Text, Default::Value, QString::fromUtf8(value)};
}
Key textKey(const char *name) { return {QLatin1String(name), Type::Text, Default::None, {}}; }
Key colourKey(const char *name, const QColor &value)
{
    return {QLatin1String(name), Type::Colour, Default::Value, value};
}
// Sort keys never get a default: an absent one reads as an empty list of descriptors.
Key sortKey(const char *name) { return {QLatin1String(name), Type::Sort, Default::None, {}}; }

// The list order is the order in which registerDefaults visits the keys; if a name appeared twice,
// find would return the later entry, since the index's insert replaces the earlier position.
QList<Key> buildKeys()
{
    // One colour value shared by four colour keys below.
    const QColor purple = QColor::fromRgbF(0.5f, 0.0f, 0.5f, 1.0f);
    // Two entries are written out in full because no helper makes their default kind:
    // prefsStockage takes the documents folder, and versionNuvra is rewritten at every start.
    return {
        // Application, files and storage
        intKey("Launches"),
        textKey("fichierPath", ""),
        intKey("prefsDemarrage", 1),
        intKey("ShowAssistant", 0),
        boolKey("OpenLastTab"),
        intKey("LastTabUsed"),
        {QStringLiteral("prefsStockage"), Type::Text, Default::DocumentsFolder, {}},
        intKey("Fichiers_RootPath", 0),
        textKey("Fichiers_StockageDropbox", ""),
        textKey("Fichiers_StockageGoogleDrive"),
        textKey("Fichiers_Root"),
        textKey("filesLastPath"),
        {QStringLiteral("Files"), Type::List, Default::None, {}},
        boolKey("SUSendProfileInfo", true),
        // The product's web site: the help, idea and user-guide pages are paths on it.
        textKey("AdresseSiteWeb", "https://www.tramelo.fr"),
        // The format generation of the application, stored at every start.
        {QStringLiteral("versionNuvra"), Type::Int, Default::EveryStart, 4},
        intKey("FocusedAdvancedControlIndex"),

        // Backups and alerts
        boolKey("Configuration_FichierSauvegardeAuto", true),
        intKey("Configuration_FichierSauvegardeJours", 30),
        boolKey("Configuration_FichierSauvegardePrefixe", true),
        boolKey("Configuration_FichierSauvegardeNom", true),
        boolKey("Configuration_FichierSauvegardeDate", true),
        intKey("SaveDateFormat"),
        boolKey("Configuration_ActiverAlertes", true),
        intKey("Configuration_AlerteActualisationDebut", 28),
        intKey("Configuration_AlerteActualisationFin", 7),
        intKey("ContractsAlertRate"),
        boolKey("Preferences_DeleteAlerts", true),

        // Appearance and behaviour
        textKey("ToolbarTheme"),
        boolKey("gridsShowVerticalLines"),
        boolKey("Prefs_Equilibrer_Colonnes", true),
        boolKey("Profil_IsPhotoOnProfilButton", true),
        colourKey("couleursContratsGroupes", QColor::fromRgbF(0.0f, 0.502f, 0.753f, 1.0f)),
        colourKey("couleursMontantsNegatifs", purple),
        colourKey("couleursSecuriteSocialeTDB", purple),
        colourKey("couleursRegimeGeneral", purple),
        colourKey("couleursAutoEntrepreneur", purple),
        intKey("PropositionsBackgroundPicture"),
        textKey("PropositionsBackgroundPicturePath"),
        intKey("InvoicesPrefix"),
        intKey("ShowAEReminder"),
        intKey("profilLimiteAge", 0),

        // Contracts and employers
        intKey("Contrats_DatesTri", 0),
        intKey("Contrats_EffectueOuNon", 0),
        intKey("Contrats_PayesOuNon", 0),
        intKey("Contrats_Types", 0),
        intKey("Contrats_TypesTri", 1),
        intKey("Contrats_EmployeursTriActif", 0),
        intKey("Contrats_EmployeursTri", 0),
        boolKey("Contrats_Emplois"),
        intKey("Contrats_EmploisTri"),
        textKey("Contrats_Sens", "ASC"),
        intKey("Contrats_EmployeurParDefaut", 1),
        boolKey("Prefs_ContratsMemoriserEmployeurParDefaut", true),
        intKey("Contrats_ModeSaisie", 0),
        sortKey("gridContractsSortOrder"),
        sortKey("gridEmployersSortOrder"),

        // Expenses and taxes
        intKey("fraisDatesTri", 0),
        intKey("fraisTous", 0),
        intKey("fraisCategorie", 1),
        intKey("fraisCategorie_Nouveau", 1),
        textKey("fraisClassementGrilleFrais", "ASC"),
        intKey("ChargesOrphansState"),
        sortKey("gridFeesCategoriesSortOrder"),
        sortKey("gridChargesSortOrder"),
        sortKey("gridChargesTotalSortOrder"),
        sortKey("gridChargesEmployersSortOrder"),
        intKey("Fiscalite_DatesTri", 0),
        intKey("Fiscalite_ToutArrondir", 0),
        intKey("Fiscalite_PrimeEmploi", 0),
        intKey("Fiscalite_AutoEntrepreneur"),
        intKey("Fiscalite_AE_Limiter"),
        intKey("Fiscalite_AE_Periode"),
        textKey("FiscaliteHistorique_Sens", "ASC"),
        sortKey("gridTaxPaymentsHistorySortOrder"),
        sortKey("gridFiscaliteListeSortOrder"),
        sortKey("gridFiscaliteTotauxEmployeursSortOrder"),

        // Unemployment insurance and dashboard
        intKey("PoleEmploi_Actualisation_Mois", 0),
        intKey("PoleEmploi_Simulation_Contrats", 1),
        boolKey("PoleEmploi_SecuriteSociale", true),
        intKey("PoleEmploi_DatesTri", 0),
        textKey("PoleEmploiHistorique_Sens", "ASC"),
        intKey("PoleEmploi_ActionMenuIndex"),
        boolKey("PoleEmploi_MemoAction"),
        sortKey("gridPEHistorySortOrder"),
        textKey("TDB_Sens", "ASC"),
        boolKey("TDB_BloquePeriode", true),

        // Social security, paid leave and neighbouring rights
        intKey("SecuriteSociale_DatesTri", 0),
        textKey("SecuriteSociale_ClassementGrillePrestations", "ASC"),
        intKey("SS_Type_Sorted_IsSorted"),
        intKey("SS_Type_Sorted_Index"),
        intKey("Conges_DatesTri", 0),
        textKey("CongesHistorique_Sens", "ASC"),
        sortKey("gridCongesSpectaclesSortOrder"),
        sortKey("gridCongesSortOrder"),
        intKey("DvIsSortedByOrganisms"),
        intKey("DvSortedOrganism"),
        sortKey("gridDvCategoriesSortOrder"),

        // Social-security periods and neighbouring-rights entries: the lists' sort orders
        sortKey("gridSsSortOrder"),
        sortKey("gridDvSortOrder"),

        // Manager module and contract templates
        intKey("Propositions_Employer"),
        intKey("Propositions_Discount"),
        intKey("Propositions_Delay"),
        intKey("Propositions_Tax"),
        sortKey("gridContratsModelsSortOrder"),

        // Manager module: the GUSO site, whose contributions simulator the screen opens (https only).
        textKey("AdresseGuso", "https://www.guso.fr"),

        // Support window and update check: addresses of outside pages and of the
        // update feed. An empty or absent address leaves its link unavailable.
        textKey("SUFeedURL", ""),
        textKey("AdresseLivreGuide"),
        textKey("AdresseFacebook"),
        textKey("AdresseTwitter"),
        textKey("AdressePinterest"),
        textKey("AdresseAppStore"),
        textKey("AdressePlayStore"),
        textKey("MentionCopyright", "Copyright © Tramelo"),

        // Employers: the maps service of the employer map, its script address (https only) and its
        // key; while either is empty the map says it is not configured.
        textKey("AdresseScriptCarte"),
        textKey("CleCarte"),

        // Saved column widths, in points
        intKey("Contrats_Col_Type"),
        intKey("Contrats_Col_Effectue"),
        intKey("Contrats_Col_Paye"),
        intKey("Contrats_Col_Debut"),
        intKey("Contrats_Col_Fin"),
        intKey("Contrats_Col_Employeur"),
        intKey("Contrats_Col_Emploi"),
        intKey("Contrats_Col_Heures"),
        intKey("Contrats_Col_Brut"),
        intKey("Contrats_Col_Net"),
        intKey("Contrats_Col_Conges"),
        intKey("Contrats_Col_Fonction"),
        intKey("Contrats_Col_Note"),
        intKey("Frais_Col_Date"),
        intKey("Frais_Col_Categorie"),
        intKey("Frais_Col_Montant"),
        intKey("Frais_Col_Unite"),
        intKey("Frais_Col_Note"),
        intKey("Frais_Col_Fichier"),
        intKey("SecuriteSociale_Col_Type"),
        intKey("SecuriteSociale_Col_Rembourse"),
        intKey("SecuriteSociale_Col_ALD"),
        intKey("SecuriteSociale_Col_TypeDetail"),
        intKey("SecuriteSociale_Col_Debut"),
        intKey("SecuriteSociale_Col_Fin"),
        intKey("SecuriteSociale_Col_TotalIJ"),
        intKey("SecuriteSociale_Col_Note"),

        // Print sections of the reports
        boolKey("TDB_ImpressionsCompteRendu", true),
        boolKey("TDB_ImpressionsJourJ", true),
        boolKey("TDB_ImpressionsListeContrats", true),
        boolKey("TDB_ImpressionsJoursHeures", true),
        boolKey("Profil_ImpressionsPhoto", true),
        boolKey("Profil_ImpressionsEtatCivil", true),
        boolKey("Profil_ImpressionsPersonnelles", true),
        boolKey("Profil_ImpressionsAdministratives", true),
        boolKey("Profil_ImpressionsRIB"),
        boolKey("Profil_ImpressionsAE"),
        boolKey("Employeurs_ImpressionsCumuls", true),
        boolKey("Employeurs_ImpressionsListe", true),
        boolKey("Contrats_ImpressionsFiltres", true),
        boolKey("Contrats_ImpressionsCompteRendu", true),
        boolKey("Contrats_ImpressionsListeContrats", true),
        boolKey("Frais_ImpressionsFiltres", true),
        boolKey("Frais_ImpressionsListe", true),
        boolKey("Fiscalite_ImpressionsCompteRendu", true),
        boolKey("Fiscalite_ImpressionsTotauxParEmployeurs", true),
        boolKey("Fiscalite_ImpressionsListeContrats", true),
        boolKey("Fiscalite_ImpressionsFraisProfessionnels", true),
        boolKey("SecuriteSociale_ImpressionsVerificationDroits", true),
        boolKey("SecuriteSociale_ImpressionsListePeriodes", true),
        boolKey("Conges_ImpressionsCompteRendu", true),
        boolKey("Conges_ImpressionsListeContrats", true),
        boolKey("DroitsVoisins_ImpressionsCompteRendu"),
        boolKey("DroitsVoisins_ImpressionsListeVersements"),
        boolKey("PoleEmploi_Actualisation_ImpressionsCompteRendu", true),
        boolKey("PoleEmploi_Actualisation_ImpressionsListeContrats", true),
        boolKey("PoleEmploi_Analyses_ImpressionsCompteRendu", true),
        boolKey("PoleEmploi_Analyses_ImpressionsExplications", true),
        boolKey("PoleEmploi_Simulation_ImpressionsCompteRendu", true),
        boolKey("PoleEmploi_Simulation_ImpressionsExplications", true),
    };
}

// Ini files keep no types: numbers and booleans come back as text.
bool textAsBool(const QString &text, bool *ok)
{
    // Case and surrounding spaces are ignored, so " Yes " gives true, while "1" or "on" is not
    // understood here.
    const QString t = text.trimmed().toLower();
    *ok = true;
    if (t == QLatin1String("true") || t == QLatin1String("yes"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("no"))
        return false;
    *ok = false;
    // Unrecognised text returns false with ok false, so the caller can fall back to another
    // reading.
    return false;
}

// Drops the fraction toward zero and clamps to int's range: 2.9 gives 2, -2.9 gives -2, 1e12 gives
// the int maximum, and NaN or infinity gives 0.
int truncatedInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    // The bounds are compared as doubles before the cast, because converting a double outside
    // int's range to int is undefined behaviour.
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

} // namespace

const QList<Key> &keys()
{
    // Built on the first call and kept for the program's life; C++ initialises a function-local
    // static once, even when several threads call at the same time.
    static const QList<Key> table = buildKeys();
    return table;
}

const Key *find(const QString &name)
{
    // The index holds positions in the static table from keys(), so the pointers find returns stay
    // valid for the whole run.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        const QList<Key> &table = keys();
        for (qsizetype i = 0; i < table.size(); ++i)
            h.insert(table.at(i).name, i);
        return h;
    }();
    const auto it = index.constFind(name);
    // An unknown name gives nullptr, which is what makes the typed reads' and writes' assertions
    // fire.
    return it == index.constEnd() ? nullptr : &keys().at(it.value());
}

QVariant defaultValue(const Key &key)
{
    switch (key.kind) {
    case Default::None:
        return {};
    case Default::DocumentsFolder:
        // The documents folder is computed at each call rather than stored in the key, so it
        // follows the platform's current location.
        return defaultStorageFolder();
    case Default::Value:
    case Default::EveryStart:
        // EveryStart returns its stored value just as Value does; the two differ only in
        // registerDefaults.
        return key.value;
    }
    // Reached only when kind holds a value outside the enumerators.
    return {};
}

QString typeName(Type type)
{
    switch (type) {
    case Type::Int: return QStringLiteral("int");
    case Type::Bool: return QStringLiteral("bool");
    case Type::Text: return QStringLiteral("text");
    case Type::Colour: return QStringLiteral("colour");
    case Type::Sort: return QStringLiteral("sort");
    case Type::List: return QStringLiteral("list");
    }
    // Every Type has its own name; a value outside the enumerators gives an empty string.
    return {};
}

QStringList obsoleteKeys()
{
    // These names are removed from the store by registerDefaults and are not in the table, so the
    // typed reads and writes would assert on them.
    return {QStringLiteral("verifsMajEnLigne"), QStringLiteral("SMTP_Serveur"), QStringLiteral("SMTP_Port")};
}

QString defaultStorageFolder()
{
    // The folder need not exist yet; registerDefaults stores this path without creating it.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Tramelo");
}

void registerDefaults()
{
    QSettings &store = settings::store();
    const QString launches = QStringLiteral("Launches");
    // Launches has no default, so the loop below leaves it alone: it is 1 on the first start and
    // the previous count plus one afterwards, read through readInt so that a count which came back
    // as text still counts.
    writeInt(launches, store.contains(launches) ? readInt(launches) + 1 : 1);

    for (const Key &key : keys()) {
        switch (key.kind) {
        case Default::None:
            break;
        case Default::Value:
            // Only an absent key is filled, so the user's choice survives; a stored empty text
            // counts as present and is kept.
            if (!store.contains(key.name))
                store.setValue(key.name, key.value);
            break;
        case Default::EveryStart:
            // Overwritten at each start whatever was stored, so versionNuvra always reads 4 after
            // this call.
            store.setValue(key.name, key.value);
            break;
        case Default::DocumentsFolder: {
            const QString folder = readText(key.name);
            // The stored folder is replaced when it is absent (readText gives an empty text),
            // empty, or no longer an existing directory.
            if (folder.isEmpty() || !QFileInfo(folder).isDir())
                store.setValue(key.name, defaultStorageFolder());
            break;
        }
        }
    }
    // Obsolete names are removed after the defaults are written and before the final sync.
    for (const QString &obsolete : obsoleteKeys())
        store.remove(obsolete);
    settings::sync();
}

// ---------------------------------------------------------------- Typed reads

int readInt(const QString &key)
{
    // The assertion exists only in debug builds; a release build reads an unknown key anyway and
    // gets 0 when it is absent.
    Q_ASSERT(find(key));
    const QVariant value = settings::store().value(key);
    if (!value.isValid())
        return 0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // The readings are tried in order: a whole number, then a number with a fraction, truncated
    // ("2.7" gives 2), then true or yes as 1; anything else gives 0.
    bool ok = false;
    const int whole = value.toInt(&ok);
    if (ok)
        return whole;
    const double number = value.toDouble(&ok);
    if (ok)
        return truncatedInt(number);
    const bool flag = textAsBool(value.toString(), &ok);
    return ok && flag ? 1 : 0;
}

bool readBool(const QString &key)
{
    Q_ASSERT(find(key));
    const QVariant value = settings::store().value(key);
    if (!value.isValid())
        return false;
    // Text is first read as true, yes, false or no, then as a number where anything nonzero is
    // true: "0.0" gives false and "2" gives true; unreadable text gives false.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const bool flag = textAsBool(value.toString(), &ok);
        if (ok)
            return flag;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok && number != 0.0;
    }
    // Other stored types go through QVariant::toBool, so an int 0 is false.
    return value.toBool();
}

QString readText(const QString &key)
{
    Q_ASSERT(find(key));
    QSettings &store = settings::store();
    // An absent key gives a null QString, while a stored empty text gives a non-null empty one, so
    // callers can tell the two apart with isNull.
    if (!store.contains(key))
        return {};
    const QString text = store.value(key).toString();
    // A stored empty text is a text, not an absent one.
    return text.isNull() ? QStringLiteral("") : text;
}

QColor readColour(const QString &key)
{
    Q_ASSERT(find(key));
    const QVariant value = settings::store().value(key);
    // Anything else stored there (a name, garbage) is an unreadable colour.
    if (value.typeId() != QMetaType::QColor)
        return {};
    return value.value<QColor>();
}

SortDescriptors readSort(const QString &key)
{
    Q_ASSERT(find(key));
    const QVariant value = settings::store().value(key);
    if (!value.isValid())
        return {};
    // The value is compact JSON text such as [{"key":"date","ascending":true}]; anything that is
    // not an array reads as no descriptors.
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (!document.isArray())
        return {};
    SortDescriptors descriptors;
    for (const QJsonValue &item : document.array()) {
        const QJsonObject object = item.toObject();
        // A single malformed element discards the whole list rather than keeping the well-formed
        // ones.
        if (!object.value(QLatin1String("key")).isString() || !object.value(QLatin1String("ascending")).isBool())
            return {};
        descriptors.append({object.value(QLatin1String("key")).toString(),
                            object.value(QLatin1String("ascending")).toBool()});
    }
    return descriptors;
}

QStringList readList(const QString &key)
{
    Q_ASSERT(find(key));
    // An absent key gives an empty list.
    return settings::store().value(key).toStringList();
}

void writeInt(const QString &key, int value)
{
    Q_ASSERT(find(key));
    settings::store().setValue(key, value);
}

void writeBool(const QString &key, bool value)
{
    Q_ASSERT(find(key));
    settings::store().setValue(key, value);
}

void writeText(const QString &key, const QString &value)
{
    Q_ASSERT(find(key));
    // Stored as given; a null text is stored as an empty one.
    settings::store().setValue(key, value.isNull() ? QStringLiteral("") : value);
}

void writeColour(const QString &key, const QColor &value)
{
    Q_ASSERT(find(key));
    // Stored as a QColor value, the only form readColour accepts.
    settings::store().setValue(key, value);
}

void writeSort(const QString &key, const SortDescriptors &value)
{
    Q_ASSERT(find(key));
    QJsonArray array;
    for (const SortDescriptor &descriptor : value)
        array.append(QJsonObject{{QStringLiteral("key"), descriptor.key},
                                 {QStringLiteral("ascending"), descriptor.ascending}});
    // Written as the same JSON form that readSort parses, so a round trip keeps both the order and
    // the directions.
    settings::store().setValue(key, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

void writeList(const QString &key, const QStringList &value)
{
    Q_ASSERT(find(key));
    // The list is stored as a string list, the form readList converts back.
    settings::store().setValue(key, value);
}

} // namespace prefs
