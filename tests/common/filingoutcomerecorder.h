#pragma once

#include "common/scriptedreturnhost.h"

// What a filing wrote to its filing log and sent as its filing record, kept
// for a test to compare: the scripted page, whose `attachTo` makes it the
// host of a filing's settings and whose `recordSender` serves a page's seam.
using FilingOutcomeRecorder = ScriptedReturnHost;
