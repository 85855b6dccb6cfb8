// An equation selected from its roots, typed into a solving window, gives its
// roots and its discriminant back.
#include "window_test.h"

#include "controls.h"
#include "current_result.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

// The shortest text that reads back as exactly `value`, as a user can type it
// (no exponent).
QString Exact(double value)
{
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

class RoundTripTest : public WindowTest {
protected:
    // Types each text into its field, Enter after the last, then presses the
    // focused compute button with Enter.
    void TypeInto(const std::vector<std::pair<QLineEdit *, QString>> &fields, QPushButton *compute)
    {
        for (const auto &[field, text] : fields) {
            tamvel::FocusControl(field);
            Type(text);
        }
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), compute);
        Press(Qt::Key_Return);
    }
};

struct Roots {
    const char *name;
    const char *x1, *x2;
    bool solvable;
};

const Roots kReduced[] = {
    {"whole roots", "2", "3", true},
    {"negative roots", "-1", "-2", true},
    {"a zero root", "0", "5", true},
    {"fractional roots", "0.5", "-1.5", true},
    {"equal roots", "4", "4", true},
    {"opposite roots", "3", "-3", true},
    {"large whole roots", "123456", "654321", true},
    {"eighths", "7", "-0.125", true},
    // The selection keeps D ≈ −8.3e−19 from its extended square; the solving
    // window reads that same D and finds no real roots.
    {"equal roots a double cannot hold", "0.1", "0.1", false},
};

TEST_F(RoundTripTest, ReducedSelectionSolvedAgain)
{
    for (const Roots &row : kReduced) {
        SCOPED_TRACE(row.name);
        ShowWindow(Form4);
        TypeInto({{Form4->Edit1, QString::fromUtf8(row.x1)}, {Form4->Edit2, QString::fromUtf8(row.x2)}},
                 Form4->Button2);
        const Result selected = Current();

        ShowWindow(Form2);
        TypeInto({{Form2->Edit1, Exact(selected.b)}, {Form2->Edit2, Exact(selected.c)}}, Form2->Button2);
        const Result solved = Current();
        EXPECT_EQ(solved.b, selected.b);
        EXPECT_EQ(solved.c, selected.c);
        EXPECT_EQ(solved.D, selected.D);
        if (row.solvable) {
            EXPECT_EQ(solved.x1, std::max(selected.x1, selected.x2));
            EXPECT_EQ(solved.x2, std::min(selected.x1, selected.x2));
        } else {
            EXPECT_LT(solved.D, 0);
        }
        Form2->Button3Click();
        Form4->Button3Click();
    }
}

struct Equation {
    const char *name;
    const char *x1, *x2, *a;
};

const Equation kComplete[] = {
    {"whole roots", "2", "3", "1"},
    {"negative leading coefficient", "2", "3", "-2"},
    {"negative roots", "-1", "-4", "1"},
    {"opposite roots", "3", "-3", "1"},
    {"equal fractional roots", "0.5", "0.5", "2"},
    {"wide coefficients", "1000", "2000", "1"},
    {"quarter root", "-7", "0.25", "4"},
    {"fractional a below zero", "1.5", "-2.5", "-0.5"},
};

TEST_F(RoundTripTest, CompleteSelectionSolvedAgain)
{
    for (const Equation &row : kComplete) {
        SCOPED_TRACE(row.name);
        ShowWindow(Form5);
        TypeInto({{Form5->Edit1, QString::fromUtf8(row.x1)},
                  {Form5->Edit2, QString::fromUtf8(row.x2)},
                  {Form5->Edit3, QString::fromUtf8(row.a)}},
                 Form5->Button2);
        const Result selected = Current();

        ShowWindow(Form3);
        TypeInto({{Form3->Edit1, Exact(selected.a)}, {Form3->Edit2, Exact(selected.b)}, {Form3->Edit3, Exact(selected.c)}},
                 Form3->Button2);
        const Result solved = Current();
        EXPECT_EQ(solved.a, selected.a);
        EXPECT_EQ(solved.b, selected.b);
        EXPECT_EQ(solved.c, selected.c);
        EXPECT_EQ(solved.D, selected.D);
        // The solving window puts the roots in the order of (−b ∓ √D)/(2a).
        const double low = std::min(selected.x1, selected.x2);
        const double high = std::max(selected.x1, selected.x2);
        EXPECT_EQ(solved.x1, selected.a > 0 ? low : high);
        EXPECT_EQ(solved.x2, selected.a > 0 ? high : low);
        Form3->Button3Click();
        Form5->Button3Click();
    }
}

} // namespace
