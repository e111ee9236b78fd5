// Linked into the start-up probes: ends the process as soon as the first window has been
// shown and painted, so the time from process start to exit is the start-up time. It
// hooks in when the application object is made, so the program's own main() runs as is.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstExposure : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The widgets paint while the exposure is handled; the timer fires after that.
        // The exit skips the teardown, which start-up does not include. The first expose
        // event of a window is its showing (one hiding it comes only after), so Qt Core
        // alone tells it: the program's probe links no Qt Gui, as the program does not.
        if (event->type() == QEvent::Expose && watched->isWindowType())
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        return false;
    }
};

void watchForFirstExposure()
{
    QCoreApplication::instance()->installEventFilter(new FirstExposure);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstExposure)
