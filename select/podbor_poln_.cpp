// The complete-equation selection window's handlers and its discriminant.
#include "podbor_poln_.h"

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "glob_perem_.h"
#include "numbers.h"
#include "quadratic.h"

#include <QLabel>

using namespace tamvel;

// Builds a complete quadratic from two roots and a chosen leading coefficient. Button2Click checks
// the input, gets b and c from CompleteFromRoots and D from DiscriminantOf, then fills the labels
// and glob_perem_. A successful run hides Button2 until Button3Click resets the window and brings
// it back.
TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 141, 93, 465, 425);
    setWindowIcon(QIcon(QStringLiteral(":/icons/select.png")));
    SetColor(this, clMoneyGreen);
    SetColor(GroupBox1, clCream);
    SetFont(this, QStringLiteral("Arial"), 16, true);
    FinishDesign(this);
    PlaceExponent(Label1, Label2);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm5::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm5::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm5::Button3Click));
    OnKeyPress(Edit1, [this](char32_t &key) { KeyPress1(key); });
    OnKeyPress(Edit2, [this](char32_t &key) { KeyPress2(key); });
    OnKeyPress(Edit3, [this](char32_t &key) { KeyPress3(key); });
}

// Uses the same CompleteDiscriminant that SolveComplete calls in the solving window, so both get D
// by one rule.
double DiscriminantOf(double a, double b, double c) { return CompleteDiscriminant(a, b, c); }

void TForm5::Button2Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
        ShowMessage(QStringLiteral("Ну что-нибудь внесите!"));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0"));
        // The leading coefficient falls back to 1, not 0, because 0 would be refused below on the
        // next click.
        Edit3->setText(QStringLiteral("1"));
        return;
    }
    const double x1 = ParseNumber(Edit1);
    const double x2 = ParseNumber(Edit2);
    const double a = ParseNumber(Edit3);
    // Without an x² term no quadratic can have the two roots. Only the root fields are reset;
    // Edit3 keeps the rejected value for the user to change, and the last stored result stays as
    // it was.
    if (a == 0) {
        // a, N and O are Latin, the rest Cyrillic, as the message has always read.
        ShowMessage(QStringLiteral("a = 0? NO! Так с квадрат. уравн. не бывает! Измени!"));
        SetCaption(Label13, QStringLiteral("невозможно"));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0"));
        return;
    }
    // With roots 1 and 3 and a = 2, b = −2·(1 + 3) = −8 and c = 2·1·3 = 6, so D = 64 − 48 = 16.
    const auto [b, c] = CompleteFromRoots(x1, x2, a);
    // The discriminant can still overflow; it is formed before anything is
    // shown or stored, so a failed selection leaves the last one whole.
    const double D = DiscriminantOf(a, b, c);
    SetCaption(Label9, FormatFixed(a, 6, 2));
    SetCaption(Label10, FormatFixed(b, 6, 2));
    SetCaption(Label11, FormatFixed(c, 6, 2));
    glob_perem_::x1 = x1;
    glob_perem_::x2 = x2;
    glob_perem_::a = a;
    glob_perem_::b = b;
    glob_perem_::c = c;
    glob_perem_::D = D;
    // Focus moves on before Button2 disappears, so Qt does not have to pick a new focus widget
    // when it is hidden.
    FocusControl(Button3);
    Button2->hide();
}

void TForm5::Button3Click()
{
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("1"));
    SetCaption(Label9, QStringLiteral("результат"));
    SetCaption(Label10, QStringLiteral("результат"));
    SetCaption(Label11, QStringLiteral("результат"));
    SetCaption(Label13, QStringLiteral("возможно"));
    FocusControl(Edit1);
    Button2->show();
}

void TForm5::Button1Click() { close(); }

void TForm5::KeyPress1(char32_t &key) { FilterNumericKey(Edit1, key, Button2); }

void TForm5::KeyPress2(char32_t &key) { FilterNumericKey(Edit2, key, Edit3); }

void TForm5::KeyPress3(char32_t &key) { FilterNumericKey(Edit3, key, Button2); }
