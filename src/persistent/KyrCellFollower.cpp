/*
 * Walks from an output cell back to the cell manifolds of its input bodies, and from edges forward
 * to their output edges, relying on the virtual queries that a concrete follower supplies. The
 * backward walk feeds its own work list: input cells related to a manifold's members are queued as
 * further parents until nothing new turns up. Nothing is cached, so each call queries again.
 */
#include "KyrCellFollower.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "live/KyrCellManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "live/KyrLiveBody.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrCellFollower, kyrorxPoolTEMP, 8)

KyrCellFollower::KyrCellFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                                 const KyrListPtrKyrBody& inputBodies, KyrBody* outputBody)
    : inputBodies_(inputBodies),
      outputBody_(outputBody),
      configuration_(configuration),
      factory_(factory) {}

KyrCellFollower::~KyrCellFollower() = default;

void KyrCellFollower::GetModifiedCells(KyrListPtrKyrCell&) {}

int KyrCellFollower::RetrieveEdgeImages(const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& out) {
  KyrListPtrKyrCell cells;
  for (KyrEdge* edge : edges) cells.Append(edge);
  KyrListPtrKyrCell images;
  GetCellsRepresentationsInOutputBody(cells, images);
  for (KyrCell* image : images)
    if (auto* edge = dynamic_cast<KyrEdge*>(image)) out.Append(edge);
  return 0;
}

void KyrCellFollower::GetParentCellManifolds(KyrCell* cell, KyrListPtrKyrCellManifold& out,
                                             unsigned char& hasInfo, int& info) {
  out.RemoveAll();
  hasInfo = 0;
  info = 0;
  KyrListPtrKyrCell parents;
  KyrListPtrKyrBody bodies;
  GetParentCells(cell, parents, bodies, hasInfo, info);
  // The size is read again on each pass because the loop appends to parents. With parents {A}, a
  // manifold {A, B} and B related to C, C is appended and visited at position 2. A cell already
  // listed is not appended again, which lets the loop end.
  for (int i = 1; i <= parents.Size(); ++i) {
    KyrCell* parent = parents[i];
    KyrBody* body = i <= bodies.Size() ? bodies[i] : nullptr;
    KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
    if (!parent || !live) continue;
    KyrCellManifold* manifold = live->GetCellManifoldFromCell(parent);
    if (!manifold) continue;
    if (!out.Locate(manifold)) out.Append(manifold);
    KyrListPtrKyrCell members;
    manifold->GetCells(members);
    for (KyrCell* member : members) {
      if (!member || parents.Locate(member)) continue;
      KyrListPtrKyrCell related;
      GetRelatedInputCells(member, body, related);
      for (KyrCell* other : related) {
        if (!other) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        if (parents.Locate(other)) continue;
        parents.Append(other);
        bodies.Append(body);
      }
    }
  }
}
