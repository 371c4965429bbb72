#pragma once

#include <string>

namespace wubi {

// Whether the learner lets the program keep a record, as the record's own
// settings file says ($XDG_CONFIG_HOME/wubi-tutor/record.conf, which the
// record window writes): lines of "name=value", where "recording=off" switches
// recording off. Anything else, a missing or unreadable file too, leaves it on.
bool recordingSwitchedOn(const std::string &settingsPath);

} // namespace wubi
