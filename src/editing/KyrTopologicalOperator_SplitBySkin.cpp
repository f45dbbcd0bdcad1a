// The split of a body by a skin: the split engine of the shell and wire operators cuts the
// volumes of the body by the skin and keeps the side asked for.

#include "KyrSplitTools.h"
#include "KyrTopologicalOperator.h"

KyrBody* KyrTopologicalOperator::SplitBySkin(KyrBody* body, KyrBody* skin, int side,
                                             unsigned char* splitFlag, KyrListPtrKyrCell* cells) {
  // The split engine holds the whole work, in its automatic mode: a bounded planar skin is
  // first tried keeping the volumes it does not touch, any other skin in plane mode. The older
  // split of the toolbox itself, which no level of this library selects, is not kept.
  return KyrSplitTools::SplitEngine(-1, static_cast<short>(side), GetFactory(),
                                    GetSoftwareConfiguration(), body, skin, nullptr, GetJournal(),
                                    nullptr, static_cast<KyrDynExtrapolationMode>(0), 1, nullptr,
                                    splitFlag, cells, nullptr);
}
