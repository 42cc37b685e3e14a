#pragma once

#include "companion/core/exchangeresult.h"

// The failure of a filing step (see ExchangeFailure): its code, the cause
// in words, whether the agency may have the filing, and the step's summary.
using FilingFailure = ExchangeFailure;
