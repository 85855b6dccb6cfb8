// The complete-equation window's handlers and its solving routine.
#include "resch_poln_.h"

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "glob_perem_.h"
#include "numbers.h"
#include "quadratic.h"

#include <QLabel>

using namespace tamvel;

// Solves a complete quadratic typed as a, b and c. Button2Click parses the fields and calls
// SolveComplete, which works out D, announces the verdict and saves the outcome through
// StoreResult; the handler then fills the labels from glob_perem_. Button3Click clears the window
// and brings back Button2, which a run hides.
TForm3 *Form3 = nullptr;

namespace {

// Writes all six globals together, so that coefficients and roots belong to the same equation. The
// parameters are all doubles, so swapped arguments would compile unnoticed.
void StoreResult(double a, double b, double c, double D, double x1, double x2)
{
    glob_perem_::a = a;
    glob_perem_::b = b;
    glob_perem_::c = c;
    glob_perem_::D = D;
    glob_perem_::x1 = x1;
    glob_perem_::x2 = x2;
}

} // namespace

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 403, 317);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form3.png")));
    SetColor(this, clCream);
    SetFont(this, QStringLiteral("MS Sans Serif"), 16, true);
    FinishDesign(this);
    PlaceExponent(Label1, Label8);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm3::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm3::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm3::Button3Click));
    OnKeyPress(Edit1, [this](char32_t &key) { KeyPress1(key); });
    OnKeyPress(Edit2, [this](char32_t &key) { KeyPress2(key); });
    OnKeyPress(Edit3, [this](char32_t &key) { KeyPress3(key); });
}

void SolveComplete(double a, double b, double c)
{
    const double D = CompleteDiscriminant(a, b, c);
    // The equation and its D are still kept, with zeros for roots: a = 1, b = 2, c = 5 gives D = 4
    // − 20 = −16.
    if (D < 0) {
        ShowMessage(QStringLiteral("NO SOLUTION! Нет решений!"));
        StoreResult(a, b, c, D, 0, 0);
        return;
    }
    ShowMessage(QStringLiteral("ITs SOLUTION! Есть решения!"));
    // Must come before CompleteRoots, since the quadratic formula divides by 2a. With a = 0, D is
    // b² and never negative, so such input gets both messages: 0, 3, 5 gives D = 9.
    if (a == 0) {
        ShowMessage(QStringLiteral("NO SOLUTION! Это неполное уравнение!"));
        StoreResult(a, b, c, D, 0, 0);
        return;
    }
    // Both roots are stored as doubles before CurrentResult is touched, so a
    // root that overflows leaves it as it was.
    const Roots roots = CompleteRoots(a, b, D);
    StoreResult(a, b, c, D, roots.x1, roots.x2);
}

void TForm3::Button2Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
        ShowMessage(QStringLiteral("Ну что-нибудь внесите!"));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0"));
        Edit3->setText(QStringLiteral("0"));
        return;
    }
    const double a = ParseNumber(Edit1);
    const double b = ParseNumber(Edit2);
    const double c = ParseNumber(Edit3);
    SolveComplete(a, b, c);
    // SolveComplete returns nothing, so the values come from the globals; after a refusal or a
    // negative D both roots show as 0.
    SetCaption(Label5, FormatFixed(glob_perem_::D, 4, 4));
    SetCaption(Label9, FormatFixed(glob_perem_::x1, 4, 4));
    SetCaption(Label10, FormatFixed(glob_perem_::x2, 4, 4));
    Button2->hide();
    FocusControl(Button3);
}

void TForm3::Button3Click()
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    SetCaption(Label5, QStringLiteral("Дискриминант"));
    SetCaption(Label9, QStringLiteral("результат"));
    SetCaption(Label10, QStringLiteral("результат"));
    Button2->show();
    // Edit1 holds a, so entry starts again from the leading coefficient.
    FocusControl(Edit1);
}

void TForm3::Button1Click() { close(); }

void TForm3::KeyPress1(char32_t &key) { FilterNumericKey(Edit1, key, Edit2); }

void TForm3::KeyPress2(char32_t &key) { FilterNumericKey(Edit2, key, Edit3); }

void TForm3::KeyPress3(char32_t &key) { FilterNumericKey(Edit3, key, Button2); }
