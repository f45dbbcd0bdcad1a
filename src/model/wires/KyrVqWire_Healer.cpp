// The healing of a wire: the wire is intersected with itself in repair mode; a wire found
// crossing itself is disconnected at its crossings on a duplicate and recomposed into new wires
// of the session's container body, a clean wire goes into that body as it is.

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCutting.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqWire.h"

// Healing writes its outcome into the container body held by the session parameters, and the
// caller gets that body back whichever branch ran. The self-intersection check and the
// homogenisation of cuttings come first, since the touched flag read after them picks the branch.
// A touched wire is duplicated, and the later steps change the duplicate, whose remaining edges
// are then intersected and chained into the container. The session parameters are shared state:
// operation type and journal are changed there during the run.
int Get_BOO_Versionning_OrxLevel(const char* name);

void KyrVqWire::RecomposeWires(KyrSubdBoolean mode) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingEdgeP bounding(8);
  ComputeEdges(&bounding);
  // The array gets room for at least one entry, so a wire without edges still asks for a capacity
  // of 1, not 0.
  KyrSubdArrayOccurenceP edges(bounding.GetCount() > 0 ? bounding.GetCount() : 1);
  for (int i = 0; i < bounding.GetCount(); ++i) edges.Add(bounding[i]);
  KyrSubdArrayArrayEdgePP chains(3);
  KyrSubdArrayInt branchEnds(3);
  KyrSubdArrayVqVertexP starts(5), ends(5);
  // The chain arrays belong to this method once the intersection fills them. Every entry is
  // checked before the first delete, so a null entry raises the internal error with nothing freed
  // yet.
  auto freeChains = [&chains] {
    for (int i = 0; i < chains.GetCount(); ++i)
      if (!chains[i]) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    chains.RemoveAllFrom(0);
  };
  int count = 0;
  try {
    KyrSubdIntersectWiresAndShells(parameters->_ContainerBody, KyrSubdBooleanTrue, 1,
                                   KyrSubdBooleanTrue, mode, &edges, &count, &chains,
                                   &branchEnds, &starts, &ends, 0);
  } catch (KyrError&) {
    freeChains();
    throw;
  }
  freeChains();
}

// The check object carries the settings: repair mode is set before the run, and `smallEdges` is
// passed on as its small-edge restriction.
void KyrVqWire::HealerIntersectTopology(KyrSubdBoolean smallEdges) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrSubdCheckParameters check(factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  check.SetRegulOnlySmallEdgeMode(smallEdges);
  CheckSelfIntersection(&check, nullptr);
}

void KyrVqWire::Healer(KyrVqBody*& healed, KyrSubdBoolean mode, KyrSubdBoolean smallEdges) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!container || !factory) KyrSubdBlockThrowInternalError();
  KyrOrxJournalList* journal = parameters->_Journal;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  parameters->_OperationType = KyrSubdOperationHealing;

  Done();
  HealerIntersectTopology(smallEdges);
  HomogenizeCuttings(KyrSubdBooleanTrue);
  if (IsTouched()) {
    KyrTopData data(configuration, journal);
    KyrVqWire* duplicate = nullptr;
    {
      KyrVqSmartBodyDuplicator duplicator(factory, nullptr, container, data);
      KyrVqTopology* made = SmartDuplicate(container, &duplicator);
      duplicate = made ? made->CastToWire() : nullptr;
    }
    if (!duplicate) KyrSubdBlockThrowInternalError();
    duplicate->Disconnect();
    // Flattening must precede the recomposition, which collects the wire's edges afresh and so no
    // longer meets the collapsed ones.
    duplicate->FlattenTreatment();
    duplicate->CleanDisconnectInfo();
    duplicate->SetTouched(false);
    duplicate->RecomposeWires(mode);
    // The recomposed wires stand for the duplicate, which goes; before the join of confused
    // edges its removal was not journalled.
    static const int joinThreshold = [] {
      const int forced = Get_BOO_Versionning_OrxLevel("Orx_Versionning_Projection_JoinCE");
      return forced != -2 ? forced : KyrOrxVersionLevel_Projection_JoinCE;
    }();
    // Without a configuration the level counts as 0, which is quiet for any positive threshold.
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_JoinCE") : 0;
    const bool quiet = level < joinThreshold;
    if (quiet) parameters->_Journal = nullptr;
    if (KyrOrxContainer* owner = duplicate->GetContainer()) owner->Remove(duplicate);
    // The saved pointer goes back so that later operations of the session journal again.
    if (quiet) parameters->_Journal = journal;
  } else {
    container->AddDomainImpl(this, 3);
  }
  healed = container;
  parameters->_OperationType = KyrSubdOperationUnset;
}
