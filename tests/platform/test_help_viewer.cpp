// The help viewer with the real help file: lookup, topics, links, history,
// and the problems it reports in its own window.
#include "window_test.h"

#include "application.h"
#include "controls.h"
#include "help_viewer.h"
#include "oUravn_.h"
#include "resch_nepoln_.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <set>

// GoogleTest finds this by the namespace of QString, which is the global one. Inside the unnamed
// namespace below it would not be found, and failures would print the text in a form hard to read.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using tamvel::BrowserHelpViewer;
using tamvel::HelpTopic;

// The folder of the built program, where the build puts the help file.
const QString kProgramDir = QStringLiteral(TAMVEL_PROGRAM_DIR);
// A bare name, so the viewer has to look for it in the folders it was given.
const QString kHelpFile = QStringLiteral("TAMVEL.HLP");

// If the file cannot be opened the result is empty. Such a text has no signature, so the test that
// parses it stops at its first check.
QByteArray RealHelpText()
{
    QFile file(QDir(kProgramDir).filePath(kHelpFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// ASSERT leaves this function but not the test that called it. The file is closed on return, so
// the bytes are there when the viewer reads them.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Where a link with this target lies in the browser, scrolled into view.
std::optional<QPoint> LinkPoint(QTextBrowser *browser, const QString &href)
{
    // A fragment is a run of text in one format, so a link is found by its format and not by its
    // words. The target must match exactly, with the part after # included.
    QTextDocument *document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // The middle of the link, so that a click cannot fall just beside its edge: a fragment
            // at 40 with 10 characters gives 45.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            // The order matters. cursorRect counts from the visible part of the page, so it must
            // be asked after scrolling; a point taken before would lie elsewhere once the page has
            // moved.
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            return browser->cursorRect(cursor).center();
        }
    }
    // No such link on the page shown; ClickLink turns this into a failure that names the target.
    return std::nullopt;
}

class HelpViewerTest : public WindowTest {
protected:
    // GoogleTest makes a new fixture for each test, so the viewer starts without pages or history
    // from another test.
    BrowserHelpViewer viewer{QStringList{kProgramDir}};

    // Needs a page asked for beforehand: the window is used here without a check for null.
    QString Shown() const { return viewer.Window()->browser->toPlainText(); }

    void ClickLink(const QString &href)
    {
        const auto point = LinkPoint(viewer.Window()->browser, href);
        ASSERT_TRUE(point) << "no link to " << href.toStdString();
        // The click goes to the viewport, the inner widget that gets the mouse events of a
        // scrolling Qt view, and the point from LinkPoint is measured in it.
        QTest::mouseClick(viewer.Window()->browser->viewport(), Qt::LeftButton, Qt::NoModifier, *point);
    }
};

TEST_F(HelpViewerTest, BareNameFindsTheFileBesideTheProgramAndContextOneExplainsEquations)
{
    viewer.ShowContext(kHelpFile, 1);
    ASSERT_NE(viewer.Window(), nullptr);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_TRUE(viewer.Problem().isEmpty()) << viewer.Problem().toStdString();
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));
    for (const char *text : {"ax² + bx + c = 0", "D = b² − 4ac", "D₁ = D/4 = (p/2)² − q", "D₁ = D/4 = k² − ac",
                             "Виета", "не имеет действительных корней"})
        EXPECT_TRUE(Shown().contains(QString::fromUtf8(text))) << text;
    // The viewer speaks through its own window; a message box here would mean that help had
    // interrupted the program.
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(HelpViewerTest, KeywordF1ExplainsTheReducedEquationWindow)
{
    // The second spelling shows that the case of a keyword does not count. It also asks for a
    // topic that is already open, which must stay open.
    for (const QString &keyword : {QStringLiteral("F1"), QStringLiteral("f1")}) {
        viewer.ShowKeyword(kHelpFile, keyword);
        EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("reduced-window"));
        for (const char *text : {"счет", "считаем еще?", "выход", "Enter", "Ну что-нибудь внесите!",
                                 "ITs SOLUTION!", "NO SOLUTION! НЕТ РЕШЕНИЙ!"})
            EXPECT_TRUE(Shown().contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(HelpViewerTest, LinksBackForwardAndContents)
{
    viewer.ShowContext(kHelpFile, 1);
    tamvel::HelpWindow *window = viewer.Window();
    // The first page has nothing before or after it.
    EXPECT_FALSE(window->backButton->isEnabled());
    EXPECT_FALSE(window->forwardButton->isEnabled());

    ClickLink(QStringLiteral("topic:reduced-window"));
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("reduced-window"));
    EXPECT_TRUE(window->backButton->isEnabled());

    // Going back moves within the history and keeps the page ahead, so Forward can return to it
    // and then has nothing further to offer.
    QTest::mouseClick(window->backButton, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));
    EXPECT_TRUE(window->forwardButton->isEnabled());
    QTest::mouseClick(window->forwardButton, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("reduced-window"));
    EXPECT_FALSE(window->forwardButton->isEnabled());

    // The contents open as one more page of the history. The later steps rely on this: Back from
    // the equations must land here.
    QTest::mouseClick(window->contentsButton, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("contents"));
    ClickLink(QStringLiteral("topic:equations#vieta"));
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));
    // Opening the right topic is not enough; a page left at its top would mean that the part after
    // # was ignored.
    EXPECT_GT(window->browser->verticalScrollBar()->value(), 0);

    // A new topic after going back drops the pages ahead.
    QTest::mouseClick(window->backButton, Qt::LeftButton);
    // The history was equations, reduced-window, contents, equations, and Back stopped at
    // contents. The new topic takes the place of the last equations, so Forward has nowhere to go.
    ClickLink(QStringLiteral("topic:selection"));
    EXPECT_FALSE(window->forwardButton->isEnabled());
    // Qt matches shortcuts against the active window, so Alt+Left could be lost if it came
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("contents"));
}

TEST_F(HelpViewerTest, TheMemoryTopicIsReachedFromContextOneAndFromTheContents)
{
    // In the second round the memory topic is still open. ShowContext first leads back to the
    // equations, and the button then opens the contents, so the link is found on another page than
    // in the first round.
    for (const bool fromContents : {false, true}) {
        SCOPED_TRACE(fromContents ? "from the contents" : "from context 1");
        viewer.ShowContext(kHelpFile, 1);
        if (fromContents)
            QTest::mouseClick(viewer.Window()->contentsButton, Qt::LeftButton);
        ClickLink(QStringLiteral("topic:memory"));
        EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("memory"));
        // What a first save needs, where the file belongs, and reading it back.
        for (const char *text : {"уже существующий", "File not found.", "touch ~/data.txt", "не в папке программы",
                                 "заменяет", "«посмотрим результаты?»", "«файл записи»", "«поиск»", "«печать»"})
            EXPECT_TRUE(Shown().contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(HelpViewerTest, AskingAgainKeepsTheSameTopicWhereTheReaderIs)
{
    viewer.ShowContext(kHelpFile, 1);
    QScrollBar *scroll = viewer.Window()->browser->verticalScrollBar();
    // If the page fitted into the window the place would be 0 before and after, and the test would
    // prove nothing.
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum() / 2);
    const int place = scroll->value();

    // Loading the topic anew would jump to its top. The disabled Back button below shows that the
    // repeated request added no page to the history.
    viewer.ShowContext(kHelpFile, 1);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));
    EXPECT_EQ(scroll->value(), place);
    EXPECT_FALSE(viewer.Window()->backButton->isEnabled());

    // Closed by the reader and asked again: the same page comes back.
    viewer.Window()->close();
    viewer.ShowContext(kHelpFile, 1);
    EXPECT_TRUE(viewer.Window()->isVisible());
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));

    // From another topic the request leads back, and Back returns there.
    viewer.ShowKeyword(kHelpFile, QStringLiteral("F1"));
    // This time another topic lies between, so the request counts as a new page and Back has
    // somewhere to return to.
    viewer.ShowContext(kHelpFile, 1);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("equations"));
    QTest::mouseClick(viewer.Window()->backButton, Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("reduced-window"));
}

TEST_F(HelpViewerTest, ProblemsAreReportedInTheViewersOwnWindow)
{
    struct Row {
        const char *name;
        const char *fileName; // as the program names it
        // No value and an empty value differ: the first leaves the folder without the file, the
        // second makes a file of 0 bytes.
        std::optional<QByteArray> contents; // nothing: no such file
        // Makes a folder under the name of the help file. The name is then found but cannot be
        // read, which needs other words than a missing file.
        bool directory;
        const char *word;
    };
    // The row with the Windows file gives its length, 8, because its bytes contain zeros and would
    // otherwise end at the first one.
    const Row rows[] = {
        {"missing", "TAMVEL.HLP", std::nullopt, false, "не найден"},
        {"missing with a folder", "/nonexistent/TAMVEL.HLP", std::nullopt, false, "не найден"},
        {"empty", "TAMVEL.HLP", QByteArray(), false, "пуст"},
        {"blank lines only", "TAMVEL.HLP", QByteArray("\n \n\t\n"), false, "пуст"},
        {"Windows help file", "TAMVEL.HLP", QByteArray("?_\x03\x00\x10\x01\x00\x00", 8), false,
         "неизвестный формат"},
        {"HTML without the signature", "TAMVEL.HLP",
         QByteArray("<html><body><topic context=\"1\">x</topic></body></html>"), false, "неизвестный формат"},
        {"signature without topics", "TAMVEL.HLP", QByteArray("<!-- TAMVEL-HLP 1 -->\n<p>nothing</p>"),
         false, "неизвестный формат"},
        {"not UTF-8", "TAMVEL.HLP", QByteArray("<!-- TAMVEL-HLP 1 -->\n<topic>\xcf\xf0\xe8</topic>"), false,
         "неизвестный формат"},
        {"a folder of that name", "TAMVEL.HLP", std::nullopt, true, "не удалось прочитать"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so a file left by one row cannot answer for the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (row.contents)
            WriteFile(folder.filePath(kHelpFile), *row.contents);
        if (row.directory) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(kHelpFile));
        }
        // Just the temporary folder is searched; with the program's folder in the list the bare
        // name would find the good file.
        BrowserHelpViewer local{QStringList{folder.path()}};
        // A good file first, so a stale topic would show.
        local.ShowContext(QDir(kProgramDir).filePath(kHelpFile), 1);
        ASSERT_EQ(local.CurrentTopicId(), QStringLiteral("equations"));

        // The equations were on screen a moment ago. After the problem neither their id nor a way
        // back to them may remain, and without a readable file there are no contents to offer.
        local.ShowContext(QString::fromUtf8(row.fileName), 1);
        EXPECT_TRUE(local.Window()->isVisible());
        EXPECT_TRUE(local.CurrentTopicId().isEmpty());
        EXPECT_TRUE(local.Problem().contains(QString::fromUtf8(row.word))) << local.Problem().toStdString();
        EXPECT_TRUE(local.Window()->browser->toPlainText().contains(QString::fromUtf8(row.word)));
        EXPECT_FALSE(local.Window()->backButton->isEnabled());
        EXPECT_FALSE(local.Window()->contentsButton->isEnabled());
        // Asking by keyword must report the same problem as asking by number.
        local.ShowKeyword(QString::fromUtf8(row.fileName), QStringLiteral("F1"));
        EXPECT_TRUE(local.Problem().contains(QString::fromUtf8(row.word)));
    }
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(HelpViewerTest, AFileThatAppearsLaterIsShown)
{
    QTemporaryDir folder;
    BrowserHelpViewer local{QStringList{folder.path()}};
    local.ShowContext(kHelpFile, 1);
    EXPECT_TRUE(local.Problem().contains(QStringLiteral("не найден")));
    // The viewer and the request stay the same and just the file is new, so a viewer that
    // remembered the earlier failure would still report it.
    WriteFile(folder.filePath(kHelpFile), RealHelpText());
    local.ShowContext(kHelpFile, 1);
    EXPECT_TRUE(local.Problem().isEmpty());
    EXPECT_EQ(local.CurrentTopicId(), QStringLiteral("equations"));
}

TEST_F(HelpViewerTest, UnknownContextOrKeywordOffersTheContents)
{
    // The file itself is good and merely lacks the section. The contents therefore stay within
    // reach, unlike after a file that cannot be read.
    viewer.ShowContext(kHelpFile, 77);
    EXPECT_TRUE(viewer.Problem().contains(QStringLiteral("нет раздела с номером 77")));
    EXPECT_TRUE(viewer.Window()->contentsButton->isEnabled());
    viewer.ShowKeyword(kHelpFile, QStringLiteral("F2"));
    EXPECT_TRUE(viewer.Problem().contains(QStringLiteral("«F2»")));
    // The page that reports the problem carries a link to the contents itself, besides the button.
    ClickLink(QStringLiteral("topic:contents"));
    EXPECT_EQ(viewer.CurrentTopicId(), QStringLiteral("contents"));
    EXPECT_TRUE(Dialogs().boxes.empty());
}

// The whole way a user goes: HELP in Form9, then F1 in Form2, with the
// program's own viewer; hiding Form9 leaves the help open.
TEST_F(HelpViewerTest, HelpButtonAndKeywordHelpOpenTheViewer)
{
    auto owned = std::make_unique<BrowserHelpViewer>(QStringList{kProgramDir});
    // Taken before the move below, which leaves "owned" empty; the test needs it to look into the
    // viewer it has handed over.
    BrowserHelpViewer *real = owned.get();
    tamvel::SetHelpViewer(std::move(owned));

    ShowWindow(Form9);
    Click(Form9->BitBtn1);
    ASSERT_NE(real->Window(), nullptr);
    EXPECT_EQ(real->CurrentTopicId(), QStringLiteral("equations"));
    EXPECT_TRUE(Form9->isVisible());
    Click(Form9->Button1);
    EXPECT_FALSE(Form9->isVisible());
    EXPECT_TRUE(real->Window()->isVisible());
    // Qt quits when the last window with this attribute closes. Without it an open help window
    // does not keep the program running after its own windows are gone.
    EXPECT_FALSE(real->Window()->testAttribute(Qt::WA_QuitOnClose));

    ShowWindow(Form2);
    // A key goes to the control with the focus, so the focus is set first, to a control whose help
    // is the reduced-window topic.
    tamvel::FocusControl(Form2->Button1);
    Press(Qt::Key_F1);
    EXPECT_EQ(real->CurrentTopicId(), QStringLiteral("reduced-window"));
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST(HelpFile, EveryLinkLeadsToATopicAndPlace)
{
    const auto topics = tamvel::ParseHelpText(RealHelpText());
    ASSERT_TRUE(topics);
    // Ids and places are gathered from the whole file before the links are checked, because a link
    // may lead to a topic further down.
    std::set<QString> ids;
    std::map<QString, QStringList> places;
    // The pattern contains a bracket followed by a quote, which would end a plain raw string;
    // hence the "re" around it. It finds a place if "name" comes first in the tag.
    static const QRegularExpression place(QStringLiteral(R"re(<a\s+name="([^"]+)")re"));
    for (const HelpTopic &topic : *topics) {
        // insert reports false for an id already seen, so two topics with one id fail here.
        EXPECT_TRUE(ids.insert(topic.id).second) << "two topics " << topic.id.toStdString();
        for (const auto &match : place.globalMatch(topic.html))
            places[topic.id] << match.captured(1);
    }
    EXPECT_EQ(topics->front().id, QStringLiteral("contents"));
    static const QRegularExpression link(QStringLiteral(R"re(href="([^"]*)")re"));
    for (const HelpTopic &topic : *topics) {
        for (const auto &match : link.globalMatch(topic.html)) {
            const QUrl url(match.captured(1));
            SCOPED_TRACE(topic.id.toStdString() + " -> " + match.captured(1).toStdString());
            // "topic:equations#vieta" gives the scheme "topic", the path "equations" and the
            // fragment "vieta". A link with just "#vieta" has no scheme and means a place in its
            // own topic.
            const QString target = url.scheme() == QLatin1String("topic") ? url.path() : topic.id;
            // Other schemes, such as http, are refused: the help has to work from its one file.
            EXPECT_TRUE(url.scheme() == QLatin1String("topic") || url.scheme().isEmpty());
            EXPECT_TRUE(ids.count(target));
            if (url.hasFragment()) {
                // A topic without places gets an empty list here, so a link to a place in it
                // fails.
                EXPECT_TRUE(places[target].contains(url.fragment()));
            }
        }
    }
}

TEST(HelpFormat, Parsing)
{
    // The text starts with a byte order mark and blanks, and its signature comment contains a
    // sample topic. That sample must not be read: it would make three topics instead of two.
    const auto topics = tamvel::ParseHelpText(
        "\xEF\xBB\xBF\n  <!-- TAMVEL-HLP 1\n e.g. <topic id=\"example\" context=\"1\">x</topic>\n-->\n"
        "<topic title=\"A &amp; B\" keywords=\" one ;; two words ;\" context=\"5\" id=\"a\"><p>first</p></topic>\n"
        "<TOPIC context=\"zero\">second</TOPIC>\n");
    ASSERT_TRUE(topics);
    ASSERT_EQ(topics->size(), 2u);
    const HelpTopic &first = (*topics)[0];
    EXPECT_EQ(first.id, QStringLiteral("a"));
    EXPECT_EQ(first.context, 5);
    // Split at the semicolons, the parts are " one ", "", " two words " and "". Outer blanks and
    // empty parts go, and the blank inside "two words" stays.
    EXPECT_EQ(first.keywords, (QStringList{QStringLiteral("one"), QStringLiteral("two words")}));
    // The title is decoded into plain text, while the body below keeps its tags for the browser.
    EXPECT_EQ(first.title, QStringLiteral("A & B"));
    EXPECT_EQ(first.html, QStringLiteral("<p>first</p>"));
    const HelpTopic &second = (*topics)[1];
    // Without an id a topic is named by its place in the file, counted from 1. The capital letters
    // of its tag make no difference.
    EXPECT_EQ(second.id, QStringLiteral("topic-2"));
    // "zero" is not a number, and the topic is still read, with 0 for its context.
    EXPECT_EQ(second.context, 0);
    EXPECT_EQ(second.html, QStringLiteral("second"));

    // The signature is there but the one topic lies inside a comment. The result is then no value
    // at all, not an empty list.
    EXPECT_FALSE(tamvel::ParseHelpText("<!-- TAMVEL-HLP 1 --> <!-- <topic>hidden</topic> -->"));
    EXPECT_FALSE(tamvel::ParseHelpText("<topic>no signature</topic>"));
}

// Where a topic starts and ends, and which attributes count, when the text
// is not as neat as the real file.
TEST(HelpFormat, TopicsInUntidyText)
{
    // In the last row the title runs on to the next quote and becomes "x id=", so no id is left
    // and the topic is named by its number. The comment that never ends does not swallow the
    // closing tag after it.
    struct Row {
        const char *name;
        const char *body; // after the signature
        QStringList ids;  // of the topics read, in order
    } rows[] = {
        {"an unclosed topic ends the reading", R"(<topic id="a">x</topic><topic id="b">y)", {"a"}},
        {"a longer tag name is no topic", R"(<topics id="a">x</topic><topic id="b">y</topic>)", {"b"}},
        {"blanks before the closing bracket", "<topic id=\"a\">x</topic \n>", {"a"}},
        {"a longer closing tag does not close", R"(<topic id="a">x</topics>y</topic>)", {"a"}},
        {"a comment inside a tag is taken out", R"(<topic <!-- note --> id="a">x</topic>)", {"a"}},
        {"a comment that never ends stays as text", R"(<topic id="a"><!-- x</topic>)", {"a"}},
        {"an unquoted value is skipped, later ones read", R"(<topic context=5 id="a">x</topic>)", {"a"}},
        {"a value without its closing quote", R"(<topic title="x id="a">x</topic>)", {"topic-1"}},
    };
    for (const Row &row : rows) {
        // The signature stands here without the number that the real form carries, and the topics
        // are read all the same.
        const auto topics = tamvel::ParseHelpText(QByteArray("<!-- TAMVEL-HLP -->") + row.body);
        QStringList ids;
        // Without topics the list stays empty and the comparison below reports it, instead of
        // using a result that is not there.
        if (topics) {
            for (const HelpTopic &topic : *topics)
                ids << topic.id;
        }
        EXPECT_EQ(ids, row.ids) << row.name;
    }
}

TEST(HelpLookup, FoldersAndNames)
{
    // The second folder lies beside "bin", not inside it: the last part of the path is replaced by
    // share/tamvel01.
    EXPECT_EQ(tamvel::HelpSearchFolders(QStringLiteral("/opt/tamvel/bin")),
              (QStringList{QStringLiteral("/opt/tamvel/bin"), QStringLiteral("/opt/tamvel/share/tamvel01")}));

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString share = root.filePath(QStringLiteral("share/tamvel01"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(share));
    const QStringList folders = tamvel::HelpSearchFolders(bin);

    // The files are added one at a time, so each step shows which rule decides. The test needs a
    // file system that tells tamvel.hlp from TAMVEL.HLP.
    WriteFile(bin + QStringLiteral("/tamvel.hlp"), "x");
    EXPECT_EQ(tamvel::FindHelpFile(kHelpFile, {bin}), bin + QStringLiteral("/tamvel.hlp"));
    WriteFile(share + QStringLiteral("/TAMVEL.HLP"), "x");
    // The first folder holds tamvel.hlp, yet the second wins with the exact name. Searching folder
    // by folder with case ignored would stop too early.
    EXPECT_EQ(tamvel::FindHelpFile(kHelpFile, folders), share + QStringLiteral("/TAMVEL.HLP"))
        << "an exact name in any folder comes before a name in another case";
    // With the exact name in both folders, their order decides.
    WriteFile(bin + QStringLiteral("/TAMVEL.HLP"), "x");
    EXPECT_EQ(tamvel::FindHelpFile(kHelpFile, folders), bin + QStringLiteral("/TAMVEL.HLP"));
    // The name is taken literally: as a pattern it would match the files in both folders.
    EXPECT_TRUE(tamvel::FindHelpFile(QStringLiteral("*.HLP"), folders).isEmpty());
    EXPECT_TRUE(tamvel::FindHelpFile(QStringLiteral("OTHER.HLP"), folders).isEmpty());
    // A name with a full path comes back unchanged and the folders are not searched. No such file
    // was made here, so its absence is left for the reading to report.
    EXPECT_EQ(tamvel::FindHelpFile(QStringLiteral("/elsewhere/TAMVEL.HLP"), folders),
              QStringLiteral("/elsewhere/TAMVEL.HLP"));
}

} // namespace
