// How the trainer shows a pupil's line and its verdict, on screen and on
// paper alike, and the page of a whole session for print and PDF.
#pragma once

#include "trainer_session.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <memory>

class QTextDocument;

namespace tamvel::practice {

struct ShownLine {
    QString mark;   // ✓, ✗, !, ? or • while verdicts are held back
    QString text;   // the line as typed
    QString note;   // the message under it, or empty
    QString aside;  // «по вашим значениям» beside a carried line, or empty
    QColor colour;
};

// `shown` false: «Контрольная» not yet handed in, every line neutral.
ShownLine ShowLine(const std::string &line, const algebra::LineVerdict &verdict, bool shown);

inline const QColor kHintColour{0x1f, 0x5f, 0xa8};

// The session on paper: the pupil, class and date, each task with every line
// and its verdict, the hints where they were taken, and the summary.
std::unique_ptr<QTextDocument> TrainerPage(const TrainerSession &session, const QString &pupil,
                                           const QString &className, const QDateTime &date);

} // namespace tamvel::practice
