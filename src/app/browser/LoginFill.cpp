/*
 * Decides, for each destination, which hosts may receive its login and which inputs take which
 * values, then builds the page script that fills them and picks where a downloaded PDF is saved.
 * The destination string is the key everywhere: hostsOf, startPage, publicSite, title and targets
 * each compare it to the three named destinations and give an empty result for any other.
 * shouldFill rests on hostsOf, fillScript quotes every target through jsStringLiteral, and
 * safeDownloadName feeds freeDownloadPath.
 */
#include "app/browser/LoginFill.h"

#include "base/Caracteres.h"

#include <QDir>
#include <QFileInfo>

namespace loginfill {

QStringList hostsOf(const QString &destination)
{
    if (destination == poleEmploi())
        return {QStringLiteral("francetravail.fr"), QStringLiteral("pole-emploi.fr")};
    if (destination == conges())
        return {QStringLiteral("conges-spectacles.com"), QStringLiteral("conges-spectacles.audiens.org")};
    if (destination == autoEntrepreneur())
        return {QStringLiteral("autoentrepreneur.urssaf.fr"), QStringLiteral("net-entreprises.fr")};
    return {};
}

bool shouldFill(const QString &destination, const QUrl &url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return false;
    // QUrl gives the host lower-cased; a trailing dot names the same host.
    QString host = url.host();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.isEmpty())
        return false;
    for (const QString &domain : hostsOf(destination)) {
        if (host == domain || host.endsWith(QLatin1Char('.') + domain))
            return true;
    }
    return false;
}

QUrl startPage(const QString &destination)
{
    if (destination == poleEmploi())
        return QUrl(QStringLiteral("https://candidat.francetravail.fr/espacepersonnel/"));
    if (destination == conges())
        return QUrl(QStringLiteral("https://www.conges-spectacles.com/"));
    if (destination == autoEntrepreneur())
        return QUrl(QStringLiteral("https://www.autoentrepreneur.urssaf.fr/"));
    return QUrl();
}

QUrl publicSite(const QString &destination)
{
    if (destination == poleEmploi())
        return QUrl(QStringLiteral("https://www.google.fr/"));
    if (destination == conges())
        return QUrl(QStringLiteral("https://www.conges-spectacles.com/"));
    if (destination == autoEntrepreneur())
        return QUrl(QStringLiteral("https://www.autoentrepreneur.urssaf.fr/"));
    return QUrl();
}

QString title(const QString &destination)
{
    if (destination == poleEmploi())
        return QStringLiteral("Pôle Emploi");
    if (destination == conges())
        return QStringLiteral("Congés Spectacles");
    if (destination == autoEntrepreneur())
        return QStringLiteral("Auto-entrepreneur");
    return QString();
}

QString jsStringLiteral(const QString &text)
{
    QString out;
    // Two extra for the quotes; escapes may still grow the text past this.
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out.append(QLatin1String("\\\"")); break;
        case u'\\': out.append(QLatin1String("\\\\")); break;
        // So that the literal can never close a script element.
        case u'<': out.append(QLatin1String("\\u003c")); break;
        case u'>': out.append(QLatin1String("\\u003e")); break;
        default: out.append(c);
        }
    }
    // What would end the literal's line or hide in it, as a JSON encoder
    // writes it: one "\uXXXX" per UTF-16 unit.
    out = caracteres::remplace(out, [](char32_t code, caracteres::Sorte) {
        switch (code) {
        case U'\b': return QStringLiteral("\\b");
        case U'\f': return QStringLiteral("\\f");
        case U'\n': return QStringLiteral("\\n");
        case U'\r': return QStringLiteral("\\r");
        case U'\t': return QStringLiteral("\\t");
        default: break;
        }
        QString echappe;
        for (const QChar unite : QString::fromUcs4(&code, 1))
            echappe += QStringLiteral("\\u%1").arg(uint(unite.unicode()), 4, 16, QLatin1Char('0'));
        return echappe;
    });
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QList<Target> targets(const QString &destination, const QString &identifiant, const QString &password,
                      const QString &nom, const QString &prenom, const QString &siret)
{
    if (destination == poleEmploi())
        return {{Target::Id, QStringLiteral("identifiant"), identifiant}};
    // This site's inputs are selected by name; the identifier goes to the first and the password
    // to the second.
    if (destination == conges())
        return {{Target::Name, QStringLiteral("Parno"), identifiant}, {Target::Name, QStringLiteral("Ident"), password}};
    if (destination == autoEntrepreneur())
        return {{Target::Id, QStringLiteral("j_siret"), siret},
                {Target::Id, QStringLiteral("j_nom"), nom},
                {Target::Id, QStringLiteral("j_prenom"), prenom},
                {Target::Id, QStringLiteral("j_password"), password}};
    return {};
}

QString fillScript(const QList<Target> &targets)
{
    // Inputs are walked from last to first, and one that already holds text is skipped, so what
    // the user typed stays. Each fill fires bubbling input and change events so the page's own
    // listeners see the new value.
    QString script = QStringLiteral(
        "(function () {\n"
        "  var filled = 0;\n"
        "  function fill(attribute, key, value) {\n"
        "    var inputs = document.getElementsByTagName('input');\n"
        "    for (var i = inputs.length - 1; i >= 0; --i) {\n"
        "      var input = inputs[i];\n"
        "      if (input.getAttribute(attribute) !== key || input.value !== '')\n"
        "        continue;\n"
        "      input.value = value;\n"
        "      input.dispatchEvent(new Event('input', {bubbles: true}));\n"
        "      input.dispatchEvent(new Event('change', {bubbles: true}));\n"
        "      ++filled;\n"
        "    }\n"
        "  }\n");
    for (const Target &target : targets) {
        // An empty value adds no call, so it is neither counted in the result nor fires events on
        // the page.
        if (target.value.isEmpty())
            continue;
        // Every argument, the attribute name included, goes through jsStringLiteral, so a value
        // holding a quote or a line break stays inside its string.
        script += QStringLiteral("  fill(%1, %2, %3);\n")
                      .arg(jsStringLiteral(target.by == Target::Id ? QStringLiteral("id") : QStringLiteral("name")),
                           jsStringLiteral(target.key), jsStringLiteral(target.value));
    }
    // The whole script is one immediately called function whose value is the count; the controller
    // trims it and drops the final ";" to wrap it in its origin check.
    script += QStringLiteral("  return filled;\n})();\n");
    return script;
}

QString safeDownloadName(const QString &suggested)
{
    QString name = suggested;
    // Only the last component: nothing before a separator survives.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // Nothing that breaks its line or hides (U+202E would show "fdp.exe" as "exe.pdf").
    QString clean = caracteres::remplace(name, [](char32_t, caracteres::Sorte) { return QString(); });
    clean.remove(QLatin1Char(':'));
    clean = clean.trimmed();
    // The extension is removed whatever its case and added back in lower case, so "Relevé.PDF"
    // ends as "Relevé.pdf" and a name without one still gets it.
    if (clean.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        clean.chop(4);
    // Dots are stripped after the extension goes: ".pdf" becomes empty here and ends as
    // "document.pdf"; "..notes" ends as "notes.pdf".
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    // Removing dots can uncover spaces, as in ". notes".
    clean = clean.trimmed();
    // Long enough for any real name, short enough for every file system.
    if (clean.size() > 180)
        clean.truncate(180);
    if (clean.isEmpty())
        clean = QStringLiteral("document");
    return clean + QStringLiteral(".pdf");
}

QString freeDownloadPath(const QString &folder, const QString &name, const QSet<QString> &reserved)
{
    const QDir dir(folder);
    // Only a lower-case ".pdf" is removed, which is what safeDownloadName always returns.
    const QString base = name.endsWith(QLatin1String(".pdf")) ? name.chopped(4) : name;
    // The loop ends only on a free candidate: "a.pdf" first, then "a (1).pdf", "a (2).pdf" and so
    // on.
    for (int n = 0;; ++n) {
        const QString candidate =
            dir.filePath(n == 0 ? base + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
        // exists follows a symbolic link, so a link to nothing is caught by isSymLink; reserved
        // holds paths already handed out whose download has not finished.
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink() && !reserved.contains(candidate))
            return candidate;
    }
}

} // namespace loginfill
