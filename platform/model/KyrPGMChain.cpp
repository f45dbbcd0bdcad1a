/*
 * Keeps the chain recording mode in one variable, stored exactly as given.
 */
#include "KyrPGMChain.h"

namespace {
int chainRecordMode = 0;
}

int KyrOrxChainRecordParams::GetMode() { return chainRecordMode; }
void KyrOrxChainRecordParams::SetMode(int mode) { chainRecordMode = mode; }
