// The reduced-equation selection window's handlers and its selection routine.
#include "podbor_nepoln_.h"

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "glob_perem_.h"
#include "numbers.h"
#include "quadratic.h"

#include <QLabel>

using namespace tamvel;

// Finds a reduced quadratic from its two roots. Button2Click reads both fields, FitReduced derives
// the coefficients and writes them with the roots to glob_perem_, and the handler then fills its
// labels from those globals. Button3Click puts the window back for another pair.
TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    // Has to come first because it creates the controls that the later lines style and connect.
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 429, 361);
    setWindowIcon(QIcon(QStringLiteral(":/icons/select.png")));
    SetColor(this, clMoneyGreen);
    SetColor(GroupBox1, clCream);
    SetFont(this, QStringLiteral("MS Sans Serif"), 16, true);
    FinishDesign(this);
    PlaceExponent(Label1, Label2);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm4::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm4::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm4::Button3Click));
    OnKeyPress(Edit1, [this](char32_t &key) { KeyPress1(key); });
    OnKeyPress(Edit2, [this](char32_t &key) { KeyPress2(key); });
}

void FitReduced(double x1, double x2)
{
    const ReducedEquation fit = ReducedFromRoots(x1, x2);
    // Stored as 0 although the real leading coefficient is 1. Roots 2 and 3 give b = −5, c = 6 and
    // D = 2.5² − 6 = 0.25.
    glob_perem_::a = 0;
    glob_perem_::b = fit.p;
    glob_perem_::c = fit.q;
    glob_perem_::D = fit.D;
    glob_perem_::x1 = x1;
    glob_perem_::x2 = x2;
}

void TForm4::Button2Click()
{
    // One empty field is enough to reset both, and nothing is stored. A field holding only spaces
    // is not empty and goes on to ParseNumber.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        ShowMessage(QStringLiteral("Ну что-нибудь внесите!"));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0"));
        return;
    }
    const double x1 = ParseNumber(Edit1);
    const double x2 = ParseNumber(Edit2);
    FitReduced(x1, x2);
    SetCaption(Label8, FormatFixed(glob_perem_::b, 4, 4));
    SetCaption(Label9, FormatFixed(glob_perem_::c, 4, 4));
    SetCaption(Label5, FormatFixed(glob_perem_::D, 4, 4));
    // Button2 stays visible, so another pair can be fitted straight away; Button3Click replaces
    // this caption.
    Button2->setText(QStringLiteral("ПОДОБРАЛ!"));
    FocusControl(Button3);
}

void TForm4::Button3Click()
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    SetCaption(Label8, QStringLiteral("результат"));
    SetCaption(Label9, QStringLiteral("результат"));
    SetCaption(Label5, QStringLiteral("Дискриминант"));
    FocusControl(Button2);
    Button2->setText(QStringLiteral("счет!"));
}

void TForm4::Button1Click() { close(); }

void TForm4::KeyPress1(char32_t &key) { FilterNumericKey(Edit1, key, Edit2); }

void TForm4::KeyPress2(char32_t &key) { FilterNumericKey(Edit2, key, Button2); }
