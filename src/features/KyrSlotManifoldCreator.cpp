/*
 * Recognises slots among closed extruded depressions and groups the walls of each under a slot
 * attribute. CreateImageManifolds_c prepares the factory, configuration, level and angular
 * tolerance, then hands identification and group creation to a common loop as callbacks.
 * IdentifySlotFeature_c checks the bottom and tries up to three wall patterns: four planes, planes
 * alternating with cylinders, and planes alternating with tritangent fillets. It leaves the type
 * and the dimensions in members, which CreateSlotCMGroup_c then copies into the attribute.
 */
#include "KyrSlotManifoldCreator.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldCreatorStep.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveExtrusionUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSlotManifoldAttribute.h"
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

KYR_DEFINE_POOL(KyrSlotManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrSlotManifoldCreator, KyrExtrusionManifoldCreatorBase,
                          new KyrSlotManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrSlotManifoldCreator)

namespace {
constexpr double kPi = 3.14159265358979323846;

// The angle between two vectors, in [0, pi].
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  // The arc tangent of cross product over dot product stays accurate near 0 and pi, where an arc
  // cosine does not, and needs no unit vectors: (1,0,0) and (0,2,0) give atan2(2, 0), which is
  // pi/2.
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}

// Parallel or opposite within `tolerance`.
bool Parallel(const KyrMathVector& a, const KyrMathVector& b, double tolerance) {
  const double angle = AngleBetween(a, b);
  // With a tolerance of 0.01 the upper limit is about 3.1316, so an angle of 3.135 counts as
  // opposite. Both comparisons are strict, so a tolerance of 0 accepts nothing.
  return angle < tolerance || angle > kPi - tolerance;
}

// At right angles within `tolerance`, strictly.
bool RightAngle(double angle, double tolerance) {
  return std::fabs(angle - kPi / 2.0) < tolerance || std::fabs(angle - 3.0 * kPi / 2.0) < tolerance;
}

// The distinct declarative manifolds that own the walls, in wall order (a wall without owner
// gives null, once).
KyrListPtrKyrDeclarativeManifold OwnersOf(const KyrListPtrKyrCellManifold& walls) {
  // Several walls on one declarative manifold count once, at the place of the first. The order is
  // kept because AlternateWithPlanes and IdentifySlot_PlnCase read it as the way round the walls.
  KyrListPtrKyrDeclarativeManifold owners;
  for (KyrCellManifold* wall : walls) {
    KyrDeclarativeManifold* owner = wall ? wall->GetDeclarativeManifold() : nullptr;
    if (owners.Locate(owner) == 0) owners.Append(owner);
  }
  return owners;
}

// Whether the owners of `walls` are two planes and two walls of one curved kind taken in turn,
// the last meeting the first. `curved(owner, i)` answers whether it takes `owner`, a wall that
// is no plane, as the curved wall `i` (0 or 1); the planes' normals go into `normals`.
template <class Curved>
bool AlternateWithPlanes(const KyrListPtrKyrCellManifold& walls, KyrMathVector normals[2],
                         Curved&& curved) {
  int planes = 0, curves = 0, alternations = 0;
  int last = 0;  // 1 plane, 2 curved
  for (KyrDeclarativeManifold* owner : OwnersOf(walls)) {
    if (!owner) return false;
    int kind = 0;
    if (KyrPlaneManifold* plane = owner->GetAsPlaneManifold()) {
      if (planes == 2) return false;
      KyrMathPoint origin;
      // Stored in the order met. On a false answer the array may be partly filled, so callers read
      // it only after true.
      plane->GetOriginAndNormal(origin, normals[planes++]);
      kind = 1;
    } else {
      // The index passed is 0 for the first curved wall and 1 for the second, which lets the
      // callback fill its own arrays. A refusal by the callback ends the whole test.
      if (curves == 2 || !curved(owner, curves)) return false;
      ++curves;
      kind = 2;
    }
    // Two neighbours of one kind break the pattern: plane, plane, curved, curved stops at the
    // second plane.
    if (kind == last) return false;
    if (last != 0) ++alternations;
    last = kind;
  }
  // The walls close up: the last wall meets the first one.
  if (last != 0 && alternations > 0) ++alternations;
  // Plane, curved, plane, curved has three changes between neighbours, and the closing step from
  // last to first makes four.
  return planes == 2 && curves == 2 && alternations == 4;
}

// Whether the two radii agree within a hundred times the resolution of `factory` (the default
// tolerance's without factory).
bool SameRadius(KyrGeoFactory* factory, const double radii[2]) {
  // With a resolution of 0.001 the limit is 0.1: radii 5.0 and 5.05 agree, 5.0 and 5.2 do not.
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  return !(std::fabs(radii[0] - radii[1]) > 100.0 * resolution);
}

// The sum of two nearly parallel vectors, or their difference when they are opposite.
KyrMathVector Combined(const KyrMathVector& a, const KyrMathVector& b) {
  // A plain sum of opposite vectors would nearly cancel and leave no usable direction. For (1,0,0)
  // and (-1,0,0) the dot product is -1, so the difference (2,0,0) is returned. The length is not
  // normalised, as only the angle is used.
  return a.Dot(b) >= 0.0 ? a + b : a - b;
}

double DistanceBetween(const KyrMathLine& a, const KyrMathLine& b) {
  double s = 0.0, t = 0.0;
  int diagnostic = 0;
  return a.DistanceTo(b, s, t, diagnostic);
}
}  // namespace

KyrDeclarativeManifoldAgent* KyrCreateSlotManifoldCreator() { return new KyrSlotManifoldCreator; }

KyrSlotManifoldCreator::KyrSlotManifoldCreator() = default;

// The value 0.01, in radians, remains in force at levels where CreateImageManifolds_c does not
// replace it.
KyrSlotManifoldCreator::KyrSlotManifoldCreator(KyrGMLiveExtrusionPrimitivesContainer* container)
    : KyrExtrusionManifoldCreatorBase(container), angularTolerance_(0.01) {}

// Both helpers belong to this object: the group operator filled by the creation loop and the last
// face analyzer made by IdentifySlot_TtgCase.
KyrSlotManifoldCreator::~KyrSlotManifoldCreator() {
  delete groupOperator_;
  groupOperator_ = nullptr;
  delete faceAnalyzer_;
  faceAnalyzer_ = nullptr;
}

long KyrSlotManifoldCreator::CreateImageManifolds() {
  return KyrRunCountedExtrusionCreation(
      [&](int& primitives, int& slots) { CreateImageManifolds_c(primitives, slots); });
}

void KyrSlotManifoldCreator::CreateImageManifolds_c(int& primitives, int& slots) {
  // Set before the early return, so a missing body reports no primitives and no slots.
  primitives = 0;
  slots = 0;
  factory_ = GetFactory();
  configuration_ = GetConfig();
  level_ = static_cast<short>(configuration_ ? configuration_->GetOrxLevel("") : 0);
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!body || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // From this level on the recogniser's own angular tolerance is used if there is a context,
  // otherwise that of the factory, or the default one without a factory.
  if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_AgentSlot) {
    if (KyrRecognizerContext* context = GetRecognizerContext()) {
      angularTolerance_ = context->GetAngularTol();
    } else {
      const KyrTolerance& tolerance =
          factory_ ? factory_->GetTolerance() : KyrGetDefaultTolerance();
      angularTolerance_ = tolerance.GetAngleTolerance();
    }
  }
  // The first callback decides and fills blindType_, declarativeType_, width_ and length_; the
  // second reads them. A primitive's group must therefore be made before another primitive is
  // identified, or it would get the other's dimensions.
  GroupRecognisedPrimitives(
      body, factory_, configuration_, level_,
      [&](KyrGMLiveExtrusionPrimitive* primitive) {
        bool isSlot = false;
        IdentifySlotFeature_c(*body, primitive, isSlot);
        return isSlot;
      },
      [&](KyrCellManifoldGroupOperator* groupOperator, KyrGMLiveExtrusionPrimitive* primitive) {
        return CreateSlotCMGroup(groupOperator, liveBody, primitive);
      },
      groupOperator_, primitives, slots);
}

// Turns the form that answers through a reference, and may throw, into one that returns a long.
long KyrSlotManifoldCreator::IdentifySlotFeature(KyrBody& body,
                                                 KyrGMLiveExtrusionPrimitive* primitive) {
  return KyrRunExtrusionManifoldCreatorStep(
      [&](bool& isSlot) { IdentifySlotFeature_c(body, primitive, isSlot); });
}

long KyrSlotManifoldCreator::CreateSlotCMGroup(KyrCellManifoldGroupOperator* groupOperator,
                                               KyrLiveBody* liveBody,
                                               KyrGMLiveExtrusionPrimitive* primitive) {
  return KyrRunExtrusionManifoldCreatorStep(
      [&](bool& made) { CreateSlotCMGroup_c(groupOperator, liveBody, primitive, made); });
}

void KyrSlotManifoldCreator::SortAdjFaceLists(
    KyrGMLiveExtrusionPrimitive* primitive, bool& ok, KyrListPtrKyrFace& supports,
    KyrListPtrKyrFace& supportDressUps, KyrListPtrKyrFace& exits, KyrListPtrKyrFace& exitDressUps,
    KyrListPtrKyrFace& end, KyrListPtrKyrFace& endDressUps, int& endPosition) {
  // The lists are emptied first so that faces from an earlier primitive cannot mix with the new
  // ones.
  supports.RemoveAll();
  supportDressUps.RemoveAll();
  exits.RemoveAll();
  exitDressUps.RemoveAll();
  end.RemoveAll();
  endDressUps.RemoveAll();
  ok = SortConvexListsAndEnd(primitive, supports, supportDressUps, exits, exitDressUps, end,
                             endDressUps, endPosition);
}

void KyrSlotManifoldCreator::IdentifySlotFeature_c(KyrBody& body,
                                                   KyrGMLiveExtrusionPrimitive* primitive,
                                                   bool& isSlot) {
  // Clears what the previous primitive left. The value -1 means not determined, and
  // CreateSlotCMGroup_c refuses it for the width, the length and the declarative type.
  isSlot = false;
  blindType_ = -1;
  declarativeType_ = -1;
  width_ = -1.0;
  length_ = -1.0;
  // A slot has to be a closed depression without constant draft that is not local; anything else
  // is refused without an error.
  if (!primitive || !primitive->IsDepresion() || !primitive->IsClosed() ||
      primitive->IsDrafted_Constant() || primitive->IsLocal())
    return;
  bool ok = false;
  int endPosition = 0;
  KyrListPtrKyrFace supports, supportDressUps, exits, exitDressUps, end, endDressUps;
  SortAdjFaceLists(primitive, ok, supports, supportDressUps, exits, exitDressUps, end, endDressUps,
                   endPosition);
  if (!ok) return;
  // A slot either stops on an end or comes out through exits. Having both contradicts the sorting,
  // so this throws where other mismatches merely answer no.
  if (end.Size() != 0 && exits.Size() != 0) ThrowBadTopology();
  // Walls whose supports only close them, as a block's top closes its four sides, are the
  // stock, not a slot cut into it.
  {
    KyrListPtrKyrFace walls;
    primitive->GetPrimitiveExtrude(walls);
    if (supportDressUps.Size() == 0 && LidsCloseTheWalls(supports, walls)) return;
  }
  // 1 stands for a slot with an end and 2 for one without; the value reaches the attribute as its
  // blind type.
  blindType_ = end.Size() != 0 ? 1 : 2;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(&body);
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }

  if (end.Size() != 0) {
    // The bottom: the end's only face, or its only face that is no dress-up.
    KyrFace* bottom = nullptr;
    if (end.Size() == 1) {
      bottom = end[1];
    } else if (endDressUps.Size() != 0) {
      // With end faces F1, F2, F3 and dress-ups F2, F3 the bottom is F1. With F3 as the only
      // dress-up both F1 and F2 remain, and the primitive is refused.
      for (KyrFace* face : end) {
        if (endDressUps.Locate(face) != 0) continue;
        if (bottom) return;
        bottom = face;
      }
    }
    // Also reached when the end has several faces and no dress-ups, as nothing then tells which
    // one is the bottom.
    if (!bottom) return;
    KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(bottom);
    if (!impl || impl->GetNbDomains() != 1) return;
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(bottom);
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    KyrPlaneManifold* plane = declarative ? declarative->GetAsPlaneManifold() : nullptr;
    if (!plane) return;
    if (level_ >= KyrOrxVersionLevel_ExtrusionsReK_AgentSlot) {
      KyrMathPoint origin;
      KyrMathVector normal;
      plane->GetOriginAndNormal(origin, normal);
      // The bottom must be perpendicular to the extrusion, so its normal has to run along the
      // extrusion vector, in either sense. Below this level a planar bottom is enough.
      if (!Parallel(normal, primitive->GetPrimitiveVector(), angularTolerance_)) return;
    }
  }

  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  // Each wall face must exist and have exactly one domain, the same condition as for the bottom.
  for (KyrFace* face : extruded) {
    KyrVqFace* impl = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    if (!impl || impl->GetNbDomains() != 1) return;
  }
  KyrListPtrKyrCellManifold walls;
  KyrGMTessformUtilities::GetCellManifolds(extruded, liveBody, walls);

  // The patterns are tried in turn until one accepts. Each sets the type and dimensions only on
  // success, so a refused one leaves nothing behind for the next.
  IdentifySlot_PlnCase(walls, isSlot);
  if (!isSlot) IdentifySlot_CylCase(walls, isSlot);
  if (!isSlot && level_ >= KyrOrxVersionLevel_ExtrusionsReK_SlotTriTgt)
    IdentifySlot_TtgCase(walls, isSlot);

  // Read once, when the code first gets here; later changes to the environment variable have no
  // effect in this process.
  static const bool noColor = [] {
    const char* value = KyrGetEnv("KyrDeclMF_NoColor");
    return value && std::strcmp(value, "Yes") == 0;
  }();
  if (KyrOrxDebugAvailable() && noColor)
    for (KyrFace* face : extruded)
      if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(0, 10, 10);
}

// Looks for a rectangular outline. Walking round the walls, a plane parallel to the last accepted
// one is skipped, a plane at a right angle is accepted and becomes the new reference, and another
// angle or a wall that is no plane refuses the slot. Normals x, x, y, -x, -y give four accepted
// planes.
void KyrSlotManifoldCreator::IdentifySlot_PlnCase(KyrListPtrKyrCellManifold& walls, bool& isSlot) {
  isSlot = false;
  KyrListPtrOf<KyrPlaneManifold> accepted;
  KyrMathVector reference;
  for (KyrDeclarativeManifold* owner : OwnersOf(walls)) {
    KyrPlaneManifold* plane = owner ? owner->GetAsPlaneManifold() : nullptr;
    if (!plane) return;
    KyrMathPoint origin;
    KyrMathVector normal;
    plane->GetOriginAndNormal(origin, normal);
    if (accepted.Size() == 0) {
      accepted.Append(plane);
      reference = normal;
      continue;
    }
    if (Parallel(normal, reference, angularTolerance_)) continue;
    if (!RightAngle(AngleBetween(normal, reference), angularTolerance_)) return;
    accepted.Append(plane);
    reference = normal;
    // A fifth accepted plane already rules out the rectangle, and the exact count below then
    // refuses it.
    if (accepted.Size() == 5) break;
  }
  if (accepted.Size() != 4) return;
  KyrMathPoint origins[4];
  KyrMathVector normals[4];
  for (int i = 0; i < 4; ++i) accepted[i + 1]->GetOriginAndNormal(origins[i], normals[i]);
  const auto distance = [&](int plane, int origin) {
    // The offset between the two origins is projected on the unit normal, so it does not matter
    // where in its plane each origin lies.
    const KyrMathVector unit = normals[plane] * (1.0 / normals[plane].Norm());
    return std::fabs(unit.Dot(origins[origin] - origins[plane]));
  };
  // Accepted planes 0 and 2 face each other, as do 1 and 3. Planes at x = 0, y = 0, x = 30, y = 10
  // give d1 = 30 and d2 = 10, hence width 10 and length 30.
  const double d1 = distance(2, 0);
  const double d2 = distance(3, 1);
  isSlot = true;
  // 8 is set for four planes and 7 by the two curved patterns; the group creation accepts no other
  // value.
  declarativeType_ = 8;
  width_ = std::min(d1, d2);
  length_ = std::max(d1, d2);
}

// Looks for two parallel planes joined by two cylinders with parallel axes and matching radii.
void KyrSlotManifoldCreator::IdentifySlot_CylCase(KyrListPtrKyrCellManifold& walls, bool& isSlot) {
  isSlot = false;
  KyrMathVector normals[2];
  KyrMathLine axes[2];
  double radii[2] = {0.0, 0.0};
  const bool walled =
      AlternateWithPlanes(walls, normals, [&](KyrDeclarativeManifold* owner, int i) {
        KyrCylinderManifold* cylinder = owner->GetAsCylinderManifold();
        if (!cylinder) return false;
        cylinder->GetAxis(axes[i]);
        radii[i] = cylinder->GetRadius();
        return true;
      });
  if (!walled) return;
  const KyrMathVector first = axes[0].GetDirection().GetVector();
  const KyrMathVector second = axes[1].GetDirection().GetVector();
  if (!Parallel(normals[0], normals[1], angularTolerance_) ||
      !Parallel(first, second, angularTolerance_))
    return;
  if (!SameRadius(factory_, radii)) return;
  // The planes must run along the cylinder axes, so their normals stand at right angles to them.
  // Combined first brings each pair to one sense, since facing walls may have opposite normals.
  if (!RightAngle(AngleBetween(Combined(normals[0], normals[1]), Combined(first, second)),
                  angularTolerance_))
    return;
  isSlot = true;
  declarativeType_ = 7;
  // Radii of 5 and 5 with axes 20 apart give width 10 and length 20: the length goes from axis to
  // axis and leaves out the rounded ends.
  width_ = radii[0] + radii[1];
  length_ = DistanceBetween(axes[0], axes[1]);
}

// The same pattern as IdentifySlot_CylCase, with tritangent fillets as the curved walls. A fillet
// gives no axis directly, so the axis is taken from its faces.
void KyrSlotManifoldCreator::IdentifySlot_TtgCase(KyrListPtrKyrCellManifold& walls, bool& isSlot) {
  isSlot = false;
  KyrMathVector normals[2];
  KyrMathLine axes[2];
  double radii[2] = {0.0, 0.0};
  const bool walled =
      AlternateWithPlanes(walls, normals, [&](KyrDeclarativeManifold* owner, int i) {
        KyrBoneFillet* fillet = owner->GetAsBoneFillet();
        if (!fillet || fillet->GetFilletType() != KyrFilletTypeTritangent) return false;
        double minimum = 0.0, maximum = 0.0;
        if (level_ >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo) {
          // Measured over the fillet's faces; a fillet none of whose faces gives a radius is no
          // slot wall.
          KyrGMLiveFilletUtilities utilities(configuration_);
          // Preset to -1 so that a radius left unset by the evaluation can be told from a measured
          // one.
          minimum = maximum = -1.0;
          utilities.EvaluateRadius(*fillet, minimum, maximum, nullptr);
          if (minimum < 0.0 || maximum < 0.0) return false;
        } else {
          KyrFilletRadiusType radiusType{};
          KyrFilletSectionType sectionType{};
          double shape = 0.0;
          if (!KyrGMLiveFilletUtilities::GetRadius(*fillet, minimum, maximum, radiusType,
                                                   sectionType, shape))
            return false;
        }
        KyrListPtrKyrCellManifold representation;
        owner->GetCellManifolds(representation);
        KyrListPtrKyrCell cells;
        for (KyrCellManifold* manifold : representation)
          if (manifold) manifold->GetCells(cells);
        // From this level on a fillet may be split over up to 10 faces; below it exactly one face
        // is accepted.
        const int most = level_ >= KyrOrxVersionLevel_ExtrusionsReK_AgentSlotFaces ? 10 : 1;
        if (cells.Size() < 1 || cells.Size() > most) return false;
        for (KyrCell* cell : cells) {
          auto* face = dynamic_cast<KyrFace*>(cell);
          if (!face) return false;
          // An analyzer serves one face, so the previous one is deleted before the next is made.
          // The last one stays in the member until the next use or the destructor.
          delete faceAnalyzer_;
          faceAnalyzer_ = KyrCreateFaceAnalyzer(configuration_, face, 1);
          if (!faceAnalyzer_) return false;
          KyrMathPoint point;
          KyrMathVector axis;
          double radius = 0.0;
          // An answer other than 0 means the face is not accepted as cylindrical, and one such
          // face refuses the whole fillet.
          if (faceAnalyzer_->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr,
                                           nullptr) != 0)
            return false;
          // Each face overwrites the entry, so the axis of the last face stands for the fillet.
          axes[i] = KyrMathLine(point, KyrMathDirection(axis));
        }
        // The middle of the range is used: 4.9 and 5.1 give 5.0.
        radii[i] = (minimum + maximum) / 2.0;
        return true;
      });
  if (!walled) return;
  if (!Parallel(normals[0], normals[1], angularTolerance_)) return;
  if (!SameRadius(factory_, radii)) return;
  isSlot = true;
  declarativeType_ = 7;
  width_ = radii[0] + radii[1];
  length_ = DistanceBetween(axes[0], axes[1]);
}

void KyrSlotManifoldCreator::CreateSlotCMGroup_c(KyrCellManifoldGroupOperator* groupOperator,
                                                 KyrLiveBody* liveBody,
                                                 KyrGMLiveExtrusionPrimitive* primitive,
                                                 bool& made) {
  made = false;
  // Falls back on the agent's own configuration when CreateImageManifolds_c has not set the
  // member.
  KyrSoftwareConfiguration* configuration = configuration_ ? configuration_ : GetConfig();
  if (!groupOperator || !liveBody || !primitive) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathVector direction = primitive->GetPrimitiveVector();
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  bool ok = false;
  int endPosition = 0;
  KyrListPtrKyrFace supports, supportDressUps, exits, exitDressUps, end, endDressUps;
  SortAdjFaceLists(primitive, ok, supports, supportDressUps, exits, exitDressUps, end, endDressUps,
                   endPosition);
  // Unlike the identification, this step throws on bad input: the primitive should already have
  // passed the same sorting.
  if (!ok) ThrowInvalidInput();
  const bool robust = level_ >= KyrOrxVersionLevel_CreateSlotCMGroup_Robustness;
  if (robust) {
    KyrVertex* support = nullptr;
    KyrVertex* exit = nullptr;
    // The two vertices are not used further; the call only checks that they can be found.
    if (!KyrGMLiveExtrusionUtilities::GetSupportAndExitVertices(extruded, supports, supportDressUps,
                                                                end, endDressUps, exits,
                                                                exitDressUps, support, exit))
      ThrowInvalidInput();
  }

  const KyrListPtrKyrCellManifold extrudedCMs = DistinctCellManifolds(extruded, liveBody);
  // Tested before the layer lookup below, which reads the first element.
  if (extrudedCMs.Size() == 0) ThrowInvalidInput();
  // Walls already grouped in the extrusion layer keep their group.
  if (liveBody->GetCellManifoldGroupFromCellManifold(
          extrudedCMs[1], KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()))
    return;
  const KyrListPtrKyrCellManifold supportCMs = DistinctCellManifolds(supports, liveBody);
  const KyrListPtrKyrCellManifold endCMs = DistinctCellManifolds(end, liveBody);
  const KyrListPtrKyrCellManifold exitCMs = DistinctCellManifolds(exits, liveBody);
  const KyrListPtrKyrCellManifold supportDressUpCMs =
      DistinctCellManifolds(supportDressUps, liveBody);
  const KyrListPtrKyrCellManifold endDressUpCMs = DistinctCellManifolds(endDressUps, liveBody);
  const KyrListPtrKyrCellManifold exitDressUpCMs =
      robust ? DistinctCellManifolds(exitDressUps, liveBody) : KyrListPtrKyrCellManifold();
  // Checks the lists against each other: end and exits exclude each other, and dress-ups need the
  // faces they go with. Below the robustness level the exit dress-ups are left empty, so their
  // test cannot fail there.
  if ((endCMs.Size() != 0 && exitCMs.Size() != 0) ||
      (endDressUpCMs.Size() != 0 && endCMs.Size() == 0) ||
      (exitDressUpCMs.Size() != 0 && exitCMs.Size() == 0) ||
      (supportDressUpCMs.Size() != 0 && supportCMs.Size() == 0))
    ThrowInvalidInput();

  // The group is made without an attribute, which is attached once the group exists. The cast
  // gives the null pointer its type for the call.
  groupOperator->AddGroup(extrudedCMs, static_cast<KyrManifoldAttribute*>(nullptr));
  KyrCellManifoldGroupUtilities utilities(configuration);
  KyrCellManifoldGroup* group = nullptr;
  // A negative result or a missing group ends quietly with `made` still false.
  if (utilities.RunGroupOperatorForOneGroup(groupOperator, group) < 0 || !group) return;
  auto* attribute = new KyrSlotManifoldAttribute(configuration, direction, extrudedCMs, supportCMs,
                                                 endCMs, exitCMs);
  if (supportDressUpCMs.Size() != 0) attribute->SetSupportDressUps(supportDressUpCMs);
  if (endDressUpCMs.Size() != 0) attribute->SetEndDressUps(endDressUpCMs);
  // This cannot overwrite the end dress-ups set just before, because the checks above let only one
  // of the two lists be filled.
  if (exitDressUpCMs.Size() != 0) attribute->SetEndDressUps(exitDressUpCMs);
  if (endDressUpCMs.Size() == 0) attribute->SetBothSideDirectionState(1);
  group->SetManifoldAttribute(attribute);
  attribute->Release();  // the group holds the attribute
  attribute->SetBlindType(blindType_);
  // Both are still -1 if no wall pattern was accepted for the last identified primitive.
  if (width_ < 0.0 || length_ < 0.0) ThrowInvalidInput();
  attribute->SetWidth(width_);
  attribute->SetLength(length_);
  if (declarativeType_ != 7 && declarativeType_ != 8) ThrowInvalidInput();
  attribute->SetDeclarativeType(declarativeType_);
  // Set last, so each way out before this point, by return or by exception, leaves `made` false.
  made = true;
}
