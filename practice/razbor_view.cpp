// From a typed line or three field texts to everything the window shows,
// through the exact core; the picture gets doubles only after the exact
// offsets are taken.
#include "razbor_view.h"

#include "abridged.h"
#include "equation_graph.h"
#include "expr.h"
#include "inequality.h"
#include "plain_text.h"
#include "problem_kinds.h"
#include "reader.h"
#include "working.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

namespace tamvel::practice {

namespace algebra = tamvel::algebra;

namespace {

// Labels in the picture longer than this show a decimal instead; roots
// 10¹⁶ and 10¹⁶ + 1 still tell themselves apart.
constexpr qsizetype kLongestExactLabel = 17;

QString Utf8(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString Plain(const algebra::Expr &e) { return Utf8(algebra::PlainText(e)); }

// A number short enough for a label: exact when it is a short rational,
// else about three significant digits, with a power of ten for the very
// large, as a pupil reads a root off a graph.
QString ShortNumber(const algebra::Surd &value)
{
    const QString exact = Plain(algebra::Num(value));
    if (value.IsRational() && exact.size() <= kLongestExactLabel)
        return exact;
    const QString approximate = Plain(algebra::Num(algebra::Approximate(value)));
    if (approximate.size() <= kLongestExactLabel)
        return QStringLiteral("≈ ") + approximate;
    const double number = value.ToDouble();
    if (!std::isfinite(number))
        return QStringLiteral("…");
    const int exponent = int(std::floor(std::log10(std::abs(number))));
    QString mantissa = QString::number(number / std::pow(10.0, exponent), 'f', 2);
    mantissa.replace(u'.', u',').replace(u'-', QChar(0x2212));
    const QString power = Utf8(algebra::SuperscriptCharacters(QString::number(exponent)
                                                                  .replace(u'-', QChar(0x2212))
                                                                  .toStdString()));
    return QStringLiteral("≈ %1·10%2").arg(mantissa, power);
}

QString Assignment(const QString &name, const QString &value)
{
    return value.startsWith(u'≈') ? name + u' ' + value : name + QStringLiteral(" = ") + value;
}

const QString kTooBig = QStringLiteral("Числа слишком велики или слишком малы, чтобы нарисовать график.");

// A root as the picture marks it: where, and its value for the label.
struct Mark {
    double x;
    QString value;
};

// Every root of the answer in increasing order, those under a root under
// a root among them, labelled approximately.
std::vector<Mark> Marks(const algebra::Roots &roots)
{
    std::vector<std::variant<algebra::Surd, algebra::NestedRoot>> all(roots.values.begin(), roots.values.end());
    all.insert(all.end(), roots.nested.begin(), roots.nested.end());
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
        return std::visit([](const auto &x, const auto &y) { return algebra::CompareExactly(x, y) < 0; }, a, b);
    });
    std::vector<Mark> marks;
    for (const auto &root : all) {
        if (const auto *surd = std::get_if<algebra::Surd>(&root))
            marks.push_back({surd->ToDouble(), ShortNumber(*surd)});
        else
            marks.push_back({std::get<algebra::NestedRoot>(root).ToDouble(),
                             QStringLiteral("≈ ") +
                                 Plain(algebra::Num(algebra::Approximate(std::get<algebra::NestedRoot>(root))))});
    }
    return marks;
}

// «x = 3» for one root, «x₁ = −2», «x₂ = 3», … for several.
QStringList RootLabels(const std::vector<Mark> &marks)
{
    QStringList labels;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QString name = marks.size() == 1
                                 ? QStringLiteral("x")
                                 : QStringLiteral("x") + Utf8(algebra::SubscriptCharacters(std::to_string(i + 1)));
        labels << Assignment(name, marks[i].value);
    }
    return labels;
}

// y = ax² + bx + c: a parabola around its vertex, a line through its root,
// or a constant.
ParabolaPicture QuadraticPicture(const algebra::Rational &a, const algebra::Rational &b, const algebra::Rational &c,
                                 const algebra::Roots &roots)
{
    ParabolaPicture picture;
    Curve &curve = picture.curve;
    const std::vector<algebra::Surd> &values = roots.values;
    const bool listed = roots.kind == algebra::Roots::Kind::Listed;
    if (a != 0) {
        const algebra::Rational x0 = -b / (2 * a);
        const algebra::Rational y0 = c - b * b / (4 * a);
        curve.centre = algebra::Surd(x0).ToDouble();
        curve.a = algebra::Surd(a).ToDouble();
        curve.level = algebra::Surd(y0).ToDouble();
        picture.axisLabel = Assignment(QStringLiteral("x"), ShortNumber(x0));
        const QString x0Text = ShortNumber(x0), y0Text = ShortNumber(y0);
        picture.vertexLabel = x0Text.startsWith(u'≈') || y0Text.startsWith(u'≈')
                                  ? QStringLiteral("вершина")
                                  : QStringLiteral("(%1; %2)").arg(x0Text, y0Text);
        if (listed) {
            for (const algebra::Surd &root : values)
                curve.rootOffsets.push_back((root - algebra::Surd(x0)).ToDouble());
        }
    } else if (b != 0) {
        // A line through its root.
        curve.centre = listed && !values.empty() ? values.front().ToDouble() : 0;
        curve.slope = algebra::Surd(b).ToDouble();
        if (listed && !values.empty())
            curve.rootOffsets.push_back(0);
    } else {
        curve.level = algebra::Surd(c).ToDouble();
    }
    if (listed)
        picture.rootLabels = RootLabels(Marks(roots));
    if (!FrameFor(curve))
        picture.note = kTooBig;
    return picture;
}

std::vector<double> Doubles(const algebra::Poly &p)
{
    std::vector<double> values;
    for (const algebra::Rational &k : p.Coefficients())
        values.push_back(k.get_d());
    return values;
}

// y = L − R of any other equation: its roots, its excluded points (holes
// and asymptotes) and its turning points.
ParabolaPicture QuotientPicture(const algebra::ReadEquationSides &sides, const algebra::Roots &roots)
{
    ParabolaPicture picture;
    const std::optional<algebra::EquationGraph> graph = algebra::GraphOf(sides);
    if (!graph) {
        picture.note = kTooBig;
        return picture;
    }
    Curve &curve = picture.curve;
    curve.numerator = Doubles(graph->numerator);
    curve.denominator = Doubles(graph->denominator);
    if (curve.numerator.empty())
        curve.numerator = {0};
    if (roots.kind == algebra::Roots::Kind::Listed) {
        const std::vector<Mark> marks = Marks(roots);
        for (const Mark &mark : marks)
            curve.rootOffsets.push_back(mark.x);
        picture.rootLabels = RootLabels(marks);
    }
    for (const algebra::ExcludedPoint &point : graph->excluded) {
        curve.gaps.push_back({point.at.x, point.pole, point.limit});
        // A point known only approximately shows its first digits, trailed off.
        const QString value = point.at.exact ? ShortNumber(*point.at.exact)
                                             : Plain(algebra::Num(algebra::Approximate(algebra::Rational(point.at.x))))
                                                   + QStringLiteral("…");
        picture.gapLabels << (value.startsWith(u'≈') ? QStringLiteral("x ≠ ") + value.mid(2) + QStringLiteral("…")
                                                     : QStringLiteral("x ≠ ") + value);
    }
    curve.turningOffsets = graph->turningPoints;
    if (!FrameFor(curve))
        picture.note = kTooBig;
    return picture;
}

// The zeros of a fraction typed alone, for its graph: those of the
// numerator in lowest terms where the fraction as typed has a value.
algebra::Roots FractionZeros(const algebra::ReadEquationSides &sides)
{
    algebra::Roots zeros;
    const std::optional<algebra::EquationGraph> graph = algebra::GraphOf(sides);
    if (!graph)
        return zeros;
    for (const algebra::RealZero &zero : algebra::RealZeros(graph->numerator)) {
        if (zero.exact && !algebra::MakesDenominatorZero(sides, *zero.exact))
            zeros.values.push_back(*zero.exact);
    }
    if (!zeros.values.empty())
        zeros.kind = algebra::Roots::Kind::Listed;
    return zeros;
}

// Where an end of an answer interval stands among the sketch's points: −1
// for −∞, the number of points for +∞.
int SlotOf(const algebra::IntervalEnd &end, const std::vector<algebra::MarkedPoint> &points, bool left)
{
    if (!end.value)
        return left ? -1 : int(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].x == *end.value)
            return int(i);
    }
    throw std::logic_error("an end of the answer is not a point of the sketch");
}

// The textbook's sketch of an inequality: its points labelled as the roots
// of an equation are, the parabola or the signs, and the answer.
ParabolaPicture SketchPicture(const algebra::InequalitySketch &inequality)
{
    ParabolaPicture picture;
    NumberLineSketch &sketch = picture.sketch.emplace();
    for (const algebra::MarkedPoint &point : inequality.points)
        sketch.points.push_back({ShortNumber(point.x), point.filled});
    switch (inequality.method) {
    case algebra::SketchMethod::Parabola:
        sketch.branches = inequality.branches;
        break;
    case algebra::SketchMethod::Intervals:
    case algebra::SketchMethod::Line:
        sketch.signs = inequality.signs;
        break;
    case algebra::SketchMethod::Number:
        break;
    }
    for (const algebra::Interval &interval : inequality.answer.intervals)
        sketch.answer.push_back({SlotOf(interval.from, inequality.points, true),
                                 SlotOf(interval.to, inequality.points, false)});
    return picture;
}

// ax² + bx + c = 0 as a pupil types it, so that the line reads back as the
// same standard form: "3/4x² − 1,5x + 2 = 0".
QString StandardLine(const algebra::Working &working)
{
    QString line;
    const auto term = [&line](const algebra::Coefficient &k, const QString &power) {
        const int sign = sgn(k.value);
        if (sign == 0)
            return;
        if (line.isEmpty())
            line = sign < 0 ? QStringLiteral("−") : QString();
        else
            line += sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ");
        const algebra::Coefficient size{abs(k.value), k.form};
        if (size.value != 1 || power.isEmpty())
            line += Utf8(algebra::FormatNumber(size));
        line += power;
    };
    term(working.a, QStringLiteral("x²"));
    term(working.b, QStringLiteral("x"));
    term(working.c, QString());
    return (line.isEmpty() ? QStringLiteral("0") : line) + QStringLiteral(" = 0");
}

QStringList FieldTexts(const algebra::Working &working)
{
    QStringList texts;
    for (const algebra::Coefficient *k : {&working.a, &working.b, &working.c})
        texts << (k->value == 0 ? QString() : Utf8(algebra::FormatNumber(*k)));
    return texts;
}

algebra::Expr EquationOf(const algebra::Working &working)
{
    return algebra::Eq(algebra::Polynomial(working.a, working.b, working.c), algebra::Digits("0"));
}

RazborView Blank()
{
    RazborView view;
    view.blank = true;
    const algebra::Expr x = algebra::Sym("x");
    view.equation = algebra::LayOut(algebra::Eq(
        algebra::Add(algebra::Juxt(algebra::Sym("a"), algebra::Square(x)), algebra::Juxt(algebra::Sym("b"), x),
                     algebra::Sym("c")),
        algebra::Digits("0")));
    algebra::Line invitation;
    const auto words = [&](const char *text) { invitation.pieces.push_back({false, text, {}}); };
    const auto formula = [&](algebra::Expr e) { invitation.pieces.push_back({true, {}, algebra::LayOut(e)}); };
    words("Введите уравнение в строку вверху так, как его пишут в тетради, например ");
    formula(algebra::Eq(algebra::Juxt(x, algebra::Paren(algebra::Add(x, algebra::Digits("4")))), algebra::Digits("12")));
    words(", или коэффициенты ");
    formula(algebra::Sym("a"));
    words(", ");
    formula(algebra::Sym("b"));
    words(" и ");
    formula(algebra::Sym("c"));
    words(" — здесь появится решение уравнения по шагам, как в тетради. Пустое поле коэффициента считается "
          "нулём; подходят целые числа, десятичные дроби (0,25) и обыкновенные (3/4).");
    view.steps.push_back(std::move(invitation));
    view.picture.note = QStringLiteral("Здесь появится график: парабола y = ax² + bx + c или, для другого "
                                       "уравнения, график разности его левой и правой частей.");
    view.fields = QStringList{QString(), QString(), QString()};
    return view;
}

// Everything but the picture and the other way in, from a working whose
// first step is the equation `equation`, shown above the working.
// An inequality's, a trinomial's or a fraction's answer line is its working's
// last step; an equation's is made of its roots.
void Describe(RazborView &view, const algebra::Expr &equation, algebra::Working working, bool answerIsLastStep = false)
{
    const algebra::Expr shown = algebra::Abridged(equation);
    view.equation = algebra::LayOut(shown);
    view.equationTitle = Plain(shown);
    for (std::size_t i = 0; i < working.steps.size(); ++i) {
        if (i > 0 || working.steps[i].kind != algebra::StepKind::Equation)
            view.steps.push_back(algebra::LayOut(algebra::Abridged(working.steps[i])));
    }
    view.equationFormula = equation;
    view.equationText = Plain(equation);
    view.workingText = Utf8(algebra::PlainText(working));
    view.answer = answerIsLastStep && !working.steps.empty() ? Utf8(algebra::PlainText(working.steps.back()))
                                                            : Utf8(algebra::AnswerText(working.roots));
    view.working = std::move(working);
}

} // namespace

RazborView ViewOf(const QString &a, const QString &b, const QString &c, const std::function<bool()> &cancelled)
{
    if (a.trimmed().isEmpty() && b.trimmed().isEmpty() && c.trimmed().isEmpty()) {
        RazborView view = Blank();
        view.fields.clear();
        return view;
    }

    RazborView view;
    algebra::Coefficient coefficients[3];
    const QString texts[3] = {a, b, c};
    const char *const names[3] = {"Коэффициент a", "Коэффициент b", "Коэффициент c"};
    try {
        for (int i = 0; i < 3; ++i) {
            // An empty field is a term the pupil left out.
            const QByteArray text = texts[i].trimmed().isEmpty() ? QByteArray("0") : texts[i].toUtf8();
            coefficients[i] = algebra::ReadNumber(std::string_view(text.constData(), std::size_t(text.size())), names[i]);
        }
    } catch (const algebra::InputError &error) {
        view.problem = QString::fromUtf8(error.what());
        return view;
    }

    if (cancelled && cancelled())
        return view;
    algebra::Working working = algebra::Solve(coefficients[0], coefficients[1], coefficients[2]);
    if (cancelled && cancelled())
        return view;
    view.picture = QuadraticPicture(coefficients[0].value, coefficients[1].value, coefficients[2].value, working.roots);
    view.line = StandardLine(working);
    const algebra::Expr equation = EquationOf(working);
    Describe(view, equation, std::move(working));
    return view;
}

RazborView ViewOfEquation(const QString &text, const std::function<bool()> &cancelled)
{
    if (text.trimmed().isEmpty())
        return Blank();
    RazborView view;
    const QByteArray utf8 = text.toUtf8();
    algebra::SolvedEquation solved;
    try {
        solved = algebra::SolveLine(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    } catch (const algebra::SchoolInputError &error) {
        view.problem = QString::fromUtf8(error.what());
        view.problemPosition = error.position();
        return view;
    } catch (const algebra::InputError &error) {
        view.problem = QString::fromUtf8(error.what());
        return view;
    }
    if (cancelled && cancelled())
        return view;
    const algebra::ReadEquationSides &sides = *solved.sides;
    const bool equation = sides.line.relation == algebra::Relation::Equal;
    if (solved.working.inequality)
        view.heading = QStringLiteral("Разбор неравенства");
    else if (!equation)
        view.heading = sides.difference ? QStringLiteral("Разложение на множители") : QStringLiteral("Сокращение дроби");
    if (solved.working.inequality) {
        view.picture = SketchPicture(*solved.working.inequality);
    } else if (!equation && !sides.difference) {
        view.picture = QuotientPicture(sides, FractionZeros(sides));
    } else if (sides.difference && sides.difference->Degree() <= 2) {
        const algebra::Poly &p = *sides.difference;
        view.picture = QuadraticPicture(p.At(2), p.At(1), p.At(0), solved.working.roots);
    } else {
        view.picture = QuotientPicture(sides, solved.working.roots);
    }
    if (cancelled && cancelled())
        return view;
    // In standard form as typed, the line is what the fields would make.
    const algebra::Expr typed = algebra::Typeset(sides.line);
    if (typed == EquationOf(solved.working))
        view.fields = FieldTexts(solved.working);
    Describe(view, typed, std::move(solved.working), !equation);
    return view;
}

RazborPage PageOf(const RazborView &view)
{
    if (view.working.steps.empty())
        return {view.equation, view.steps};
    RazborPage page{algebra::LayOut(view.equationFormula), {}};
    const std::vector<algebra::Step> &steps = view.working.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0 || steps[i].kind != algebra::StepKind::Equation)
            page.steps.push_back(algebra::LayOut(steps[i]));
    }
    return page;
}

} // namespace tamvel::practice
