/*
 * Builds a body from a pack of cells and finds the edges common to two faces. The build creates
 * the body first and then runs a tool that makes its domains, so each failure after that point
 * leads to one cleanup that takes the body out of the factory again.
 */
#include "KyrPersistentUtilities.h"

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrPersistentUtilities, kyrorxPoolTEMP, 8)

KyrPersistentUtilities::~KyrPersistentUtilities() { configuration_ = nullptr; }

const char* KyrPersistentUtilities::GetClassNameW() const { return "KyrPersistentUtilities"; }

KyrBody* KyrPersistentUtilities::CreateBodyFromCellPack(const KyrListPtrKyrCell& cells,
                                                        const KyrRawCollint* orientations,
                                                        KyrListPtrKyrDomain* domains) {
  if (!factory_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // An empty pack passes a null model on, so the body's kind then rests on that call alone.
  KyrTopology* model = cells.Size() ? cells[1] : nullptr;
  KyrBody* body = KyrTopTools::CreateBodyWithTheSameTypeOf(model, factory_, 1);
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Stays empty when the caller gives no orientations.
  KyrRawCollint wanted;
  if (orientations) wanted = *orientations;
  KyrTopData data(configuration_);
  KyrListPtrKyrDomain made;
  KyrTopToolsCreateDomains* tool = nullptr;
  std::exception_ptr owed;  // a member not built yet goes on once the body is removed
  try {
    tool = KyrCreateTopCreateDomains(body, cells, wanted, &made, data);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error))
      owed = std::current_exception();
    else
      error.Flush();
    tool = nullptr;
  }
  bool built = false;
  if (tool) {
    try {
      tool->Run();
      built = true;
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error))
        owed = std::current_exception();
      else
        error.Flush();
    }
    // Reached after a successful run and after a caught KyrError alike, so the tool is released
    // once in both cases.
    tool->Release();
  }
  // Covers a creation that threw, a creation that gave no tool, and a run that threw. The removal
  // comes before the rethrow, which would otherwise leave the unfinished body in the factory.
  if (!built) {
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body)) factory_->Remove(vq);
    if (owed) std::rethrow_exception(owed);
    return nullptr;
  }
  // The domains are collected in a local list and handed over only here, so a failed build leaves
  // the caller's list as it was; on success they follow its existing entries.
  if (domains) domains->Append(made);
  return body;
}

void KyrPersistentUtilities::GetCommonEdges(KyrCell* face1, KyrCell* face2,
                                            KyrListPtrKyrCell& edges) {
  // Emptied before the null test, so that a call with a null face cannot leave the edges of an
  // earlier call in the list.
  edges.RemoveAll();
  KyrVqCell* first = face1 ? KyrOrxTopologyImpl::GetImplementVqCell(face1) : nullptr;
  if (!first || !face2) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell common;
  first->GetCommonBorderCells(face2, 1, common, -1);
  for (KyrCell* edge : common)
    if (edge) edges.Append(edge);
}
