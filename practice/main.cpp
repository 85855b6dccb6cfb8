// tamvel-practice: a command when there are arguments, otherwise the window.
#include "cards_window.h"
#include "class_results_window.h"
#include "command_line.h"
#include "practice_windows.h"
#include "qt_language.h"
#include "razbor_window.h"
#include "trainer_window.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    // A reader that went away makes a write fail, which each command reports.
    std::signal(SIGPIPE, SIG_IGN);
    // Commands run before any Qt application exists, so they need no display.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const std::optional<int> code = tamvel::practice::RunCommandLine(args, std::cout, std::cerr))
        return *code;

    const auto variable = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    if (!tamvel::practice::WindowSessionAvailable(variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                                                  variable("QT_QPA_PLATFORM")))
        return tamvel::practice::RefuseWindow(std::cerr);

    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/practice/icon.png")));
    tamvel::practice::LoadQtTranslations(app);
    tamvel::practice::SetWindowFactory(tamvel::practice::PracticeWindow::Cards, tamvel::practice::MakeCardsWindow);
    tamvel::practice::SetWindowFactory(tamvel::practice::PracticeWindow::Trainer, tamvel::practice::MakeTrainerWindow);
    tamvel::practice::SetWindowFactory(tamvel::practice::PracticeWindow::ClassResults,
                                       tamvel::practice::MakeClassResultsWindow);
    tamvel::practice::BringToFront(&tamvel::practice::Razbor());
    const int code = QApplication::exec();
    tamvel::practice::DestroyWindows();
    return code;
}
