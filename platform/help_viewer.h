// The program's own help viewer: a window that shows the topics of a help
// file in the TAMVEL.HLP format (help_file.h reads it).
#pragma once

#include "help.h"
#include "help_file.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace tamvel {

// The viewer's window: three navigation buttons above the topic.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QPushButton *contentsButton;
    QPushButton *backButton;
    QPushButton *forwardButton;
    QTextBrowser *browser;
};

class BrowserHelpViewer : public HelpViewer {
public:
    // Looks bare names up in `folders`; by default in HelpSearchFolders of the
    // running program's folder.
    explicit BrowserHelpViewer(std::optional<QStringList> folders = std::nullopt);
    ~BrowserHelpViewer() override;
    BrowserHelpViewer(const BrowserHelpViewer &) = delete;
    BrowserHelpViewer &operator=(const BrowserHelpViewer &) = delete;

    void ShowContext(const QString &file, int context) override;
    void ShowKeyword(const QString &file, const QString &keyword) override;

    // Null until the first request.
    HelpWindow *Window() const { return window_; }
    // The topic on show; empty while the window reports a problem instead.
    QString CurrentTopicId() const;
    // The problem on show, as plain text; empty while a topic is shown.
    QString Problem() const { return problem_; }

private:
    struct Document {
        QString path;
        QByteArray bytes;
        std::vector<HelpTopic> topics;
    };

    // Reads `file` into document_; on failure shows why and returns false.
    bool Load(const QString &file);
    // Shows `topic`, or says that the file has none when it is null.
    void ShowFound(const HelpTopic *topic, const QString &whatIsMissing);
    void Navigate(const QString &id, bool addToHistory);
    void Step(int delta);
    void LinkClicked(const QUrl &url);
    void ShowProblem(const QString &text, const QString &detailsHtml = {});
    void Render(const HelpTopic &topic);
    void UpdateButtons();
    HelpWindow &OpenWindow();
    const HelpTopic *TopicById(const QString &id) const;

    std::optional<QStringList> folders_;
    QPointer<HelpWindow> window_;
    std::optional<Document> document_;
    std::vector<QString> history_;
    int position_ = -1; // in history_; -1 when nothing is on show
    QString problem_;
};

} // namespace tamvel
