#include "windows/Form4.h"

#include "ui/controls/Controls.h"

namespace wubi {

Form4::Form4(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setupForm(this, QStringLiteral("Form4"), 9705, 6135, 0x00C0E0FF);
}

} // namespace wubi
