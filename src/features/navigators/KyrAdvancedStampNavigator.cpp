/*
 * Answers questions about one stamp group by reading its cell manifolds by type and passing their
 * faces, cells or declarative manifolds to the geometry utilities. The group, its attribute and
 * the live body are fixed at construction and borrowed, and Require guards the queries that
 * dereference them. The edition flag selects the source of the values: the stored attribute and
 * draft manifold when it is off, the targets of the live edit when it is on. Callers must
 * therefore set it before asking for radius, angle, direction or height.
 */
#include "KyrAdvancedStampNavigator.h"

#include <memory>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrFeatureTolerance.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopTools.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_NAVIGATOR_KIND(KyrAdvancedStampNavigator)

namespace {
constexpr const char* kName = "KyrAdvancedStampNavigator";
// The line is a parameter because __LINE__ written here would always give this function's own
// line. Marking the function as not returning tells the compiler that code after a failed check is
// not reached.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KyrAdvancedStampNavigator::KyrAdvancedStampNavigator() : KyrCellManifoldGroupNavigator(kName) {}

// Null arguments are accepted here and show up only when a query calls Require. The attribute is
// looked up once, so a navigator built before the group receives its stamp attribute keeps a null
// one.
KyrAdvancedStampNavigator::KyrAdvancedStampNavigator(KyrLiveBody* liveBody,
                                                     KyrCellManifoldGroup* group)
    : KyrCellManifoldGroupNavigator(kName), group_(group), liveBody_(liveBody) {
  KyrManifoldAttribute* attribute = group_ ? group_->GetManifoldAttribute() : nullptr;
  attribute_ = attribute ? attribute->GetAsAdvancedStampManifoldGroupAttribute() : nullptr;
}

KyrAdvancedStampNavigator::KyrAdvancedStampNavigator(KyrAdvancedStampNavigator* other)
    : KyrCellManifoldGroupNavigator(kName) {
  if (other) *this = *other;
}

KyrAdvancedStampNavigator::KyrAdvancedStampNavigator(const KyrAdvancedStampNavigator& other)
    : KyrCellManifoldGroupNavigator(kName) {
  *this = other;
}

KyrAdvancedStampNavigator& KyrAdvancedStampNavigator::operator=(
    const KyrAdvancedStampNavigator& other) {
  // Only the pointers are copied, so both navigators look at the same group and live body.
  group_ = other.group_;
  attribute_ = other.attribute_;
  liveBody_ = other.liveBody_;
  editionMode_ = other.editionMode_;
  return *this;
}

KyrAdvancedStampNavigator::~KyrAdvancedStampNavigator() {
  // The pointers are cleared, not deleted: the navigator owns none of these objects.
  group_ = nullptr;
  attribute_ = nullptr;
  liveBody_ = nullptr;
}

long KyrAdvancedStampNavigator::GetNetworkGroup(KyrCellManifoldGroup*& group) {
  // There is no Require here: an empty navigator gives back a null group and still returns 0.
  group = group_;
  return 0;
}

void KyrAdvancedStampNavigator::Require() const {
  if (!group_ || !liveBody_ || !attribute_) Invalid(__LINE__);
}

void KyrAdvancedStampNavigator::OfType(short type, KyrListPtrKyrCellManifold& manifolds) {
  // Emptying comes before the check, so a caller that catches the error holds an empty list, not
  // an earlier result.
  manifolds.RemoveAll();
  Require();
  group_->GetLeavesOfType(type, manifolds);
}

void KyrAdvancedStampNavigator::GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  OfType(1, manifolds);
}
void KyrAdvancedStampNavigator::GetFilletedCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  OfType(2, manifolds);
}
void KyrAdvancedStampNavigator::GetDraftedCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  OfType(3, manifolds);
}
void KyrAdvancedStampNavigator::GetClosureCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  OfType(4, manifolds);
}

void KyrAdvancedStampNavigator::GetAllCellManifoldList(KyrListPtrKyrCellManifold& manifolds) {
  manifolds.RemoveAll();
  Require();
  group_->CollectAllCellManifolds(manifolds);
}

bool KyrAdvancedStampNavigator::BelongsToAdvancedStamp(KyrCellManifold* manifold) {
  KyrListPtrKyrCellManifold all;
  GetAllCellManifoldList(all);
  // The null test comes after the collection, so an incomplete navigator throws even for a null
  // manifold.
  return manifold && all.Locate(manifold) > 0;
}

KyrBoneFillet* KyrAdvancedStampNavigator::GetOneBoneFillet() {
  KyrListPtrKyrCellManifold filleted;
  GetFilletedCellManifoldList(filleted);
  // Lists count from 1, so this is the first entry. The cast below gives null when its declarative
  // manifold is of another kind.
  if (filleted.Size() == 0 || !filleted[1]) return nullptr;
  return dynamic_cast<KyrBoneFillet*>(filleted[1]->GetDeclarativeManifold());
}

KyrDraftManifold* KyrAdvancedStampNavigator::GetOneDraftManifold() {
  KyrListPtrKyrCellManifold drafted;
  GetDraftedCellManifoldList(drafted);
  if (drafted.Size() == 0 || !drafted[1]) return nullptr;
  return dynamic_cast<KyrDraftManifold*>(drafted[1]->GetDeclarativeManifold());
}

// Several filleted cell manifolds can share one declarative fillet, so it is looked up before
// being added. The caller's list is not emptied, and entries already in it count as duplicates
// too. A null cell manifold is an error, while one whose declarative manifold is not a bone fillet
// is passed over.
void KyrAdvancedStampNavigator::GetAllBoneFilletList(KyrListPtrKyrDeclarativeManifold& fillets) {
  KyrListPtrKyrCellManifold filleted;
  GetFilletedCellManifoldList(filleted);
  for (KyrCellManifold* manifold : filleted) {
    if (!manifold) Invalid(__LINE__);
    auto* fillet = dynamic_cast<KyrBoneFillet*>(manifold->GetDeclarativeManifold());
    if (fillet && fillets.Locate(fillet) == 0) fillets.Append(fillet);
  }
}

void KyrAdvancedStampNavigator::GetBoundingBox(KyrMathBox& box) {
  Require();
  KyrListPtrKyrCellManifold all;
  GetAllCellManifoldList(all);
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(all, faces);
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(faces, box);
}

// Compares face counts, not the faces themselves: 12 stamp faces in a body of 12 cover it, 12 in a
// body of 40 do not. The live body can be dereferenced at the end because collecting the manifolds
// has already run Require.
bool KyrAdvancedStampNavigator::IsFullDomain() {
  KyrListPtrKyrCellManifold all;
  GetAllCellManifoldList(all);
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(all, faces);
  return faces.Size() == KyrtfoBodyUtil::GetNbFaces(liveBody_->GetBody());
}

int KyrAdvancedStampNavigator::GetDimensionType() {
  Require();
  KyrBody* body = liveBody_->GetBody();
  if (!body) Invalid(__LINE__);
  int lowest = -1, highest = -1;
  KyrtfoBodyUtil::GetBodyDimensions(body, lowest, highest);
  // The highest cell dimension decides. A sheet gives 0 without counting faces, a solid needs the
  // full-domain test, and a body with neither faces nor volumes gives 2.
  if (highest == 2) return 0;
  if (highest == 3) return IsFullDomain() ? 1 : 0;
  return 2;
}

short KyrAdvancedStampNavigator::GetTopBottomOrientation(KyrSoftwareConfiguration* configuration,
                                                         KyrGeoFactory* factory) {
  Require();
  if (!configuration) Invalid(__LINE__);
  KyrListPtrKyrCellManifold top;
  GetTopCellManifoldList(top);
  // Without top manifolds there is no normal to compare, and the result is the default orientation
  // 1.
  if (top.Size() == 0) return 1;
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(top, faces);
  KyrMathVector normal;
  KyrMathPoint point;
  KyrGMTessformUtilities::EvalAverageNormal(faces, liveBody_->GetBody(), normal, point);
  KyrMathBox box;
  GetBoundingBox(box);
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  const KyrMathPoint centre((low.GetX() + high.GetX()) / 2.0, (low.GetY() + high.GetY()) / 2.0,
                            (low.GetZ() + high.GetZ()) / 2.0);
  // Projects the vector from the top point to the box centre onto the average top normal. With the
  // top at z = 10, a unit normal along +z and a box from z = 0 to 10, the centre is at 5 and the
  // result is -5, giving -1. With the normal reversed it is +5, giving 1.
  const double side = (centre - point).Dot(normal);
  // Negative beyond the tolerance: the box lies below the top faces.
  return side < 0.0 && KyrFeatureTolerance::IsPositive(-side, factory) ? -1 : 1;
}

double KyrAdvancedStampNavigator::GetFilletRadius(KyrGeoFactory* factory, int index,
                                                  KyrGMSpecInfra* infra) {
  Require();
  // Outside edition mode the stored radius is the answer, and neither the fillets nor the other
  // arguments are looked at.
  if (!editionMode_) return attribute_->GetFilletRadius();
  KyrListPtrKyrDeclarativeManifold fillets;
  GetAllBoneFilletList(fillets);
  // The edited radius of the bone fillets, which must all agree on it.
  bool edited = false;
  // This value has no meaning until edited is set, which is why a separate flag is kept instead of
  // testing for zero.
  double radius = 0.0;
  for (KyrDeclarativeManifold* fillet : fillets) {
    KyrBoneFillet* bone = fillet ? fillet->GetAsBoneFillet() : nullptr;
    if (!bone || !KyrGMLiveFilletUtilities::RadiusHasBeenEdited(bone, index, infra)) continue;
    const double target = KyrGMLiveFilletUtilities::GetTargetRadius(bone, index, infra);
    // Each edited radius is compared with the one before it. Targets of 3 and 3 give 3; targets of
    // 3 and 4 raise the error, since a single value could not describe the stamp. Fillets that
    // were not edited take no part.
    if (edited && !KyrFeatureTolerance::AreEqual(radius, target, factory)) Invalid(__LINE__);
    radius = target;
    edited = true;
  }
  // When no fillet was edited, the stored radius still holds.
  return edited ? radius : attribute_->GetFilletRadius();
}

bool KyrAdvancedStampNavigator::GetFilletRepresentation() {
  Require();
  return attribute_->GetFilletRepresentation();
}

double KyrAdvancedStampNavigator::GetDraftAngle(int index, KyrGMSpecInfra* specInfra) {
  KyrDraftManifold* draft = GetOneDraftManifold();
  if (!draft) return 0.0;
  double angle = 0.0;
  if (editionMode_) {
    // The utility fills direction and angle together; the direction is only a place for the part
    // not needed here.
    KyrMathDirection direction(1, 0, 0);
    KyrGMLiveDraftUtilities::GetTargetDraftValues(draft, direction, angle, index, specInfra);
  } else {
    draft->GetDraftAngle(angle);
  }
  // Both branches leave the angle in radians, and the conversion is made once: pi / 6 becomes 30.
  return angle * 180.0 / KyrPI;
}

void KyrAdvancedStampNavigator::GetDraftDirection(KyrMathVector& direction, int index,
                                                  KyrGMSpecInfra* specInfra) {
  KyrDraftManifold* draft = GetOneDraftManifold();
  if (!draft) return;
  if (editionMode_) {
    // The counterpart of GetDraftAngle: the same call, with the angle dropped and the direction
    // kept.
    KyrMathDirection target(1, 0, 0);
    double angle = 0.0;
    KyrGMLiveDraftUtilities::GetTargetDraftValues(draft, target, angle, index, specInfra);
    direction = target.GetVector();
    return;
  }
  double values[3] = {0.0, 0.0, 0.0};
  // The caller's vector is replaced only when the manifold reports a direction; otherwise it keeps
  // the value it came in with.
  if (draft->GetPullingDirection(values))
    direction = KyrMathVector(values[0], values[1], values[2]);
}

double KyrAdvancedStampNavigator::GetHeight(KyrGeoFactory* factory,
                                            KyrSoftwareConfiguration* configuration, int index,
                                            KyrGMSpecInfra* specInfra) {
  if (!editionMode_) return 50.0;
  double height = 50.0;
  // A failed computation does not write the height, so the fallbacks below start from the fillet
  // radius. A radius of 4 gives 8, and one not positive within tolerance gives 50.
  if (ComputeAdvancedStampHeight(configuration, height)) return height;
  const double radius = GetFilletRadius(factory, index, specInfra);
  return KyrFeatureTolerance::IsPositive(radius, factory) ? 2.0 * radius : 50.0;
}

bool KyrAdvancedStampNavigator::ComputeAdvancedStampHeight(KyrSoftwareConfiguration* configuration,
                                                           double& height) {
  // A null live body is tested first so that it yields false: IsFullDomain would throw. A missing
  // group or attribute still throws there. A stamp covering only part of the body has no computed
  // height.
  if (!liveBody_ || !IsFullDomain()) return false;
  KyrBody* body = liveBody_->GetBody();
  if (!body) Invalid(__LINE__);
  int dimension = 0;
  unsigned char homogeneous = 0;
  body->GetCellsHighestDimension(dimension, homogeneous);
  if (dimension != 2 && dimension != 3) return false;
  std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
      KyrCreateCellManifoldAgentUtilitiesBridge());
  // The configuration is checked only once a distance is really needed, so a null one goes
  // unnoticed when the method has already returned false.
  if (!bridge || !configuration) Invalid(__LINE__);
  // From the top to the free border of the drafted faces of a sheet, to the closure of a solid.
  KyrListPtrKyrCellManifold top, other;
  GetTopCellManifoldList(top);
  KyrListPtrKyrCell from, to;
  KyrGMTessformUtilities::GetCells(top, from);
  if (dimension == 2) {
    GetDraftedCellManifoldList(other);
    KyrListPtrKyrFace drafted, borderFaces;
    KyrFeatureImages::FacesOf(other, drafted);
    KyrListPtrKyrEdge border;
    KyrGMTessformUtilities::GetFreeBorderEdges(drafted, *body, border, borderFaces);
    // The distance is measured between lists of cells, so the border edges are copied into one.
    for (KyrEdge* edge : border) to.Append(edge);
  } else {
    GetClosureCellManifoldList(other);
    KyrGMTessformUtilities::GetCells(other, to);
  }
  // A negative distance is one the bridge could not compute: no height then.
  const double distance = bridge->ComputeDistance(body->GetFactory(), configuration, from, to);
  // Zero is accepted as a valid distance. The output is written only after this test, which the
  // caller's fallback relies on.
  if (distance < 0.0) return false;
  height = distance;
  return true;
}

double KyrAdvancedStampNavigator::FixDraftAngleSign(double angle) {
  // The orientation of the first face of a list on its surface times that in its shell; -2
  // without face.
  auto orientationOf = [&](const KyrListPtrKyrCellManifold& manifolds) -> int {
    KyrListPtrKyrFace faces;
    KyrFeatureImages::FacesOf(manifolds, faces);
    KyrFace* face = faces.Size() > 0 ? faces[1] : nullptr;
    if (!face) return -2;
    short onSurface = 1, inShell = 1;
    face->GetSurface(&onSurface);
    KyrTopTools::GetShell(liveBody_ ? liveBody_->GetBody() : nullptr, face, &inShell);
    return onSurface * inShell;
  };
  KyrListPtrKyrCellManifold top, drafted;
  GetTopCellManifoldList(top);
  GetDraftedCellManifoldList(drafted);
  return orientationOf(top) != orientationOf(drafted) ? -angle : angle;
}

// Carries the top faces over to their persistent counterparts and extracts a new body from these
// alone, leaving out the filleted, drafted and closure faces.
KyrPersistentBody* KyrAdvancedStampNavigator::CreateInputShapePBody(
    KyrPersistentCellInfra* infrastructure) {
  Require();
  KyrBody* body = liveBody_->GetBody();
  if (!body || !infrastructure) Invalid(__LINE__);
  KyrListPtrKyrCellManifold top;
  GetTopCellManifoldList(top);
  KyrListPtrKyrFace faces;
  KyrFeatureImages::FacesOf(top, faces);
  // The lookup must succeed before the faces are translated, because this persistent body is both
  // the container in which they are searched and the source of the extraction.
  KyrPersistentBody* persistent = infrastructure->GetPersistentBodyFromBody(body);
  if (!persistent) Invalid(__LINE__);
  KyrListPtrKyrPersistentFace persistentFaces;
  infrastructure->GetListOfPersistentFacesInContainer(faces, persistentFaces, persistent);
  return infrastructure->CreateExtractPersistentBody(
      persistent, persistentFaces, static_cast<unsigned char>(1), static_cast<unsigned char>(1));
}
