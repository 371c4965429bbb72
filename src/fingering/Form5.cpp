/*
 * Builds an empty widget named Form5 that keeps the given services.
 */
#include "fingering/Form5.h"

namespace wubi {

Form5::Form5(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form5"));
}

} // namespace wubi
