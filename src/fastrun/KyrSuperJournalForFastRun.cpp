#include "KyrSuperJournalForFastRun.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"

namespace {

// The level of an analysis kind: edge 4 -> 2, loop 5 -> 3, face 7 -> 4, shell 8 -> 5,
// volume 9 -> 6, lump 10 -> 7; 0 for another kind.
int LevelOfKind(int kind) {
  switch (kind) {
    case 4: return 2;
    case 5: return 3;
    case 7: return 4;
    case 8: return 5;
    case 9: return 6;
    case 10: return 7;
    default: return 0;
  }
}

bool InContainer(KyrTopology* topology) {
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return impl && impl->GetNumberOfUpwardLinks(0) > 0;
}

// A creation of one face from two edges, waiting for the face it continues.
struct PendingCreation {
  KyrCell* first;
  KyrCell* second;
  KyrFace* face;
};

}  // namespace

KyrSuperJournalForFastRun::KyrSuperJournalForFastRun(KyrOrxJournalList* journal, KyrPAD* analysis,
                                                     KyrSoftwareConfiguration* configuration)
    : journal_(journal), analysis_(analysis), configuration_(configuration) {}

KyrSuperJournalForFastRun::~KyrSuperJournalForFastRun() {
  for (auto& entry : relation_) delete entry.second;
  for (auto& entry : elements_) delete entry.second;
}

KyrOrxHashTable* KyrSuperJournalForFastRun::SetOf(KyrTopology* oldTopology) {
  auto found = relation_.find(oldTopology);
  if (found != relation_.end()) return found->second;
  auto* set = new KyrOrxHashTable(0);
  relation_[oldTopology] = set;
  keys_.push_back(oldTopology);
  return set;
}

int KyrSuperJournalForFastRun::AddJ(KyrTopology* oldTopology, KyrTopology* newTopology) {
  SetOf(oldTopology)->Insert(newTopology);
  return 0;
}

int KyrSuperJournalForFastRun::LocateItem(KyrTopology* oldTopology, KyrOrxHashTable*& set) const {
  auto found = relation_.find(oldTopology);
  set = found == relation_.end() ? nullptr : found->second;
  return set ? 1 : 0;
}

int KyrSuperJournalForFastRun::SetOrientationPointer(const short*& pointer, short value) const {
  for (const short& stored : orientations_) {
    if (stored == value) {
      pointer = &stored;
      return 0;
    }
  }
  pointer = nullptr;
  return 1;
}

int KyrSuperJournalForFastRun::SetLocationPointer(const short*& pointer, short value) const {
  for (const short& stored : locations_) {
    if (stored == value) {
      pointer = &stored;
      return 0;
    }
  }
  pointer = nullptr;
  return 1;
}

int KyrSuperJournalForFastRun::GetElements(KyrTopology* topology, int level,
                                           ElementTable*& table) {
  table = nullptr;
  if (topology == nullptr) return 1;
  auto found = elements_.find(topology);
  if (found != elements_.end()) {
    table = found->second;
    return 0;
  }
  table = new ElementTable;
  KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
  if (level % 2 == 1) {
    auto* domain = dynamic_cast<KyrVqDomain*>(impl);
    for (int i = 1; domain && i <= domain->GetNbCellUses(); ++i) {
      short orientation = 0;
      KyrCell* cell = domain->GetCell(i, &orientation);
      const short* value = nullptr;
      SetOrientationPointer(value, orientation);
      table->emplace_back(cell, value);
    }
  } else if (KyrVqLocatedDomains* domains = impl ? impl->GetDomains() : nullptr) {
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(i, domain, location);
      const short* value = nullptr;
      SetLocationPointer(value, location);
      table->emplace_back(domain ? static_cast<KyrTopology*>(domain->GetInterface()) : nullptr,
                          value);
    }
  }
  elements_[topology] = table;
  return 0;
}

bool KyrSuperJournalForFastRun::LinkedElements(KyrTopology* oldTopology, KyrTopology* newTopology,
                                               int level) {
  ElementTable* olds = nullptr;
  ElementTable* news = nullptr;
  GetElements(oldTopology, level, olds);
  GetElements(newTopology, level, news);
  if (!olds || !news) return false;
  for (const auto& old : *olds) {
    KyrOrxHashTable* set = nullptr;
    if (!LocateItem(old.first, set)) continue;
    for (const auto& element : *news)
      if (element.first && set->Locate(element.first)) return true;
  }
  return false;
}

bool KyrSuperJournalForFastRun::ShareOneElement(KyrTopology* a, KyrTopology* b, int level) {
  ElementTable* first = nullptr;
  ElementTable* second = nullptr;
  GetElements(a, level, first);
  GetElements(b, level, second);
  if (!first || !second) return false;
  for (const auto& x : *first)
    for (const auto& y : *second)
      if (x.first && x.first == y.first) return true;
  return false;
}

int KyrSuperJournalForFastRun::VisitJournal(KyrOrxJournalList* journal) {
  std::vector<PendingCreation> pending;
  std::vector<KyrFace*> deferred;
  // The first pending creation with an edge of `face` gives its face to the set of `face`.
  auto takePending = [this, &pending](KyrFace* face, KyrOrxHashTable* set) {
    KyrListPtrKyrCell edges;
    KyrTopTools::GetAllEdges(face, edges);
    for (size_t k = 0; k < pending.size(); ++k) {
      const bool touches = edges.Locate(pending[k].first) || edges.Locate(pending[k].second);
      if (!touches) continue;
      set->Insert(pending[k].face);
      pending.erase(pending.begin() + static_cast<long>(k));
      return true;
    }
    return false;
  };
  for (KyrOrxJournal* element = journal->Next(); element; element = journal->Next(element)) {
    if (KyrOrxJournalList* nested = element->CastToReportList()) {
      VisitJournal(nested);
      continue;
    }
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (item == nullptr || !item->IsActive()) continue;
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    const bool creation = item->GetType() == 21;
    std::vector<KyrCell*> edges;
    for (int k = 1; k <= firsts.Size(); ++k) {
      if (dynamic_cast<KyrFace*>(firsts[k])) continue;
      auto* edge = dynamic_cast<KyrEdge*>(firsts[k]);
      if (firsts.Size() == 2 && creation && edge) edges.push_back(edge);
      if (edges.size() == 2) {
        auto* face = lasts.Size() == 1 ? dynamic_cast<KyrFace*>(lasts[1]) : nullptr;
        if (face) pending.push_back({edges[0], edges[1], face});
        edges.clear();
      }
    }
    for (int k = 1; k <= firsts.Size(); ++k) {
      auto* face = dynamic_cast<KyrFace*>(firsts[k]);
      if (face == nullptr) continue;
      KyrOrxHashTable* set = SetOf(face);
      if (!creation && InContainer(face) && !takePending(face, set)) deferred.push_back(face);
      for (int j = 1; j <= lasts.Size(); ++j)
        if (auto* last = dynamic_cast<KyrFace*>(lasts[j])) set->Insert(last);
    }
  }
  for (auto face = deferred.rbegin(); face != deferred.rend(); ++face)
    if (InContainer(*face)) takePending(*face, SetOf(*face));
  return 0;
}

int KyrSuperJournalForFastRun::ComputeJfromJournal(KyrOrxJournalList* journal) {
  if (journal == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return VisitJournal(journal);
}

int KyrSuperJournalForFastRun::ComputeJ_Loop() {
  if (analysis_ == nullptr || journal_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  for (int i = 0; i < analysis_->GetNbElements(-1, 7); ++i) {
    KyrTopology* face = analysis_->GetIthElement(i, -1, 7, 1);
    KyrListPtrKyrIOrxObject images;
    journal_->FindLasts(face, images);
    for (int k = 1; k <= images.Size(); ++k)
      if (auto* image = dynamic_cast<KyrTopology*>(images[k])) ComputeJ_Loop_BetweenFaces(face, image);
  }
  return 0;
}

int KyrSuperJournalForFastRun::ComputeJ_Loop_BetweenFaces(KyrTopology* oldFace,
                                                          KyrTopology* newFace) {
  ElementTable* olds = nullptr;
  ElementTable* news = nullptr;
  GetElements(oldFace, 4, olds);
  GetElements(newFace, 4, news);
  if (!olds || !news || analysis_ == nullptr) return 0;
  // Asking lets the analysis extend to loops; the pairing does not depend on the answers.
  for (const auto& loop : *olds) analysis_->Is(-1, loop.first, 1);
  for (const auto& loop : *news) analysis_->Is(1, loop.first, 1);
  for (const auto& oldLoop : *olds) {
    for (size_t k = 0; k < news->size(); ++k) {
      KyrTopology* newLoop = (*news)[k].first;
      if (!ShareOneElement(oldLoop.first, newLoop, 3)) continue;
      AddJ(oldLoop.first, newLoop);
      if (ComputeJ_Edges_BetweenLoops(oldLoop.first, newLoop) != 0) {
        news->erase(news->begin() + static_cast<long>(k));
        break;
      }
    }
  }
  return 0;
}

int KyrSuperJournalForFastRun::ComputeJ_Edges_BetweenLoops(KyrTopology* oldLoop,
                                                           KyrTopology* newLoop) {
  if (analysis_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  ElementTable* olds = nullptr;
  ElementTable* news = nullptr;
  GetElements(oldLoop, 3, olds);
  GetElements(newLoop, 3, news);
  bool added = false;
  for (const auto& oldEdge : *olds) {
    if (!analysis_->Is(-1, oldEdge.first, 1)) continue;
    for (const auto& newEdge : *news) {
      if (!analysis_->Is(1, newEdge.first, 1)) continue;
      AddJ(oldEdge.first, newEdge.first);
      added = true;
    }
  }
  return added ? 0 : 1;
}

bool KyrSuperJournalForFastRun::SameVolumes(KyrTopology* oldLump, KyrTopology* newLump) {
  ElementTable* olds = nullptr;
  ElementTable* news = nullptr;
  GetElements(oldLump, 7, olds);
  GetElements(newLump, 7, news);
  if (!olds || !news || olds->size() != news->size()) return false;
  for (const auto& oldVolume : *olds) {
    bool found = false;
    for (const auto& newVolume : *news)
      found = found || oldVolume.first == newVolume.first ||
              LinkedElements(oldVolume.first, newVolume.first, 6);
    if (!found) return false;
  }
  return true;
}

void KyrSuperJournalForFastRun::LinkLevel(int kind) {
  const int level = LevelOfKind(kind);
  for (int i = 0; i < analysis_->GetNbElements(-1, kind); ++i) {
    KyrTopology* old = analysis_->GetIthElement(i, -1, kind, 1);
    for (int j = 0; j < analysis_->GetNbElements(1, kind); ++j) {
      KyrTopology* made = analysis_->GetIthElement(j, 1, kind, 1);
      if (LinkedElements(old, made, level) || (kind == 10 && SameVolumes(old, made)))
        AddJ(old, made);
    }
  }
}

int KyrSuperJournalForFastRun::ComputeJ_Level(int kind) {
  if (LevelOfKind(kind) == 0 || analysis_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  LinkLevel(kind);
  return 0;
}

void KyrSuperJournalForFastRun::Compute(int mode) {
  const int level = configuration_ ? configuration_->GetOrxLevel("") : -1;
  ComputeJfromJournal(journal_);
  if (level < KyrOrxVersionLevel_FastFillet_PerfoImprovement_JournalTreatments ||
      (mode != 0 && mode != 1))
    ComputeJ_Loop();
  for (int kind : {8, 9, 10}) {
    if (analysis_ == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    LinkLevel(kind);
  }
}
