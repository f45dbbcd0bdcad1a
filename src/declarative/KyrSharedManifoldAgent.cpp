/*
 * Decides which declarative manifolds of the input live bodies pass to the output live body, and
 * adds those there with their cell manifolds. CreateImageManifolds drives the run: kept manifolds
 * are added without tests, while for the others a Closure collects what a contextual manifold
 * depends on and CellForbidsToShareDM tests the cells collected. The tables of shared and refused
 * manifolds carry verdicts from one manifold to the next within a run. The table of expected cells
 * is built at the first cell test and then reused.
 */
#include "KyrSharedManifoldAgent.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDomain.h"
#include "KyrDMAgentContext.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentCellInfra.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTools.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "KyrContextualManifold.h"

KYR_DEFINE_POOL(KyrSharedManifoldAgent, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrSharedManifoldAgent, KyrDeclarativeManifoldAgent,
                          new KyrSharedManifoldAgent)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrSharedManifoldAgent)

namespace {

// Takes the line from the caller, so the error points at the check that failed and not at this
// helper.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The result -1 matches no real dimension, so a cell without an implementation skips the face
// comparison in CellForbidsToShareDM.
int CellDimension(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq != nullptr ? vq->GetDimension() : -1;
}

// A null key counts as absent, which lets callers pass the owner of a cell manifold without
// testing it first.
bool Holds(const KyrOrxHashTable& table, const void* key) {
  return key != nullptr && table.Locate(const_cast<void*>(key)) != nullptr;
}

// Adds the cell manifolds of `manifold`, then `manifold` itself, to `output`.
void AddWithCellManifolds(KyrLiveBody* output, KyrDeclarativeManifold* manifold) {
  KyrListPtrKyrCellManifold cellManifolds;
  manifold->GetCellManifolds(cellManifolds);
  for (int i = 1; i <= cellManifolds.Size(); ++i) output->AddCellManifold(cellManifolds[i]);
  output->AddDeclarativeManifold(manifold);
}

// The walk of the contextual manifolds that one declarative manifold reaches: the manifolds
// met, those still to visit, the cell manifolds to test and the declarative manifolds that must
// be carried with it.
struct Closure {
  // Both tables belong to the run and are only read here, so the walk sees the verdicts on earlier
  // manifolds. The lists below serve one starting manifold.
  const KyrOrxHashTable& shared;
  const KyrOrxHashTable& refused;
  KyrListPtrKyrDeclarativeManifold visited;
  KyrListPtrKyrDeclarativeManifold pending;
  KyrListPtrKyrCellManifold toTest;
  KyrListPtrKyrDeclarativeManifold dependents;
  bool shareable = true;

  // Treats the context cell manifold `context`. `skipVisitedFirst` (the local specifications'
  // form) skips a declarative manifold already visited before its contextual view is looked at.
  void Treat(KyrCellManifold* context, bool skipVisitedFirst) {
    KyrDeclarativeManifold* owner = context != nullptr ? context->GetDeclarativeManifold() : nullptr;
    // A shared owner is already in the output with its cell manifolds, so it adds no new
    // condition; neither does a context without an owner.
    if (owner == nullptr || Holds(shared, owner)) return;
    if (Holds(refused, owner)) {
      shareable = false;
      return;
    }
    const bool ownerVisited = visited.Locate(owner) != 0;
    if (skipVisitedFirst && ownerVisited) return;
    KyrContextualManifold* contextual = owner->GetAsContextualManifold();
    KyrDeclarativeManifold* asDeclarative = contextual;
    const bool contextualPending = contextual != nullptr && pending.Locate(asDeclarative) != 0;
    if (!ownerVisited && !contextualPending) {
      KyrListPtrKyrCellManifold cellManifolds;
      owner->GetCellManifolds(cellManifolds);
      toTest.Append(cellManifolds);
      // Only an owner with no contexts to follow is marked as visited here. Marking a contextual
      // one would make Walk skip it and miss its contexts; until its turn, its place in the
      // pending list shows that it was met.
      if (contextual == nullptr) visited.Append(owner);
      dependents.Append(owner);
    }
    if (contextual != nullptr && visited.Locate(asDeclarative) == 0 && !contextualPending)
      pending.Append(asDeclarative);
  }

  // Goes depth first, taking the newest pending manifold next, and stops at the first refusal. Say
  // A has contexts owned by B, which is contextual, and by C, which is not: B becomes pending, C
  // visited, and both dependents. B is walked next, and a context of B owned by A adds nothing
  // because A is visited, so cycles end.
  void Walk(KyrContextualManifold* start) {
    KyrContextualManifold* current = start;
    while (current != nullptr && shareable) {
      KyrDeclarativeManifold* asDeclarative = current;
      if (visited.Locate(asDeclarative) == 0) {
        visited.Append(asDeclarative);
        KyrListPtrKyrCellManifold contexts;
        current->GetContextManifolds(contexts, nullptr);
        for (int i = 1; i <= contexts.Size() && shareable; ++i) Treat(contexts[i], false);
        KyrListPtrKyrHVertex locations;
        if (shareable) current->GetLocalSpecLocations(locations);
        for (int l = 1; l <= locations.Size() && shareable; ++l) {
          KyrHVertex* location = locations[l];
          if (location == nullptr) Invalid(__LINE__);
          const int sets = location->GetNbContexts();
          for (int k = 1; k <= sets && shareable; ++k) {
            KyrListPtrKyrCellManifold set;
            location->GetContext(k, set);
            for (int m = 1; m <= set.Size() && shareable; ++m) {
              if (set[m] == nullptr) Invalid(__LINE__);
              Treat(set[m], true);
            }
          }
        }
      }
      current = nullptr;
      if (pending.Size() > 0 && shareable) {
        current = pending[pending.Size()]->GetAsContextualManifold();
        pending.RemovePosition(pending.Size());
      }
    }
  }
};

}  // namespace

KyrSharedManifoldAgent::KyrSharedManifoldAgent()
    : KyrDeclarativeManifoldAgent("KyrSharedManifoldAgent") {}

KyrSharedManifoldAgent::~KyrSharedManifoldAgent() {
  // The agent owns both tables. Either may still be null, which delete accepts.
  delete expectedCells_;
  delete notToBeShared_;
}

void KyrSharedManifoldAgent::SetCheckLevel(short level) {
  if (level < 4) checkLevel_ = level;
}

void KyrSharedManifoldAgent::SetDeclarativeManifoldsNotToBeShared(
    const KyrListPtrKyrDeclarativeManifold& list) {
  delete notToBeShared_;
  // The size asked for is three times the list, so 30 for 10 entries.
  notToBeShared_ = new KyrOrxHashTable(3 * list.Size());
  for (int i = 1; i <= list.Size(); ++i) notToBeShared_->Insert(list[i]);
}

// Works in two modes. If the context keeps the input domains as they are, only its kept table is
// copied and no cell is tested. Otherwise an input manifold that is neither kept, excluded nor
// already shared gets a closure and a cell or face test, and ends in the shared or the refused
// table.
long KyrSharedManifoldAgent::CreateImageManifolds() {
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* output = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (output == nullptr) return 0x80004005L;

  KyrDMAgentContext* context = GetAgentContext();
  KyrListPtrKyrDomain newDomains;
  if (context != nullptr) {
    newDomains = context->GetNewDomains();
    if (context->AllInputDomainsInOutput()) {
      KyrOrxHashTable* kept = context->GetKeptDeclarativeManifolds();
      if (kept == nullptr) Invalid(__LINE__);
      for (int i = 0; i < kept->Size(); ++i) {
        auto* manifold = static_cast<KyrDeclarativeManifold*>(kept->Get(i));
        // An empty slot ends the run with the manifolds before it already added to the output.
        if (manifold == nullptr) return 0x80004005L;
        AddWithCellManifolds(output, manifold);
      }
      return 0;
    }
  }

  const int inputs = GetNbOfInputBodies();
  int count = 0;
  for (int b = 1; b <= inputs; ++b)
    if (KyrLiveBody* input = GetInputLiveBody(b)) count += input->GetNbDeclarativeManifolds();
  // Sized from the total over the inputs: bodies with 4 and 6 declarative manifolds give 30 for
  // both tables.
  KyrOrxHashTable shared(3 * count);
  KyrOrxHashTable refused(3 * count);
  KyrOrxHashTable* kept = context != nullptr ? context->GetKeptDeclarativeManifolds() : nullptr;
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  const bool smart = manager != nullptr && manager->InSmartContext();
  KyrOrxHashTableWithAssoc* smartFaces =
      smart && manager->GetCMManagerImpl() != nullptr
          ? manager->GetCMManagerImpl()->GetSmartFacesOnInputBodies()
          : nullptr;

  for (int b = 1; b <= inputs; ++b) {
    KyrLiveBody* input = GetInputLiveBody(b);
    if (input == nullptr) continue;
    KyrBody* inputBody = GetInputBody(b);
    KyrListPtrKyrDeclarativeManifold manifolds;
    input->GetDeclarativeManifolds(manifolds);
    for (int d = 1; d <= manifolds.Size(); ++d) {
      KyrDeclarativeManifold* manifold = manifolds[d];
      // Kept manifolds bypass the exclusion list and the cell tests. They are not entered in the
      // shared table, so a closure that reaches one still tests its cells.
      if (kept != nullptr && Holds(*kept, manifold)) {
        AddWithCellManifolds(output, manifold);
        continue;
      }
      // A manifold can be shared before its turn, either as a dependent of an earlier one or
      // because an earlier input body holds it too.
      if (manifold == nullptr || (notToBeShared_ && Holds(*notToBeShared_, manifold)) ||
          Holds(shared, manifold))
        continue;
      KyrListPtrKyrCellManifold cellManifolds;
      manifold->GetCellManifolds(cellManifolds);
      // Starts as not shareable when there are no cell manifolds; with nothing to test, it would
      // otherwise pass by default.
      Closure closure{shared, refused, {}, {}, {}, {}, cellManifolds.Size() > 0};

      const bool smartCase = smartFaces != nullptr && inputBody != nullptr &&
                             smartFaces->Locate(inputBody) != 0;
      // Here the faces alone decide: one face outside the body's table refuses the manifold, and
      // so does a missing table once there is a face. Contexts are not walked, so no dependents
      // are added.
      if (smartCase) {
        auto* faceTable = static_cast<KyrOrxHashTable*>(smartFaces->LocateAssoc(inputBody));
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(cellManifolds, faces);
        for (int f = 1; f <= faces.Size() && closure.shareable; ++f)
          if (faceTable == nullptr || !Holds(*faceTable, faces[f])) closure.shareable = false;
      } else {
        // Starts with the manifold's own cell manifolds; Walk appends those of the manifolds it
        // reaches, and the loop below tests both.
        closure.toTest = cellManifolds;
        if (closure.shareable) {
          if (KyrContextualManifold* contextual = manifold->GetAsContextualManifold())
            closure.Walk(contextual);
        }
        for (int c = 1; c <= closure.toTest.Size() && closure.shareable; ++c) {
          KyrCellManifold* cellManifold = closure.toTest[c];
          if (cellManifold == nullptr) continue;
          // The exclusion test above covered only the starting manifold. This one stops it from
          // pulling in an excluded manifold as a dependent.
          if (notToBeShared_ && Holds(*notToBeShared_, cellManifold->GetDeclarativeManifold())) {
            closure.shareable = false;
            break;
          }
          KyrListPtrKyrCell cells;
          cellManifold->GetCells(cells);
          for (int k = 1; k <= cells.Size() && closure.shareable; ++k)
            if (CellForbidsToShareDM(cells[k], newDomains)) closure.shareable = false;
        }
      }

      if (!closure.shareable) {
        // Only the starting manifold is refused. Its dependents are judged on their own turn, and
        // later closures that reach this one stop at once.
        refused.Insert(manifold);
        continue;
      }
      AddWithCellManifolds(output, manifold);
      shared.Insert(manifold);
      for (int e = 1; e <= closure.dependents.Size(); ++e) {
        KyrDeclarativeManifold* dependent = closure.dependents[e];
        if (dependent == nullptr) Invalid(__LINE__);
        // Guards against a second addition if the walk listed a dependent twice or listed the
        // manifold just shared.
        if (Holds(shared, dependent)) continue;
        output->AddDeclarativeManifold(dependent);
        KyrListPtrKyrCellManifold dependentCells;
        dependent->GetCellManifolds(dependentCells);
        for (int i = 1; i <= dependentCells.Size(); ++i)
          output->AddCellManifold(dependentCells[i]);
        shared.Insert(dependent);
      }
    }
  }
  return 0;
}

void KyrSharedManifoldAgent::BuildExpectedCells(KyrListPtrKyrDomain& newDomains) {
  if (newDomains.Size() == 0) {
    KyrPersistentCellInfra* infra = GetInfra();
    KyrPersistentBody* persistent = GetOutputPersistentBody();
    if (infra != nullptr && persistent != nullptr) {
      expectedCells_ = infra->GetExpectedCellsForReporting(persistent);
    } else {
      KyrVqTools::GetExpectedCellsForReporting(GetOutputBody(), expectedCells_, 0);
    }
    // An empty table, unlike a null one, counts as built: lookups then fail, cells forbid sharing,
    // and the build is not repeated for the next cell.
    if (expectedCells_ == nullptr) expectedCells_ = new KyrCellHashTable(1);
    return;
  }
  expectedCells_ = new KyrCellHashTable(100);
  for (int i = 1; i <= newDomains.Size(); ++i) {
    KyrVqDomain* domain =
        newDomains[i] != nullptr ? KyrOrxTopologyImpl::GetImplementVqDomain(newDomains[i]) : nullptr;
    if (domain == nullptr) Invalid(__LINE__);
    KyrCellHashTable* cells = domain->GetAllCells(-1);
    if (cells == nullptr) Invalid(__LINE__);
    // Hash tables are indexed from 0, whereas the domain list around this loop counts from 1.
    for (int c = 0; c < cells->Size(); ++c) expectedCells_->Insert(cells->Get(c));
    delete cells;
  }
}

bool KyrSharedManifoldAgent::CellForbidsToShareDM(KyrCell* cell, KyrListPtrKyrDomain& newDomains) {
  if (cell == nullptr || GetOutputBody() == nullptr) return true;
  // Built by the first test and kept, so the new domains matter only in that call.
  if (expectedCells_ == nullptr) BuildExpectedCells(newDomains);
  if (expectedCells_->Locate(cell) == nullptr) return true;
  const int inputs = GetNbOfInputBodies();
  if (checkLevel_ != 1 && inputs >= 2 && CellDimension(cell) == 2) {
    KyrCellManifoldsManager* manager = GetCellManifoldsManager();
    const bool smart = manager != nullptr && manager->InSmartContext();
    KyrCellManifold* first = nullptr;
    for (int b = 1; b <= inputs; ++b) {
      KyrLiveBody* input = GetInputLiveBody(b);
      KyrCellManifold* cellManifold = input != nullptr ? input->GetCellManifoldFromCell(cell) : nullptr;
      if (cellManifold == nullptr) continue;
      // The first cell manifold found for the face is the reference. If bodies 1 and 2 both give
      // P, or only one of them knows the face, it passes; P in one and Q in the other forbids
      // sharing, except in a smart context.
      if (first == nullptr) {
        first = cellManifold;
      } else if (cellManifold != first && !smart) {
        return true;
      }
    }
  }
  return false;
}
