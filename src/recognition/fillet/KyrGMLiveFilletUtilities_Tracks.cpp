// What the tracks of bones tell: where they meet (pointed ends), the length of a bone, which of
// two crossing bones was made last and the edge at a vertex between two face sets; and the
// positions of vertices and the orientation of fillet faces.

#include <cmath>

#include "KyrBoneManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "TopologicalBasic.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

// Both extremity vertices of every non-null edge, each once.
KyrListPtrKyrVertex VerticesOf(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrVertex vertices;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    // The Locate test keeps a vertex shared by neighbouring edges, or by both ends of a closed
    // edge, from entering twice. IsBonePointed relies on it: a repeated vertex would be reported
    // as two meeting points.
    for (KyrVertex* vertex : {start, end})
      if (vertex && !vertices.Locate(vertex)) vertices.Append(vertex);
  }
  return vertices;
}

// The edges that `vertex` bounds in `body`.
KyrListPtrKyrEdge EdgesAround(KyrVertex* vertex, KyrBody* body) {
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(vertex, body, cells);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
  return edges;
}

// Counts entries of `edges`, so an edge listed twice would count twice. ComputeLastBoneDoneInStep
// compares the result with exact values, 1 and 2.
int CountIn(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& in) {
  int count = 0;
  for (KyrEdge* edge : edges)
    if (in.Locate(edge)) ++count;
  return count;
}

// Whether some edge of `edges` bounded by exactly two faces has both among `faces`.
bool HasInternalEdge(const KyrListPtrKyrEdge& edges, KyrBody* body,
                     const KyrListPtrKyrFace& faces) {
  for (KyrEdge* edge : edges) {
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    // Lists count from 1, so these are the first and second faces. An edge with one face, or with
    // three, does not count as internal even when all of them are in `faces`.
    if (bounded.Size() == 2 && faces.Locate(bounded[1]) && faces.Locate(bounded[2])) return true;
  }
  return false;
}

// The face of `faces` first met whose borders hold `edge`, or null.
KyrFace* FaceBoundedBy(const KyrListPtrKyrFace& faces, KyrEdge* edge) {
  for (KyrFace* face : faces) {
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    if (face && borders.Locate(edge)) return face;
  }
  return nullptr;
}
}  // namespace

bool KyrGMLiveFilletUtilities::IsBonePointed(KyrBoneManifold* bone, KyrVertex*& vertex1,
                                             KyrVertex*& vertex2) {
  vertex1 = vertex2 = nullptr;
  if (!bone) return false;
  KyrListPtrKyrEdge tracks[2];
  GetBoneTracks(bone, tracks);
  return IsBonePointed(tracks, vertex1, vertex2);
}

// Intersects the vertices of the two tracks, in the order of the first track. Vertices A, B, C
// against C, D, A give A, then C; a single shared vertex fills `vertex1` alone, and a third is not
// looked for. An empty track shares nothing, so the result is false and both vertices are null.
bool KyrGMLiveFilletUtilities::IsBonePointed(const KyrListPtrKyrEdge tracks[2], KyrVertex*& vertex1,
                                             KyrVertex*& vertex2) {
  vertex1 = vertex2 = nullptr;
  const KyrListPtrKyrVertex first = VerticesOf(tracks[0]), second = VerticesOf(tracks[1]);
  for (KyrVertex* vertex : first) {
    if (!second.Locate(vertex)) continue;
    if (!vertex1) {
      vertex1 = vertex;
    } else {
      vertex2 = vertex;
      break;
    }
  }
  return vertex1 != nullptr;
}

// Adds the edge lengths of both tracks and takes the mean, since each track runs along one side of
// the bone: tracks of 10 and 12 give 22 / 2 = 11.
double KyrGMLiveFilletUtilities::ComputeLength(KyrBoneManifold* bone) {
  if (!bone) return 0.0;
  KyrListPtrKyrEdge tracks[2];
  GetBoneTracks(bone, tracks);
  double sum = 0.0;
  for (const KyrListPtrKyrEdge& track : tracks)
    for (KyrEdge* edge : track) {
      if (!edge) continue;
      double length = 0.0;
      KyrTopTools::CalcLength(GetSoftwareConfiguration(), edge, 1, length);
      sum += length;
    }
  // Below this level a lone track counts whole; from it on the sum is halved whatever the tracks
  // hold. A lone track of 10 thus gives 10 below the level and 5 from it on, so results depend on
  // the level in force.
  const bool halved =
      (tracks[0].Size() > 0 && tracks[1].Size() > 0) ||
      KyrSoftwareConfiguration::GetCurrentLevel() >= KyrOrxVersionLevel_GMTessform_Lozh_04;
  return halved ? sum / 2.0 : sum;
}

// Takes votes at the vertices where the two bones cross: 1 or 2 names the bone made last, 0 means
// that the topology does not tell. A null `restriction` lets every crossing vertex be examined;
// otherwise only those on its faces are.
int KyrGMLiveFilletUtilities::ComputeLastBoneDoneInStep(KyrSoftwareConfiguration*, KyrBody* body,
                                                        const KyrListPtrKyrFace& faces1,
                                                        const KyrListPtrKyrFace supports1[2],
                                                        const KyrListPtrKyrFace& faces2,
                                                        const KyrListPtrKyrFace supports2[2],
                                                        const KyrListPtrKyrFace* restriction) {
  KyrListPtrKyrFace crossed1, crossed2;
  for (KyrFace* face : faces2)
    if (face && (supports1[0].Locate(face) || supports1[1].Locate(face))) crossed1.Append(face);
  for (KyrFace* face : faces1)
    if (face && (supports2[0].Locate(face) || supports2[1].Locate(face))) crossed2.Append(face);
  // Each bone must have a face that supports the other one. If this holds in one direction only,
  // there is no mutual crossing to judge.
  if (crossed1.Size() == 0 || crossed2.Size() == 0) return 0;
  KyrListPtrKyrEdge contacts1[2], contacts2[2], crossing;
  for (int k = 0; k < 2; ++k) {
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces1, supports1[k], contacts1[k]);
    KyrGMTessformUtilities::GetCommonBoundingEdges(faces2, supports2[k], contacts2[k]);
  }
  // The crossing edges separate a face of bone 1 that supports bone 2 from a face of bone 2 that
  // supports bone 1.
  KyrGMTessformUtilities::GetCommonBoundingEdges(crossed2, crossed1, crossing);
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(crossing, vertices);
  if (restriction) {
    KyrListPtrKyrVertex allowed, kept;
    KyrGMTessformUtilities::GetVerticesFromFaces(*restriction, allowed);
    for (KyrVertex* vertex : vertices)
      if (allowed.Locate(vertex)) kept.Append(vertex);
    vertices = kept;
  }
  bool votes1 = false, votes2 = false;
  for (KyrVertex* vertex : vertices) {
    if (!vertex) continue;
    const KyrListPtrKyrEdge around = EdgesAround(vertex, body);
    // A vertex may vote only if a single crossing edge reaches it and, for each bone, two contact
    // edges of the same side do, so that this contact line runs on through the vertex. One edge
    // from each side, counts 1 and 1, is not enough.
    if (CountIn(around, crossing) != 1) continue;
    if (CountIn(around, contacts1[0]) != 2 && CountIn(around, contacts1[1]) != 2) continue;
    if (CountIn(around, contacts2[0]) != 2 && CountIn(around, contacts2[1]) != 2) continue;
    // An internal edge lies between two faces of the same bone. The bone that has one at this
    // vertex, while the other has none, gets the vote; when both or neither have one, the vertex
    // says nothing.
    const bool internal1 = HasInternalEdge(around, body, faces1);
    const bool internal2 = HasInternalEdge(around, body, faces2);
    if (!internal1 && internal2) votes2 = true;
    if (internal1 && !internal2) votes1 = true;
  }
  // Equal flags cover two cases: no vertex voted, or different vertices voted for different bones.
  // The number of votes plays no part: three for bone 1 and one for bone 2 still give 0.
  if (votes1 == votes2) return 0;
  return votes1 ? 1 : 2;
}

// Looks around `vertex` for the one edge that borders both face sets. The result is null when
// several edges qualify just as when none does, so callers must test it.
void KyrGMLiveFilletUtilities::RetrieveTBEInformations(KyrSoftwareConfiguration* configuration,
                                                       KyrBody* body, KyrVertex* vertex,
                                                       const KyrListPtrKyrFace& facesA,
                                                       const KyrListPtrKyrFace& facesB,
                                                       const KyrListPtrKyrEdge& edgesC,
                                                       KyrEdge*& edge) {
  edge = nullptr;
  KyrListPtrKyrEdge bordersA, bordersB, candidates;
  KyrGMTessformUtilities::GetBorders(facesA, bordersA, nullptr, 0, nullptr);
  KyrGMTessformUtilities::GetBorders(facesB, bordersB, nullptr, 0, nullptr);
  // Without a configuration the older rule applies and `edgesC` is ignored. The newer rule also
  // requires the edge to be in `edgesC`, which can leave a single candidate where the older one
  // found two.
  const bool newer = configuration && configuration->GetOrxLevel("") >=
                                          KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition;
  for (KyrEdge* around : EdgesAround(vertex, body)) {
    if (!bordersA.Locate(around) || !bordersB.Locate(around)) continue;
    if (newer && !edgesC.Locate(around)) continue;
    candidates.Append(around);
  }
  if (candidates.Size() == 1) edge = candidates[1];
}

void KyrGMLiveFilletUtilities::RetrieveTBEInformations(
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrVertex* vertex,
    const KyrListPtrKyrFace& facesA, const KyrListPtrKyrFace& facesB,
    const KyrListPtrKyrEdge& edgesC, KyrEdge*& edge, KyrFace*& faceA, KyrFace*& faceB) {
  RetrieveTBEInformations(configuration, body, vertex, facesA, facesB, edgesC, edge);
  // `faceA` and `faceB` keep the values the caller passed in when no edge is found; test `edge`
  // before reading them.
  if (!edge) return;
  faceA = FaceBoundedBy(facesA, edge);
  faceB = FaceBoundedBy(facesB, edge);
}

// Reads the vertex position from the edge's curve on the face, at the end that the vertex
// occupies. On failure `parameter` is not written.
long KyrGMLiveFilletUtilities::GetVertexPositionOnFace(KyrSoftwareConfiguration*, KyrVertex* vertex,
                                                       KyrEdge* edge, KyrFace* face,
                                                       KyrSurParam& parameter) {
  // The edge has a curve on the face only when it bounds it.
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(face, borders);
  KyrVqEdge* vq =
      edge && borders.Locate(edge) ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrCrvParam atStart, atEnd;
  KyrPCurve* pcurve =
      vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &atStart, &atEnd)
         : nullptr;
  KyrVertex *start = nullptr, *end = nullptr;
  if (edge) edge->GetVertices(&start, &end);
  // The null test on `vertex` must stay: a null vertex would otherwise match an edge end that is
  // null too.
  if (!pcurve || !vertex || (vertex != start && vertex != end)) return kFailure;
  // On a closed edge both ends are the same vertex, and the start parameter is the one used.
  parameter = pcurve->EvalParam(vertex == start ? atStart : atEnd);
  return 0;
}

// Compares the surface normal line at the middle of the face's 2D box with those at its four
// corners. The answer is 1 when they all meet on the positive side of the normals, -1 when they
// all meet on the other side, and 2 when the face cannot be judged or the corners disagree.
short KyrGMLiveFilletUtilities::EvaluateOrientation(KyrFace* face) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (!surface || !limits) return 2;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits->GetExtremities(lowU, lowV, highU, highV);
  auto normalLine = [&](double a, double b, KyrMathLine& line) {
    // `a` and `b` are fractions of the box: with U from 2 to 6, `a` = 0.5 gives U = 4. The point
    // is taken on the surface, so a corner may lie outside the face's own borders.
    const KyrSurParam at(lowU + a * (highU - lowU), lowV + b * (highV - lowV));
    KyrMathVector normal;
    // A zero normal has no direction to build a line from, so the whole evaluation ends with 2.
    if (!surface->EvalNormal(at, normal) || normal.Norm() == 0.0) return false;
    line = KyrMathLine(surface->EvalPoint(at), KyrMathDirection(normal));
    return true;
  };
  KyrMathLine centre;
  if (!normalLine(0.5, 0.5, centre)) return 2;
  const double corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  short answer = 0;
  for (const auto& corner : corners) {
    KyrMathLine line;
    if (!normalLine(corner[0], corner[1], line)) return 2;
    double alongCentre = 0.0, alongCorner = 0.0;
    int diagnostic = 0;
    centre.DistanceTo(line, alongCentre, alongCorner, diagnostic);
    // The platform's diagnostic is 0 for normal lines that cross: the regular case.
    if (diagnostic != 0) return 2;
    // Both distances must have the same sign: 5 and 5 count as 1, -5 and -5 as -1, while 5 and -5
    // end with 2. A distance of exactly zero counts as not positive.
    if ((alongCentre > 0.0) != (alongCorner > 0.0)) return 2;
    const short sign = alongCorner > 0.0 ? 1 : -1;
    if (answer == 0)
      answer = sign;
    else if (answer != sign)
      return 2;
  }
  return answer;
}
