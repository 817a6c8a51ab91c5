// Must not compile as part of the platform layer, which knows nothing of the
// problem.
#include "fence/judging.h"
