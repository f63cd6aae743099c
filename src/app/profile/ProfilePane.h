#pragma once
// What the panes of the profile window share: the path of the dossier they
// read and write ("" when none is open), text fields that turn grey while they
// are edited and are saved when their editing ends, and the way a failed write
// or a password kept for this session only is told to the user.

#include "kit/ToolbarPanedWindow.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QFormLayout;
class QLineEdit;
class WebBrowserWindowController;

class ProfilePane : public ToolbarPane {
    Q_OBJECT
public:
    using BrowserProvider = std::function<WebBrowserWindowController *()>;

    explicit ProfilePane(QWidget *parent = nullptr);
    ~ProfilePane() override;

    const QString &file() const { return file_; }
    // Set by the window builder before the pane is first shown.
    void setFile(const QString &file) { file_ = file; }
    bool hasFile() const { return !file_.isEmpty(); }
    // The path the pane's records open: the dossier's, or "" once its file is
    // gone, so that no record creates an empty file in its place.
    QString recordPath() const;

    // The in-app browser the pane opens; the application's shared one unless set.
    void setBrowserProvider(BrowserProvider provider) { browserProvider_ = std::move(provider); }
    WebBrowserWindowController *browser() const;

    // Ends the editing of every field still being edited, saving it.
    void commitEditing() override;

    // The grey of a field being edited, and the black of one that is not.
    static QColor editingColour();
    static QColor restingColour();

protected:
    // A text field saved through the given save when its editing ends, only
    // with a dossier open. A failed save is told to the user. A text that
    // refusal gives a reason for is not saved: the reason is told instead.
    QLineEdit *textField(const QString &name, std::function<bool(const QString &)> save,
                         std::function<QString(const QString &)> refusal = {});
    // The same, masked: a password of an outside account. When the credential
    // store cannot keep it, the user is told it is kept for this session only.
    QLineEdit *passwordField(const QString &name, std::function<bool(const QString &)> save);
    // Puts a text without marking it as edited.
    static void setFieldText(QLineEdit *field, const QString &text);

    // Tells the user that a write did not reach the dossier.
    void reportFailedWrite();
    // After a write: nothing when it succeeded, else the failure alert.
    void checkWrite(bool written);

    // A form of labelled rows laid out as the panes show them.
    static QFormLayout *makeForm();

public:
    // The fixed width of every pane, so that the window keeps its width.
    static constexpr int PaneWidth = 620;

private:
    struct Field {
        QPointer<QLineEdit> edit;
        std::function<bool(const QString &)> save;
        bool password = false;
        bool editing = false;
        std::function<QString(const QString &)> refusal;
    };
    QLineEdit *addField(const QString &name, std::function<bool(const QString &)> save, bool password,
                        std::function<QString(const QString &)> refusal = {});
    void beginEditing(Field &field);
    void endEditing(Field &field);
    Field *fieldOf(QLineEdit *edit);

    QString file_;
    QList<Field> fields_;
    BrowserProvider browserProvider_;
};
