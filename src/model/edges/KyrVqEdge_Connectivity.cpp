// Non-trivial connectivity of an edge: how its uses in loops and wires share it, the record
// that describes a non-manifold edge, and the internal-cell queries.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrechAttribute.h"

namespace {
/// A counted use of an edge: its edge domain and, for a loop, the face owning the loop.
struct CountedUse {
  KyrVqEdgeDomain* domain;
  KyrVqFace* face;
};

/// The counted uses of `edge`, from its last use to its first: live edge curves inserted in
/// an edge domain.
std::vector<CountedUse> CountedUses(KyrVqEdge* edge) {
  std::vector<CountedUse> uses;
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = occurrences.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* use = occurrences[i];
    if (!KyrSubdOccurence::IsLive(use) || use->IsEC() != KyrSubdBooleanTrue ||
        !use->IsInsertedInDomain())
      continue;
    KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
    if (!domain) continue;
    KyrVqFace* face = nullptr;
    if (KyrVqLoop* loop = domain->CastToLoop()) {
      KyrSubdBoundingFace* subdFace = loop->RetrieveFace();
      face = subdFace ? subdFace->GetVqFace() : nullptr;
    }
    uses.push_back({domain, face});
  }
  return uses;
}

/// The group (domain, face when there is one) of a use.
std::unique_ptr<KyrOrxArrayOfOrientedObjects> GroupOf(const CountedUse& use) {
  auto group = std::make_unique<KyrOrxArrayOfOrientedObjects>();
  group->Append(use.domain->GetInterface(), 0);
  if (use.face) group->Append(use.face->GetInterface(), 0);
  return group;
}
}  // namespace

// The first counted use sets the reference; the second is non-trivial only when it is a second
// use of the same face, or a second wire; every later use is. The groups are those of the first
// two uses and of each non-trivial use after the second.
bool KyrVqEdge::_HasNonTrivialConnectivity(unsigned char detectionOnly,
                                           KyrechAttribute*& attribute) {
  attribute = nullptr;
  if (GetNumberOfUpwardLinksCount() < 2) return false;
  const std::vector<CountedUse> uses = CountedUses(this);
  int loops = 0;
  int wires = 0;
  for (const CountedUse& use : uses) {
    if (use.domain->CastToLoop()) ++loops;
    if (use.domain->CastToWire()) ++wires;
  }
  std::vector<std::unique_ptr<KyrOrxArrayOfOrientedObjects>> groups;
  bool internalFace = false;
  auto record = [&](const CountedUse& use) {
    groups.push_back(GroupOf(use));
    if (use.face && use.face->GetNumberOfUpwardLinksCount() >= 2) internalFace = true;
  };
  for (size_t i = 1; i < uses.size(); ++i) {
    bool nonTrivial = true;
    if (i == 1) {
      nonTrivial = uses[0].face ? uses[1].face == uses[0].face
                                : !uses[1].face && uses[1].domain != uses[0].domain;
    }
    if (!nonTrivial) continue;
    if (groups.empty()) {
      record(uses[0]);
      record(uses[1]);
    }
    if (i >= 2) record(uses[i]);
  }
  if (groups.size() < 2) return false;
  KyrVqBody* context = GetUpwardLinksBody();
  KyrBody* bodyItf = context ? dynamic_cast<KyrBody*>(context->GetInterface()) : nullptr;
  if (!bodyItf) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!detectionOnly) {
    KyrListPtrOf<KyrOrxArrayOfOrientedObjects> paths;
    for (const auto& group : groups) paths.Append(group.get());
    attribute = KyrOrxNonManifoldSensor::Cell_BuildAttribute(
        bodyItf, dynamic_cast<KyrCell*>(GetInterface()), paths);
    if (attribute) {
      if (internalFace) attribute->AddRole(KyrTopSensor_InternalFace());
      if (wires >= 2) attribute->AddRole(KyrTopSensor_MultipleWires());
      if (loops >= 3) attribute->AddRole(KyrTopSensor_MoreThanTwoLoops());
    }
  }
  return true;
}

bool KyrVqEdge::IsInternalCell(KyrBody* body) {
  if (!ConnectivityContext(body, "IsInternalCell")) return false;
  if (GetNumberOfUpwardLinksCount() < 2) return true;
  for (const CountedUse& use : CountedUses(this)) {
    if (use.face && !use.face->IsInternalCell(body)) return false;
  }
  return true;
}

bool KyrVqEdge::HasBoundedInternalCells(KyrBody* body, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (!ConnectivityContext(body, "HasBoundedInternalCells")) return false;
  if (GetNumberOfUpwardLinksCount() >= 2) {
    for (const CountedUse& use : CountedUses(this)) {
      if (use.face && use.face->IsInternalCell(body))
        cells.Append(dynamic_cast<KyrCell*>(use.face->GetInterface()));
    }
  }
  cells.RemoveDuplicates();
  return cells.Size() > 0;
}
