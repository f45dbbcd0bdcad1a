// The generic-naming entry of the common-edges query.

#include "KyrTopGN_CommonEdges.h"

#include "KyrBody.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopJournalFlushedRun.h"
#include "KyrVqBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);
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
    if (version == KyrOrxVersionCommonEdges_Old) {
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
