// Which help viewer is in use.
#include "help.h"

namespace tamvel {

namespace {

// Until the help window is built in, requests go nowhere.
class SilentHelpViewer : public HelpViewer {
public:
    void ShowContext(const QString &, int) override {}
    void ShowKeyword(const QString &, const QString &) override {}
};

std::unique_ptr<HelpViewer> &Slot()
{
    static std::unique_ptr<HelpViewer> viewer = std::make_unique<SilentHelpViewer>();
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
