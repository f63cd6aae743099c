/*
 * Overloads PrintTo, which GoogleTest uses when printing values in failure messages: QString
 * prints quoted, QStringList bracketed with " | " between items, and QDate in ISO form or as
 * "(invalid date)".
 */
#pragma once
// Readable GoogleTest messages for Qt values.

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}
