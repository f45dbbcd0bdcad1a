/*
 * Grows a chain of extrusion primitives, decides whether the chain is a valid hole, and turns it
 * into a cell manifold group that carries a hole attribute. GetNextGeneralHolePrimitive builds the
 * chain, ValidateAndFix checks and orients it, and CreateCMGroup tries the one-step and two-step
 * standard shapes before it settles for a general hole. The methods share the face lists kept per
 * primitive in association_ (support, exit, clog and their decorations), and several of them
 * rewrite those lists. A list read before such a call is therefore stale after it and has to be
 * read again.
 */
#include "KyrGeneralHolePrimitive.h"

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveExtrusionUtilities.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNewPrototypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrGeneralHolePrimitive, kyrorxPoolTEMP, 4)

KyrGeneralHolePrimitive::KyrGeneralHolePrimitive(KyrSoftwareConfiguration* configuration,
                                                 KyrLiveBody* liveBody,
                                                 KyrOrxExtrPrimFaceListAssociation& association)
    : KyrGeneralExtrusionPrimitive(configuration, liveBody, association) {}

KyrGeneralHolePrimitive::~KyrGeneralHolePrimitive() = default;

// The caller owns the returned primitive. Because consumed entries are nulled in `candidates`,
// calling this again with the same list continues with what is left, until null comes back.
KyrGeneralHolePrimitive* KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(
    KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
    KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association) {
  // These lists are indexed from 1 to Size() inclusive, here and in the other index loops on them.
  for (int i = 1; i <= candidates.Size(); ++i) {
    if (!candidates[i]) continue;
    // Each candidate is tried on a fresh primitive, so a refused candidate leaves no state behind;
    // the unique_ptr deletes that primitive before the next turn.
    std::unique_ptr<KyrGeneralHolePrimitive> primitive(new KyrGeneralHolePrimitive(configuration, liveBody, association));
    if (primitive->CheckAndAdd(candidates[i])) {
      // The seed is cleared before the growth step scans the same list, otherwise it could be
      // offered to the chain a second time.
      candidates[i] = nullptr;
      PopulateGeneralPrimitive(primitive.get(), candidates);
      return primitive.release();
    }
  }
  return nullptr;
}

namespace {
// The standard E_FAIL code. Its sign depends on the width of long, so callers compare the status
// with 0 and do not test for a negative value.
constexpr long kFailure = 0x80004005L;

// Locate gives a position counted from 1, so a result above 0 means found. A null face counts as
// not contained, even if the list holds a null entry.
bool Contains(const KyrListPtrKyrFace& faces, KyrFace* face) {
  return face && faces.Locate(face) > 0;
}

// Keeps the order of `faces`. Null entries survive, since Contains answers false for them.
KyrListPtrKyrFace Without(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& removed) {
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (!Contains(removed, face)) kept.Append(face);
  return kept;
}

// The faces across edges of convexity -1 from `faces` in `body`.
KyrListPtrKyrFace ConcaveNeighbours(KyrSoftwareConfiguration* configuration,
                                    const KyrListPtrKyrFace& faces, KyrBody* body) {
  // Without a body the result is an empty list, which callers read as no concave neighbour.
  KyrListPtrKyrFace out;
  if (body)
    KyrGMTessformUtilities(configuration)
        .GetConnectedFacesProvidedConvexity(faces, *body, KyrTopSharpness::kConcave, out);
  return out;
}

bool Parallel(const KyrMathVector& a, const KyrMathVector& b) { return KyrMathIsParallel(a, b); }
}  // namespace

// Returns whether the chain is acceptable as a hole. A chain of one is judged by its own method; a
// longer one is judged by its two ends, and it is reversed when the decorated or open end turns
// out to be at the bottom. An empty chain is invalid.
bool KyrGeneralHolePrimitive::ValidateAndFix(bool repair) {
  if (primitives_.Size() == 1) return ValidateSingleExtrusionGeneralHole();
  if (primitives_.Size() == 0) return false;
  KyrGMLiveExtrusionPrimitive* first = primitives_[1];
  KyrGMLiveExtrusionPrimitive* last = primitives_[primitives_.Size()];
  // This can move faces from the exit decoration list to the clog list, so it has to run before
  // the six lists below are read.
  MoveExitDecoToClogIfConcave(last);
  const KyrListPtrKyrFace firstClog = FacesOf(first, kClogFaces);
  const KyrListPtrKyrFace firstSupportDeco = FacesOf(first, kSupportDecoFaces);
  const KyrListPtrKyrFace firstExitDeco = FacesOf(first, kExitDecoFaces);
  const KyrListPtrKyrFace lastClog = FacesOf(last, kClogFaces);
  const KyrListPtrKyrFace lastSupportDeco = FacesOf(last, kSupportDecoFaces);
  const KyrListPtrKyrFace lastExitDeco = FacesOf(last, kExitDecoFaces);
  const ExtremityType top = GetExtremityTypeAtTopOfGeneralHole();
  const ExtremityType bottom = GetExtremityTypeAtBottomOfGeneralHole();
  // The decorations that count are those on the free side of the last primitive: its support side
  // if the chain ends there, its exit side otherwise.
  const int bottomDecorations =
      bottom == kSupportExtremity ? lastSupportDeco.Size() : lastExitDeco.Size();
  if (bottom == kExitExtremity) {
    // Both free ends are exit ends and both are closed by clogs, so there is no open end from
    // which the hole could start.
    if (top == kExitExtremity && firstClog.Size() > 0 && lastClog.Size() > 0) return false;
    if (!CheckForPadInClog(last)) return false;
  }
  if (top == kSupportExtremity) {
    // The top is already a support end. It stays on top if it is decorated or if nothing is
    // decorated below. With 0 support decorations on top and 2 decorations at the bottom, the
    // chain is reversed.
    if (firstSupportDeco.Size() > 0 || bottomDecorations == 0) return true;
    return ReverseTheOrderOfPrimitivesAndValidate(repair);
  }
  // The top is an exit end from here on. A decorated bottom under an undecorated top, or a top
  // closed by a clog, means the chain is upside down.
  if (firstExitDeco.Size() == 0 && bottomDecorations != 0)
    return ReverseTheOrderOfPrimitivesAndValidate(repair);
  if (firstClog.Size() > 0) return ReverseTheOrderOfPrimitivesAndValidate(repair);
  return true;
}

// Standard holes are tried first because they give a more specific type; the general group is the
// fallback. A failed standard attempt may already have swapped or moved faces in association_, so
// the chain lists are built after it.
void KyrGeneralHolePrimitive::CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) {
  if (CreateHoleCMGroupForStandardHoles(groupOperator)) return;
  if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
  if (primitives_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrPrototypeExtrusion prototypes;
  KyrListPtrKyrCellManifold supports, supportDressUps, ends, endDressUps, exits;
  BuildChainLists(prototypes, supports, supportDressUps, ends, endDressUps, exits, nullptr);
  // The hole direction of a general hole is that of the first primitive in the chain.
  KyrMathVector direction;
  primitives_[1]->GetPrimitiveVector(direction);
  CreateHoleCMGroupImpl(groupOperator, direction, prototypes, supports, supportDressUps, ends,
                        endDressUps, exits, KyrHoleManifoldAttribute::General);
}

bool KyrGeneralHolePrimitive::IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate,
                                                   ExtremityType& candidateEnd,
                                                   ExtremityType& chainEnd) {
  return KyrGeneralExtrusionPrimitive::IsPrimitiveConnected(candidate, candidateEnd, chainEnd);
}

bool KyrGeneralHolePrimitive::IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                                                      KyrGMLiveExtrusionPrimitive* primitive) {
  return FacesBelongToFeature(faces, primitive, true);
}

// Checks a hole made of one extrusion. Besides answering, it may swap the support and exit lists
// of the primitive, because it calls the update method with `update` false.
bool KyrGeneralHolePrimitive::ValidateSingleExtrusionGeneralHole() {
  KyrGMLiveExtrusionPrimitive* primitive = primitives_[1];
  if (!CheckForPadInClog(primitive)) return false;
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!configuration_ || !body) KyrOrxnull(__FILE__, __LINE__);
  // The face lists below are read after this call since it may exchange the two ends. Both status
  // 1 and failure reject the hole.
  if (UpdateSupportAndExitFacesForSingleExtrusionHoles(body, primitive, false) != 0) return false;
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace supportDecos = FacesOf(primitive, kSupportDecoFaces);
  const KyrListPtrKyrFace clogDecos = FacesOf(primitive, kClogDecoFaces);
  const KyrListPtrKyrFace exitDecos = FacesOf(primitive, kExitDecoFaces);
  const KyrListPtrKyrFace concave = ConcaveNeighbours(configuration_, extruded, body);
  bool firstCondition = false;
  for (KyrFace* face : concave)
    if (Contains(extruded, face) || Contains(clogs, face) || Contains(clogDecos, face) ||
        Contains(exitDecos, face))
      firstCondition = true;
  bool secondCondition = false;
  if (supportDecos.Size() > 0)
    for (KyrFace* face : ConcaveNeighbours(configuration_, extruded, body))
      if (Contains(extruded, face) || Contains(supportDecos, face)) secondCondition = true;
  // One condition alone is accepted. Without support decorations secondCondition stays false, so
  // the hole passes whatever firstCondition says.
  return !(firstCondition && secondCondition);
}

// Accepts a bottom that is open, all cones of one half angle along the hole direction, or all
// planes across it. The first clog face picks the mode and the others must match it. Clog or exit
// decorations rule out a standard hole at once.
bool KyrGeneralHolePrimitive::ValidateStandardHoleClog(KyrGMLiveExtrusionPrimitive* primitive) {
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  if (FacesOf(primitive, kClogDecoFaces).Size() > 0 ||
      FacesOf(primitive, kExitDecoFaces).Size() > 0)
    return false;
  if (clogs.Size() == 0) return true;
  if (!CheckForPadInClog(primitive)) return false;
  KyrMathVector direction;
  if (primitive) primitive->GetPrimitiveVector(direction);
  const double angleTolerance =
      (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetAngleTolerance();
  // 0 no mode, 1 a cone clog, 2 a plane clog.
  int mode = 0;
  double halfAngle = 0.0;
  KyrFace* first = clogs[1];
  {
    KyrFaceAnalyzerImpl analyzer(configuration_, first, 1, nullptr);
    KyrMathPoint point;
    KyrMathVector axis;
    double angle = 0.0;
    // The analyzer answers 0 when the surface has the asked shape, so `== 0` means yes and `!= 0`
    // means no throughout.
    if (analyzer.IsConical(point, axis, angle, nullptr, nullptr, nullptr, nullptr) == 0) {
      if (Parallel(axis, direction)) {
        // A cone sets the mode only through an extruded face that shares an edge with it, and the
        // junction there must be concave. The search ends at the first such face.
        for (KyrFace* face : ExtrudedFacesOf(primitive)) {
          KyrListPtrKyrEdge common;
          if (face && first) KyrGMTessformUtilities::GetCommonEdges(*face, *first, common);
          if (common.Size() == 0) continue;
          if (!IsConcaveBetween(face, first, clogs)) return false;
          mode = 1;
          halfAngle = angle;
          break;
        }
      }
    } else if (analyzer.IsPlanar(point, axis, nullptr, nullptr) == 0) {
      if (Parallel(axis, direction)) mode = 2;
    } else {
      return false;
    }
  }
  // If the first face left the mode at 0, for example a cone whose axis is not parallel to the
  // hole, a single clog face still passes, but a second one leads to the final else and is
  // refused.
  for (int i = 2; i <= clogs.Size(); ++i) {
    KyrFaceAnalyzerImpl analyzer(configuration_, clogs[i], 1, nullptr);
    KyrMathPoint point;
    KyrMathVector axis;
    double angle = 0.0;
    if (mode == 1) {
      // Cones must agree in half angle as well as axis. With a tolerance of 0.01, half angles of
      // 0.50 and 0.52 differ by 0.02 and the clog is refused.
      if (analyzer.IsConical(point, axis, angle, nullptr, nullptr, nullptr, nullptr) != 0 ||
          !Parallel(axis, direction) || std::fabs(angle - halfAngle) > angleTolerance)
        return false;
    } else if (mode == 2) {
      if (analyzer.IsPlanar(point, axis, nullptr, nullptr) != 0 || !Parallel(axis, direction))
        return false;
    } else {
      return false;
    }
  }
  return true;
}

// Looks at the faces that surround the clog but belong to neither the clog, its decorations nor
// the extrusion. If one of them meets the clog in a concave edge, material stands up from the
// bottom and the answer is false. No clog means nothing to check, hence true.
bool KyrGeneralHolePrimitive::CheckForPadInClog(KyrGMLiveExtrusionPrimitive* primitive) {
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace clogDecos = FacesOf(primitive, kClogDecoFaces);
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return true;
  }
  if (clogs.Size() == 0) return true;
  KyrListPtrKyrFace around;
  KyrGMTessformUtilities::GetAdjacentFaces(clogs, *body, around);
  // A face that touches two clog faces is listed twice; one entry is enough for the loop below.
  around.RemoveDuplicates();
  KyrShell* shell = KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(clogs, body);
  // A separated hole's clog does not meet the primitive it was separated from: its extruded
  // faces, and with clog decorations the decoration faces of its adjacent-face entries, are no
  // neighbours here (the adjacent faces themselves stay and are judged as any other).
  if (KyrGMLiveSeparatedHolePrimitive* separated =
          primitive ? primitive->GetAsSeparatedHolePrimitive() : nullptr) {
    if (KyrGMLiveExtrusionPrimitive* linked = separated->GetParentPrimitive()) {
      for (KyrFace* face : ExtrudedFacesOf(linked)) around.RemoveValue(face);
      if (clogDecos.Size() > 0) {
        // The adjacent-face entries are walked with a cursor held in the primitive, so it is reset
        // first to start at the first entry. The walk stops early if the cursor runs out before
        // the count does.
        linked->ResetPrimAdjacentFaces();
        for (int i = 0; i < linked->GetNbAdjFacesLists(); ++i) {
          KyrListPtrKyrFace faces, decoration;
          KyrGMLiveExtrusionPrimitive::AdjConvexityType type{};
          if (!linked->NextPrimAdjacentFaces(faces, type, decoration)) break;
          for (KyrFace* face : decoration) around.RemoveValue(face);
        }
      }
    }
  }
  KyrGMTessformUtilities utilities(configuration_);
  for (KyrFace* face : around) {
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The primitive's own faces are expected to meet the clog in concave edges, as a wall does
    // with a flat bottom, so they must not be taken for a pad.
    if (Contains(clogs, face) || Contains(clogDecos, face) || Contains(extruded, face)) continue;
    KyrListPtrKyrFace one;
    one.Append(face);
    KyrListPtrKyrDeclarativeManifold declaratives;
    KyrGMTessformUtilities::GetDeclManifolds(one, liveBody_, declaratives, false);
    KyrDeclarativeManifold* declarative = declaratives.Size() > 0 ? declaratives[1] : nullptr;
    if (!declarative) KyrOrxnull(__FILE__, __LINE__);
    // A bone fillet is judged by the convexity of the fillet itself, not by its edges with the
    // clog. A concave one counts as a pad; any other is passed over without the edge test.
    if (KyrBoneFillet* bone = declarative ? declarative->GetAsBoneFillet() : nullptr) {
      if (KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *body, shell, false) ==
          KyrTopSharpness::kConcave)
        return false;
      continue;
    }
    for (KyrFace* clog : clogs) {
      KyrListPtrKyrEdge common;
      if (clog) KyrGMTessformUtilities::GetCommonEdges(*face, *clog, common);
      if (common.Size() == 0) continue;
      KyrTopSharpness record;
      // The first common edge stands for the whole junction between the two faces.
      utilities.GetEdgeGlobalSharpness(common[1], face, clog, record, nullptr, shell);
      if (record.convexity == KyrTopSharpness::kConcave) return false;
    }
  }
  return true;
}

// Orients a single extrusion so that its open or decorated end is the support. With `update` false
// it can do no more than swap the two ends; with `update` true it also requires coaxial conical
// decorations and turns concave exit faces into clogs. The changes go to association_, not to the
// caller's lists.
long KyrGeneralHolePrimitive::UpdateSupportAndExitFacesForSingleExtrusionHoles(
    KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive, bool update) {
  if (!body || !liveBody_ || !configuration_ || !factory_ || !primitive) return kFailure;
  KyrMathVector direction;
  primitive->GetPrimitiveVector(direction);
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  KyrListPtrKyrFace supports = FacesOf(primitive, kSupportFaces);
  KyrListPtrKyrFace exits = FacesOf(primitive, kExitFaces);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace clogDecos = FacesOf(primitive, kClogDecoFaces);
  KyrListPtrKyrFace exitDecos = FacesOf(primitive, kExitDecoFaces);
  KyrListPtrKyrFace supportDecos = FacesOf(primitive, kSupportDecoFaces);
  KyrListPtrKyrFace decorations = supportDecos;
  decorations.Append(exitDecos);
  decorations.RemoveDuplicates();
  // The status starts as not standard; a branch that accepts the hole has to set it to 0.
  long status = 1;
  // The lambda reads the local lists by reference, so it must run before `exits` and `exitDecos`
  // are reloaded below. Called later, it would write back the new values instead of swapping the
  // old ones.
  auto exchange = [&]() {
    association_.SetSupportFaces(primitive, exits);
    association_.SetExitFaces(primitive, supports);
    association_.SetSupportDecoFaces(primitive, exitDecos);
    association_.SetExitDecoFaces(primitive, supportDecos);
  };
  // A clog already tells which end is closed, so no search for concave ends is made.
  if (clogs.Size() > 0) {
    status = 0;
  } else {
    KyrListPtrKyrFace candidates;
    // An end with a single face is left out of the search; it takes at least two faces on one end
    // for them to become candidates.
    if (exits.Size() > 1) candidates.Append(exits);
    if (supports.Size() > 1) candidates.Append(supports);
    KyrShell* shell =
        candidates.Size() > 0
            ? KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(candidates, body)
            : nullptr;
    KyrGMTessformUtilities utilities(configuration_);
    KyrListPtrKyrFace concaveEntries;
    bool concaveSupport = false, concaveExit = false;
    for (KyrFace* face : candidates) {
      if (!face) return kFailure;
      KyrFaceAnalyzerImpl analyzer(configuration_, face, 1, nullptr);
      KyrMathPoint point;
      KyrMathVector normal;
      // A face can count as a flat bottom if it is planar with its normal along the hole. It is
      // then marked concave if any edge it shares with the extruded faces is concave.
      if (analyzer.IsPlanar(point, normal, nullptr, nullptr) == 0 && Parallel(normal, direction)) {
        for (KyrFace* side : extruded) {
          KyrListPtrKyrEdge common;
          if (side) KyrGMTessformUtilities::GetCommonEdges(*face, *side, common);
          for (KyrEdge* edge : common) {
            KyrTopSharpness record;
            utilities.GetEdgeGlobalSharpness(edge, side, face, record, nullptr, shell);
            if (record.convexity != KyrTopSharpness::kConcave) continue;
            if (concaveEntries.Locate(face) == 0) concaveEntries.Append(face);
            if (Contains(supports, face)) concaveSupport = true;
            if (Contains(exits, face)) concaveExit = true;
          }
        }
      }
      // Both ends concave: the hole cannot be oriented.
      if (concaveSupport && concaveExit) return 1;
    }
    // Decorations found on the exit side alone have the same effect as a concave support: the ends
    // are swapped so that the decorated end becomes the support.
    if (supportDecos.Size() == 0 && exitDecos.Size() > 0) concaveSupport = true;
    if (!update) {
      if (concaveSupport) exchange();
      status = 0;
    } else {
      // Every decoration must be a cone whose axis is parallel to the first one and points the
      // same way. Axes (0,0,1) and (0,0,-1) are parallel, but their dot product is -1, so they
      // fail. With no decorations the flag stays true.
      bool coaxial = true;
      KyrMathVector firstAxis;
      for (int i = 1; i <= decorations.Size() && coaxial; ++i) {
        KyrFaceAnalyzerImpl analyzer(configuration_, decorations[i], 1, nullptr);
        KyrMathPoint apex;
        KyrMathVector axis;
        double angle = 0.0;
        if (analyzer.IsConical(apex, axis, angle, nullptr, nullptr, nullptr, nullptr) != 0) {
          coaxial = false;
        } else if (i == 1) {
          firstAxis = axis;
        } else if (!Parallel(axis, firstAxis) || axis.Dot(firstAxis) <= 0.0) {
          coaxial = false;
        }
      }
      if (coaxial) {
        bool cone = false;
        if (decorations.Size() > 0) {
          // `cone` is true when the decoration axis points from support to exit, which is the
          // second sign, next to a concave support, that the ends are the wrong way round.
          const KyrMathVector along =
              KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
                  direction, extruded, supports, supportDecos, clogs, clogDecos, exits, exitDecos);
          cone = along.Dot(firstAxis) > 0.0;
        }
        // If concave faces exist, the two signs must agree, or the hole is refused before anything
        // is changed. Without decorations `cone` is false, so a concave support is refused here;
        // an earlier call with `update` false would have swapped it to the exit side.
        if (concaveEntries.Size() > 0 && cone != concaveSupport) return 1;
        if (concaveSupport || cone) exchange();
        exits = FacesOf(primitive, kExitFaces);
        exitDecos = FacesOf(primitive, kExitDecoFaces);
        if (exitDecos.Size() == 0) {
          // The concave faces are the bottom of a blind hole, so they move from exit to clog. With
          // exits A, B, C and B concave, the clog becomes B and the exits A, C.
          if (concaveEntries.Size() > 0) {
            association_.SetClogFaces(primitive, concaveEntries);
            association_.SetExitFaces(primitive, Without(exits, concaveEntries));
          }
        } else {
          MoveExitDecoToClogIfConcave(primitive);
        }
        // Decorations that are not coaxial cones skip this line, which leaves the status at 1.
        status = 0;
      }
    }
  }
  // Read again because the steps above may have swapped the ends.
  supports = FacesOf(primitive, kSupportFaces);
  supportDecos = FacesOf(primitive, kSupportDecoFaces);
  if (update && supportDecos.Size() > 0) {
    KyrFace* decoration = supportDecos[1];
    if (!decoration) return kFailure;
    for (KyrFace* support : supports) {
      KyrListPtrKyrEdge common;
      if (support) KyrGMTessformUtilities::GetCommonEdges(*support, *decoration, common);
      if (common.Size() == 0) continue;
      // A decoration that meets its support face in a concave junction is not a standard entry.
      // The first support face sharing an edge with the first decoration decides, and this can
      // also overturn a status of 0.
      if (IsConcaveBetween(support, decoration, supportDecos)) status = 1;
      break;
    }
  }
  return status;
}

bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHoles(
    KyrCellManifoldGroupOperator& groupOperator) {
  // The order matters little for the result, since the two attempts require chains of exactly one
  // and exactly two primitives.
  return CreateHoleCMGroupForStandardHolesWithOneExtrusion(groupOperator) ||
         CreateHoleCMGroupForStandardHolesWithTwoExtrusions(groupOperator);
}

// Recognises simple, tapered and countersunk holes. False means the shape did not fit or no group
// was made, and the caller goes on to the next attempt.
bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithOneExtrusion(
    KyrCellManifoldGroupOperator& groupOperator) {
  if (primitives_.Size() != 1) return false;
  KyrGMLiveExtrusionPrimitive* primitive = primitives_[1];
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  // This settles orientation and clog in association_, so it has to come before any face list is
  // read.
  if (UpdateSupportAndExitFacesForSingleExtrusionHoles(body, primitive, true) != 0) return false;
  const KyrListPtrKyrFace extruded = ExtrudedFacesOf(primitive);
  KyrListPtrKyrFace supports = FacesOf(primitive, kSupportFaces);
  const KyrListPtrKyrFace supportDecos = FacesOf(primitive, kSupportDecoFaces);
  const KyrListPtrKyrFace clogs = FacesOf(primitive, kClogFaces);
  const KyrListPtrKyrFace exits = FacesOf(primitive, kExitFaces);
  KyrMathVector direction;
  primitive->GetPrimitiveVector(direction);
  int type = KyrHoleManifoldAttribute::Simple;
  if (supportDecos.Size() == 0) {
    const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
    const KyrListPtrKyrCellManifold manifolds = CellManifoldsOf(extruded);
    if (level >= KyrOrxVersionLevel_HoleRecog_TaperedHoles && manifolds.Size() > 0) {
      // The last manifold of the extrusion decides between tapered and simple: a cone gives
      // Tapered, any other shape stays Simple.
      KyrFaceAnalyzerImpl analyzer(configuration_, manifolds[manifolds.Size()], liveBody_, 1);
      if (analyzer.IsConical() == 0) type = KyrHoleManifoldAttribute::Tapered;
    }
  } else {
    // Each support decoration has to be conical, otherwise this is no countersink. The hole is
    // also refused if the decoration meets an extruded face in a concave edge.
    for (KyrCellManifold* manifold : CellManifoldsOf(supportDecos)) {
      KyrFaceAnalyzerImpl analyzer(configuration_, manifold, liveBody_, 1);
      if (analyzer.IsConical() != 0) return false;
    }
    type = KyrHoleManifoldAttribute::CounterSink;
    for (KyrFace* face : ConcaveNeighbours(configuration_, supportDecos, body))
      if (!Contains(supportDecos, face) && Contains(extruded, face)) return false;
  }
  if (!ValidateStandardHoleClog(primitive)) return false;
  // A decoration face also listed as a support would otherwise reach the attribute in both roles.
  supports = Without(supports, supportDecos);
  auto prototype = std::make_unique<KyrPrototypeExtrusion>();
  if (!prototype) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  prototype->SetExtrusionManifolds(CellManifoldsOf(extruded));
  // The manifold lists are worked out while the unique_ptr still owns the prototype, so an
  // exception here does not leak it. After release(), CreateHoleCMGroupImpl is responsible for it.
  const KyrListPtrKyrCellManifold supportManifolds = CellManifoldsOf(supports);
  const KyrListPtrKyrCellManifold decoManifolds = CellManifoldsOf(supportDecos);
  const KyrListPtrKyrCellManifold clogManifolds = CellManifoldsOf(clogs);
  const KyrListPtrKyrCellManifold exitManifolds = CellManifoldsOf(exits);
  KyrListPtrKyrPrototypeExtrusion prototypes;
  prototypes.Append(prototype.release());
  // The end dress-up list is empty because ValidateStandardHoleClog has refused any primitive with
  // clog decorations.
  return CreateHoleCMGroupImpl(groupOperator, direction, prototypes, supportManifolds,
                               decoManifolds, clogManifolds, KyrListPtrKyrCellManifold(),
                               exitManifolds, type);
}

// Recognises a hole of two concentric cylinders of different radius joined by a shoulder. A
// conical shoulder gives CounterDrilled, a planar one CounterBored. The larger step becomes the
// entry and the smaller one the bottom, whichever comes first in the chain.
bool KyrGeneralHolePrimitive::CreateHoleCMGroupForStandardHolesWithTwoExtrusions(
    KyrCellManifoldGroupOperator& groupOperator) {
  if (primitives_.Size() != 2) return false;
  KyrGMLiveExtrusionPrimitive* p1 = primitives_[1];
  KyrGMLiveExtrusionPrimitive* p2 = primitives_[2];
  KyrBody* body = liveBody_ ? liveBody_->GetBody() : nullptr;
  if (!body || !factory_ || !configuration_) KyrOrxnull(__FILE__, __LINE__);
  const double lengthTolerance =
      (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetResolution();
  const KyrListPtrKyrFace e1 = ExtrudedFacesOf(p1);
  const KyrListPtrKyrFace e2 = ExtrudedFacesOf(p2);
  if (e1.Size() == 0 || e2.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  const KyrListPtrKyrCellManifold m1 = CellManifoldsOf(e1);
  // The first primitive's manifolds go in first, so all[1] serves as the reference cylinder from
  // that step.
  KyrListPtrKyrCellManifold all = m1;
  all.Append(CellManifoldsOf(e2));
  all.RemoveDuplicates();
  if (all.Size() == 0) return false;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  KyrListPtrKyrFace shoulder;
  bool firstIsLarger = false;
  int type = 0;
  for (int k = 2; k <= all.Size(); ++k) {
    KyrCellManifold* candidate = all[k];
    // Other manifolds of the first step are passed over from this level on. Compared with the
    // reference they would show the same radius, and the equal-radius test below would reject the
    // hole.
    if (level >= KyrOrxVersionLevel_HoleRecog_InteractingHoles && m1.Locate(candidate) > 0)
      continue;
    KyrFaceAnalyzerImpl reference(configuration_, all[1], liveBody_, 1);
    KyrFaceAnalyzerImpl analyzer(configuration_, candidate, liveBody_, 1);
    KyrMathPoint point;
    KyrMathVector axis;
    double r = 0.0, radius = 0.0;
    if (analyzer.IsConcentric(&reference) != 0 ||
        reference.IsCylindrical(point, axis, r, nullptr, nullptr, nullptr, nullptr) != 0 ||
        analyzer.IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr) != 0)
      return false;
    if (std::fabs(r - radius) < lengthTolerance) return false;
    // `r` belongs to the reference and `radius` to the candidate. With r = 10 and radius = 6 the
    // first primitive is the larger step.
    firstIsLarger = radius < r;
    KyrListPtrKyrFace around1, around2;
    if (body) {
      KyrGMTessformUtilities::GetAdjacentFaces(e1, *body, around1);
      KyrGMTessformUtilities::GetAdjacentFaces(e2, *body, around2);
    }
    around1.RemoveDuplicates();
    around2.RemoveDuplicates();
    KyrMathVector direction1;
    p1->GetPrimitiveVector(direction1);
    int kind = 0;
    KyrListPtrKyrFace accepted;
    // Shoulder faces are those adjacent to both steps. The first one fixes the kind and collecting
    // stops at the first face of another kind: cone, cone, plane gives two accepted faces and
    // CounterDrilled.
    for (KyrFace* face : around1) {
      if (!face || !Contains(around2, face)) continue;
      KyrFaceAnalyzerImpl faceAnalyzer(configuration_, face, 1, nullptr);
      KyrMathPoint apex;
      KyrMathVector faceAxis;
      double angle = 0.0;
      const bool conical =
          faceAnalyzer.IsConical(apex, faceAxis, angle, nullptr, nullptr, nullptr, nullptr) == 0 &&
          Parallel(faceAxis, direction1);
      const bool planar = !conical && faceAnalyzer.IsPlanar() == 0;
      const int own = conical  ? KyrHoleManifoldAttribute::CounterDrilled
                      : planar ? KyrHoleManifoldAttribute::CounterBored
                               : 0;
      if (kind == 0 && accepted.Size() == 0) kind = own;
      if (own == 0 || own != kind) break;
      accepted.Append(face);
    }
    shoulder.Append(accepted);
    shoulder.RemoveDuplicates();
    type = kind;
    if (shoulder.Size() == 0) return false;
    KyrGMLiveExtrusionPrimitive* smaller = firstIsLarger ? p2 : p1;
    // The shoulder must lie on the support side of the smaller step. If it is found among the
    // exits, the step is flipped before its clog is validated, as flipping changes which faces
    // count as its bottom.
    if (Contains(FacesOf(smaller, kExitFaces), shoulder[1])) FlipPrimitiveOrientation(smaller);
    if (!ValidateStandardHoleClog(smaller)) return false;
  }
  // No candidate step compared: no shoulder, no standard hole of two steps.
  if (shoulder.Size() == 0) return false;
  KyrGMLiveExtrusionPrimitive* smaller = firstIsLarger ? p2 : p1;
  KyrGMLiveExtrusionPrimitive* larger = firstIsLarger ? p1 : p2;
  // A decorated entry on the larger step does not fit these two types, so such a hole is left to
  // the general group.
  if (FacesOf(larger, kSupportDecoFaces).Size() > 0) return false;
  KyrMathVector direction;
  p2->GetPrimitiveVector(direction);
  // The prototypes are this member's until the group's making takes them.
  auto first = std::make_unique<KyrPrototypeExtrusion>();
  auto second = std::make_unique<KyrPrototypeExtrusion>();
  if (!first || !second) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  first->SetExtrusionManifolds(CellManifoldsOf(ExtrudedFacesOf(larger)));
  // Everything that closes or ends the larger step forms the transition to the smaller one.
  KyrListPtrKyrFace bottom = FacesOf(larger, kClogFaces);
  bottom.Append(FacesOf(larger, kClogDecoFaces));
  bottom.Append(FacesOf(larger, kExitFaces));
  const KyrListPtrKyrCellManifold transitions1 = CellManifoldsOf(bottom);
  first->SetTransitionManifolds1(transitions1);
  second->SetExtrusionManifolds(CellManifoldsOf(ExtrudedFacesOf(smaller)));
  KyrListPtrKyrFace top = FacesOf(smaller, kSupportFaces);
  top.Append(FacesOf(smaller, kSupportDecoFaces));
  KyrListPtrKyrCellManifold transitions2;
  // The shoulder belongs to both steps, so manifolds already in the first transition list are
  // dropped here. With S in the first list and S, T on top of the smaller step, the second list
  // holds just T.
  for (KyrCellManifold* manifold : CellManifoldsOf(top))
    if (transitions1.Locate(manifold) == 0) transitions2.Append(manifold);
  first->SetTransitionManifolds2(transitions2);
  // The finished hole takes its supports from the larger step, and its clogs and exits from the
  // smaller one.
  const KyrListPtrKyrCellManifold supports = CellManifoldsOf(FacesOf(larger, kSupportFaces));
  const KyrListPtrKyrCellManifold supportDecos =
      CellManifoldsOf(FacesOf(larger, kSupportDecoFaces));
  const KyrListPtrKyrCellManifold clogs = CellManifoldsOf(FacesOf(smaller, kClogFaces));
  const KyrListPtrKyrCellManifold clogDecos = CellManifoldsOf(FacesOf(smaller, kClogDecoFaces));
  const KyrListPtrKyrCellManifold exits = CellManifoldsOf(FacesOf(smaller, kExitFaces));
  KyrListPtrKyrPrototypeExtrusion prototypes;
  // The larger step goes first, so the prototypes run from the entry to the bottom.
  prototypes.Append(first.release());
  prototypes.Append(second.release());
  return CreateHoleCMGroupImpl(groupOperator, direction, prototypes, supports, supportDecos, clogs,
                               clogDecos, exits, type);
}

// Common last step of the standard and general paths. The leaves of the group are the prototypes'
// manifolds plus the support dress-ups; supports, ends and exits are passed to the attribute
// without being added here.
bool KyrGeneralHolePrimitive::CreateHoleCMGroupImpl(
    KyrCellManifoldGroupOperator& groupOperator, const KyrMathVector& direction,
    KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
    int holeType) {
  // The prototypes are the attribute's once it is made; until then they are this member's, and
  // every way out without an attribute deletes them.
  KyrListPtrKyrCellManifold leaves;
  // The checks run inside this wrapper so that an error raised by one of them still deletes the
  // prototypes.
  KyrNewPrototypes::DropOnThrow(prototypes, [&] {
    if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
    if (prototypes.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
    leaves = GroupManifoldsOf(prototypes);
    leaves.Append(supportDressUps);
    leaves.RemoveDuplicates();
    // A leaf that already sits in an extrusion group is an error, since the same manifold would
    // end up in two groups.
    if (FirstInExtrusionGroup(leaves)) KyrOrxnull(__FILE__, __LINE__);
  });
  KyrCellManifoldGroup* group = KyrNewPrototypes::MakeGroup(
      prototypes,
      [&](KyrCellManifoldGroup*& made) { return RunGroupOperator(groupOperator, leaves, made); },
      __FILE__, __LINE__);
  // No attribute exists at this point; the prototypes have been deleted along with the failed
  // group, so the caller must not use them.
  if (!group) return false;
  auto* attribute = new KyrHoleManifoldAttribute(
      configuration_, direction, prototypes, supports, supportDressUps, ends, endDressUps, exits,
      static_cast<KyrHoleManifoldAttribute::KyrHoleType>(holeType));
  if (!attribute) {
    KyrNewPrototypes::Drop(prototypes);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  // The attribute is attached before this method gives up its own reference. In the opposite order
  // it could be destroyed before the group holds it.
  group->SetManifoldAttribute(attribute);
  attribute->Release();
  return true;
}
