#pragma once

#include "ui/services/Services.h"

#include <QWidget>

namespace wubi {

// The fingering test window.
class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(Services &services, QWidget *parent = nullptr);

private:
    Services &services_;
};

} // namespace wubi
