// Reconvergence of the draft manifolds of a recognition run: neutral candidates, iso types,
// add/remove correction, skeleton completion, Ruvero merges and the filters of illegal and
// incomplete drafts.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCrvParam.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeHashTable.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionSurSur.h"
#include "KyrIsoParameter.h"
#include "KyrMathConstants.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopObjInternalError.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoEdgeUtil.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

using namespace KyrDraftCreatorTools;

namespace {

using Utils = KyrGMLiveDraftUtilities;

// Adds to what faces already holds and leaves it unchanged when the draft reports no neutral
// contexts, so callers pass in a fresh list for each draft.
void NeutralFacesOf(KyrDraftManifold* draft, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold cms;
  if (draft->GetNeutralContexts(cms)) KyrGMTessformUtilities::GetFaces(cms, faces);
}

void WriteFaces(KyrOrxOutput& out, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces) out << " F_" << TagOf(face);
}

// Compares cell manifolds by pointer and stops at the first one found in both lists. Null entries
// of the first list are skipped, and an empty list on either side gives false.
bool Meets(const KyrListPtrKyrCellManifold& first, const KyrListPtrKyrCellManifold& second) {
  for (KyrCellManifold* cm : first)
    if (cm && second.Locate(cm) != 0) return true;
  return false;
}

// Deletes the lists and empties the list of lists.
}  // namespace

// ---- reconvergence ----

long KyrDraftManifoldCreatorBase::ReconvergeDraftManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  // The steps run in a fixed order over the same list: neutral candidates are narrowed, iso types
  // recovered, add/remove data corrected, skeletons completed, drafts merged, and the filters come
  // last, so that they judge drafts in their final shape. A null factory here only switches off
  // the tracing of a chosen face.
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrFace* tracked = nullptr;
  if (factory) GetTrackedDraftFace(factory, tracked);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // Prints the state of the tracked draft between two steps. The list is captured by reference, so
  // each call sees the drafts as they stand at that moment. The dump stops at the first draft
  // holding the tracked face, and without such a face nothing is written.
  auto trace = [&](const char* title) {
    if (!tracked) return;
    out << "\n" << title << "\n";
    for (KyrDeclarativeManifold* manifold : manifolds) {
      KyrDraftManifold* draft = DraftOf(manifold);
      if (!draft) continue;
      KyrListPtrKyrFace faces;
      FacesOf(draft, faces);
      if (faces.Locate(tracked) == 0) continue;
      DumpDraftManifold(draft, out);
      break;
    }
    out << "\n";
  };
  trace("ReconvergeDraftManifolds::Start");

  // The key ties together two steps: the candidate filter files a copy of each draft's candidate
  // list under it, and CorrectAddRemoveDraftData is then given the same key. The copies belong to
  // candidateLists, so they have to outlive that correction.
  const int key = KyrGiveUniqueAttributeKey();
  KyrListPtrListPOfKyrCellManifold candidateLists;
  FilterNeutralFaceCandidates(manifolds, key, &candidateLists);
  trace("FilterNeutralFaceCandidates: Output");
  RecoverDraftManifoldIsoTypes(manifolds);
  trace("RecoverDraftManifoldIsoTypes: Output");
  try {
    CorrectAddRemoveDraftData(manifolds, key);
  } catch (const KyrError&) {
    // The attributes filed under the key go before the lists they were made from, both here and on
    // the normal path below. In the opposite order an attribute could still refer to a deleted
    // list.
    CleanAttributes(key);
    DeleteAll(candidateLists);
    throw;
  }
  CleanAttributes(key);
  DeleteAll(candidateLists);
  trace("CorrectAddRemoveDraftData: Output");

  if (GetRequireCompleteDraftSkins() != 0) {
    KyrListPtrKyrDeclarativeManifold created;
    CompleteDraftSkeleton(manifolds, created);
    trace("CompleteDraftSkeleton: Output");
    if (created.Size() > 0) {
      // Drafts made by the completion have not been through the candidate filter yet. Key 0 and a
      // null list switch off the recording of candidate copies, since the correction step that
      // used them is already over.
      FilterNeutralFaceCandidates(created, 0, nullptr);
      trace("FilterNeutralFaceCandidates: Output");
    }
  }
  MergeRuveroDrafts(manifolds);
  trace("MergeRuveroDrafts: Output");
  if (GetAllowIncompleteDraftSkins() == 0) {
    FilterIncompleteDraftSkins(manifolds);
    trace("FilterIncompleteDraftSkins: Output");
  }
  const long result = FilterIllegalDraftManifolds(manifolds);
  trace("FilterIllegalDraftManifolds: Output");

  // Drafts whose neutral element does not touch their faces.
  out << "\n***Draft manifolds with remote neutral faces: BEGIN***\n";
  // From here to the END line the drafts are reported, not changed. A draft is listed when its
  // faces share no bounding edge with its neutral faces and no decoration faces link the two sets.
  // The border edges are gathered over the loop and coloured once afterwards, without duplicates.
  const bool visual = DebugValue("DraftVisualDebugRemoteNeutral") != 0;
  KyrListPtrKyrEdge coloured;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft) continue;
    KyrListPtrKyrFace faces, neutral, decorations;
    FacesOf(draft, faces);
    NeutralFacesOf(draft, neutral);
    KyrListPtrKyrEdge shared;
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces, neutral, shared);
    if (shared.Size() > 0 || AreConnectedByDecorations(faces, neutral, decorations)) continue;
    out << "RepFaces";
    WriteFaces(out, faces);
    out << " NeutralFaces";
    WriteFaces(out, neutral);
    out << "\n";
    if (visual) {
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
      coloured.Append(borders);
    }
  }
  if (visual && coloured.Size() > 0) {
    coloured.RemoveDuplicates();
    KyrtfoEdgeUtil::PutColorOnEdgeList(coloured, 15, 0, 15);
    KyrtfoEdgeUtil::SetEdgeListThickness(coloured, 3, 1);
  }
  out << "***Draft manifolds with remote neutral faces: END***\n";

  // Fillets lying on the faces a draft leaves untouched go.
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = DraftOf(manifold);
    KyrListPtrKyrCellManifold unaffected;
    if (!draft || !draft->GetUnaffectedContexts(unaffected)) continue;
    for (KyrCellManifold* cm : unaffected) {
      // The unaffected contexts may belong to any kind of declarative manifold. Bone and joint
      // fillets are taken out of the live body, other owners stay, and the draft itself is not
      // modified.
      KyrDeclarativeManifold* owner = cm ? cm->GetDeclarativeManifold() : nullptr;
      if (!owner || (!owner->GetAsBoneFillet() && !owner->GetAsJointFillet())) continue;
      if (!liveBody) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      liveBody->Remove(owner);
    }
  }
  // The attributes written on the drafts are released last, because the filters above still read
  // them: FilterIllegalDraftManifolds, for one, asks which drafts came from logical detection. The
  // list is rebuilt from manifolds, so it holds the drafts that survived the filters.
  KyrListPtrOf<KyrDraftManifold> drafts;
  Utils::GetDraftManifolds(manifolds, drafts);
  KyrListPtrKyrDeclarativeManifold released;
  for (KyrDraftManifold* draft : drafts) released.Append(draft);
  CleanDraftManifoldAttributes(released);
  return result;
}

long KyrDraftManifoldCreatorBase::RecoverDraftManifoldIsoTypes(
    const KyrListPtrKyrDeclarativeManifold& manifolds) {
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = DraftOf(manifold);
    // The initial vector is a placeholder that GetPullingDirection overwrites. Drafts without a
    // pulling direction are skipped and keep the attributes they have.
    double v[3] = {1, 0, 0};
    if (!draft || !draft->GetPullingDirection(v)) continue;
    const KyrMathVector D = Utils::Normalised(KyrMathVector(v[0], v[1], v[2])).GetVector();
    // The iso list runs parallel to the cell manifolds, both counted from 1. It may come back
    // shorter, so it is padded with 0, meaning not determined, before it is indexed.
    KyrListValShort iso;
    DraftManifoldGetIsoParDirs(draft, iso);
    const bool logical = DraftManifoldUsedLogicalDetection(draft);
    KyrListPtrKyrCellManifold cms;
    draft->GetCellManifolds(cms);
    while (iso.Size() < cms.Size()) iso.Append(0);
    for (int i = 1; i <= cms.Size(); ++i) {
      if (!cms[i]) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      // A type of 1 or 2 that is already known is kept. The vote below fills in the undetermined
      // entries and does not overrule earlier results.
      if (iso[i] == 1 || iso[i] == 2) continue;
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(*cms[i], faces);
      short vote = 0;
      bool disagree = false;
      for (KyrFace* face : faces) {
        KyrSurface* surface = face ? face->GetSurface() : nullptr;
        const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
        if (!surface || !box) continue;
        KyrMathVector du, dv;
        // The derivatives are taken at the middle of the face's parameter box, as one sample for
        // the whole face. Where either of them vanishes, as at a pole, there is no direction to
        // compare and the face does not vote.
        surface->EvalFirstDerivatives(box->GetParamAt(0.5, 0.5), du, dv);
        if (du.Dot(du) == 0.0 || dv.Dot(dv) == 0.0) continue;
        const KyrMathVector u = Utils::Normalised(du).GetVector();
        const KyrMathVector w = Utils::Normalised(dv).GetVector();
        // The parameter whose derivative runs more along the pull decides the type. With D =
        // (0,0,1), du = (1,0,0) and dv = (0,3,4), the normalised products are 0 for u and 0.8 for
        // v, which gives 1. A tie gives 2.
        const short own = std::fabs(w.Dot(D)) > std::fabs(u.Dot(D)) ? 1 : 2;
        if (vote == 0)
          vote = own;
        else if (vote != own)
          disagree = true;
      }
      // The vote has to be unanimous. If one face says 1 and another says 2, or if no face could
      // vote, the entry stays as it was, so a mixed cell manifold is left undetermined instead of
      // following a majority.
      if (vote != 0 && !disagree) iso[i] = vote;
    }
    KyrListPtrKyrCellManifold sources;
    // The attribute is written anew, so the logical flag and the pulling direction sources read
    // from the draft are handed back along with the completed iso list. The two overloads keep a
    // draft without sources apart from one that has them.
    if (DraftManifoldGetPullingDirectionSourceFaces(draft, sources))
      AssignAttributeToDraftManifold(draft, logical, iso, sources);
    else
      AssignAttributeToDraftManifold(draft, logical, iso);
  }
  return 0;
}

bool KyrDraftManifoldCreatorBase::HaveRuveroTopology(KyrDraftManifold* first,
                                                     KyrDraftManifold* second, KyrBody* body,
                                                     double tolerance,
                                                     KyrListPtrKyrCellManifold& plane) {
  // Tests whether two drafts of equal angle and direction are separated by one planar face that
  // they enclose completely. The output is emptied first, so it stays empty on every false result.
  // On true it holds the cell manifold of that plane, if the live body has one.
  plane.RemoveAll();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  double a1 = 0.0, a2 = 0.0, v1[3] = {1, 0, 0}, v2[3] = {1, 0, 0};
  if (!configuration || !liveBody || !body || !first || !second || !first->GetDraftAngle(a1) ||
      !second->GetDraftAngle(a2) || !first->GetPullingDirection(v1) ||
      !second->GetPullingDirection(v2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const KyrMathVector d1(v1[0], v1[1], v1[2]), d2(v2[0], v2[1], v2[2]);
  // The angles are compared with their sign, so drafts of 3 and -3 degrees do not match even when
  // their pulling directions agree.
  if (std::fabs(a1 - a2) > tolerance || Utils::AngleBetween(d1, d2) > tolerance) return false;
  KyrListPtrKyrFace F1, F2;
  FacesOf(first, F1);
  FacesOf(second, F2);
  KyrListPtrKyrFace around1, around2, common;
  KyrGMTessformUtilities::GetAdjacentFaces(F1, *body, around1);
  KyrGMTessformUtilities::GetAdjacentFaces(F2, *body, around2);
  // A candidate plane has to be adjacent to both drafts. The check against common keeps a face
  // from being entered twice, which matters because the number of planes is tested below.
  for (KyrFace* face : around1)
    if (face && around2.Locate(face) != 0 && common.Locate(face) == 0) common.Append(face);
  const bool hasContext = GetDeclarativeContext() || GetRecognizerContext();
  double neutralMax = 0.0;
  // When no limit is configured the value is set back to 0, whatever the call left in the
  // variable. The comparison with it below is strict, so a plane whose folded angle equals the
  // limit is refused.
  if (!HasNeutralMaxAngle(neutralMax)) neutralMax = 0.0;
  KyrListPtrKyrFace planes;
  for (KyrFace* face : common) {
    KyrMathPoint origin;
    KyrMathVector normal;
    if (!hasContext || !IsPlanar(face, origin, normal)) continue;
    if (Folded(normal, d1) < neutralMax) planes.Append(face);
  }
  // With no plane there is nothing to merge over, and with two or more the choice would be
  // ambiguous, so both cases are refused.
  if (planes.Size() != 1) return false;
  KyrFace* p = planes[1];
  KyrListPtrKyrFace N1, N2;
  NeutralFacesOf(first, N1);
  NeutralFacesOf(second, N2);
  // Two drafts that already share this plane as neutral element are left as separate drafts. If it
  // is neutral for one of them, or for neither, the test goes on.
  if (N1.Locate(p) != 0 && N2.Locate(p) != 0) return false;
  KyrListPtrKyrFace one;
  one.Append(p);
  KyrListPtrKyrEdge borders, with1, with2;
  KyrGMTessformUtilities::GetBorders(one, borders, nullptr, 0, nullptr);
  KyrGMTessformUtilities::GetCommonBoundingEdges(one, F1, with1);
  KyrGMTessformUtilities::GetCommonBoundingEdges(one, F2, with2);
  // Takes away the plane's border edges that touch either draft, running backwards so that a
  // removal does not shift the positions still to visit. Whatever remains leads to some other
  // face. A plane with four edges, two on each draft, ends empty and passes; if one edge leads to
  // a third face, one remains and the pair is refused.
  for (int i = borders.Size(); i >= 1; --i)
    if (with1.Locate(borders[i]) != 0 || with2.Locate(borders[i]) != 0) borders.RemovePosition(i);
  if (borders.Size() != 0) return false;
  if (KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(p, liveBody)) plane.Append(cm);
  return true;
}

long KyrDraftManifoldCreatorBase::MergeRuveroDrafts(KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !liveBody || !GetConfig() || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  for (int i = 1; i <= manifolds.Size(); ++i) {
    // Slots emptied by an earlier merge are null and passed over. A filled slot that is not a
    // draft ends the whole step with a failure.
    if (!manifolds[i]) continue;
    KyrDraftManifold* di = DraftOf(manifolds[i]);
    if (!di) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    for (int j = i + 1; j <= manifolds.Size(); ++j) {
      KyrDraftManifold* dj = DraftOf(manifolds[j]);
      if (!dj) continue;
      KyrListPtrKyrCellManifold plane;
      // After a merge the inner loop goes on with the enlarged draft, so the next candidates are
      // compared with its old and new faces together. This lets a chain of more than two drafts
      // collapse into the first one.
      if (!HaveRuveroTopology(di, dj, body, tolerance, plane)) continue;
      KyrListPtrKyrCellManifold cms, unaffected, other;
      di->GetCellManifolds(cms);
      di->GetUnaffectedContexts(unaffected);
      double angle = 0.0, v[3] = {1, 0, 0};
      if (!di->GetPullingDirection(v) || !di->GetDraftAngle(angle)) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      const int type = di->GetDraftType(), mode = di->GetDraftGeomMode();
      const int behaviour = di->GetPullDirBehavior();
      // The cell manifolds of the second draft are read before it is removed from the live body.
      // Its slot is set to null and not erased, which keeps i and j valid; RemoveNulls closes the
      // gaps after both loops.
      dj->GetCellManifolds(other);
      manifolds[j] = nullptr;
      liveBody->Remove(dj);
      cms.Append(other);
      // The separating plane replaces the neutral contexts of the first draft. Its unaffected
      // contexts, type, mode, direction, angle and behaviour were read beforehand and are written
      // back unchanged, because the call sets the whole record at once.
      di->SetDraftData(cms, plane, unaffected, type, mode, v, angle, behaviour);
    }
  }
  manifolds.RemoveNulls();
  return 0;
}

// ---- filters of draft manifolds ----

long KyrDraftManifoldCreatorBase::FilterIllegalDraftManifolds(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!body || !liveBody || !configuration || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // The drafts are collected before any rule runs, so an entry that is not a draft makes the
  // function fail while the list and the live body are still untouched. The vectors below share
  // the index of this one, counted from 0.
  std::vector<KyrDraftManifold*> drafts;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    drafts.push_back(draft);
  }
  const size_t n = drafts.size();
  // The rules only set marks here, and the removal waits until the end. Drafts marked by one rule
  // are left out of the later ones, so the order of the rules influences which drafts survive.
  std::vector<bool> illegal(n, false);
  std::vector<KyrListPtrKyrCellManifold> cms(n), neutral(n);
  std::vector<bool> hasNeutral(n, false), logical(n, false);
  for (size_t i = 0; i < n; ++i) {
    drafts[i]->GetCellManifolds(cms[i]);
    // A draft that answers with an empty list counts as having no neutral element, the same as one
    // that reports none.
    hasNeutral[i] = drafts[i]->GetNeutralContexts(neutral[i]) && neutral[i].Size() > 0;
    logical[i] = DraftManifoldUsedLogicalDetection(drafts[i]);
  }
  // Settles a conflict between two drafts. The one found by logical detection wins over one that
  // was not, and when both have the same origin neither can be preferred and both are marked.
  auto decide = [&](size_t i, size_t j) {
    if (logical[i] && !logical[j])
      illegal[j] = true;
    else if (logical[j] && !logical[i])
      illegal[i] = true;
    else
      illegal[i] = illegal[j] = true;
  };

  // 1. Orphan pulling-direction sources.
  if (GetWeekVersioning("FilterIllegalDraftManifoldsNewCriterion", 99, false)) {
    // A draft whose pulling direction was taken from certain faces needs at least one of them to
    // be part of some draft in the list. With sources {A} and drafted cell manifolds {B, C} the
    // draft is marked; a draft without sources passes.
    KyrListPtrKyrCellManifold all;
    Utils::GetDraftCellManifolds(manifolds, all);
    for (size_t i = 0; i < n; ++i) {
      KyrListPtrKyrCellManifold sources;
      if (DraftManifoldGetPullingDirectionSourceFaces(drafts[i], sources) && sources.Size() > 0 &&
          !Meets(sources, all))
        illegal[i] = true;
    }
  }
  // 2. Smoothly joined drafts.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // Both marks are tested inside the inner loop because decide may have marked draft i on an
      // earlier pass, and a marked draft must not knock out further ones.
      if (illegal[i] || illegal[j]) continue;
      KyrListPtrKyrFace fi, fj;
      KyrGMTessformUtilities::GetFaces(cms[i], fi);
      KyrGMTessformUtilities::GetFaces(cms[j], fj);
      if (KyrGMTessformUtilities::AreConnected(fi, fj) &&
          KyrGMTessformUtilities::HaveSmoothFrontier(fi, fj, configuration))
        decide(i, j);
    }
  // 3. Neutral elements.
  for (size_t i = 0; i < n; ++i) {
    if (illegal[i]) continue;
    if (!hasNeutral[i]) {
      illegal[i] = true;
      continue;
    }
    for (size_t j = i + 1; j < n; ++j) {
      if (illegal[j] || !hasNeutral[j]) continue;
      // The conflict is a cycle: one draft lies on A with neutral B while the other lies on B with
      // neutral A, so neither can be built first. A dependency in one direction does not count
      // here and is left to the next rule.
      if (Meets(cms[i], neutral[j]) && Meets(cms[j], neutral[i])) decide(i, j);
      if (illegal[i]) break;
    }
  }
  // 4. Drafted neutral faces.
  KyrListPtrKyrCellManifold allNeutral;
  for (size_t i = 0; i < n; ++i)
    if (!illegal[i])
      for (KyrCellManifold* cm : neutral[i])
        if (allNeutral.Locate(cm) == 0) allNeutral.Append(cm);
  std::vector<bool> drafted(n, false);
  for (size_t i = 0; i < n; ++i)
    if (!illegal[i] && Meets(cms[i], allNeutral)) drafted[i] = true;
  for (size_t i = 0; i < n; ++i)
    if (drafted[i]) illegal[i] = true;
  // 5. Split neutral element; 6. boxed faces.
  KyrGMTessformUtilities utilities(configuration);
  for (size_t i = 0; i < n; ++i) {
    if (illegal[i]) continue;
    KyrListPtrKyrFace neutralFaces;
    KyrGMTessformUtilities::GetFaces(neutral[i], neutralFaces);
    KyrListPtrListPOfKyrFace skins;
    // The neutral faces of a draft have to form a single smooth skin. The skins are needed for
    // their count alone and are deleted at once, before the branch that may leave this pass of the
    // loop.
    TopologicalBasic::GetSmoothSkins(configuration, GetFactory(), neutralFaces, body, skins);
    const bool split = skins.Size() > 1;
    DeleteAll(skins);
    if (split) {
      illegal[i] = true;
      continue;
    }
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cms[i], faces);
    for (KyrFace* face : faces) {
      if (illegal[i]) break;
      KyrListPtrKyrFace alone;
      alone.Append(face);
      KyrListPtrListPOfKyrEdge sides;
      utilities.GetSmoothSides(alone, *body, sides);
      // The test concerns four-sided faces, where a side is a smooth run of edges and not
      // necessarily a single edge. A face with another number of sides passes without further
      // checks.
      if (sides.Size() == 4) {
        KyrListPtrKyrEdge shared, gathered;
        KyrGMTessformUtilities::GetCommonBoundingEdges(alone, neutralFaces, shared);
        int touching = 0;
        for (KyrListPtrKyrEdge* side : sides) {
          if (!side) continue;
          bool meets = false;
          for (KyrEdge* edge : *side)
            if (shared.Locate(edge) != 0) meets = true;
          if (!meets) continue;
          ++touching;
          // The whole side is gathered, not just the edges shared with the neutral faces. Two
          // neighbouring sides therefore still connect at their corner when the neutral faces
          // cover only part of each.
          gathered.Append(*side);
        }
        if (touching >= 3) {
          illegal[i] = true;
        } else if (touching == 2) {
          // Two touching sides are acceptable if they are neighbours. Edges of adjacent sides meet
          // at a corner and form one group; edges of opposite sides form two, which means the face
          // is held between neutral faces, and the draft is marked.
          KyrListPtrListPOfKyrEdge groups;
          KyrGMTessformUtilities::GetGroupsOfConnexEdges(gathered, *body, groups);
          if (groups.Size() > 1) illegal[i] = true;
          DeleteAll(groups);
        }
      }
      DeleteAll(sides);
    }
  }
  // 7.
  for (size_t i = 0; i < n; ++i) {
    if (!illegal[i]) continue;
    // The pointer is taken out of the caller's list before the live body removes the draft, so the
    // list does not keep an entry for a removed manifold.
    manifolds.RemoveValue(drafts[i]);
    liveBody->Remove(drafts[i]);
  }
  return 0;
}

long KyrDraftManifoldCreatorBase::FilterIncompleteDraftSkins(
    KyrListPtrKyrDeclarativeManifold& manifolds) {
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (!liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (manifolds.Size() == 0) return 0;
  // Drafts reached through the skin of another draft are noted here and not examined again, so a
  // skin shared by several drafts is normally walked once.
  std::unordered_set<KyrDeclarativeManifold*> visited;
  KyrListPtrKyrDeclarativeManifold removal;
  const KyrListPtrKyrDeclarativeManifold input = manifolds;
  for (KyrDeclarativeManifold* manifold : input) {
    if (!manifold || !visited.insert(manifold).second) continue;
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft) continue;
    KyrListPtrKyrFace U, S;
    GetUnaffectedFacesAndSkin(draft, U, S);
    // A skin of one face is covered by its own draft, so completeness is a question from two faces
    // on.
    if (S.Size() < 2) continue;
    KyrListPtrKyrDeclarativeManifold gathered;
    gathered.Append(draft);
    bool incomplete = false;
    for (KyrFace* face : S) {
      if (U.Locate(face) != 0) continue;
      KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(face, liveBody);
      KyrDeclarativeManifold* owner = cm ? cm->GetDeclarativeManifold() : nullptr;
      // A skin face has to be unaffected or belong to a draft. The loop continues after the first
      // gap so that the remaining drafts are still gathered. With A in draft 1, B in none and C in
      // draft 2, both drafts are removed, although C comes after the gap.
      if (!owner || !owner->GetAsDraftManifold()) {
        incomplete = true;
        continue;
      }
      visited.insert(owner);
      if (gathered.Locate(owner) == 0) gathered.Append(owner);
    }
    if (!incomplete) continue;
    for (KyrDeclarativeManifold* met : gathered)
      if (met->GetAsDraftManifold() && removal.Locate(met) == 0) removal.Append(met);
  }
  // The removal is put off until the scan is over, because the scan looks up the owners of faces
  // in the live body and would get different answers if drafts vanished halfway.
  for (KyrDeclarativeManifold* met : removal) {
    manifolds.RemoveValue(met);
    liveBody->Remove(met);
  }
  return 0;
}

// ---- filters of neutral candidates ----

bool KyrDraftManifoldCreatorBase::FilterByArea(KyrListPtrKyrCellManifold& candidates) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !liveBody || !GetConfig() || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(candidates, faces);
  if (faces.Size() == 0) return false;
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(GetConfig(), factory, faces, body, skins);
  // Area is a way to choose between separate smooth skins. With a single one there is nothing to
  // choose, and the candidates stay as they are.
  if (skins.Size() < 2) {
    DeleteAll(skins);
    return false;
  }
  std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
      KyrCreateCellManifoldAgentUtilitiesBridge());
  if (!bridge) {
    DeleteAll(skins);
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The largest area is the first one above all those before it; its tolerance comes with it.
  std::vector<double> areas;
  double largest = 0.0, tolerance = 0.0;
  try {
    for (KyrListPtrKyrFace* skin : skins) {
      double skinTolerance = 0.0;
      // A null skin is entered with area 0, which keeps areas in step with skins. The vector
      // counts from 0 and the list from 1, hence the k - 1 further down.
      const double area = skin ? bridge->ComputeArea(GetConfig(), *skin, skinTolerance) : 0.0;
      areas.push_back(area);
      if (area > largest) {
        largest = area;
        tolerance = skinTolerance;
      }
    }
  } catch (...) {
    DeleteAll(skins);
    throw;
  }
  bridge.reset();
  // If the area computation supplied no positive tolerance, ten times the factory's resolution
  // stands in. Without it the strict comparison below would reject even the largest skin, whose
  // difference is 0.
  if (tolerance <= 0.0) {
    if (factory->GetTolerance().GetErrorCount() > 0) KyrToleranceError(factory->GetTolerance());
    tolerance = 10.0 * factory->GetTolerance().GetResolution();
  }
  // Skins that tie with the largest are kept together. With areas 100, 99.9995 and 60 and a
  // tolerance of 0.001, the first two remain.
  KyrListPtrKyrFace kept;
  for (int k = 1; k <= skins.Size(); ++k)
    if (skins[k] && largest - areas[k - 1] < tolerance) kept.Append(*skins[k]);
  DeleteAll(skins);
  KyrListPtrKyrCellManifold keptManifolds;
  KyrGMTessformUtilities::GetCellManifolds(kept, liveBody, keptManifolds);
  // The return value tells the caller whether the list shrank. If the skins kept lead back to as
  // many cell manifolds as before, the candidates are not touched.
  if (keptManifolds.Size() >= candidates.Size()) return false;
  candidates = keptManifolds;
  return true;
}

// Keeps the candidate skins that cover the drafted faces best across the pulling direction: a
// skin covers a drafted face over the part of its range (along the face's iso type) that the
// curves where the skin's surfaces cut the face's surface span.
bool KyrDraftManifoldCreatorBase::FilterByCoverage(const KyrListPtrKyrCellManifold& drafted,
                                                   const KyrListValShort& isoTypes,
                                                   KyrListPtrKyrCellManifold& candidates) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !liveBody || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (drafted.Size() == 0) return false;
  // The drafted faces with the iso type of their cell manifold.
  struct Drafted {
    KyrFace* face;
    int iso;
  };
  std::vector<Drafted> draftedFaces;
  for (int i = 1; i <= drafted.Size(); ++i) {
    KyrCellManifold* manifold = drafted[i];
    if (!manifold) continue;
    // A cell manifold beyond the end of the iso list gets type 0. Its faces still take part but
    // contribute a coverage of 0 for each skin.
    const int iso = i <= isoTypes.Size() ? isoTypes[i] : 0;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells)
      if (KyrFace* face = dynamic_cast<KyrFace*>(cell)) draftedFaces.push_back({face, iso});
  }
  if (draftedFaces.empty()) return false;
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(candidates, faces);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
  if (skins.Size() == 1) {
    DeleteAll(skins);
    return false;
  }

  // The covered fraction of the drafted face `f` by the skin `skin`.
  auto fraction = [&](const Drafted& f, const KyrListPtrKyrFace& skin) {
    KyrSurface* surface = f.face->GetSurface();
    const KyrSurLimits* box = f.face->Get2DBoundingBox();
    if (!surface || !box || (f.iso != KyrIsoParameterU && f.iso != KyrIsoParameterV)) return 0.0;
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    box->GetExtremities(lowU, lowV, highU, highV);
    const bool alongU = f.iso == KyrIsoParameterU;
    const double a = alongU ? lowU : lowV, b = alongU ? highU : highV;
    // Extreme start values mark an empty span: they are still in place at the end if no face of
    // the skin gave a usable curve, and the fraction is then 0.
    double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
    for (KyrFace* g : skin) {
      KyrSurface* other = g ? g->GetSurface() : nullptr;
      if (!other) continue;
      KyrIntersectionSurSur* intersection = nullptr;
      try {
        intersection = KyrCreateIntersection(factory, configuration, surface, other, 1);
        intersection->SetLimits(surface, *box);
        intersection->Run();
        // A pair of surfaces counts only if it meets in exactly one curve; with none or several,
        // this face adds nothing to the span. The iterator has to be moved onto the curve by the
        // two calls below before its geometry is asked for.
        if (intersection->GetNumberOfCurves() == 1) {
          intersection->BeginningCurve();
          intersection->NextCurve();
          KyrPCurve* onFace = intersection->GetPCurve(surface);
          KyrPCurve* onOther = intersection->GetPCurve(other);
          KyrEdgeCurve* curve = intersection->GetEdgeCurve();
          if (onFace) {
            // The operator's curves run from 0 at their start to 1 at their end.
            double ends[2];
            for (int e = 0; e < 2; ++e) {
              double u = 0.0, v = 0.0;
              onFace->EvalParam(KyrCrvParam(e)).GetParams(u, v);
              ends[e] = alongU ? u : v;
            }
            const double p1 = std::min(ends[0], ends[1]), p2 = std::max(ends[0], ends[1]);
            // The span is the hull of the curve extents, cut to the face's range, and gaps inside
            // it are not subtracted. Over a range of 0 to 10, curves covering 2 to 3 and 8 to 9
            // give lo = 2 and hi = 9, so a fraction of 0.7.
            lo = std::min(lo, std::max(a, p1));
            hi = std::max(hi, std::min(b, p2));
          }
          // The curve and its parameter curves were needed for measuring, so they are removed from
          // the factory to leave no stray geometry in the model.
          if (curve) factory->Remove(curve);
          for (KyrPCurve* made : {onFace, onOther})
            if (made) factory->Remove(made);
        }
      } catch (KyrError& error) {
        // The operator is released on the error path as well. An error that means not yet built is
        // passed on to the caller, while others are flushed and the loop goes to the next face of
        // the skin.
        if (intersection) intersection->Remove();
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // A pair of surfaces that the platform cannot intersect gives no coverage.
        error.Flush();
        continue;
      }
      intersection->Remove();
    }
    const bool set = lo != std::numeric_limits<double>::max() &&
                     hi != -std::numeric_limits<double>::max() && b > a;
    return set ? (std::min(b, hi) - std::max(a, lo)) / (b - a) : 0.0;
  };

  // The skins of the best coverage, within the angle-comparison tolerance.
  const double epsilon = factory->GetTolerance().GetAngleTolerance();
  double best = -std::numeric_limits<double>::max();
  KyrListPtrKyrFace kept;
  try {
    std::vector<int> keptSkins;
    for (int k = 1; k <= skins.Size(); ++k) {
      // The fractions are added over the drafted faces, so a skin can score above 1. A skin that
      // covers several faces partly may beat one that covers a single face fully: 0.6 + 0.6 wins
      // over 1 + 0.
      double coverage = 0.0;
      if (skins[k])
        for (const Drafted& f : draftedFaces) coverage += fraction(f, *skins[k]);
      if (coverage > best + epsilon) {
        best = coverage;
        keptSkins.assign(1, k);
      } else if (std::fabs(coverage - best) < epsilon) {
        keptSkins.push_back(k);
      }
    }
    for (int k : keptSkins)
      if (skins[k]) kept.Append(*skins[k]);
  } catch (...) {
    DeleteAll(skins);
    throw;
  }
  DeleteAll(skins);
  if (kept.Size() == 0) return false;
  KyrListPtrKyrCellManifold chosen;
  KyrGMTessformUtilities::GetCellManifolds(kept, liveBody, chosen);
  // The result is true only if at least one candidate was dropped. Otherwise the list is left
  // alone, order included.
  bool all = true;
  for (KyrCellManifold* manifold : candidates)
    if (chosen.Locate(manifold) == 0) all = false;
  if (all) return false;
  candidates = chosen;
  return true;
}

bool KyrDraftManifoldCreatorBase::FilterByDirectedSeparation(
    const KyrListPtrKyrCellManifold& drafted, const KyrMathDirection& direction,
    KyrListPtrKyrCellManifold& candidates) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (!body || !liveBody || !GetConfig() || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrFace faces, draftedFaces;
  KyrGMTessformUtilities::GetFaces(candidates, faces);
  if (faces.Size() == 0) return false;
  KyrGMTessformUtilities::GetFaces(drafted, draftedFaces);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(GetConfig(), GetFactory(), faces, body, skins);
  // The distance is measured between outer loops, so edges around holes inside a set of faces have
  // no influence.
  auto bordersOf = [](const KyrListPtrKyrFace& set, KyrListPtrKyrCell& cells) {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetEdgesFromOuterLoop(set, edges);
    KyrGMTessformUtilities::GetCells(edges, cells);
  };
  KyrListPtrKyrCell draftedBorder;
  bordersOf(draftedFaces, draftedBorder);
  std::vector<double> separations;
  double least = std::numeric_limits<double>::max();
  for (KyrListPtrKyrFace* skin : skins) {
    KyrListPtrKyrCell border;
    if (skin) bordersOf(*skin, border);
    const double separation = std::fabs(
        Utils::GetDirectedSeparation(GetFactory(), GetConfig(), direction, draftedBorder, border));
    separations.push_back(separation);
    least = std::min(least, separation);
  }
  // The exact comparison is sound because least is a copy of one of the stored separations. Skins
  // tie only with identical values, with no tolerance applied, and true is returned even if no
  // candidate was dropped.
  KyrListPtrKyrFace kept;
  for (int k = 1; k <= skins.Size(); ++k)
    if (skins[k] && separations[k - 1] == least) kept.Append(*skins[k]);
  DeleteAll(skins);
  if (kept.Size() == 0) return false;
  candidates.RemoveAll();
  KyrGMTessformUtilities::GetCellManifolds(kept, liveBody, candidates);
  return true;
}

void KyrDraftManifoldCreatorBase::FilterNeutralFaceCandidates(
    const KyrListPtrKyrDeclarativeManifold& manifolds, int key,
    KyrListPtrListPOfKyrCellManifold* lists) {
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft) continue;
    KyrListPtrKyrCellManifold drafted, neutral, unaffected;
    draft->GetCellManifolds(drafted);
    double angle = 0.0, v[3] = {1, 0, 0};
    if (!draft->GetDraftAngle(angle) || !draft->GetPullingDirection(v) ||
        !draft->GetNeutralContexts(neutral) || !draft->GetUnaffectedContexts(unaffected))
      continue;
    KyrMathDirection direction(v[0], v[1], v[2]);
    bool changed =
        FilterNeutralFaceCandidates(draft, drafted, angle, direction, neutral, key, lists);
    // When the data has to be reversed, angle and direction change sign together: 3 degrees along
    // (0,0,1) becomes -3 degrees along (0,0,-1). Turning one without the other would describe a
    // different slope.
    if (ReverseDraftData(direction, neutral)) {
      angle = -angle;
      direction = Utils::Normalised(-direction.GetVector());
      changed = true;
    }
    if (!changed) continue;
    // The iso types, the logical flag and the source faces are read before SetDraftData and
    // assigned again after it, so the new neutral element does not cost the draft its recognition
    // attributes.
    KyrListValShort iso;
    DraftManifoldGetIsoParDirs(draft, iso);
    const bool logical = DraftManifoldUsedLogicalDetection(draft);
    KyrListPtrKyrCellManifold sources;
    const bool hasSources = DraftManifoldGetPullingDirectionSourceFaces(draft, sources);
    const double vector[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
    draft->SetDraftData(drafted, neutral, unaffected, draft->GetDraftType(),
                        draft->GetDraftGeomMode(), vector, angle, draft->GetPullDirBehavior());
    if (hasSources)
      AssignAttributeToDraftManifold(draft, logical, iso, sources);
    else
      AssignAttributeToDraftManifold(draft, logical, iso);
  }
}

bool KyrDraftManifoldCreatorBase::FilterNeutralFaceCandidates(
    KyrDraftManifold* draft, const KyrListPtrKyrCellManifold& drafted, double angle,
    const KyrMathDirection& direction, KyrListPtrKyrCellManifold& candidates, int key,
    KyrListPtrListPOfKyrCellManifold* lists) {
  bool changed = false;
  // False means that no candidate touches the drafted faces, or that there was none to test. The
  // older selection by adjacency, distance and area then takes over, and its result counts as a
  // change if the number of candidates differs.
  if (!FilterRemoteNeutralCells(drafted, candidates)) {
    const int before = candidates.Size();
    const int decided = FilterNeutralFaceCandidatesOld(drafted, direction, candidates);
    changed = decided == 0 && candidates.Size() != before;
  } else {
    // The copy is taken after the remote candidates are gone but before the coverage and material
    // filters narrow the list, so the wider choice stays on record for the draft. The new list
    // belongs to the caller's lists, and the caller deletes it.
    if (key != 0 && lists) {
      auto* copy = new KyrListPtrKyrCellManifold(candidates);
      AssignDraftToCMListAttribute(key, draft, copy);
      lists->Append(copy);
    }
    if (GetFilterByCoverageMode() != 0 && !DraftManifoldUsedLogicalDetection(draft)) {
      KyrListValShort iso;
      DraftManifoldGetIsoParDirs(draft, iso);
      FilterByCoverage(drafted, iso, candidates);
    }
    // Only the value 2 selects removal of material; any other answer, including an undecided one,
    // is treated as adding.
    const bool addMaterial = DetectAddRemoveMaterialBecauseOfConvexity(draft) != 2;
    changed =
        FilterNeutralFacesByAddRemoveMaterial(drafted, angle, direction, candidates, addMaterial);
  }
  if (FilterByArea(candidates)) changed = true;
  return changed;
}

bool KyrDraftManifoldCreatorBase::FilterRemoteNeutralCells(const KyrListPtrKyrCellManifold& drafted,
                                                           KyrListPtrKyrCellManifold& candidates) {
  KyrListPtrKyrFace draftedFaces, candidateFaces;
  KyrGMTessformUtilities::GetFaces(drafted, draftedFaces);
  KyrGMTessformUtilities::GetFaces(candidates, candidateFaces);
  if (candidateFaces.Size() == 0) return false;
  // On false the caller's cell manifolds are left untouched, which the fallback in
  // FilterNeutralFaceCandidates relies on. True means that touching faces exist, even if nothing
  // was dropped.
  if (!FilterRemoteNeutralFaces(draftedFaces, candidateFaces)) return false;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  candidates.RemoveAll();
  KyrGMTessformUtilities::GetCellManifolds(candidateFaces, liveBody, candidates);
  return true;
}

bool KyrDraftManifoldCreatorBase::FilterRemoteNeutralFaces(const KyrListPtrKyrFace& drafted,
                                                           KyrListPtrKyrFace& candidates) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto touches = [&](const KyrListPtrKyrFace& set) {
    KyrListPtrKyrEdge shared;
    KyrGMTessformUtilities::GetCommonBoundingEdges(drafted, set, shared);
    if (shared.Size() > 0) return true;
    KyrListPtrKyrFace decorations;
    return AreConnectedByDecorations(drafted, set, decorations);
  };
  KyrListPtrKyrFace kept;
  // The two modes differ in what is judged. For a smooth skin {A, B} of which only A touches the
  // drafted faces, the first mode keeps A and B, and the second keeps A alone.
  if (!GetWeekVersioning("FilterRemoteNeutralFaces", 99, false)) {
    KyrListPtrListPOfKyrFace skins;
    TopologicalBasic::GetSmoothSkins(GetConfig(), GetFactory(), candidates, body, skins);
    for (KyrListPtrKyrFace* skin : skins)
      if (skin && touches(*skin)) kept.Append(*skin);
    DeleteAll(skins);
  } else {
    for (KyrFace* face : candidates) {
      KyrListPtrKyrFace one;
      one.Append(face);
      if (touches(one)) kept.Append(face);
    }
  }
  if (kept.Size() == 0) return false;
  candidates = kept;
  return true;
}

int KyrDraftManifoldCreatorBase::FilterNeutralFaceCandidatesOld(
    const KyrListPtrKyrCellManifold& drafted, const KyrMathDirection&,
    KyrListPtrKyrCellManifold& candidates) {
  KyrListPtrKyrFace draftedFaces, candidateFaces;
  KyrGMTessformUtilities::GetFaces(drafted, draftedFaces);
  KyrGMTessformUtilities::GetFaces(candidates, candidateFaces);
  // The return code is 0 when the candidates may be used as they stand and 1 when no single group
  // could be chosen. On 1 the candidate list is unchanged.
  if (candidateFaces.Size() == 1) return 0;
  if (draftedFaces.Size() == 0 || candidateFaces.Size() <= 1) return 1;
  std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
      KyrCreateCellManifoldAgentUtilitiesBridge());
  if (!bridge) return 0;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!body || !liveBody || !configuration || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrFaceHashTable candidateTable(candidateFaces);
  KyrFaceHashTable* groups = nullptr;
  const int count = static_cast<int>(KyrGMTopoUtilities::GetSmoothSkinGroups(
      configuration, factory, body, candidateTable, groups));
  if (count == 0) return 1;
  // The group table arrives as an array that this function has to free, so ownership is taken at
  // once and each later return or exception releases it.
  std::unique_ptr<KyrFaceHashTable[]> owned(groups);

  // The groups next to the drafted faces, else the nearest ones.
  KyrListValShort indices;
  // The list is read from position 1, but the numbers stored in it are group indices that start at
  // 0.
  if (count == 1) {
    indices.Append(0);
  } else {
    KyrFaceHashTable draftedTable(draftedFaces), adjacent;
    KyrGMTopoUtilities::FindAdjacentFacesToFaces(configuration, body, draftedTable, adjacent, false,
                                                 false);
    for (int g = 0; g < count; ++g) {
      for (int i = 0; i < groups[g].Size(); ++i) {
        // One adjacent face is enough for a group to qualify. The break keeps the group from being
        // entered again for its next face, which would look like a tie further down.
        if (adjacent.Locate(groups[g].Get(i))) {
          indices.Append(static_cast<short>(g));
          break;
        }
      }
    }
    if (indices.Size() == 0) {
      KyrListPtrListPOfKyrFace lists;
      for (int g = 0; g < count; ++g) {
        // The distance filter expects lists of faces, so the tables are converted in order: group
        // g becomes entry g + 1. The lists are temporary and are deleted whether or not the filter
        // throws.
        auto* list = new KyrListPtrKyrFace;
        groups[g].ConvertTo(*list);
        lists.Append(list);
      }
      try {
        NeutralDraft_FilterByDistance(draftedFaces, lists, count, indices);
      } catch (...) {
        DeleteAll(lists);
        throw;
      }
      DeleteAll(lists);
    }
  }

  // Of several groups, those of the largest area.
  if (indices.Size() > 1) {
    const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
    const double absolute = factory->GetTolerance().GetEpsgForLengthTest();
    KyrListValShort largest;
    double best = 0.0;
    for (int k = 1; k <= indices.Size(); ++k) {
      const int g = indices[k];
      const double area = bridge->ComputeArea(configuration, groups[g]);
      // The margin grows with the areas compared. With a margin of 0.01 and areas 5, 8 and 8.005,
      // the 8 clears the 5 and the 8.005 joins it as a tie. Two groups then remain and the
      // function answers 1. A tie does not raise best.
      const double e = std::max(std::fabs(area), std::fabs(best)) * relative + absolute;
      if (area - best > e) {
        largest.RemoveAll();
        largest.Append(static_cast<short>(g));
        best = area;
      } else if (area - best >= -e) {
        largest.Append(static_cast<short>(g));
      }
    }
    indices = largest;
  }
  if (indices.Size() != 1) return 1;
  KyrListPtrKyrFace chosen;
  groups[indices[1]].ConvertTo(chosen);
  candidates.RemoveAll();
  KyrGMTessformUtilities::GetCellManifolds(chosen, liveBody, candidates);
  return 0;
}

void KyrDraftManifoldCreatorBase::NeutralDraft_FilterByDistance(const KyrListPtrKyrFace& drafted,
                                                                KyrListPtrListPOfKyrFace& groups,
                                                                int count,
                                                                KyrListValShort& indices) {
  if (count == 1) {
    indices.Append(0);
    return;
  }
  KyrEdgeHashTable draftedBorder;
  KyrGMTopoUtilities::GetBorderEdges(KyrFaceHashTable(drafted), draftedBorder);
  KyrListPtrKyrCell draftedCells;
  for (int i = 0; i < draftedBorder.Size(); ++i) draftedCells.Append(draftedBorder.Get(i));
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  // A missing factory is an error here, while a missing bridge just returns with indices as they
  // came in, which leaves the caller without a chosen group.
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  std::unique_ptr<KyrCellManifoldAgentUtilitiesBridge> bridge(
      KyrCreateCellManifoldAgentUtilitiesBridge());
  if (!bridge) return;
  if (factory->GetTolerance().GetErrorCount() > 0) KyrToleranceError(factory->GetTolerance());
  const double relative = KyrTolerance::Default().GetEpsgForRelativeTest();
  const double absolute = factory->GetTolerance().GetEpsgForLengthTest();
  // Starting at the infinite length lets the first ordinary distance replace it, so no separate
  // case is needed for the first group.
  double nearest = factory->GetTolerance().GetInfiniteLength();
  for (int g = 0; g < count && g < groups.Size(); ++g) {
    KyrListPtrKyrFace* group = groups[g + 1];
    if (!group || group->Size() == 0) continue;
    KyrEdgeHashTable border;
    KyrGMTopoUtilities::GetBorderEdges(KyrFaceHashTable(*group), border);
    KyrListPtrKyrCell cells;
    for (int i = 0; i < border.Size(); ++i) cells.Append(border.Get(i));
    const double d = bridge->ComputeDistance(factory, GetConfig(), draftedCells, cells);
    // A negative distance is taken as no result, and the group is passed over; otherwise it would
    // win as the nearest.
    if (d < 0.0) continue;
    const double e = std::max(std::fabs(d), std::fabs(nearest)) * relative + absolute;
    // Works like the area comparison, but for the smallest value. With a margin of 0.01 and
    // distances 12, 7 and 7.004, indices goes from {0} to {1} and ends as {1, 2}; the caller then
    // decides between the two by area.
    if (d - nearest < -e) {
      indices.RemoveAll();
      indices.Append(static_cast<short>(g));
      nearest = d;
    } else if (d - nearest <= e) {
      indices.Append(static_cast<short>(g));
    }
  }
}
