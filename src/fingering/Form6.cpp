/*
 * Builds an empty widget named Form6 that keeps the given services.
 */
#include "fingering/Form6.h"

namespace wubi {

Form6::Form6(Services &services, QWidget *parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("Form6"));
}

} // namespace wubi
