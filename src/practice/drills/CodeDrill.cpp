/*
 * Stores the drill's lesson kind; its change and key handlers ignore their arguments.
 */
#include "practice/drills/CodeDrill.h"

namespace wubi {

CodeDrill::CodeDrill(LessonKind lesson) : lesson_(lesson) {}

void CodeDrill::onChange(DrillContext &) {}

void CodeDrill::onKeyDown(DrillContext &, int) {}

} // namespace wubi
