// Compiles as part of fence/: what the boundary checks refuse is the other
// parts' headers, not every include.
#include "framework/core/reader.h"
