// Non-trivial connectivity of a face: the shells above it.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxnull.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrechAttribute.h"

// Lists each shell once, in link order: links to A, A and B give two shells, so callers can use
// the size as a count of distinct shells.
std::vector<KyrVqTopology*> KyrVqFace::GetShellsAbove() {
  std::vector<KyrVqTopology*> shells;
  const int count = GetNumberOfUpwardLinks(-1);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link{};
    GetUpwardLink(i, upper, link);
    if (upper && upper->CastToShell() &&
        std::find(shells.begin(), shells.end(), upper) == shells.end())
      shells.push_back(upper);
  }
  return shells;
}

// Needs at least two distinct shells to return true. With detectionOnly set, it stops there and
// leaves the attribute null.
bool KyrVqFace::_HasNonTrivialConnectivity(unsigned char detectionOnly,
                                           KyrechAttribute*& attribute) {
  attribute = nullptr;
  const std::vector<KyrVqTopology*> shells = GetShellsAbove();
  if (shells.size() < 2) return false;
  if (detectionOnly) return true;
  // Owns the one-shell arrays, while the list receives plain pointers to them, so it must live
  // until Cell_BuildAttribute has returned.
  std::vector<std::unique_ptr<KyrOrxArrayOfOrientedObjects>> groups;
  KyrListPtrOf<KyrOrxArrayOfOrientedObjects> paths;
  for (KyrVqTopology* shell : shells) {
    groups.push_back(std::make_unique<KyrOrxArrayOfOrientedObjects>());
    groups.back()->Append(shell->GetInterface(), 0);
    paths.Append(groups.back().get());
  }
  KyrVqBody* context = GetUpwardLinksBody();
  KyrBody* bodyItf = context ? dynamic_cast<KyrBody*>(context->GetInterface()) : nullptr;
  if (!bodyItf) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  attribute = KyrOrxNonManifoldSensor::Cell_BuildAttribute(
      bodyItf, dynamic_cast<KyrCell*>(GetInterface()), paths);
  // The result is true even if no attribute was built, so a caller has to test the pointer before
  // using it.
  if (attribute) attribute->AddRole(KyrTopSensor_InternalFace());
  return true;
}

// Applies the same threshold of two shells as the detection above, but answers false first when
// ConnectivityContext does not accept the body.
bool KyrVqFace::IsInternalCell(KyrBody* body) {
  if (!ConnectivityContext(body, "IsInternalCell")) return false;
  return GetShellsAbove().size() >= 2;
}
