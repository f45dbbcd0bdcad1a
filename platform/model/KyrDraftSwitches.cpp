/*
 * Keeps two of the modes in file-level variables, so a value set through a hook holds for every
 * later caller until set again.
 */
#include "KyrDraftSwitches.h"

namespace {
int sDRepDraftMode = 0;
int sComplementaryDraftShell = 0;
}  // namespace

int KyrDraftRepresentationSwitch() { return 0; }
int CheckValidityDraft() { return 0; }
int GetDRepDraftMode() { return sDRepDraftMode; }
int ComplementaryDraftShell() { return sComplementaryDraftShell; }

void KyrDraftSwitchesHooks::SetDRepDraftMode(int mode) { sDRepDraftMode = mode; }
void KyrDraftSwitchesHooks::SetComplementaryDraftShell(int mode) { sComplementaryDraftShell = mode; }
