// The TAMVEL.HLP help-file format (HTML topics marked with context numbers
// and keywords; the file's header comment describes it) and where a help file
// is found. The file comes from disk and may hold anything, so reading it is
// kept apart from the viewer's window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tamvel {

struct HelpTopic {
    QString id;     // for links "topic:<id>"; made up from the position when absent
    int context = 0; // 0: the topic has no context number
    QStringList keywords;
    QString title;
    QString html;
};

// A help file is a few dozen kilobytes; anything far larger is not one, and
// reading it whole (a device, a disk image) would stall the program.
constexpr qsizetype kLargestHelpFile = 4 * 1024 * 1024;

// The topics of a help file, in file order; nothing when the text is not in
// the format (no signature, invalid UTF-8, or no topic at all). Takes time in
// proportion to the size of `bytes`, whatever they hold.
std::optional<std::vector<HelpTopic>> ParseHelpText(const QByteArray &bytes);

// The first topic with this context number, or with this keyword (letter
// case aside); null when there is none.
const HelpTopic *TopicWithContext(const std::vector<HelpTopic> &topics, int context);
const HelpTopic *TopicWithKeyword(const std::vector<HelpTopic> &topics, const QString &keyword);

// Where a bare help-file name is looked for when the program lives in
// `programDir`: beside the program, then in the installed data folder.
QStringList HelpSearchFolders(const QString &programDir);

// A name with a folder is used as it is; a bare name is the first file of
// that name in `folders` (an exact match first, then one that differs only in
// case). Empty when a bare name is found nowhere.
QString FindHelpFile(const QString &file, const QStringList &folders);

} // namespace tamvel
