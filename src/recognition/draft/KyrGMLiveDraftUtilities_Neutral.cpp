// Neutral faces of drafted faces: from their neutral curve, checks of candidates, offset faces,
// the neutral cells of draft pieces, and the rule direction of a drafted face.

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrCurveAffineSupport.h"
#include "KyrDRepNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrProjectionCrvSur.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrWeekVersioning.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrGeometricManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

namespace {

// Finds the faces that can serve as neutral for a drafted face, and filters, extends and merges
// such sets. GetNeutralFaces drives the search: the curve's support surface first, then the faces
// across the edges that carry the curve, then projection of the curve on candidate faces if
// nothing was found, and under a versioning switch the planes parallel to the curve's plane.
// CheckNeutralFaces and HaveInvalidVertexConnection reject unfit candidates on the way. The
// remaining methods work from a draft manifold or from draft pieces instead of a curve. Status
// codes are 0 for success, which may come with an empty list, and kFailure for unusable input.
constexpr long kFailure = static_cast<long>(0x80004005L);
// About 1.318 radians. CheckNeutralFaces uses it both for the tilt of a candidate against the
// direction and for the draft angle.
constexpr double kSteepest = 75.5 * KyrPI / 180.0;

// The geometric sameness of two surfaces: one object, or one canonical surface.
bool SameGeometry(KyrSurface* a, KyrSurface* b) {
  // A missing surface matches nothing, so two faces without geometry do not count as the same.
  if (!a || !b) return false;
  if (a == b) return true;
  KyrSurface* ca = a->GetCanonicalSurface();
  KyrSurface* cb = b->GetCanonicalSurface();
  // The test on ca keeps two surfaces without a canonical form from matching through null == null.
  return ca && ca == cb;
}

// Takes the normal at the centre of the face's parameter box. On a face with a hole or a concave
// outline that point can lie outside the trimmed area, so the result is a representative normal
// and not necessarily one at a point of the face.
bool MiddleNormal(KyrFace* face, KyrMathVector& normal) {
  const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
  if (!box || !face->GetSurface()) return false;
  return face->EvalNormal(box->GetParamAt(0.5, 0.5), normal, 0);
}

// Brings an angle between normals into 0 to 90 degrees, so that the side a normal points to does
// not matter: 170 degrees becomes 10.
double Folded(const KyrMathVector& a, const KyrMathVector& b) {
  const double angle = KyrGMLiveDraftUtilities::AngleBetween(a, b);
  return angle > KyrPI / 2.0 ? KyrPI - angle : angle;
}

}  // namespace

// Filters the candidates in place. The pointer arguments are optional and a null one switches its
// test off, except that maxDraftAngle also selects the criterion used at shared vertices.
void KyrGMLiveDraftUtilities::CheckNeutralFaces(KyrBody* body, KyrFace* face,
                                                const KyrMathDirection* direction,
                                                const double* maxDraftAngle,
                                                const double* maxNeutralAngle,
                                                KyrListPtrKyrFace& candidates) {
  // Runs from the last position down, because a removal shifts only the positions after it, and
  // those are already done.
  for (int i = candidates.Size(); i >= 1; --i) {
    KyrFace* c = candidates[i];
    // A null drafted face drops every candidate. Past this line both faces are known to be
    // non-null.
    bool drop = !c || !face || SameGeometry(c->GetSurface(), face->GetSurface());
    if (!drop) drop = HaveInvalidVertexConnection(face, c, maxDraftAngle);
    if (!drop && direction && maxNeutralAngle) {
      KyrMathVector n;
      // A candidate must roughly face the direction: a normal 80 degrees away is dropped, one 70
      // degrees away stays. A candidate whose normal cannot be evaluated is kept.
      if (MiddleNormal(c, n) && Folded(direction->GetVector(), n) > kSteepest) drop = true;
    }
    if (!drop && maxDraftAngle) {
      double angle = 0.0;
      KyrMathDirection unused;
      if (GetDraftDataFromPlanarFaces(body, face, c, angle, unused) != 0) {
        KyrMathVector nf, nc;
        // Where the planar computation gives no result, the draft angle is the complement of the
        // angle between the middle normals. Perpendicular faces give 0; normals 10 degrees apart
        // give 80, which is over the limit. If a normal is missing, the 0.0 lets the candidate
        // pass.
        angle = MiddleNormal(face, nf) && MiddleNormal(c, nc) ? KyrPI / 2.0 - Folded(nf, nc) : 0.0;
      }
      if (std::fabs(angle) > kSteepest) drop = true;
    }
    if (drop) candidates.RemovePosition(i);
  }
}

// Collects faces from several sources into out, each later source adding only what is not there
// yet. A null body, or one without a live body, fails before out is touched; a null face fails
// with out emptied.
long KyrGMLiveDraftUtilities::GetNeutralFaces(KyrBody* body, KyrFace* face, KyrCurve* curve,
                                              const KyrMathDirection* direction,
                                              const double* maxDraftAngle,
                                              const double* maxNeutralAngle, double tolerance,
                                              const KyrListPtrListPOfKyrFace& found,
                                              KyrListPtrKyrFace& out) {
  if (!body || !KyrLiveBody::GetLiveBody(body)) return kFailure;
  out.RemoveAll();
  if (!face) return kFailure;
  long result = 0;
  // On the curve's support surface.
  if (auto* pcurve = dynamic_cast<KyrPCurve*>(curve)) {
    KyrSurface* support = pcurve->GetSurface();
    // A curve supported by the drafted face's own surface says nothing about another face, so that
    // case is left to the later steps.
    if (support && support != face->GetSurface()) {
      KyrGMTessformUtilities::GetFacesFromSurface(body, support, out);
      KyrGMTessformUtilities utilities(configuration_);
      KyrListPtrKyrFace one, smooth;
      one.Append(face);
      utilities.GetConnectedFacesProvidedSharpness(one, *body, 2, smooth);
      // One face in the connected set is enough to discard the whole support result. The break is
      // needed too, since the list being walked has just been emptied.
      for (KyrFace* f : out)
        if (smooth.Locate(f) != 0) {
          out.RemoveAll();
          break;
        }
    }
  }
  // Only the faces from the support surface are in out at this point. Those added across the edges
  // below do not go through this check.
  CheckNeutralFaces(body, face, direction, maxDraftAngle, maxNeutralAngle, out);
  // Across the edges that carry the curve.
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  for (KyrEdge* edge : borders) {
    KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve() : nullptr;
    if (!edge || !edgeCurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // A null curve matches no border edge, which leaves out as the support step left it.
    if (!curve || !edgeCurve->HasCurve(curve)) continue;
    KyrFace* other = nullptr;
    KyrGMTessformUtilities::GetAdjacentFace(*face, *edge, *body, other);
    if (other && out.Locate(other) == 0) out.Append(other);
  }
  // The projection search empties out itself and visits the faces of the whole body, so it runs
  // only when the cheaper steps gave nothing.
  if (out.Size() == 0)
    result = GetNeutralFacesFromLayDown(body, face, curve, direction, maxDraftAngle,
                                        maxNeutralAngle, found, out);
  if (GetWeekVersioning("GetNeutralFacesFromNeutralCurvePlane", 99, false)) {
    KyrListPtrKyrCurve curves;
    curves.Append(curve);
    KyrListPtrKyrFace planeFaces;
    result =
        GetNeutralFacesFromNeutralCurvePlane(body, curves, tolerance, planeFaces, nullptr, nullptr);
    // The plane search fills its own list because it clears its output; writing straight to out
    // would lose the faces already found.
    for (KyrFace* f : planeFaces)
      if (out.Locate(f) == 0) out.Append(f);
  }
  // Whatever the source, a face in the smooth skin around the drafted face, or a fillet bounding
  // that skin, is not kept as neutral. This pass comes last so that it covers all the sources.
  KyrListPtrKyrFace one, skin, fillets;
  one.Append(face);
  GetSmoothSkinBoundedByFillets(one, body, skin, fillets);
  for (int i = out.Size(); i >= 1; --i)
    if (skin.Locate(out[i]) != 0 || fillets.Locate(out[i]) != 0) out.RemovePosition(i);
  return result;
}

// The faces on which the neutral curve lies: the candidates (the faces found before, those next
// to the drafted face, then the others) onto whose surface the curve projects within the
// resolution.
long KyrGMLiveDraftUtilities::GetNeutralFacesFromLayDown(
    KyrBody* body, KyrFace* face, KyrCurve* curve, const KyrMathDirection* direction,
    const double* maxDraftAngle, const double* maxNeutralAngle,
    const KyrListPtrListPOfKyrFace& found, KyrListPtrKyrFace& out) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!factory || !liveBody || !face || !face->GetSurface() || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // out must not be one of the lists in found, as this would empty it before it is read.
  out.RemoveAll();
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const double resolution = factory->GetTolerance().GetResolution();
  KyrCrvLimits curveLimits;
  curve->GetLimits(curveLimits);

  // The candidates in order.
  KyrListPtrKyrFace own;
  // own holds the drafted face and the faces of its cell manifold. They are excluded as
  // candidates, even when a list in found names them.
  own.Append(face);
  KyrGMTessformUtilities::GetCellManifoldFaces(face, liveBody, own);
  KyrListPtrKyrFace candidates;
  auto add = [&](KyrFace* f) {
    if (candidates.Locate(f) == 0) candidates.Append(f);
  };
  // The order matters: faces found before must be tried first, because a first hit among them ends
  // the search below.
  for (KyrListPtrKyrFace* list : found)
    if (list)
      for (KyrFace* f : *list) add(f);
  KyrListPtrKyrFace adjacent;
  KyrGMTessformUtilities::GetAdjacentFaces(own, *body, adjacent);
  for (KyrFace* f : adjacent) add(f);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells)
    if (KyrFace* f = dynamic_cast<KyrFace*>(cell))
      if (own.Locate(f) == 0) add(f);

  KyrListPtrKyrFace onCurve;
  for (KyrFace* c : candidates) {
    if (c == face || own.Locate(c) != 0) continue;
    KyrSurface* surface = c ? c->GetSurface() : nullptr;
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // A candidate on the drafted face's own geometry is not projected on, and so cannot become a
    // hit.
    if (!SameGeometry(surface, face->GetSurface())) {
      bool lies = false;
      KyrProjectionCrvSur* projection = nullptr;
      try {
        projection = KyrCreateProjection(factory, configuration_, curve, &curveLimits, surface,
                                         c->Get2DBoundingBox(), nullptr, 1);
        projection->SetTolerance(resolution);
        projection->Run();
        projection->BeginningCurve();
        // One piece of the projection within the resolution is enough. The loop still runs to the
        // end, because each image curve was created in the factory and has to be removed from it.
        while (projection->NextCurve()) {
          if (projection->GetDistance() < resolution) lies = true;
          if (KyrPCurve* image = projection->GetPCurve()) factory->Remove(image);
        }
      } catch (KyrError& error) {
        // The projection is still null if its creation threw. It is removed before the rethrow as
        // well, so neither way out leaves it behind.
        if (projection) projection->Remove();
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // A curve that the platform cannot project on this surface does not lie on it.
        error.Flush();
        continue;
      }
      projection->Remove();
      if (lies && onCurve.Locate(c) == 0) onCurve.Append(c);
    }
    // One face found, and a candidate of a list found before: that list is the answer.
    if (onCurve.Size() == 1) {
      const KyrListPtrKyrFace* holder = nullptr;
      for (KyrListPtrKyrFace* list : found)
        if (!holder && list && list->Locate(c) != 0) holder = list;
      if (holder) {
        // With found holding the list {A, B} and the curve lying on A, the answer becomes {A, B}
        // and B is never projected on.
        onCurve = *holder;
        break;
      }
    }
  }
  onCurve.RemoveDuplicates();
  // A list taken over whole can bring in faces that were not tested against the curve, so the
  // check runs on the final set.
  CheckNeutralFaces(body, face, direction, maxDraftAngle, maxNeutralAngle, onCurve);
  out.Append(onCurve);
  return 0;
}

// The planar faces of the body that lie parallel to the plane of the neutral curves (their
// normal within `tolerance` of the plane's, either way).
long KyrGMLiveDraftUtilities::GetNeutralFacesFromNeutralCurvePlane(
    KyrBody* body, const KyrListPtrKyrCurve& curves, double tolerance, KyrListPtrKyrFace& out,
    const std::unordered_map<KyrFace*, int>* table, const KyrListValKyrMathVector* normals) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  out.RemoveAll();
  // Null and repeated curves are left out while the order is kept. If none remain, the result is
  // an empty list and success.
  std::vector<KyrCurve*> distinct;
  for (KyrCurve* curve : curves)
    if (curve && std::find(distinct.begin(), distinct.end(), curve) == distinct.end())
      distinct.push_back(curve);
  if (distinct.empty()) return 0;

  // The plane of the curves within their limits.
  std::vector<KyrCrvLimits> limits(distinct.size());
  for (size_t i = 0; i < distinct.size(); ++i) distinct[i]->GetLimits(limits[i]);
  KyrCurveAffineSupport* support =
      KyrCreateCurveAffineSupport(factory, configuration_, distinct.data(), limits.data(),
                                  static_cast<int>(distinct.size()), 0);
  if (!support) return 0;
  support->Run();
  // Only dimension 2 fixes a plane; a single straight line, for instance, lies in many. The normal
  // is read here because the support is removed on the next step.
  const bool planar = support->GetDimension() == 2;
  const KyrMathVector normal = support->GetNormal();
  support->Remove();
  // Curves that share no single plane are a valid input with no answer, hence 0 and an empty list.
  if (!planar) return 0;

  // The planar faces of the body with their normals.
  std::unordered_map<KyrFace*, int> ownTable;
  KyrListValKyrMathPoint ownOrigins;
  KyrListValKyrMathVector ownNormals;
  // The positions in the table index the list of normals, so the two are used only as a pair. If
  // either is missing, both are computed afresh.
  if (!table || !normals) {
    const long result = GetPlanarFaces(body, ownTable, ownOrigins, ownNormals);
    if (result != 0) return result;
    table = &ownTable;
    normals = &ownNormals;
  }
  if (static_cast<int>(table->size()) != normals->Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // In the order of the planar faces' positions.
  std::vector<std::pair<int, KyrFace*>> ordered;
  // The map has no defined iteration order. Sorting by position makes the order of out follow the
  // planar faces and not the hash.
  for (const auto& [face, position] : *table) ordered.emplace_back(position, face);
  std::sort(ordered.begin(), ordered.end());
  for (const auto& [position, face] : ordered) {
    if (position < 1 || position > normals->Size()) continue;
    const double angle = AngleBetween((*normals)[position], normal);
    // Both senses of the normal count: with a tolerance of 0.01, angles below 0.01 or above about
    // 3.1316 pass. Only normals are compared, so a parallel face at any distance from the curves
    // qualifies.
    if (angle < tolerance || angle > KyrPI - tolerance) out.Append(face);
  }
  return 0;
}

// Looks for a face whose surface is an offset of the surface of a neutral face. It stops at the
// first one, so out holds at most one face.
long KyrGMLiveDraftUtilities::GetOffsetNeutralFaces(KyrBody* body, const KyrListPtrKyrFace& neutral,
                                                    KyrListPtrKyrFace& out) {
  out.RemoveAll();
  if (!body) return kFailure;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  KyrListPtrKyrFace all;
  KyrGMTessformUtilities::GetFaces(cells, all);
  for (KyrFace* f : all) {
    KyrSurface* surface = f ? f->GetSurface() : nullptr;
    if (!surface) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    auto* offset = dynamic_cast<KyrOffsetSurface*>(surface);
    if (!offset) continue;
    KyrSurface* reference = offset->GetReferenceSurface();
    if (!reference) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    for (KyrFace* g : all) {
      KyrSurface* own = g ? g->GetSurface() : nullptr;
      if (!own) {
        KyrOrxnull(__FILE__, __LINE__);
        break;
      }
      // Surfaces are matched by identity. The first face found on the reference surface decides
      // whether f is accepted.
      if (own != reference) continue;
      if (neutral.Locate(g) != 0) {
        out.Append(f);
        return 0;
      }
      break;
    }
  }
  return 0;
}

// Offers cell manifolds that could replace the draft's first neutral one. Results are added to
// out, which is not emptied. A draft without neutral contexts, or a body without a live body,
// gives 0 and adds nothing.
long KyrGMLiveDraftUtilities::GetNeutralCandidates(KyrDraftManifold* draft, KyrBody* body,
                                                   KyrListPtrKyrCellManifold& out) const {
  if (!body || !configuration_ || !body->GetFactory()) return kFailure;
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  if (!liveBody || !draft) return 0;
  KyrListPtrKyrCellManifold neutral;
  draft->GetNeutralContexts(neutral);
  if (neutral.Size() == 0 || !neutral[1]) return 0;
  KyrCellManifold* first = neutral[1];
  long planar = kFailure;
  {
    // The inner block destroys the analyser before the navigation below begins, also on the early
    // returns.
    std::unique_ptr<KyrFaceAnalyzer> analyser(
        KyrCreateFaceAnalyzer(configuration_, first, liveBody, 0));
    if (!analyser) return kFailure;
    try {
      analyser->SetDRepFocusOnly();
      // IsPlanar answers with a status, where 0 means planar; this is why the branch below tests
      // for 0.
      planar = analyser->IsPlanar();
    } catch (const KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;  // owed members stay visible
      return kFailure;
    }
  }
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(*draft, cells);
  // The shell of the draft's first cell stands for the whole draft, and candidates on another
  // shell are refused.
  KyrShell* shell = cells.Size() > 0 ? KyrTopTools::GetShell(body, cells[1], nullptr) : nullptr;
  if (!shell) return kFailure;
  // The pattern that holds the first neutral cell manifold, with its instance there.
  KyrTopData data(configuration_);
  KyrDRepNavigator navigator(data, liveBody);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  navigator.GetCellManifoldPatternNavigators(patterns);
  KyrCellManifoldPatternNavigator* pattern = nullptr;
  short instance = 0;
  for (KyrCellManifoldPatternNavigator* candidate : patterns)
    if (candidate && candidate->BelongsToPattern(first, instance)) {
      pattern = candidate;
      break;
    }
  // Both branches below pass their candidates through here. A candidate without cells skips the
  // shell test, and duplicates are refused.
  auto admit = [&](KyrCellManifold* cm) {
    KyrListPtrKyrCell own;
    KyrListPtrKyrCellManifold single;
    single.Append(cm);
    KyrGMTessformUtilities::GetCells(single, own);
    if (own.Size() > 0 && KyrTopTools::GetShell(body, own[1], nullptr) != shell) return;
    if (pattern) {
      short at = 0;
      // When the first neutral belongs to a pattern, a candidate must belong to it at the same
      // instance: if the neutral is at instance 3, a member at instance 2 is refused.
      if (!pattern->BelongsToPattern(cm, at) || at != instance) return;
    }
    if (out.Locate(cm) == 0) out.Append(cm);
  };
  if (planar == 0) {
    double v[3] = {1, 0, 0};
    draft->GetPullingDirection(v);
    const KyrMathVector d(v[0], v[1], v[2]);
    const double limit = KyrPI * 15.0 / 180.0;
    KyrListPtrKyrDeclarativeManifold all;
    liveBody->GetDeclarativeManifolds(all);
    for (KyrDeclarativeManifold* manifold : all) {
      KyrPlaneManifold* plane = manifold ? manifold->GetAsPlaneManifold() : nullptr;
      if (!plane) continue;
      KyrMathPoint origin;
      KyrMathVector n;
      plane->GetOriginAndNormal(origin, n);
      const double a = AngleBetween(d, n);
      // Accepts planes whose normal is within 15 degrees of the pulling direction in either sense:
      // 170 degrees passes, 100 does not. Written as a negation, the test also skips an angle that
      // is not a number.
      if (!(a <= limit || std::fabs(a - KyrPI) <= limit)) continue;
      KyrListPtrKyrCellManifold cms;
      manifold->GetCellManifolds(cms);
      for (KyrCellManifold* cm : cms)
        if (cm) admit(cm);
    }
  } else if (neutral.Size() == 1) {
    // A non-planar neutral: the manifolds of the live body that describe the same surface as
    // the neutral's own canonical manifold (within the resolution and the sharp angle).
    KyrDeclarativeManifold* owner = first->GetDeclarativeManifold();
    // An owner that offers no geometric form leaves nothing to compare with, and the method ends
    // with 0 and no additions.
    KyrGeometricManifold* form = owner ? owner->GetAsGeometricManifold() : nullptr;
    if (form) {
      const KyrTolerance& tolerance = body->GetFactory()->GetTolerance();
      KyrListPtrKyrDeclarativeManifold all;
      liveBody->GetDeclarativeManifolds(all);
      for (KyrDeclarativeManifold* manifold : all) {
        if (!manifold) continue;
        bool flag = false;
        if (!form->IsConfused(manifold, tolerance.GetResolution(), tolerance.GetAngleTolerance(),
                              flag, configuration_))
          continue;
        KyrListPtrKyrCellManifold cms;
        manifold->GetCellManifolds(cms);
        for (KyrCellManifold* cm : cms)
          if (cm) admit(cm);
      }
    }
  }
  return 0;
}

// Seeds that are null or are not draft pieces are passed over.
void KyrGMLiveDraftUtilities::AppendNeutralCells(const KyrListPtrKyrDRepSeed& seeds,
                                                 const KyrListPtrKyrCell& cells) {
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr)
      piece->AppendNeutralCells(cells);
}

// Gives both pieces the union of their neutral cells: {1, 2} and {2, 3} leave each with {1, 2, 3}.
// All checks come before the first write, so a false result means neither set was replaced.
bool KyrGMLiveDraftUtilities::MergeNeutralCellsIfCompatible(KyrGMLiveDraftPiece* first,
                                                            KyrGMLiveDraftPiece* second,
                                                            bool requireCommon, double tolerance,
                                                            bool& flag) {
  flag = false;
  if (!first || !second || !first->IsCompatible(second, tolerance, false)) return false;
  KyrListPtrKyrCell merged, other;
  first->HasNeutralCells(merged);
  second->HasNeutralCells(other);
  if (requireCommon) {
    bool common = false;
    // With requireCommon, one shared cell is enough. Two pieces without neutral cells have none in
    // common and are refused.
    for (KyrCell* cell : other)
      if (merged.Locate(cell) != 0) common = true;
    if (!common) return false;
  }
  merged.Append(other);
  merged.RemoveDuplicates();
  first->SetNeutralCells(merged);
  second->SetNeutralCells(merged);
  return true;
}

// Takes its angle in degrees, unlike the radians used elsewhere here. At 0 the result is -b. With
// a = (1, 0, 0), b = (0, 0, 1) and 30 degrees, the sum is (0.577, 0, -1.155), normalised to about
// (0.447, 0, -0.894). Both terms grow without bound towards 90 degrees, so the angle must stay
// clear of it.
KyrMathDirection KyrGMLiveDraftUtilities::ComputeNtrlDrftRuleDirection(const KyrMathDirection& a,
                                                                       double angleDegrees,
                                                                       const KyrMathDirection& b) {
  const double x = angleDegrees * KyrPI / 180.0;
  return Normalised(a.GetVector() * std::tan(x) - b.GetVector() * (1.0 / std::cos(x)));
}

// Judges faces that touch at a vertex without sharing an edge there. Missing faces, surfaces or
// factory give false, meaning that no objection was found.
bool KyrGMLiveDraftUtilities::HaveInvalidVertexConnection(KyrFace* first, KyrFace* second,
                                                          const double* angle) {
  KyrSurface* s1 = first ? first->GetSurface() : nullptr;
  KyrSurface* s2 = second ? second->GetSurface() : nullptr;
  KyrGeoFactory* factory = s1 ? s1->GetFactory() : nullptr;
  if (!factory || !s2) return false;
  const double T = factory->GetTolerance().GetAngleTolerance();
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetCommonVertices(*first, *second, vertices);
  KyrListPtrKyrEdge shared;
  KyrGMTessformUtilities::GetCommonEdges(*first, *second, shared);
  for (KyrEdge* edge : shared) {
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // The ends of a shared edge are taken out, since the faces meet along that edge and not just
    // at the point.
    vertices.RemoveValue(start);
    vertices.RemoveValue(end);
  }
  for (KyrVertex* vertex : vertices) {
    double a = 0.0;
    // A vertex where the angle cannot be computed is skipped and does not count against the pair.
    if (!vertex || !GetAngleAtCommonVertex(first, second, vertex, a)) continue;
    const double folded = std::min(a, KyrPI - a);
    // Without a given angle, nearly parallel normals are invalid. With one, the complement must
    // not exceed it by more than T: for 10 degrees, normals 70 degrees apart give 20 and are
    // invalid, while 85 apart give 5 and pass.
    if (!angle ? folded < T : KyrPI / 2.0 - folded > T + *angle) return true;
  }
  return false;
}
