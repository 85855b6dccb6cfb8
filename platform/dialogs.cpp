// The real modal boxes and dialogs, and the scripted stand-in for tests.
#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

namespace tamvel {

namespace {

std::unique_ptr<Dialogs> &Slot()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<RealDialogs>();
    return dialogs;
}

void RunBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Long texts wrap at half the screen's width, as the users know it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        box.setStyleSheet(QStringLiteral("QLabel{max-width: %1px;}")
                              .arg(screen->availableGeometry().width() / 2));
    }
    box.exec();
}

} // namespace

Dialogs &CurrentDialogs() { return *Slot(); }

std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs)
{
    std::swap(Slot(), dialogs);
    return dialogs;
}

void RealDialogs::ErrorBox(const QString &caption, const QString &text)
{
    RunBox(QMessageBox::Critical, caption, text);
}

void RealDialogs::ShowMessage(const QString &caption, const QString &text)
{
    RunBox(QMessageBox::NoIcon, caption, text);
}

void RealDialogs::InformationDlg(const QString &text)
{
    RunBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

std::optional<QString> RealDialogs::SaveFileName(QWidget *parent, const QString &proposed,
                                                 const QString &filter)
{
    // No overwrite question: the chosen file is meant to be replaced.
    const QString name = QFileDialog::getSaveFileName(parent, QString(), proposed, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> RealDialogs::OpenFileName(QWidget *parent, const QString &proposed,
                                                 const QString &filter)
{
    // The file need not exist for the dialog; opening it reports what is wrong.
    QFileDialog dialog(parent, QString(), proposed, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

bool RealDialogs::PrintDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList texts;
    for (const Box &box : boxes)
        texts << box.text;
    return texts;
}

void ScriptedDialogs::Record(Box box)
{
    boxes.push_back(box);
    if (onBox)
        onBox(boxes.back());
}

std::optional<QString> ScriptedDialogs::NextFileAnswer()
{
    if (fileAnswers.empty())
        return std::nullopt;
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

void ScriptedDialogs::ErrorBox(const QString &caption, const QString &text)
{
    Record({QStringLiteral("error"), caption, text});
}

void ScriptedDialogs::ShowMessage(const QString &caption, const QString &text)
{
    Record({QStringLiteral("message"), caption, text});
}

void ScriptedDialogs::InformationDlg(const QString &text)
{
    Record({QStringLiteral("information"), QStringLiteral("Information"), text});
}

std::optional<QString> ScriptedDialogs::SaveFileName(QWidget *, const QString &proposed,
                                                     const QString &filter)
{
    Record({QStringLiteral("save"), filter, proposed});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::OpenFileName(QWidget *, const QString &proposed,
                                                     const QString &filter)
{
    Record({QStringLiteral("open"), filter, proposed});
    return NextFileAnswer();
}

bool ScriptedDialogs::PrintDialog(QWidget *, QPrinter &)
{
    Record({QStringLiteral("print"), QString(), QString()});
    if (printAnswers.empty())
        return false;
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
}

void ShowMessage(const QString &text) { CurrentDialogs().ShowMessage(Application->Title, text); }

void MessageDlgInformation(const QString &text) { CurrentDialogs().InformationDlg(text); }

} // namespace tamvel
