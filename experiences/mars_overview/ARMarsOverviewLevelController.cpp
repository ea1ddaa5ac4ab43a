/*
 * Finds the running level as a Mars overview and tells whether its optional recorder is busy.
 */
#include "experiences/mars_overview/ARMarsOverviewLevelController.h"

#include "experiences/orbit/ISkyreachRecorder.h"

namespace Tenvar {

ARMarsOverviewLevelController* ARMarsOverviewLevelController::Current() {
    // Null when there is no level or it has another type.
    return dynamic_cast<ARMarsOverviewLevelController*>(LevelController::Instance());
}

bool ARMarsOverviewLevelController::IsRecordingOrSharing() const { return recorder && recorder->IsRecordingOrSharing(); }

}  // namespace Tenvar
