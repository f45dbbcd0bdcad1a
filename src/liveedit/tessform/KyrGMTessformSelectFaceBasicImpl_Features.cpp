// The face selection through the recognised features of the live body (cell manifolds,
// declarative manifolds, ribbons), around the input faces, and the choice of one face to show.

#include <cmath>
#include <limits>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrContextualManifold.h"
#include "KyrEdge.h"
#include "KyrExtTopCommonEdges_Query.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrJointFillet.h"
#include "KyrMathPoint.h"
#include "KyrMaxOffset.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoOrientationUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// Whether a and b are equal within max(|a|, |b|) x r + e.
bool Equal(double a, double b, double e) {
  // The tolerance has a relative part, m x r, so that large values may differ more, and an
  // absolute part e, which still allows a difference when both values are near zero.
  const double r = KyrTolerance::Default().GetEpsgForRelativeTest();
  const double m = std::abs(a) > std::abs(b) ? std::abs(a) : std::abs(b);
  return std::abs(a - b) <= m * r + e;
}

// The vertices of `face`, each once.
void VerticesOf(KyrFace* face, KyrListPtrKyrCell& vertices) {
  // The output is emptied first, so a face without an implementation cell yields an empty list and
  // not the corners of the previous face.
  vertices.RemoveAll();
  if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face)) vq->GetAllCells(vertices, 0);
}
}  // namespace

// Spreads the selection to the faces that share a cell manifold with an input face. The input
// faces go in first, so they are selected even without a live body or when a face belongs to no
// manifold.
void KyrGMTessformSelectFaceBasicImpl::CellManifoldPropagation() {
  for (int i = 0; i < inputFaces_.Size(); ++i)
    resultFaces_.KyrCellHashTable::Insert(inputFaces_.Get(i));
  if (!liveBody_) return;
  for (int i = 0; i < inputFaces_.Size(); ++i) {
    KyrCellManifold* manifold = liveBody_->GetCellManifoldFromCell(inputFaces_.Get(i));
    if (!manifold) continue;
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) resultFaces_.KyrCellHashTable::Insert(face);
  }
}

// Unlike the overload taking a pointer, this one raises an error without live body and does not
// insert the input faces themselves. `manifolds` is appended to and then expanded as a whole, so
// entries the caller left in it would have their faces selected too.
void KyrGMTessformSelectFaceBasicImpl::DeclarativePropagation(
    KyrListPtrKyrDeclarativeManifold& manifolds, const unsigned* type) {
  if (!liveBody_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrDeclarativeManifold found;
  for (int i = 0; i < inputFaces_.Size(); ++i) {
    KyrDeclarativeManifold* manifold =
        liveBody_->GetDeclarativeManifoldFromCell(inputFaces_.Get(i));
    // Locate answers a position counted from 1, and 0 when absent. Several input faces of one
    // manifold therefore record it once.
    if (manifold && found.Locate(manifold) == 0) found.Append(manifold);
  }
  // The type filter comes after the collection; a null `type` lets every manifold found through.
  for (KyrDeclarativeManifold* manifold : found)
    if (!type || manifold->IsImplementationOfType(*type)) manifolds.Append(manifold);
  KyrListPtrKyrCellManifold cellManifolds;
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (manifold) manifold->GetCellManifolds(cellManifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
  for (KyrFace* face : faces) resultFaces_.KyrCellHashTable::Insert(face);
}

// The tolerant form: without live body the result is just the input faces and `manifolds` stays as
// it was. With one, the declarative manifolds found are also appended to `manifolds` when the
// caller gives a list, which the ribbon impact propagation uses as its starting set.
void KyrGMTessformSelectFaceBasicImpl::DeclarativePropagation(
    KyrListPtrKyrDeclarativeManifold* manifolds) {
  for (int i = 0; i < inputFaces_.Size(); ++i)
    resultFaces_.KyrCellHashTable::Insert(inputFaces_.Get(i));
  if (!liveBody_) return;
  KyrListPtrKyrDeclarativeManifold found;
  for (int i = 0; i < inputFaces_.Size(); ++i) {
    KyrDeclarativeManifold* manifold =
        liveBody_->GetDeclarativeManifoldFromCell(inputFaces_.Get(i));
    if (manifold && found.Locate(manifold) == 0) found.Append(manifold);
  }
  KyrListPtrKyrCellManifold cellManifolds;
  for (KyrDeclarativeManifold* manifold : found) {
    if (manifolds) manifolds->Append(manifold);
    // A fresh list for each manifold allows the merge below to drop null entries and cell
    // manifolds already brought in by another declarative manifold.
    KyrListPtrKyrCellManifold own;
    manifold->GetCellManifolds(own);
    for (KyrCellManifold* cm : own)
      if (cm && cellManifolds.Locate(cm) == 0) cellManifolds.Append(cm);
  }
  for (KyrCellManifold* cm : cellManifolds) {
    KyrListPtrKyrCell cells;
    cm->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = dynamic_cast<KyrFace*>(cell)) resultFaces_.KyrCellHashTable::Insert(face);
  }
}

// The border edges of the input faces, their vertices, and the faces of the body at each of
// those vertices, after the input faces.
void KyrGMTessformSelectFaceBasicImpl::NeighborhoodPropagation() {
  // These checks come before the first insertion, so an error here leaves the result table
  // untouched.
  if (!body_ || !GetFactory()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!Configuration()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCell inputs, borders, borderFaces;
  for (int i = 0; i < inputFaces_.Size(); ++i) inputs.Append(inputFaces_.Get(i));
  KyrTopTools::GetBorderEdges(inputs, borders, borderFaces);
  // Sized for two ends per border edge; the added 1 keeps the size above zero when there is no
  // border. Four border edges give 9.
  KyrCellHashTable vertices(2 * borders.Size() + 1);
  for (KyrCell* cell : borders) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends)
      if (vertex) vertices.Insert(vertex);
  }
  // Done before the early return, so that input faces without border, such as all the faces of a
  // closed body, still select themselves.
  for (int i = 0; i < inputFaces_.Size(); ++i)
    resultFaces_.KyrCellHashTable::Insert(inputFaces_.Get(i));
  if (vertices.Size() == 0) return;
  KyrListPtrKyrFace bodyFaces;
  KyrtfoBodyUtil::GetAllFaces(body_, bodyFaces);
  // Faces are matched by vertex, not by edge, so one that touches the selection only at a corner
  // is taken as well. With the top of a cube as input, its four border vertices bring in the four
  // side faces, while the bottom shares none and stays out.
  for (KyrFace* face : bodyFaces) {
    KyrListPtrKyrCell corners;
    VerticesOf(face, corners);
    for (KyrCell* corner : corners)
      if (vertices.Locate(corner)) {
        resultFaces_.KyrCellHashTable::Insert(face);
        break;
      }
  }
}

// The manifolds a bone fillet impacts are those that depend on it in the live body: the
// connected contextual manifolds whose contexts hold one of its cell manifolds.
void KyrGMTessformSelectFaceBasicImpl::RibbonImpactPropagation() {
  // This return comes before the input faces are inserted, so without live body nothing at all is
  // added to the result.
  if (!liveBody_) return;
  KyrListPtrKyrDeclarativeManifold manifolds;
  // This call also has an effect on the result: it inserts the input faces and the faces of their
  // declarative manifolds. Only the impacted faces remain to be added below.
  DeclarativePropagation(&manifolds);
  KyrListPtrKyrDeclarativeManifold impacted;
  for (KyrDeclarativeManifold* manifold : manifolds) {
    if (!manifold || !manifold->GetAsBoneFillet()) continue;
    KyrListPtrKyrDeclarativeManifold dependent;
    const long found =
        liveBody_->GetDependentDeclarativeManifolds(manifold, dependent, Configuration());
    // A failed query drops the dependents of this fillet only; the other fillets are still
    // examined and no error is reported.
    if (KyrFailed(found))
      continue;
    // Manifolds of the starting set are left out because their faces are already selected, and
    // those already listed are not repeated when two fillets impact the same one.
    for (KyrDeclarativeManifold* other : dependent)
      if (other && manifolds.Locate(other) == 0 && impacted.Locate(other) == 0)
        impacted.Append(other);
  }
  KyrListPtrKyrCellManifold cellManifolds;
  for (KyrDeclarativeManifold* manifold : impacted) manifold->GetCellManifolds(cellManifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
  for (KyrFace* face : faces) resultFaces_.KyrCellHashTable::Insert(face);
}

// Status 5 means that there was no live body or no declarative manifold to start from, and only
// this status becomes an error here. Other statuses go back to the caller.
int KyrGMTessformSelectFaceBasicImpl::RibbonSameSpecPropagation() {
  const int status =
      GenericSameSpecPropagation(&KyrGMTessformSelectFaceBasicImpl::PropagateSameRibbonSpec);
  if (status == 5)
    KYR_THROW(
        KyrTopOpInError("TopOpInLiveSelectFaceInvalidInput_ERR_8808", "KyrTopologicalOperators"));
  return status;
}

// From each ribbon of the input faces, a walk over the ribbons that the test hands on, each
// visited once; the faces of every ribbon reached beyond the first go into the result.
int KyrGMTessformSelectFaceBasicImpl::GenericSameSpecPropagation(SameSpecTest test,
                                                                 const unsigned* type) {
  // Tested before DeclarativePropagation, which would raise the invalid-internal-data error for
  // the same condition instead of letting the caller choose its own.
  if (!liveBody_) return 5;
  KyrListPtrKyrDeclarativeManifold manifolds;
  // Besides filling `manifolds`, this puts the faces of the starting ribbons into the result,
  // which is why the collection after the walk can begin at the second ribbon.
  DeclarativePropagation(manifolds, type);
  if (manifolds.Size() == 0) return 5;
  int status = 0;
  for (int m = 1; m <= manifolds.Size() && status == 0; ++m) {
    KyrContextualManifold* ribbon =
        manifolds[m] ? manifolds[m]->GetAsContextualManifold() : nullptr;
    // A declarative manifold that is not contextual cannot be walked, so a single one among the
    // input faces ends the run with an error.
    if (!ribbon) KYR_THROW(KyrtfoCreateInternalOperatorError(__FILE__, __LINE__, this));
    KyrListPtrKyrContextualManifold visited;
    visited.Append(ribbon);
    int pending = 1;
    // The list grows while it is walked, which makes this a breadth-first search; `pending` counts
    // the ribbons listed but not yet tested. If A hands on B and C, it goes from 1 to 3, then 2
    // after A; if B and C bring nothing new it falls to 1, then 0, and the walk ends.
    for (int i = 1; i <= visited.Size() && pending > 0 && status == 0; ++i) {
      KyrListPtrKyrContextualManifold output;
      // The comparison is made with the starting ribbon, not the previous one, so small
      // differences within tolerance cannot add up along a chain.
      status = (this->*test)(ribbon, visited[i], output);
      for (KyrContextualManifold* next : output)
        if (next && visited.Locate(next) == 0) {
          visited.Append(next);
          ++pending;
        }
      --pending;
    }
    // A walk that fails adds none of its ribbons, and the outer loop then stops on the status;
    // faces inserted by earlier walks stay in the result.
    if (status != 0 || visited.Size() < 2) continue;
    KyrListPtrKyrCellManifold cellManifolds;
    for (int i = 2; i <= visited.Size(); ++i) visited[i]->GetCellManifolds(cellManifolds);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
    for (KyrFace* face : faces) resultFaces_.KyrCellHashTable::Insert(face);
  }
  return status;
}

// Hands on the neighbours of `current` that match `reference`, with one branch for chamfers and
// one for fillets. A ribbon that is neither gives an empty output: the walk goes no further
// through it, though its faces are selected once it has been reached.
int KyrGMTessformSelectFaceBasicImpl::PropagateSameRibbonSpec(
    KyrContextualManifold* reference, KyrContextualManifold* current,
    KyrListPtrKyrContextualManifold& output) {
  if (!current) return 0;
  if (!liveBody_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  output.RemoveAll();
  KyrBoneChamfer* chamfer = current->GetAsBoneChamfer();
  if (chamfer && !current->GetAsBoneFillet()) {
    // A given reference that is not a chamfer becomes null here, and HasSameSpec then refuses
    // every neighbour. The fillet branch differs: it falls back on the current fillet.
    KyrBoneChamfer* referenceChamfer = reference ? reference->GetAsBoneChamfer() : chamfer;
    KyrListPtrOf<KyrBoneChamfer> neighbours, kept;
    GetNeighborBoneChamfer(liveBody_, chamfer, neighbours);
    for (KyrBoneChamfer* neighbour : neighbours)
      if (HasSameSpec(referenceChamfer, neighbour)) kept.Append(neighbour);
    // The count covers all neighbours, matching or not, but the groups are built from the kept
    // ones only. If A, B and C are kept and A is connected to B, both leave the list and the walk
    // goes on through C alone.
    if (mode_ == VKTSF_RIBBON_SAME_SPEC_NO_FORK && neighbours.Size() >= 2) {
      // No walk through a fork: the chamfers kept that meet others kept are left out.
      KyrListPtrKyrCellManifold manifolds;
      for (KyrBoneChamfer* neighbour : kept) neighbour->GetCellManifolds(manifolds);
      KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
      KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, liveBody_, groups, false,
                                                             false);
      for (KyrListPtrKyrCellManifold* group : groups) {
        if (!group || group->Size() <= 1) continue;
        KyrListPtrKyrContextualManifold forked;
        KyrGMTessformUtilities::GetContManifolds(*group, forked);
        // A group may hold several cell manifolds of one and the same ribbon, which is no fork;
        // only two or more distinct ribbons count.
        if (forked.Size() <= 1) continue;
        for (KyrContextualManifold* ribbon : forked)
          for (int i = kept.Size(); i >= 1; --i)
            if (static_cast<KyrContextualManifold*>(kept[i]) == ribbon) kept.RemovePosition(i);
      }
      // The group lists belong to this method once filled and must be deleted here; the cell
      // manifolds they point to are not.
      for (KyrListPtrKyrCellManifold* group : groups) delete group;
    }
    for (KyrBoneChamfer* neighbour : kept) output.Append(neighbour);
    return 0;
  }
  KyrBoneFillet* fillet = current->GetAsBoneFillet();
  if (!fillet) return 0;
  KyrBoneFillet* referenceFillet =
      reference && reference->GetAsBoneFillet() ? reference->GetAsBoneFillet() : fillet;
  KyrListPtrKyrBoneFillet neighbours[2];
  KyrJointFillet* joints[2] = {nullptr, nullptr};
  KyrGMLiveFilletUtilities::GetNeighborBones(liveBody_, fillet, neighbours, joints);
  for (int end = 0; end < 2; ++end) {
    // The neighbours are filtered separately for each end of the fillet, so a fork at one end does
    // not stop the walk at the other.
    KyrListPtrKyrBoneFillet kept;
    for (KyrBoneFillet* neighbour : neighbours[end])
      if (KyrGMLiveFilletUtilities::HasSameSpec(referenceFillet, neighbour)) kept.Append(neighbour);
    // The joint is handed on whatever its specification and before the fork test, so its faces are
    // selected even where the walk stops.
    if (joints[end]) output.Append(joints[end]);
    // At a joint where the ribbon forks, the walk stops without fork.
    if (mode_ == VKTSF_RIBBON_SAME_SPEC_NO_FORK && joints[end] && kept.Size() > 1) continue;
    // Only matching fillets count as a fork here: a joint leading to one matching and one
    // different fillet is still crossed. Without a joint at this end, every matching neighbour is
    // handed on in both modes.
    for (KyrBoneFillet* neighbour : kept) output.Append(neighbour);
  }
  return 0;
}

// The two values are compared in order, so a chamfer with values 2 and 5 does not match one with 5
// and 2. A null chamfer matches nothing.
bool KyrGMTessformSelectFaceBasicImpl::HasSameSpec(KyrBoneChamfer* first, KyrBoneChamfer* second) {
  if (!first || !second) return false;
  if (!GetFactory()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double e = GetFactory()->GetTolerance().GetResolution();
  if (first->GetChamferType() != second->GetChamferType()) return false;
  double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
  first->GetValues(a1, a2);
  second->GetValues(b1, b2);
  return Equal(a1, b1, e) && Equal(a2, b2, e);
}

void KyrGMTessformSelectFaceBasicImpl::GetNeighborBoneChamfer(
    KyrLiveBody* liveBody, KyrBoneChamfer* chamfer, KyrListPtrOf<KyrBoneChamfer>& output) {
  if (!liveBody || !chamfer) return;
  output.RemoveAll();
  KyrListPtrKyrDeclarativeManifold own, connected;
  own.Append(chamfer);
  // A failed query looks like a chamfer without neighbours: the output has just been emptied, and
  // the walk simply ends there.
  if (liveBody->GetConnectedDeclarativeManifolds(own, connected, false, Configuration()) != 0)
    return;
  for (KyrDeclarativeManifold* manifold : connected) {
    KyrBoneChamfer* neighbour = manifold ? manifold->GetAsBoneChamfer() : nullptr;
    if (neighbour && neighbour != chamfer) output.Append(neighbour);
  }
}

// Among the input faces, the one of largest parameter box, then the nearest to the reference
// points in turn; the walks go from the last face to the first, as the list shrinks behind them.
// The faces behind the walk are those still tied for the best value met so far, so a face that
// beats that value beyond tolerance takes all of them out, not only its next one.
int KyrGMTessformSelectFaceBasicImpl::ChooseFaceForVisualization() {
  if (inputFaces_.Size() == 0) return 1;
  KyrListPtrKyrFace faces;
  inputFaces_.ConvertTo(faces);
  const double e = Tolerance().GetResolution();

  // Lower than the area of any box, so the first face with a usable box sets the best value.
  double best = -1;
  for (int i = faces.Size(); i >= 1; --i) {
    KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    const KyrSurLimits* limits = vq ? vq->Get2DBoundingBox() : nullptr;
    if (!limits || limits->IsEmpty()) continue;
    const double area = (limits->GetHigh().GetU() - limits->GetLow().GetU()) *
                        (limits->GetHigh().GetV() - limits->GetLow().GetV());
    // Ties stay in the list for the reference points to settle. Areas 4, 9, 9, 2, read from the
    // end: 2 becomes best, 9 replaces it and removes it, the other 9 ties, and 4 is removed, which
    // leaves the two faces of 9.
    if (Equal(area, best, e)) continue;
    if (area < best) {
      faces.RemovePosition(i);
    } else {
      best = area;
      while (faces.Size() > i) faces.RemovePosition(faces.Size());
    }
  }

  const KyrMathPoint references[3] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1000, 1000, 1000),
                                      KyrMathPoint(0, 1000, 0)};
  for (const KyrMathPoint& reference : references) {
    // Each further reference point is used only while several faces are still tied after the
    // previous one.
    if (faces.Size() <= 1) break;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = faces.Size(); i >= 1; --i) {
      KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
      const KyrSurLimits* limits = vq ? vq->Get2DBoundingBox() : nullptr;
      KyrSurface* surface = faces[i] ? faces[i]->GetSurface() : nullptr;
      if (!limits || !surface) continue;
      // Measured from the surface point at the middle of the parameter box, which may lie outside
      // the face itself, for example in a hole.
      const double distance =
          surface->EvalPoint(limits->GetParamAt(0.5, 0.5)).DistanceTo(reference);
      // Infinity has to be excluded first: in Equal both the difference and the relative tolerance
      // would be infinite, so the first distance would pass as a tie and no nearest value would
      // ever be set.
      if (nearest != std::numeric_limits<double>::infinity() && Equal(distance, nearest, e))
        continue;
      if (distance < nearest) {
        nearest = distance;
        while (faces.Size() > i) faces.RemovePosition(faces.Size());
      } else {
        faces.RemovePosition(i);
      }
    }
  }
  // Faces still tied after the three points are settled by their order in the list.
  KyrFace* chosen = faces.Size() > 0 ? faces[1] : nullptr;
  if (!chosen) return 1;
  resultFaces_.KyrCellHashTable::Insert(chosen);
  return 0;
}

// A face has the wanted convexity when its surface can be offset without limit towards the
// concave side (convex wanted) or towards the convex side (concave wanted), read in the sense
// the shell gives the face.
bool KyrGMTessformSelectFaceBasicImpl::CheckOneFaceHasRightConvexity(const KyrListPtrKyrFace& faces,
                                                                     bool convex) {
  const KyrTolerance& tolerance = Tolerance();
  const double large = tolerance.GetInfiniteLength();
  const double e = tolerance.GetResolution();
  for (KyrFace* face : faces) {
    if (!face) continue;
    short onSurface = 1;
    KyrSurface* surface = face->GetSurface(&onSurface);
    KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
    const KyrSurLimits* limits = vq ? vq->Get2DBoundingBox() : nullptr;
    if (!surface || !limits) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    KyrMaxOffset* offset = KyrCreateMaxOffset(GetFactory(), Configuration(), surface, *limits);
    if (!offset) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    double positive = 0, negative = 0;
    try {
      offset->Run();
      const int positiveFlag = offset->GetPositiveFlag();
      const int negativeFlag = offset->GetNegativeFlag();
      // Flag 3 is read as no limit and replaced by the large length, flag 1 as no offset possible
      // on that side; otherwise the computed threshold applies. The negative side uses the same
      // reading with the opposite sign.
      positive = positiveFlag == 3 ? large : positiveFlag == 1 ? 0 : offset->GetPositiveThreshold();
      negative = negativeFlag == 3   ? -large
                 : negativeFlag == 1 ? 0
                                     : offset->GetNegativeThreshold();
    } catch (...) {
      // The offset operator has to be removed on both paths, so an error from the run is caught
      // only to release it and then passed on.
      offset->Remove();
      throw;
    }
    offset->Remove();
    // When the shell sees the surface reversed, the two sides trade places and signs: a range from
    // -5 to large becomes -large to 5.
    if (onSurface * KyrtfoOrientationUtil::ComputeOrientationFaceVsShell(face, body_) == -1) {
      const double swapped = positive;
      positive = -negative;
      negative = -swapped;
    }
    // With `convex` the positive side must be limited, otherwise the negative one. The range
    // -large to 5 thus qualifies as convex and -5 to large as concave, while a plane, unlimited
    // both ways, is neither. The Equal test treats a limit within tolerance of the large length as
    // no limit.
    const bool qualifies = convex ? positive < large && !Equal(positive, large, e)
                                  : negative > -large && !Equal(negative, -large, e);
    if (qualifies) return true;
  }
  return false;
}

// The input table of a derived operator, from a list: the operator must hold its input body (it
// is ready to select), and every face must be given.
void KyrGMTessformSelectFaceBasicImpl::CreateHashTable(const KyrListPtrKyrFace& faces) {
  // The faces are added to whatever the input table already holds. A null face raises the error
  // only when it is reached, so those before it have been inserted by then.
  if (!body_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  for (int i = 1; i <= faces.Size(); ++i) {
    if (!faces[i]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    inputFaces_.KyrCellHashTable::Insert(faces[i]);
  }
}

// A diagnostic for derived operators: the common edges of the result faces dealt into three
// lists by position; the answer is not used.
void KyrGMTessformSelectFaceBasicImpl::RunTopGNCommonEdges() {
  // Dealt in rotation: five faces give lists of 2, 2 and 1. With fewer than three faces some lists
  // stay empty and are not passed on.
  KyrListPtrKyrCell dealt[3];
  for (int i = 0; i < resultFaces_.Size(); ++i) dealt[i % 3].Append(resultFaces_.Get(i));
  // Holds pointers to the local lists above, so they must stay alive until the common-edge call
  // has returned.
  KyrListPtrListPOfKyrCell lists;
  for (KyrListPtrKyrCell& list : dealt)
    if (list.Size() > 0) lists.Append(&list);
  KyrListPtrKyrIPGMTopGNCommonEdgeData records;
  KyrTopGN_CommonEdges(body_, Configuration(), lists, records);
  // The records returned are released here, since nothing else keeps them.
  for (KyrIPGMTopGNCommonEdgeData* record : records)
    if (record) record->Release();
}
