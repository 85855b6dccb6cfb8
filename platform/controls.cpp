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

namespace tamvel {

namespace {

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
        const QString text = keyEvent->text();
        // Keys that type nothing keep their ordinary effect; Tab is navigation.
        if (text.isEmpty() || keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
            return false;
        const QList<uint> typed = text.toUcs4();
        if (typed.size() == 1 && typed.front() != U'\r') {
            char32_t key = typed.front();
            const char32_t original = key;
            Run(key);
            if (key == original)
                return false; // let the field insert it (or erase, for Backspace)
            if (key != 0)
                field_->insert(QString::fromUcs4(&key, 1));
            return true;
        }
        // Enter, and several characters at once (an input method, a tool
        // typing text): each goes through the rule in turn.
        for (const uint codePoint : typed) {
            char32_t key = codePoint;
            Run(key);
            if (key == U'\b')
                field_->backspace();
            else if (key != 0 && key != U'\r')
                field_->insert(QString::fromUcs4(&key, 1));
        }
        return true;
    }

private:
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
