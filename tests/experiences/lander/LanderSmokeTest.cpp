#include "experiences/lander/LanderWorld.h"
#include "tests/support/EngineFixture.h"
