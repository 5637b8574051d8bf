// The spelling-error analysis, all of it.
#pragma once

#include "analysis/alignment.h"
#include "analysis/classifiers.h"
#include "analysis/classify.h"
#include "analysis/counters.h"
#include "analysis/item_analysis.h"
#include "analysis/kinds.h"
#include "analysis/recorder.h"
#include "analysis/state.h"
#include "analysis/text.h"
