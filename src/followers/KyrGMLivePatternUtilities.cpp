#include "KyrGMLivePatternUtilities.h"

#include "KyrError.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

namespace {
int32_t sDebugTagCounter = 0;
}  // namespace

int32_t KyrGMLivePatternUtilities::GenerateDebugTag() { return sDebugTagCounter++; }

void KyrGMLivePatternUtilities::InitDebugTagCounter() { sDebugTagCounter = 0; }

long KyrGMLivePatternUtilities::GetReferenceGroupes(const KyrCellManifoldGroup* group,
                                                    KyrListPtrKyrCellManifoldGroup& groups) {
  if (!group) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  groups.RemoveAll();
  KyrListPtrKyrCellManifoldGroup walk;
  const_cast<KyrCellManifoldGroup*>(group)->GetSons(walk);
  for (int i = 1; i <= walk.Size(); ++i) {
    KyrCellManifoldGroup* each = walk[i];
    if (!each) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCellManifoldGroup sons;
    each->GetSons(sons);
    if (sons.Size() > 0) {
      walk.Append(sons);
      continue;
    }
    if (dynamic_cast<KyrPatternReferenceManifoldAttribute*>(each->GetManifoldAttribute()))
      groups.Append(each);
  }
  return 0;
}
