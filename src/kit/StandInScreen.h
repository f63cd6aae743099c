#pragma once
// The stand-in of a screen or window that is not built yet. A tab screen
// derives from StandInScreen: it shows its title and a notice, carries the
// controls and operations the shell and the other screens drive (created but
// never laid out), and keeps a journal of the operations called, in order,
// that the shell's tests read. A screen's issue replaces its stand-in in place.
// An auxiliary window shows the same face through standin::decorate().

#include "kit/Screen.h"

#include <QString>
#include <QStringList>

class SegmentedControl;

namespace standin {
// The notice every stand-in shows.
QString notice();
// Lays the title and the notice out in the widget.
void decorate(QWidget *widget, const QString &title);
} // namespace standin

class StandInScreen : public Screen {
    Q_OBJECT
public:
    StandInScreen(const QString &title, bool addEnabledOnShow, QWidget *parent = nullptr);

    // The dossier handed over outside a showing: noted as "setFile".
    void updateContext(const ScreenContext &context) override;
    SegmentedControl *bttnChoiceBottom() const { return bttnChoiceBottom_; }
    SegmentedControl *bottomSegments() const override { return bttnChoiceBottom_; }

    // The operations called, oldest first.
    const QStringList &journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

protected:
    void note(const char *operation) { journal_.append(QLatin1String(operation)); }
    template <typename T> T *outlet(const char *name)
    {
        auto *widget = new T(outlets_);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    // The bottom pane selector, on its first segment.
    SegmentedControl *segments(const QStringList &labels);
    // Nothing of a dossier is laid out on a stand-in: the file's pop-ups are
    // emptied by the screens that fill them.
    void clearScreen() override {}
    // The form closes and the add button reads "Nouveau" again.
    void closeForm() { setAddCancels(false); }
    // The form opens (the add button reads "Annuler") or closes.
    void toggleForm() { setAddCancels(!isFormOpen()); }
    // The add button is offered only while the list is shown.
    void bottomViewChanged(bool listShown) { setAddEnabled(listShown); }

private:
    QStringList journal_;
    QWidget *outlets_ = nullptr;
    SegmentedControl *bttnChoiceBottom_ = nullptr;
};
