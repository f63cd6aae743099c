#include "kit/platform/QtPresenter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

// The images of the screens live in a static library: register them explicitly.
static int registerUiResources()
{
    Q_INIT_RESOURCE(ui);
    return 0;
}
static const int uiResources = registerUiResources();

namespace {

QString filterFor(const QStringList &extensions)
{
    if (extensions.isEmpty())
        return QString();
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // The filter's name says what the panel lists.
    static const QStringList dossiers = {QStringLiteral("tm4"), QStringLiteral("nv3"), QStringLiteral("nvw")};
    const auto tous = [&extensions](const QStringList &genre) {
        return std::all_of(extensions.begin(), extensions.end(), [&genre](const QString &extension) {
            return genre.contains(extension, Qt::CaseInsensitive);
        });
    };
    QString nom = QStringLiteral("Fichiers");
    if (tous(dossiers))
        nom = QStringLiteral("Dossiers");
    else if (tous({QStringLiteral("csv")}))
        nom = QStringLiteral("Fichiers CSV");
    else if (tous({QStringLiteral("jpg"), QStringLiteral("jpeg")}))
        nom = QStringLiteral("Images JPEG");
    return QStringLiteral("%1 (%2)").arg(nom, patterns.join(QLatin1Char(' ')));
}

QMessageBox::Icon iconFor(int style)
{
    switch (style) {
    case Presenter::Informational:
        return QMessageBox::Information;
    case Presenter::Critical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::Warning;
    }
}

// A zero-width space after each "/": a long path breaks between its
// folders, never inside a name.
QString coupableAuxBarres(const QString &message)
{
    QString texte = message;
    texte.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    return texte;
}

// A line of 60 characters of running text.
int largeurDeLigne(const QFont &font) { return QFontMetrics(font).horizontalAdvance(QString(60, QLatin1Char('x'))); }

// A panel shown while one of the application's floating windows is open would
// open under it (the window manager keeps floating windows above the others):
// its message unread, a modal question seemingly freezing the application.
// It floats too then.
void floatsAboveFloatingWindows(QWidget &panel)
{
    for (const QWidget *fenetre : QApplication::topLevelWidgets())
        if (fenetre != &panel && fenetre->isVisible() && fenetre->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            panel.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}

// Title and message of a panel, shown as plain text: stored text never reads as
// markup. The title is the window's and is not repeated in the text; the panel
// is wide enough for it and for lines of 60 characters.
void prepareBox(QMessageBox &box, QMessageBox::Icon icon, const QString &title, const QString &message)
{
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(coupableAuxBarres(message));
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    QFont gras = box.font();
    gras.setBold(true);
    // The title bar also holds the window's buttons and the text sits beside the icon.
    // The width goes to a spacer, not to the text: a text given a minimum width of
    // its own is no longer wrapped by the panel and a long line is cut off.
    int largeur = QFontMetrics(gras).horizontalAdvance(title) + 160;
    if (const auto *texte = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        largeur = std::max(largeur, largeurDeLigne(texte->font()) + 80);
    if (auto *grille = qobject_cast<QGridLayout *>(box.layout()))
        grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                        grille->rowCount(), 0, 1, grille->columnCount());
}

// An alert sheet. Once closed, the window it was shown over has the keyboard
// again. Left to itself, the desktop hands it to a window of its choice: the
// one behind a small tool window (a form opened over a list), where the keys
// typed next would go while the field the alert was about still looks ready.
// Not when the alert did not have the keyboard as it closed: the user was in
// another window of the application, which keeps it.
class FeuilleDAlerte : public QMessageBox {
public:
    explicit FeuilleDAlerte(QWidget *parent) : QMessageBox(parent), dessous_(parent)
    {
        // Connected first: before what follows the alert, which may open a window of its own.
        connect(this, &QMessageBox::finished, this, [this] {
            if (avaitLeClavier_ && dessous_ && dessous_->isVisible())
                dessous_->activateWindow();
        });
    }

protected:
    bool event(QEvent *event) override
    {
        // What the window system does as the alert hides does not count.
        if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) && !isHidden())
            avaitLeClavier_ = event->type() == QEvent::WindowActivate;
        return QMessageBox::event(event);
    }

private:
    QPointer<QWidget> dessous_;
    bool avaitLeClavier_ = false;
};

} // namespace

QtPresenter::QtPresenter(QWidget *mainWindow) : mainWindow_(mainWindow) {}

QWidget *QtPresenter::parentFor(QObject *window) const
{
    if (auto *widget = qobject_cast<QWidget *>(window))
        return widget->window();
    return mainWindow_.data();
}

void QtPresenter::alert(const QString &title, const QString &message, const QString &button1,
                        const QString &button2, int style, QObject *window, std::function<void(int)> done)
{
    auto *box = new FeuilleDAlerte(parentFor(window));
    prepareBox(*box, iconFor(style), title, message);
    QPushButton *first = box->addButton(button1, QMessageBox::AcceptRole);
    QPushButton *second = button2.isEmpty() ? nullptr : box->addButton(button2, QMessageBox::RejectRole);
    box->setDefaultButton(first);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(box->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    floatsAboveFloatingWindows(*box);
    QObject::connect(box, &QMessageBox::finished, box, [box, first, second, done]() {
        if (!done)
            return;
        done(box->clickedButton() == second && second ? SecondButton : FirstButton);
        (void)first;
    });
    box->open();
}

bool QtPresenter::question(const QString &title, const QString &message, const QString &proceed,
                           const QString &cancel, QObject *window)
{
    QMessageBox box(parentFor(window));
    prepareBox(box, QMessageBox::Question, title, message);
    QPushButton *yes = box.addButton(proceed, QMessageBox::AcceptRole);
    box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setWindowModality(Qt::ApplicationModal);
    floatsAboveFloatingWindows(box);
    box.exec();
    return box.clickedButton() == yes;
}

bool QtPresenter::questionDefaultNo(const QString &title, const QString &message, const QString &proceed,
                                    const QString &cancel, QObject *window)
{
    QMessageBox box(parentFor(window));
    prepareBox(box, QMessageBox::Warning, title, message);
    QPushButton *yes = box.addButton(proceed, QMessageBox::DestructiveRole);
    QPushButton *no = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    floatsAboveFloatingWindows(box);
    box.exec();
    return box.clickedButton() == yes;
}

int QtPresenter::choice(const QString &title, const QString &message, const QStringList &buttons, QObject *window)
{
    QMessageBox box(parentFor(window));
    prepareBox(box, QMessageBox::Question, title, message);
    QList<QPushButton *> added;
    for (int i = 0; i < buttons.size(); ++i)
        added.append(box.addButton(buttons.at(i), i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                           : QMessageBox::AcceptRole));
    if (!added.isEmpty()) {
        box.setDefaultButton(added.first());
        box.setEscapeButton(added.last());
    }
    box.setWindowModality(Qt::ApplicationModal);
    floatsAboveFloatingWindows(box);
    box.exec();
    const int pressed = int(added.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
    return pressed < 0 ? int(buttons.size()) - 1 : pressed;
}

void QtPresenter::information(const QString &title, const QString &message, const QString &button, QObject *window)
{
    QMessageBox box(parentFor(window));
    prepareBox(box, QMessageBox::Information, title, message);
    box.addButton(button, QMessageBox::AcceptRole);
    box.setWindowModality(Qt::ApplicationModal);
    floatsAboveFloatingWindows(box);
    box.exec();
}

std::optional<QString> QtPresenter::askPassword(const QString &title, const QString &message, QObject *window)
{
    QInputDialog dialog(parentFor(window));
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setLabelText(message);
    dialog.setOkButtonText(QStringLiteral("Valider"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setWindowModality(Qt::ApplicationModal);
    floatsAboveFloatingWindows(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

// The panels are made here rather than by QFileDialog's helpers so that they
// can float above a floating window of the application.
QString runFileDialog(QFileDialog &dialog)
{
    floatsAboveFloatingWindows(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtPresenter::openFile(const QString &title, const QString &directory, const QStringList &extensions,
                              QObject *window)
{
    QFileDialog dialog(parentFor(window), title, directory, filterFor(extensions));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtPresenter::saveFile(const QString &title, const QString &directory, const QString &proposedName,
                              const QStringList &extensions, QObject *window)
{
    const QString start = proposedName.isEmpty() ? directory : directory + QLatin1Char('/') + proposedName;
    QFileDialog dialog(parentFor(window), title, start, filterFor(extensions));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask before replacing a file (a question whose default is no):
    // the panel must not ask a second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog);
}

QString QtPresenter::chooseFolder(const QString &title, const QString &directory, QObject *window)
{
    QFileDialog dialog(parentFor(window), title, directory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog);
}
