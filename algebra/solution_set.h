// The answer to an inequality as a set of numbers, and what the sketch of
// its solving shows: the points on the number line, filled or hollow, the
// sign on each interval between them, the way the parabola's branches point.
#pragma once

#include "number.h"
#include "school.h"

#include <optional>
#include <vector>

namespace tamvel::algebra {

// One end of an interval: a number, or an infinity when `value` is empty
// (−∞ as the left end, +∞ as the right one), which is never included.
struct IntervalEnd {
    std::optional<Surd> value;
    bool included = false;

    friend bool operator==(const IntervalEnd &, const IntervalEnd &) = default;
};

// The numbers between two ends; the set {a} of one number has both ends a,
// included.
struct Interval {
    IntervalEnd from;
    IntervalEnd to;

    bool IsPoint() const { return from.value && to.value && *from.value == *to.value; }
    friend bool operator==(const Interval &, const Interval &) = default;
};

// A union of intervals in increasing order, no two of them overlapping or
// touching, so each set has one way of being written: (−∞; 1) ∪ (1; +∞) is
// two intervals, and [1; 2] ∪ (2; 3) is always written [1; 3).
struct SolutionSet {
    std::vector<Interval> intervals;

    bool IsEmpty() const { return intervals.empty(); }
    bool IsEverything() const;
    bool Contains(const Surd &x) const;

    friend bool operator==(const SolutionSet &, const SolutionSet &) = default;
};

// How the sketch is drawn.
enum class SketchMethod {
    Parabola,  // y = ax² + bx + c, a ≠ 0, and the axis Ox
    Intervals, // the method of intervals: the signs of a product or a quotient
    Line,      // a linear inequality: one point, the answer on one side of it
    Number,    // no x left: true for every x or for none
};

// A point marked on the number line.
struct MarkedPoint {
    Surd x;
    bool filled = false;   // in the answer; otherwise drawn hollow
    bool excluded = false; // a denominator is zero there: hollow even for ≥ and ≤
    int multiplicity = 1;  // how many times it is a zero, counting the factors' powers

    friend bool operator==(const MarkedPoint &, const MarkedPoint &) = default;
};

// What an inequality brought to f(x) ∨ 0 looks like on the number line.
struct InequalitySketch {
    SketchMethod method = SketchMethod::Number;
    Relation relation = Relation::Greater; // the sign of f(x) ∨ 0, never Equal
    std::vector<MarkedPoint> points;       // in increasing order
    // The sign of f (−1, 0 or 1) left of the first point, between each two
    // points, and right of the last: one more than the points. 0 only when f
    // is zero everywhere (SketchMethod::Number).
    std::vector<int> signs;
    int branches = 0; // SketchMethod::Parabola: 1 up, −1 down
    SolutionSet answer;

    friend bool operator==(const InequalitySketch &, const InequalitySketch &) = default;
};

} // namespace tamvel::algebra
