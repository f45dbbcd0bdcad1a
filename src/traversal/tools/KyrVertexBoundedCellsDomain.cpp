/*
 * Sorts collected cells into edge, face and bounding lists, then orders them according to the
 * domain's low dimension. A wire needs only the direction of its first edge. A shell is walked:
 * uses of edges by faces become coedges, a start and an end are chosen by how they pass the
 * vertex, and the walk alternately crosses a face and an edge until it meets the end. The domain
 * and vertex must be set before Compute, which otherwise answers 0. Both paths share ok_, which is
 * cleared here but never set back to 1.
 */
#include "KyrVertexBoundedCellsDomain.h"

#include <memory>

#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"

KyrVertexBoundedCellsDomain::KyrVertexBoundedCellsDomain(KyrBody* body) : body_(body) {}

void KyrVertexBoundedCellsDomain::SetDomain(KyrDomain* domain) {
  domain_ = domain;
  vqDomain_ = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  dimension_ = vqDomain_ ? vqDomain_->GetLowDimension() : -1;
}

void KyrVertexBoundedCellsDomain::AddCell(KyrCell* cell) {
  if (!cell) return;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // Only a cell known to have dimension 1 becomes an edge; a cell without an implementation lands
  // in the face list.
  KyrListPtrKyrCell& list = (vq && vq->GetDimension() == 1) ? edges_ : faces_;
  if (!list.Locate(cell)) list.Append(cell);
}

void KyrVertexBoundedCellsDomain::AddBoundingCell(KyrCell* cell) {
  if (cell && !boundingCells_.Locate(cell)) boundingCells_.Append(cell);
}

unsigned char KyrVertexBoundedCellsDomain::Compute() {
  // Only the result is emptied. The input lists and a cleared ok_ carry over to the next call on
  // the same record.
  result_.RemoveAll();
  if (!vqDomain_ || !vertex_) return 0;
  if (dimension_ == 1) return ComputeWire();
  if (dimension_ == 2) return ComputeShell();
  return 0;
}

short KyrVertexBoundedCellsDomain::VertexSideOn(KyrCell* edge) const {
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vq) return 0;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  vq->GetVertices(&start, &end);
  // On a closed edge, where the vertex is both ends, the start test wins and the answer is 1.
  if (start && static_cast<KyrCell*>(start) == vertex_) return 1;
  if (end && static_cast<KyrCell*>(end) == vertex_) return -1;
  return 0;
}

unsigned char KyrVertexBoundedCellsDomain::ComputeWire() {
  // The result still receives the edges in insertion order, so the return value, not the result's
  // size, tells whether they are ordered.
  if (edges_.Size() > 2) {
    ok_ = 0;
    result_.Append(edges_);
    return 0;
  }
  if (edges_.Size() == 0) return 0;
  // The uses of the first edge in the wire: one use answers its orientation, several 2.
  short orientation = 2;
  const int uses = vqDomain_->Owns(edges_[1], &orientation) ? (orientation == 2 ? 2 : 1) : 0;
  if (edges_.Size() == 2 && uses == 1) {
    // Example: the vertex starts the first edge (side 1) and the wire uses it forwards (1), so the
    // wire leaves by it and the result is edges_[2], edges_[1]. With side 1 and orientation -1 the
    // wire arrives by it and the insertion order stands.
    const short side = VertexSideOn(edges_[1]);
    // The wire leaves the vertex along the first edge: the second edge comes first.
    if ((side == 1 && orientation == 1) || (side == -1 && orientation == -1)) {
      result_.Append(edges_[2]);
      result_.Append(edges_[1]);
      return 1;
    }
  }
  result_.Append(edges_);
  return uses == 1 ? ok_ : 0;
}

std::vector<KyrVertexBoundedCellsDomain::Coedge> KyrVertexBoundedCellsDomain::CoedgesInShell(
    KyrCell* edge) {
  std::vector<Coedge> coedges;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(edge);
  if (!vq) return coedges;
  std::unique_ptr<KyrBoundedCellsIterator> faces(vq->CreateBoundedCellsIterator(body_));
  if (!faces) return coedges;
  short side = 0;
  while (KyrCell* face = faces->Next(&side, nullptr)) {
    // Repeated faces are not merged: a face given once for each side of the edge yields two
    // coedges that differ only in side.
    if (vqDomain_->Owns(face)) coedges.push_back({edge, face, side});
  }
  return coedges;
}

bool KyrVertexBoundedCellsDomain::IdentifyStartAndEndSubdEdge(const Coedge& first,
                                                              const Coedge& second, Coedge& start,
                                                              Coedge& end) {
  // A coedge leaves the vertex when, in the shell's sense (its side on the face times the
  // face's orientation in the shell), it starts there.
  auto leaves = [&](const Coedge& coedge) {
    short faceOrientation = 2;
    vqDomain_->Owns(coedge.face, &faceOrientation);
    const short side = VertexSideOn(coedge.edge);
    // Example: side -1 on a face held with orientation -1 gives 1, so the edge runs forwards and
    // leaves the vertex if it starts there. A product other than 1 counts as backwards.
    const bool forwards = coedge.side * faceOrientation == 1;
    return (forwards && side == 1) || (!forwards && side == -1);
  };
  if (leaves(first)) {
    start = first;
    end = second;
    return true;
  }
  if (leaves(second)) {
    start = second;
    end = first;
    return true;
  }
  KyrOrxOutput::GetOut() << "KyrVertexBoundedCellsDomain::IdentifyStartAndEndSubdEdge failed "
                         << "\n";
  return false;
}

unsigned char KyrVertexBoundedCellsDomain::ComputeShell() {
  Coedge start, end;
  KyrCell* startBound = nullptr;
  KyrCell* endBound = nullptr;
  // Without bounding cells the fan closes on itself, so the two uses of one edge serve as both
  // start and end of the walk.
  if (boundingCells_.Size() == 0) {
    if (edges_.Size() == 0) return 0;
    const std::vector<Coedge> uses = CoedgesInShell(edges_[1]);
    if (uses.size() > 2) ok_ = 0;
    if (uses.size() != 2 || !IdentifyStartAndEndSubdEdge(uses[0], uses[1], start, end)) return 0;
  } else if (boundingCells_.Size() == 2) {
    const std::vector<Coedge> first = CoedgesInShell(boundingCells_[1]);
    const std::vector<Coedge> second = CoedgesInShell(boundingCells_[2]);
    if (first.size() > 1 || second.size() > 1) ok_ = 0;
    if (first.size() != 1 || second.size() != 1 ||
        !IdentifyStartAndEndSubdEdge(first[0], second[0], start, end))
      return 0;
    // Taken from the identified coedges, as start may be the second bounding cell.
    startBound = start.edge;
    endBound = end.edge;
  } else {
    ok_ = 0;
    return 0;
  }

  // The edges at the vertex, each once, in the order the vertex gives them.
  KyrListPtrKyrCell vertexEdges;
  if (KyrVqCell* vertex = KyrOrxTopologyImpl::GetImplementVqCell(vertex_)) {
    std::unique_ptr<KyrBoundedCellsIterator> edges(vertex->CreateBoundedCellsIterator(body_));
    if (edges)
      while (KyrCell* edge = edges->Next(nullptr, nullptr))
        if (!vertexEdges.Locate(edge)) vertexEdges.Append(edge);
  }

  KyrListPtrKyrCell visited;
  Coedge current = start;
  bool reached = false;
  // Each step uses up one face, so the face count bounds a walk that never meets the end. Example:
  // three faces closing round the vertex are crossed in three steps, the third finding the end
  // coedge.
  for (int step = 0; step < faces_.Size() && !reached; ++step) {
    visited.Append(current.face);
    // The other coedge of the current face at the vertex.
    std::vector<Coedge> others;
    for (KyrCell* edge : vertexEdges)
      for (const Coedge& coedge : CoedgesInShell(edge))
        if (coedge.face == current.face && !(coedge == current)) {
          // An edge that was not given through AddCell clears ok_ without stopping the walk, so
          // the result may be filled while the answer is 0.
          if (!edges_.Locate(edge)) ok_ = 0;
          others.push_back(coedge);
        }
    if (others.size() != 1) return 0;
    if (others[0] == end) {
      reached = true;
      break;
    }
    // Across its edge to the edge's other coedge in the shell.
    const std::vector<Coedge> across = CoedgesInShell(others[0].edge);
    if (across.size() != 2) return 0;
    current = across[0] == others[0] ? across[1] : across[0];
  }
  // When two fans meet at the vertex, the walk covers just one, for example 3 of 5 faces, and no
  // order is answered.
  if (!reached || visited.Size() != faces_.Size()) return 0;
  for (KyrCell* face : visited)
    if (!faces_.Locate(face)) return 0;
  if (startBound) result_.Append(startBound);
  result_.Append(visited);
  if (endBound) result_.Append(endBound);
  return ok_;
}
