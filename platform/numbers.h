// The number rules applied to the windows' fields and labels.
#pragma once

#include <QString>

class QLineEdit;

namespace tamvel {

// The double that a field's current text denotes (see the number rules).
double ParseNumber(const QLineEdit *field);

// A number as a label shows it, with the current decimal separator.
QString FormatFixed(double value, int precision, int digits);

} // namespace tamvel
