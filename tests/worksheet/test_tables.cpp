// The tables of task kinds and of settings. A kind's row is told apart from
// the others by its names, and what its generator makes passes its own proof
// and no proof of a kind it excludes; a setting's row reads back what it
// writes, its default lies within its limits, and --help names it.
#include "setting_table.h"
#include "sheet_generator.h"
#include "sheet_proof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace worksheet {
namespace {

// Walks the table once and sends each row through the lookup functions both ways, so a row that is
// misplaced or shares a name or title with another fails under its own name.
TEST(KindTable, NamesAndTitlesAreDistinctAndReadBack)
{
    std::set<std::string_view> names, titles;
    for (const KindRow &row : kKindTable) {
        // insert().second is false when the name is already in the set, so a duplicate is reported
        // at the second row that uses it.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(titles.insert(row.title).second) << row.title;
        // A word of the command line: --tasks splits at commas, and a space
        // would need quoting.
        EXPECT_FALSE(row.name.empty());
        EXPECT_EQ(row.name.find_first_of(", "), std::string_view::npos) << row.name;
        EXPECT_EQ(kindFromName(row.name), row.kind);
        EXPECT_EQ(kindName(row.kind), row.name);
        EXPECT_EQ(kindTitle(row.kind), row.title);
        // Compares addresses, not contents: kindRow must hand back the table's own element, so a
        // reference to an equal copy would fail.
        EXPECT_EQ(&kindRow(row.kind), &row);
        // Drawn either as ax² + bx + c = 0 or as text, never half of each.
        if (row.text) {
            EXPECT_FALSE(row.pickShape || row.drawEquation || row.proven) << row.name;
            EXPECT_FALSE(row.text->forms.empty()) << row.name;
        } else {
            EXPECT_TRUE(row.pickShape && row.drawEquation && row.proven) << row.name;
        }
    }
    // The set drops repeats, so this counts distinct kinds: a kind missing from kAllKinds makes it
    // smaller than the table.
    EXPECT_EQ(std::set<Kind>(kAllKinds.begin(), kAllKinds.end()).size(), kKindTable.size());
}

// --help lists the kinds in one column of titles, on lines of a terminal.
TEST(KindTable, HelpListsEveryKindInAColumn)
{
    const std::string help = kindHelp();
    std::size_t column = 0, lines = 0;
    // Each step lands just after the next newline, and the loop ends when that is help.size(). The
    // text must therefore end in a newline; without one, npos + 1 wraps to 0 and the walk starts
    // over.
    for (std::size_t at = 0; at < help.size(); at = help.find('\n', at) + 1, ++lines) {
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // The line number doubles as the row index, so the help must keep the table's order.
        const KindRow &row = kKindTable[lines];
        ASSERT_EQ(line.substr(0, 2 + row.name.size()), "  " + std::string(row.name));
        const std::size_t title = line.find(row.title);
        ASSERT_NE(title, std::string::npos) << line;
        // Two spaces of indent, the name and at least two spaces of gap: after a four-letter name
        // the title starts at offset 8 or later.
        EXPECT_GE(title, 2 + row.name.size() + 2) << line;
        // Zero means no column is known yet: the first line stores its own offset and so equals
        // itself, and later lines are held to that value. Offsets are in bytes, so names must stay
        // one byte per character for the column to look straight.
        EXPECT_EQ(title, column == 0 ? column = title : column) << line;
        EXPECT_LE(titleLength(line), 80u) << line;
    }
    EXPECT_EQ(lines, kKindTable.size());
}

// Kinds no equation can be two of at once: each passes its own proof only.
const Kind kExclusive[] = {Kind::NoLinear, Kind::NoConstant, Kind::Reduced,   Kind::Rational,
                           Kind::DoubleRoot, Kind::NoRealRoots, Kind::Irrational};

TEST(KindTable, EachKindPassesItsOwnProofAndNoExcludedOne)
{
    struct Case {
        const char *name;
        IntRange roots;
        IntRange leading;
        bool negative;
    };
    const Case cases[] = {
        {"the defaults", {-10, 10}, {1, 5}, false},
        {"negative a", {-10, 10}, {1, 9}, true},
        {"roots above zero", {2, 30}, {1, 16}, false},
        {"roots below zero", {-30, -2}, {1, 4}, true},
    };
    for (const Case &c : cases) {
        // Five seeds for each of the four cases, at eight variants a sheet, so a proof that fails
        // only on some draws has 160 chances per kind to show it.
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Settings s;
            s.variants = 8;
            s.tasks.clear();
            // One task of each kind that has a proof of its own; rows drawn as text carry none, as
            // the first test requires.
            for (const KindRow &row : kKindTable)
                if (!row.text)
                    s.tasks.push_back(row.kind);
            s.roots = c.roots;
            s.leading = c.leading;
            s.negativeLeading = c.negative;
            s.seed = seed;
            const Sheet sheet = generateSheet(s);
            for (const Variant &variant : sheet.variants)
                for (const Task &task : variant.tasks) {
                    const Equation &e = task.equation;
                    EXPECT_TRUE(provenOfKind(e, task.kind, s.roots)) << c.name << ": " << kindName(task.kind);
                    // Kinds outside kExclusive may share an equation with another kind, so they
                    // are held to their own proof only.
                    if (std::find(std::begin(kExclusive), std::end(kExclusive), task.kind) == std::end(kExclusive))
                        continue;
                    for (Kind other : kExclusive) {
                        if (other != task.kind) {
                            EXPECT_FALSE(provenOfKind(e, other, s.roots))
                                << c.name << ": " << e.a << ' ' << e.b << ' ' << e.c << " of "
                                << kindName(task.kind) << " passes as " << kindName(other);
                        }
                    }
                }
        }
    }
}

// Integer's equations keep a common factor, which no other kind allows.
TEST(KindTable, AnIntegerTaskIsNoOtherKind)
{
    Settings s;
    s.variants = 10;
    // Two tasks in ten variants give twenty equations. Each is tried against the whole of
    // kAllKinds, text kinds included, so provenOfKind must answer false for those too.
    s.tasks = {Kind::Integer, Kind::Integer};
    const Sheet sheet = generateSheet(s);
    for (const Variant &variant : sheet.variants)
        for (const Task &task : variant.tasks)
            for (Kind other : kAllKinds)
                EXPECT_EQ(provenOfKind(task.equation, other, s.roots), other == Kind::Integer) << kindName(other);
}

// Values far from the defaults, so that a row which drops its field on writing or reading leaves a
// visible difference.
Settings Unusual()
{
    Settings s;
    s.variants = 40;
    // The repeated kind and the order must both survive the round trip.
    s.tasks = {Kind::Irrational, Kind::NoLinear, Kind::Irrational};
    s.roots = {-1000, -3};
    s.leading = {2, 100};
    s.negativeLeading = true;
    // The largest 64-bit value: a reader that went through a signed type could not hold it.
    s.seed = UINT64_MAX;
    s.title = "Вариант «Б», 9 класс";
    s.key = false;
    s.working = true;
    return s;
}

TEST(SettingTable, EachRowReadsBackWhatItWrites)
{
    for (const Settings &s : {Settings{}, Unusual()}) {
        Settings whole;
        for (const SettingRow &row : settingTable()) {
            const std::string text = row.write(s);
            // Fresh defaults for each row, so its text must come back from that row alone, without
            // help from rows read earlier.
            Settings one;
            EXPECT_EQ(row.read(text, one), std::nullopt) << row.key << ": " << text;
            EXPECT_EQ(row.write(one), text) << row.key;
            EXPECT_EQ(row.read(text, whole), std::nullopt) << row.key;
        }
        // In the table's order, which is the store's, the rows give back
        // the very settings.
        EXPECT_EQ(whole, s);
        EXPECT_EQ(validate(whole), std::nullopt);
    }
}

TEST(SettingTable, DefaultsLieWithinTheLimitsAndSwitchesChangeThem)
{
    std::set<std::string_view> keys, options;
    for (const SettingRow &row : settingTable()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_FALSE(row.label.empty()) << row.key;
        EXPECT_LE(row.min, row.max) << row.key;
        EXPECT_EQ(&settingByKey(row.key), &row);
        if (row.check) {
            EXPECT_EQ(row.check(Settings{}), std::nullopt) << row.key;
        }
        // Rows without a command-line option skip the checks below; their shared empty string
        // would otherwise count as a duplicate.
        if (row.option.empty())
            continue;
        EXPECT_TRUE(options.insert(row.option).second) << row.option;
        EXPECT_EQ(settingByOption(row.option), &row);
        // No placeholder means a switch, which takes no argument: reading its switchValue must
        // give something other than the default, or the option would do nothing.
        if (row.placeholder.empty()) {
            Settings switched;
            EXPECT_EQ(row.read(row.switchValue, switched), std::nullopt) << row.option;
            EXPECT_NE(row.write(switched), defaultText(row)) << row.option << " changes nothing";
        }
    }
    EXPECT_EQ(settingByOption("--pdf"), nullptr);
    EXPECT_EQ(settingByOption(""), nullptr);
}

TEST(SettingTable, HelpNamesEveryOptionWithItsLimitsAndDefault)
{
    const std::string help = settingHelp(), usage = settingUsage();
    EXPECT_EQ(help.find('{'), std::string::npos) << help;
    for (const SettingRow &row : settingTable()) {
        if (row.option.empty())
            continue;
        std::string option(row.option);
        if (!row.placeholder.empty())
            option += " " + std::string(row.placeholder);
        EXPECT_NE(usage.find("[" + option + "]"), std::string::npos) << option;
        // The two spaces after the option keep a longer option with the same beginning from
        // matching.
        EXPECT_NE(help.find("  " + option + "  "), std::string::npos) << option;
    }
    EXPECT_NE(help.find("  --variants N      число вариантов, от 1 до 40 (по умолчанию 4)\n"), std::string::npos) << help;
    // A default too long for its line moves to the next, indented by 20 spaces to the column where
    // the descriptions start.
    EXPECT_NE(help.find("по умолчанию\n                    no-b,no-c,reduced,rational,even-b,irrational)\n"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("(по умолчанию -10..10)"), std::string::npos);
    EXPECT_NE(help.find("до 200 символов"), std::string::npos);
}

TEST(SettingTable, ASymmetricLeadingRangeAllowsNegativeLeadingCoefficients)
{
    const SettingRow &leading = settingByKey("leading");
    Settings s;
    // The typed minus is U+2212. A symmetric range is stored as magnitudes 1 to 5 plus a flag for
    // the sign, so zero is left out.
    ASSERT_EQ(leading.read("−5..5", s), std::nullopt);
    EXPECT_EQ(s.leading, (IntRange{1, 5}));
    EXPECT_TRUE(s.negativeLeading);
    // Read into the same settings on purpose: a plain range must clear the flag that the previous
    // read set.
    ASSERT_EQ(leading.read("2..3", s), std::nullopt);
    EXPECT_EQ(s.leading, (IntRange{2, 3}));
    EXPECT_FALSE(s.negativeLeading);
    // The ASCII hyphen is read as a minus too, but −3 and 5 are not symmetric, so the read returns
    // a message quoting the text as typed.
    EXPECT_EQ(leading.read("-3..5", s),
              "Старший коэффициент: «-3..5» — диапазон с отрицательными значениями задаётся симметрично, например "
              "−5..5.");
}

} // namespace
} // namespace worksheet
