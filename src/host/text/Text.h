#pragma once

// The text helpers, all of which ignore the locale and may be used on any thread.

#include "host/text/Format.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "host/text/Unicode.h"
