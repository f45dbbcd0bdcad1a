/*
 * Groups the output body's cells into cell manifolds and journals where they came from. One walk
 * over the output domains serves one agent at a time and hands batches of cells of equal dimension
 * to the per-domain overload. There, cells are sorted into records by parents and journal
 * information, and the records become cell manifolds. A cell that already has a cell manifold is
 * passed over, so the order of agents decides who claims it, and this agent runs last to take what
 * is left. The table of output cell manifolds is built after that, and the deletion pass reads it
 * to find inputs that did not survive.
 */
#include "KyrCellManifoldCreator.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "BoundingOfDomain.h"
#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellHashTable.h"
#include "KyrDMAgentContext.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrTopData.h"
#include "KyrDRepNavigator.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSetOfCellsParentManifolds.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrCellManifoldCreator, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrCellManifoldCreator, KyrDeclarativeManifoldAgent,
                          new KyrCellManifoldCreator)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrCellManifoldCreator)

using KyrAgentsShared::DimensionOfDomain;
using KyrAgentsShared::LevelOf;

namespace {
// The trace operator of the cell-manifolds manager ("CMManagerOpe").
constexpr int kCellManifoldsManagerTrace = 57;

// Callers pass their own __LINE__, so the error points at the check that failed. Because it does
// not return, code after a failed null check can use the pointer without a further branch.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The list is cleared first, so a domain without an implementation object yields an empty list and
// not the caller's earlier content.
void CellsOf(KyrDomain* domain, KyrListPtrKyrCell& cells, short dimension) {
  cells.RemoveAll();
  if (KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain))
    vq->GetAllCells(cells, dimension);
}
}  // namespace

KyrCellManifoldCreator::KyrCellManifoldCreator()
    : KyrDeclarativeManifoldAgent("KyrCellManifoldCreator") {}

// Protected in the class, so that a derived agent can register under its own name.
KyrCellManifoldCreator::KyrCellManifoldCreator(const char* name)
    : KyrDeclarativeManifoldAgent(name) {}

// The agent owns the table; pointers obtained through its getter become invalid here.
KyrCellManifoldCreator::~KyrCellManifoldCreator() { delete outBodyTable_; }

// The last argument is ignored. Images are journaled as Creation items, the kind that the deletion
// pass leaves out when it collects the objects already accounted for.
void KyrCellManifoldCreator::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                  KyrListPtrKyrCellManifold& images,
                                                  int orderType, bool) {
  KyrGMTessformUtilities::AddCellManifoldImage(GetCellManifoldJournal(), parents, images,
                                               orderType, KyrOrxJournal::Creation);
}

// False means "no restriction" to the domain walk, whereas true with an empty list would make it
// stop at once. An empty expected list must therefore return false, or this agent would create
// nothing.
bool KyrCellManifoldCreator::GetAdmissibleCells(KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (!HaveCellManifoldManager()) return false;
  KyrListPtrKyrCell expected;
  GetExpectedCellsForReporting(expected);
  if (expected.Size() == 0) return false;
  cells.Append(expected);
  return true;
}

long KyrCellManifoldCreator::CreateImageManifolds() {
  KyrDMAgentContext* context = GetAgentContext();
  // Success without any work: no cell manifold is made, and the output table stays unbuilt on this
  // path.
  if (context != nullptr && context->AllInputDomainsInOutput()) return 0;
  if (!HaveCellManifoldManager()) return 0x80004005L;
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* liveBody = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (outputBody == nullptr || liveBody == nullptr) return 0x80004005L;
  const int fullJournal = LevelOf(GetConfig(), "CreateFullJournal");
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  GetAgentList(agents);
  // Lists count from 1 and the walk starts at 2, leaving the first entry out. The other agents go
  // before this one because this agent also accepts cells without parents; run earlier, it would
  // claim cells whose parents another agent's follower could still supply.
  for (int i = 2; i <= agents.Size(); ++i) {
    KyrDeclarativeManifoldAgent* agent = agents[i];
    if (agent == nullptr || agent == this || agent->GetPriority() > 15) continue;
    KyrListPtrKyrCellManifold made;
    CreateCellManifolds(agent, made);
    agent->AddCreatedCellManifold(made);
  }
  KyrListPtrKyrCellManifold own;
  CreateCellManifolds(this, own);
  AddCreatedCellManifold(own);
  // Traced only when there are input bodies, since without inputs a lack of parents is normal. A
  // cell manifold without an implementation object is listed with tag 0.
  if (own.Size() > 0 && GetNbOfInputBodies() > 0 &&
      GetTFOTraceOuput(1, kCellManifoldsManagerTrace) != nullptr) {
    std::string text = "Following CellManifolds have been created without parents :";
    for (int i = 1; i <= own.Size(); ++i) {
      text += "CellManifold#" + std::to_string(own[i]->GetImpl() != nullptr ? own[i]->GetImpl()->GetPersistentTag() : 0);
      text += i < own.Size() ? ", " : "\n";
    }
    TFOTraceLevelN(1, kCellManifoldsManagerTrace, text.c_str());
  }
  // The table must be filled after the last creation, so that it holds the new cell manifolds, and
  // before the deletion orders, which throw if it is null.
  GenerateOutBodyCellManifoldHashTable();
  if (fullJournal >= KyrOrxVersionLevel_GMTessform_Cedar_03) AddDeleteOrderToCellManifoldJournal();
  return 0;
}

// Walks the output domains by dimension 0, 1, 2 and makes up to two batches per domain: its own
// cells of dimension d, then its border cells of dimension d - 1. For a shell (d = 2) that means
// faces first, then free border edges.
void KyrCellManifoldCreator::CreateCellManifolds(KyrDeclarativeManifoldAgent* agent,
                                                 KyrListPtrKyrCellManifold& created) {
  if (!HaveCellManifoldManager()) return;
  KyrBody* outputBody = GetOutputBody();
  if (outputBody == nullptr) return;
  // The cells that the infrastructure expects for reporting on the output persistent body (not
  // the caller's list); without an output persistent body the infrastructure counts as absent.
  KyrPersistentCellInfra* infra = GetInfra();
  KyrPersistentBody* outputPersistent = infra != nullptr ? GetOutputPersistentBody() : nullptr;
  const bool withInfra = outputPersistent != nullptr;
  // The unique_ptr takes ownership of the returned table and frees it on each exit from the walk.
  std::unique_ptr<KyrCellHashTable> expected(
      withInfra ? infra->GetExpectedCellsForReporting(outputPersistent) : nullptr);
  KyrListPtrKyrCell admissible;
  const bool restricted = agent->GetAdmissibleCells(admissible);
  // An agent that restricts itself to an empty list gets nothing, unlike one that returns false
  // and is offered whole domains.
  if (restricted && admissible.Size() == 0) return;
  // The table serves the border lookups below; the list is kept beside it because it carries the
  // agent's order.
  KyrCellHashTable admissibleTable(admissible.Size());
  for (int i = 1; i <= admissible.Size(); ++i) admissibleTable.Insert(admissible[i]);
  // The shells that bound volumes: their free borders are never given cell manifolds.
  KyrOrxHashTable volumeShells;
  {
    KyrListPtrKyrDomain lumps;
    outputBody->GetAllDomains(3, 3, lumps);
    for (int l = 1; l <= lumps.Size(); ++l) {
      if (KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(lumps[l])) {
        KyrListPtrKyrDomain shells;
        lump->GetAllDomains(2, 3, shells);
        for (int s = 1; s <= shells.Size(); ++s) volumeShells.Insert(shells[s]);
      }
    }
  }
  for (short d = 0; d <= 2; ++d) {
    KyrListPtrKyrDomain domains;
    outputBody->GetAllDomains(d, 3, domains);
    for (int k = 1; k <= domains.Size(); ++k) {
      KyrDomain* domain = domains[k];
      KyrListPtrKyrCell cells;
      if (restricted) {
        KyrListPtrKyrCell domainCells;
        CellsOf(domain, domainCells, d);
        KyrCellHashTable inDomain(domainCells.Size());
        for (int i = 1; i <= domainCells.Size(); ++i) inDomain.Insert(domainCells[i]);
        // Looping over the admissible list, not the domain's cells, keeps the agent's own order in
        // the batch.
        for (int i = 1; i <= admissible.Size(); ++i)
          if (inDomain.Locate(admissible[i]) != nullptr) cells.Append(admissible[i]);
      } else {
        CellsOf(domain, cells, static_cast<short>(DimensionOfDomain(domain)));
      }
      if (cells.Size() > 0) {
        KyrListPtrKyrCellManifold made;
        CreateCellManifolds(agent, domain, cells, d, made);
        created.Append(made);
      }
      // Placed after the domain's own cells, so the faces of a shell that bounds a volume are
      // still handled and just its border is left out. Dimension 0 has no lower border to visit.
      if (d == 0 || volumeShells.Locate(domain) != nullptr) continue;
      BoundingOfDomain bounding(domain);
      bounding.Run();
      KyrListPtrKyrCell border;
      bounding.GetCells(border);
      KyrListPtrKyrCell kept;
      for (int i = 1; i <= border.Size(); ++i) {
        KyrCell* cell = border[i];
        // The agent's restriction takes precedence, then the infrastructure's expected cells, then
        // topology. With the infrastructure present but no expected table, no border cell is kept.
        // In the topological case a count of 0 or 1 bounded cells keeps the cell, and 2 or more
        // marks it as interior.
        bool keep = false;
        if (restricted) {
          keep = admissibleTable.Locate(cell) != nullptr;
        } else if (withInfra) {
          keep = expected != nullptr && expected->Locate(cell) != nullptr;
        } else {
          KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
          keep = vq != nullptr && vq->GetNbBoundedCells(outputBody, 0) < 2;
        }
        if (keep) kept.Append(cell);
      }
      if (kept.Size() > 0) {
        KyrListPtrKyrCellManifold made;
        CreateCellManifolds(agent, domain, kept, d - 1, made);
        created.Append(made);
      }
    }
  }
}

// Turns one batch of same-dimension cells into cell manifolds in three stages: one record per
// unclaimed cell, merging of equal records, then creation and journaling per record.
void KyrCellManifoldCreator::CreateCellManifolds(KyrDeclarativeManifoldAgent* agent,
                                                 KyrDomain* domain, KyrListPtrKyrCell& cells,
                                                 int dimension, KyrListPtrKyrCellManifold& created) {
  if (!HaveCellManifoldManager()) return;
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (liveBody == nullptr) return;
  // In expected-cells reporting mode 1 no edge gets a cell manifold.
  KyrPersistentCellInfra* infra = GetInfra();
  if (infra != nullptr && dimension == 1 &&
      static_cast<int>(infra->GetExpectedCellsReportingMode()) == 1)
    return;
  KyrCellFollower* follower = agent->GetCellFollower();
  const bool self = agent == this;
  // Without a follower there is no way to learn a cell's parents. This agent may go on, because it
  // accepts cells that have none.
  if (follower == nullptr && !self) return;
  // A move of whole domains: each input cell manifold onto one new cell manifold of its images.
  KyrDMAgentContext* context = GetAgentContext();
  // This branch ignores the batch and moves the cell manifolds of the input live bodies in one go.
  // On later batches the images already have cell manifolds, so nothing is added and control falls
  // through to the records, where claimed cells are skipped.
  if (context != nullptr && context->GetIsFullDomainMove() && follower != nullptr) {
    const int inputs = GetNbOfInputBodies();
    for (int b = 1; b <= inputs; ++b) {
      KyrLiveBody* input = GetInputLiveBody(b);
      if (input == nullptr) continue;
      // Patterns are carried otherwise: the move stops at a live body that holds one.
      KyrDRepNavigator navigator(KyrTopData(GetConfig()), input);
      if (navigator.LiveBodyHasPatterns()) break;
      KyrListPtrKyrCellManifold manifolds;
      input->GetCellManifolds(manifolds, -1);
      for (KyrCellManifold* manifold : manifolds) {
        if (manifold == nullptr) continue;
        KyrListPtrKyrCell own, images;
        manifold->GetCells(own);
        follower->GetImageCells(own, images);
        // The first image stands for the whole set: if it already has a cell manifold, the set
        // counts as moved.
        if (images.Size() == 0 || liveBody->GetCellManifoldFromCell(images[1]) != nullptr) continue;
        KyrCellManifold* moved = liveBody->CreateCellManifold(images);
        if (moved == nullptr) Invalid(__LINE__);
        KyrListPtrKyrCellManifold parents, made;
        parents.Append(manifold);
        made.Append(moved);
        agent->AddCellManifoldImage(parents, made, 0, true);
        created.Append(moved);
      }
    }
    // The test relies on the caller passing an empty list; entries from an earlier batch would end
    // the call here even if nothing had been moved.
    if (created.Size() > 0) return;
  }
  KyrListPtrKyrEdge cuttingEdges;
  agent->GetCuttingEdgesImages(cuttingEdges);
  KyrListPtrKyrVertex cuttingVertices;
  agent->GetCuttingVerticesImages(cuttingVertices);
  std::vector<std::unique_ptr<KyrSetOfCellsParentManifolds>> records;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    if (cell == nullptr || liveBody->GetCellManifoldFromCell(cell) != nullptr) continue;
    KyrListPtrKyrCellManifold parents;
    unsigned char hasInfo = 0;
    int info = 0;
    if (follower != nullptr) follower->GetParentCellManifolds(cell, parents, hasInfo, info);
    // Other agents leave parentless cells unclaimed, so that this agent can pick them up in its
    // final pass.
    if (parents.Size() == 0 && !self) continue;
    records.push_back(std::make_unique<KyrSetOfCellsParentManifolds>(
        GetConfig(), GetFactory(), cell, parents, hasInfo, info));
  }
  // Equal records are merged into the earliest one, which keeps the order of the cells. If cells
  // a, b, c have parents P, Q, P with the same journal information, the outcome is {a, c} and {b}.
  for (size_t r = 0; r < records.size(); ++r) {
    if (records[r]->GetCells().Size() == 0) continue;
    for (size_t s = r + 1; s < records.size(); ++s)
      if (records[s]->GetCells().Size() > 0 && records[r]->IsSame(*records[s]))
        records[r]->Merge(*records[s]);
  }
  // A KyrError from the grouping is held back so that pieces made before it are still journaled.
  // The remaining records are then skipped and the error is rethrown at the end. Other exception
  // types leave at once.
  std::exception_ptr caught;
  KyrLiveBody* original = GetOriginalBodyForKeepManifolds();
  for (auto& record : records) {
    KyrListPtrKyrCell recordCells = record->GetCells();
    if (recordCells.Size() == 0 || caught) continue;
    KyrListPtrKyrCellManifold pieces;
    KyrRawCollint numbers;
    bool flag = true;
    const bool hasNumber = record->GetFlag() != 0;
    // With an original body to keep, its existing cell manifolds are looked up and reused instead
    // of grouping the cells anew.
    if (original != nullptr) {
      auto* originalOrx = dynamic_cast<KyrLiveBodyOrx*>(original);
      if (originalOrx == nullptr) Invalid(__LINE__);
      originalOrx->GetCellManifoldFromCells(recordCells, pieces);
      for (int p = 1; p <= pieces.Size(); ++p) {
        KyrCellManifold* piece = pieces[p];
        if (piece == nullptr) Invalid(__LINE__);
        if (liveBody->Contains(piece) == 1) liveBody->AddCellManifold(piece);
        // The record's own number wins over the computed one. Otherwise, of three pieces where the
        // first two touch and the third stands apart, the numbers are -7, -7 and 0; a single piece
        // gets 0.
        if (hasNumber) {
          numbers.Append(record->GetValue());
          flag = false;
        } else if (pieces.Size() == 1) {
          numbers.Append(0);
        } else {
          // A piece that touches the other pieces of the record through a border edge.
          KyrListPtrKyrCellManifold one, others;
          one.Append(piece);
          for (int o = 1; o <= pieces.Size(); ++o)
            if (o != p) others.Append(pieces[o]);
          numbers.Append(KyrGMTessformUtilities::AreConnected(one, others, false) ? -7 : 0);
        }
        if (KyrDeclarativeManifold* owner = piece->GetDeclarativeManifold()) {
          // The list is a member, so an owner shared by several pieces, domains or agents is added
          // to the live body once. The agent is still told about the owner for each piece.
          if (addedDeclarativeManifolds_.Locate(owner) == 0) {
            liveBody->AddDeclarativeManifold(owner);
            addedDeclarativeManifolds_.Append(owner);
          }
          agent->AppendShareDeclarativeManifold(owner);
        }
      }
    } else {
      if (self && dimension == 1 && DimensionOfDomain(domain) == 2)
        AddCuttingVerticesFromConnectedCellManiolds(domain, recordCells, cuttingVertices);
      cuttingVertices.Append(userCuttingVertices_);
      bool propagation = true;
      const KyrListPtrKyrCellManifold& parents = record->GetParents();
      // In cutting mode the parents decide whether a record of several cells may propagate. A
      // record without parents keeps propagation on.
      if (cuttingMode_ && recordCells.Size() > 1) {
        if (parents.Size() == 1) {
          KyrListPtrKyrCell parentCells;
          parents[1]->GetCells(parentCells);
          // A parent of a single cell gives no grouping to carry over, so its images are not
          // propagated together.
          if (parentCells.Size() <= 1) {
            propagation = false;
          } else {
            KyrListPtrKyrCell outside;
            for (int c = 1; c <= recordCells.Size(); ++c)
              if (parentCells.Locate(recordCells[c]) == 0) outside.Append(recordCells[c]);
            // Cells that the parent does not hold are taken in consecutive pairs, and the vertices
            // shared within a pair become cuts. For e1, e2, e3, e4 the pairs are (e1, e2) and (e3,
            // e4), not (e2, e3). An odd count leaves a cell unpaired, and no cut is added.
            if (outside.Size() % 2 == 0) {
              for (int c = 1; c + 1 <= outside.Size(); c += 2) {
                KyrListPtrKyrCell common;
                TopologicalBasic::GetCommonBorderCells(outside[c], outside[c + 1], 1, common);
                for (int v = 1; v <= common.Size(); ++v)
                  if (auto* vertex = dynamic_cast<KyrVertex*>(common[v]))
                    cuttingVertices.Append(vertex);
              }
            }
          }
        } else if (parents.Size() > 1) {
          // With several parents, one that has more than one cell is enough: parents of 1 and 3
          // cells allow propagation, parents of 1 and 1 do not.
          propagation = false;
          for (int p = 1; p <= parents.Size() && !propagation; ++p) {
            KyrListPtrKyrCell parentCells;
            if (parents[p] != nullptr) parents[p]->GetCells(parentCells);
            propagation = parentCells.Size() > 1;
          }
        }
      }
      const int number = record->GetValue();
      try {
        // A null number pointer tells the grouping that the journal attached none, which differs
        // from an attached number of 0.
        CreateCellManifoldsAccordingToConnexity(domain, recordCells, dimension, !self,
                                                hasNumber ? &number : nullptr, cuttingEdges,
                                                cuttingVertices, pieces, numbers, propagation);
      } catch (KyrError&) {
        caught = std::current_exception();
      }
    }
    created.Append(pieces);
    for (int p = 1; p <= pieces.Size(); ++p) {
      KyrListPtrKyrCellManifold parents = record->GetParents();
      KyrListPtrKyrCellManifold one;
      one.Append(pieces[p]);
      // The number defaults to 0 when the record has no parents or the grouping returned fewer
      // numbers than pieces.
      const int number = parents.Size() > 0 && p <= numbers.Size() ? numbers[p] : 0;
      agent->AddCellManifoldImage(parents, one, number, flag);
    }
  }
  records.clear();
  if (caught) std::rethrow_exception(caught);
}

// Built at most once per agent: a later call keeps the first table, so cell manifolds created
// afterwards are not in it. Without an output live body it stays null.
void KyrCellManifoldCreator::GenerateOutBodyCellManifoldHashTable() {
  if (outBodyTable_ != nullptr) return;
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* liveBody = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (liveBody == nullptr) return;
  outBodyTable_ = new KyrOrxHashTable;
  KyrListPtrKyrCellManifold cellManifolds;
  liveBody->GetCellManifolds(cellManifolds, -1);
  for (int i = 1; i <= cellManifolds.Size(); ++i) outBodyTable_->Insert(cellManifolds[i]);
}

// Reports input cell manifolds that neither survive in the output nor appear in a journal item
// other than a creation.
void KyrCellManifoldCreator::AddDeleteOrderToCellManifoldJournal() {
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (liveBody == nullptr || outBodyTable_ == nullptr) Invalid(__LINE__);
  KyrOrxJournalList* journal = GetCellManifoldJournal();
  if (journal == nullptr) return;
  journal->Tass();
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  KyrOrxHashTable named(static_cast<int>(items.size()));
  for (KyrOrxJournalItem* item : items) {
    // Being a parent in a creation does not account for an input's own fate. If M is the parent of
    // new N and M is absent from the output, M must still be reported as deleted, so creation
    // items are not counted as naming it.
    if (item->GetType() == KyrOrxJournal::Creation) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    for (int i = 1; i <= firsts.Size(); ++i) named.Insert(firsts[i]);
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int i = 1; i <= lasts.Size(); ++i) named.Insert(lasts[i]);
  }
  KyrListPtrKyrBody copies;
  GetCopyInputBodies(copies);
  for (int b = 1; b <= copies.Size(); ++b) {
    KyrLiveBody* input = copies[b] != nullptr ? KyrLiveBody::GetLiveBody(copies[b]) : nullptr;
    if (input == nullptr) continue;
    KyrListPtrKyrCellManifold cellManifolds;
    input->GetCellManifolds(cellManifolds, -1);
    for (int i = 1; i <= cellManifolds.Size(); ++i) {
      KyrCellManifold* cellManifold = cellManifolds[i];
      if (cellManifold == nullptr || named.Locate(cellManifold) != nullptr ||
          outBodyTable_->Locate(cellManifold) != nullptr)
        continue;
      // Each vanished cell manifold gets a deletion report of its own, with a fresh list, so
      // unrelated deletions are not joined in one item.
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(cellManifold);
      journal->ReportDeletion(deleted);
    }
  }
}
