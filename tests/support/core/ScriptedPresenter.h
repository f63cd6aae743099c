#pragma once
// A presenter for tests: records every alert and question, answers questions
// and panels from a script, and restores the previous presenter when destroyed.

#include "base/Presenter.h"

#include <QList>
#include <QQueue>
#include <QString>

struct RecordedAlert {
    QString title;
    QString message;
    QString button1;
    QString button2;
    int style = 0;
};

struct RecordedQuestion {
    QString title;
    QString message;
    QString proceed;
    QString cancel;
    bool defaultNo = false;  // asked with the button that changes nothing as the default
};

struct RecordedChoice {
    QString title;
    QString message;
    QStringList buttons;
};

class ScriptedPresenter : public Presenter {
public:
    ScriptedPresenter();
    ~ScriptedPresenter() override;

    // Answers, in order. A question with no scripted answer is answered no.
    void answerQuestions(std::initializer_list<bool> answers);
    void answerAlertsWith(int code) { alertAnswer_ = code; }
    void answerOpenPanels(std::initializer_list<QString> paths);
    void answerSavePanels(std::initializer_list<QString> paths);
    void answerFolderPanels(std::initializer_list<QString> paths);
    // Indexes of the buttons pressed in choice panels; without one, the last button.
    void answerChoices(std::initializer_list<int> indexes);
    // Passwords typed, in order; an empty optional cancels. Unscripted: cancelled.
    void answerPasswords(std::initializer_list<std::optional<QString>> passwords);

    QList<RecordedAlert> alerts;
    QList<RecordedQuestion> questions;
    QList<RecordedQuestion> informations;
    QList<RecordedChoice> choices;
    // The password panels shown (title and message).
    QList<RecordedQuestion> passwordRequests;
    int openPanels = 0;
    // The folder each open panel started in.
    QStringList openDirectories;
    int savePanels = 0;
    // The name each save panel proposed and the folder it started in.
    QStringList proposedNames;
    QStringList saveDirectories;
    int folderPanels = 0;

    // The messages of the alerts, in order.
    QStringList alertMessages() const;

    void alert(const QString &title, const QString &message, const QString &button1, const QString &button2,
               int style, QObject *window, std::function<void(int)> done) override;
    bool question(const QString &title, const QString &message, const QString &proceed, const QString &cancel,
                  QObject *window) override;
    bool questionDefaultNo(const QString &title, const QString &message, const QString &proceed,
                           const QString &cancel, QObject *window) override;
    int choice(const QString &title, const QString &message, const QStringList &buttons, QObject *window) override;
    void information(const QString &title, const QString &message, const QString &button, QObject *window) override;
    std::optional<QString> askPassword(const QString &title, const QString &message, QObject *window) override;
    QString openFile(const QString &title, const QString &directory, const QStringList &extensions,
                     QObject *window) override;
    QString saveFile(const QString &title, const QString &directory, const QString &proposedName,
                     const QStringList &extensions, QObject *window) override;
    QString chooseFolder(const QString &title, const QString &directory, QObject *window) override;

private:
    Presenter *previous_ = nullptr;
    QQueue<bool> questionAnswers_;
    QQueue<QString> openAnswers_;
    QQueue<QString> saveAnswers_;
    QQueue<QString> folderAnswers_;
    QQueue<int> choiceAnswers_;
    QQueue<std::optional<QString>> passwordAnswers_;
    int alertAnswer_ = FirstButton;
};
