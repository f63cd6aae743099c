// tramelo-devtool ss-incidence --rules 2007|2016 --type 1..7 --days D --suspended S [--ald]
// The incidence of a social-security period on the rights: days credited as
// worked ("H") and days added to the reference period ("P").
#include "Choix.h"

#include "base/Functions.h"
#include "protection/SecuriteSociale.h"
#include "protection/SecuriteSocialeEcritures.h"

namespace {

const char *usage = "--rules 2007|2016 --type 1..7 --days D --suspended S [--ald]";

int run(const devtool::Options &options)
{
    bool joursOk = false;
    const QString regles = options.value(QStringLiteral("rules"));
    const int jours = options.value(QStringLiteral("days")).toInt(&joursOk);
    if ((regles != QStringLiteral("2007") && regles != QStringLiteral("2016")) || !options.has(QStringLiteral("type"))
        || !joursOk || jours < 1 || !options.positional.isEmpty()) {
        devtool::err() << "usage: tramelo-devtool ss-incidence " << usage << "\n";
        return 2;
    }
    // A type of the form's pop-up, and its suspended days read as it reads
    // them, then kept within the period as it keeps them.
    int type = 0;
    double suspendus = 0;
    for (const devtool::Refus &refus :
         {devtool::litChoix(options, QStringLiteral("type"), QStringLiteral("Type"),
                            devtool::choixDUnDossierNeuf(QStringLiteral(
                                "SELECT sst_id, sst_type FROM securitesocialetypes ORDER BY sst_id;")),
                            &type),
          devtool::litNombre(options, QStringLiteral("suspended"), QStringLiteral("Jours suspendus"), &suspendus,
                             &Functions::lisNombreSaisi)})
        if (refus)
            return devtool::refuse(refus, QStringLiteral("ss-incidence"), QString::fromLatin1(usage));
    const SecuriteSociale::Incidence incidence = SecuriteSociale::calculeIncidence(
        regles == QStringLiteral("2016") ? SecuriteSociale::Regles::Depuis2016 : SecuriteSociale::Regles::Anterieures,
        type, jours, securitesociale::joursSuspendusDansLaPeriode(suspendus, jours), options.has(QStringLiteral("ald")));
    devtool::out() << "H\t" << incidence.heures << '\n' << "P\t" << incidence.periode << '\n';
    return 0;
}

const devtool::Registration registration({.name = QStringLiteral("ss-incidence"),
                                          .usage = QString::fromLatin1(usage),
                                          .run = run,
                                          .valeurs = {QStringLiteral("rules"), QStringLiteral("type"),
                                                      QStringLiteral("days"), QStringLiteral("suspended")},
                                          .drapeaux = {QStringLiteral("ald")}});

} // namespace
