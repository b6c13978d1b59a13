// The bottom layer reaching up: wrong.
#pragma once
#include <vector>
#include "engine/low/LowDetail.h"
#include "engine/high/High.h"
