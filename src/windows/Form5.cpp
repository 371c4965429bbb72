#include "windows/Form5.h"

#include "ui/controls/Controls.h"

namespace wubi {

Form5::Form5(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setupForm(this, QStringLiteral("Form5"), 9555, 7125, 0x00C0E0FF, QStringLiteral("d"));
}

} // namespace wubi
