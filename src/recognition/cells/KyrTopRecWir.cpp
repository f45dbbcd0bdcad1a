/*
 * Keeps the edges of one border wire and answers questions about them. Order turns the given list
 * into a chain by walking from vertex to vertex and sets the flag that IsClosed, UpdateConvexity
 * and the angle methods look at, so it has to run before them. The convexity kind, the vertex list
 * and the angle results are worked out at the first request and then kept in members. List
 * positions count from 1, and Order changes which edge stands at a position but not which edges
 * there are. Edges, vertices and skins are held as plain pointers and are not deleted here.
 */
#include "KyrTopRecWir.h"

#include <cmath>
#include <vector>

#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecUtilities.h"
#include "KyrTopRecVtx.h"

KYR_DEFINE_POOL(KyrTopRecWir, kyrorxPoolTEMP, 8)

namespace {
// The class of an edge for the rotation of an ordered wire: free border, smooth, convex,
// concave (0 for none of them).
int EdgeClass(KyrTopRecEdg* edge) {
  // The first test that answers yes decides, so the order of these lines matters for an edge that
  // would pass two of them.
  if (edge->IsFreeBorder()) return 1;
  if (edge->IsSmooth()) return 2;
  if (edge->IsConvex()) return 3;
  if (edge->IsConcave()) return 4;
  return 0;
}
}  // namespace

KyrTopRecWir::KyrTopRecWir(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecEdg>& edges)
    : KyrTopRecObj(container, 4), edges_(edges), nbEdges_(edges.Size()) {
  if (nbEdges_ == 0) KyrOrxnull(__FILE__, __LINE__);
}

// Orders the edges into one chain from the first edge, walking through the vertex at which the
// chain stands; a branching or a gap fails. The chain is then rotated to begin at the first
// change of edge class.
void KyrTopRecWir::Order(bool& failed, int mode) {
  if (nbEdges_ == 0) RaiseInvalidInput();
  // A wire ordered with mode 0 also serves a later call with mode 1, but one ordered with mode 1
  // is walked again for mode 0. A failed walk leaves edges_ and ordered_ untouched, so a wire not
  // ordered yet is tried anew at the next call.
  if (ordered_ && mode >= orderMode_) {
    failed = IsRejected();
    return;
  }
  failed = false;
  const int n = nbEdges_;
  // Slot 0 stays unused in the three arrays, which lets `find` answer 0 for "no such edge".
  std::vector<KyrTopRecEdg*> e(static_cast<size_t>(n + 1), nullptr);
  std::vector<KyrTopRecVtx*> s(static_cast<size_t>(n + 1), nullptr), t(static_cast<size_t>(n + 1), nullptr);
  for (int i = 1; i <= n; ++i) {
    e[static_cast<size_t>(i)] = edges_[i];
    s[static_cast<size_t>(i)] = edges_[i] ? edges_[i]->GetStartVertex() : nullptr;
    t[static_cast<size_t>(i)] = edges_[i] ? edges_[i]->GetEndVertex() : nullptr;
  }
  const auto find = [&](const std::vector<KyrTopRecVtx*>& list, KyrTopRecVtx* v) {
    for (int i = 1; i <= n; ++i)
      if (v && list[static_cast<size_t>(i)] == v) return i;
    return 0;
  };
  // Taking an edge clears the end it is left by, while the end it was entered by stays listed.
  // With edges running 1-2, 3-2 and 3-1 between vertices, c starts at 2. Edge 2 is found by its
  // end and c becomes 3; edge 3 is found by its start and c becomes 1. The last round finds 1 as
  // the start of edge 1, which was never cleared, so the chain is closed.
  KyrListPtrOf<KyrTopRecEdg> chain;
  chain.Append(e[1]);
  KyrTopRecVtx* c = t[1];
  e[1] = nullptr;
  t[1] = nullptr;
  int closed = 0;
  bool bad = false;
  for (int i = 1; i <= n && !bad; ++i) {
    const int a = find(s, c), b = find(t, c);
    // A vertex found in both lists is a branching, and one found in neither before the last round
    // is a gap. In the last round finding nothing is allowed and means an open chain.
    if ((a && b) || (!a && !b && i < n)) {
      bad = true;
      break;
    }
    if (i == n) {
      closed = (a + b) != 0 ? 1 : 0;
      break;
    }
    const int at = a + b;
    KyrTopRecEdg* next = e[static_cast<size_t>(at)];
    // An empty slot belongs to an edge already walked: the chain has come back to one of its
    // vertices with edges still left over.
    if (!next) {
      if (mode == 0) NoteFailure();
      bad = true;
      break;
    }
    e[static_cast<size_t>(at)] = nullptr;
    chain.Append(next);
    if (a) {
      c = t[static_cast<size_t>(at)];
      t[static_cast<size_t>(at)] = nullptr;
    } else {
      c = s[static_cast<size_t>(at)];
      s[static_cast<size_t>(at)] = nullptr;
    }
    if (!c) {
      if (mode > 0 || GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_NullVertexFailure) {
        bad = true;
        break;
      }
      KyrOrxnull(__FILE__, __LINE__);
    }
  }
  if (bad) {
    SetRejected();
    failed = true;
    return;
  }
  // Rotation to the first change of class.
  const int first = EdgeClass(chain[1]);
  // With the classes 3, 3, 4, 4 `start` becomes 3 and the edges are taken in the order 3, 4, 1, 2.
  // When all edges share one class `start` stays 0 and the chain is kept as walked.
  int start = 0;
  for (int i = 2; i <= n && !start; ++i)
    if (EdgeClass(chain[i]) != first) start = i;
  if (start) {
    KyrListPtrOf<KyrTopRecEdg> rotated;
    for (int k = 0; k < n; ++k) rotated.Append(chain[(start - 1 + k) % n + 1]);
    chain = rotated;
  }
  edges_ = chain;
  closed_ = closed;
  ordered_ = true;
  orderMode_ = mode;
}

bool KyrTopRecWir::IsClosed() const {
  if (!ordered_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  return closed_ == 1;
}

void KyrTopRecWir::ComputeConvexity() {
  if (convexityKind_ != 0) return;
  int free = 0, smooth = 0, convex = 0, concave = 0, unknown = 0;
  for (KyrTopRecEdg* edge : edges_) {
    if (!edge) continue;
    if (edge->IsFreeBorder())
      ++free;
    else if (edge->IsSmooth())
      ++smooth;
    else if (edge->IsConvex())
      ++convex;
    else if (edge->IsConcave())
      ++concave;
    else if (edge->HasUnknownConvexity())
      ++unknown;
    else
      RaiseBadTopology();
  }
  // The uniform kinds are tested before the mixed ones, and one unknown edge outweighs all others.
  // Of four edges, two convex and two concave give 3, three convex and one smooth give 5, and two
  // concave, one convex and one smooth give 7.
  const int n = nbEdges_;
  if (unknown)
    convexityKind_ = 66;
  else if (free == n)
    convexityKind_ = 4;
  else if (smooth == n)
    convexityKind_ = 2;
  else if (convex == n)
    convexityKind_ = 1;
  else if (concave == n)
    convexityKind_ = -1;
  else if (convex + concave == n)
    convexityKind_ = 3;
  else if (concave)
    convexityKind_ = convex ? 7 : 6;
  else
    convexityKind_ = 5;
}

void KyrTopRecWir::UpdateConvexity() {
  if (!ordered_) RaiseBadTopology();
  ComputeConvexity();
}

int KyrTopRecWir::GetConvexityKind() {
  if (convexityKind_ == 0) ComputeConvexity();
  return convexityKind_;
}

KyrTopRecEdg* KyrTopRecWir::GetEdge(int i) const {
  if (i < 1 || i > nbEdges_) RaiseBadTopology();
  return edges_[i];
}

void KyrTopRecWir::CollectVertices() {
  for (KyrTopRecEdg* edge : edges_) {
    if (!edge) continue;
    for (KyrTopRecVtx* v : {edge->GetStartVertex(), edge->GetEndVertex()})
      if (v && vertices_.Locate(v) == 0) vertices_.Append(v);
  }
}

bool KyrTopRecWir::ContainsVertex(KyrTopRecVtx* vertex) {
  if (vertices_.Size() == 0) CollectVertices();
  return vertices_.Locate(vertex) > 0;
}

bool KyrTopRecWir::HasSameEdges(const KyrListPtrOf<KyrTopRecEdg>& edges) const {
  // With equal counts, looking one way is enough as long as `edges` holds no edge twice. The order
  // of the edges plays no part.
  if (edges.Size() != nbEdges_) return false;
  for (KyrTopRecEdg* edge : edges)
    if (edges_.Locate(edge) == 0) return false;
  return true;
}

bool KyrTopRecWir::IsSameWire(KyrTopRecWir* other) const {
  return other && HasSameEdges(other->edges_);
}

void KyrTopRecWir::GetEdgesOfFace(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecEdg>& edges) const {
  for (KyrTopRecEdg* edge : edges_) {
    if (!edge) continue;
    const int count = edge->GetNbFaces();
    if (count != 1 && count != 2) RaiseBadTopology();
    const bool bounds = edge->GetFace(1) == face || (count == 2 && edge->GetFace(2) == face);
    if (bounds && edges.Locate(edge) == 0) edges.Append(edge);
  }
}

void KyrTopRecWir::GetConvexityWithFace(KyrTopRecFac* face, short& sign) const {
  KyrListPtrOf<KyrTopRecEdg> edges;
  GetEdgesOfFace(face, edges);
  sign = 0;
  // Without this return both flags would still be true for an empty list and the answer would be
  // +1.
  if (edges.Size() == 0) return;
  bool allConvex = true, allConcave = true;
  for (KyrTopRecEdg* edge : edges) {
    allConvex = allConvex && edge->IsConvex();
    allConcave = allConcave && edge->IsConcave();
  }
  sign = allConvex ? 1 : allConcave ? -1 : 0;
}

bool KyrTopRecWir::BordersFace(KyrTopRecFac* face) const {
  for (KyrTopRecEdg* edge : edges_)
    if (edge && edge->IsBoundedBy(face)) return true;
  return false;
}

bool KyrTopRecWir::TouchesFace(KyrTopRecFac* face) {
  if (vertices_.Size() == 0) CollectVertices();
  for (KyrTopRecVtx* vertex : vertices_) {
    // HasFace looks in a list that Complete fills, so an incomplete vertex has to be completed
    // before it is asked.
    if (!vertex->IsComplete()) vertex->Complete();
    if (vertex->HasFace(face)) return true;
  }
  return false;
}

bool KyrTopRecWir::IsConstantAngle(double& angle) {
  if (!ordered_) {
    NoteFailure();
    constantAngle_ = 0;
  }
  // The flag is -1 until computed, then 0 or 1, and later calls return the stored answer.
  if (constantAngle_ < 0) {
    constantAngle_ = 1;
    constantValue_ = -99.0;
    if (nbEdges_ > 0 && edges_[1]) {
      for (KyrTopRecEdg* edge : edges_)
        if (!edge || !edge->IsConstantAngle()) constantAngle_ = 0;
      // A null edge has already set the flag to 0, so the loop below may dereference them all.
      // Angles are compared with the first edge's and not with one another, so two later edges may
      // differ by up to twice the tolerance.
      if (constantAngle_ == 1) {
        constantValue_ = edges_[1]->GetConstantAngle();
        for (KyrTopRecEdg* edge : edges_)
          if (std::fabs(edge->GetConstantAngle() - constantValue_) > GetAngularTol())
            constantAngle_ = 0;
      }
    }
  }
  angle = constantValue_;
  return constantAngle_ == 1;
}

void KyrTopRecWir::ComputeAngleRange() {
  if (!ordered_) NoteFailure();
  // The start values 99 and -99 mark a range not computed yet, so a second direct call raises.
  // GetMinAngle and GetMaxAngle test for these values first.
  if (std::fabs(minAngle_) < 90.0) RaiseInvalidInput();
  minAngle_ = 99.0;
  maxAngle_ = -99.0;
  for (KyrTopRecEdg* edge : edges_) {
    if (!edge) {
      NoteFailure();
      continue;
    }
    minAngle_ = std::min(minAngle_, edge->GetMinAngle());
    maxAngle_ = std::max(maxAngle_, edge->GetMaxAngle());
  }
}

double KyrTopRecWir::GetMinAngle() {
  if (std::fabs(minAngle_) > 90.0) ComputeAngleRange();
  return minAngle_;
}

double KyrTopRecWir::GetMaxAngle() {
  if (std::fabs(maxAngle_) > 90.0) ComputeAngleRange();
  return maxAngle_;
}

void KyrTopRecWir::AddSkin(KyrTopRecSki* skin) {
  if (skin && skins_.Locate(skin) == 0) skins_.Append(skin);
}

KyrTopRecSki* KyrTopRecWir::FindParallelSkin(KyrTopRecSki* skin) {
  if (!skin || skins_.Locate(skin) == 0) RaiseInvalidInput();
  if (skins_.Size() == 1) return nullptr;
  KyrMathVector direction;
  skin->GetDirection(direction);
  KyrTopRecSki* found = nullptr;
  for (KyrTopRecSki* other : skins_) {
    if (other == skin || other->IsAbandoned() || other->IsDecoration() || other->GetTypeCode() == 4)
      continue;
    if (!other->HasDirection()) continue;
    KyrMathVector otherDirection;
    other->GetDirection(otherDirection);
    if (!KyrTopRecUtilities::AreParallel(direction, otherDirection, GetAngularTol())) continue;
    // Skins dropped by the tests above do not count here, so the error means two usable skins
    // parallel to `skin`.
    if (found) RaiseBadTopology();
    found = other;
  }
  return found;
}

void KyrTopRecWir::Dump() {
  dumpFlag_ = GetDumpLevel();
  if (!dumpFlag_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump KyrTopRecWir --------------"
      << "\n  _NbEdg      : " << nbEdges_;
  for (int i = 1; i <= edges_.Size(); ++i) {
    if (edges_[i])
      edges_[i]->DumpTag();
    else
      out << "\n  ************* Fatal : _EdgList[" << i << "] = NULL";
  }
  out << "\n  _Ordered   : " << (ordered_ ? "TRUE" : "FALSE")
      << "\n  _Closed    : " << (closed_ != 0 ? "TRUE" : "FALSE")
      << "\n  _GlobalCvxy  = " << convexityKind_;
}
