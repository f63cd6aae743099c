#pragma once
// What the expense categories window tells the expenses screen: a category
// was added, renamed or deleted, and the screen's category lists must be read
// again. The name is the one just saved, empty after a deletion.

#include <QString>

class chargesTabProtocol {
public:
    virtual ~chargesTabProtocol() = default;
    virtual void updateCategoriesLists(const QString &name) = 0;
};
