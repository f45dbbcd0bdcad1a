// Add/remove-material correction of draft manifolds, the convexity of their curved faces, and
// the filters of neutral candidates along the draft's axis or by their shape.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

using namespace KyrDraftCreatorTools;

namespace {

using Utils = KyrGMLiveDraftUtilities;

// Positions become vectors from the origin, so that the filters below can subtract, scale and
// project them with plain vector arithmetic.
KyrMathVector AsVector(const KyrMathPoint& p) {
  return KyrMathVector(p.GetX(), p.GetY(), p.GetZ());
}

// The axis of a draft of `angle` along `direction`: the direction, against it for an angle not
// above zero.
KyrMathVector DraftAxis(double angle, const KyrMathDirection& direction) {
  // An angle of exactly 0 takes the reversed branch too: with direction (0, 0, 1), an angle of
  // 0.05 gives (0, 0, 1), while 0 and -0.05 both give (0, 0, -1).
  return angle > 0.0 ? direction.GetVector()
                     : Utils::Normalised(-direction.GetVector()).GetVector();
}

// The skins that reach furthest along `direction`: the first sample offered sets the extreme;
// a sample beyond it by more than `resolution` takes its place with its skin alone; one within
// `resolution` of it adds its skin (once).
struct FurthestSkins {
  FurthestSkins(const KyrMathVector& direction, double resolution)
      : direction(direction), resolution(resolution) {}
  // The result depends on the order of the offers, because ties are measured from the sample that
  // set the extreme and a tie does not move it. With resolution 0.001 along z, z = 0 from skin 1,
  // z = 0.0005 from skin 2 and z = 5 from skin 3 give {1}, then {1, 2}, then {3}.
  void Offer(const KyrMathVector& sample, int skin) {
    if (!haveExtreme) {
      extreme = sample;
      selected.assign(1, skin);
      haveExtreme = true;
      return;
    }
    // Only the component along the direction counts, so samples far apart sideways can still tie.
    // The value is a true distance only when `direction` has unit length.
    const double s = (sample - extreme).Dot(direction);
    if (s > resolution) {
      extreme = sample;
      selected.assign(1, skin);
    } else if (std::fabs(s) < resolution &&
               std::find(selected.begin(), selected.end(), skin) == selected.end()) {
      // A skin may offer several samples, hence the search before adding it. A sample behind the
      // extreme by the resolution or more changes nothing.
      selected.push_back(skin);
    }
  }
  const KyrMathVector direction;
  const double resolution;
  // Skin numbers are 1-based, as in the skin lists. The vector stays empty when no sample was
  // offered, which KeepSelectedSkins turns into false.
  std::vector<int> selected;
  bool haveExtreme = false;
  // Holds a meaningful value only once `haveExtreme` is set.
  KyrMathVector extreme;
};

// `candidates` become the cell manifolds of the skins `selected` (1-based) on `liveBody`; the
// skins are deleted. False, with `candidates` left, when the selected skins hold no face.
bool KeepSelectedSkins(KyrListPtrListPOfKyrFace& skins, const std::vector<int>& selected,
                       KyrLiveBody* liveBody, KyrListPtrKyrCellManifold& candidates) {
  // The face pointers are gathered before the skin lists are deleted, since the lists are the only
  // record of which faces belong to which skin number.
  KyrListPtrKyrFace kept;
  for (int k : selected)
    if (skins[k]) kept.Append(*skins[k]);
  DeleteAll(skins);
  // This exit comes before `candidates` is emptied, so a selection without faces costs the caller
  // nothing but the skins.
  if (kept.Size() == 0) return false;
  candidates.RemoveAll();
  KyrGMTessformUtilities::GetCellManifolds(kept, liveBody, candidates);
  return true;
}

}  // namespace

// The verdict is read from the size of `edges` after the call, so a caller that gets true also has
// the shared edges at hand.
bool KyrDraftManifoldCreatorBase::AreAdjacent(const KyrListPtrKyrFace& first,
                                              const KyrListPtrKyrFace& second,
                                              KyrListPtrKyrEdge& edges) {
  KyrGMTessformUtilities::GetCommonBoundingEdges(second, first, edges);
  return edges.Size() > 0;
}

// Unwraps both sides to their faces and leaves the decision to the overload on face lists; `out`
// receives what that overload reports as the decorations in between.
bool KyrDraftManifoldCreatorBase::AreConnectedByDecorations(const KyrListPtrKyrCellManifold& first,
                                                            const KyrListPtrKyrCellManifold& second,
                                                            KyrListPtrKyrFace& out) const {
  KyrListPtrKyrFace a, b;
  KyrGMTessformUtilities::GetFaces(first, a);
  KyrGMTessformUtilities::GetFaces(second, b);
  return AreConnectedByDecorations(a, b, out);
}

// Returns a bit mask over all the faces: 1 when some oriented curvature lies above the threshold,
// 2 when some lies below its negative, 3 for both and 0 when every measured curvature is flat.
// Faces that cannot be evaluated also give 0, and a body without a factory gives kFailure.
// `isoDirs` runs parallel to `faces`.
int KyrDraftManifoldCreatorBase::ClassifyByConvexity(KyrSoftwareConfiguration*,
                                                     const KyrListPtrKyrFace& faces,
                                                     const KyrListValShort& isoDirs,
                                                     KyrBody* body) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) return static_cast<int>(kFailure);
  // The angle tolerance serves as a dead band around zero curvature: a value between -threshold
  // and +threshold sets no bit, so numerical noise on a straight direction does not count as a
  // bend.
  const double threshold = factory->GetTolerance().GetAngleTolerance();
  int result = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    short onSurface = 0, inShell = 0;
    KyrSurface* surface = face ? face->GetSurface(&onSurface) : nullptr;
    KyrShell* shell = face ? KyrTopTools::GetShell(body, face, &inShell) : nullptr;
    // Both orientation flags must be 1 or -1, because their product is used below as a sign. One
    // face that fails this voids the whole answer, rather than leaving a verdict drawn from some
    // of the faces.
    if (!surface || !shell || (onSurface != 1 && onSurface != -1) ||
        (inShell != 1 && inShell != -1)) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    const KyrSurLimits* box = face->Get2DBoundingBox();
    if (!box) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // Normal curvatures along u and v from the surface's derivatives at the middle of the face.
    const KyrSurParam param = box->GetParamAt(0.5, 0.5);
    KyrMathVector du, dv, duu, duv, dvv;
    surface->EvalFirstDerivatives(param, du, dv);
    surface->EvalSecondDerivatives(param, duu, duv, dvv);
    // This normal follows the parametrisation of the surface, not the material side. The sign of
    // the curvatures therefore has no meaning for the body until the two orientation flags have
    // been applied.
    const KyrMathVector n = Utils::Normalised(du.Cross(dv)).GetVector();
    // A face beyond the end of `isoDirs` reads as 0, which means that both parameter directions
    // are measured.
    const short iso = i <= isoDirs.Size() ? isoDirs[i] : 0;
    std::vector<double> curvatures;
    // An iso value of 2 leaves u out and 1 leaves v out. The test on the squared derivative avoids
    // a division by zero where the parametrisation degenerates. For a cylinder (10 cos u, 10 sin
    // u, v), du.du is 100 and duu.n is -10, so the curvature along u is -0.1, while v gives 0.
    if (iso != 2 && du.Dot(du) > 0.0) curvatures.push_back(duu.Dot(n) / du.Dot(du));
    if (iso != 1 && dv.Dot(dv) > 0.0) curvatures.push_back(dvv.Dot(n) / dv.Dot(dv));
    for (double k : curvatures) {
      // When exactly one of the two flags is -1 the normal used above points the other way
      // relative to the body, so the curvature changes sign: -0.1 becomes 0.1 and sets bit 1
      // instead of bit 2.
      if (onSurface * inShell != 1) k = -k;
      if (k > threshold) result |= 1;
      if (k < -threshold) result |= 2;
      // Once both bits are set, no later face can change the answer.
      if (result == 3) return 3;
    }
  }
  return result;
}

// Measures the curved drafted faces, or the curved faces reached from them when the draft is all
// planar, and passes on the verdict of ClassifyByConvexity. A result of 0 means undecided: missing
// data, nothing curved, or a mix of both curvature signs.
int KyrDraftManifoldCreatorBase::DetectAddRemoveMaterialBecauseOfConvexity(
    KyrDraftManifold* draft) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (!body || !configuration || !factory || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrCellManifold neutralCms, cms;
  // A draft without neutral contexts is left undecided, as the neutral faces are needed below to
  // shut out the blends around them.
  if (!draft || !draft->GetNeutralContexts(neutralCms)) return 0;
  draft->GetCellManifolds(cms);
  KyrListPtrKyrFace F, NF;
  KyrGMTessformUtilities::GetFaces(cms, F);
  KyrGMTessformUtilities::GetFaces(neutralCms, NF);
  KyrListValShort iso;
  DraftManifoldGetIsoParDirs(draft, iso);
  // `iso` is read below by the position of a cell manifold in `cms`, so the two lists must have
  // the same length before any lookup.
  if (iso.Size() != cms.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrFace G;
  for (KyrFace* face : F)
    if (!IsPlanar(face)) G.Append(face);
  // A draft made of planar faces has no curvature of its own, so the curved faces that propagation
  // reaches from each drafted face stand in for it. The neutral faces and the fillets around them
  // are taken out, since their bend says nothing about the draft.
  if (G.Size() == 0) {
    KyrListPtrKyrFace none;
    for (KyrFace* face : F) {
      if (!face) continue;
      KyrListPtrKyrFace reached;
      KyrGMTessformUtilities::PropagateFace(configuration, *factory, *face, *body, none, reached);
      G.Append(reached);
    }
    // Two drafted faces can reach the same neighbour, and RemoveAllOf and the loops below are
    // meant to see each face once.
    G.RemoveDuplicates();
    RemoveAllOf(G, NF);
    // The skin of each neutral face is grown up to its bounding fillets; only those fillets are
    // wanted here, and they leave the set to be measured.
    for (KyrFace* neutral : NF) {
      KyrListPtrKyrFace one, skin, fillets;
      one.Append(neutral);
      GetSmoothSkinBoundedByFillets(one, skin, fillets);
      RemoveAllOf(G, fillets);
    }
    // Walks from the end, because removing a position shifts the entries after it and a forward
    // walk would skip one.
    for (int i = G.Size(); i >= 1; --i)
      if (IsPlanar(G[i])) G.RemovePosition(i);
  }
  // Rebuilt in the order of `G`, which no longer matches `cms`. A face whose cell manifold is not
  // part of the draft, as with the faces reached by propagation, gets 0 and is measured in both
  // directions.
  KyrListValShort isoOfG;
  for (KyrFace* face : G) {
    KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(face, liveBody);
    const int at = cm ? cms.Locate(cm) : 0;
    isoOfG.Append(at != 0 ? iso[at] : 0);
  }
  // With `G` empty the classification has nothing to set and returns 0. The mixed result 3 is also
  // folded into 0, so callers see 1, 2 or undecided.
  const int kind = ClassifyByConvexity(configuration, G, isoOfG, body);
  return kind == 1 || kind == 2 ? kind : 0;
}

// For each draft, finds the smooth neighbours that belong with it: either loose faces or one other
// draft. It then asks IsAddRemoveDraft whether the joined faces form an add/remove draft against a
// neutral candidate. On success one draft takes over the joined faces and the other is listed for
// removal. Returns 0 even when nothing was corrected; kFailure is for missing objects.
long KyrDraftManifoldCreatorBase::CorrectAddRemoveDraftData(
    KyrListPtrKyrDeclarativeManifold& manifolds, int key) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !liveBody || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const bool errorThrowFix = DebugValue("ErrorThrowFix") != 0;
  // Absorbed drafts are only collected during the loop. They are taken off the list and the live
  // body at the end, so that pointers still held by the iteration stay valid.
  KyrListPtrKyrDeclarativeManifold removal;
  const KyrListPtrKyrDeclarativeManifold input = manifolds;
  for (KyrDeclarativeManifold* manifold : input) {
    KyrDraftManifold* m = DraftOf(manifold);
    // A draft that an earlier one has absorbed must not start a merge of its own.
    if (!m || removal.Locate(m) != 0) continue;
    const bool flagM = DraftManifoldUsedLogicalDetection(m);
    KyrListPtrKyrFace F, N;
    FacesOf(m, F);
    KyrListPtrKyrCellManifold neutralCms;
    if (!m->GetNeutralContexts(neutralCms)) continue;
    KyrGMTessformUtilities::GetFaces(neutralCms, N);
    // Filled only when the draft meets its neutral faces through decorations. It then replaces the
    // neutral faces as the thing that a loose neighbour has to touch.
    KyrListPtrKyrFace D;
    bool byDecoration = false;
    if (!KyrGMTessformUtilities::AreConnected(F, N)) {
      // A draft linked to its neutral faces neither directly nor through decorations is left as it
      // is.
      if (!AreConnectedByDecorations(F, N, D)) continue;
      byDecoration = true;
    }
    KyrListPtrKyrFace connected;
    KyrGMTessformUtilities::GetConnectedFaces(F, *body, connected);
    KyrListPtrKyrDeclarativeManifold adjacent;
    KyrListPtrKyrFace loose;
    for (KyrFace* c : connected) {
      // The draft's own faces and the decorations that lead to the neutral side are no neighbours
      // to merge.
      if (!c || D.Locate(c) != 0 || F.Locate(c) != 0) continue;
      KyrListPtrKyrFace one;
      one.Append(c);
      bool smooth =
          KyrGMTessformUtilities::GetFrontierContinuity(configuration, F, one, true, nullptr) == 2;
      // The second test runs only when the frontier is not smooth as a whole; a common edge with a
      // smooth connection at a vertex is then enough.
      if (!smooth) {
        try {
          smooth = Utils::HaveCommonEdgeAndSmoothVertexConnection(F, one, nullptr);
        } catch (const KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;  // owed members stay visible
          // With the ErrorThrowFix setting on, a failing test skips just this neighbour; with it
          // off, the error ends the whole correction.
          if (!errorThrowFix) throw;
          continue;
        }
      }
      if (!smooth) continue;
      KyrListPtrKyrCellManifold own;
      KyrListPtrKyrFace single;
      single.Append(c);
      KyrGMTessformUtilities::GetCellManifolds(single, liveBody, own);
      // The owner is looked up through the single cell manifold of the face, so none or several
      // leave the owner unclear and the neighbour is passed over.
      if (own.Size() != 1) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrDeclarativeManifold* owner = own[1]->GetDeclarativeManifold();
      // A neighbour that already belongs to a draft brings in that whole draft, once, however many
      // of its faces touch this one. It is not considered as a loose face.
      if (owner && owner->GetAsDraftManifold()) {
        if (adjacent.Locate(owner) == 0) adjacent.Append(owner);
        continue;
      }
      const bool reaches = byDecoration ? KyrGMTessformUtilities::AreConnected(one, D)
                                        : KyrGMTessformUtilities::AreConnected(one, N);
      if (!reaches) continue;
      std::unique_ptr<KyrFaceAnalyzer> analyser(KyrCreateFaceAnalyzer(configuration, c, 0, body));
      if (analyser && (analyser->IsConical() == 0 || analyser->IsCylindrical() == 0))
        loose.Append(c);
    }
    // Joining is done only when it is unambiguous. Two neighbouring drafts, or one draft together
    // with loose faces, leave this draft unchanged.
    if (adjacent.Size() > 1 || (adjacent.Size() == 1 && loose.Size() > 0)) continue;
    KyrListPtrKyrFace base = F;
    KyrDraftManifold* target = m;
    KyrDraftManifold* absorbed = nullptr;
    if (adjacent.Size() == 0) {
      base.Append(loose);
    } else {
      KyrDraftManifold* other = DraftOf(adjacent[1]);
      KyrListPtrKyrCellManifold otherNeutral;
      if (!other || !other->GetNeutralContexts(otherNeutral)) continue;
      KyrListPtrKyrFace otherFaces;
      FacesOf(other, otherFaces);
      base.Append(otherFaces);
      const bool flagA = DraftManifoldUsedLogicalDetection(other);
      // Exactly one of the two drafts must come from logical detection. That one keeps its angle,
      // direction and neutral data and the other is absorbed; with equal flags there is no ground
      // for choosing, so both stay.
      if (flagM == flagA) continue;
      target = flagM ? m : other;
      absorbed = flagM ? other : m;
    }
    double a = 0.0, v[3] = {1, 0, 0};
    KyrListPtrKyrCellManifold targetNeutral;
    // The angle, pulling direction and neutral faces come from the surviving draft, which may be
    // the neighbour rather than the draft of this turn of the loop.
    if (!target->GetDraftAngle(a) || !target->GetPullingDirection(v) ||
        !target->GetNeutralContexts(targetNeutral))
      continue;
    const KyrMathDirection d = Utils::Normalised(KyrMathVector(v[0], v[1], v[2]));
    // The target's present neutral faces are tried first, then the faces of each cell manifold
    // stored for the target under `key`. The first set that IsAddRemoveDraft accepts wins, so the
    // order is a preference.
    std::vector<KyrListPtrKyrFace> candidates(1);
    KyrGMTessformUtilities::GetFaces(targetNeutral, candidates[0]);
    if (KyrListPtrKyrCellManifold* keyed = GetCMListFromDraft(key, target))
      for (KyrCellManifold* cm : *keyed) {
        if (!cm) continue;
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(*cm, faces);
        if (faces.Size() > 0) candidates.push_back(faces);
      }
    for (const KyrListPtrKyrFace& K : candidates) {
      KyrListPtrKyrFace bridging, X;
      if (!Utils::IsAddRemoveDraft(body, configuration, factory, K, base, d, a, bridging, X))
        continue;
      // The faces in `X` move out of the drafted set and are handed over as a list of their own in
      // SetDraftData, so no face is counted on both sides.
      KyrListPtrKyrFace kept = base;
      RemoveAllOf(kept, X);
      KyrListPtrKyrCellManifold cms, zero, one;
      KyrGMTessformUtilities::GetCellManifolds(kept, liveBody, cms);
      KyrGMTessformUtilities::GetCellManifolds(K, liveBody, zero);
      KyrGMTessformUtilities::GetCellManifolds(X, liveBody, one);
      // Read before SetDraftData replaces the content of the draft, then put back by
      // AssignAttributeToDraftManifold, so that the correction carries over the iso directions and
      // the logical flag.
      KyrListValShort iso;
      DraftManifoldGetIsoParDirs(target, iso);
      const bool logical = DraftManifoldUsedLogicalDetection(target);
      target->SetDraftData(cms, zero, one, target->GetDraftType(), target->GetDraftGeomMode(), v, a,
                           target->GetPullDirBehavior());
      AssignAttributeToDraftManifold(target, logical, iso);
      // Reached only after a candidate was accepted. If none is, both drafts keep their data and
      // neither is removed.
      if (absorbed) removal.Append(absorbed);
      break;
    }
  }
  // The same draft can be absorbed from more than one side, and it must be removed from the live
  // body once.
  removal.RemoveDuplicates();
  // The attributes are dealt with while the absorbed drafts still exist; the live body lets go of
  // them afterwards.
  CleanAttributes(key, &removal);
  CleanDraftManifoldAttributes(removal);
  for (KyrDeclarativeManifold* gone : removal) {
    manifolds.RemoveValue(gone);
    liveBody->Remove(gone);
  }
  return 0;
}

// ---- neutral candidates along the axis and by shape ----

bool KyrDraftManifoldCreatorBase::ReadAddRemoveInputs(const KyrListPtrKyrCellManifold& drafted,
                                                      const KyrListPtrKyrCellManifold& candidates,
                                                      AddRemoveInputs& inputs) {
  // Collects what the two filters by add/remove material share. The result is false when one of
  // the manager's objects is missing or the drafted faces have no centre; an empty candidate list
  // is not a failure here.
  inputs.body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  inputs.liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  inputs.configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  inputs.factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!inputs.body || !inputs.liveBody || !inputs.configuration || !inputs.factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrGMTessformUtilities::GetFaces(drafted, inputs.draftedFaces);
  // The centre anchors the axis line on which the samples of the candidates are compared, so
  // nothing can be ranked without it.
  if (!GetCenter(inputs.draftedFaces, inputs.center)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrGMTessformUtilities::GetFaces(candidates, inputs.faces);
  return true;
}

// Splits the candidates into smooth skins, places each skin on the axis through the centre of the
// drafted faces, and keeps the skins furthest along it when material is added, or furthest against
// it otherwise. True with the candidates unchanged means there was nothing to choose between;
// false means no decision was possible.
bool KyrDraftManifoldCreatorBase::FilterNeutralFacesByAddRemoveMaterial(
    const KyrListPtrKyrCellManifold& drafted, double angle, const KyrMathDirection& direction,
    KyrListPtrKyrCellManifold& candidates, bool addMaterial) {
  AddRemoveInputs inputs;
  if (!ReadAddRemoveInputs(drafted, candidates, inputs)) return false;
  // The names are bound by reference to the members of `inputs`, so nothing is copied and `inputs`
  // must outlive them.
  auto& [body, liveBody, configuration, factory, draftedFaces, center, faces] = inputs;
  if (faces.Size() == 0) return true;
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
  if (skins.Size() <= 1) {
    DeleteAll(skins);
    return true;
  }
  const KyrMathVector axis = DraftAxis(angle, direction);
  // Reversing the axis turns the search for the furthest skin into a search for the nearest, so
  // the same selection code serves both cases.
  const KyrMathVector S = addMaterial ? axis : -axis;
  const double R = factory->GetTolerance().GetResolution();

  // Samples: the ends of the edges a skin shares with the drafted faces (or their fillets).
  std::vector<std::vector<KyrMathPoint>> samples(skins.Size());
  // The skin list is 1-based and the sample vector 0-based, hence `k - 1` wherever the two meet. A
  // skin with no sample takes no part in the ranking.
  for (int k = 1; k <= skins.Size(); ++k) {
    KyrListPtrKyrFace* skin = skins[k];
    if (!skin) continue;
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetCommonBoundingEdges(*skin, draftedFaces, edges);
    if (edges.Size() == 0) {
      KyrListPtrKyrFace decorations;
      if (AreConnectedByDecorations(draftedFaces, *skin, decorations))
        KyrGMTessformUtilities::GetCommonBoundingEdges(*skin, decorations, edges);
    }
    if (edges.Size() == 0) {
      // No edge in common: the skin's faces that the axis line crosses once give the samples.
      KyrLine* line =
          factory->CreateLine(center, KyrMathDirection(axis.GetX(), axis.GetY(), axis.GetZ()));
      if (!line) continue;
      for (KyrFace* face : *skin) {
        KyrSurface* surface = face ? face->GetSurface() : nullptr;
        if (!surface) continue;
        KyrIntersectionCrvSur* intersection = nullptr;
        try {
          intersection = KyrCreateIntersection(factory, configuration, line, surface, 1);
          // Restricts the search to the parameter box of the face, so that crossings elsewhere on
          // the carrying surface are not taken for this face.
          if (const KyrSurLimits* limits = face->Get2DBoundingBox())
            intersection->SetLimits(*limits);
          intersection->Run();
          // Several crossings or a stretch of contact give no single position on the axis, so only
          // one isolated point is accepted as a sample.
          if (intersection->GetNumberOfPoints() == 1 && intersection->GetNumberOfCurves() == 0) {
            intersection->BeginningPoint();
            intersection->NextPoint();
            samples[k - 1].push_back(line->EvalPoint(intersection->GetCrvParam()));
          }
        } catch (KyrError& error) {
          // Creation itself may have thrown, in which case the pointer is still null and there is
          // nothing to remove.
          if (intersection) intersection->Remove();
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
            factory->Remove(line);
            DeleteAll(skins);
            throw;
          }
          // A surface that the platform cannot intersect with a line gives no sample.
          error.Flush();
          continue;
        }
        intersection->Remove();
      }
      factory->Remove(line);
      continue;
    }
    KyrListPtrKyrVertex vertices;
    KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
    for (KyrVertex* vertex : vertices) {
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point) continue;
      // The orthogonal projection on the axis through the centre.
      const KyrMathVector p = AsVector(point->GetMathPoint());
      const KyrMathVector c = AsVector(center);
      // Relies on the axis having unit length. With the centre at the origin and the axis along z,
      // the vertex (3, 4, 5) projects to (0, 0, 5). All samples thus lie on one line and differ
      // only by their position along it.
      const KyrMathVector projected = c + axis * (p - c).Dot(axis);
      samples[k - 1].push_back(KyrMathPoint(projected.GetX(), projected.GetY(), projected.GetZ()));
    }
  }
  FurthestSkins furthest(S, R);
  for (int k = 1; k <= skins.Size(); ++k)
    for (const KyrMathPoint& q : samples[k - 1]) furthest.Offer(AsVector(q), k);
  std::vector<int>& selected = furthest.selected;
  const KyrMathVector& E = furthest.extreme;
  // Skins that tie at the extreme are told apart by their other samples. One with samples at 10
  // and 10 lies wholly at the extreme, while one with 10 and 4 only touches it, so the first is
  // kept alone. When all the tied skins are of the same sort, the tie stands and all are kept.
  if (selected.size() > 1) {
    std::vector<int> near, far;
    for (int k : selected) {
      bool isFar = false;
      for (const KyrMathPoint& q : samples[k - 1])
        if ((AsVector(q) - E).Dot(AsVector(q) - E) > R * R) isFar = true;
      (isFar ? far : near).push_back(k);
    }
    if (!far.empty() && !near.empty()) selected = near;
  }
  // If no skin gave a sample, the selection is empty and the call returns false with the
  // candidates as they were.
  return KeepSelectedSkins(skins, selected, liveBody, candidates);
}

// Ranks the smooth skins like the filter above, but with one sample for each skin: the point where
// the line through the skin's centre along the axis meets the plane of the skin. A single skin
// returns true at once; without any skin the selection stays empty and the result is false.
bool KyrDraftManifoldCreatorBase::FilterAdjacentByAddRemoveMaterial(
    const KyrListPtrKyrCellManifold& drafted, double angle, const KyrMathDirection& direction,
    KyrListPtrKyrCellManifold& candidates, bool addMaterial) {
  AddRemoveInputs inputs;
  if (!ReadAddRemoveInputs(drafted, candidates, inputs)) return false;
  auto& [body, liveBody, configuration, factory, draftedFaces, center, faces] = inputs;
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
  if (skins.Size() == 1) {
    DeleteAll(skins);
    return true;
  }
  const KyrMathVector axis = DraftAxis(angle, direction);
  const KyrMathVector S = addMaterial ? axis : -axis;
  const double R = factory->GetTolerance().GetResolution();
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  // Decides whether the plane of a planar skin is averaged over all its faces or taken from its
  // first face alone.
  const bool allFaces = GetWeekVersioning("FilterAdjacentByAddRemoveMaterial", 99, false);

  FurthestSkins furthest(S, R);
  for (int k = 1; k <= skins.Size(); ++k) {
    KyrListPtrKyrFace* skin = skins[k];
    if (!skin) continue;
    KyrMathPoint skinCenter;
    if (!GetCenter(*skin, skinCenter)) {
      KyrOrxnull(__FILE__, __LINE__);
      DeleteAll(skins);
      return false;
    }
    // The sample plane of the skin.
    KyrMathVector origin = AsVector(skinCenter), normal = axis;
    if (ArePlanar(*skin)) {
      KyrMathVector sumOrigins, sumNormals;
      int used = 0;
      for (KyrFace* face : *skin) {
        KyrMathPoint o;
        KyrMathVector n;
        if (!face || !IsPlanar(face, o, n)) {
          KyrOrxnull(__FILE__, __LINE__);
          DeleteAll(skins);
          return false;
        }
        sumOrigins = sumOrigins + AsVector(o);
        sumNormals = sumNormals + n;
        ++used;
        // Leaves `used` at 1, so the mean below is then simply the origin and normal of the first
        // face.
        if (!allFaces) break;
      }
      origin = sumOrigins * (1.0 / used);
      normal = Utils::Normalised(sumNormals).GetVector();
    }
    // Where the line through the skin's centre along the axis meets that plane.
    const double along = normal.Dot(axis);
    // A plane parallel to the axis is not met at a single point, and the division below would blow
    // up. Such a skin is left out of the ranking.
    if (std::fabs(along) <= relative) continue;
    // With the axis along z, the centre (1, 0, 0) and a plane through the origin with normal (0.6,
    // 0, 0.8), `along` is 0.8 and t is -0.6 / 0.8 = -0.75, which puts the sample at (1, 0, -0.75).
    const double t = normal.Dot(origin - AsVector(skinCenter)) / along;
    furthest.Offer(AsVector(skinCenter) + axis * t, k);
  }
  return KeepSelectedSkins(skins, furthest.selected, liveBody, candidates);
}

// Runs the filter on faces and converts back. The cell manifolds are rewritten only when that
// filter dropped something, so false leaves the candidates as they were.
bool KyrDraftManifoldCreatorBase::FilterMixedNeutralCells(const KyrListPtrKyrCellManifold& drafted,
                                                          const KyrMathDirection& direction,
                                                          KyrListPtrKyrCellManifold& candidates) {
  KyrListPtrKyrFace draftedFaces, faces;
  KyrGMTessformUtilities::GetFaces(drafted, draftedFaces);
  KyrGMTessformUtilities::GetFaces(candidates, faces);
  if (faces.Size() == 0) return false;
  if (!FilterMixedNeutralFaces(draftedFaces, direction, faces)) return false;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  candidates.RemoveAll();
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, candidates);
  return true;
}

// Keeps the smooth skins of candidates that own a vertex at the lowest or highest end of the
// drafted faces along the direction. True means that some candidates were dropped and some kept;
// false leaves the list untouched.
bool KyrDraftManifoldCreatorBase::FilterMixedNeutralFaces(const KyrListPtrKyrFace& drafted,
                                                          const KyrMathDirection& direction,
                                                          KyrListPtrKyrFace& candidates) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !factory || !GetConfig()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto verticesOf = [](const KyrListPtrKyrFace& faces, KyrListPtrKyrVertex& out) {
    KyrListPtrKyrEdge edges;
    for (KyrFace* face : faces) {
      KyrListPtrKyrEdge own;
      KyrGMTessformUtilities::GetBorders(face, own);
      edges.Append(own);
    }
    KyrGMTessformUtilities::GetVerticesFromEdges(edges, out);
  };
  KyrListPtrKyrVertex vertices;
  verticesOf(drafted, vertices);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(GetConfig(), factory, candidates, body, skins);
  for (KyrListPtrKyrFace* skin : skins) {
    KyrListPtrKyrFace decorations;
    // A skin that meets the draft only through decorations shares no vertex with the drafted
    // faces. Adding the vertices of the decorations lets it be recognised all the same.
    if (skin && AreConnectedByDecorations(drafted, *skin, decorations)) {
      KyrListPtrKyrVertex more;
      verticesOf(decorations, more);
      vertices.Append(more);
    }
  }
  vertices.RemoveDuplicates();
  KyrMathPoint center;
  if (vertices.Size() == 0 || !GetCenter(drafted, center)) {
    DeleteAll(skins);
    return false;
  }
  const double R = factory->GetTolerance().GetResolution();
  const KyrMathVector d = direction.GetVector();
  std::vector<KyrVertex*> lowest, highest;
  // Starting from inverted limits makes the first vertex both the lowest and the highest, until
  // later ones displace it.
  double low = std::numeric_limits<double>::max(), high = -std::numeric_limits<double>::max();
  auto near = [R](KyrVertex* a, KyrVertex* b) {
    const KyrMathVector pa = AsVector(a->GetPoint()->GetMathPoint());
    const KyrMathVector pb = AsVector(b->GetPoint()->GetMathPoint());
    return (pa - pb).Dot(pa - pb) <= R * R;
  };
  for (KyrVertex* vertex : vertices) {
    if (!vertex || !vertex->GetPoint()) {
      KyrOrxnull(__FILE__, __LINE__);
      DeleteAll(skins);
      return false;
    }
    const double t = (AsVector(vertex->GetPoint()->GetMathPoint()) - AsVector(center)).Dot(d);
    bool joined = false;
    // Walks over a copy, because the loop appends to the list it searches.
    for (KyrVertex* other : std::vector<KyrVertex*>(lowest))
      if (near(vertex, other)) {
        lowest.push_back(vertex);
        joined = true;
        break;
      }
    for (KyrVertex* other : std::vector<KyrVertex*>(highest))
      if (near(vertex, other)) {
        highest.push_back(vertex);
        joined = true;
        break;
      }
    // A vertex that coincides with one at an end joins that group without moving the limit. For
    // separate vertices at heights 0, 10 and 4, the groups end as the first and the second, and
    // the one at 4 belongs to neither.
    if (joined) continue;
    if (t < low) {
      lowest.assign(1, vertex);
      low = t;
    }
    if (t > high) {
      highest.assign(1, vertex);
      high = t;
    }
  }
  KyrListPtrKyrFace kept;
  for (KyrListPtrKyrFace* skin : skins) {
    if (!skin) continue;
    KyrListPtrKyrVertex own;
    verticesOf(*skin, own);
    bool holds = false;
    // Compared by vertex identity, not by position. This is why coincident vertices were gathered
    // into the groups above.
    for (KyrVertex* vertex : own)
      if (std::find(lowest.begin(), lowest.end(), vertex) != lowest.end() ||
          std::find(highest.begin(), highest.end(), vertex) != highest.end())
        holds = true;
    if (holds) kept.Append(*skin);
  }
  DeleteAll(skins);
  bool outside = false;
  for (KyrFace* face : candidates)
    if (kept.Locate(face) == 0) outside = true;
  // Keeping nothing or keeping everything both count as no decision, so the caller's list is
  // replaced only by a real, non-empty selection.
  if (kept.Size() == 0 || !outside) return false;
  candidates = kept;
  return true;
}

// Thins out the neutral cells in two passes. Modes 1 and 2 first drop curved faces that nothing
// ties to the draft; then all three modes drop fillets that have lost a support. The return value
// is 0 in every case, so a change shows only in `neutralCells`.
long KyrDraftManifoldCreatorBase::FilterNonPlanarNeutralFacesForDrop1AndDrop2AndDrop3(
    const KyrListPtrKyrCellManifold& drafted, KyrListPtrKyrDRepSeed& seeds,
    KyrListPtrKyrCell& neutralCells) {
  const int level = GetNonPlanarNeutralFacesMode();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (level < 1 || level > 3 || !configuration || !factory || !body) return 0;
  KyrListPtrKyrFace neutral;
  KyrGMTessformUtilities::GetFaces(neutralCells, neutral);
  KyrListPtrKyrFace remaining = neutral;
  bool dropped = false;
  if (level == 1 || level == 2) {
    KyrListPtrKyrFace draftedFaces;
    KyrGMTessformUtilities::GetFaces(drafted, draftedFaces);
    // Cells that carry a neutral curve of a drafted piece are protected from the first pass,
    // curved or not.
    KyrListPtrKyrCell curveCells;
    for (KyrFace* face : draftedFaces) {
      KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
      KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
      if (!piece) continue;
      KyrListPtrKyrCurve curves;
      KyrListPtrKyrCell cells;
      piece->GetNeutralCurves(curves, cells);
      curveCells.Append(cells);
    }
    bool allNonPlanar = true;
    for (KyrFace* face : neutral)
      if (IsPlanar(face)) allNonPlanar = false;
    // When every neutral face is curved there is no planar one to prefer, and the first pass is
    // skipped so as not to empty the neutral side.
    if (!allNonPlanar) {
      KyrListPtrKyrFace keptBySkin;
      if (level == 2) {
        KyrListPtrListPOfKyrFace skins;
        TopologicalBasic::GetSmoothSkins(configuration, factory, neutral, body, skins);
        for (KyrListPtrKyrFace* skin : skins) {
          if (!skin) continue;
          bool planar = false;
          for (KyrFace* face : *skin)
            if (IsPlanar(face)) planar = true;
          // In mode 2 one planar face vouches for its whole smooth skin, so the curved faces that
          // continue it smoothly are kept as well.
          if (planar) keptBySkin.Append(*skin);
        }
        DeleteAll(skins);
      }
      for (int i = remaining.Size(); i >= 1; --i) {
        KyrFace* face = remaining[i];
        if (IsPlanar(face) || curveCells.Locate(face) != 0 || keptBySkin.Locate(face) != 0)
          continue;
        remaining.RemovePosition(i);
        dropped = true;
      }
    }
  }
  // The skins are computed again from what the first pass left, because a removed face may have
  // been what joined two skins.
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, remaining, body, skins);
  for (KyrListPtrKyrFace* skin : skins) {
    if (!skin) continue;
    KyrListPtrKyrFace loose;
    for (KyrFace* face : *skin) {
      double radius = 0.0;
      KyrListPtrKyrFace supports[2];
      if (!IsAFillet(face, radius, supports)) continue;
      bool freeSide = false;
      for (const KyrListPtrKyrFace& side : supports) {
        bool holds = false;
        for (KyrFace* support : side)
          if (remaining.Locate(support) != 0) holds = true;
        // Each of the two sides needs at least one support among the remaining faces. A side with
        // no support faces at all counts as free too.
        if (!holds) freeSide = true;
      }
      if (freeSide) loose.Append(face);
    }
    // A skin made up entirely of such fillets is kept whole: one loose fillet in a skin of four
    // faces goes, but two out of two stay. `remaining` shrinks at once, so skins handled later are
    // checked against the reduced set.
    if (loose.Size() > 0 && loose.Size() < skin->Size()) {
      RemoveAllOf(remaining, loose);
      dropped = true;
    }
  }
  DeleteAll(skins);
  if (dropped) {
    neutralCells.RemoveAll();
    KyrGMTessformUtilities::GetCells(remaining, neutralCells);
  }
  return 0;
}
