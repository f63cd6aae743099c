#pragma once
// What a reader gets from a printed PDF file: the text of each page as
// poppler's pdftotext extracts it (text drawn under a clip included), and the
// size of each page in points as the file declares it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <ostream>

namespace textepdf {

// One text per page, lines kept ("-layout"); empty when the file cannot be read.
inline QStringList pages(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0)
        return {};
    // Each page ends with a form feed.
    QStringList texts = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!texts.isEmpty())
        texts.removeLast();
    return texts;
}

// How many times a line (spaces at its ends left out) stands in the pages.
inline int occurrences(const QStringList &pages, const QString &line)
{
    int count = 0;
    for (const QString &page : pages)
        for (const QString &l : page.split(QLatin1Char('\n')))
            if (l.trimmed() == line)
                ++count;
    return count;
}

// The media box of each page, in points.
inline QList<QSizeF> tailles(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QSizeF> sizes;
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox \\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (const QRegularExpressionMatch &m : mediaBox.globalMatch(QString::fromLatin1(file.readAll())))
        sizes.append(QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                            m.captured(4).toDouble() - m.captured(2).toDouble()));
    return sizes;
}

} // namespace textepdf

// Page sizes in test messages.
inline void PrintTo(const QSizeF &size, std::ostream *os) { *os << size.width() << " x " << size.height(); }
