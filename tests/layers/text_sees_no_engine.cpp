// The text table stands beside the engine, not on it.
#include "engine/item_store.h"
