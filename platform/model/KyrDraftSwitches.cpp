#include "KyrDraftSwitches.h"

namespace {
int sDRepDraftMode = 0;
}  // namespace

int KyrDraftRepresentationSwitch() { return 0; }
int CheckValidityDraft() { return 0; }
int GetDRepDraftMode() { return sDRepDraftMode; }

void KyrDraftSwitchesHooks::SetDRepDraftMode(int mode) { sDRepDraftMode = mode; }
