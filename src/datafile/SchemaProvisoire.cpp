// PROVISIONAL: replaced by the schema script when it lands on main.
#include "datafile/Fichiers.h"

const QStringList &Fichiers::schemaStatements()
{
    static const QStringList statements;
    return statements;
}
