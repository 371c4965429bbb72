#pragma once

#include "ui/services/Services.h"

#include <QWidget>

namespace wubi {

// The fingering practice window.
class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(Services &services, QWidget *parent = nullptr);

private:
    Services &services_;
};

} // namespace wubi
