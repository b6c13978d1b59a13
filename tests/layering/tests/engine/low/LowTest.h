// A test of the bottom layer using a layer above it: wrong as well.
#include "engine/low/Low.h"
#include "engine/mid/Mid.h"
