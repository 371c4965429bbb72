/*
 * Builds the Form1 widget, giving it its object name and keeping the services reference.
 */
#include "practice/Form1.h"

namespace wubi {

Form1::Form1(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form1"));
}

} // namespace wubi
