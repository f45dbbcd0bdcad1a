/*
 * Routes the sorting of faces, and the container that keeps its pieces, to the shared sorter when
 * one is attached and to the creator itself otherwise. Both calls test the same pointer, so
 * sorting and container stay together. The code also detaches the creator from the sorter on
 * destruction and turns bone chamfers that own a support into datums.
 */
#include "KyrRibbonManifoldCreatorBase.h"

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrError.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrNotYetBuilt.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRibbonSeedsSharedSorter.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrRibbonManifoldCreatorBase, kyrorxPoolTEMP, 4)

namespace {
constexpr long kFailure = static_cast<long>(0x80004005L);
}  // namespace

KyrRibbonManifoldCreatorBase::KyrRibbonManifoldCreatorBase(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

KyrRibbonManifoldCreatorBase::~KyrRibbonManifoldCreatorBase() {
  // The sorter is told while the creator's address is still valid, so that it does not go on
  // serving a destroyed agent.
  if (sharedSorter_) sharedSorter_->DetachFromAgent(this);
  sharedSorter_ = nullptr;
}

void KyrRibbonManifoldCreatorBase::FindMatchingFollowerOnBoneUsingRibbonTracker(
    KyrListPtrKyrCellManifold, KyrListPtrKyrGMLiveBoneFollower&) {}

KyrDRepSeedsContainer& KyrRibbonManifoldCreatorBase::GetDRepSeedsContainer() {
  if (!sharedSorter_) return seedsContainer_;
  return sharedSorter_->GetDRepsSeedsContainerForAgent(this);
}

long KyrRibbonManifoldCreatorBase::SortFacesInterface(KyrListPtrKyrFace& faces,
                                                      KyrListPtrKyrDRepSeed& seeds) {
  if (sharedSorter_) return sharedSorter_->GetRibbonPiecesForAgent(this, faces, seeds);
  return SortFacesImplementation(faces, seeds);
}

// A support that a bone chamfer owns cannot carry a fillet or a chamfer of its own: the bone
// chamfer is dropped and its cell manifolds become datums of the run.
long KyrRibbonManifoldCreatorBase::CheckForBoneChamferSupport(
    KyrListPtrKyrCellManifold& supports, KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrLiveBody* output = GetOutputLiveBody();
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  if (!output || !manager) return kFailure;
  KyrCellManifoldsManagerImpl* impl = manager->GetCMManagerImpl();
  KyrDatumManifoldCreator* datumCreator = impl ? impl->GetDatumManifoldCreator() : nullptr;
  for (int i = 1; i <= supports.Size(); ++i) {
    KyrCellManifold* support = supports[i];
    KyrDeclarativeManifold* owner = support ? support->GetDeclarativeManifold() : nullptr;
    // Supports that are null, have no owner or belong to another kind of feature are passed over.
    if (!owner || !owner->GetAsBoneChamfer()) continue;
    manifolds.RemoveValue(owner);
    KyrListPtrKyrCellManifold chamferCells;
    // The cell manifolds are collected before Remove, while the chamfer is still in the output
    // live body; the datum creator needs them afterwards.
    owner->GetCellManifolds(chamferCells);
    output->Remove(owner);
    if (datumCreator) datumCreator->AddCreatedCellManifold(chamferCells);
  }
  return 0;
}
