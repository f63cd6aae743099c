// The yardstick of the start-up benchmark: a bare Qt window (QApplication,
// QMainWindow, show), ended at its first paint as Tramelo is. With "--label"
// the window shows one line of text, and so pays for the fonts as any window
// with text does.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
class Guetteur : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    const bool avecTexte = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    if (avecTexte)
        window.setCentralWidget(new QLabel(QStringLiteral("Tramelo"), &window));
    Guetteur guetteur;
    window.installEventFilter(&guetteur);
    window.show();
    return app.exec();
}
