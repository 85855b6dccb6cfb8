// The reduced-equation window's handlers and its solving routine.
#include "resch_nepoln_.h"

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "glob_perem_.h"
#include "numbers.h"
#include "quadratic.h"

using namespace tamvel;

// Solves a reduced quadratic typed as p and q. Button2Click passes them to SolveReduced, which
// announces the verdict and leaves the outcome in glob_perem_, from where the handler fills the
// labels. Button2 is hidden after a run until Button3Click resets the window, which Button1Click
// also does before closing.
TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 365, 294);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form2.png")));
    SetColor(this, clCream);
    SetFont(this, QStringLiteral("MS Sans Serif"), 16, true);
    // The casts give the braced list one element type whatever class each label has.
    for (QWidget *label : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                           static_cast<QWidget *>(Label3)})
        SetFont(label, QStringLiteral("MS Sans Serif"), 19, false);
    FinishDesign(this);
    PlaceExponent(Label1, Label9);
    SetHelpKeyword(Button1, QStringLiteral("F1"));

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm2::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm2::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm2::Button3Click));
    OnKeyPress(Edit1, [this](char32_t &key) { KeyPress1(key); });
    OnKeyPress(Edit2, [this](char32_t &key) { KeyPress2(key); });
}

void SolveReduced(double p, double q)
{
    // This D is a quarter of the usual p² − 4q and has the same sign: p = −5, q = 6 gives 0.25
    // rather than 1.
    const double D = ReducedDiscriminant(p, q);
    glob_perem_::D = D;
    glob_perem_::a = 0;
    glob_perem_::b = p;
    glob_perem_::c = q;
    // Zero belongs here too: p = −4, q = 4 gives D = 0 and the double root 2.
    if (D >= 0) {
        // E and C of ЕСТЬ are Latin letters, as the message has always read;
        // the escapes keep the Cyrillic rest apart from them.
        ShowMessage(QStringLiteral("ITs SOLUTION! EC\u0422\u042C \u0420\u0415\u0428\u0415\u041D\u0418\u042F!"));
        const Roots roots = ReducedRoots(p, D);
        glob_perem_::x1 = roots.x1;
        glob_perem_::x2 = roots.x2;
    } else {
        // Goes through the global Form2, so that pointer must be set before SolveReduced meets a
        // negative D, whoever calls it.
        SetCaption(Form2->Label8, FormatFixed(D, 4, 4));
        ShowMessage(QStringLiteral("NO SOLUTION! НЕТ РЕШЕНИЙ!"));
        // Zeros replace the roots of an earlier equation. Button2Click shows them as x1 and x2, so
        // it is the negative D that tells them from real zero roots.
        glob_perem_::x1 = 0;
        glob_perem_::x2 = 0;
    }
}

void TForm2::Button2Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage(QStringLiteral("Ну что-нибудь внесите!"));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0"));
        return;
    }
    const double p = ParseNumber(Edit1);
    const double q = ParseNumber(Edit2);
    SolveReduced(p, q);
    SetCaption(Label6, FormatFixed(glob_perem_::x1, 4, 4));
    SetCaption(Label7, FormatFixed(glob_perem_::x2, 4, 4));
    SetCaption(Label8, FormatFixed(glob_perem_::D, 4, 4));
    Button2->hide();
    FocusControl(Button3);
}

void TForm2::Button3Click()
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    SetCaption(Label8, QStringLiteral("Дискриминант"));
    SetCaption(Label6, QStringLiteral("результат"));
    SetCaption(Label7, QStringLiteral("результат"));
    Button2->show();
    FocusControl(Edit1);
}

void TForm2::Button1Click()
{
    // Resetting first leaves cleared fields and a visible Button2 for the next time the window is
    // shown.
    Button3Click();
    close();
}

void TForm2::KeyPress1(char32_t &key) { FilterNumericKey(Edit1, key, Edit2); }

void TForm2::KeyPress2(char32_t &key) { FilterNumericKey(Edit2, key, Button2); }
