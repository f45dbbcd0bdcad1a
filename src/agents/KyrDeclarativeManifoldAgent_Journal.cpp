// The journal queries of an agent (images and parents of cell manifolds and declarative
// manifolds through the run's journal of cell manifolds and the cell follower, creation orders),
// the selection of the cell manifolds it may work on, the grouping of cells by domain and
// connexity, and the cutting edges of the operator.

#include <vector>

#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCellFollower.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

using KyrAgentsShared::DimensionOfCell;
using KyrAgentsShared::LevelOf;

namespace {
// Adds the entry at the end unless it is null or already listed, so the list keeps the order of
// first meeting. Locate answers a position counted from 1, and 0 means absent.
template <class T>
void AppendOnce(KyrListPtrOf<T>& list, T* entry) {
  if (entry != nullptr && list.Locate(entry) == 0) list.Append(entry);
}
}  // namespace

// The three stored lists are emptied first and filled only after both follower queries have
// succeeded, so a failure (0x80004005L) leaves them empty instead of pairing old edges with new
// images. The edges argument must not be the stored list itself, which is emptied before edges is
// read.
long KyrDeclarativeManifoldAgent::SetCuttingEdges(const KyrListPtrKyrEdge& edges) {
  if (cuttingEdges_ != nullptr) cuttingEdges_->RemoveAll();
  if (cuttingEdgeImages_ != nullptr) cuttingEdgeImages_->RemoveAll();
  if (cuttingVertexImages_ != nullptr) cuttingVertexImages_->RemoveAll();
  if (cellFollower_ == nullptr) return 0x80004005L;
  KyrListPtrKyrEdge images;
  if (cellFollower_->RetrieveEdgeImages(edges, images) != 0) return 0x80004005L;
  KyrListPtrKyrVertex vertices;
  if (cellFollower_->GetCuttingCellsFromSubDivJournalItem(images, vertices) != 0)
    return 0x80004005L;
  if (agentContext_ != nullptr) {
    KyrListPtrKyrCell modified;
    cellFollower_->GetModifiedCells(modified);
    agentContext_->AppendModifiedCells(modified);
  }
  if (cuttingEdges_ == nullptr) cuttingEdges_ = new KyrListPtrKyrEdge(edges.Size());
  if (cuttingEdgeImages_ == nullptr) cuttingEdgeImages_ = new KyrListPtrKyrEdge(images.Size());
  if (cuttingVertexImages_ == nullptr)
    cuttingVertexImages_ = new KyrListPtrKyrVertex(vertices.Size());
  cuttingEdges_->Append(edges);
  cuttingEdgeImages_->Append(images);
  cuttingVertexImages_->Append(vertices);
  return 0;
}

// Finds what the manifold has become in the output body, first through the journal and then
// through its cells. A manifold that the agent context keeps is its own image, and neither source
// is asked.
void KyrDeclarativeManifoldAgent::GetCellManifoldImage(KyrCellManifold* manifold,
                                                       KyrListPtrKyrCellManifold& images,
                                                       int orderType, bool flag) const {
  if (agentContext_ != nullptr && manifold != nullptr &&
      agentContext_->GetKeptCellManifolds() != nullptr &&
      agentContext_->GetKeptCellManifolds()->Locate(manifold) != nullptr) {
    images.Append(manifold);
    return;
  }
  images.RemoveAll();
  KyrBody* outputBody = GetOutputBody();
  KyrLiveBody* liveBody = outputBody != nullptr ? KyrLiveBody::GetLiveBody(outputBody) : nullptr;
  if (manifold == nullptr || liveBody == nullptr) return;
  KyrOrxHashTable* table = GetOutBodyCellManifoldHashTable();
  // The manager's table decides when there is one, otherwise the live body, whose Contains answers
  // 0 for an object it holds.
  auto inOutput = [&](KyrCellManifold* candidate) {
    return table != nullptr ? table->Locate(candidate) != nullptr
                            : liveBody->Contains(candidate) == 0;
  };
  if (journal_ != nullptr) {
    KyrListPtrKyrIOrxObject lasts;
    journal_->FindLasts(manifold, lasts, flag ? 1 : 0);
    // The journal leads back to the manifold itself when nothing replaced it. It is then its own
    // image only for a negative orderType, without a deletion report and while it is in the
    // output; an orderType of 1 adds nothing here.
    if (lasts.Size() == 1 && lasts[1] == manifold) {
      if (orderType < 0) {
        std::vector<KyrOrxJournalItem*> reports;
        journal_->SearchReportsAbout(manifold, &reports);
        bool deleted = false;
        for (KyrOrxJournalItem* report : reports)
          deleted = deleted || (report != nullptr && report->GetType() == KyrOrxJournal::Deletion);
        if (!deleted && inOutput(manifold)) images.Append(manifold);
      }
    } else {
      // A replaced manifold gets only images of its own dimension, of the right order and present
      // in the output.
      for (int i = 1; i <= lasts.Size(); ++i) {
        auto* image = dynamic_cast<KyrCellManifold*>(lasts[i]);
        if (image != nullptr && image->GetDimension() == manifold->GetDimension() &&
            KyrtfoJournalUtil::RightOrder(journal_, manifold, image, orderType) &&
            inOutput(image))
          AppendOnce(images, image);
      }
    }
  }
  // A persistent follower can add images that the journal did not give: the manifold's cells lead
  // to image cells, and these to the cell manifolds that hold them in the output.
  if (cellFollower_ != nullptr && cellFollower_->GetAsPersistentCellCellFollower() != nullptr) {
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    KyrListPtrKyrCell imageCells;
    cellFollower_->GetImageCells(cells, imageCells);
    auto* liveOrx = dynamic_cast<KyrLiveBodyOrx*>(liveBody);
    KyrListPtrKyrCellManifold holders;
    if (liveOrx != nullptr && liveOrx->GetCellManifoldFromCells(imageCells, holders) == 0) {
      for (int i = 1; i <= holders.Size(); ++i) {
        KyrCellManifold* holder = holders[i];
        if (holder == nullptr || images.Locate(holder) != 0) continue;
        if (journal_ != nullptr) {
          KyrListPtrKyrIOrxObject firsts;
          journal_->FindFirsts(holder, firsts);
          // The holder must be among its own first objects. One that the journal traces only to
          // other manifolds is their image, and taking it here would add a parent that the journal
          // does not know.
          if (firsts.Locate(holder) == 0 ||
              !KyrtfoJournalUtil::RightOrder(journal_, manifold, holder, orderType))
            continue;
        }
        images.Append(holder);
      }
    }
  }
}

void KyrDeclarativeManifoldAgent::GetCellManifoldParent(KyrCellManifold* manifold,
                                                        KyrListPtrKyrCellManifold& parents) const {
  parents.RemoveAll();
  if (journal_ == nullptr || manifold == nullptr) return;
  KyrListPtrKyrIOrxObject firsts;
  journal_->FindFirsts(manifold, firsts);
  for (int i = 1; i <= firsts.Size(); ++i)
    if (auto* parent = dynamic_cast<KyrCellManifold*>(firsts[i])) parents.Append(parent);
}

void KyrDeclarativeManifoldAgent::GetCellManifoldParent(const KyrListPtrKyrCellManifold& manifolds,
                                                        KyrListPtrKyrCellManifold& parents) const {
  parents.RemoveAll();
  for (int i = 1; i <= manifolds.Size(); ++i) {
    // The overload for one manifold empties its output, so each answer goes through a local list;
    // passing parents directly would lose the earlier answers.
    KyrListPtrKyrCellManifold some;
    GetCellManifoldParent(manifolds[i], some);
    for (int j = 1; j <= some.Size(); ++j) AppendOnce(parents, some[j]);
  }
}

// Goes down to the cell manifolds, back to their parents in the journal, and up to the owners of
// those parents. Two cell parents with one owner give one entry, and a parent without owner gives
// none.
void KyrDeclarativeManifoldAgent::GetDeclarativeManifoldParent(
    KyrDeclarativeManifold* manifold, KyrListPtrKyrDeclarativeManifold& parents) const {
  parents.RemoveAll();
  if (manifold == nullptr) return;
  KyrListPtrKyrCellManifold cellManifolds;
  manifold->GetCellManifolds(cellManifolds);
  KyrListPtrKyrCellManifold cellParents;
  GetCellManifoldParent(cellManifolds, cellParents);
  for (int i = 1; i <= cellParents.Size(); ++i)
    AppendOnce(parents, cellParents[i]->GetDeclarativeManifold());
}

void KyrDeclarativeManifoldAgent::GetDeclarativeManifoldParent(
    const KyrListPtrKyrDeclarativeManifold& manifolds,
    KyrListPtrKyrDeclarativeManifold& parents) const {
  parents.RemoveAll();
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrListPtrKyrDeclarativeManifold some;
    GetDeclarativeManifoldParent(manifolds[i], some);
    for (int j = 1; j <= some.Size(); ++j) AppendOnce(parents, some[j]);
  }
}

// Answers the number stored with the manifold's journal report, or -2 when there is none. A report
// that AddCellManifoldImage writes for number 0 has no info, so it reads back as -2.
int KyrDeclarativeManifoldAgent::GetOrder(KyrCellManifold* manifold) const {
  if (journal_ == nullptr || manifold == nullptr) return -2;
  std::vector<KyrOrxJournalItem*> reports;
  if (journal_->SearchReportsAbout(manifold, &reports) != 1) return -2;
  KyrOrxJournalItem* item = reports.empty() ? nullptr : reports.front();
  // A search that answers 1 must deliver a report, so an empty result is inconsistent data and
  // throws instead of passing for a missing order.
  if (item == nullptr) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrOrxJournalInfo* info = item->GetAssociatedInfo();
  return info != nullptr ? info->GetNumber() : -2;
}

void KyrDeclarativeManifoldAgent::GetAdmissibleCellManifold(KyrOrxHashTable& table) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (configuration != nullptr &&
      configuration->GetOrxLevel("CarrierVariablesLifecycle") >=
          KyrOrxVersionLevel_DeclarativeOpe_CarrierVariablesLifecycle) {
    KyrListPtrKyrCell admissible;
    GetAdmissibleCells(admissible);
    if (admissible.Size() == createdCellManifolds_.Size()) {
      for (int i = 1; i <= createdCellManifolds_.Size(); ++i) table.Insert(createdCellManifolds_[i]);
    } else {
      // One admissible cell is enough to admit a created manifold, and the break then ends the
      // search. Without admissible cells none of the created manifolds gets in here.
      for (int i = 1; i <= createdCellManifolds_.Size(); ++i) {
        KyrCellManifold* created = createdCellManifolds_[i];
        if (created == nullptr) continue;
        for (int j = 1; j <= admissible.Size(); ++j) {
          if (created->Contains(admissible[j])) {
            table.Insert(created);
            break;
          }
        }
      }
    }
  } else {
    for (int i = 1; i <= createdCellManifolds_.Size(); ++i) table.Insert(createdCellManifolds_[i]);
  }
  if (IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() &&
      HaveCellManifoldManager()) {
    KyrListPtrKyrCellManifold orphans;
    GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(orphans);
    for (int i = 1; i <= orphans.Size(); ++i)
      if (orphans[i] != nullptr && orphans[i]->GetDeclarativeManifold() == nullptr)
        table.Insert(orphans[i]);
  }
}

// Appends without emptying the list. The created manifolds go in whatever the user selected; the
// selection restricts only the further candidates. With created A and B, unowned candidates B, C
// and D and a selection on D, the list gains A, B and D.
void KyrDeclarativeManifoldAgent::GetAdmissibleCellManifold(KyrListPtrKyrCellManifold& manifolds) {
  manifolds.Append(createdCellManifolds_);
  if (!IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold()) return;
  if (GetCellManifoldsManager() == nullptr) return;
  KyrListPtrKyrFace selection;
  GetUserDefinedSelection(selection);
  KyrListPtrKyrCellManifold candidates;
  GetCreatedCellManifoldsWithoutParentOrWithDatumManifoldParents(candidates);
  KyrListPtrKyrCellManifold selected;
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (selection.Size() > 0 && liveBody != nullptr) {
    for (int i = 1; i <= selection.Size(); ++i)
      AppendOnce(selected, liveBody->GetCellManifoldFromCell(selection[i]));
  }
  KyrOrxHashTable listed(manifolds.Size() + candidates.Size());
  for (int i = 1; i <= manifolds.Size(); ++i) listed.Insert(manifolds[i]);
  for (int i = 1; i <= candidates.Size(); ++i) {
    KyrCellManifold* candidate = candidates[i];
    if (candidate == nullptr) continue;
    if (candidate->GetDeclarativeManifold() != nullptr && !HasLicenseToKillDeclarativeManifold())
      continue;
    if (listed.Locate(candidate) != nullptr) continue;
    // An empty selected list means no restriction, also when faces were selected but none led to a
    // cell manifold.
    if (selected.Size() > 0 && selected.Locate(candidate) == 0) continue;
    manifolds.Append(candidate);
    listed.Insert(candidate);
  }
}

// Writes the groups end to end into grouped and their lengths into sizes: lengths 2 and 1 make the
// first two cells one group and the third another. The cells argument and grouped must be
// different lists, because grouped is emptied before the cells are read.
void KyrDeclarativeManifoldAgent::GroupCellsByDomainAndConnexity(KyrBody* body,
                                                                 const KyrListPtrKyrCell& cells,
                                                                 KyrListPtrKyrCell& grouped,
                                                                 KyrRawCollint& sizes,
                                                                 KyrCellHashTable* excluded) const {
  grouped.RemoveAll();
  sizes = KyrRawCollint();
  if (body == nullptr || cells.Size() == 0) return;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = LevelOf(configuration, "IR_654101_GroupCellByDomain");
  const int dimension = DimensionOfCell(cells[1]);
  KyrListPtrKyrDomain domains;
  body->GetAllDomains(static_cast<short>(dimension), 3, domains);
  // When there is no domain of dimension 1 for edges, the domains of dimensions 2 and 3 are
  // searched instead, from this level on.
  if (domains.Size() == 0 && dimension == 1 && level >= KyrOrxVersionLevel_GMTessform_Larch_02) {
    body->GetAllDomains(2, 3, domains);
    KyrListPtrKyrDomain lumps;
    body->GetAllDomains(3, 3, lumps);
    domains.Append(lumps);
  }
  KyrCellHashTable given(cells.Size());
  for (int i = 1; i <= cells.Size(); ++i) given.Insert(cells[i]);
  KyrCellHashTable met(cells.Size());
  KyrCellHashTable shared;
  for (int d = 1; d <= domains.Size(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[d]);
    if (domain == nullptr) continue;
    KyrListPtrKyrCell domainCells;
    domain->GetAllCells(domainCells, static_cast<short>(dimension));
    KyrListPtrKyrCell common;
    for (int i = 1; i <= domainCells.Size(); ++i)
      if (given.Locate(domainCells[i]) != nullptr && common.Locate(domainCells[i]) == 0)
        common.Append(domainCells[i]);
    if (common.Size() == 0) continue;
    KyrRawCollKyrLONG32 groupSizes;
    KyrListPtrKyrCell connected = body->GroupCells(&common, groupSizes);
    // This index runs on through all groups of the domain, because connected holds them end to
    // end. It also moves past a cell that the continue below leaves out.
    int at = 1;
    for (int g = 1; g <= groupSizes.Size(); ++g) {
      int kept = 0;
      for (int k = 0; k < groupSizes[g] && at <= connected.Size(); ++k, ++at) {
        KyrCell* cell = connected[at];
        if (excluded != nullptr) {
          if (excluded->Locate(cell) != nullptr) continue;
        } else if (met.Insert(cell) == 0) {
          shared.Insert(cell);
        }
        grouped.Append(cell);
        ++kept;
      }
      // A group whose cells were all left out records no length, so readers of sizes do not meet a
      // zero.
      if (kept != 0) sizes.Append(kept);
    }
  }
  // In the second pass each shared cell becomes a group of its own, after the groups of the
  // domains.
  if (excluded != nullptr) {
    for (int i = 0; i < excluded->Size(); ++i) {
      grouped.Append(excluded->Get(i));
      sizes.Append(1);
    }
  }
  // The second pass replaces the first result and cannot start a third, as excluded is then set.
  // With connected cells A and B in one domain and B and C in another, the first pass gives A, B,
  // B, C with lengths 2, 2; the second gives A, C, B with lengths 1, 1, 1. Below this level B
  // stays in both groups.
  if (excluded == nullptr && shared.Size() > 0 &&
      level >= KyrOrxVersionLevel_GMTessform_Maple_FD03) {
    GroupCellsByDomainAndConnexity(body, cells, grouped, sizes, &shared);
  }
}
