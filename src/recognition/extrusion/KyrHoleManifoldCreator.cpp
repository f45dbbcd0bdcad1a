/*
 * Recognises the holes of the output body and records each as a cell manifold group.
 * CreateImageManifolds runs the stages in order: build the extrusion primitives, keep the
 * cylindrical depressions, sort their adjacent faces, turn them into general hole primitives and
 * group these through one operator. The version level of the configuration decides which filters
 * run and whether a primitive may be divided into several holes. Pieces made by such a division
 * belong to the creator through pieces_ and live until its destructor, while the general hole
 * primitives are deleted before the creation returns.
 */
#include "KyrHoleManifoldCreator.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrError.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMTessformDebugViewer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeneralHolePrimitive.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentUtilities.h"
#include "KyrUnicodeString.h"
#include "KyrtfoFaceUtil.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqSwitch.h"
#include "KyrVq_NOrx.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrHoleManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrHoleManifoldCreator, KyrExtrusionManifoldCreatorBase,
                          new KyrHoleManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrHoleManifoldCreator)

namespace {
// The face-editing trace kind "BRepToDRep".
constexpr int kBRepToDRepTrace = 24;

// Compares pointers, in a linear search.
bool Contains(const KyrListPtrKyrFace& faces, KyrFace* face) {
  for (KyrFace* f : faces)
    if (f == face) return true;
  return false;
}

// Radius of a cylindrical cell manifold: true with the radius when `analyzer`'s face is one.
bool CylinderRadius(KyrFaceAnalyzerImpl& analyzer, double& radius) {
  // The analyzer answers 0 for yes. The second call is there for the radius; the point and axis it
  // also gives are dropped.
  if (analyzer.IsCylindrical() != 0) return false;
  KyrMathPoint point;
  KyrMathVector axis;
  return analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) == 0;
}
}  // namespace

KyrDeclarativeManifoldAgent* KyrCreateHoleManifoldCreator() { return new KyrHoleManifoldCreator; }

KyrHoleManifoldCreator::KyrHoleManifoldCreator() = default;

KyrHoleManifoldCreator::~KyrHoleManifoldCreator() {
  // Frees the pieces made by DivideCylindricalDepression. Undivided primitives are not in this
  // list.
  for (int i = pieces_.Size(); i >= 1; --i) delete pieces_[i];
  pieces_.RemoveAll();
}

// Answers kFailure when an input is missing or the primitives cannot be built, kRefused when the
// creation of some hole group failed, and 0 otherwise. A primitive dropped by one of the filters
// does not change the status.
long KyrHoleManifoldCreator::CreateImageManifolds() {
  KyrBody* body = GetOutputBody();
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!body || !liveBody || !factory || !configuration) return kFailure;
  const int level = configuration->GetOrxLevel("");

  KyrGMLiveExtrusionPrimitivesContainer* container = GetExtPrimContainer_WithOwnerMgmt();
  KyrListPtrKyrFace facesToCheck;
  if (BuildExtrusionPrimitiveSets(body, facesToCheck, container) != 0) return kFailure;

  // Declared before the operator that is given its address, so that it is destroyed after it.
  KyrTopData data(configuration, nullptr);
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      factory, &data, body, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()));
  if (!groupOperator) KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrHoleManifoldCreator", 156));
  groupOperator->InputLiveBodyIsModifiable();
  // Handed to DetermineAdjacentFaceLists for each primitive and later to the search for general
  // hole primitives, so it has to live across both stages.
  KyrOrxExtrPrimFaceListAssociation association;

  // This is a copy: the stages below replace it with shorter lists and leave the container's own
  // list as it is.
  KyrListPtrKyrGMLiveExtrusionPrimitive primitives = container->GetPrimitives();

  // A countersink or counterbore taken for a primitive of its own: its extruded faces are
  // decoration faces of another primitive.
  if (level >= KyrOrxVersionLevel_HoleRecog_TaperedHoles) {
    // The decorations of all primitives are gathered before any primitive is judged, since the one
    // that owns a decoration face may come later in the list.
    KyrListPtrKyrFace decorations;
    for (KyrGMLiveExtrusionPrimitive* primitive : primitives) {
      // The walk over the adjacent lists keeps its position in the primitive, so it must be reset
      // before each new walk.
      primitive->ResetPrimAdjacentFaces();
      KyrListPtrKyrFace faces, decoration;
      KyrGMLiveExtrusionPrimitive::AdjConvexityType type;
      while (primitive->NextPrimAdjacentFaces(faces, type, decoration))
        for (KyrFace* face : decoration) decorations.Append(face);
    }
    KyrListPtrKyrGMLiveExtrusionPrimitive kept;
    for (KyrGMLiveExtrusionPrimitive* primitive : primitives) {
      KyrListPtrKyrFace extruded;
      primitive->GetPrimitiveExtrude(extruded);
      bool decorationOfAnother = false;
      // One shared face is enough to drop the primitive. If the wall of a hole is W and its
      // countersink K, a primitive extruding K is dropped and the one extruding W stays.
      for (KyrFace* face : extruded) decorationOfAnother = decorationOfAnother || Contains(decorations, face);
      if (!decorationOfAnother) kept.Append(primitive);
    }
    primitives = kept;
  }

  // Only cylindrical depressions are holes; interacting holes are split into pieces.
  {
    KyrListPtrKyrGMLiveExtrusionPrimitive kept;
    const int count = primitives.Size();
    for (int i = 1; i <= count; ++i) {
      KyrGMLiveExtrusionPrimitive* primitive = primitives[i];
      // Below this level a primitive is kept whole or dropped, without any division.
      if (level < KyrOrxVersionLevel_HoleRecog_InteractingHoles) {
        if (CheckIfExtrusionIsCylindricalDepression(body, primitive) == 0) kept.Append(primitive);
        continue;
      }
      KyrListPtrKyrGMLiveExtrusionPrimitive pieces;
      // The answer holds the primitive itself when it needed no division, or else one piece per
      // hole. Any other status drops the primitive and the walk goes on.
      if (DivideCylindricalDepression(body, primitive, pieces) == 0)
        for (KyrGMLiveExtrusionPrimitive* piece : pieces) kept.Append(piece);
    }
    primitives = kept;
  }

  {
    KyrListPtrKyrGMLiveExtrusionPrimitive sorted;
    for (KyrGMLiveExtrusionPrimitive* primitive : primitives) {
      long status = 0;
      if (level >= KyrOrxVersionLevel_HoleRecog_TaperedHoles) {
        // From this level on an error costs only the primitive that caused it, except a
        // not-yet-built error, which still leaves. At lower levels every error leaves the method.
        try {
          status = DetermineAdjacentFaceLists(body, primitive, association);
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
          status = kRefused;
        }
      } else {
        status = DetermineAdjacentFaceLists(body, primitive, association);
      }
      if (status == 0) sorted.Append(primitive);
    }
    primitives = sorted;
  }

  // The search works on its own copy because `primitives` is walked again below to find the
  // divided holes.
  KyrListPtrKyrGMLiveExtrusionPrimitive candidates = primitives;
  // The primitives returned are owned here, so every way out from this point has to delete them.
  std::vector<KyrGeneralExtrusionPrimitive*> holes = ValidatedGeneralPrimitives([&] {
    return KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(candidates, configuration,
                                                                liveBody, association);
  });
  long result = 0;
  try {
    // A hole whose group fails with an ordinary error is passed over and turns the result into
    // kRefused; the other holes are still recorded.
    result = CreateGeneralPrimitiveGroups(holes, *groupOperator);

    // A hole split into pieces is recorded completely or not at all.
    if (level >= KyrOrxVersionLevel_HoleRecog_InteractingHoles) {
      KyrCellManifoldGroupLayer* layer =
          KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer();
      // Pieces of one division share their parent, and each parent is examined once.
      std::vector<KyrGMLiveExtrusionPrimitive*> examined;
      for (KyrGMLiveExtrusionPrimitive* primitive : primitives) {
        KyrGMLiveSeparatedHolePrimitive* piece = primitive->GetAsSeparatedHolePrimitive();
        KyrGMLiveExtrusionPrimitive* parent = piece ? piece->GetParentPrimitive() : nullptr;
        // An undivided primitive has no parent and nothing to complete.
        if (!parent) continue;
        bool seen = false;
        for (KyrGMLiveExtrusionPrimitive* done : examined) seen = seen || done == parent;
        if (seen) continue;
        examined.push_back(parent);
        KyrListPtrKyrFace extruded;
        // The faces come from the parent and not from the remaining pieces, so a piece dropped by
        // the sorting of adjacent faces also counts as missing.
        parent->GetPrimitiveExtrude(extruded);
        KyrListPtrKyrCellManifold manifolds;
        manifolds = DistinctCellManifolds(extruded, liveBody);
        KyrListPtrKyrCellManifoldGroup holeGroups;
        bool complete = true;
        for (KyrCellManifold* manifold : manifolds) {
          // Looks for the hole recorded on this cell manifold; any null on the way from manifold
          // to group to attribute means there is none.
          KyrCellManifoldGroup* group =
              manifold ? liveBody->GetCellManifoldGroupFromCellManifold(manifold, layer) : nullptr;
          KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
          KyrExtrusionManifoldAttribute* extrusion =
              attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
          if (!extrusion || !extrusion->GetAsHoleManifoldAttribute()) {
            // The walk continues after a gap, because the groups that were recorded must all be
            // found to be removed.
            complete = false;
            continue;
          }
          // A group can cover several cell manifolds of the parent, but is to be removed once.
          if (holeGroups.Locate(group) == 0) holeGroups.Append(group);
        }
        // With two pieces of which one was recorded, `complete` is false and one group is removed.
        // With none recorded there is nothing to undo.
        if (complete || holeGroups.Size() == 0) continue;
        // The same operator has just created the groups, so its inputs are cleared before it is
        // used for the removal.
        groupOperator->ClearInputs();
        groupOperator->RemoveGroup(holeGroups);
        groupOperator->Run();
      }
    }
  } catch (...) {
    // An error that leaves the grouping (an owed member's) must not leave the holes behind.
    DeleteGeneralPrimitives(holes);
    throw;
  }
  DeleteGeneralPrimitives(holes);

  // Debugging: one body per recorded hole, its extruded faces and its dress-ups coloured.
  if (KyrVqSwitch::DebugInteger("HoleRecog_CreateResultBody") != 0) {
    KyrListPtrKyrCellManifoldGroup groups;
    liveBody->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer(),
                                    groups);
    KyrPersistentUtilities utilities(factory, configuration);
    for (KyrCellManifoldGroup* group : groups) {
      KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
      KyrExtrusionManifoldAttribute* hole =
          attribute ? attribute->GetAsExtrusionManifoldAttribute() : nullptr;
      if (!hole || !hole->GetAsHoleManifoldAttribute()) continue;
      // The index is the role tested below: 0 for the extruded faces, 5 and 6 for the dress-ups. A
      // change of this order must be carried over to those tests.
      KyrListPtrKyrCellManifold roles[7];
      hole->GetExtrManifolds(roles[0]);
      hole->GetTransitionManifolds(roles[1]);
      hole->GetSupports(roles[2]);
      hole->GetEnds(roles[3]);
      hole->GetExits(roles[4]);
      hole->GetSupportDressUps(roles[5]);
      hole->GetEndDressUps(roles[6]);
      KyrListPtrKyrCell cells;
      KyrListPtrKyrFace extrudedFaces, dressUpFaces;
      for (int role = 0; role < 7; ++role) {
        for (KyrCellManifold* manifold : roles[role]) {
          if (!manifold) continue;
          KyrListPtrKyrCell own;
          manifold->GetCells(own);
          cells.Append(own);
          for (KyrCell* cell : own) {
            auto* face = dynamic_cast<KyrFace*>(cell);
            if (!face) continue;
            if (role == 0) extrudedFaces.Append(face);
            if (role == 5 || role == 6) dressUpFaces.Append(face);
          }
        }
      }
      KyrBody* extract = utilities.CreateBodyFromCellPack(cells);
      if (!extract) continue;
      KyrOrxObject* impl = group->GetImpl();
      // The name carries the tag of the group's implementation object, so tag 57 gives
      // "HoleExtract_57"; a group without one gets 0.
      const std::string name = "HoleExtract_" + std::to_string(impl ? impl->GetTag() : 0);
      KyrBodyPutName(extract, KyrUnicodeString(name.c_str()));
      KyrtfoFaceUtil::PutColorOnFaceList(extrudedFaces, 0, 15, 10);
      KyrtfoFaceUtil::PutColorOnFaceList(dressUpFaces, 15, 10, 15);
    }
  }
  // The operator goes before the body is saved below.
  groupOperator.reset();
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("HoleCreation", "", 0)) dump->Save(body, nullptr, "", 1);
  return result;
}

// Accepts a primitive that is a single cylindrical hole: each of its cell manifolds must be a
// cylinder with the radius and axis of the first. Answers kFailure for missing input and kRefused
// for a primitive that does not qualify.
long KyrHoleManifoldCreator::CheckIfExtrusionIsCylindricalDepression(
    KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive) {
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (!liveBody || !configuration || !factory || !primitive) return kFailure;
  if (primitive->IsProtrusion()) return kRefused;
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  if (extruded.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kRefused;
  }
  KyrListPtrKyrCellManifold manifolds;
  manifolds = DistinctCellManifolds(extruded, liveBody);
  if (manifolds.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kRefused;
  }
  // Lists count from 1. The first cell manifold is the reference for all others, so small
  // differences cannot add up along the list.
  KyrFaceAnalyzerImpl first(configuration, manifolds[1]);
  double firstRadius = 0.0;
  if (!CylinderRadius(first, firstRadius)) return kRefused;
  const double resolution = factory->GetResolution();
  for (int i = 2; i <= manifolds.Size(); ++i) {
    KyrFaceAnalyzerImpl other(configuration, manifolds[i]);
    double radius = 0.0;
    if (!CylinderRadius(other, radius)) return kRefused;
    // If the resolution were 0.001, radii 5, 5.0008 and 5.0016 would be refused: the third is near
    // the second but 0.0016 from the first.
    if (std::fabs(radius - firstRadius) > resolution) return kRefused;
    if (first.IsConcentric(&other) != 0) return kRefused;
  }
  // The "BRepToDRep" trace shows the declarative manifolds of the primitive's faces.
  if (GetTFOTraceOuput(1, kBRepToDRepTrace)) {
    KyrListPtrKyrFace faces;
    primitive->GetRep(faces);
    KyrListPtrKyrDeclarativeManifold declaratives;
    KyrGMTessformUtilities::GetDeclManifolds(faces, liveBody, declaratives, true);
    KyrGMTessformDebugViewer viewer(configuration, factory);
    for (KyrDeclarativeManifold* declarative : declaratives)
      viewer.ShowDeclarativeManifold(declarative, liveBody, 15, 15, 15, true, "Hole Faces");
  }
  return 0;
}

// Sorts the cell manifolds of a depression into groups of the same shape around the same axis. One
// group gives back the primitive itself, several give a new piece each. A refusal or failure
// returns before anything is added to `pieces`.
long KyrHoleManifoldCreator::DivideCylindricalDepression(
    KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive,
    KyrListPtrKyrGMLiveExtrusionPrimitive& pieces) {
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (!liveBody || !configuration || !factory || !primitive) return kFailure;
  if (primitive->IsProtrusion()) return kRefused;
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  KyrListPtrKyrCellManifold manifolds;
  manifolds = DistinctCellManifolds(extruded, liveBody);
  if (manifolds.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kRefused;
  }
  const int level = configuration->GetOrxLevel("");
  // Below this level a conical cell manifold refuses the primitive like any other shape that is
  // not a cylinder.
  const bool cones = level >= KyrOrxVersionLevel_HoleRecog_TaperedHoles;
  const double resolution = factory->GetResolution();
  // Added to the absolute tolerance in proportion to the size of the values compared.
  const double relative = factory->GetTolerance().GetEpsgForRelativeTest();

  // The kind of each cell manifold: 1 cylinder with its radius, 2 cone; any other refuses.
  const int n = manifolds.Size();
  std::vector<std::unique_ptr<KyrFaceAnalyzerImpl>> analyzers;
  std::vector<int> kinds(n + 1, 0);
  std::vector<double> radii(n + 1, 0.0);
  // Fills slot 0 with a null analyzer, so that this vector, like the kinds and radii, is indexed
  // from 1 as the manifold list is.
  analyzers.emplace_back();
  for (int i = 1; i <= n; ++i) {
    analyzers.emplace_back(new KyrFaceAnalyzerImpl(configuration, manifolds[i]));
    KyrFaceAnalyzerImpl& analyzer = *analyzers.back();
    if (CylinderRadius(analyzer, radii[i]))
      kinds[i] = 1;
    else if (cones && analyzer.IsConical() == 0)
      kinds[i] = 2;
    else
      return kRefused;
  }
  // A tapered hole with a countersink: a conical first cell manifold and a conical face around.
  if (cones && level >= KyrOrxVersionLevel_HoleRecog_FilterTaperedCountersunk && kinds[1] == 2) {
    KyrListPtrKyrFace around;
    // Only the faces of the adjacent lists are gathered here; their decorations are left out.
    primitive->ResetPrimAdjacentFaces();
    KyrListPtrKyrFace faces, decoration;
    KyrGMLiveExtrusionPrimitive::AdjConvexityType type;
    while (primitive->NextPrimAdjacentFaces(faces, type, decoration)) around.Append(faces);
    KyrListPtrKyrCellManifold aroundManifolds;
    aroundManifolds = DistinctCellManifolds(around, liveBody);
    for (KyrCellManifold* manifold : aroundManifolds) {
      if (!manifold) continue;
      KyrFaceAnalyzerImpl analyzer(configuration, manifold);
      if (analyzer.IsConical() == 0) return kRefused;
    }
  }

  // Cone half-angles, for the matching of two cones.
  std::vector<double> angles(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    if (kinds[i] != 2) continue;
    KyrMathPoint apex;
    KyrMathVector axis;
    // The earlier test told only that the face is a cone. This call gives the half-angle, and the
    // primitive is refused if it cannot.
    if (analyzers[i]->IsConical(apex, axis, angles[i], nullptr, nullptr, nullptr, nullptr) != 0)
      return kRefused;
  }
  const double angleTest = factory->GetTolerance().GetAngleTolerance();

  // Groups: each cell manifold not yet taken starts one and takes the later matching ones.
  std::vector<int> groupOf(n + 1, 0);
  int groups = 0;
  for (int i = 1; i <= n; ++i) {
    if (groupOf[i] != 0) continue;
    // Groups are numbered from 1, and 0 means not yet taken. Later cell manifolds are compared
    // with the one that started the group, not with each other.
    groupOf[i] = ++groups;
    for (int j = i + 1; j <= n; ++j) {
      // A cylinder and a cone never share a group, even around the same axis.
      if (groupOf[j] != 0 || kinds[j] != kinds[i]) continue;
      const double a = kinds[i] == 1 ? radii[i] : angles[i];
      const double b = kinds[i] == 1 ? radii[j] : angles[j];
      // Radii use the resolution and half-angles the angle tolerance. If the resolution were 0.001
      // and the relative part 0.000001, radii 10 and 10.0005 would be allowed 0.00101 and would
      // match.
      const double tolerance = (kinds[i] == 1 ? resolution : angleTest) +
                               relative * std::fmax(std::fabs(a), std::fabs(b));
      if (std::fabs(a - b) > tolerance) continue;
      // Equal size is not enough: two parallel holes of the same radius have different axes and
      // stay in separate groups.
      if (analyzers[i]->IsConcentric(analyzers[j].get()) != 0) continue;
      groupOf[j] = groups;
    }
  }

  // The extruded faces of each group.
  std::vector<KyrListPtrKyrFace> groupFaces(groups + 1);
  // Each face goes to the group of its cell manifold, and keeps within it the order of the
  // extruded list.
  for (KyrFace* face : extruded) {
    KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr;
    for (int i = 1; i <= n; ++i)
      if (manifolds[i] == manifold) {
        groupFaces[groupOf[i]].Append(face);
        break;
      }
  }

  // Holes that meet along a smooth edge are one shape, not several holes.
  if (groups > 1) {
    // Each group is tested against the faces of all the others together, and a single smooth
    // contact refuses the whole primitive.
    for (int g = 1; g <= groups; ++g) {
      KyrListPtrKyrFace others;
      for (int h = 1; h <= groups; ++h)
        if (h != g) others.Append(groupFaces[h]);
      if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, groupFaces[g], others,
                                                        false, nullptr) == 2)
        return kRefused;
    }
  }
  if (groups == 1) {
    // Not added to pieces_, whose members the destructor deletes.
    pieces.Append(primitive);
    return 0;
  }

  // One piece per group, its adjacency lists taken from the parent's near the group's faces.
  KyrMathVector vector;
  // The pieces all receive the parent's vector, and further down its extrusion type.
  primitive->GetPrimitiveVector(vector);
  for (int g = 1; g <= groups; ++g) {
    auto* piece = new KyrGMLiveSeparatedHolePrimitive(vector, groupFaces[g], primitive);
    // Registered for deletion right after its creation, so an error in a later step does not leak
    // it.
    pieces_.Append(piece);
    pieces.Append(piece);
    piece->SetPrimitiveExtrude(groupFaces[g]);
    KyrListPtrKyrFace near;
    // These neighbours decide which of the parent's adjacent faces concern this piece.
    KyrGMTessformUtilities::GetAdjacentFaces(groupFaces[g], *body, near);
    primitive->ResetPrimAdjacentFaces();
    KyrListPtrKyrFace faces, decoration;
    KyrGMLiveExtrusionPrimitive::AdjConvexityType type;
    while (primitive->NextPrimAdjacentFaces(faces, type, decoration)) {
      KyrListPtrKyrFace kept;
      // Without decoration the adjacent faces touch the hole wall directly, so being a neighbour
      // of the group is the whole test.
      if (decoration.Size() == 0) {
        for (KyrFace* face : faces)
          if (Contains(near, face)) kept.Append(face);
        // Done even when no face was kept, so the piece gets one call for each list of the parent,
        // in the same order.
        piece->AddPrimAdjacentFaces(kept, type);
        continue;
      }
      // With a decoration in between, the adjacent face need not touch the wall. For wall W,
      // chamfer C and top face T, the neighbours of W include C but not T; C is kept first, and T
      // is then found among the neighbours of C.
      KyrListPtrKyrFace newDecoration;
      for (KyrFace* face : decoration)
        if (Contains(near, face)) newDecoration.Append(face);
      KyrListPtrKyrFace nearDecoration;
      KyrGMTessformUtilities::GetAdjacentFaces(newDecoration, *body, nearDecoration);
      for (KyrFace* face : faces)
        if (Contains(nearDecoration, face)) kept.Append(face);
      piece->AddPrimAdjacentFaces(kept, type, &newDecoration);
    }
    piece->SetClosureType(2);
    piece->SetExtrusionType(primitive->GetExtrusionType());
  }
  return 0;
}
