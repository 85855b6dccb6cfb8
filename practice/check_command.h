// `tamvel-practice check`: a task and a pupil's working on standard input,
// a verdict for each line and for the answer on standard output.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tamvel::practice {

// Exit code of `check` for a working with an error, or a wrong or missing answer.
constexpr int kExitWorkingHasErrors = 3;

// Limits on standard input, so that any input is read and judged quickly.
constexpr std::size_t kMaxCheckBytes = 1 << 20;
constexpr std::size_t kMaxCheckLines = 300; // of the working, the task not counted

int RunCheck(std::span<const std::string_view> args, std::istream &in, std::ostream &out, std::ostream &err);

// The part of --help about `check`.
std::string CheckHelp();

} // namespace tamvel::practice
