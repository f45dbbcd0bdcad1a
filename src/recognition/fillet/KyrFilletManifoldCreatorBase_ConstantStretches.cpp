// The H-vertices of the constant pieces of variable bones (older levels): each end of such a
// piece is pinned by an intersection H-vertex where enough cell manifolds meet, or, for a
// one-face piece, by a ratio H-vertex at ratio 0 or 1 on an H-edge made for the piece; each is
// placed at the centre of the fillet's section there and recorded in the H-geometry cache with
// the piece's radius.

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// For each piece the code finds the cells at both ends, gathers the cell manifolds that meet
// there, creates an H-vertex per end where it can, and places it with
// ComputeConstantFilletEndPosition. Index 0 or 1 stands for the same end in all the two-element
// arrays of end data. Seeds and H-vertex lists join the cache piece by piece, while radii and
// values are buffered and joined once by `extend`, which therefore has to run on every way out
// after a piece was recorded.
constexpr long kFail = static_cast<long>(0x80004005L);

// The cells that end `faces` at each of its two ends.
long EndCellsOfPiece(KyrSoftwareConfiguration* configuration, KyrBody* body,
                     const KyrListPtrKyrFace& faces, const KyrRawCollint& kinds,
                     const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
                     KyrListPtrKyrEdge& edges0, KyrListPtrKyrEdge& edges1, KyrVertex*& vertex0,
                     KyrVertex*& vertex1) {
  KyrGMLiveFilletUtilities utilities(configuration);
  return utilities.GetEndCells(body, faces, kinds, side0, side1, edges0, edges1, vertex0, vertex1,
                               false);
}

// The intersection H-vertex of the `count` lists, or null.
KyrIntersectionHVertex* IntersectionHVertexOf(KyrLiveBody* liveBody, int count,
                                              KyrListPtrKyrCellManifold* lists) {
  // Expects `count` consecutive lists at `lists`; the caller below supplies one list per cell
  // manifold.
  return KyrGMLiveFilletUtilities::CreateIntersectionHVertex(liveBody, count, lists);
}

// The parameter of `face` along the fillet at an end of edges or of a vertex.
long ExtremeParameter(KyrSoftwareConfiguration* configuration, KyrFace* face,
                      const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& otherEdges,
                      KyrVertex* vertex, int isopar, int level, double& value) {
  // Newer levels use the forms that return a status, so a failure reaches the caller; the old
  // forms return the value itself and are reported as success. Edges take precedence, and the
  // vertex counts only when there are none.
  const bool statusForms = level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix;
  if (edges.Size() > 0) {
    if (statusForms)
      return KyrGMLiveFilletUtilities::GetExtremeIsoParameter(configuration, face, edges,
                                                              otherEdges, isopar, value, nullptr);
    value = KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, edges, otherEdges, isopar);
    return 0;
  }
  if (vertex == nullptr) return kFail;
  if (statusForms)
    return KyrGMLiveFilletUtilities::GetExtremeIsoParameter(configuration, face, vertex, isopar,
                                                            value);
  value = KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, vertex, isopar);
  return 0;
}

void CellManifoldsOnce(KyrLiveBody& live, const KyrListPtrKyrFace& faces,
                       KyrListPtrKyrCellManifold& out) {
  // Keeps the order of first appearance. Several faces on one manifold count once, which matters
  // because the caller decides by the number of manifolds.
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? live.GetCellManifoldFromCell(face) : nullptr;
    if (manifold != nullptr && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

}  // namespace

long KyrFilletManifoldCreatorBase::CreateHVerticesForConstantPiecesOnVariableBones(
    KyrListPtrKyrDRepSeed& pieces) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // An empty list succeeds before the live body is looked up, so it needs no output body.
  if (pieces.Size() == 0) return 0;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  const bool sheet = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  std::vector<KyrRawColldouble> radii, values;
  // The value lists of the entries recorded in this call join the cache also when the call
  // fails later, so that every H-vertex list keeps its two value lists.
  auto extend = [&]() {
    if (radii.empty()) return;
    // With 4 lists present and 3 buffered the new arrays have 7 elements, and the buffered ones
    // take indices 4 to 6, in the order in which their pieces were recorded.
    const int count = _NbHGeometryRadiusLists + static_cast<int>(radii.size());
    auto* newRadii = new KyrRawColldouble[count];
    auto* newValues = new KyrRawColldouble[count];
    for (int i = 0; i < _NbHGeometryRadiusLists; ++i) {
      // If an old array is missing, its elements stay as empty lists so that both arrays still
      // have the same length.
      if (_HGeometryRadiusLists) newRadii[i] = _HGeometryRadiusLists[i];
      if (_HGeometryDLists) newValues[i] = _HGeometryDLists[i];
    }
    for (size_t i = 0; i < radii.size(); ++i) {
      newRadii[_NbHGeometryRadiusLists + static_cast<int>(i)] = radii[i];
      newValues[_NbHGeometryRadiusLists + static_cast<int>(i)] = values[i];
    }
    // The old arrays are freed only after their contents were copied; both are owned as new[]
    // arrays, so whatever replaces them must be one too.
    delete[] _HGeometryRadiusLists;
    delete[] _HGeometryDLists;
    _HGeometryRadiusLists = newRadii;
    _HGeometryDLists = newValues;
    _NbHGeometryRadiusLists = count;
    // Empties the buffer so that another call does not add the same entries again.
    radii.clear();
    values.clear();
  };
  // Ends the whole call but first joins the buffered values, so pieces recorded earlier stay
  // complete. The piece in progress has not been recorded at that point.
  auto failure = [&]() {
    KyrOrxnull(__FILE__, __LINE__);
    extend();
    return kFail;
  };

  KyrListPtrKyrFace taken;
  for (KyrDRepSeed* seed : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) continue;
    // Tested before the faces are marked as taken, so a skipped tri-tangent piece does not block
    // another piece on the same faces.
    if (piece->IsTriTangent() && level >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo)
      continue;
    KyrListPtrKyrFace faces;
    seed->GetRep(faces);
    bool overlaps = false;
    for (KyrFace* face : faces)
      if (taken.Locate(face) != 0) overlaps = true;
    if (overlaps) continue;
    // The first piece on a face wins. The faces stay taken even if this piece is dropped further
    // down, so a later overlapping piece does not step in.
    taken.Append(faces);

    const double r = piece->GetConstantRadius();
    KyrListPtrKyrFace sides[2];
    piece->GetSupportFaces(sides[0], sides[1]);
    KyrListPtrKyrCellManifold sideManifolds[2];
    CellManifoldsOnce(*live, sides[0], sideManifolds[0]);
    CellManifoldsOnce(*live, sides[1], sideManifolds[1]);
    KyrGMLiveFilletRadiusData data;
    piece->GetRadiusData(data);
    KyrIsoParameter kind = KyrIsoParameterNone;
    data.GetKind(kind);
    KyrRawCollint kinds;
    // One entry per face, all alike, since the piece has a single kind: three faces give three
    // equal entries.
    for (int i = 1; i <= faces.Size(); ++i) kinds.Append(kind);
    KyrListPtrKyrEdge edges[2];
    KyrVertex* vertices[2] = {nullptr, nullptr};
    // End cells that cannot be found drop only this piece, unlike the `failure` exits below, which
    // end the call.
    if (EndCellsOfPiece(HaveCellManifoldManager() ? GetConfig() : nullptr, body, faces, kinds,
                        sides[0], sides[1], edges[0], edges[1], vertices[0], vertices[1]) != 0)
      continue;

    KyrHVertex* intersection[2] = {nullptr, nullptr};
    KyrHVertex* ratio[2] = {nullptr, nullptr};
    bool unlimited[2] = {false, false};
    KyrListPtrKyrFace limitFaces;
    for (int k = 0; k < 2; ++k) {
      if (edges[k].Size() == 0 && vertices[k] == nullptr) return failure();
      KyrListPtrKyrFace pseudo;
      GetPseudoLimitingFaces(body, faces, sides[0], sides[1], edges[k], vertices[k], pseudo);
      // An end without limiting faces is left for a ratio H-vertex. On older levels it goes on
      // with the side faces alone.
      if (sheet && pseudo.Size() == 0) unlimited[k] = true;
      if (unlimited[k]) continue;
      // Collected over both ends, because the H-edge made later is limited by the faces of both.
      limitFaces.Append(pseudo);
      KyrListPtrKyrFace around = sides[0];
      around.Append(sides[1]);
      around.Append(pseudo);
      KyrListPtrKyrCellManifold manifolds;
      CellManifoldsOnce(*live, around, manifolds);
      // Two side manifolds and a different limiting one make three, enough for an intersection. If
      // the limiting face lies on a side's manifold only two remain, and the end counts as
      // unlimited on sheet levels.
      if (manifolds.Size() > 2) {
        KyrMathPoint position;
        if (ComputeConstantFilletEndPosition(*piece, edges[k], edges[1 - k], vertices[k], r,
                                             position) != 0)
          return failure();
        // Each manifold gets a list of its own, so three manifolds become three lists with one
        // entry. The vector must outlive the creation call, which reads it through a plain
        // pointer.
        std::vector<KyrListPtrKyrCellManifold> lists(static_cast<size_t>(manifolds.Size()));
        for (int i = 1; i <= manifolds.Size(); ++i)
          lists[static_cast<size_t>(i - 1)].Append(manifolds[i]);
        intersection[k] = IntersectionHVertexOf(live, manifolds.Size(), lists.data());
        if (intersection[k] != nullptr) intersection[k]->SetPosition(position);
      } else if (sheet && manifolds.Size() > 0) {
        unlimited[k] = true;
      }
    }

    if (faces.Size() == 1 && sheet) {
      // Ratios are counted from the intersection H-vertex. If only end 1 has one, the direction is
      // reversed so that this end takes ratio 0.
      KyrHVertex* reference = intersection[0];
      bool reversed = false;
      if (reference == nullptr && intersection[1] != nullptr) {
        reference = intersection[1];
        reversed = true;
      }
      KyrHEdge* hedge = nullptr;
      bool hedgeMade = false;
      for (int k = 0; k < 2; ++k) {
        if (!unlimited[k]) continue;
        if (!hedgeMade) {
          // Set before the attempt, so both ends share one H-edge and its creation is tried at
          // most once per piece.
          hedgeMade = true;
          KyrListPtrKyrCellManifold supports[2] = {sideManifolds[0], sideManifolds[1]};
          for (int side = 0; side < 2; ++side) {
            // A side without cell manifolds gets a substitute worked out from the faces and the
            // other side's manifolds, so that both supports are supplied.
            if (supports[side].Size() > 0) continue;
            if (GetHEdgePseudoSupport(faces, supports[1 - side], supports[side]) != 0)
              return failure();
          }
          KyrListPtrKyrCellManifold limits;
          CellManifoldsOnce(*live, limitFaces, limits);
          hedge = KyrGMLiveFilletUtilities::CreateHEdge(live, supports, limits, 1);
        }
        KyrMathPoint position;
        if (ComputeConstantFilletEndPosition(*piece, edges[k], edges[1 - k], vertices[k], r,
                                             position) != 0)
          return failure();
        // With the reference at end 0, end 1 gets ratio 1. With the reference at end 1, end 0 gets
        // 1.0 - 0 = 1. Without any reference, the ends get 0 and 1.
        const double at = reversed ? 1.0 - k : static_cast<double>(k);
        ratio[k] = KyrGMLiveFilletUtilities::CreateRatioHVertex(live, hedge, at, 1, reference);
        if (ratio[k] != nullptr) ratio[k]->SetPosition(position);
        // With no intersection H-vertex at either end, the ratio H-vertex just made at end 0
        // becomes the reference for the one at end 1.
        if (k == 0 && reference == nullptr) reference = ratio[k];
      }
    } else if (intersection[0] == nullptr && intersection[1] == nullptr) {
      // A piece of several faces, or any piece on older levels, is recorded only if at least one
      // end has an intersection H-vertex.
      continue;
    }

    auto* list = new KyrListPtrKyrHVertex;
    KyrRawColldouble pieceRadii, pieceValues;
    for (int k = 0; k < 2; ++k) {
      // The intersection H-vertex takes precedence. An end with neither kind adds nothing, so the
      // list may be shorter than two, and the three appends below keep H-vertex, radius and value
      // at the same position.
      KyrHVertex* hvertex = intersection[k] ? intersection[k] : ratio[k];
      if (hvertex == nullptr) continue;
      if (sheet && _EndCellAttributeKey != 0) AddEndCellToHVertex(hvertex, edges[k], vertices[k]);
      list->Append(hvertex);
      pieceRadii.Append(r);
      pieceValues.Append(0.0);
    }
    // Seed, H-vertex list and buffered values are added together and in the same order, which
    // gives them the same rank once `extend` has run. The cache keeps the raw list pointer, so the
    // list is not freed here.
    _HGeometryPieces.Append(seed);
    _HGeometryHVertexLists.Append(list);
    radii.push_back(pieceRadii);
    values.push_back(pieceValues);
  }
  extend();
  return 0;
}

// On each face it takes the two opposite borders at the end's parameter, moves both points by the
// radius along the normals, and finds where the two normal lines come closest. The midpoints found
// are averaged over the faces. `point` is written only on success.
long KyrFilletManifoldCreatorBase::ComputeConstantFilletEndPosition(
    KyrGMLiveFilletRibbonPiece& piece, const KyrListPtrKyrEdge& edges,
    const KyrListPtrKyrEdge& otherEdges, KyrVertex*& vertex, double radius, KyrMathPoint& point) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  KyrListPtrKyrFace faces;
  piece.GetRep(faces);
  KyrGMLiveFilletRadiusData data;
  piece.GetRadiusData(data);
  KyrIsoParameter kind = KyrIsoParameterNone;
  data.GetKind(kind);
  double x = 0.0, y = 0.0, z = 0.0;
  int count = 0;
  for (KyrFace* face : faces) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
    if (surface == nullptr || limits == nullptr ||
        (kind != KyrIsoParameterU && kind != KyrIsoParameterV)) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    // The number handed on is 2 for kind U and 1 for kind V. The value found is then used as the U
    // parameter for kind U and as the V parameter for kind V.
    const int isopar = kind == KyrIsoParameterU ? 2 : 1;
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits->GetExtremities(lowU, lowV, highU, highV);
    if (edges.Size() == 0 && vertex == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    double t = 0.0;
    try {
      if (ExtremeParameter(configuration, face, edges, otherEdges, vertex, isopar, level, t) != 0) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
    } catch (KyrError& error) {
      // The not-yet-built error must pass through to the caller. Any other error is flushed, and
      // the face is left out of the average.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      continue;
    }
    KyrMathLine lines[2];
    for (int side = 0; side < 2; ++side) {
      // Side 0 takes the low bound and side 1 the high bound of the direction across the fillet,
      // so the two points lie on opposite borders of the face's parameter box.
      const double across =
          kind == KyrIsoParameterU ? (side == 0 ? lowV : highV) : (side == 0 ? lowU : highU);
      const KyrSurParam at =
          kind == KyrIsoParameterU ? KyrSurParam(t, across) : KyrSurParam(across, t);
      const KyrMathPoint p = surface->EvalPoint(at);
      KyrMathVector normal;
      surface->EvalNormal(at, normal);
      // The line starts at the offset point, not on the surface; a negative radius would move it
      // against the normal.
      lines[side] = KyrMathLine(p + normal * radius, KyrMathDirection(normal));
    }
    double first = 0.0, second = 0.0;
    int diagnostic = 0;
    // On an exact circular section both normals run through the centre and the two nearest points
    // coincide. Otherwise the lines may miss each other, and the middle between the nearest points
    // is used.
    lines[0].DistanceTo(lines[1], first, second, diagnostic);
    const KyrMathPoint a = lines[0].EvalPoint(first);
    const KyrMathPoint b = lines[1].EvalPoint(second);
    x += (a.GetX() + b.GetX()) / 2.0;
    y += (a.GetY() + b.GetY()) / 2.0;
    z += (a.GetZ() + b.GetZ()) / 2.0;
    ++count;
  }
  // Reached when the piece has no faces or when each of them was skipped after an error; it also
  // guards the division below.
  if (count == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  // Each face weighs the same: centres at z 2 and z 4 give z 3.
  point.SetCoord(x / count, y / count, z / count);
  return 0;
}
