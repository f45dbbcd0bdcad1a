// The generic-naming entry of the common-edges query.

#include "KyrTopGN_CommonEdges.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);
}  // namespace

long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                          KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                          unsigned char option, KyrListPtrKyrConnectedCellsIterator* borders) {
  try {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!vq) {
      // Bodies of other implementations answer through their own interface, which this model
      // does not have yet.
      KyrOrxnull();
      return kFailure;
    }
    if (version == KyrOrxVersionCommonEdges_Old) {
      if (option) {
        KyrOrxnull();
        return kFailure;
      }
      vq->OldCommonEdges(first, second, edges, orientations, sizes);
    } else {
      vq->NewCommonEdges(first, second, edges, orientations, domains, sizes, version, option,
                         borders);
    }
    return 0;
  } catch (KyrTopObjInternalError& error) {
    // A step that this model does not provide yet is not a failure of the query.
    if (error.GetCode() == KyrTopObjInternalError::kNotProvided) throw;
    error.Flush();
    return kFailure;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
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
