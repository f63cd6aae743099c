#pragma once
// What the screens call back, recorded.

#include "FakeShell.h"
#include "kit/Protocols.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace protectiontest {

// The add button and the file hand-offs, as every screen test records them.
using FakeController = FakeShell;
using FakeFiles = FakeShell;

struct FakeDvTab : dvTabProtocol {
    QStringList labels;
    void updateCategoriesList(const QString &label) override
    {
        labels.append(label.isNull() ? QStringLiteral("<aucun>") : label);
    }
};

} // namespace protectiontest
