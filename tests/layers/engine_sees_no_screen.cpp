// The engine computes without a screen: the module shell is out of its reach.
#include "shell/module.h"
