// The functions behind the runtime record's sample slots.
#pragma once

#include <cstdint>

// Fills all eleven slots with the set for the mode's depth.
void InstallAccessors(int32_t imageMode);
