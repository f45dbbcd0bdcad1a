#include "KyrCellManifoldMerger.h"

#include <deque>

#include "HashTableAssocHashTable.h"
#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeometricManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrCellManifoldMerger, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldMerger, KyrCellManifoldCreator, new KyrCellManifoldMerger)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldMerger)

using KyrAgentsShared::LevelOf;

KyrCellManifoldMerger::KyrCellManifoldMerger() : KyrCellManifoldCreator("KyrCellManifoldMerger") {}

KyrCellManifoldMerger::~KyrCellManifoldMerger() = default;

void KyrCellManifoldMerger::CreateCellManifolds(KyrDeclarativeManifoldAgent* agent, KyrDomain*,
                                                KyrListPtrKyrCell& cells, int dimension,
                                                KyrListPtrKyrCellManifold& created) {
  created.RemoveAll();
  if (agent == nullptr || agent->GetAsDeclarativeManifoldCarrier() == nullptr) return;
  KyrLiveBody* output = GetOutputLiveBody();
  if (output == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (GetNbOfInputBodies() != 1) return;
  KyrLiveBody* input = GetInputLiveBody(1);
  if (input == nullptr) return;
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = GetAngleTolerance();
  const int level = LevelOf(GetConfig(), "IR_654101_CellManifoldCreation");
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrOrxHashTable pending;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrDeclarativeManifold* manifold = input->GetDeclarativeManifoldFromCell(cells[i]);
    if (manifold != nullptr && pending.Insert(manifold) != 0) manifolds.Append(manifold);
  }
  auto report = [&](KyrListPtrKyrCellManifold& parents, KyrCellManifold* made) {
    if (made == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrListPtrKyrCellManifold one;
    one.Append(made);
    agent->AddCellManifoldImage(parents, one, 0, true);
    created.Append(made);
  };
  KyrBody* outputBody = output->GetBody();
  for (int m = 1; m <= manifolds.Size(); ++m) {
    KyrDeclarativeManifold* manifold = manifolds[m];
    if (pending.Locate(manifold) == nullptr) continue;
    pending.Remove(manifold);
    KyrListPtrKyrDeclarativeManifold confused;
    if (GetConnectedAndConfusedDeclarativeManifold(manifold, input, lengthTolerance,
                                                   angleTolerance, confused) != 0)
      break;
    KyrListPtrKyrDeclarativeManifold kept;
    for (int c = 1; c <= confused.Size(); ++c) {
      if (pending.Locate(confused[c]) == nullptr) continue;
      pending.Remove(confused[c]);
      kept.Append(confused[c]);
    }
    if (kept.Size() == 0) {
      KyrListPtrKyrCellManifold own;
      manifold->GetCellManifolds(own);
      for (int k = 1; k <= own.Size(); ++k) {
        KyrCellManifold* cellManifold = own[k];
        if (cellManifold == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        KyrListPtrKyrCell own_cells;
        cellManifold->GetCells(own_cells);
        KyrListPtrKyrCellManifold parents;
        parents.Append(cellManifold);
        if (dimension == 1 && own_cells.Size() > 1 &&
            level >= KyrOrxVersionLevel_GMTessform_Larch_02) {
          // Split the edges by the one face cell manifold each of them bounds.
          KyrListPtrKyrCellManifold faceManifolds;
          KyrListPtrOf<KyrListPtrKyrCell> groups;
          bool whole = false;
          for (int e = 1; e <= own_cells.Size(); ++e) {
            auto* edge = dynamic_cast<KyrEdge*>(own_cells[e]);
            KyrListPtrKyrFace faces;
            if (edge != nullptr && outputBody != nullptr)
              TopologicalBasic::GetBnddFaces(edge, outputBody, faces);
            if (faces.Size() == 0) {
              if (e > 1) KyrOrxnull(__FILE__, __LINE__);
              whole = true;
              break;
            }
            if (faces.Size() != 1) continue;
            KyrCellManifold* holder = output->GetCellManifoldFromCell(faces[1]);
            if (holder == nullptr) continue;
            int at = faceManifolds.Locate(holder);
            if (at == 0) {
              faceManifolds.Append(holder);
              groups.Append(new KyrListPtrKyrCell);
              at = faceManifolds.Size();
            }
            groups[at]->Append(own_cells[e]);
          }
          if (whole) report(parents, output->CreateCellManifold(own_cells));
          for (int g = 1; g <= groups.Size(); ++g) {
            if (!whole) report(parents, output->CreateCellManifold(*groups[g]));
            delete groups[g];
          }
        } else {
          report(parents, output->CreateCellManifold(own_cells));
        }
      }
      continue;
    }
    kept.Append(manifold);
    KyrListPtrKyrCellManifold parents;
    for (int k = 1; k <= kept.Size(); ++k) kept[k]->GetCellManifolds(parents);
    KyrListPtrKyrCell allCells;
    for (int p = 1; p <= parents.Size(); ++p)
      if (parents[p] != nullptr) {
        KyrListPtrKyrCell own;
        parents[p]->GetCells(own);
        allCells.Append(own);
      }
    report(parents, output->CreateCellManifold(allCells));
  }
}

long KyrCellManifoldMerger::GetConnectedAndConfusedDeclarativeManifold(
    KyrDeclarativeManifold* manifold, KyrLiveBody* liveBody, double lengthTolerance,
    double angleTolerance, KyrListPtrKyrDeclarativeManifold& result) {
  result.RemoveAll();
  if (manifold == nullptr || liveBody == nullptr) return 0x80004005L;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "NewCanonicDRep");
  KyrSoftwareConfiguration* neighbourConfiguration =
      level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1 ? configuration : nullptr;
  // The description's kind query answers null in this library, so the confusion test runs
  // whether the new canonic representation is in force or not.
  std::deque<KyrDeclarativeManifold*> queue{manifold};
  KyrOrxHashTable queued;
  queued.Insert(manifold);
  KyrOrxHashTable visited;
  while (!queue.empty()) {
    KyrDeclarativeManifold* current = queue.front();
    queue.pop_front();
    visited.Insert(current);
    KyrListPtrKyrDeclarativeManifold one;
    one.Append(current);
    KyrListPtrKyrDeclarativeManifold neighbours;
    if (liveBody->GetConnectedDeclarativeManifolds(one, neighbours, true, neighbourConfiguration) !=
        0)
      return 0x80004005L;
    for (int i = 1; i <= neighbours.Size(); ++i) {
      KyrDeclarativeManifold* neighbour = neighbours[i];
      if (neighbour == nullptr || neighbour == manifold || visited.Locate(neighbour) != nullptr)
        continue;
      if (neighbour->GetImplementation() == nullptr) return 0x80004005L;
      KyrGeometricManifold* description = neighbour->GetAsGeometricManifold();
      if (description == nullptr) continue;
      bool flag = true;
      if (description->IsConfused(current, lengthTolerance, angleTolerance, flag, configuration) &&
          flag) {
        if (result.Locate(neighbour) == 0) result.Append(neighbour);
        if (queued.Insert(neighbour) != 0 && visited.Locate(neighbour) == nullptr)
          queue.push_back(neighbour);
      }
    }
  }
  return 0;
}
