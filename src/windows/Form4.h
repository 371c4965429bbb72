#pragma once

#include "ui/services/Services.h"

#include <QWidget>

namespace wubi {

// The settings and information window.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(Services &services, QWidget *parent = nullptr);

private:
    Services &services_;
};

} // namespace wubi
