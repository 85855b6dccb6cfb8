// Which help viewer is in use: the program's own help window unless a test
// installed another.
#include "help.h"

#include "help_viewer.h"

namespace tamvel {

namespace {

std::unique_ptr<HelpViewer> &Slot()
{
    // Made on first use, after the application object exists; the viewer
    // opens its window only when a topic is asked for.
    static std::unique_ptr<HelpViewer> viewer = std::make_unique<BrowserHelpViewer>();
    return viewer;
}

} // namespace

HelpViewer &CurrentHelpViewer() { return *Slot(); }

std::unique_ptr<HelpViewer> SetHelpViewer(std::unique_ptr<HelpViewer> viewer)
{
    std::swap(Slot(), viewer);
    return viewer;
}

} // namespace tamvel
