// Start-up in its fixed order: application object, then the ten windows.
#include "Tamvel01.h"

#include "Tamvel01_.h"
#include "about_.h"
#include "application.h"
#include "kakVnosit12_.h"
#include "oUravn_.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"
#include "tcht_.h"
#include "zapis.h"

#include <QEvent>
#include <QTimer>

namespace tamvel {

namespace {

// Creates the other windows once the main window has painted for the first
// time: the user sees a complete main window sooner, and nothing can reach
// the other windows before they exist (the menu makes sure of them first).
class AfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                CreateRemainingForms();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void CreateApplication(const QString &programPath)
{
    Application->Initialize(programPath);
    Form1 = new TForm1;
}

void ShowMainWindow()
{
    Form1->installEventFilter(new AfterFirstPaint(Form1));
    Form1->show();
}

void CreateForms()
{
    Form1 = new TForm1;
    CreateRemainingForms();
}

void CreateRemainingForms()
{
    if (Form2)
        return;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form6 = new TForm6;
    Form9 = new TForm9;
    Form10 = new TForm10;
    Form11 = new TForm11;
    Form12 = new TForm12;
}

void DestroyForms()
{
    // Last created first; every global is cleared so nothing dangles.
    delete Form12;
    Form12 = nullptr;
    delete Form11;
    Form11 = nullptr;
    delete Form10;
    Form10 = nullptr;
    delete Form9;
    Form9 = nullptr;
    delete Form6;
    Form6 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace tamvel
