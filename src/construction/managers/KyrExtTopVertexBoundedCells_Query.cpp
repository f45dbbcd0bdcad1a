// The groups of cells around a vertex: the entry that chooses between the service manager and
// the direct computation, and the computation, by domain through the vertex.

#include "KyrExtTopVertexBoundedCells_Query.h"

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVertexBoundedCellsDomain.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
// Turns the cells that meet at a vertex into groups appended to the caller's list.
// KyrTopGN_VertexBoundedCells checks its arguments, then either calls
// KyrTopGN_ComputeVertexBoundedCells directly or runs a manager and copies its groups. By default
// the computation walks the edges at the vertex and fills two things at once: a flat list of the
// cells met, and one record per shell or wire. The records are asked for an order first; the flat
// list is the answer when they cannot give one, so both must be kept complete during the walk.
constexpr long kFailed = static_cast<long>(0x80004005);

// The groups this library answers; only their destructor is their own.
class KyrVertexBoundedCellGroup final : public KyrOrxBoundedCellGroup {
 public:
  ~KyrVertexBoundedCellGroup() override = default;
};

bool IsoFunction() {
  static KyrReadOnce<bool> once;
  // Only the presence of the variable is tested, so setting it to "0" also turns the switch on.
  return once.Get([] { return KyrGetEnv("ActivateVBC_IsoFunction") != nullptr; });
}

bool NonManifoldCase() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrGetEnv("ActivateVBC_NonManifoldCase") != nullptr; });
}

KyrOrxBoundedCellGroup* NewGroup(const KyrListPtrKyrCell& cells, const KyrListPtrKyrCell& edges,
                                 short stable) {
  // The new group passes to the caller, which has to append it to a list or delete it. Cells go in
  // one by one in list order, so an order worked out by a record survives in the group.
  auto* group = new KyrVertexBoundedCellGroup();
  for (KyrCell* cell : cells) group->AddBoundedCell(cell);
  group->AddBoundedEdges(edges);
  group->SetStableOrder(stable);
  return group;
}

// The cells `cell` bounds in `body`; false when it gives no iterator.
bool BoundedCellsOf(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // A cell without an implementation gives a null iterator just as a refused creation does, so one
  // test below covers both. The unique_ptr deletes the iterator on either way out.
  std::unique_ptr<KyrBoundedCellsIterator> it(vq ? vq->CreateBoundedCellsIterator(body) : nullptr);
  if (!it) return false;
  while (KyrCell* bounded = it->Next(nullptr, nullptr)) cells.Append(bounded);
  return true;
}

// The records by domain, in the order the domains were met.
class DomainRecords {
 public:
  DomainRecords(KyrBody* body, KyrCell* vertex) : body_(body), vertex_(vertex) {}

  KyrVertexBoundedCellsDomain& Of(KyrDomain* domain) {
    // A linear search by domain address is enough for the few domains at one vertex, and it keeps
    // the records in the order of first use, which becomes the order of the groups.
    for (auto& record : records_)
      if (record->GetDomain() == domain) return *record;
    // Each record is held by pointer, so a reference returned earlier stays valid when the vector
    // grows.
    records_.push_back(std::make_unique<KyrVertexBoundedCellsDomain>(body_));
    records_.back()->SetDomain(domain);
    records_.back()->SetVertex(vertex_);
    return *records_.back();
  }
  std::vector<std::unique_ptr<KyrVertexBoundedCellsDomain>>& All() { return records_; }

 private:
  KyrBody* body_;
  KyrCell* vertex_;
  std::vector<std::unique_ptr<KyrVertexBoundedCellsDomain>> records_;
};

// The shells holding `face`: the upward containers of the face, from the last to the first.
std::vector<KyrDomain*> DomainsHolding(KyrCell* face) {
  std::vector<KyrDomain*> domains;
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!vq) return domains;
  const std::vector<KyrVqTopology*> shells = vq->GetShellsAbove();
  // The list is walked backwards, which decides the order in which records are created and so the
  // order of the groups. Unlike WiresUsing, nothing here removes a shell that is listed twice.
  for (auto it = shells.rbegin(); it != shells.rend(); ++it)
    if (auto* domain = dynamic_cast<KyrDomain*>((*it)->GetInterface())) domains.push_back(domain);
  return domains;
}

// The wires using `edge`, each once, in the order of its uses. A missing use is an internal error.
std::vector<KyrDomain*> WiresUsing(KyrCell* edge) {
  std::vector<KyrDomain*> wires;
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vq) return wires;
  const int count = vq->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link{};
    vq->GetUpwardLink(i, upper, link);
    if (!upper) KyrSubdBlockThrowInternalError(0x2000d);
    // Uses of the edge by anything other than a wire are passed over. The search before the append
    // keeps a wire that uses the edge twice from being listed twice.
    if (upper->CastToWire())
      if (auto* wire = dynamic_cast<KyrDomain*>(upper->GetInterface()))
        if (std::find(wires.begin(), wires.end(), wire) == wires.end()) wires.push_back(wire);
  }
  return wires;
}

bool IsFace(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq && vq->GetDimension() == 2;
}

bool IsEdge(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq && vq->GetDimension() == 1;
}

}  // namespace

long KyrTopGN_ComputeVertexBoundedCells(KyrBody* body, KyrCell* vertex,
                                        KyrListPtrKyrOrxBoundedCellGroup& groups,
                                        KyrSoftwareConfiguration*) {
  KyrListPtrKyrCell edgesAtVertex;
  if (!BoundedCellsOf(vertex, body, edgesAtVertex)) return kFailed;

  KyrListPtrKyrCell cells;
  if (IsoFunction()) {
    for (KyrCell* bounded : edgesAtVertex) {
      KyrListPtrKyrCell above;
      if (!BoundedCellsOf(bounded, body, above)) return kFailed;
      cells.Append(above);
      // An edge with no cell above it, or just one, lies on a free border, so it counts as a
      // member of the group itself. An edge between two faces is represented by those faces alone.
      if (above.Size() < 2) cells.Append(bounded);
    }
    // A face is met once for each of its edges at the vertex. At the corner of a cube, three edges
    // with two faces each append six entries, and three faces remain.
    cells.RemoveDuplicates();
    groups.Append(NewGroup(cells, edgesAtVertex, 1));
    return 0;
  }

  DomainRecords records(body, vertex);
  for (KyrCell* edge : edgesAtVertex) {
    // Bounded cells that are not edges take no part in the records or in the flat list, though
    // they stay in edgesAtVertex and so reach the group's edge list.
    if (!IsEdge(edge)) continue;
    KyrListPtrKyrCell above;
    if (!BoundedCellsOf(edge, body, above)) return kFailed;
    // A wire edge bounds no face, so the wires that use it are its domains and the edge itself is
    // the cell to order.
    if (above.Size() == 0) {
      cells.Append(edge);
      for (KyrDomain* wire : WiresUsing(edge)) records.Of(wire).AddCell(edge);
    } else if (above.Size() == 1) {
      // Lists count from 1, so above[1] is the sole cell. The edge is added too because it ends
      // the fan of faces on this side.
      cells.Append(above[1]);
      cells.Append(edge);
      if (IsFace(above[1]))
        for (KyrDomain* shell : DomainsHolding(above[1])) {
          KyrVertexBoundedCellsDomain& record = records.Of(shell);
          record.AddCell(edge);
          record.AddCell(above[1]);
          // The free edge is also marked as a bounding cell of the record; edges with two or more
          // faces are not.
          record.AddBoundingCell(edge);
        }
    } else {
      // A face goes into every shell that holds it, so an edge shared by two shells feeds both
      // records. A cell that is not a face still enters the flat list but no record.
      cells.Append(above);
      for (KyrCell* face : above)
        if (IsFace(face))
          for (KyrDomain* shell : DomainsHolding(face)) {
            KyrVertexBoundedCellsDomain& record = records.Of(shell);
            record.AddCell(edge);
            record.AddCell(face);
          }
    }
  }

  // One group per record, when each can be ordered and several are allowed.
  const int before = groups.Size();
  bool fallBack = false;
  if (NonManifoldCase() || records.All().size() == 1) {
    for (auto& record : records.All()) {
      if (!record->Compute()) {
        fallBack = true;
        break;
      }
      groups.Append(NewGroup(record->GetResult(), edgesAtVertex, record->GetStableOrder()));
    }
    // With the non-manifold switch on and no record at all, the loop adds nothing. Falling back
    // still gives one group, even an empty one for a vertex that bounds no edge.
    if (records.All().empty()) fallBack = true;
  } else {
    fallBack = true;
  }
  if (fallBack) {
    // Takes back the groups of records that were ordered before one failed. With 2 groups on entry
    // and a failure at the second record, position 3 is deleted, the size returns to 2, and the
    // common group becomes the new third.
    while (groups.Size() > before) {
      // The list holds bare pointers, so the group is deleted before its position is removed;
      // after the removal the pointer could no longer be reached.
      delete groups[groups.Size()];
      groups.RemovePosition(groups.Size());
    }
    cells.RemoveDuplicates();
    groups.Append(NewGroup(cells, edgesAtVertex, 0));
  }
  return 0;
}

long KyrTopGN_VertexBoundedCells(KyrBody* body, KyrCell* cell,
                                 KyrListPtrKyrOrxBoundedCellGroup& groups,
                                 KyrSoftwareConfiguration* configuration) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // The cell is checked before the body, so a cell of the wrong dimension fails even when the body
  // is null.
  if (!vq || vq->GetDimension() != 0) return kFailed;
  if (!body) return 0;
  if (!KyrTopGenericServiceManager::IsRecordModeON())
    return KyrTopGN_ComputeVertexBoundedCells(body, cell, groups, configuration);

  // Through the service manager: a default configuration for the call when none is given.
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  const KyrTopData data(configuration ? configuration : own, nullptr);
  // The local reference is given up only after data has been built with the configuration; from
  // here on it is reached through data.
  if (own) own->Release();
  KyrTopGenericServiceManager* manager =
      KyrTopGenericServiceManager::Create_VertexBoundedCells(body->GetFactory(), &data, body, cell);
  if (!manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  try {
    manager->Run();
    // The manager's groups die with it: the caller is given groups of its own.
    KyrListPtrKyrOrxBoundedCellGroup computed;
    manager->GetResult_VertexBoundedCells(computed);
    // Null groups are skipped, so the caller can receive fewer groups than the manager computed.
    for (KyrOrxBoundedCellGroup* group : computed)
      if (group)
        groups.Append(
            NewGroup(group->GetBoundedCells(), group->GetBoundedEdges(), group->GetStableOrder()));
  } catch (...) {
    // The manager is released on the error path as well, and the error then goes on to the caller.
    manager->Release();
    throw;
  }
  manager->Release();
  return 0;
}
