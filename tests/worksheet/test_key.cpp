// The key agrees with the working printed under it: the discriminant it names
// is the one the working uses, with the same value, or none when the working
// solves without one; the answer and the decimals are the working's own.
#include "plain_text.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_text.h"
#include "working.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace worksheet;

Task taskOf(std::int64_t a, std::int64_t b, std::int64_t c) { return Task{Kind::Integer, Equation{a, b, c}, {}}; }

TEST(KeyTest, DiscriminantAsTheWorkingNamesIt)
{
    struct Case {
        const char *name;
        Equation equation;
        const char *discriminant;
    } const cases[] = {
        {"even b: the working halves it", {5, 62, 189}, "D₁ = 16"},
        {"even b, negative", {1, 2, 5}, "D₁ = −4"},
        {"odd b: the full discriminant", {2, -7, 3}, "D = 25"},
        {"odd b, no roots", {3, 1, 2}, "D = −23"},
        {"reduced with whole roots: Vieta's theorem, no discriminant", {1, 4, -45}, ""},
        {"incomplete without b", {4, 0, -9}, ""},
        {"incomplete without c", {3, -5, 0}, ""},
    };
    for (const Case &c : cases) {
        const KeyEntry entry = keyEntry(taskOf(c.equation.a, c.equation.b, c.equation.c), true);
        EXPECT_EQ(entry.discriminant, c.discriminant) << c.name;
    }
}

// Over whole sheets of every kind: whatever discriminant the key shows is a
// line of the short working, and a working that computes one is never left
// without it in the key.
TEST(KeyTest, EveryKeyLineComesFromItsWorking)
{
    Settings settings;
    settings.variants = 12;
    settings.tasks = {Kind::NoLinear, Kind::NoConstant, Kind::Reduced,    Kind::Integer,   Kind::Rational,
                      Kind::EvenB,    Kind::DoubleRoot, Kind::NoRealRoots, Kind::Irrational};
    settings.working = true;
    settings.negativeLeading = true;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        settings.seed = seed;
        const Sheet sheet = generateSheet(settings);
        const Key key = buildKey(sheet);
        for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
            for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k) {
                const KeyEntry &entry = key.variants[v][k];
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + taskLabel(v, k) +
                             equationText(sheet.variants[v].tasks[k].equation));
                std::string working;
                for (const std::string &line : entry.working)
                    working += line + '\n';
                const bool computesOne = working.find("D = b²") != std::string::npos ||
                                         working.find("D₁ = k²") != std::string::npos;
                EXPECT_EQ(!entry.discriminant.empty(), computesOne);
                if (!entry.discriminant.empty()) {
                    // "D₁ = 16" is the name and the last value of that line.
                    const std::string name = entry.discriminant.substr(0, entry.discriminant.find(" = "));
                    const std::string value = entry.discriminant.substr(entry.discriminant.find(" = ") + 3);
                    EXPECT_NE(working.find(name + " = "), std::string::npos);
                    EXPECT_NE(working.find(" = " + value + ";"), std::string::npos);
                }
                for (const std::string &decimals : entry.decimals)
                    EXPECT_NE(working.find(decimals), std::string::npos) << decimals;
            }
        }
    }
}

} // namespace
