// The orientation votes of an intersection edge: the side of its confusion it lies on, read from
// the confused edge's container (StabilizeOrientation) or from its side positions
// (StabilizeOrientationByPosition), and the comparison of two such edges that the homogenisation of
// confusions asks for (the one comparison of the orientations of two confusions, which the
// session's orientation-comparison switch turns off).

#include <initializer_list>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

int StabilizeLevel() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation")
                       : 0;
}

// The product of orientations: 2 as soon as one factor is neither 1 nor -1.
int Product(std::initializer_list<int> factors) {
  int answer = 1;
  for (int f : factors) {
    if (f != 1 && f != -1) return 2;
    answer *= f;
  }
  return answer;
}

// A product that must decide: 1 or -1, anything else the orientation error.
int Decided(int product) {
  if (product != 1 && product != -1) KyrSubdBlockThrowInternalError(0x20006);
  return product;
}

}  // namespace

int KyrSubdIntersectionEdge::StabilizeOrientation(KyrSubdBoolean orientation) {
  const int level = StabilizeLevel();
  const bool stabilized = level >= KyrOrxVersionLevel_Intersect_StabilizeOrientation;
  // One level, that of the first switch, decides both steps of the behaviour.
  const bool second = level >= KyrOrxVersionLevel_Intersect_StabilizeOrientation2;
  if (stabilized && GetMultiConfused() != KyrSubdBooleanFalse) return 0;
  int geometry = 2;
  if (!second) {
    KyrVqEdge* model = GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    geometry = model->GetGeometryOrientation();
    if (geometry != 1 && geometry != -1) KyrSubdBlockThrowInternalError(0x20006);
  }
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!stabilized) {
    if (!confused && CountConfusionLimits() != 1) return 0;
    const int material = RetrieveOriVsMaterial();
    if (!second) return Decided(Product({GetOriVsClass(), geometry, orientation, material}));
    return Decided(Product({orientation, material}));
  }
  if (!confused) return 0;
  if (confused->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* carrier = confused->GetContainer();
  auto* border = carrier ? dynamic_cast<KyrSubdBoundingEdge*>(carrier) : nullptr;
  if (!IsLive(carrier) || !border) KyrSubdBlockThrowInternalError();
  if (!second)
    return Decided(Product({GetOriVsClass(), geometry, orientation, border->IsLeft()}));
  KyrVqShell* first = nullptr;
  KyrVqShell* other = nullptr;
  border->RetrieveShells(first, other);
  if (first && other) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = first ? first : other;
  // An edge that has a neighbour across the shell lies between two faces: no side to vote for.
  if (shell && border->GetAdjacentEdge(shell, 1)) return 0;
  return Decided(Product({orientation, GetOriVsClass(), border->GetOriVsClass(), border->IsLeft(),
                          confused->GetOriVsClass()}));
}

int KyrSubdIntersectionEdge::StabilizeOrientationByPosition(KyrSubdBoolean orientation) {
  const int level = StabilizeLevel();
  if (level >= KyrOrxVersionLevel_Intersect_StabilizeOrientation &&
      GetMultiConfused() != KyrSubdBooleanFalse)
    return 0;
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  const int geometry = model->GetGeometryOrientation();
  int u;
  if (geometry == 1)
    u = orientation;
  else if (geometry == -1)
    u = orientation == 1 || orientation == -1 ? -orientation : orientation;
  else
    KyrSubdBlockThrowInternalError(0x20006);
  int after = GetAfterPosition();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int both = configuration ? configuration->GetOrxLevel(
                                       "Orx_Versionning_InterShlShl_UseAfterAndBeforePosition")
                                 : 0;
  if (both >= KyrOrxVersionLevel_InterShlShl_UseAfterAndBeforePosition && after == 2) {
    const int before = GetBeforeRawPosition();
    after = before == 1 ? -1 : before == -1 ? 1 : before;
  }
  if (after != 1 && after != -1) return 0;
  if (u != 1 && u != -1) KyrSubdBlockThrowInternalError(0x20006);
  return after * u;
}

KyrSubdBoolean KyrSubdIntersectionEdge::StabilizeOrientation(KyrSubdIntersectionEdge* first,
                                                             KyrSubdIntersectionEdge* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  // While the session has the comparison off (the report between the uses of a non-manifold
  // edge), the edges are taken as lying on one side without voting.
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (parameters && parameters->_OrientationComparisonSwitch != KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  // Each edge votes for the side of its confusion, taken along its model edge; an edge without
  // a confused edge to vote against votes by its side positions. Two votes that agree put the
  // edges on one side (1), two that differ on opposite sides (-1). A pair that no vote decides
  // is taken as lying on one side, the case in which one of them absorbs the other.
  auto vote = [](KyrSubdIntersectionEdge* edge) {
    int answer = edge->StabilizeOrientation(KyrSubdBooleanTrue);
    if (answer != 1 && answer != -1)
      answer = edge->StabilizeOrientationByPosition(KyrSubdBooleanTrue);
    return answer;
  };
  const int a = vote(first);
  const int b = vote(second);
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) return KyrSubdBooleanTrue;
  return static_cast<KyrSubdBoolean>(a * b);
}
