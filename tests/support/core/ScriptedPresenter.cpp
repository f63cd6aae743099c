/*
 * Stands in for the current Presenter for its own lifetime: it installs itself on construction and
 * puts the previous presenter back on destruction, so nested instances must end in reverse order.
 * Each dialog call records its arguments in a public list, then takes the next answer from a queue
 * filled by the answer methods. When that queue is empty it falls back to a default: false for
 * questions, the last button for choices, nullopt for passwords and an empty path for panels.
 * question and questionDefaultNo share one queue. Alerts take no queued answer.
 */
#include "ScriptedPresenter.h"

ScriptedPresenter::ScriptedPresenter() : previous_(&Presenter::current()) { Presenter::install(this); }

ScriptedPresenter::~ScriptedPresenter() { Presenter::install(previous_); }

void ScriptedPresenter::answerQuestions(std::initializer_list<bool> answers)
{
    for (bool answer : answers)
        questionAnswers_.enqueue(answer);
}

void ScriptedPresenter::answerOpenPanels(std::initializer_list<QString> paths)
{
    for (const QString &path : paths)
        openAnswers_.enqueue(path);
}

void ScriptedPresenter::answerSavePanels(std::initializer_list<QString> paths)
{
    for (const QString &path : paths)
        saveAnswers_.enqueue(path);
}

void ScriptedPresenter::answerFolderPanels(std::initializer_list<QString> paths)
{
    for (const QString &path : paths)
        folderAnswers_.enqueue(path);
}

void ScriptedPresenter::answerChoices(std::initializer_list<int> indexes)
{
    for (int index : indexes)
        choiceAnswers_.enqueue(index);
}

void ScriptedPresenter::answerPasswords(std::initializer_list<std::optional<QString>> passwords)
{
    for (const std::optional<QString> &password : passwords)
        passwordAnswers_.enqueue(password);
}

QStringList ScriptedPresenter::alertMessages() const
{
    QStringList messages;
    for (const RecordedAlert &alert : alerts)
        messages.append(alert.message);
    return messages;
}

void ScriptedPresenter::alert(const QString &title, const QString &message, const QString &button1,
                              const QString &button2, int style, QObject *, std::function<void(int)> done)
{
    alerts.append({title, message, button1, button2, style});
    // done runs before alert returns, always with the same alertAnswer_.
    if (done)
        done(alertAnswer_);
}

bool ScriptedPresenter::question(const QString &title, const QString &message, const QString &proceed,
                                 const QString &cancel, QObject *)
{
    questions.append({title, message, proceed, cancel});
    return questionAnswers_.isEmpty() ? false : questionAnswers_.dequeue();
}

bool ScriptedPresenter::questionDefaultNo(const QString &title, const QString &message, const QString &proceed,
                                          const QString &cancel, QObject *)
{
    // Recorded like question but with the default-no flag set; the answer still comes from the
    // shared queue and defaults to false.
    questions.append({title, message, proceed, cancel, true});
    return questionAnswers_.isEmpty() ? false : questionAnswers_.dequeue();
}

int ScriptedPresenter::choice(const QString &title, const QString &message, const QStringList &buttons, QObject *)
{
    choices.append({title, message, buttons});
    // With no queued index, buttons {"A", "B", "C"} give 2, the last one; an empty list gives -1.
    return choiceAnswers_.isEmpty() ? int(buttons.size()) - 1 : choiceAnswers_.dequeue();
}

void ScriptedPresenter::information(const QString &title, const QString &message, const QString &button, QObject *)
{
    informations.append({title, message, button, QString()});
}

std::optional<QString> ScriptedPresenter::askPassword(const QString &title, const QString &message, QObject *)
{
    passwordRequests.append({title, message, QString(), QString()});
    return passwordAnswers_.isEmpty() ? std::nullopt : passwordAnswers_.dequeue();
}

QString ScriptedPresenter::openFile(const QString &, const QString &directory, const QStringList &, QObject *)
{
    ++openPanels;
    // Only the directory is kept; title and filters are ignored.
    openDirectories << directory;
    return openAnswers_.isEmpty() ? QString() : openAnswers_.dequeue();
}

QString ScriptedPresenter::saveFile(const QString &, const QString &directory, const QString &proposedName,
                                   const QStringList &, QObject *)
{
    ++savePanels;
    // proposedNames and saveDirectories grow together, one entry per panel, so entry i of each
    // belongs to the same call.
    proposedNames.append(proposedName);
    saveDirectories.append(directory);
    return saveAnswers_.isEmpty() ? QString() : saveAnswers_.dequeue();
}

QString ScriptedPresenter::chooseFolder(const QString &, const QString &, QObject *)
{
    ++folderPanels;
    return folderAnswers_.isEmpty() ? QString() : folderAnswers_.dequeue();
}
