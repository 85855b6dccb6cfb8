// Reading office XML back as a reader sees it: the text of each formula in
// order, a fraction as "numerator/denominator", scripts in the plain text's
// characters, the brackets and the root sign drawn. Parsed with Qt's DOM, an
// XML reader of its own, so a malformed part fails here and not silently.
#pragma once

#include "layout.h"

#include <QDomDocument>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace tamvel::office::testing {

// The entries of a ZIP archive by name, read with libzip's consistency
// checks; empty (and a failure recorded) when it is not an archive.
std::map<std::string, std::string> ZipEntries(const std::string &archive);

// The document element of `xml`, or a null element (and a failure
// recorded) when it is not well-formed.
QDomElement Parse(const std::string &xml);

// What a reader sees of an m:oMath (OMML) or a <math> (MathML) element.
std::string OmmlText(const QDomElement &element);
std::string MathMlText(const QDomElement &element);
// The same of a StarMath text whose tokens are set off by blanks.
std::string StarMathText(const std::string &text);

// The plain text of a box as a medium that stacks fractions shows it: the
// brackets only one-line media need left out.
std::string StackedText(const algebra::Box &box);
std::string StackedText(const algebra::Line &line);

// Blanks (also no-break ones) taken out: office media space operators
// themselves.
std::string WithoutBlanks(const std::string &text);

// Every element under `root` in namespace `ns` named `name`, in document order.
std::vector<QDomElement> Elements(const QDomElement &root, const QString &ns, const QString &name);

inline const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
inline const QString kMathNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math");
inline const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
inline const QString kDrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
inline const QString kXlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");

} // namespace tamvel::office::testing
