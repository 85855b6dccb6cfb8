// The working laid out as the window «Разбор уравнения» prints it.
#include "working_document.h"

#include "layout.h"

namespace tamvel::office {

namespace {

const Format kHeading{.points = 14, .bold = true, .spaceAfter = 6};
const Format kEquation{.points = 16, .spaceAfter = 6};
const Format kStep{.points = 12, .spaceBefore = 2, .spaceAfter = 2};
const Format kAnswer{.points = 12, .bold = true, .spaceBefore = 2, .spaceAfter = 2};
const Format kPicture{.points = 12, .spaceBefore = 10};

} // namespace

Document WorkingDocument(const algebra::Working &working, const std::string &heading, const std::string &title,
                         std::optional<Picture> graph)
{
    Document document;
    document.title = title;
    Paragraph top{kHeading, {}};
    top.Words(heading);
    document.blocks.emplace_back(std::move(top));
    for (const algebra::Step &step : working.steps) {
        // Only the equation as typed stands out; a kind's working may write
        // an equation step of its own further down.
        const Format &format = &step == &working.steps.front() && step.kind == algebra::StepKind::Equation ? kEquation
                               : step.kind == algebra::StepKind::Answer ? kAnswer
                                                                       : kStep;
        Paragraph paragraph{format, {}};
        paragraph.Append(algebra::LayOut(step));
        document.blocks.emplace_back(std::move(paragraph));
    }
    if (graph) {
        Paragraph picture{kPicture, {}};
        picture.Image(std::move(*graph));
        document.blocks.emplace_back(std::move(picture));
    }
    return document;
}

} // namespace tamvel::office
