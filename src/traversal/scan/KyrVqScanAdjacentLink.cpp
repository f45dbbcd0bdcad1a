#include "KyrVqScanAdjacentLink.h"

#include <algorithm>
#include <utility>

#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdTypes.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanAdjacentLink, kyrorxPoolTEMP, 3)

namespace {
// Room made at construction for each array, in pairs asked for.
constexpr int kInlinePairs = 10;
}  // namespace

KyrVqScanAdjacentLink::KyrVqScanAdjacentLink(KyrVqTopology* edge, int count, Exclusion exclusion)
    : edge_(edge), exclusion_(std::move(exclusion)) {
  const size_t room = static_cast<size_t>(2 * std::max(count, kInlinePairs));
  positive_.reserve(room);
  negative_.reserve(room);
}

KyrVqScanAdjacentLink::~KyrVqScanAdjacentLink() = default;

const char* KyrVqScanAdjacentLink::IsA() const { return "KyrVqScanAdjacentLink"; }

bool KyrVqScanAdjacentLink::IsKept(const KyrSubdEdge* use) const {
  return std::find(positive_.begin(), positive_.end(), use) != positive_.end() ||
         std::find(negative_.begin(), negative_.end(), use) != negative_.end();
}

// The upper path runs from the loop above the edge through its face up to the shell; the link
// of the first level is the edge's use in the loop, the link of the top level the face's use in
// the shell.
int KyrVqScanAdjacentLink::enableGetUpperPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetUpperPath(depth, path, links)) {
    KyrOrxnull();
    return 0;
  }
  if (depth < 2) return 0;
  KyrVqLoop* loop = path[0] ? path[0]->CastToLoop() : nullptr;
  if (!loop || !path[depth - 2] || !path[depth - 2]->CastToFace()) return 0;
  if (links[0].GetKind() != KyrVqLinkType::kSubdEdge) KyrVqTopology::InvalidUpwardModelisation();
  KyrSubdEdge* use = links[0].GetSubdEdge();
  if (!use) KyrVqTopology::InvalidUpwardModelisation();
  if (IsKept(use) || (exclusion_ && exclusion_(use))) return 0;
  const KyrSubdBoolean inDomain = use->GetOriVsEdgeDomain();
  const KyrSubdBoolean vsClass = use->GetOriVsClass();
  if (inDomain == KyrSubdBooleanUnset || vsClass == KyrSubdBooleanUnset) return 0;
  const int loopSign = loop->GetLocation() != KyrLocationFull && loop->IsReversedInFace() ? -1 : 1;
  int sign = static_cast<int>(inDomain) * static_cast<int>(vsClass) * loopSign;
  const KyrVqLinkType faceLink = links[depth - 1];
  if (faceLink.GetKind() == KyrVqLinkType::kOriented && faceLink.GetOrientation() == -1)
    sign = -sign;
  if (sign == 1)
    positive_.push_back(use);
  else if (sign == -1)
    negative_.push_back(use);
  return 0;
}

int KyrVqScanAdjacentLink::GetNumberOfPairs() const {
  return static_cast<int>(std::min(positive_.size(), negative_.size()));
}
