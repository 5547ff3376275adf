// The base layer stands on nothing.
#include "console/key.h"
