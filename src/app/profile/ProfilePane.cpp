/*
 * Gives the profile panes their shared field handling. addField makes a QLineEdit and records it
 * in fields_ with its save callback, its optional refusal check and its password flag. It connects
 * the edit's textEdited signal to beginEditing and its editingFinished signal to endEditing.
 * beginEditing greys the text. endEditing restores the resting colour and then, only with a
 * dossier open, runs the refusal check, runs the save and reports a failed save. commitEditing
 * ends every field still being edited, and the destructor cuts the fields' connections before the
 * pane is torn down.
 */
#include "app/profile/ProfilePane.h"

#include "app/browser/WebBrowserWindowController.h"
#include "base/Functions.h"
#include "base/MessagesDossier.h"
#include "base/Presenter.h"
#include "base/Profil.h"
#include "base/Ruvedovazavu.h"
#include "kit/forms/ChampRefuse.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

namespace {
const QString alertTitle = QStringLiteral("Mise à jour du profil");
}

ProfilePane::ProfilePane(QWidget *parent) : ToolbarPane(parent) {}

ProfilePane::~ProfilePane()
{
    // A field that has the keyboard ends its editing as the window goes away,
    // when this pane is already half destroyed.
    for (const Field &field : fields_) {
        // The QPointer is null once its line edit has been deleted, so such a field is skipped.
        if (field.edit)
            field.edit->disconnect(this);
    }
}

// Only an existing regular file counts: a removed file or a directory at that path gives "".
QString ProfilePane::recordPath() const { return QFileInfo(file_).isFile() ? file_ : QString(); }

WebBrowserWindowController *ProfilePane::browser() const
{
    // A provider set through setBrowserProvider takes precedence over the application's shared
    // browser.
    return browserProvider_ ? browserProvider_() : WebBrowserWindowController::shared();
}

QColor ProfilePane::editingColour() { return QColor(128, 128, 128); }
// Black, or white in a dark theme where black would not show on the fields.
QColor ProfilePane::restingColour() { return Ruvedovazavu::isDarkMode() ? QColor(Qt::white) : QColor(Qt::black); }

QLineEdit *ProfilePane::textField(const QString &name, std::function<bool(const QString &)> save,
                                  std::function<QString(const QString &)> refusal)
{
    return addField(name, std::move(save), false, std::move(refusal));
}

QLineEdit *ProfilePane::passwordField(const QString &name, std::function<bool(const QString &)> save)
{
    QLineEdit *edit = addField(name, std::move(save), true);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLineEdit *ProfilePane::addField(const QString &name, std::function<bool(const QString &)> save, bool password,
                                 std::function<QString(const QString &)> refusal)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, restingColour());
    edit->setPalette(palette);
    // Field holds the edit through a QPointer, so an edit deleted first is seen as null in
    // endEditing instead of dangling.
    fields_.append(Field{edit, std::move(save), password, false, std::move(refusal)});
    // Each lambda looks its Field up again with fieldOf instead of capturing a reference, because
    // appending later fields can reallocate fields_ and move the Field.
    connect(edit, &QLineEdit::textEdited, this, [this, edit]() {
        if (Field *field = fieldOf(edit))
            beginEditing(*field);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit]() {
        if (Field *field = fieldOf(edit))
            endEditing(*field);
    });
    return edit;
}

void ProfilePane::setFieldText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    // setText does not emit textEdited, so the field is not greyed or marked as editing. The
    // cursor goes back to 0 so a long text shows its beginning.
    field->setCursorPosition(0);
}

ProfilePane::Field *ProfilePane::fieldOf(QLineEdit *edit)
{
    for (Field &field : fields_) {
        if (field.edit == edit)
            return &field;
    }
    return nullptr;
}

void ProfilePane::beginEditing(Field &field)
{
    // The flag limits the palette change to the first keystroke of an edit.
    if (field.editing)
        return;
    field.editing = true;
    QPalette palette = field.edit->palette();
    palette.setColor(QPalette::Text, editingColour());
    field.edit->setPalette(palette);
}

void ProfilePane::endEditing(Field &field)
{
    // editingFinished also fires when focus leaves a field nobody typed in. The editing flag makes
    // that case save nothing.
    if (!field.editing || !field.edit)
        return;
    field.editing = false;
    QPalette palette = field.edit->palette();
    palette.setColor(QPalette::Text, restingColour());
    field.edit->setPalette(palette);
    // Nothing is written while no dossier is open.
    if (!hasFile())
        return;
    // The refusal is checked before the save. A refusal that returns "" lets the text through to
    // the save.
    const QString refused = field.refusal ? field.refusal(field.edit->text()) : QString();
    if (!refused.isEmpty()) {
        // The refused text stays in the field unsaved, and the next edit starts a new round.
        champrefuse::alerteEnSortant(field.edit, alertTitle, refused);
        return;
    }
    const bool written = field.save(field.edit->text());
    if (written)
        return;
    // A failed password save with no credential store is reported as kept for this session only,
    // not as a failed write.
    if (field.password && !Profil::credentialStoreAvailable()) {
        Functions::alerteAvecTitre(alertTitle,
                                   QStringLiteral("Le trousseau de clés du système n'est pas disponible : ce mot de "
                                                  "passe est conservé pour cette session seulement."),
                                   QStringLiteral("Fermer"), QString(), Presenter::Informational, this);
        return;
    }
    reportFailedWrite();
}

void ProfilePane::commitEditing()
{
    for (Field &field : fields_) {
        if (field.editing)
            endEditing(field);
    }
}

void ProfilePane::reportFailedWrite()
{
    Functions::alerteAvecTitre(
        alertTitle,
        messagesdossier::echecEcriture(
            file_, QStringLiteral("La modification n'a pas pu être enregistrée dans le fichier de travail.")),
        QStringLiteral("Fermer"), QString(), Presenter::Warning, this);
}

void ProfilePane::checkWrite(bool written)
{
    if (!written)
        reportFailedWrite();
}

QFormLayout *ProfilePane::makeForm()
{
    // The layout has no parent: the caller must set it on a widget, which then owns it.
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(7);
    return form;
}
