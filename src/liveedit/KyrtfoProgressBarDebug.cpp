/*
 * Fixes the progress bar's debug mode from a debug flag during static initialisation; both member
 * functions go straight to the not-yet-built report.
 */
#include "KyrtfoProgressBarDebug.h"

#include "KyrNotYetBuilt.h"
#include "KyrVqSwitch.h"

unsigned char KyrtfoProgressBarDebug::_DebugMode =
    static_cast<unsigned char>(KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_Debug"));

void KyrtfoProgressBarDebug::Inform(int, const char*) {
  KYR_NOT_YET_BUILT("KyrtfoProgressBarDebug::Inform");
}

unsigned char KyrtfoProgressBarDebug::GetForceProgressBarCreation() const {
  KYR_NOT_YET_BUILT("KyrtfoProgressBarDebug::GetForceProgressBarCreation");
}
