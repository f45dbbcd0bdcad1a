#include "KyrNotYetBuilt.h"
#include "KyrSubdContour.h"

void KyrSubdContourMin::QuickPosition(KyrSubdArrayContourMaxP&) {
  KYR_NOT_YET_BUILT("KyrSubdContourMin::QuickPosition");
}
