// Continuity of edges and frontiers, and the sharp and smooth edges inside and around face
// sets, read from the sharpness the topology model computes.

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

namespace {
// OwnSharpness falls back on this angle when its caller passes none, and GetNbSharpVertices passes
// it for each pair of edges, so changing it shifts both results.
constexpr double kDefaultAngle = 0.0087266463;

using KyrGMTessformUtilitiesShared::BoundedFaces;
using KyrGMTessformUtilitiesShared::Invalid;

// The sharpness field the edge's own query gives between the two faces: the default angle
// without a caller's angle.
short OwnSharpness(KyrSoftwareConfiguration* configuration, KyrEdge* edge, KyrFace* first,
                   KyrFace* second, const double* angle) {
  // The cast gives null both for a missing implementation and for one that is not an edge. The 0
  // returned then counts as neither sharp nor smooth in Continuity.
  auto* vq = dynamic_cast<KyrVqEdge*>(KyrOrxTopologyImpl::GetImplementVqCell(edge));
  if (!vq) return 0;
  KyrTopData data(configuration);
  KyrTopSharpness record;
  // The seventh argument and the last one go together: 1 with the default angle, 0 with the
  // caller's. Changing one without the other would break that pairing.
  vq->GetGlobalSharpness(&data, first, second, record, nullptr, nullptr, angle ? 0 : 1, 0,
                         nullptr, angle ? *angle : kDefaultAngle);
  return record.sharpness;
}

// Takes no angle, unlike OwnSharpness, and asks TopologicalBasic instead of the edge's
// implementation. Methods without an angle parameter use this one, so their answers do not depend
// on a caller's angle.
short GlobalSharpness(KyrSoftwareConfiguration* configuration, KyrEdge* edge, KyrFace* first,
                      KyrFace* second) {
  KyrTopSharpness record;
  TopologicalBasic::GetGlobalSharpness(configuration, edge, first, second, record);
  return record.sharpness;
}

// The continuity of a run of evaluations: with `sharpFirst` the first sharp one answers 1,
// else 2 when one was smooth; without it the first smooth one answers 2, else 1 when one was
// sharp; 0 when neither.
class Continuity {
 public:
  explicit Continuity(bool sharpFirst) : sharpFirst_(sharpFirst) {}
  // Whether the answer is decided.
  bool Add(short sharpness) {
    // Values other than 1 and 2 change nothing. For the run 2, 0, 1 with sharpFirst, Add answers
    // false, false, true and Result gives 1; without sharpFirst the leading 2 already decides and
    // Result gives 2.
    if (sharpness == 1) sharp_ = true;
    if (sharpness == 2) smooth_ = true;
    return sharpFirst_ ? sharp_ : smooth_;
  }
  // Valid at any point of a run, including after an early stop or with no evaluation at all, where
  // it gives 0.
  short Result() const {
    if (sharpFirst_) return sharp_ ? 1 : smooth_ ? 2 : 0;
    return smooth_ ? 2 : sharp_ ? 1 : 0;
  }

 private:
  bool sharpFirst_;
  bool sharp_ = false;
  bool smooth_ = false;
};

// The edges of the set bounded by one of its faces and one outside, with sharpness `wanted`.
void Borders(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces,
             KyrBody& body, KyrListPtrKyrEdge& out, short wanted, bool insideFaces) {
  std::unordered_set<KyrFace*> set;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
    // insideFaces chooses what is tested against the body: here the faces, or further down each
    // edge. A face that fails is left out of the set, so its own edges are not walked.
    if (insideFaces && !(vq && vq->IsInside(&body, nullptr, 0))) continue;
    set.insert(face);
  }
  for (KyrFace* face : faces) {
    if (!face || set.count(face) == 0) continue;
    KyrListPtrKyrCell cells;
    // Dimension 1 asks for the edges of the face; the cast below drops a cell of another kind.
    KyrOrxTopologyImpl::GetImplementVqCell(face)->GetAllCells(cells, 1);
    for (KyrCell* cell : cells) {
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      if (!edge) continue;
      if (!insideFaces) {
        KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(edge);
        if (!(vq && vq->IsInside(&body, nullptr, 0))) continue;
      }
      for (KyrFace* other : BoundedFaces(edge, &body)) {
        // A neighbour that is also in the set makes the edge internal rather than a border, so it
        // is passed over.
        if (!other || set.count(other) != 0) continue;
        // The Locate test keeps an edge from entering twice when it is reached from several faces.
        // The list is not emptied first, so edges the caller already had stay in it.
        if (GlobalSharpness(configuration, edge, face, other) == wanted && out.Locate(edge) == 0)
          out.Append(edge);
      }
    }
  }
}

// The edges common to every pair of distinct faces of `faces` with sharpness `wanted`.
void InternalEdges(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& faces,
                   KyrListPtrKyrEdge& out, short wanted) {
  // Starts from an empty result, whereas Borders adds to what the caller passes.
  out.RemoveAll();
  // Starting j after i visits each unordered pair once: three faces give (1,2), (1,3) and (2,3).
  // The lists count from 1.
  for (int i = 1; i <= faces.Size(); ++i)
    for (int j = i + 1; j <= faces.Size(); ++j) {
      // A face listed twice would otherwise be compared with itself and all its edges taken as
      // common.
      if (!faces[i] || !faces[j] || faces[i] == faces[j]) continue;
      KyrListPtrKyrEdge common;
      KyrGMTessformUtilities::GetCommonEdges(*faces[i], *faces[j], common);
      for (KyrEdge* edge : common)
        if (GlobalSharpness(configuration, edge, faces[i], faces[j]) == wanted &&
            out.Locate(edge) == 0)
          out.Append(edge);
    }
}
}  // namespace

void KyrGMTessformUtilities::GetEdgeGlobalSharpness(KyrEdge* edge, KyrFace* first, KyrFace* second,
                                                    KyrTopSharpness& record, short* relative,
                                                    KyrShell* shell) const {
  if (!edge) KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  TopologicalBasic::GetGlobalSharpness(configuration_, edge, first, second, record, relative, shell);
}

// Continuity is defined here for an edge between exactly two faces of the body. A free edge with
// one face, or an edge where three meet, gives 0, the same answer as a null edge or body.
short KyrGMTessformUtilities::GetEdgeContinuity(KyrSoftwareConfiguration* configuration,
                                                KyrBody* body, KyrEdge* edge, const double* angle) {
  if (!edge || !body) return 0;
  const KyrListPtrKyrFace faces = BoundedFaces(edge, body);
  if (faces.Size() != 2 || !faces[1] || !faces[2]) return 0;
  return OwnSharpness(configuration, edge, faces[1], faces[2], angle);
}

// Folds the single-edge answers and stops as soon as one decides. An empty list gives 0, and edges
// that answer 0 do not affect the outcome.
short KyrGMTessformUtilities::GetEdgeContinuity(KyrSoftwareConfiguration* configuration,
                                                KyrBody* body, const KyrListPtrKyrEdge& edges,
                                                bool sharpFirst, const double* angle) {
  Continuity continuity(sharpFirst);
  for (KyrEdge* edge : edges)
    if (continuity.Add(GetEdgeContinuity(configuration, body, edge, angle)))
      return continuity.Result();
  return continuity.Result();
}

void KyrGMTessformUtilities::GetEdgesMatchingContinuity(KyrSoftwareConfiguration* configuration,
                                                        KyrBody* body, const KyrListPtrKyrEdge& edges,
                                                        short wanted, KyrListPtrKyrEdge& out,
                                                        const double* angle) {
  // The null test matters when wanted is 0: a null edge also evaluates to 0 and would be
  // collected. With 0 the result holds the edges that have no continuity, such as those without
  // two faces. Matches are added after whatever out already contains.
  for (KyrEdge* edge : edges)
    if (edge && GetEdgeContinuity(configuration, body, edge, angle) == wanted) out.Append(edge);
}

// Tries the common edges of each pair taken across the two lists. The return leaves all three
// loops at once, so no further edge is queried after the deciding one; lists with no common edge
// give 0.
short KyrGMTessformUtilities::GetFrontierContinuity(KyrSoftwareConfiguration* configuration,
                                                    const KyrListPtrKyrFace& first,
                                                    const KyrListPtrKyrFace& second,
                                                    bool sharpFirst, const double* angle) {
  Continuity continuity(sharpFirst);
  for (KyrFace* a : first)
    for (KyrFace* b : second) {
      if (!a || !b) continue;
      KyrListPtrKyrEdge common;
      GetCommonEdges(*a, *b, common);
      for (KyrEdge* edge : common)
        if (continuity.Add(OwnSharpness(configuration, edge, a, b, angle)))
          return continuity.Result();
    }
  return continuity.Result();
}

void KyrGMTessformUtilities::GetInternalSharpEdges(const KyrListPtrKyrFace& faces,
                                                   KyrListPtrKyrEdge& out) const {
  InternalEdges(configuration_, faces, out, 1);
}

void KyrGMTessformUtilities::GetInternalSmoothEdges(const KyrListPtrKyrFace& faces,
                                                    KyrListPtrKyrEdge& out,
                                                    KyrSoftwareConfiguration* configuration) {
  InternalEdges(configuration, faces, out, 2);
}

void KyrGMTessformUtilities::GetSharpBorders(const KyrListPtrKyrFace& faces, KyrBody& body,
                                             KyrListPtrKyrEdge& out) const {
  // The sharp variant tests the faces against the body, while the smooth one below tests the
  // edges, so the two can start from different faces for the same input.
  Borders(configuration_, faces, body, out, 1, true);
}

void KyrGMTessformUtilities::GetSmoothBorders(const KyrListPtrKyrFace& faces, KyrBody& body,
                                              KyrListPtrKyrEdge& out) const {
  Borders(configuration_, faces, body, out, 2, false);
}

void KyrGMTessformUtilities::GetSmoothAdjacentFaces(KyrSoftwareConfiguration* configuration,
                                                    const KyrListPtrKyrFace& faces, KyrBody& body,
                                                    KyrListPtrKyrFace& out, const double* angle,
                                                    const KyrListPtrKyrFace* allowed) {
  KyrListPtrKyrEdge borders;
  GetBorders(faces, borders, nullptr, 0, nullptr);
  for (KyrEdge* edge : borders) {
    if (!edge) continue;
    const KyrListPtrKyrFace pair = BoundedFaces(edge, &body);
    // Without exactly two faces there is no single face across the edge to propose.
    if (pair.Size() != 2) continue;
    KyrFace* inside = nullptr;
    KyrFace* outside = nullptr;
    // The order of the pair says nothing about which face belongs to the set, so both positions
    // are tried. An edge with neither face in the set is ignored.
    if (faces.Locate(pair[1]) != 0) {
      inside = pair[1];
      outside = pair[2];
    } else if (faces.Locate(pair[2]) != 0) {
      inside = pair[2];
      outside = pair[1];
    } else {
      continue;
    }
    // A null allowed list means no restriction.
    if (allowed && allowed->Locate(outside) == 0) continue;
    // Tested before the sharpness so that a face already accepted costs no second query. A face
    // refused across one edge can still be accepted across another.
    if (out.Locate(outside) != 0) continue;
    if (OwnSharpness(configuration, edge, inside, outside, angle) == 2) out.Append(outside);
  }
}

void KyrGMTessformUtilities::GetConnectedFacesProvidedSharpness(const KyrListPtrKyrFace& faces,
                                                                const KyrListPtrKyrFace& candidates,
                                                                short sharpness,
                                                                KyrListPtrKyrFace& out) const {
  for (KyrFace* candidate : candidates) {
    if (!candidate) Invalid(__LINE__);
    // One common edge of the requested sharpness with one face of the set is enough; the two
    // breaks then end the search, so a candidate is appended at most once per appearance in
    // candidates.
    bool connected = false;
    for (KyrFace* face : faces) {
      if (!face) Invalid(__LINE__);
      KyrListPtrKyrEdge common;
      GetCommonEdges(*face, *candidate, common);
      for (KyrEdge* edge : common) {
        if (!edge) Invalid(__LINE__);
        if (GlobalSharpness(configuration_, edge, face, candidate) == sharpness) {
          connected = true;
          break;
        }
      }
      if (connected) break;
    }
    if (connected) out.Append(candidate);
  }
}

int KyrGMTessformUtilities::GetNbSharpVertices(KyrFace* face) {
  if (!face) Invalid(__LINE__);
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vq ? vq->GetDomains() : nullptr;
  if (!domains || domains->Size() == 0) return 0;
  KyrVqDomain* domain = nullptr;
  short location = 0;
  // Only the first domain is read, so vertices on further loops of the face are not counted.
  domains->Access(0, domain, location);
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop) return 0;
  KyrListPtrKyrCell cells;
  loop->GetAllCells(cells, 1);
  KyrListPtrKyrEdge edges;
  // A cell that is not an edge goes in as null, keeping its place in the sequence. The pairs on
  // both sides of it are then skipped, instead of joining two edges that do not follow each other.
  for (KyrCell* cell : cells) edges.Append(dynamic_cast<KyrEdge*>(cell));
  if (edges.Size() == 0) return 0;
  // Repeating the first edge at the end closes the loop. Four edges make a list of five, and i
  // runs from 1 to 4, the last pair being the fourth edge with the first.
  edges.Append(edges[1]);
  int sharp = 0;
  for (int i = 1; i < edges.Size(); ++i) {
    KyrEdge* a = edges[i];
    KyrEdge* b = edges[i + 1];
    if (!a || !b) continue;
    KyrListPtrKyrVertex common;
    GetCommonVertices(*a, *b, common);
    auto* vertex = common.Size() > 0
                       ? dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(common[1]))
                       : nullptr;
    if (!vertex) continue;
    short continuity = 0;
    vertex->EvalSharpness(a, b, continuity, nullptr, nullptr, nullptr, kDefaultAngle, 0);
    // Just the value 1 counts as sharp; a vertex whose evaluation leaves 0 adds nothing.
    if (continuity == 1) ++sharp;
  }
  return sharp;
}

// The border of the set walked face by face, each face's walk ending at the first edge after
// its first that starts another loop; the sides are the runs PropagateEdgeOnFaces gives.
void KyrGMTessformUtilities::GetSmoothSides(const KyrListPtrKyrFace& faces, KyrBody& body,
                                            KyrListPtrListPOfKyrEdge& sides) const {
  for (int i = 1; i <= sides.Size(); ++i) {
    delete sides[i];
    sides[i] = nullptr;
  }
  // The previous sides are already deleted at this point, so pointers a caller kept to them are
  // invalid even when nothing new is computed.
  if (faces.Size() == 0 || !body.GetFactory()) return;
  KyrListPtrKyrEdge borders;
  GetBorders(faces, borders, nullptr, 1, nullptr);
  // Nulls must go before the loop, which dereferences each edge.
  borders.RemoveNulls();
  borders.RemoveDuplicates();
  KyrListPtrKyrEdge covered;
  for (KyrEdge* edge : borders) {
    // An edge that belongs to an earlier run does not start another. With borders e1 to e4, if the
    // run from e1 gives e1 and e2, the next side starts at e3.
    if (covered.Locate(edge) != 0) continue;
    // Each side is allocated here and handed over through the list; the caller has to delete it,
    // as IsThreeSidedFace does.
    auto* side = new KyrListPtrKyrEdge;
    PropagateEdgeOnFaces(configuration_, *edge, faces, body, *side);
    covered.Append(*side);
    sides.Append(side);
  }
}

bool KyrGMTessformUtilities::IsThreeSidedFace(KyrFace* face, KyrBody* body,
                                              KyrListPtrKyrEdge* const sides[3]) const {
  // The output lists are optional, and they are used only when all three are given. The returned
  // answer does not depend on them.
  const bool wanted = sides && sides[0] && sides[1] && sides[2];
  // Cleared before any test, so a false answer leaves them empty rather than holding edges from an
  // earlier call.
  if (wanted)
    for (int i = 0; i < 3; ++i) sides[i]->RemoveAll();
  if (!face || !body) return false;
  KyrListPtrKyrFace one;
  one.Append(face);
  KyrListPtrListPOfKyrEdge found;
  GetSmoothSides(one, *body, found);
  const bool three = found.Size() == 3;
  if (three && wanted)
    for (int i = 0; i < 3; ++i) {
      // The found sides count from 1 and the caller's array from 0, hence the shift.
      sides[i]->Append(*found[i + 1]);
      sides[i]->RemoveDuplicates();
    }
  // The lists from GetSmoothSides are owned here and are freed whether or not there were three.
  for (KyrListPtrKyrEdge* list : found) delete list;
  return three;
}

// The faces across the border of the set whose record against the set's face matches
// `reference`: by sharpness (mode 1) or by convexity (mode 2); border edges visited from the
// last to the first.
void KyrGMTessformUtilities::GetConnectedFacesProvidedContinuityOrConvexity(
    const KyrListPtrKyrFace& faces, KyrBody& body, const KyrTopSharpness& reference,
    KyrListPtrKyrFace& out, int mode) const {
  KyrListPtrKyrEdge borders;
  KyrListPtrKyrFace borderFaces;
  // borderFaces runs parallel to borders: entry i is the face of the set that edge i borders,
  // which the loop below relies on.
  GetBorders(faces, borders, nullptr, 0, &borderFaces);
  // The shell that owns the first face orients the records: without it a face turned against
  // its surface in the shell (the wall of a hole) reads convex edges as concave.
  KyrShell* shell = nullptr;
  KyrVqDomain* vqShell = nullptr;
  if (faces.Size() > 0) {
    KyrListPtrKyrDomain shells;
    body.GetAllDomains(2, 3, shells);
    for (KyrDomain* domain : shells) {
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      // The first face alone chooses the shell. Faces of the set held by another shell are dealt
      // with pair by pair below.
      if (faces[1] && vq && vq->Owns(faces[1])) {
        shell = dynamic_cast<KyrShell*>(domain);
        vqShell = shell ? vq : nullptr;
        break;
      }
    }
    if (!shell && shells.Size() > 0) KyrOrxnull("KyrGMTessformUtilities", __LINE__);
  }
  // The direction fixes the order of the faces in out: with three borders, the neighbour across
  // the third is tried first.
  for (int i = borders.Size(); i >= 1; --i) {
    KyrEdge* edge = borders[i];
    KyrFace* face = borderFaces[i];
    if (!edge || !face) continue;
    KyrFace* neighbour = nullptr;
    try {
      GetAdjacentFace(*face, *edge, body, neighbour);
    } catch (KyrError& error) {
      // A not-yet-built error must reach the caller. Others are flushed and count as no neighbour,
      // so one failing edge does not end the search.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      neighbour = nullptr;
    }
    // A face already in out is not evaluated again, and that includes faces the caller put there
    // beforehand.
    if (!neighbour || out.Locate(neighbour) != 0) continue;
    KyrTopSharpness record;
    try {
      // A pair the shell does not hold both faces of is read without it, as the faces lie.
      const bool inShell = vqShell && vqShell->Owns(neighbour) && vqShell->Owns(face);
      // The neighbour is passed first and the set's face second; the shell goes along only if it
      // owns both.
      TopologicalBasic::GetGlobalSharpness(configuration_, edge, neighbour, face, record, nullptr,
                                           inShell ? shell : nullptr);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      continue;
    }
    if (mode == 1) {
      if (record.sharpness == reference.sharpness) out.Append(neighbour);
    } else if (mode == 2) {
      if (record.convexity == reference.convexity) out.Append(neighbour);
    } else {
      KyrOrxnull("KyrGMTessformUtilities", __LINE__);
      out.Append(neighbour);
    }
  }
}

void KyrGMTessformUtilities::GetConnectedFacesProvidedSharpness(const KyrListPtrKyrFace& faces,
                                                                KyrBody& body, short sharpness,
                                                                KyrListPtrKyrFace& out) const {
  // Only the field that mode 1 compares needs a value.
  KyrTopSharpness reference;
  reference.sharpness = sharpness;
  GetConnectedFacesProvidedContinuityOrConvexity(faces, body, reference, out, 1);
}

void KyrGMTessformUtilities::GetConnectedFacesProvidedConvexity(const KyrListPtrKyrFace& faces,
                                                                KyrBody& body, short convexity,
                                                                KyrListPtrKyrFace& out) const {
  KyrTopSharpness reference;
  // Mode 2 compares convexity alone, so the sharpness of the reference plays no part.
  reference.convexity = convexity;
  GetConnectedFacesProvidedContinuityOrConvexity(faces, body, reference, out, 2);
}

void KyrGMTessformUtilities::GetAllConnectedFacesProvidedSharpness(KyrFace* face, KyrBody& body,
                                                                   short sharpness,
                                                                   KyrListPtrKyrFace& out) const {
  if (!face) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  body.GetAllCells(cells, 2);
  // The number of faces in the body, which bounds the walk below.
  const int total = cells.Size();
  out.Append(face);
  KyrListPtrKyrFace one;
  one.Append(face);
  // Writing straight into out works because the start face is already there and so cannot be added
  // again as its own neighbour's neighbour.
  GetConnectedFacesProvidedSharpness(one, body, sharpness, out);
  // out serves as both result and queue, growing while it is walked; it should be empty on entry
  // so that entry 1 is the start face. For a smooth strip A, B, C, D, out begins as A, B; i = 2
  // adds C, i = 3 adds D, and i = 4 equals total, so the walk stops with all faces found.
  for (int i = 2; i <= out.Size() && i != total; ++i) {
    KyrListPtrKyrFace seed, found;
    seed.Append(out[i]);
    GetConnectedFacesProvidedSharpness(seed, body, sharpness, found);
    for (KyrFace* other : found)
      if (out.Locate(other) == 0) out.Append(other);
  }
}
