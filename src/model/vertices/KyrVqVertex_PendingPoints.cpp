// The vertex's pending points on edge curves, its links as the platform lists them, and the
// count of linked objects of its stream record.

#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrVqVertex.h"

const KyrListPtrKyrIOrxObject* KyrVqVertex::GetPendingPoints() const {
  const PendingPoints* pending = std::get_if<PendingPoints>(&point_);
  return pending ? pending->get() : nullptr;
}

void KyrVqVertex::DropPendingPoints() {
  if (!HasPendingPoints()) return;
  point_.emplace<KyrPoint*>(nullptr);
  state_ &= ~kFlagPendingPoints;
}

// A reader may meet the points on edge curves of a vertex before the vertex has its macro point:
// they wait in a list of their own, which SetPoint hands to the macro point once it comes.
void KyrVqVertex::UnstreamAppendPOEC(KyrPointOnEdgeCurve* point, KyrOrxStream*) {
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!HasPendingPoints() && !GetPoint()) {
    point_.emplace<PendingPoints>(std::make_unique<KyrListPtrKyrIOrxObject>());
    state_ |= kFlagPendingPoints;
  }
  if (PendingPoints* pending = std::get_if<PendingPoints>(&point_)) {
    (*pending)->Append(point->GetInterface());
    return;
  }
  auto* macro = dynamic_cast<KyrMacroPoint*>(GetPoint());
  if (!macro) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  macro->AddPoint(point);
}

void KyrVqVertex::GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType, KyrRawCollint* ranks,
                              KyrListValKyrString* names) {
  links.RemoveAll();
  if (ranks) ranks->RemoveAll();
  if (names) names->RemoveAll();
  KyrPoint* point = GetPoint();
  if (!point) return;
  links.Append(point->GetInterface());
  if (ranks) ranks->Append(1);
  if (names) names->Append(KyrString("Point"));
}

// The platform's stream keeps no state word of its own in this layout, so there is no bit to
// save and restore around the read.
void KyrVqVertex::GetNumberOfLinkedObjects(KyrOrxStreamImpl* stream, unsigned int& count) {
  if (!stream) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = stream->GetLevel();
  int compact = 0;
  if (level >= kKyrOrxStreamLevelCompactVertexCount) {
    if (level >= kKyrOrxStreamLevelPlainVertexCount) KyrOrxnull(__FILE__, __LINE__);
    compact = stream->IsCSVActivated(5) ? 1 : 0;
  }
  const int read = stream->ReadLinkedObjectsCount(compact);
  if (read < 0) KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "KyrVqVertex"));
  count = static_cast<unsigned int>(read);
}
