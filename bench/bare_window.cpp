// The yardsticks for the program's start-up: an empty QMainWindow shown the same way, and
// with --text the same window with one menu and one label, which is what any window of
// text costs before it shows anything of its own (the font configuration and a font).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    if (text) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.setCentralWidget(new QLabel(QStringLiteral("Recommended Torque, ft-lbs.")));
    }
    window.show();
    return app.exec();
}
