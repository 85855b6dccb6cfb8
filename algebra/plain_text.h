// The working as UTF-8 plain text: fractions on one line, Unicode superscripts
// and subscripts, one step per line.
#pragma once

#include "expr.h"
#include "layout.h"
#include "working.h"

#include <string>

namespace tamvel::algebra {

std::string PlainText(const Expr &e);
std::string PlainText(const Box &box);
std::string PlainText(const Line &line);
std::string PlainText(const Step &step);
// Every step, each ending with a newline.
std::string PlainText(const Working &working);

} // namespace tamvel::algebra
