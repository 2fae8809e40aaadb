// The verbarix program: start-up environment, then the main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verbarix"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Verbarix"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
