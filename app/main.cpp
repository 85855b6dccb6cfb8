// Program entry: no arguments, no settings; runs until the main window closes.
#include "Tamvel01.h"
#include "Tamvel01_.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tamvel::CreateApplication(QCoreApplication::applicationFilePath());
    Form1->show();
    return QApplication::exec();
}
