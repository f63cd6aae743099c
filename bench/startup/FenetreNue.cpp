// The yardstick of the start-up benchmark: a bare Qt window (QApplication,
// QMainWindow, show), ended at its first paint as Tramelo is.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    Guetteur guetteur;
    window.installEventFilter(&guetteur);
    window.show();
    return app.exec();
}
