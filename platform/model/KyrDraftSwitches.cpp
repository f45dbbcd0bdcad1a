#include "KyrDraftSwitches.h"

int KyrDraftRepresentationSwitch() { return 0; }
int CheckValidityDraft() { return 0; }
