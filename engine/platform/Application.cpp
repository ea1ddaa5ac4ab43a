#include "engine/platform/Application.h"

namespace Rv {
ApplicationState Application::s;
}
