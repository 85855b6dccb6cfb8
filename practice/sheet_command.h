// `tamvel-practice sheet …`: a class set of cards and its key, as PDF, ODT or
// plain text, with no window.
#pragma once

#include <QGuiApplication>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tamvel::practice {

int RunSheet(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);

// PDF needs Qt's fonts, hence a GUI application, made here unless one
// exists; with no display (as in CI) the offscreen platform serves.
std::unique_ptr<QGuiApplication> GuiForDocuments();

// The part of --help about `sheet`, with the names of the task kinds.
std::string SheetHelp();

} // namespace tamvel::practice
