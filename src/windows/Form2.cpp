#include "windows/Form2.h"

#include "ui/controls/Controls.h"

namespace wubi {

Form2::Form2(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setupForm(this, QStringLiteral("Form2"), 9570, 6690, 0x00C0E0FF);
}

} // namespace wubi
