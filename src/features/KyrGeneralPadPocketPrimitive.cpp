/*
 * Recognizes pads and pockets among live extrusion primitives and turns each into a cell-manifold
 * group carrying a pad-pocket attribute. A primitive starts from one seed taken out of the shared
 * candidate list, and the two connection tests decide which further extrusions fit its chain.
 * ValidateAndFix can rewrite the extrusion type of a lone extrusion, so it has to run before
 * CreateCMGroup, which reads that type. CreateCMGroup tries the one-extrusion route first and then
 * the chain route, and both end in CreateCMGroupImpl. Lists count from 1, and a null candidate
 * slot means that extrusion is already taken.
 */
#include "KyrGeneralPadPocketPrimitive.h"

#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformDebugViewer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNewPrototypes.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPoint.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGeneralPadPocketPrimitive, kyrorxPoolTEMP, 4)

KyrGeneralPadPocketPrimitive::KyrGeneralPadPocketPrimitive(
    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
    KyrOrxExtrPrimFaceListAssociation& association)
    : KyrGeneralExtrusionPrimitive(configuration, liveBody, association) {}

KyrGeneralPadPocketPrimitive::~KyrGeneralPadPocketPrimitive() = default;

// Each candidate is tried on a fresh primitive, so a refused seed leaves nothing behind: the
// unique_ptr deletes the attempt at the end of the round. The caller owns the result. With
// candidates {null, A, B}, slot 1 is skipped, A is tried next, and if it is accepted slot 2
// becomes null while B stays on offer for the growth.
KyrGeneralPadPocketPrimitive* KyrGeneralPadPocketPrimitive::GetNextGeneralPadPocketPrimitive(
    KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
    KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association) {
  for (int i = 1; i <= candidates.Size(); ++i) {
    if (!candidates[i]) continue;
    std::unique_ptr<KyrGeneralPadPocketPrimitive> primitive(
        new KyrGeneralPadPocketPrimitive(configuration, liveBody, association));
    if (primitive->CheckAndAdd(candidates[i])) {
      // The seed leaves the list before the growth starts, otherwise the chain would be offered
      // its own first member, and a later call could build a second primitive on it.
      candidates[i] = nullptr;
      PopulateGeneralPrimitive(primitive.get(), candidates);
      return primitive.release();
    }
  }
  return nullptr;
}

namespace {
// The trace of the cell-manifolds manager, under which the recognizers run.
constexpr int kManagerTrace = 57;

// Locate gives a position counted from 1, so 0 or less means not found; a null face counts as not
// contained.
bool Contains(const KyrListPtrKyrFace& faces, KyrFace* face) {
  return face && faces.Locate(face) > 0;
}

KyrMathPoint PointOf(KyrVertex* vertex) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  return point ? point->GetMathPoint() : KyrMathPoint();
}
}  // namespace

bool KyrGeneralPadPocketPrimitive::ValidateAndFix(bool) {
  // Only a single extrusion is examined; a longer chain is a pad or pocket as it stands.
  if (primitives_.Size() == 1) return ValidateSingleExtrusionGeneralHole();
  // An empty chain also passes here.
  return true;
}

// The one-extrusion route answers false when the chain has another length, when the extrusion has
// both clog and exit faces, or when no group could be made. In each of these cases the general
// route below builds its lists from the whole chain instead.
void KyrGeneralPadPocketPrimitive::CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) {
  if (CreateCMGroupForPadPocketWithOneExtrusion(groupOperator)) return;
  if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
  if (primitives_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrPrototypeExtrusion prototypes;
  KyrListPtrKyrCellManifold supports, supportDressUps, ends, endDressUps, exits, bottomExitDecos;
  BuildChainLists(prototypes, supports, supportDressUps, ends, endDressUps, exits,
                  &bottomExitDecos);
  KyrGMLiveExtrusionPrimitive* first = primitives_[1];
  KyrMathVector direction;
  first->GetPrimitiveVector(direction);
  int legacyType = first->GetExtrusionType();
  // The order of the tests is the priority, as each later match overwrites the earlier one. A
  // protrusion with end manifolds gets 1 and then 2; with exit manifolds as well it finishes at 3.
  // A depression with neither stays 0. A type that is already nonzero is kept.
  if (legacyType == 0) {
    if (first->IsProtrusion()) legacyType = 1;
    if (ends.Size() > 0) legacyType = 2;
    if (exits.Size() > 0) legacyType = 3;
  }
  const int padPocketType = first->IsProtrusion() ? 1 : 2;
  CreateCMGroupImpl(groupOperator, direction, prototypes, supports, supportDressUps, ends,
                    endDressUps, exits, bottomExitDecos, legacyType, padPocketType, false, false,
                    0.0);
}

// A candidate is compared with the first extrusion only, which stands for the axis and protrusion
// sense of the whole chain. The plain property tests come before the search at the chain's ends,
// and when one of them fails the two extremity arguments are left as the caller passed them.
bool KyrGeneralPadPocketPrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate,
                                                        ExtremityType& candidateEnd,
                                                        ExtremityType& chainEnd) {
  if (!candidate || primitives_.Size() == 0) return false;
  if (candidate->IsDrafted_FullCnes() || candidate->IsDrafted_Constant() || candidate->IsLocal())
    return false;
  KyrGMLiveExtrusionPrimitive* first = primitives_[1];
  if (!ArePrimitivesConcentric(first, candidate)) return false;
  if (candidate->IsProtrusion() != first->IsProtrusion()) return false;
  return ConnectionAtEnds(candidate, GetExtremityTypeAtTopOfGeneralHole(),
                          GetExtremityTypeAtBottomOfGeneralHole(), candidateEnd, chainEnd);
}

// Picks one of three tests. Ends without a common face must share edges that make a general hole.
// Ends with a common face need that face to be part of a general hole, and from the
// PocketMerge_TransitionFace level on they must also pass ArePadPocketInSameSide. The level check
// keeps the recognition result unchanged for configurations at older levels.
bool KyrGeneralPadPocketPrimitive::ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive* first,
                                                          ExtremityType end1,
                                                          KyrGMLiveExtrusionPrimitive* second,
                                                          ExtremityType end2, const KyrTolerance&) {
  KyrListPtrKyrFace faces1, faces2, common;
  FacesAtEnds(first, end1, second, end2, faces1, faces2, common);
  // Without a configuration the current level applies, so the newest rule is the fallback.
  const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  if (common.Size() == 0) return DoFaceListsShareEdgesMakingAGeneralHole(faces1, faces2, first);
  if (level < KyrOrxVersionLevel_PadPocketRecog_PocketMerge_TransitionFace_01)
    return IsFacePartOfGeneralHole(common, first);
  return ArePadPocketInSameSide(common, first, second);
}

// Accepts or refuses the only extrusion of a chain. A possible notch is refused, an open wall must
// be of type 2, and a non-local extrusion of type 1, 2 or 4 needs planar clog faces square to its
// direction. Other types and local extrusions skip the floor test, and so does one without clog
// faces, since the loop then has nothing to refuse.
bool KyrGeneralPadPocketPrimitive::ValidateSingleExtrusionGeneralHole() {
  KyrGMLiveExtrusionPrimitive* primitive = primitives_[1];
  if (!primitive || primitive->IsPossibleNotch()) return false;
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!configuration_ || !body) KyrOrxnull(__FILE__, __LINE__);
  KyrMathVector direction;
  primitive->GetPrimitiveVector(direction);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  int type = primitive->GetExtrusionType();
  if (primitive->IsOpenWall()) {
    if (type != 2) return false;
    // The new type stays in the local variable until the floor test has passed, so a refused
    // primitive keeps the type it came with.
    type = 4;
    KyrListPtrKyrFace entries;
    primitive->GetOwlEntryFaces(entries);
  }
  if (!primitive->IsLocal() && (type == 1 || type == 2 || type == 4)) {
    const double angleTolerance =
        (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetAngleTolerance();
    constexpr double kPi = 3.14159265358979323846;
    for (KyrFace* clog : clogs) {
      KyrFaceAnalyzerImpl analyzer(configuration_, clog, 1, nullptr);
      KyrMathPoint point;
      KyrMathVector normal;
      // Zero is the success answer of IsPlanar; any other value means the floor is not a plane and
      // the point and normal must not be used.
      if (analyzer.IsPlanar(point, normal, nullptr, nullptr) != 0) return false;
      // The normal may point along the direction or against it, so angles near 0 and near pi both
      // count as square. With a tolerance of 0.01, an angle of 3.135 passes because it exceeds
      // 3.1316, while 1.57 fails both tests.
      const double angle = KyrMathGetAngle(normal, direction);
      // The floor must be square to the direction.
      if (!(angle < angleTolerance || angle > kPi - angleTolerance)) return false;
    }
  }
  if (type == 4) primitive->SetExtrusionType(4);
  if (GetTFOTraceOuput(1, kManagerTrace)) {
    KyrListPtrKyrFace rep;
    primitive->GetRep(rep);
    KyrListPtrKyrDeclarativeManifold declaratives;
    KyrGMTessformUtilities::GetDeclManifolds(rep, liveBody_, declaratives, true);
    const int green = type == 1 ? 15 : type == 0 ? 100 : 0;
    KyrGMTessformDebugViewer viewer(configuration_, factory_);
    for (KyrDeclarativeManifold* declarative : declaratives)
      viewer.ShowDeclarativeManifold(declarative, liveBody_, 15, green, 15, false,
                                     "Pad / Pocket Faces");
  }
  return true;
}

// Answers true when the walls of the two primitives leave the common faces in opposite directions
// along the axis, so that one continues the other. Take direction (0,0,1) and common faces at
// height 10. A first wall reaching down to 0 has offset -10 and a second reaching up to 25 has
// +15; the product -150 is negative and they connect. A second wall that also goes down, to 5,
// gives -5 and a product of +50, and the pair is refused.
bool KyrGeneralPadPocketPrimitive::ArePadPocketInSameSide(const KyrListPtrKyrFace& common,
                                                          KyrGMLiveExtrusionPrimitive* first,
                                                          KyrGMLiveExtrusionPrimitive* second) {
  if (!IsFacePartOfGeneralHole(common, first)) return false;
  const KyrListPtrKyrFace firstFaces = ExtrudedFacesOf(first);
  const KyrListPtrKyrFace secondFaces = ExtrudedFacesOf(second);
  if (common.Size() == 0 || firstFaces.Size() == 0 || secondFaces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathVector direction;
  first->GetPrimitiveVector(direction);
  const KyrMathLine axis(KyrMathPoint(0, 0, 0), KyrMathDirection(direction));
  // Dropping each point onto the axis removes its radial part, so concentric walls of different
  // radii are compared by height alone.
  auto project = [&](const KyrMathPoint& point) {
    const KyrMathVector along = axis.GetDirection().GetVector();
    const double t = (point - axis.GetOrigin()).Dot(along);
    return axis.GetOrigin() + along * t;
  };
  auto verticesOf = [](const KyrListPtrKyrFace& faces) {
    KyrListPtrKyrCell cells;
    for (KyrFace* face : faces)
      if (face) cells.Append(face);
    KyrListPtrKyrVertex vertices;
    KyrGMTessformUtilities::GetVertices(cells, vertices);
    // Neighbouring faces share vertices, so the collected list can hold the same one more than
    // once.
    vertices.RemoveDuplicates();
    return vertices;
  };
  const KyrListPtrKyrVertex commonVertices = verticesOf(common);
  const KyrMathPoint reference =
      project(commonVertices.Size() > 0 ? PointOf(commonVertices[1]) : KyrMathPoint());
  const double t = (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetResolution();
  // Vertices on the rim shared with the common faces project onto the reference and say nothing
  // about the side, so they are passed over. The first vertex farther away than the resolution
  // decides. A wall without such a vertex has no usable extent along the axis, and the answer
  // becomes false.
  auto offsetOf = [&](const KyrListPtrKyrFace& faces, KyrMathVector& offset) {
    for (KyrVertex* vertex : verticesOf(faces)) {
      const KyrMathPoint projected = project(PointOf(vertex));
      if (projected.DistanceTo(reference) > t) {
        offset = projected - reference;
        return true;
      }
    }
    return false;
  };
  KyrMathVector firstOffset, secondOffset;
  if (!offsetOf(firstFaces, firstOffset) || !offsetOf(secondFaces, secondOffset)) return false;
  return firstOffset.Dot(secondOffset) < 0.0;
}

bool KyrGeneralPadPocketPrimitive::CreateCMGroupForPadPocketWithOneExtrusion(
    KyrCellManifoldGroupOperator& groupOperator) {
  if (primitives_.Size() != 1) return false;
  KyrGMLiveExtrusionPrimitive* primitive = primitives_[1];
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!body || !configuration_) KyrOrxnull(__FILE__, __LINE__);
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  KyrListPtrKyrFace supports = FacesOf(primitive, kSupportFaces);
  const KyrListPtrKyrFace exits = FacesOf(primitive, kExitFaces);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace exitDecos = FacesOf(primitive, kExitDecoFaces);
  const KyrListPtrKyrFace supportDecos = FacesOf(primitive, kSupportDecoFaces);
  const KyrListPtrKyrFace clogDecos = FacesOf(primitive, kClogDecoFaces);
  if (clogs.Size() > 0 && exits.Size() > 0) return false;
  KyrMathVector direction;
  primitive->GetPrimitiveVector(direction);
  if (extruded.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace kept;
  // A support face that is also a decoration goes into the decoration list alone, so its manifold
  // is not handed over in both roles.
  for (KyrFace* face : supports)
    if (!Contains(supportDecos, face)) kept.Append(face);
  supports = kept;
  const KyrListPtrKyrCellManifold ends = CellManifoldsOf(clogs);
  const KyrListPtrKyrCellManifold exitManifolds = CellManifoldsOf(exits);
  int legacyType = primitive->GetExtrusionType();
  if (legacyType == 0) {
    if (primitive->IsProtrusion()) legacyType = 1;
    if (ends.Size() > 0) legacyType = 2;
    if (exitManifolds.Size() > 0) legacyType = 3;
  }
  int padPocketType = 0;
  double angle = 0.0;
  const bool local = primitive->IsLocal();
  const bool innerFillets = primitive->GetInnerFillets() != 0;
  // Local takes precedence over inner fillets, and these over the plain kind. Depressions get 9,
  // 11 or 2 and protrusions 8, 10 or 1 in that order, so a local pocket with inner fillets is 9.
  // CreateCMGroupImpl expects 8 or 9 whenever local is set.
  if (primitive->IsDepresion()) {
    padPocketType = local ? 9 : innerFillets ? 11 : 2;
  } else {
    padPocketType = local ? 8 : innerFillets ? 10 : 1;
  }
  if (local) angle = primitive->GetLocalAngle();
  const bool drafted = primitive->IsDrafted_Constant();
  if (drafted) angle = primitive->GetDraftAngle();
  const KyrListPtrKyrCellManifold supportManifolds = CellManifoldsOf(supports);
  const KyrListPtrKyrCellManifold supportDecoManifolds = CellManifoldsOf(supportDecos);
  const KyrListPtrKyrCellManifold clogDecoManifolds = CellManifoldsOf(clogDecos);
  const KyrListPtrKyrCellManifold exitDecoManifolds = CellManifoldsOf(exitDecos);
  const KyrListPtrKyrCellManifold extrusionManifolds = CellManifoldsOf(extruded);
  // The prototype is made last, once every query of the primitive has answered: the group's
  // making owns it from here and deletes it on every way out before its attribute takes it.
  auto* prototype = new KyrPrototypeExtrusion;
  if (!prototype) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  prototype->SetExtrusionManifolds(extrusionManifolds);
  KyrListPtrKyrPrototypeExtrusion prototypes;
  prototypes.Append(prototype);
  return CreateCMGroupImpl(groupOperator, direction, prototypes, supportManifolds,
                           supportDecoManifolds, ends, clogDecoManifolds, exitManifolds,
                           exitDecoManifolds, legacyType, padPocketType, local, drafted, angle);
}

// The steps follow the ownership of the prototypes: collect their manifolds, make the group, then
// build the attribute that takes them over. The group comes first because the attribute needs
// something to be attached to; if it cannot be made, false lets CreateCMGroup go on to its chain
// route.
bool KyrGeneralPadPocketPrimitive::CreateCMGroupImpl(
    KyrCellManifoldGroupOperator& groupOperator, const KyrMathVector& direction,
    KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
    const KyrListPtrKyrCellManifold& bottomExitDecorations, int legacyType, int padPocketType,
    bool local, bool constantDrafted, double angle) {
  // The prototypes are ours until the attribute takes them: every way out before that deletes
  // them.
  KyrListPtrKyrCellManifold leaves;
  KyrNewPrototypes::DropOnThrow(prototypes, [&] {
    if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
    if (prototypes.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
    leaves = GroupManifoldsOf(prototypes);
  });
  if (FirstInExtrusionGroup(leaves)) {
    KyrNewPrototypes::Drop(prototypes);
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrCellManifoldGroup* group = KyrNewPrototypes::MakeGroup(
      prototypes,
      [&](KyrCellManifoldGroup*& made) { return RunGroupOperator(groupOperator, leaves, made); },
      __FILE__, __LINE__);
  if (!group) return false;
  auto* attribute =
      new KyrPadPocketManifoldAttribute(configuration_, padPocketType, direction, prototypes,
                                        supports, supportDressUps, ends, endDressUps, exits);
  if (!attribute) {
    KyrNewPrototypes::Drop(prototypes);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  attribute->SetType(legacyType);
  if (local) {
    if (padPocketType != 8 && padPocketType != 9) KyrOrxnull(__FILE__, __LINE__);
    attribute->SetAngleForLocalExtrusion(angle);
  }
  if (constantDrafted) {
    attribute->SetConstantDrafted(true);
    attribute->SetDraftAngle(angle);
  }
  // The constructor has no parameter for exit decoration, so it enters through the end dress-ups.
  // The size test keeps an empty list from touching the end dress-ups already given to the
  // constructor.
  if (bottomExitDecorations.Size() > 0) attribute->SetEndDressUps(bottomExitDecorations);
  group->SetManifoldAttribute(attribute);
  // The reference held since the creation is given up only after the group has received the
  // attribute; releasing it earlier could destroy the attribute before it is attached.
  attribute->Release();
  return true;
}
