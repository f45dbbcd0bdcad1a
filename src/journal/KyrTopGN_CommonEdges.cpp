// The generic-naming entry of the common-edges query.

#include "KyrTopGN_CommonEdges.h"

#include "KyrBody.h"
#include "KyrOrxDebugFacility.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTopJournalFlushedRun.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqSwitch.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

// The trace "NewCommonEdges", made once through the debug facility and switched on by its debug
// setting (debugging available); while it is on every query runs the newer kernel with version 2.
bool ForcedNewCommonEdges() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get();
    if (!facility) return false;
    static KyrTrace* trace = facility->CreateTrace(
        "NewCommonEdges", "Force New behavior of KyrBody::CommonEdges()", 0, "STDOUT", 1024);
    if (trace && KyrVqSwitch::DebugTextPresent("NewCommonEdges")) trace->SetActive(1);
    return trace && trace->IsActive();
  });
}
}  // namespace

long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                          KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                          unsigned char option, KyrListPtrKyrConnectedCellsIterator* borders) {
  long answer = 0;
  const bool ran = KyrTopJournalFlushedRun([&] {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!vq) {
      // Bodies of other implementations answer through their own interface, which this model
      // does not have yet.
      KyrOrxnull();
      answer = kFailure;
      return;
    }
    if (ForcedNewCommonEdges()) {
      vq->NewCommonEdges(first, second, edges, orientations, domains, sizes,
                         KyrOrxVersionCommonEdges_New, option, borders);
    } else if (version == KyrOrxVersionCommonEdges_Old) {
      if (option) {
        KyrOrxnull();
        answer = kFailure;
        return;
      }
      vq->OldCommonEdges(first, second, edges, orientations, sizes);
    } else {
      vq->NewCommonEdges(first, second, edges, orientations, domains, sizes, version, option,
                         borders);
    }
  });
  return ran ? answer : kFailure;
}

long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
                          KyrOrxVersionCommonEdges version, unsigned char option,
                          KyrListPtrKyrConnectedCellsIterator* borders) {
  KyrListPtrKyrDomain domains;
  return KyrTopGN_CommonEdges(body, first, second, edges, orientations, domains, sizes, version,
                              option, borders);
}
