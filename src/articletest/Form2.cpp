/*
 * Builds an empty widget named Form2 that keeps the services given.
 */
#include "articletest/Form2.h"

namespace wubi {

Form2::Form2(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form2"));
}

} // namespace wubi
