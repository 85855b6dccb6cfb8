// The command line of tamvel-practice: commands for scripts, no window.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace tamvel::practice {

// Exit codes of every command.
enum ExitCode : int {
    kExitDone = 0,
    kExitFailure = 1,  // anything else (a write that failed, no memory)
    kExitBadInput = 2, // bad arguments or coefficients; the message is on `err`
};

// Runs the command named by `args` (the program name excluded), writing UTF-8
// to `out` and messages to `err`, and returns the exit code; with no
// arguments there is no command and the caller opens the window. Never
// creates a Qt application.
std::optional<int> RunCommandLine(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);

// Output that could not be written (a closed pipe, a full disk) is a
// failure: the message goes to `err` and the code is kExitFailure.
int FinishOutput(std::ostream &out, std::ostream &err);

// A command's `help`, then the exit codes, as every --help shows them.
int PrintHelp(std::string_view help, std::ostream &out, std::ostream &err);

// Whether the window may be tried, from the environment variables DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM (an empty one counts as unset):
// without any of them Qt would abort instead of saying why.
bool WindowSessionAvailable(std::string_view display, std::string_view waylandDisplay, std::string_view qtPlatform);

// Says that the window needs a graphical session and what runs without one.
int RefuseWindow(std::ostream &err);

// `tamvel-practice solve A B C`: the working of Ax² + Bx + C = 0, one step a
// line, the answer last; `solve "EQUATION"`: the working of any equation or
// inequality of the chapter (an expression alone as `factor` takes it), the
// same way.
int RunSolve(std::span<const std::string_view> coefficients, std::ostream &out, std::ostream &err);

// `tamvel-practice factor "EXPRESSION"`: a quadratic trinomial factorised by
// its roots, or a fraction reduced, one step a line, the answer last.
int RunFactor(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);

} // namespace tamvel::practice
