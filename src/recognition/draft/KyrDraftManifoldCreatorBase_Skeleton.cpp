// Completion of the draft skeleton: draft manifolds extended over their compatible smooth
// skin, with the merge of draft data and the shape queries of draft skins.

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrDraftCreatorTools.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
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

// Extends recognised drafts over the smooth faces that continue them and replaces the drafts
// absorbed on the way by one larger draft. CompleteDraftSkeleton drives this: for a draft it gets
// the compatible skin, collects the owners of the skin's faces, merges their data through
// FindCompatibleDraftData, recomputes iso directions and neutral cells, and creates the new
// manifold. The skin grows face by face from a frontier of edges, chosen by how they run in the
// parameters of their surface. Throughout, the list of cell manifolds and the list of iso
// directions must match position by position.
constexpr double kRatioLimit = 0.8;
constexpr double kHalfDegree = 0.0087266463;
using Utils = KyrGMLiveDraftUtilities;

// The result means something only when ok is true; otherwise it may just be the starting x axis.
// The draft must not be null.
KyrMathDirection DirectionOf(KyrDraftManifold* draft, bool& ok) {
  double v[3] = {1, 0, 0};
  ok = draft->GetPullingDirection(v);
  return Utils::Normalised(KyrMathVector(v[0], v[1], v[2]));
}

// The extents of `edge` in the parameters of `face`'s surface, from five points of the edge.
bool ParameterExtents(KyrEdge* edge, KyrFace* face, double& du, double& dv) {
  // Samples the edge at 0, 0.25, 0.5, 0.75 and 1 and inverts the points onto the surface. If one
  // evaluation or inversion fails the answer is false and du and dv are not written.
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || !edge) return false;
  double lowU = 0, highU = 0, lowV = 0, highV = 0;
  for (int k = 0; k <= 4; ++k) {
    KyrMathPoint point;
    if (TopologicalBasic::Eval(k / 4.0, edge, face, &point, nullptr, nullptr, nullptr, nullptr) !=
        0)
      return false;
    KyrSurParam param;
    if (!surface->InvertPoint(point, param)) return false;
    // The first sample replaces all four starting zeros; otherwise a range such as 5 to 6 would be
    // measured as 0 to 6.
    if (k == 0 || param.GetU() < lowU) lowU = param.GetU();
    if (k == 0 || param.GetU() > highU) highU = param.GetU();
    if (k == 0 || param.GetV() < lowV) lowV = param.GetV();
    if (k == 0 || param.GetV() > highV) highV = param.GetV();
  }
  du = highU - lowU;
  dv = highV - lowV;
  return true;
}

// How an edge of extents (du, dv) leans: 1 U-like, 2 V-like, 0 neither.
int Leaning(double du, double dv) {
  // Code 1 means that u hardly changes along the edge, code 2 the same for v. Extents (0.2, 1.0)
  // have ratio 0.2 and give 1; (0.9, 1.0) have ratios 0.9 and 1.11 and give 0, as do two zero
  // extents. The ratio compares parameter ranges, not lengths.
  if ((du == 0.0 && dv != 0.0) || (du != 0.0 && dv != 0.0 && du / dv < kRatioLimit)) return 1;
  if ((dv == 0.0 && du != 0.0) || (du != 0.0 && dv != 0.0 && dv / du < kRatioLimit)) return 2;
  return 0;
}

}  // namespace

// Works in two passes: the first reads angle and direction of the drafts and settles common
// values, the second gathers their manifolds. When it returns false the output lists are empty,
// since they are cleared first and filled last.
bool KyrDraftManifoldCreatorBase::FindCompatibleDraftData(
    const KyrListPtrKyrDeclarativeManifold& drafts, KyrListPtrKyrCellManifold& cellManifolds,
    KyrListPtrKyrCellManifold& neutral, KyrListPtrKyrCellManifold& unaffected, double& angle,
    KyrMathDirection& direction, KyrListValShort& isoDirs, bool& logical) {
  cellManifolds.RemoveAll();
  neutral.RemoveAll();
  unaffected.RemoveAll();
  isoDirs.RemoveAll();
  angle = 0.0;
  direction = KyrMathDirection(1, 0, 0);
  logical = false;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double T = factory->GetTolerance().GetAngleTolerance();
  KyrListPtrKyrFace nonPlanarFaces;
  KyrListValKyrMathDirection nonPlanarDirections;
  std::vector<double> angles;
  std::vector<KyrMathDirection> directions;
  for (KyrDeclarativeManifold* manifold : drafts) {
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    KyrListPtrKyrFace faces;
    FacesOf(draft, faces);
    double a = 0.0;
    bool ok = false;
    const KyrMathDirection d = DirectionOf(draft, ok);
    if (!ok || !draft->GetDraftAngle(a)) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // Drafts with non-planar faces are remembered for the fallback below, with one direction per
    // draft in its original sense, before the sign change that follows.
    if (!ArePlanar(faces)) {
      nonPlanarFaces.Append(faces);
      nonPlanarDirections.Append(d);
    }
    // A negative angle along d describes the same draft as the positive angle along -d, so the
    // sign is moved into the direction: -0.05 along (0, 0, 1) becomes 0.05 along (0, 0, -1).
    // Without this the mean of equal drafts could cancel out.
    if (a > 0.0) {
      angles.push_back(a);
      directions.push_back(d);
    } else {
      angles.push_back(-a);
      directions.push_back(Utils::Normalised(-d.GetVector()));
    }
  }
  // An empty input ends here, before the division by the count and the access to the first
  // direction.
  if (angles.empty()) return false;
  double mean = 0.0;
  for (double a : angles) mean += a;
  mean /= static_cast<double>(angles.size());
  KyrMathVector sum = directions.front().GetVector();
  for (size_t i = 1; i < directions.size(); ++i) {
    const KyrMathVector v = directions[i].GetVector();
    // A direction that opposes the running sum is subtracted, so opposite senses reinforce each
    // other: (0, 0, 1) and (0, 0, -1) sum to (0, 0, 2) instead of zero, which could not be
    // normalised.
    sum = sum.Dot(v) > 0.0 ? sum + v : sum - v;
  }
  const KyrMathDirection meanDirection = Utils::Normalised(sum);
  bool compatible = true;
  // Tests against the mean, not pair by pair. With T = 0.01, angles 0.05 and 0.06 have mean 0.055
  // and pass; 0.05 and 0.08 have mean 0.065, deviate by 0.015 and fail. The negated comparison
  // also rejects a direction angle that is not a number.
  for (size_t i = 0; i < angles.size(); ++i)
    if (std::fabs(angles[i] - mean) > T ||
        !(Utils::AngleBetween(directions[i].GetVector(), meanDirection.GetVector()) < T))
      compatible = false;
  if (compatible) {
    angle = mean;
    direction = meanDirection;
  } else if (nonPlanarDirections.Size() < 2 ||
             !FindCompatibleDraftDataUsingDrivenRecognition(nonPlanarFaces, nonPlanarDirections, T,
                                                            angle, direction)) {
    // The means did not fit, and either fewer than two non-planar drafts were there to try driven
    // recognition on, or that recognition found no common values.
    return false;
  }
  // Manifolds and iso directions are appended draft by draft in the same order, which is what lets
  // the caller pair them by position. One logically detected draft makes the merged result
  // logical.
  for (KyrDeclarativeManifold* manifold : drafts) {
    KyrDraftManifold* draft = DraftOf(manifold);
    KyrListPtrKyrCellManifold own, zero, one;
    draft->GetCellManifolds(own);
    cellManifolds.Append(own);
    if (draft->GetNeutralContexts(zero)) neutral.Append(zero);
    if (draft->GetUnaffectedContexts(one)) unaffected.Append(one);
    KyrListValShort iso;
    if (DraftManifoldGetIsoParDirs(draft, iso))
      for (int i = 1; i <= iso.Size(); ++i) isoDirs.Append(iso[i]);
    if (DraftManifoldUsedLogicalDetection(draft)) logical = true;
  }
  return true;
}

// A bifurcation is a border vertex where one of the three edges branches off another
// tangentially. The tangency check orients the two tangents as a chain through the vertex, so
// two edges that continue each other give 0 (answer 2) and two edges that leave the vertex along
// the same direction give pi (answer 1): only the latter is a branch. The T's where an inner edge
// of a smooth strip meets its border are not, or no strip of two faces could ever be completed.
bool KyrDraftManifoldCreatorBase::IsDraftWithMultipleBifurcations(
    const KyrListPtrKyrCellManifold& cellManifolds) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
  KyrListPtrKyrEdge allEdges;
  // Taking the borders face by face brings in the edges between faces of the set too, whereas
  // borders below belongs to the set as a whole. The inner edges are needed to count what meets at
  // a vertex.
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    allEdges.Append(own);
  }
  KyrListPtrKyrEdge outer, borders;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(faces, outer);
  KyrGMTessformUtilities::GetBorders(faces, borders, nullptr, 0, nullptr);
  KyrListPtrKyrCell vertices;
  for (KyrEdge* edge : borders) {
    // Only edges on the outer loop supply vertices, so the vertices of a hole are not examined
    // unless the outer loop shares them.
    if (!edge || outer.Locate(edge) == 0) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends)
      if (vertex && vertices.Locate(vertex) == 0) vertices.Append(vertex);
  }
  int bifurcations = 0;
  for (KyrCell* cell : vertices) {
    auto* vertex = static_cast<KyrVertex*>(cell);
    KyrListPtrKyrCell around;
    TopologicalBasic::GetBnddCells(vertex, body, around);
    KyrListPtrKyrEdge meeting;
    for (KyrCell* bounded : around) {
      auto* edge = dynamic_cast<KyrEdge*>(bounded);
      if (edge && allEdges.Locate(edge) != 0 && meeting.Locate(edge) == 0) meeting.Append(edge);
    }
    if (meeting.Size() != 3) continue;
    bool bifurcation = false;
    // Tries the pairs (1,2), (1,3) and (2,3) and stops at the first branch, so a vertex counts
    // once at most.
    for (int i = 1; i <= 3 && !bifurcation; ++i)
      for (int j = i + 1; j <= 3 && !bifurcation; ++j) {
        if (!meeting[i] || !meeting[j]) {
          KyrOrxnull(__FILE__, __LINE__);
          return false;
        }
        double angle = 0.0;
        short orientation = 0;
        const short status = TopologicalBasic::CheckTangencyContinuity(meeting[i], meeting[j],
                                                                       vertex, angle, orientation);
        // The tolerance is half a degree in radians: an angle of 3.14 is about 0.0016 from pi and
        // counts, 3.13 is about 0.0116 away and does not.
        if (status == 1 && std::fabs(angle - KyrPI) < kHalfDegree) bifurcation = true;
      }
    if (bifurcation) ++bifurcations;
  }
  // A single branch is still accepted; two or more make CompleteDraftSkeleton drop the extension.
  return bifurcations > 1;
}

// Judges the shape from the number of neighbours that a face has within the set. A closed ring
// passes because all faces have two, an open chain because it has two ends. An empty list also
// passes, provided there is a body.
bool KyrDraftManifoldCreatorBase::IsLinearSkin(const KyrListPtrKyrFace& faces) {
  if (faces.Size() == 1) return true;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  int ends = 0, middles = 0, expected = 2;
  for (KyrFace* face : faces) {
    KyrListPtrKyrFace one, around;
    one.Append(face);
    KyrGMTessformUtilities::GetAdjacentFaces(one, *body, around);
    around.RemoveDuplicates();
    int n = 0;
    for (KyrFace* other : around)
      if (other && other != face && faces.Locate(other) != 0) ++n;
    if (n == 1) ++ends;
    if (n == 2) ++middles;
    // Each neighbour beyond the second allows one more end. Three arms around one central face
    // give expected = 3 and three ends, so a branching strip still passes.
    if (n > 2) expected += n - 2;
  }
  return middles == faces.Size() || ends == expected;
}

// Averages one estimated centre point per face, without weighting by area, so many small faces
// pull the result towards them. The point need not lie on a face. False leaves center unchanged.
bool KyrDraftManifoldCreatorBase::GetCenter(const KyrListPtrKyrFace& faces, KyrMathPoint& center) {
  KyrMathVector sum;
  int count = 0;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    if (!surface) continue;
    KyrSurParam param;
    face->EstimateCenterParam(param);
    const KyrMathPoint p = surface->EvalPoint(param);
    sum = sum + KyrMathVector(p.GetX(), p.GetY(), p.GetZ());
    ++count;
  }
  if (count == 0) return false;
  sum = sum * (1.0 / count);
  center = KyrMathPoint(sum.GetX(), sum.GetY(), sum.GetZ());
  return true;
}

void KyrDraftManifoldCreatorBase::GetUnaffectedFacesAndSkin(KyrDraftManifold* draft,
                                                            KyrListPtrKyrFace& unaffected,
                                                            KyrListPtrKyrFace& skin) {
  KyrListPtrKyrCellManifold contexts;
  if (draft->GetUnaffectedContexts(contexts))
    KyrGMTessformUtilities::GetFaces(contexts, unaffected);
  try {
    GetDraftCompatibleSmoothSkin(draft, skin);
  } catch (const KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;  // owed members stay visible
    // The skin may be partly filled when the error arrives, so it is emptied.
    // CompleteDraftSkeleton then skips the draft because it asks for at least two faces.
    skin.RemoveAll();
  }
}

void KyrDraftManifoldCreatorBase::GetDraftCompatibleSmoothSkin(KyrDraftManifold* draft,
                                                               KyrListPtrKyrFace& out) {
  out.RemoveAll();
  if (!draft) return;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  KyrListPtrKyrCellManifold cms;
  draft->GetCellManifolds(cms);
  // The result starts as the draft's own faces, so the early returns below mean "no extension" and
  // not "no skin". Later code also uses out to tell which faces are already taken.
  KyrGMTessformUtilities::GetFaces(cms, out);
  if (!body || !configuration || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListValShort iso;
  // Iso directions are looked up below by the position of the cell manifold, so the sizes must
  // agree, and the next check demands a definite 1 or 2 for all of them.
  if (!DraftManifoldGetIsoParDirs(draft, iso) || iso.Size() != cms.Size()) return;
  for (int i = 1; i <= iso.Size(); ++i)
    if (iso[i] != 1 && iso[i] != 2) return;
  const KyrListPtrKyrFace draftFaces = out;
  KyrListPtrKyrFace skin, fillets;
  GetSmoothSkinBoundedByFillets(draftFaces, skin, fillets);
  {
    // If the smooth skin holds nothing beyond the draft's own faces there is nowhere to grow, and
    // the edge analysis can be skipped.
    KyrListPtrKyrFace rest = skin;
    RemoveAllOf(rest, draftFaces);
    if (rest.Size() == 0) return;
  }
  KyrGMTessformUtilities utilities(configuration);

  // The frontier: border edges of the draft that run along the iso direction of their face.
  KyrListPtrKyrEdge draftBorders;
  KyrGMTessformUtilities::GetBorders(draftFaces, draftBorders, nullptr, 0, nullptr);
  KyrListPtrListPOfKyrEdge sides;
  bool fourSides = false;
  try {
    utilities.GetSmoothSides(draftFaces, *body, sides);
    fourSides = sides.Size() == 4;
  } catch (const KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;  // owed members stay visible
    fourSides = false;
  }
  KyrListPtrKyrEdge frontier;
  for (KyrFace* face : draftFaces) {
    KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(face, liveBody);
    const int at = cm ? cms.Locate(cm) : 0;
    if (at == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const int type = iso[at];
    KyrListPtrKyrEdge loop, candidates;
    KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
    KyrEdge* best = nullptr;
    double bestRatio = 0.0;
    for (KyrEdge* edge : loop) {
      if (!edge || draftBorders.Locate(edge) == 0) continue;
      double du = 0.0, dv = 0.0;
      if (!ParameterExtents(edge, face, du, dv)) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      // The value -1 marks an edge that does not run along the iso direction. For type 1, extents
      // (0.3, 1.0) give 0.3 and make a candidate, while (0.9, 1.0) stay at -1.
      double ratio = -1.0;
      if (type == 1) {
        if (du == 0.0)
          ratio = 0.0;
        else if (dv != 0.0 && du / dv < kRatioLimit)
          ratio = du / dv;
      } else {
        if (dv == 0.0)
          ratio = 0.0;
        else if (du != 0.0 && dv / du < kRatioLimit)
          ratio = dv / du;
      }
      if (ratio < 0.0) continue;
      candidates.Append(edge);
      // A ratio-0 edge always becomes the best; otherwise the smallest ratio, the first on ties.
      if (ratio == 0.0 || !best || ratio < bestRatio) {
        best = edge;
        bestRatio = ratio;
      }
    }
    // On a draft with four smooth sides, growth should go out through the side of the best edge
    // and the one opposite. Candidates on a side that touches the best edge's side are therefore
    // taken out.
    if (fourSides && best) {
      KyrListPtrKyrEdge sideEdges;
      for (KyrListPtrKyrEdge* side : sides)
        if (side && side->Locate(best) != 0) sideEdges.Append(*side);
      for (int c = candidates.Size(); c >= 1; --c) {
        KyrEdge* edge = candidates[c];
        if (sideEdges.Locate(edge) != 0) continue;
        for (KyrListPtrKyrEdge* side : sides) {
          if (!side || side->Locate(edge) == 0) continue;
          KyrListPtrKyrEdge joined = *side;
          joined.Append(sideEdges);
          KyrListPtrListPOfKyrEdge groups;
          KyrGMTessformUtilities::GetGroupsOfConnexEdges(joined, *body, groups);
          // One connected group means that the two sides meet, so this edge lies on a neighbouring
          // side. The groups are allocated for the caller and deleted right after.
          if (groups.Size() == 1) candidates.RemovePosition(c);
          for (int g = 1; g <= groups.Size(); ++g) delete groups[g];
          break;
        }
      }
    }
    for (KyrEdge* edge : candidates)
      if (frontier.Locate(edge) == 0) frontier.Append(edge);
  }
  // The sides were needed for all faces of the draft. They are deleted before the next return,
  // which would otherwise leak them.
  for (int i = 1; i <= sides.Size(); ++i) delete sides[i];
  if (frontier.Size() == 0) return;

  const bool quadrilaterals = GetWeekVersioning("GetDraftCompatibleSmoothSkin", 99, false);
  // Each pass adds at most one row of faces beyond the frontier. Growth ends when no new face is
  // found, when the frontier is empty, or after 100 passes.
  for (int pass = 0; pass < 100 && frontier.Size() > 0; ++pass) {
    KyrListPtrKyrFace next;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, frontier, body, next);
    next.RemoveDuplicates();
    // Removing faces already in out keeps growth from turning back, and the filter after it holds
    // growth inside the smooth skin.
    RemoveAllOf(next, out);
    for (int i = next.Size(); i >= 1; --i)
      if (skin.Locate(next[i]) == 0) next.RemovePosition(i);
    if (next.Size() == 0) break;
    KyrListPtrKyrEdge nextFrontier;
    for (KyrFace* g : next) {
      KyrListPtrKyrEdge loop, shared;
      KyrGMTessformUtilities::GetEdgeFromOuterLoop(g, loop);
      for (KyrEdge* edge : loop)
        if (frontier.Locate(edge) != 0) shared.Append(edge);
      if (shared.Size() == 0) continue;
      if (quadrilaterals) {
        KyrListPtrKyrFace alone;
        alone.Append(g);
        KyrListPtrListPOfKyrEdge own;
        utilities.GetSmoothSides(alone, *body, own);
        // A face with four smooth sides is accepted without the parameter vote. Entered through
        // its bottom side, its left, right and bottom sides connect to the shared edges; the top
        // does not and becomes the next frontier.
        if (own.Size() == 4) {
          out.Append(g);
          for (KyrListPtrKyrEdge* side : own) {
            if (!side) continue;
            KyrListPtrKyrEdge joined = *side;
            joined.Append(shared);
            KyrListPtrListPOfKyrEdge groups;
            KyrGMTessformUtilities::GetGroupsOfConnexEdges(joined, *body, groups);
            const bool connected = groups.Size() == 1;
            for (int k = 1; k <= groups.Size(); ++k) delete groups[k];
            if (!connected) {
              nextFrontier.Append(*side);
              break;
            }
          }
          // Both this path and the one for other side counts must delete the sides, because the
          // continue leaves before the second deletion.
          for (int k = 1; k <= own.Size(); ++k) delete own[k];
          continue;
        }
        for (int k = 1; k <= own.Size(); ++k) delete own[k];
      }
      // Opposing leans cancel: 1 then 2 returns the vote to 0, and so does 1, 1, 2, because
      // repeats are not counted. The order of the shared edges therefore matters.
      int vote = 0;
      for (KyrEdge* edge : shared) {
        double du = 0.0, dv = 0.0;
        if (!ParameterExtents(edge, g, du, dv)) continue;
        const int lean = Leaning(du, dv);
        if (lean == 1) vote = vote == 0 ? 1 : (vote == 2 ? 0 : vote);
        if (lean == 2) vote = vote == 0 ? 2 : (vote == 1 ? 0 : vote);
      }
      // A face without a clear vote is not added to out, so a later pass may still reach it
      // through other edges.
      if (vote == 0) continue;
      out.Append(g);
      // Growth leaves through the remaining edges that lean the same way as those it came in by,
      // measured in this face's own parameters, since u and v may be laid out differently on the
      // neighbour.
      for (KyrEdge* edge : loop) {
        if (!edge || shared.Locate(edge) != 0) continue;
        double du = 0.0, dv = 0.0;
        if (ParameterExtents(edge, g, du, dv) && Leaning(du, dv) == vote) nextFrontier.Append(edge);
      }
    }
    frontier = nextFrontier;
  }
}

long KyrDraftManifoldCreatorBase::CompleteDraftSkeleton(KyrListPtrKyrDeclarativeManifold& manifolds,
                                                        KyrListPtrKyrDeclarativeManifold& created) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* liveBody = HaveCellManifoldManager() ? GetOutputLiveBody() : nullptr;
  if (!configuration || !factory || !body || !liveBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  created.RemoveAll();
  if (manifolds.Size() == 0) return 0;
  const double T = factory->GetTolerance().GetAngleTolerance();
  const double e = factory->GetTolerance().GetEpsgForLengthTest();  // the angular epsilon

  // Guards against a manifold that is listed twice, which would otherwise be extended twice.
  std::unordered_set<KyrDeclarativeManifold*> visited;
  KyrListPtrKyrDeclarativeManifold toRemove, made;
  const KyrListPtrKyrDeclarativeManifold input = manifolds;
  for (KyrDeclarativeManifold* manifold : input) {
    if (!manifold || !visited.insert(manifold).second) continue;
    KyrDraftManifold* draft = DraftOf(manifold);
    if (!draft || DraftManifoldUsedLogicalDetection(draft)) continue;
    KyrListPtrKyrFace F, U, S;
    FacesOf(draft, F);
    GetUnaffectedFacesAndSkin(draft, U, S);
    if (S.Size() < 2) continue;
    if (U.Size() > 0) {
      // Taking out the unaffected faces can split the skin into separate pieces. It is regrouped,
      // and only pieces containing a face of the draft are kept, so no island is absorbed.
      RemoveAllOf(S, U);
      if (S.Size() < 2) continue;
      KyrListPtrListPOfKyrFace skins;
      TopologicalBasic::GetSmoothSkins(configuration, factory, S, body, skins);
      S.RemoveAll();
      for (KyrListPtrKyrFace* skin : skins) {
        if (!skin) continue;
        bool touches = false;
        for (KyrFace* face : *skin)
          if (F.Locate(face) != 0) touches = true;
        if (touches) S.Append(*skin);
        delete skin;
      }
    }
    // The comparison is by count alone: a skin with as many faces as the draft is taken as no
    // growth.
    if (S.Size() < 2 || S.Size() == F.Size()) continue;

    KyrListPtrKyrDeclarativeManifold absorbedDrafts, absorbedOthers;
    bool cylindrical = false;
    for (KyrFace* face : S) {
      if (U.Locate(face) != 0) continue;
      KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(face, liveBody);
      KyrDeclarativeManifold* owner = cm ? cm->GetDeclarativeManifold() : nullptr;
      if (!owner) {
        KyrFaceAnalyzerImpl analyser(configuration, face, 0, body);
        // One unowned face for which this call returns 0 drops the whole extension; other unowned
        // faces are passed over here and can still join below.
        if (analyser.IsCylindrical() == 0) {
          cylindrical = true;
          break;
        }
        continue;
      }
      if (owner->GetAsDraftManifold()) {
        if (absorbedDrafts.Locate(owner) == 0) absorbedDrafts.Append(owner);
      } else if (absorbedOthers.Locate(owner) == 0) {
        absorbedOthers.Append(owner);
      }
    }
    if (cylindrical) continue;

    KyrListPtrKyrCellManifold cms, neutralCms, unaffected;
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListValShort isoDirs;
    bool logical = false;
    // With no draft among the owners this returns false as well, so such a skin is skipped and the
    // existing manifolds stay as they are.
    if (!FindCompatibleDraftData(absorbedDrafts, cms, neutralCms, unaffected, angle, direction,
                                 isoDirs, logical))
      continue;
    int added = 0;
    for (KyrFace* face : S) {
      KyrCellManifold* cm = KyrGMTessformUtilities::GetCellManifold(face, liveBody);
      // The absorbed drafts' manifolds are already in cms, and a manifold with several faces in S
      // joins once. The 0 appended with it is a placeholder that keeps both lists the same length.
      if (!cm || cms.Locate(cm) != 0) continue;
      cms.Append(cm);
      isoDirs.Append(0);
      ++added;
    }
    // Nothing outside the absorbed drafts was joined, so they are left as they are, even if there
    // are several of them.
    if (added == 0) continue;
    if (cms.Size() != isoDirs.Size()) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrListPtrKyrCell neutralCells;
    KyrGMTessformUtilities::GetCells(neutralCms, neutralCells);
    // Without logical detection the iso directions of all manifolds, old and new, are recomputed
    // from the merged angle and direction. With it the collected values are kept, including the 0
    // of the added manifolds.
    if (!logical) {
      bool lost = false;
      for (int i = 1; i <= cms.Size() && !lost; ++i) {
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(*cms[i], faces);
        short value = 0;
        for (KyrFace* face : faces) {
          KyrListPtrKyrFace rep;
          rep.Append(face);
          KyrGMLiveDraftPiece piece(0, rep);
          piece.SetAngle(angle);
          piece.SetPullingDirection(direction);
          piece.SetDetectionType(2);
          KyrListPtrKyrDRepSeed one;
          // The list points at a piece on the stack, so neither may be used after this turn of the
          // loop.
          one.Append(&piece);
          RecoverDraftPiecesIsoTypes(one);
          const short type = static_cast<short>(piece.GetIsoParDir());
          if (value == 0) {
            value = type;
          } else if (type != value) {
            value = 0;
          }
          KyrListPtrKyrDRepSeed none;
          if (RecoverAdjacentNeutralFaces(&piece, none, T, e, false) == 0) {
            // Neutral cells found next to a face are added to those inherited from the absorbed
            // drafts, without duplicates.
            KyrListPtrKyrCell found;
            if (piece.HasNeutralCells(found))
              for (KyrCell* cell : found)
                if (neutralCells.Locate(cell) == 0) neutralCells.Append(cell);
          }
        }
        // A manifold whose faces give no common direction, for example one face with 1 and one
        // with 2, ends at 0 and makes the whole extension fail.
        if (value == 0)
          lost = true;
        else
          isoDirs[i] = value;
      }
      if (lost) continue;
      KyrListPtrKyrDRepSeed none;
      FilterNonPlanarNeutralFacesForDrop1AndDrop2AndDrop3(cms, none, neutralCells);
    }
    // Tested before the draft is created, so a rejected extension leaves nothing behind in the
    // live body.
    if (IsDraftWithMultipleBifurcations(cms)) continue;
    KyrListPtrKyrCellManifold neutralManifolds;
    KyrGMTessformUtilities::GetCellManifolds(neutralCells, liveBody, neutralManifolds);
    KyrDraftManifold* extended = liveBody->CreateDraftManifold();
    if (!extended) return kFailure;
    const double vector[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
    extended->SetDraftData(cms, neutralManifolds, unaffected, 0, 0, vector, angle, 0);
    AssignAttributeToDraftManifold(extended, logical, isoDirs);
    made.Append(extended);
    // Absorbed manifolds are only noted here. Later turns of the loop may still read them, so
    // removal waits until all input has been handled.
    for (KyrDeclarativeManifold* absorbed : absorbedDrafts)
      if (toRemove.Locate(absorbed) == 0) toRemove.Append(absorbed);
    for (KyrDeclarativeManifold* absorbed : absorbedOthers)
      if (toRemove.Locate(absorbed) == 0) toRemove.Append(absorbed);
  }
  for (KyrDeclarativeManifold* absorbed : toRemove) {
    // Each one leaves the caller's list before the live body lets go of it, so the list does not
    // keep a pointer to a removed manifold.
    manifolds.RemoveValue(absorbed);
    liveBody->Remove(absorbed);
  }
  // The new drafts go into both lists: manifolds is the updated full set, created just the
  // additions of this call.
  manifolds.Append(made);
  created.Append(made);
  return 0;
}
