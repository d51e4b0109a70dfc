// The installation identifier sent with the usage ping.
#pragma once

#include <QString>

// 20 capital letters A to Z from a generator seeded with pSeed.
QString makeRadioUID(unsigned pSeed);
