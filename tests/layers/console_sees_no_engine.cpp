// The console knows nothing of taxes.
#include "engine/item_store.h"
