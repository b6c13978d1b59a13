// Declares low and mid but uses only low: mid is an unused dependency.
#pragma once
#include "engine/low/Low.h"
