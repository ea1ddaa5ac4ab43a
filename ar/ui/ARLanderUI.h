#pragma once
// The lander scene's AR controller: the common AR flow, as its own type for the scene.
#include "ar/ui/ARBaseUI.h"

class ARLanderUI final : public ARBaseUI {};
