// The engine never draws: the console is out of its reach.
#include "console/console.h"
