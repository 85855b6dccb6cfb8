// Program entry: no arguments, no settings; runs until the main window closes.
#include "Tamvel01.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tamvel::CreateApplication(QCoreApplication::applicationFilePath());
    tamvel::ShowMainWindow();
    return QApplication::exec();
}
