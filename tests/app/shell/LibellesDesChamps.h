#pragma once
// A control named as the user reads it: the label whose buddy it is, a
// switch's caption on its right, the label of its form row, the label just
// before it in its row or column, a button's title, the hint shown in an
// empty field, the label of the control it takes the keyboard for; else
// its object name.

#include <QAbstractButton>
#include <QByteArray>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace libelles {

namespace detail {

// The layout item holding `cible` (a widget or a layout) within `layout`,
// searched through its inner layouts; its layout and index.
inline bool trouve(QLayout *layout, const QObject *cible, QLayout *&dans, int &rang)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == cible || item->layout() == cible) {
            dans = layout;
            rang = i;
            return true;
        }
        if (QLayout *interieur = item->layout(); interieur && trouve(interieur, cible, dans, rang))
            return true;
    }
    return false;
}

inline QString texteDuLabel(const QWidget *w)
{
    auto *label = qobject_cast<const QLabel *>(w);
    return label ? label->text() : QString();
}

// The label a layout gives the item: a switch's caption after it, its form
// row's, or the label before it.
inline QString libelleDansLaDisposition(QLayout *racine, const QObject *cible, bool legende)
{
    for (int niveau = 0; niveau < 3 && cible; ++niveau) {
        QLayout *dans = nullptr;
        int rang = -1;
        if (!trouve(racine, cible, dans, rang))
            return {};
        if (legende && niveau == 0 && rang + 1 < dans->count())
            if (const QString texte = texteDuLabel(dans->itemAt(rang + 1)->widget()); !texte.isEmpty())
                return texte;
        if (auto *formulaire = qobject_cast<QFormLayout *>(dans)) {
            QWidget *label = cible->isWidgetType() ? formulaire->labelForField(static_cast<QWidget *>(
                                                         const_cast<QObject *>(cible)))
                                                   : formulaire->labelForField(static_cast<QLayout *>(
                                                         const_cast<QObject *>(cible)));
            if (const QString texte = texteDuLabel(label); !texte.isEmpty())
                return texte;
        } else if (rang > 0) {
            if (const QString texte = texteDuLabel(dans->itemAt(rang - 1)->widget()); !texte.isEmpty())
                return texte;
        }
        // A field first in an inner row takes the label of that row.
        if (rang != 0)
            return {};
        cible = dans;
    }
    return {};
}

} // namespace detail

inline QString libelleDe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(rien)");
    if (auto *bouton = qobject_cast<const QAbstractButton *>(w); bouton && !bouton->text().isEmpty())
        return bouton->text();
    for (const QLabel *l : w->window()->findChildren<QLabel *>())
        if (l->buddy() == w)
            return l->text();
    // A switch is captioned on its right.
    const bool legende = QByteArray(w->metaObject()->className()) == "RVSwitch";
    if (QWidget *parent = w->parentWidget(); parent && parent->layout())
        if (const QString texte = detail::libelleDansLaDisposition(parent->layout(), w, legende); !texte.isEmpty())
            return texte;
    if (auto *ligne = qobject_cast<const QLineEdit *>(w); ligne && !ligne->placeholderText().isEmpty())
        return ligne->placeholderText();
    // The part of a control that takes its keyboard (a calendar's days) has its label.
    if (QWidget *parent = w->parentWidget(); parent && parent->focusProxy() == w && !parent->isWindow())
        return libelleDe(parent);
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

inline QStringList libellesDe(const QList<QWidget *> &widgets)
{
    QStringList noms;
    for (const QWidget *w : widgets)
        noms.append(libelleDe(w));
    return noms;
}

} // namespace libelles
