#pragma once

#include "ui/Services.h"

#include <QWidget>

namespace wubi {

// The practice window: the eight lessons of the ten-day course.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Services &services, QWidget *parent = nullptr);

private:
    Services &services_;
};

} // namespace wubi
