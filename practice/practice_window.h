// The companion's main window; for now an empty frame with its title.
#pragma once

#include <QMainWindow>

namespace tamvel::practice {

class PracticeWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PracticeWindow(QWidget *parent = nullptr);
};

} // namespace tamvel::practice
