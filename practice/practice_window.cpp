// The companion's main window.
#include "practice_window.h"

namespace tamvel::practice {

PracticeWindow::PracticeWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Практикум по квадратным уравнениям"));
    resize(800, 600);
}

} // namespace tamvel::practice
