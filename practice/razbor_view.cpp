// From three field texts to everything the window shows, through the exact
// core; the picture gets doubles only after the exact offsets are taken.
#include "razbor_view.h"

#include "abridged.h"
#include "expr.h"
#include "plain_text.h"
#include "reader.h"
#include "working.h"

#include <cmath>
#include <utility>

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

ParabolaPicture PictureOf(const algebra::Working &working)
{
    ParabolaPicture picture;
    Curve &curve = picture.curve;
    const std::vector<algebra::Surd> &roots = working.roots.values;
    const bool listed = working.roots.kind == algebra::Roots::Kind::Listed;
    if (working.parabola) {
        const algebra::Parabola &p = *working.parabola;
        curve.centre = algebra::Surd(p.x0).ToDouble();
        curve.a = algebra::Surd(p.a).ToDouble();
        curve.level = algebra::Surd(p.y0).ToDouble();
        picture.axisLabel = Assignment(QStringLiteral("x"), ShortNumber(p.x0));
        const QString x0 = ShortNumber(p.x0), y0 = ShortNumber(p.y0);
        picture.vertexLabel = x0.startsWith(u'≈') || y0.startsWith(u'≈')
                                  ? QStringLiteral("вершина")
                                  : QStringLiteral("(%1; %2)").arg(x0, y0);
        if (listed) {
            for (const algebra::Surd &root : roots)
                curve.rootOffsets.push_back((root - algebra::Surd(p.x0)).ToDouble());
        }
    } else if (working.b.value != 0) {
        // A line through its root.
        curve.centre = listed && !roots.empty() ? roots.front().ToDouble() : 0;
        curve.slope = algebra::Surd(working.b.value).ToDouble();
        if (listed && !roots.empty())
            curve.rootOffsets.push_back(0);
    } else {
        curve.level = algebra::Surd(working.c.value).ToDouble();
    }
    if (listed) {
        if (roots.size() == 1) {
            picture.rootLabels << Assignment(QStringLiteral("x"), ShortNumber(roots.front()));
        } else {
            for (std::size_t i = 0; i < roots.size(); ++i)
                picture.rootLabels << Assignment(QStringLiteral("x%1").arg(QChar(u'₁' + int(i))), ShortNumber(roots[i]));
        }
    }
    if (!FrameFor(curve))
        picture.note = QStringLiteral("Числа слишком велики или слишком малы, чтобы нарисовать график.");
    return picture;
}

algebra::Expr EquationOf(const algebra::Working &working)
{
    return algebra::Eq(algebra::Polynomial(working.a, working.b, working.c), algebra::Digits("0"));
}

} // namespace

RazborView ViewOf(const QString &a, const QString &b, const QString &c, const std::function<bool()> &cancelled)
{
    RazborView view;
    if (a.trimmed().isEmpty() && b.trimmed().isEmpty() && c.trimmed().isEmpty()) {
        view.blank = true;
        const algebra::Expr x = algebra::Sym("x");
        view.equation = algebra::LayOut(algebra::Eq(
            algebra::Add(algebra::Juxt(algebra::Sym("a"), algebra::Square(x)), algebra::Juxt(algebra::Sym("b"), x),
                         algebra::Sym("c")),
            algebra::Digits("0")));
        algebra::Line invitation;
        const auto words = [&](const char *text) { invitation.pieces.push_back({false, text, {}}); };
        const auto letter = [&](const char *name) {
            invitation.pieces.push_back({true, {}, algebra::LayOut(algebra::Sym(name))});
        };
        words("Введите коэффициенты ");
        letter("a");
        words(", ");
        letter("b");
        words(" и ");
        letter("c");
        words(" — здесь появится решение уравнения по шагам, как в тетради. Пустое поле считается нулём; "
              "подходят целые числа, десятичные дроби (0,25) и обыкновенные (3/4).");
        view.steps.push_back(std::move(invitation));
        view.picture.note = QStringLiteral("Здесь появится парабола y = ax² + bx + c.");
        return view;
    }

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
    const algebra::Expr equation = EquationOf(working);
    const algebra::Expr shownEquation = algebra::Abridged(equation);
    view.equation = algebra::LayOut(shownEquation);
    view.equationTitle = Plain(shownEquation);
    // The equation stands above the working already.
    for (const algebra::Step &step : working.steps) {
        if (step.kind != algebra::StepKind::Equation)
            view.steps.push_back(algebra::LayOut(algebra::Abridged(step)));
    }
    if (cancelled && cancelled())
        return view;
    view.equationText = Plain(equation);
    view.workingText = Utf8(algebra::PlainText(working));
    view.answer = Utf8(algebra::AnswerText(working.roots));
    view.picture = PictureOf(working);
    view.working = std::move(working);
    return view;
}

RazborPage PageOf(const RazborView &view)
{
    if (view.working.steps.empty())
        return {view.equation, view.steps};
    RazborPage page{algebra::LayOut(EquationOf(view.working)), {}};
    for (const algebra::Step &step : view.working.steps) {
        if (step.kind != algebra::StepKind::Equation)
            page.steps.push_back(algebra::LayOut(step));
    }
    return page;
}

} // namespace tamvel::practice
