// Must not compile as part of fence/: the problem never sees the platform
// layer.
#include "framework/platform/platform.h"
