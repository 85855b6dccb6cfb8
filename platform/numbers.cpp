// Bridges between Qt's UTF-16 texts and the UTF-8 number rules.
#include "numbers.h"

#include "numeric.h"

#include <QLineEdit>

namespace tamvel {

double ParseNumber(const QLineEdit *field)
{
    const QByteArray text = field->text().toUtf8();
    return ParseNumber(std::string_view(text.constData(), size_t(text.size())), DecimalSeparator());
}

QString FormatFixed(double value, int precision, int digits)
{
    const std::string text = FormatFixed(value, precision, digits, DecimalSeparator());
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace tamvel
