// tramelo-devtool ss-incidence --rules 2007|2016 --type 1..7 --days D --suspended S [--ald]
// The incidence of a social-security period on the rights: days credited as
// worked ("H") and days added to the reference period ("P").
#include "Devtool.h"

#include "protection/SecuriteSociale.h"

namespace {

const char *usage = "--rules 2007|2016 --type 1..7 --days D --suspended S [--ald]";

int run(const devtool::Options &options)
{
    bool typeOk = false, joursOk = false, suspendusOk = false;
    const QString regles = options.value(QStringLiteral("rules"));
    const int type = options.value(QStringLiteral("type")).toInt(&typeOk);
    const int jours = options.value(QStringLiteral("days")).toInt(&joursOk);
    const int suspendus = options.value(QStringLiteral("suspended"), QStringLiteral("0")).toInt(&suspendusOk);
    if ((regles != QStringLiteral("2007") && regles != QStringLiteral("2016")) || !typeOk || type < 1 || type > 7
        || !joursOk || jours < 1 || !suspendusOk || suspendus < 0 || !options.positional.isEmpty()) {
        devtool::err() << "usage: tramelo-devtool ss-incidence " << usage << "\n";
        return 2;
    }
    const SecuriteSociale::Incidence incidence = SecuriteSociale::calculeIncidence(
        regles == QStringLiteral("2016") ? SecuriteSociale::Regles::Depuis2016 : SecuriteSociale::Regles::Anterieures,
        type, jours, suspendus, options.has(QStringLiteral("ald")));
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
