// Whether the window is tried at all: decided from the environment before Qt
// is asked, since Qt aborts without a display instead of saying why.
#include "command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace {

using tamvel::practice::WindowSessionAvailable;

TEST(WindowSession, NeedsADisplayOrANamedQtPlatform)
{
    struct Row {
        const char *name;
        std::string_view display, waylandDisplay, qtPlatform;
        bool available;
    } rows[] = {
        {"nothing set (or set empty)", "", "", "", false},
        {"an X display", ":0", "", "", true},
        {"a Wayland display", "", "wayland-0", "", true},
        {"a platform named, as tests name offscreen", "", "", "offscreen", true},
        {"everything", ":1", "wayland-1", "xcb", true},
    };
    for (const Row &row : rows)
        EXPECT_EQ(WindowSessionAvailable(row.display, row.waylandDisplay, row.qtPlatform), row.available) << row.name;
}

TEST(WindowSession, WithoutOneTheUserLearnsWhatStillWorks)
{
    std::ostringstream err;
    EXPECT_EQ(tamvel::practice::RefuseWindow(err), tamvel::practice::kExitFailure);
    const std::string message = err.str();
    EXPECT_NE(message.find("графический сеанс"), std::string::npos) << message;
    EXPECT_NE(message.find("solve"), std::string::npos) << message;
    EXPECT_NE(message.find("sheet"), std::string::npos) << message;
}

} // namespace
