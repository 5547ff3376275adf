#pragma once

namespace taxplan {

struct Module;

// Looks for the suite's configuration file, C:\VOK\CFIG.VOK first, then the
// same folder on drives D to Z, then the current folder of drives A and B,
// and takes the user's state and the screen style from the first one that
// reads whole. Ends with the configuration, glyphs and menu ready to draw.
void Startup(Module& module);

}  // namespace taxplan
