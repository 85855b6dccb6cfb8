// Program entry: no arguments, no settings; runs until the main window closes.
#include "Tamvel01.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    static char fallbackName[] = "Tamvel01"; // started with an empty argv
    // Qt reads options of its own from the command line (-title, -geometry,
    // -style, -reverse, -platform...); the program reads none, so Qt gets
    // only the program's name. Both must outlive the application object.
    int qtArgc = 1;
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication app(qtArgc, qtArgv);
    // The title follows the program file, not whatever name it was started by.
    tamvel::CreateApplication(QCoreApplication::applicationFilePath());
    tamvel::ShowMainWindow();
    return QApplication::exec();
}
