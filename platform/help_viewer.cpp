// The help viewer's window and its navigation.
#include "help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tamvel {

namespace {

const QString kViewerTitle = QStringLiteral("Справка Tamvel01");

const char *const kStyleSheet = R"(
h1 { color: #1f3f7f; font-size: 20px; }
h2 { color: #1f3f7f; font-size: 16px; margin-top: 14px; }
.formula { font-family: 'DejaVu Serif'; font-style: italic; font-size: 16px; }
.note { background-color: #fff6d8; }
.example { background-color: #eef4ff; }
td, th { padding: 3px; }
a { color: #1a56b0; }
)";

// A sentence's stop, unless it has one already; unlike the error box's rule,
// a text that ends in other punctuation still gets it.
QString EnsureFullStop(QString text)
{
    if (!text.isEmpty() && !text.endsWith(u'.'))
        text += u'.';
    return text;
}

QString Quoted(const QString &text) { return u'«' + text + u'»'; }

} // namespace

// Builds and lays out the widgets without connecting them. BrowserHelpViewer::OpenWindow connects
// the buttons and links, because the history they act on lives in the viewer.
HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent)
{
    // Without this flag a window given a parent would be embedded in it as a child widget.
    setWindowFlag(Qt::Window);
    // The help window is a helper: it never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(kViewerTitle);

    contentsButton = new QPushButton(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                     QStringLiteral("Содержание"), this);
    backButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack),
                                 QStringLiteral("Назад"), this);
    forwardButton = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward),
                                    QStringLiteral("Вперёд"), this);
    browser = new QTextBrowser(this);
    // The browser would otherwise try to load "topic:" links itself. It still emits anchorClicked,
    // which the viewer answers.
    browser->setOpenLinks(false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    browser->setFont(font);
    // The default style sheet affects only HTML set after it, so it must be in place before the
    // first page.
    browser->document()->setDefaultStyleSheet(QString::fromUtf8(kStyleSheet));
    browser->document()->setDocumentMargin(10);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(browser);

    // Beside the information window, which opens at 192, 107.
    resize(540, 560);
    move(460, 60);
}

// Without `folders`, each load works out the search folders from the program's own directory.
BrowserHelpViewer::BrowserHelpViewer(std::optional<QStringList> folders)
    : folders_(std::move(folders))
{
}

BrowserHelpViewer::~BrowserHelpViewer()
{
    // After the application object is gone a widget can no longer be
    // deleted safely; the process is ending then anyway.
    if (window_ && QCoreApplication::instance())
        delete window_.data();
}

// Empty while a problem page is shown or before any topic. ParseHelpText gives every topic a
// non-empty id, so in ShowFound the empty answer matches none and the topic is rendered afresh.
QString BrowserHelpViewer::CurrentTopicId() const
{
    if (!problem_.isEmpty() || position_ < 0)
        return {};
    return history_[size_t(position_)];
}

void BrowserHelpViewer::ShowContext(const QString &file, int context)
{
    // On failure Load has already shown the problem page; on success document_ is set and holds at
    // least one topic.
    if (!Load(file))
        return;
    ShowFound(TopicWithContext(document_->topics, context), QStringLiteral("раздела с номером %1").arg(context));
}

void BrowserHelpViewer::ShowKeyword(const QString &file, const QString &keyword)
{
    if (!Load(file))
        return;
    ShowFound(TopicWithKeyword(document_->topics, keyword),
              QStringLiteral("раздела по ключевому слову ") + Quoted(keyword));
}

// `whatIsMissing` completes the sentence after «нет», so it must be in the genitive: «раздела с
// номером 7».
void BrowserHelpViewer::ShowFound(const HelpTopic *topic, const QString &whatIsMissing)
{
    if (topic) {
        // Asked again for the topic on show: it stays as the reader left it.
        if (CurrentTopicId() == topic->id)
            OpenWindow();
        else
            Navigate(topic->id, true);
        return;
    }
    // Passing both values to one arg() call substitutes them in a single pass, so a "%2" inside
    // the path is not taken for a place marker.
    ShowProblem(QStringLiteral("В файле справки %1 нет %2.").arg(Quoted(document_->path), whatIsMissing),
                QStringLiteral("<p><a href=\"topic:%1\">Содержание</a></p>")
                    .arg(document_->topics.front().id.toHtmlEscaped()));
}

// Reads the file again for each request, so edits on disk show up at the next one. Each failure
// drops the document before showing the problem page, because UpdateButtons enables the contents
// button by whether a document is held.
bool BrowserHelpViewer::Load(const QString &file)
{
    const QStringList folders =
        folders_ ? *folders_ : HelpSearchFolders(QCoreApplication::applicationDirPath());
    const QString path = FindHelpFile(file, folders);
    const QFileInfo info(path);
    // FindHelpFile returns a name with a folder unchecked, so a non-empty path may still not
    // exist. The searched folders are listed only for a bare name, the case where they were used.
    if (path.isEmpty() || !info.exists()) {
        document_.reset();
        QString where;
        if (path.isEmpty()) {
            where = QStringLiteral("<p>Он ищется в папках:</p><ul>");
            for (const QString &folder : folders)
                where += QStringLiteral("<li>%1</li>").arg(QDir::toNativeSeparators(folder).toHtmlEscaped());
            where += QStringLiteral("</ul>");
        }
        ShowProblem(QStringLiteral("Файл справки %1 не найден.").arg(Quoted(file)), where);
        return false;
    }

    QFile input(path);
    QByteArray bytes;
    QString failure;
    // Tested before opening, so that a folder, a pipe or a device is never opened or read.
    if (!info.isFile())
        failure = QStringLiteral("это не файл");
    else if (!input.open(QIODevice::ReadOnly))
        failure = input.errorString();
    else {
        // One byte past the limit tells an oversized file from one that just fits: a file of
        // 4194304 bytes is parsed, while a larger one yields 4194305 bytes, skips the parser and
        // is reported as an unknown format.
        bytes = input.read(kLargestHelpFile + 1);
        // read() returns an empty array both at the end of a file and on an error; only error()
        // tells them apart.
        if (input.error() != QFileDevice::NoError)
            failure = input.errorString();
    }
    if (!failure.isEmpty()) {
        document_.reset();
        ShowProblem(EnsureFullStop(QStringLiteral("Файл справки %1 не удалось прочитать: %2")
                                     .arg(Quoted(path), failure)));
        return false;
    }
    if (bytes.trimmed().isEmpty()) {
        document_.reset();
        ShowProblem(QStringLiteral("Файл справки %1 пуст.").arg(Quoted(path)));
        return false;
    }
    std::optional<std::vector<HelpTopic>> topics;
    if (bytes.size() <= kLargestHelpFile)
        topics = ParseHelpText(bytes);
    if (!topics) {
        document_.reset();
        ShowProblem(QStringLiteral("Файл %1 — не файл справки Tamvel01: неизвестный формат.").arg(Quoted(path)));
        return false;
    }

    // The same file unchanged keeps the reader's place and history; a new or
    // changed one starts afresh.
    if (!document_ || document_->path != path || document_->bytes != bytes) {
        document_ = Document{path, bytes, std::move(*topics)};
        history_.clear();
        position_ = -1;
    }
    return true;
}

// The first topic wins when several share an id. The pointer is valid until document_ is replaced
// or reset.
const HelpTopic *BrowserHelpViewer::TopicById(const QString &id) const
{
    if (!document_)
        return nullptr;
    for (const HelpTopic &topic : document_->topics) {
        if (topic.id == id)
            return &topic;
    }
    return nullptr;
}

// The topic is looked up before the history changes, so an unknown id never becomes an entry; it
// leads to a problem page, which clears the history.
void BrowserHelpViewer::Navigate(const QString &id, bool addToHistory)
{
    const HelpTopic *topic = TopicById(id);
    if (!topic) {
        if (document_)
            ShowProblem(QStringLiteral("В файле справки %1 нет раздела %2.").arg(Quoted(document_->path), Quoted(id)),
                        QStringLiteral("<p><a href=\"topic:%1\">Содержание</a></p>")
                            .arg(document_->topics.front().id.toHtmlEscaped()));
        return;
    }
    if (addToHistory) {
        // Drops the entries ahead of the current one, as a web browser does. With a, b, c and the
        // reader at b (position 1), opening d leaves a, b, d at position 2. From position -1 the
        // list is emptied first.
        history_.resize(size_t(position_ + 1));
        history_.push_back(id);
        position_ = int(history_.size()) - 1;
    }
    Render(*topic);
}

void BrowserHelpViewer::Step(int delta)
{
    // The keyboard shortcuts reach this even when the buttons are disabled, so the range is
    // checked here too.
    const int target = position_ + delta;
    if (!problem_.isEmpty() || target < 0 || target >= int(history_.size()))
        return;
    const HelpTopic *topic = TopicById(history_[size_t(target)]);
    if (!topic)
        return;
    position_ = target;
    Render(*topic);
}

void BrowserHelpViewer::LinkClicked(const QUrl &url)
{
    // For "topic:abc#part" the path is "abc" and the fragment "part". Scrolling comes after
    // Navigate, which replaces the page, and is skipped when the topic was missing.
    if (url.scheme() == QLatin1String("topic")) {
        Navigate(url.path(), true);
        if (problem_.isEmpty() && url.hasFragment())
            window_->browser->scrollToAnchor(url.fragment());
    } else if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        // A bare "#part" moves within the current page and adds no history entry.
        window_->browser->scrollToAnchor(url.fragment());
    }
    // Links that lead out of the help file are not followed.
}

// The caller sets position_ first, since UpdateButtons reads it; problem_ is cleared before that
// call for the same reason.
void BrowserHelpViewer::Render(const HelpTopic &topic)
{
    HelpWindow &window = OpenWindow();
    problem_.clear();
    window.browser->setHtml(topic.html);
    window.setWindowTitle(topic.title.isEmpty() ? kViewerTitle : kViewerTitle + QStringLiteral(" — ") + topic.title);
    UpdateButtons();
}

// `text` is escaped here, but `detailsHtml` goes in as it stands, so callers escape what they put
// into it. Clearing the history leaves the contents button or link as the way on.
void BrowserHelpViewer::ShowProblem(const QString &text, const QString &detailsHtml)
{
    HelpWindow &window = OpenWindow();
    problem_ = text;
    history_.clear();
    position_ = -1;
    window.browser->setHtml(QStringLiteral("<h1>Справка недоступна</h1><p>%1</p>%2")
                                .arg(text.toHtmlEscaped(), detailsHtml));
    window.setWindowTitle(kViewerTitle);
    UpdateButtons();
}

void BrowserHelpViewer::UpdateButtons()
{
    window_->contentsButton->setEnabled(document_.has_value());
    // At position 0 of three entries, back is off and forward is on.
    window_->backButton->setEnabled(problem_.isEmpty() && position_ > 0);
    window_->forwardButton->setEnabled(problem_.isEmpty() && position_ + 1 < int(history_.size()));
}

HelpWindow &BrowserHelpViewer::OpenWindow()
{
    // The connections are made once per window, so a repeated request does not double them. Using
    // the window as context ends them with it, and the lambdas holding `this` go too.
    if (!window_) {
        window_ = new HelpWindow;
        HelpWindow *window = window_;
        QObject::connect(window->contentsButton, &QPushButton::clicked, window, [this] {
            if (document_)
                Navigate(document_->topics.front().id, true);
        });
        QObject::connect(window->backButton, &QPushButton::clicked, window, [this] { Step(-1); });
        QObject::connect(window->forwardButton, &QPushButton::clicked, window, [this] { Step(1); });
        QObject::connect(window->browser, &QTextBrowser::anchorClicked, window,
                         [this](const QUrl &url) { LinkClicked(url); });
        QObject::connect(new QShortcut(QKeySequence::Back, window), &QShortcut::activated, window,
                         [this] { Step(-1); });
        QObject::connect(new QShortcut(QKeySequence::Forward, window), &QShortcut::activated, window,
                         [this] { Step(1); });
        // Closing only hides the window, as it is not set to delete itself on close; the page and
        // history are there at the next request.
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), window), &QShortcut::activated,
                         window, &QWidget::close);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return *window_;
}

} // namespace tamvel
