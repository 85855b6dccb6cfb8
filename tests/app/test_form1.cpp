// Start-up state and the main window's menu.
#include "window_test.h"

#include "Tamvel01_.h"
#include "about_.h"
#include "kakVnosit12_.h"
#include "oUravn_.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"
#include "tcht_.h"
#include "zapis.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Adds nothing to the base fixture; it gives these tests their own suite name, while the windows
// and Dialogs() come from WindowTest.
class Form1Test : public WindowTest {};

TEST_F(Form1Test, EveryWindowStartsHiddenWithItsCaption)
{
    // Captions are compared exactly as they stand here, abbreviations and spelling included, so a
    // corrected caption in a window must be changed in this table too.
    const std::pair<QWidget *, const char *> windows[] = {
        {Form1, "Form1"},
        {Form2, "B"},
        {Form3, "решение полного уравнения"},
        {Form4, "подбор коефф. неполного квадратного уравнения"},
        {Form5, "подбор коеффициентов полного квадратного уравнения"},
        {Form6, "запись решения и подобранных коефф. в файл"},
        {Form9, "о квадратных уравнениях"},
        {Form10, "о программе"},
        {Form11, "чтение"},
        {Form12, "как работает программа"},
    };
    for (const auto &[window, caption] : windows) {
        EXPECT_FALSE(window->isVisible()) << caption;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(caption));
        // A widget that has a parent still counts as a window if it carries the window flag, so
        // this does not demand parentless forms.
        EXPECT_TRUE(window->isWindow()) << caption;
        // Only the main window ends the program when it closes.
        EXPECT_EQ(window->testAttribute(Qt::WA_QuitOnClose), window == Form1) << caption;
    }
}

TEST_F(Form1Test, DesignedGeometry)
{
    // The designed width and height exceed the expected widget size by 8 and 27, so Form1's 437 by
    // 249 is checked as 429 by 222.
    struct Row {
        QWidget *window;
        int left, top, width, height;
    };
    const Row rows[] = {
        {Form1, 192, 107, 437, 249}, {Form2, 192, 107, 365, 294}, {Form3, 192, 107, 403, 317},
        {Form4, 192, 107, 429, 361}, {Form5, 141, 93, 465, 425},  {Form6, 192, 107, 540, 170},
        {Form9, 192, 107, 260, 257}, {Form10, 192, 107, 278, 401}, {Form11, 192, 107, 471, 123},
        {Form12, 192, 107, 412, 270},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.window->windowTitle().toStdString());
        // In Qt pos() refers to the corner of the window including its frame, while size() leaves
        // the frame out.
        EXPECT_EQ(row.window->pos(), QPoint(row.left, row.top));
        EXPECT_EQ(row.window->size(), QSize(row.width - 8, row.height - 27));
    }
}

TEST_F(Form1Test, MenuCaptionsOrderAndNoShortcuts)
{
    // In each list the menu's own title comes first, then its items from top to bottom, which lets
    // one comparison cover texts, order and number of items.
    const QStringList expected[] = {
        {"Решение уравнений", "неполное уравнение", "полное уравнение"},
        {"Подбор коеффициентов", "Неполное уравнение", "Полное уравнение"},
        {"Память", "Запись результатов", "Чтение ранее решенного"},
        {"Помощь", "О квадратичный уравнениях", "Работа с программой", "О программе"},
    };
    const QList<QAction *> menus = Form1->MainMenu1->actions();
    // The loop below indexes four menus, so another count must end the test first.
    ASSERT_EQ(menus.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QStringList got{menus[i]->text()};
        for (QAction *item : menus[i]->menu()->actions()) {
            got << item->text();
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_FALSE(item->isCheckable());
            EXPECT_FALSE(item->isSeparator());
            EXPECT_TRUE(item->icon().isNull());
        }
        EXPECT_EQ(got, expected[i]);
    }
}

TEST_F(Form1Test, EachCommandShowsItsWindowOnce)
{
    // The main window is shown as well because the final count includes it.
    ShowWindow(Form1);
    const std::pair<QAction *, QWidget *> commands[] = {
        {Form1->N2, Form2},  {Form1->N3, Form3},  {Form1->N5, Form4},
        {Form1->N6, Form5},  {Form1->N8, Form6},  {Form1->N9, Form11},
        {Form1->N12, Form9}, {Form1->N11, Form12}, {Form1->N13, Form10},
    };
    for (const auto &[command, window] : commands) {
        command->trigger();
        EXPECT_TRUE(window->isVisible()) << window->windowTitle().toStdString();
        // A second trigger on an open window must neither hide it nor bring up a message box.
        command->trigger();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Dialogs().boxes.empty());
    }
    int topLevelWindows = 0;
    // Menus are top-level widgets in Qt too, so they are left out. What remains is Form1 and the
    // nine windows opened above; a duplicate made by the second trigger would raise the total.
    for (QWidget *widget : QApplication::topLevelWidgets())
        topLevelWindows += widget->isWindow() && widget->isVisible() && !widget->inherits("QMenu");
    EXPECT_EQ(topLevelWindows, 10);
}

} // namespace
