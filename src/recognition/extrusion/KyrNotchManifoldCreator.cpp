/*
 * Recognises notches among extrusion primitives and groups the walls of each one in the extrusion
 * layer. CreateImageManifolds checks its inputs and starts a counted run, which hands an
 * identification callback and a grouping callback to GroupRecognisedPrimitives. Methods ending in
 * _c do the work and report through reference arguments, while their namesakes turn that into a
 * status. The end wall type passes from identification to grouping through a member, so a
 * primitive must be grouped before the next one is identified.
 */
#include "KyrNotchManifoldCreator.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldCreatorStep.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotchManifoldAttribute.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpIntError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrNotchManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrNotchManifoldCreator, KyrExtrusionManifoldCreatorBase,
                          new KyrNotchManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrNotchManifoldCreator)

namespace {
constexpr double kPi = 3.14159265358979323846;

// The angle between two vectors, in [0, pi].
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  // Using atan2 on the cross and dot products needs no unit vectors and stays accurate near 0 and
  // pi, where an arc cosine loses digits. For (1,0,0) and (-2,0,0) the cross norm is 0 and the dot
  // product -2, which gives pi.
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}
}  // namespace

KyrDeclarativeManifoldAgent* KyrCreateNotchManifoldCreator() { return new KyrNotchManifoldCreator; }

KyrNotchManifoldCreator::KyrNotchManifoldCreator() = default;

KyrNotchManifoldCreator::KyrNotchManifoldCreator(KyrGMLiveExtrusionPrimitivesContainer* container)
    : KyrExtrusionManifoldCreatorBase(container) {}

// The operator is a member owned by this object, so it lives until here rather than until the end
// of a run.
KyrNotchManifoldCreator::~KyrNotchManifoldCreator() { delete groupOperator_; }

long KyrNotchManifoldCreator::CreateImageManifolds() {
  // Without the run's body, live body, factory or configuration nothing can be counted: that is
  // a failure, not an empty success.
  KyrBody* body = GetOutputBody();
  if (!GetConfig() || !body || !KyrLiveBody::GetLiveBody(body) || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  return KyrRunCountedExtrusionCreation(
      [&](int& primitives, int& notches) { CreateImageManifolds_c(primitives, notches); });
}

void KyrNotchManifoldCreator::CreateImageManifolds_c(int& primitives, int& notches) {
  // Both counters are cleared before any check, so an early return reports zero primitives and
  // zero notches.
  primitives = 0;
  notches = 0;
  // Kept in a member so that CreateNotchCMGroup_c builds its utilities and attribute with the
  // configuration of this run.
  runConfiguration_ = GetConfig();
  level_ = runConfiguration_ ? runConfiguration_->GetOrxLevel("") : 0;
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!runConfiguration_ || !body || !liveBody || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The first callback calls the _c worker directly and answers yes or no; the second goes through
  // the status wrapper, so grouping hands back a status.
  GroupRecognisedPrimitives(
      body, factory, runConfiguration_, level_,
      [&](KyrGMLiveExtrusionPrimitive* primitive) {
        bool notch = false;
        IdentifyNotchFeature_c(body, primitive, notch);
        return notch;
      },
      [&](KyrCellManifoldGroupOperator* groupOperator, KyrGMLiveExtrusionPrimitive* primitive) {
        return CreateNotchCMGroup(groupOperator, liveBody, primitive);
      },
      groupOperator_, primitives, notches);
}

long KyrNotchManifoldCreator::IdentifyNotchFeature(KyrBody* body,
                                                   KyrGMLiveExtrusionPrimitive* primitive) {
  return KyrRunExtrusionManifoldCreatorStep(
      [&](bool& notch) { IdentifyNotchFeature_c(body, primitive, notch); });
}

long KyrNotchManifoldCreator::CreateNotchCMGroup(KyrCellManifoldGroupOperator* groupOperator,
                                                 KyrLiveBody* liveBody,
                                                 KyrGMLiveExtrusionPrimitive* primitive) {
  return KyrRunExtrusionManifoldCreatorStep(
      [&](bool& created) { CreateNotchCMGroup_c(groupOperator, liveBody, primitive, created); });
}

void KyrNotchManifoldCreator::SortAdjFaceLists(
    KyrGMLiveExtrusionPrimitive* primitive, bool& notchShape, KyrListPtrKyrFace& support,
    KyrListPtrKyrFace& supportDecoration, KyrListPtrKyrFace& exit,
    KyrListPtrKyrFace& exitDecoration, KyrListPtrKyrFace& clog, KyrListPtrKyrFace& clogDecoration) {
  // The sort requires a position argument, but the result is not needed here and is dropped.
  int clogPosition = 0;
  notchShape = SortConvexListsAndEnd(primitive, support, supportDecoration, exit, exitDecoration,
                                     clog, clogDecoration, clogPosition);
}

void KyrNotchManifoldCreator::IdentifyNotchFeature_c(KyrBody* body,
                                                     KyrGMLiveExtrusionPrimitive* primitive,
                                                     bool& notch) {
  // The answer stays false and the wall type 0 until every test has passed, so each plain return
  // below means "not a notch".
  notch = false;
  endWallType_ = 0;
  KyrRecognizerContext* context = GetRecognizerContext();
  const double tolerance =
      context ? context->GetAngularTol() : KyrGetDefaultTolerance().GetAngleTolerance();
  if (!primitive || !primitive->IsPossibleNotch() || !primitive->IsDepresion() ||
      !primitive->IsOpen())
    return;
  bool shape = false;
  KyrListPtrKyrFace support, supportDeco, exit, exitDeco, clog, clogDeco;
  SortAdjFaceLists(primitive, shape, support, supportDeco, exit, exitDeco, clog, clogDeco);
  if (!shape) return;
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathVector vector = primitive->GetPrimitiveVector();

  if (clog.Size() != 0) {
    // An end is either closed by a floor or open through exit faces; both at once is treated as
    // broken topology and thrown, not refused. With neither, the floor test is skipped and the
    // walls decide.
    if (exit.Size() != 0) ThrowBadTopology();
    // A floor of one face with one loop, planar and perpendicular to the extrusion.
    if (clog.Size() != 1 || !clog[1]) return;
    KyrVqFace* floor = KyrOrxTopologyImpl::GetImplementVqFace(clog[1]);
    if (!floor || floor->GetNbDomains() != 1) return;
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(clog[1]);
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    KyrPlaneManifold* plane = declarative ? declarative->GetAsPlaneManifold() : nullptr;
    if (!plane) return;
    KyrMathPoint origin;
    KyrMathVector normal;
    plane->GetOriginAndNormal(origin, normal);
    const double angle = AngleBetween(normal, vector);
    // The plane normal may point either way along the extrusion, so angles near 0 and near pi both
    // pass. With a tolerance of 0.01, an angle of 3.14 passes because pi minus it is about 0.0016,
    // while 1.57 fails both comparisons.
    if (angle > tolerance && kPi - angle > tolerance) return;
  }

  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  KyrListPtrKyrDeclarativeManifold declaratives;
  // Walls are counted by distinct declarative manifold, not by face, so a plane split into several
  // faces counts once. A cell manifold without a declarative manifold adds a null, which is
  // counted as other and rejects the primitive.
  for (KyrCellManifold* manifold : DistinctCellManifolds(extruded, liveBody))
    if (manifold) declaratives.Append(manifold->GetDeclarativeManifold());
  declaratives.RemoveDuplicates();
  int planar = 0, cylindrical = 0, other = 0;
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (!declarative) {
      ++other;
    } else if (declarative->GetAsPlaneManifold()) {
      ++planar;
    } else if (declarative->GetAsCylinderManifold()) {
      ++cylindrical;
    } else if (KyrBoneFillet* fillet = declarative->GetAsBoneFillet();
               fillet && fillet->GetFilletType() == KyrFilletTypeTritangent) {
      // A tritangent fillet counts as a cylindrical wall, while any other fillet type falls
      // through to other.
      ++cylindrical;
    } else {
      ++other;
    }
  }
  // One unsupported wall is enough to refuse, and at least one plane is required. Three planes
  // give type 1, two planes and a cylinder give type 2, and a lone cylinder is refused.
  if (other != 0 || planar == 0) return;
  endWallType_ = cylindrical != 0 ? 2 : 1;
  notch = true;
}

void KyrNotchManifoldCreator::CreateNotchCMGroup_c(KyrCellManifoldGroupOperator* groupOperator,
                                                   KyrLiveBody* liveBody,
                                                   KyrGMLiveExtrusionPrimitive* primitive,
                                                   bool& created) {
  created = false;
  // The fallback serves a direct call to CreateNotchCMGroup made before any run has set the
  // member.
  KyrSoftwareConfiguration* configuration = runConfiguration_ ? runConfiguration_ : GetConfig();
  if (!groupOperator || !liveBody || !primitive || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathVector vector = primitive->GetPrimitiveVector();
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  bool shape = false;
  KyrListPtrKyrFace support, supportDeco, exit, exitDeco, clog, clogDeco;
  // Identification keeps its face lists local, so they are sorted again here. A shape that no
  // longer fits is thrown as invalid input, whereas identification just answers no.
  SortAdjFaceLists(primitive, shape, support, supportDeco, exit, exitDeco, clog, clogDeco);
  if (!shape) ThrowInvalidInput();

  const KyrListPtrKyrCellManifold extrudedCMs = DistinctCellManifolds(extruded, liveBody);
  const KyrListPtrKyrCellManifold supportCMs = DistinctCellManifolds(support, liveBody);
  const KyrListPtrKyrCellManifold clogCMs = DistinctCellManifolds(clog, liveBody);
  const KyrListPtrKyrCellManifold exitCMs = DistinctCellManifolds(exit, liveBody);
  // This also guarantees that extrudedCMs[1] exists for the layer lookup below, which tests the
  // first wall only.
  if (extrudedCMs.Size() == 0) ThrowInvalidInput();
  if (clogCMs.Size() != 0 && exitCMs.Size() != 0) ThrowInvalidInput();

  // Walls already grouped in the extrusion layer keep their group.
  if (liveBody->GetCellManifoldGroupFromCellManifold(
          extrudedCMs[1], KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()))
    return;

  // The group holds just the walls and starts without an attribute; support, floor and exit
  // manifolds are recorded in the attribute built afterwards.
  groupOperator->AddGroup(extrudedCMs, static_cast<KyrManifoldAttribute*>(nullptr));
  KyrCellManifoldGroupUtilities utilities(configuration);
  KyrCellManifoldGroup* group = nullptr;
  // A negative status or a null group leaves created false, and no attribute has been allocated
  // yet.
  if (utilities.RunGroupOperatorForOneGroup(groupOperator, group) < 0 || !group) return;
  auto* attribute = new KyrNotchManifoldAttribute(configuration, vector, extrudedCMs, supportCMs,
                                                  clogCMs, exitCMs);
  // Type 2 means that exit faces were found; type 1 covers both a floor and an end with neither.
  attribute->SetType(exitCMs.Size() != 0 ? 2 : 1);
  // This value comes from the latest identification, so it describes this primitive only if that
  // call was made for it.
  attribute->SetEndWallType(endWallType_);
  group->SetManifoldAttribute(attribute);
  attribute->Release();  // the group holds the attribute
  created = true;
}
