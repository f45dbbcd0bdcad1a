// Display services on top of the cells.

#include "KyrOrxVisuDataPriv.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVisuData.h"
#include "KyrOrxnull.h"
#include "KyrVqTopology.h"

namespace {
// Shared path of the face, edge and vertex services. `value` is deliberately left out of the null
// check, because the face service has none to give and passes null.
bool Compute(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data, unsigned int mode,
             double* value) {
  // A null cell, an unbound one and one bound to another kind of implementation all end up as a
  // null `impl`, so the single test below covers them.
  KyrOrxTopologyImpl* impl =
      cell ? dynamic_cast<KyrOrxTopologyImpl*>(cell->GetBoundImplementation()) : nullptr;
  if (!impl || !body || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The platform keeps no debug implementation to tell of the activity; the cell answers.
  const long result = impl->ComputeOrxVisuData(body, data, mode, value);
  // Status 1 is an ordinary negative answer and returns false without a report; only statuses
  // other than 0 and 1 are reported before returning false.
  if (result == 0) return true;
  if (result != 1) KyrOrxnull(__FILE__, __LINE__);
  return false;
}
}  // namespace

bool KyrOrxVisuDataPriv::ComputeFaceVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data,
                                             unsigned int mode) {
  return Compute(cell, body, data, mode, nullptr);
}

bool KyrOrxVisuDataPriv::ComputeEdgeVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data,
                                             unsigned int mode, double* value) {
  return Compute(cell, body, data, mode, value);
}

bool KyrOrxVisuDataPriv::ComputeVertexVisuData(KyrCell* cell, KyrBody* body,
                                               KyrOrxVisuData* data, unsigned int mode,
                                               double* value) {
  return Compute(cell, body, data, mode, value);
}

void KyrOrxVisuDataPriv::DeleteAllVisuData(KyrTopology* topology, short dimension) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  // Unlike the compute services, a null topology or one without implementation is ignored without
  // a null report.
  if (!vq) return;
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, dimension);
  // The list counts from 1. Null entries and cells bound to another implementation are passed
  // over, and the loop goes on with the rest.
  for (int i = 1; i <= cells.Size(); ++i)
    if (KyrOrxTopologyImpl* impl =
            cells[i] ? dynamic_cast<KyrOrxTopologyImpl*>(cells[i]->GetBoundImplementation())
                     : nullptr)
      impl->DeleteAllVisuData();
}

// Returns the raw status instead of reducing it to a bool, and makes no null report on bad
// arguments. `angle` is a by-value copy passed by address, so anything the cell writes there does
// not reach the caller.
long KyrOrxGetVisuData(KyrCell* cell, KyrBody* body, KyrOrxVisuData* data, unsigned int mode,
                       double angle) {
  auto* impl = cell ? dynamic_cast<KyrOrxTopologyImpl*>(cell->GetBoundImplementation()) : nullptr;
  if (!impl || !body || !data) return static_cast<long>(0x80004005);
  return impl->ComputeOrxVisuData(body, data, mode, &angle);
}
