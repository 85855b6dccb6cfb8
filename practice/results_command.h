// `tamvel-practice results FOLDER …`: a class's result files judged again
// and written as CSV, XLSX or PDF, with no window.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tamvel::practice {

int RunResults(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);

// The part of --help about `results`.
std::string ResultsHelp();

} // namespace tamvel::practice
