#pragma once

#include "ui/services/Services.h"

#include <QWidget>

namespace wubi {

// The article test window.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(Services &services, QWidget *parent = nullptr);

private:
    Services &services_;
};

} // namespace wubi
