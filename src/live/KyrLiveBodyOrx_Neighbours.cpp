// The neighbourhoods of the live body: the cells around given cells through the body's
// neighbourhood table, and the cell manifolds and declarative manifolds connected to, or
// depending on, given ones.

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLiveErrorContext.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopRibObject.h"
#include "KyrVqCell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// The two live-shape levels of the connection of face cell manifolds: the configuration made
// when the caller gives none is at the early one; the propagated faces are counted without the
// input faces from the later one on ("FixLiveBodyBug").
constexpr int kLiveShapeEarlyLevel = 9655;
constexpr int kLiveShapeLaterLevel = 9665;

// A status is a failure when its 32-bit code is negative (0x80004005 and the like).
bool Failed(long status) { return static_cast<int>(status) < 0; }

// Null gives null, so callers need a single test for both a missing cell and a cell without
// implementation.
KyrVqCell* VqCell(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}
}  // namespace

// The table is built from the body on the first call and kept in neighbourhood_; later calls
// return it without looking at the body again. Without a body there is nothing to build from and
// callers have to handle a null answer.
CellHashTableAssocList* KyrLiveBodyOrx::NeighbourhoodTable() {
  if (!neighbourhood_ && body_)
    neighbourhood_ = CreateCellHashTableAssocListFromBody(body_, true, true, true, true);
  if (!neighbourhood_) KyrOrxnull(__FILE__, __LINE__);
  return neighbourhood_;
}

// Dimension 0: the cells of the cell's own dimension met through its bounding cells; a
// positive dimension: the cells of that dimension associated with the cell itself.
long KyrLiveBodyOrx::CellNeighboursInTable(KyrCell* cell, KyrListPtrKyrCell& neighbours,
                                           short dimension) {
  KyrVqCell* vq = VqCell(cell);
  // This method does not build the table; QuickFindNeighbours calls NeighbourhoodTable before it.
  // Without the table the answer is a failure, not an empty neighbourhood.
  if (!vq || !neighbourhood_) return KYR_E_FAIL;
  const short own = vq->GetDimension();
  KyrListPtrKyrCell seeds;
  // For a face (dimension 2) and `dimension` 0, the seeds are its cells of dimension 1 and the
  // wanted dimension is 2: faces that share an edge with it. For an edge and `dimension` 2, the
  // seed is the edge itself and the result is the faces around it.
  if (dimension != 0)
    seeds.Append(cell);
  else
    vq->GetAllCells(seeds, static_cast<short>(own - 1));
  // A negative dimension succeeds without adding a neighbour.
  if (dimension < 0) return KYR_S_OK;
  const short wanted = dimension > 0 ? dimension : own;
  for (int s = 1; s <= seeds.Size(); ++s) {
    KyrListPtrKyrCell associated;
    neighbourhood_->GetAllAssocCells(seeds[s], associated, -1);
    // Neither the starting cell nor repeats are filtered out here: a neighbour that shares two
    // bounding cells with the start can be added twice. QuickFindNeighbours removes the duplicates
    // afterwards.
    for (int a = 1; a <= associated.Size(); ++a)
      if (KyrVqCell* candidate = VqCell(associated[a]))
        if (candidate->GetDimension() == wanted) neighbours.Append(associated[a]);
  }
  return KYR_S_OK;
}

long KyrLiveBodyOrx::QuickFindNeighbours(const KyrListPtrKyrCell& cells,
                                         KyrListPtrKyrCell& neighbours, short dimension) {
  neighbours.RemoveAll();
  if (!body_ || !NeighbourhoodTable()) {
    if (!body_) KyrOrxnull(__FILE__, __LINE__);
    return KYR_E_FAIL;
  }
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) continue;
    KyrListPtrKyrCell around;
    const long status = CellNeighboursInTable(cells[i], around, dimension);
    // The neighbours are added before the status is looked at, so a failing cell ends the call
    // with the results so far still in the list and its duplicates not yet removed.
    neighbours.Append(around);
    if (status != KYR_S_OK) return status;
  }
  // Two input cells with a common neighbour would list it twice. Input cells that neighbour each
  // other stay in the result, unlike in GetConnectedCellManifolds.
  neighbours.RemoveDuplicates();
  return KYR_S_OK;
}

long KyrLiveBodyOrx::GetConnectedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                               KyrListPtrKyrCellManifold& connected,
                                               bool useCellNeighbours,
                                               KyrSoftwareConfiguration* configuration) {
  connected.RemoveAll();
  return KyrLiveErrorContext(KYR_E_FAIL, [&]() -> long {
    if (!body_) return KYR_E_FAIL;
    KyrListPtrKyrCell inputs;
    KyrCellHashTable inputTable(2 * manifolds.Size());
    // The value -2 marks that no dimension has been seen yet. The first manifold that is not null
    // sets it, and all later ones must agree: a manifold of dimension 2 followed by one of
    // dimension 1 makes the call fail.
    int common = -2;
    for (int i = 1; i <= manifolds.Size(); ++i) {
      if (!manifolds[i]) continue;
      const int dimension = manifolds[i]->GetDimension();
      if (common == -2)
        common = dimension;
      else if (dimension != common)
        return KYR_E_FAIL;
      KyrListPtrKyrCell cells;
      manifolds[i]->GetCells(cells);
      for (int c = 1; c <= cells.Size(); ++c) {
        inputs.Append(cells[c]);
        // Each set of cells is kept twice: the list gives the order of the walk, the hash table
        // answers quickly whether a cell is already in it. Both have to be filled together.
        inputTable.Insert(cells[c]);
      }
    }

    KyrListPtrKyrCell candidates;
    KyrCellHashTable candidateTable(2 * manifolds.Size());
    for (int i = 1; i <= inputs.Size(); ++i) {
      KyrVqCell* cell = VqCell(inputs[i]);
      if (!cell) continue;
      KyrListPtrKyrCell around;
      // There are two sources of neighbours: the cell's own query on the body, or the
      // neighbourhood table, walked through the bounding cells of the next lower dimension. Only
      // the first is followed by the narrowing of faces further down.
      if (useCellNeighbours) {
        if (Failed(cell->CellNeighbours(body_, around))) return KYR_E_FAIL;
      } else {
        if (!NeighbourhoodTable()) return KYR_E_FAIL;
        const short own = cell->GetDimension();
        KyrListPtrKyrCell bounding;
        cell->GetAllCells(bounding, static_cast<short>(own - 1));
        for (int b = 1; b <= bounding.Size(); ++b) {
          KyrListPtrKyrCell associated;
          neighbourhood_->GetAllAssocCells(bounding[b], associated, -1);
          for (int a = 1; a <= associated.Size(); ++a)
            if (KyrVqCell* other = VqCell(associated[a]))
              if (other->GetDimension() == own) around.Append(associated[a]);
        }
      }
      for (int n = 1; n <= around.Size(); ++n) {
        KyrCell* neighbour = around[n];
        // Input cells and cells already found are left out, so a face between two input faces is a
        // candidate once and an input face next to another is none.
        if (!neighbour || inputTable.Locate(neighbour) || candidateTable.Locate(neighbour))
          continue;
        candidates.Append(neighbour);
        candidateTable.Insert(neighbour);
      }
    }

    // Faces found through the cells' own query are narrowed to those that the propagation from
    // the input faces reaches among them.
    if (useCellNeighbours && common == 2 && candidates.Size() > inputs.Size()) {
      KyrSoftwareConfiguration* own =
          configuration ? nullptr : new KyrSoftwareConfiguration(kLiveShapeEarlyLevel);
      KyrSoftwareConfiguration* config = configuration ? configuration : own;
      // Only a configuration made here is released; the caller's is left alone. As `release` is
      // declared before `data` and `propagation`, these are destroyed first and never outlive the
      // configuration they were built on, even when an exception leaves the block.
      struct Release {
        KyrSoftwareConfiguration* own;
        ~Release() {
          if (own) own->Release();
        }
      } release{own};
      const bool fix = config->GetOrxLevel("FixLiveBodyBug") >= kLiveShapeLaterLevel;
      KyrListPtrKyrFace inputFaces, candidateFaces;
      for (int i = 1; i <= inputs.Size(); ++i)
        if (KyrFace* face = KyrTopRibObject::ConvertToFace(inputs[i])) inputFaces.Append(face);
      for (int i = 1; i <= candidates.Size(); ++i)
        if (KyrFace* face = KyrTopRibObject::ConvertToFace(candidates[i]))
          candidateFaces.Append(face);
      KyrOrxObject* bodyImpl = body_->GetImpl();
      KyrTopData data(config);
      std::unique_ptr<KyrTopPropagationFace> propagation(KyrCreatePropagationFace(
          bodyImpl ? bodyImpl->GetFactory() : nullptr, &data, body_, &inputFaces));
      // If no propagation could be made, candidateFaces still holds the faces of the candidates,
      // so the comparison below drops nothing as long as each candidate converted to a face.
      if (propagation) {
        propagation->SetAllowedFaces(candidateFaces);
        propagation->Run();
        propagation->GetPropagatedFaces(candidateFaces);
        if (!fix) candidateFaces.Append(inputFaces);
        propagation.reset();
      }
      // Take 1 input, 5 candidates and 4 faces in candidateFaces after the propagation. Without
      // `fix` the input was appended, 5 is not less than 5, and all 5 candidates stay. With `fix`,
      // 4 is less than 5, so the candidates become those 4 plus the input. Once narrowed, the list
      // contains the input cells in both cases.
      if (candidateFaces.Size() < candidates.Size()) {
        candidates.RemoveAll();
        for (int i = 1; i <= candidateFaces.Size(); ++i) candidates.Append(candidateFaces[i]);
        if (fix) candidates.Append(inputs);
      }
    }
    return GetCellManifoldFromCells(candidates, connected);
  });
}

long KyrLiveBodyOrx::GetConnectedDeclarativeManifolds(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrDeclarativeManifold& connected,
    bool useCellNeighbours, KyrSoftwareConfiguration* configuration) {
  connected.RemoveAll();
  KyrListPtrKyrCellManifold cellManifolds;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCellManifold own;
    manifolds[i]->GetCellManifolds(own);
    // A cell manifold shared by several inputs is passed on once. The rule of one common dimension
    // applies to the whole list, so declarative manifolds whose cell manifolds differ in dimension
    // make the call fail.
    for (int c = 1; c <= own.Size(); ++c)
      if (!cellManifolds.Locate(own[c])) cellManifolds.Append(own[c]);
  }
  KyrListPtrKyrCellManifold around;
  if (Failed(GetConnectedCellManifolds(cellManifolds, around, useCellNeighbours, configuration)))
    return KYR_E_FAIL;
  for (int i = 1; i <= around.Size(); ++i) {
    KyrDeclarativeManifold* owner = around[i] ? around[i]->GetDeclarativeManifold() : nullptr;
    // Several connected cell manifolds often belong to one declarative manifold, which is listed
    // once; those without an owner are skipped.
    if (owner && !connected.Locate(owner)) connected.Append(owner);
  }
  return KYR_S_OK;
}

// A manifold depends on the input ones when it is contextual and one of its contexts (the
// local specifications included) is a cell manifold of theirs.
long KyrLiveBodyOrx::GetDependentDeclarativeManifolds(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrDeclarativeManifold& dependent,
    KyrSoftwareConfiguration* configuration) {
  dependent.RemoveAll();
  KyrListPtrKyrDeclarativeManifold connected;
  // Passing false selects the neighbourhood table. The configuration is read only in the face
  // propagation of the other way, so it has no influence on this search.
  if (Failed(GetConnectedDeclarativeManifolds(manifolds, connected, false, configuration)))
    return KYR_E_FAIL;
  for (int i = 1; i <= connected.Size(); ++i)
    if (connected[i] && connected[i]->GetAsContextualManifold())
      KYR_NOT_YET_BUILT("KyrContextualManifoldOrx::GetAllContextManifolds");
  return dependent.Size() > 0 ? KYR_S_OK : 1;
}

long KyrLiveBodyOrx::GetDependentDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                                      KyrListPtrKyrDeclarativeManifold& dependent,
                                                      KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrDeclarativeManifold one;
  one.Append(manifold);
  return GetDependentDeclarativeManifolds(one, dependent, configuration);
}
