#include "KyrtfoProgressBarDebug.h"

#include "KyrVqSwitch.h"

unsigned char KyrtfoProgressBarDebug::_DebugMode =
    static_cast<unsigned char>(KyrVqSwitch::DebugFlagNotZero("KyrtfoProgressBar_Debug"));
