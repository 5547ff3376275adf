#pragma once

namespace taxplan {

struct Edition;

// Runs an edition on the web page's console. The page may pass the settings a
// configuration file would give, as four arguments: the title colour flag,
// the state name, the state code and the background style; the module then
// finds them in its configuration file on drive C. Without them there is no
// drive at all, as on a machine with no configuration file.
int RunInBrowser(const Edition& edition, int argc, char** argv);

}  // namespace taxplan
