#pragma once
// The camera lives in core now (the ui reads it and must not include render); this name is
// kept so the files that include it need not change.
#include "platform/core/Camera.h"
