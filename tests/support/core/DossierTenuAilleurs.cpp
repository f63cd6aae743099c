#include "DossierTenuAilleurs.h"

DossierTenuAilleurs::DossierTenuAilleurs(const QString &path, Verrou verrou, int millisecondes)
{
    const QString nom = verrou == Verrou::Exclusif ? QStringLiteral("exclusif")
                        : verrou == Verrou::Reserve ? QStringLiteral("reserve")
                                                    : QStringLiteral("lecture");
    // Why it could not take the lock reaches the test's output.
    autre_.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!autre_.demarre(QStringLiteral(TRAMELO_AUTRE_PROGRAMME), {path, nom, QString::number(millisecondes)}))
        return;
    // Its answer once it holds the lock or has failed to; a test is not kept waiting longer.
    tenu_ = autre_.ligne(20000) == "pret";
    if (!tenu_)
        autre_.termine();
}

void DossierTenuAilleurs::libere()
{
    autre_.process().closeWriteChannel();
    autre_.attendsLaFin(10000);
}
