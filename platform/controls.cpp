// Focus, labels, numeric fields and button keys as the windows expect them.
#include "controls.h"

#include "application.h"
#include "errors.h"
#include "numeric.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <limits>

namespace tamvel {

namespace {

// What a key press types, decided by the key: X11 attaches a control
// character to keys that type nothing (U+007F to Delete, for one), so the
// text alone would take them for typed characters. Backspace, Enter and Esc
// type their control characters; every other key of Qt's special range
// (Delete, arrows, Home, End, F1...) types nothing and keeps its ordinary
// effect; Tab is navigation. A character key types its text, control
// characters included (Ctrl+H is a Backspace, Ctrl+V a character 22).
QList<uint> TypedCharacters(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {};
    case Qt::Key_Backspace:
        return {U'\b'};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {U'\r'};
    case Qt::Key_Escape:
        return {0x1b};
    default:
        break;
    }
    if (event.key() >= Qt::Key_Escape && event.key() != Qt::Key_unknown)
        return {};
    return event.text().toUcs4();
}

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit *field, KeyPressHandler handler)
        : QObject(field), field_(field), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != field_ || event->type() != QEvent::KeyPress)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QList<uint> typed = TypedCharacters(*keyEvent);
        if (typed.isEmpty())
            return false; // the key's ordinary effect
        if (typed.size() == 1 && typed.front() != U'\r') {
            char32_t key = typed.front();
            const char32_t original = key;
            Run(key);
            if (key == original && (key != U'\b' || keyEvent->key() == Qt::Key_Backspace))
                return false; // let the field insert it, or erase for Backspace
            Apply(key);
            return true;
        }
        // Enter, and several characters at once (an input method, a tool
        // typing text): each goes through the rule in turn.
        for (const uint codePoint : typed) {
            char32_t key = codePoint;
            Run(key);
            Apply(key);
        }
        return true;
    }

private:
    // What the field does with a character the rule let through: Backspace
    // (whichever key typed it) erases before the caret, Enter changes nothing.
    void Apply(char32_t key)
    {
        if (key == U'\b')
            field_->backspace();
        else if (key != 0 && key != U'\r')
            field_->insert(QString::fromUcs4(&key, 1));
    }

    void Run(char32_t &key)
    {
        bool finished = false;
        Application->Guard([&] {
            handler_(key);
            finished = true;
        });
        if (!finished)
            key = 0; // the error ended the handler; the character is dropped
    }

    QLineEdit *field_;
    KeyPressHandler handler_;
};

class EnterClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const auto modifiers =
            keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((keyEvent->key() != Qt::Key_Return && keyEvent->key() != Qt::Key_Enter) ||
            modifiers != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled() || keyEvent->isAutoRepeat())
            return button != nullptr;
        button->click();
        return true;
    }
};

class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject *parent, QString keyword) : QObject(parent), keyword_(std::move(keyword)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
            return false;
        Application->Guard([&] { Application->HelpKeyword(keyword_); });
        return true;
    }

private:
    QString keyword_;
};

} // namespace

void FocusControl(QWidget *control)
{
    if (!control->isVisible() || !control->isEnabled())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    control->setFocus(Qt::TabFocusReason);
}

void SetCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    if (!label->wordWrap())
        label->adjustSize();
}

void PlaceWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight)
{
    window->resize(outerWidth - 8, outerHeight - 27);
    window->move(left, top);
}

void MakeSecondary(QWidget *window)
{
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void FinishDesign(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->wordWrap() && label->pixmap().isNull())
            label->adjustSize();
    }
    // An edit field takes text of any length; Qt's default would cut a
    // pasted number silently at 32 767 characters.
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    EnterPressesButtons(window);
}

void PlaceExponent(const QLabel *equation, QLabel *exponent)
{
    // The exponent stands over the blanks that follow the (Latin) x.
    const QString text = equation->text();
    const QString before = text.left(text.indexOf(QStringLiteral("x  ")) + 1);
    exponent->move(equation->x() + equation->fontMetrics().horizontalAdvance(before) + 1, exponent->y());
}

void SetColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString InstalledFace(const QString &family)
{
    // Asking for a face that is not installed makes fontconfig search for a
    // fallback on every new font; resolving the substitution once is cheaper.
    static QHash<QString, QString> resolved;
    auto found = resolved.constFind(family);
    if (found != resolved.cend())
        return *found;
    QString face = family;
    if (!QFontDatabase::hasFamily(family)) {
        for (const QString &substitute : QFont::substitutes(family)) {
            if (QFontDatabase::hasFamily(substitute)) {
                face = substitute;
                break;
            }
        }
    }
    resolved.insert(family, face);
    return face;
}

void SetFont(QWidget *widget, const QString &family, int pixelHeight, bool bold)
{
    QFont font(InstalledFace(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    widget->setFont(font);
}

void OnKeyPress(QLineEdit *field, KeyPressHandler handler)
{
    field->installEventFilter(new KeyPressFilter(field, std::move(handler)));
}

void FilterNumericKey(QLineEdit *field, char32_t &key, QWidget *enterTarget)
{
    const QByteArray text = field->text().toUtf8();
    switch (FilterNumericKey(key, std::string_view(text.constData(), size_t(text.size())),
                             DecimalSeparator())) {
    case KeyAction::Pass:
        break;
    case KeyAction::Cancel:
        key = 0;
        break;
    case KeyAction::MoveFocus:
        FocusControl(enterTarget);
        break;
    }
}

void EnterPressesButtons(QWidget *window)
{
    auto *filter = new EnterClickFilter(window);
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        button->installEventFilter(filter);
}

void SetHelpKeyword(QWidget *control, const QString &keyword)
{
    control->installEventFilter(new HelpKeyFilter(control, keyword));
}

} // namespace tamvel
