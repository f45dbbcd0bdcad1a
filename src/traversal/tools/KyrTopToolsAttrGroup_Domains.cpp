#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopToolsAttr.h"
#include "KyrTopToolsAttrGroup.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqThrowModelError.h"

namespace {
// Domains made free in space: living in 3D, located 3.
constexpr short kInSpace = 3;

short DimensionOf(const KyrCell* cell) {
  const KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : -1;
}

// A new domain of `dimension` free in space, added to `body` and appended to `domains`; null
// (reported) when the body made none.
KyrDomain* NewDomain(KyrBody* body, short dimension, KyrListPtrKyrDomain& domains) {
  KyrDomain* domain = body->CreateDomain(dimension, kInSpace, kInSpace);
  if (!domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  body->AddDomain(domain, kInSpace);
  domains.Append(domain);
  return domain;
}

void AddUse(KyrDomain* domain, KyrCell* cell, short orientation) {
  KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  vq->AddCell(cell, orientation);
}

// The vertex at which `edge` ends when run in `orientation`: its end vertex (side -1 among its
// boundary cells) for 1, its start vertex (side 1) otherwise.
KyrCell* FarVertex(KyrTopToolsAttr* edge, short orientation) {
  const int wantedSide = orientation == 1 ? -1 : 1;
  for (int i = 1; i <= edge->BoundaryCells().Size(); ++i) {
    if (edge->BoundaryOrientations()[i] == wantedSide) return edge->BoundaryCells()[i];
  }
  return nullptr;
}
}  // namespace

void KyrTopToolsAttrGroup::CreateDomains(KyrBody* body, short dimension) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bool marked = false;
  for (KyrTopToolsAttr* attr : members_) {
    if (DimensionOf(attr->GetCell()) == dimension - 1 && attr->BoundedCells().Size() > 2) {
      attr->SetNonManifold(1);
      marked = true;
    }
  }
  const int count = marked ? Label(dimension) : 1;
  if (dimension == 1) {
    CreateWires(body, count);
    return;
  }
  std::vector<KyrDomain*> made;
  for (int k = 0; k < count; ++k) made.push_back(NewDomain(body, dimension, domains_));
  for (KyrTopToolsAttr* attr : members_) {
    if (DimensionOf(attr->GetCell()) != dimension) continue;
    const int label = attr->GetLabel();
    const size_t index = label <= 1 ? 0 : static_cast<size_t>(label - 1);
    if (index < made.size()) AddUse(made[index], attr->GetCell(), attr->GetStatus());
  }
}

// Flood fill over the members of `dimension`: a labelled cell spreads its label through each of
// its boundary cells that is not marked to the unlabelled members that boundary cell bounds.
int KyrTopToolsAttrGroup::Label(short dimension) {
  labelled_ = true;
  int label = 0;
  std::vector<KyrTopToolsAttr*> pending;
  for (KyrTopToolsAttr* seed : members_) {
    if (seed->GetLabel() != 0 || DimensionOf(seed->GetCell()) != dimension) continue;
    seed->SetLabel(++label);
    pending.push_back(seed);
    while (!pending.empty()) {
      KyrTopToolsAttr* attr = pending.back();
      pending.pop_back();
      for (int i = 1; i <= attr->BoundaryCells().Size(); ++i) {
        KyrTopToolsAttr* boundary = MemberOf(attr->BoundaryCells()[i]);
        if (!boundary || boundary->GetNonManifold() != 0) continue;
        for (int j = 1; j <= boundary->BoundedCells().Size(); ++j) {
          KyrTopToolsAttr* next = MemberOf(boundary->BoundedCells()[j]);
          if (!next || next->GetLabel() != 0 || DimensionOf(next->GetCell()) != dimension) continue;
          next->SetLabel(label);
          pending.push_back(next);
        }
      }
    }
  }
  return label;
}

int KyrTopToolsAttrGroup::CountLabelledBoundedCells(KyrTopToolsAttr* attr, int label) const {
  int count = 0;
  for (int i = 1; i <= attr->BoundedCells().Size(); ++i) {
    KyrTopToolsAttr* bounded = MemberOf(attr->BoundedCells()[i]);
    if (bounded && bounded->GetLabel() == label) ++count;
  }
  return count;
}

KyrCell* KyrTopToolsAttrGroup::FindStartVertex(int label) const {
  bool endFound = false;
  KyrCell* firstOnLabel = nullptr;
  for (KyrTopToolsAttr* attr : members_) {
    if (DimensionOf(attr->GetCell()) != 0) continue;
    const int count = CountLabelledBoundedCells(attr, label);
    if (count > 0 && !firstOnLabel) firstOnLabel = attr->GetCell();
    if (count != 1) continue;
    endFound = true;
    for (int i = 1; i <= attr->BoundedCells().Size(); ++i) {
      KyrTopToolsAttr* edge = MemberOf(attr->BoundedCells()[i]);
      if (!edge || edge->GetLabel() != label) continue;
      if (attr->BoundedOrientations()[i] * edge->GetStatus() == 1) return attr->GetCell();
    }
  }
  return endFound ? nullptr : firstOnLabel;
}

// The edge of `label` that starts the wire at `vertex`: the first one that leaves the vertex
// in its orientation, else the first one of the label there (a closed wire whose first vertex
// member sees its first edge arrive).
KyrTopToolsAttr* KyrTopToolsAttrGroup::FirstEdge(KyrTopToolsAttr* vertex, int label) const {
  if (!vertex) return nullptr;
  KyrTopToolsAttr* first = nullptr;
  for (int i = 1; i <= vertex->BoundedCells().Size(); ++i) {
    KyrTopToolsAttr* edge = MemberOf(vertex->BoundedCells()[i]);
    if (!edge || edge->GetLabel() != label) continue;
    if (vertex->BoundedOrientations()[i] * edge->GetStatus() == 1) return edge;
    if (!first) first = edge;
  }
  return first;
}

// Each wire runs from its start vertex along the edges of its label: an edge is added with its
// status and left at the vertex where that orientation ends it; the next edge is the other edge
// of the label at that vertex. The wire closes when it comes back to its first edge.
void KyrTopToolsAttrGroup::CreateWires(KyrBody* body, int count) {
  for (int k = 0; k < count; ++k) {
    KyrDomain* wire = NewDomain(body, 1, domains_);
    const int label = labelled_ ? k + 1 : 0;
    KyrCell* start = FindStartVertex(label);
    if (!start) return;
    KyrTopToolsAttr* edge = FirstEdge(MemberOf(start), label);
    KyrTopToolsAttr* first = edge;
    for (int steps = 0; edge && steps < Size(); ++steps) {
      AddUse(wire, edge->GetCell(), edge->GetStatus());
      KyrTopToolsAttr* at = KyrTopToolsAttr::GetOn(FarVertex(edge, edge->GetStatus()));
      if (!at) KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorMissingData);
      const int atCount = CountLabelledBoundedCells(at, label);
      if (atCount >= 3) KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorAssertion);
      KyrTopToolsAttr* next = nullptr;
      for (int i = 1; !next && i <= at->BoundedCells().Size(); ++i) {
        KyrTopToolsAttr* candidate = MemberOf(at->BoundedCells()[i]);
        if (candidate && candidate != edge && candidate->GetLabel() == label) next = candidate;
      }
      edge = next == first ? nullptr : next;
    }
  }
}
