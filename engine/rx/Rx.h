// Everything a stream user needs in one include; prefer the single headers in widely
// included files.
#pragma once

#include "engine/rx/Observable.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/TimeOperators.h"
