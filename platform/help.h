// The help viewer that the application's help requests reach.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace tamvel {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // `file` is the application's help file setting, possibly a bare name.
    virtual void ShowContext(const QString &file, int context) = 0;
    virtual void ShowKeyword(const QString &file, const QString &keyword) = 0;
};

HelpViewer &CurrentHelpViewer();
// Installs `viewer` and returns the previous one.
std::unique_ptr<HelpViewer> SetHelpViewer(std::unique_ptr<HelpViewer> viewer);

// Remembers each request; for tests.
class RecordingHelpViewer : public HelpViewer {
public:
    struct Request {
        QString file;
        int context = 0;
        QString keyword;
    };
    std::vector<Request> requests;

    void ShowContext(const QString &file, int context) override
    {
        requests.push_back({file, context, QString()});
    }
    void ShowKeyword(const QString &file, const QString &keyword) override
    {
        requests.push_back({file, 0, keyword});
    }
};

} // namespace tamvel
