#include "windows/Form6.h"

#include "ui/controls/Controls.h"

namespace wubi {

Form6::Form6(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setupForm(this, QStringLiteral("Form6"), 10455, 9000, 0x00C0E0FF);
}

} // namespace wubi
