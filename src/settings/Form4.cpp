/*
 * Builds the Form4 widget, giving it its object name and keeping the services reference.
 */
#include "settings/Form4.h"

namespace wubi {

Form4::Form4(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form4"));
}

} // namespace wubi
