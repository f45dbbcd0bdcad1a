/*
 * Picks out the created cells that descend from one origin of the same dimension. The cell
 * follower supplies the created cells, FilterForAdmissibleCells narrows them, and the follower is
 * then asked for the parents of each remaining cell. Every normal return is true, so an empty list
 * means that nothing qualified, not that the call failed.
 */
#include "KyrDeclarativeManifoldDuplicationCarrier.h"

#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDeclarativeManifoldDuplicationCarrier, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDeclarativeManifoldDuplicationCarrier, KyrDeclarativeManifoldAgent,
                          new KyrDeclarativeManifoldDuplicationCarrier)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDeclarativeManifoldDuplicationCarrier)

using KyrAgentsShared::DimensionOfCell;

KyrDeclarativeManifoldDuplicationCarrier::KyrDeclarativeManifoldDuplicationCarrier()
    : KyrDeclarativeManifoldCarrierBase("KyrDeclarativeManifoldDuplicationCarrier") {}

KyrDeclarativeManifoldDuplicationCarrier::~KyrDeclarativeManifoldDuplicationCarrier() = default;

bool KyrDeclarativeManifoldDuplicationCarrier::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  KyrCellFollower* follower = GetCellFollower();
  if (follower == nullptr) return true;
  KyrListPtrKyrCell created;
  follower->GetCreatedCells(created);
  FilterForAdmissibleCells(created);
  if (created.Size() == 0) return true;
  // The configuration is read only when a cell manifold manager is there. Without a configuration
  // the wider parent test is on.
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const bool betterTest =
      configuration == nullptr || configuration->GetOrxLevel("BetterTestForManifoldCarrierAdmission") >=
                                      KyrOrxVersionLevel_GMTessform_Alder_02;
  for (int i = 1; i <= created.Size(); ++i) {
    KyrCell* cell = created[i];
    if (cell == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char flag = 0;
    int info = 0;
    follower->GetParentCells(cell, parents, bodies, flag, info);
    bool oneParent = parents.Size() == 1;
    if (!oneParent && betterTest && parents.Size() > 1) {
      // Several parents count as one when the same cell manifold holds them all. Two parents both
      // held by M pass, since the second holder equals common; with holders M and N, or a parent
      // without holder, oneParent turns false and the loop stops.
      KyrCellManifold* common = nullptr;
      oneParent = true;
      for (int p = 1; p <= parents.Size() && oneParent; ++p) {
        // bodies runs parallel to parents; a shorter list yields a null body, which throws below.
        KyrBody* body = p <= bodies.Size() ? bodies[p] : nullptr;
        if (parents[p] == nullptr || body == nullptr)
          KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
        KyrCellManifold* holder =
            liveBody != nullptr ? liveBody->GetCellManifoldFromCell(parents[p]) : nullptr;
        if (holder == nullptr || (common != nullptr && holder != common)) oneParent = false;
        common = holder;
      }
    }
    // parents[1] is read only when oneParent holds, which implies at least one parent. flag starts
    // at 0, so a cell is kept only if GetParentCells sets it.
    if (flag != 0 && oneParent && DimensionOfCell(cell) == DimensionOfCell(parents[1]))
      cells.Append(cell);
  }
  return true;
}
