/*
 * Numbers the journal items of a body's edges and faces by G1 propagation. A run flattens the
 * journal, groups the cells whose items share parents, information and first domain, then computes
 * the propagation of the grouped cells and compares the cell counts of both. If they agree, each
 * group split over several propagations gets one number per propagation. The steps share the
 * groups, the propagations and the cell-to-item table, so their order is fixed. The journal is
 * either the operator's or one built beforehand from the body, which must then be done before the
 * run.
 */
#include "KyrTopSharpnessJournalInfoBuilderOrx.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationFace.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVq_NOrx.h"

namespace {

// The extension of the builder: the run driver's RunOperator hands over to the builder's.
class SharpnessJournalInfoRunExt : public KyrExtTopOperator {
 public:
  explicit SharpnessJournalInfoRunExt(KyrTopSharpnessJournalInfoBuilderOrx* op)
      : KyrExtTopOperator(op), builder_(op) {}
  int RunOperator() override { return builder_ ? builder_->RunOperator() : 0; }
  // The journal in use is the builder's input: a run must never clear it first.
  bool AllowMultiRun() override { return false; }

 private:
  // Points back to the builder that holds this extension; it is not owned.
  KyrTopSharpnessJournalInfoBuilderOrx* builder_;
};

// An edge or a face.
bool IsEdgeOrFace(KyrIOrxObject* object) {
  return dynamic_cast<KyrEdge*>(object) != nullptr || dynamic_cast<KyrFace*>(object) != nullptr;
}

// Both informations absent, or both present with the same number.
bool SameInfo(const KyrOrxJournalInfo* a, const KyrOrxJournalInfo* b) {
  // With at least one null, the pointers are equal only when both are null, so an item with
  // information never matches one without.
  if (!a || !b) return a == b;
  return a->GetNumber() == b->GetNumber();
}

// What a group was opened with: the parents, the information and the key of its first item.
struct GroupName {
  KyrListPtrKyrIOrxObject parents;
  KyrOrxJournalInfo* info = nullptr;
  KyrDomain* key = nullptr;
};

}  // namespace

KyrTopSharpnessJournalInfoBuilderOrx::KyrTopSharpnessJournalInfoBuilderOrx(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, KyrJournalInfoInitMode mode,
    int start, int increment, double value)
    : KyrTopSharpnessJournalInfoBuilder(factory, data, body, mode, start, increment, value),
      body_(body),
      value_(value),
      mode_(mode),
      start_(start),
      increment_(increment) {
  // The base made a plain extension (its run does nothing); this one hands the run over to
  // RunOperator, on the same data.
  auto* ext = new SharpnessJournalInfoRunExt(this);
  if (data) ext->SetTopData(*data);
  ext->SetFreezeMode(KyrBodyFreezeMode_On);
  ext->SetFactory(factory);
  SetExtensible(ext);
  // The body is saved only when the debug switch of that name yields a dump object.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrTopSharpnessJournalInfoBuilder", "", 0))
    dump->Save(body, nullptr, "", 1);
}

KyrTopSharpnessJournalInfoBuilderOrx::~KyrTopSharpnessJournalInfoBuilderOrx() {
  // The built journal goes before the cells it names as parents. The journal in use is not deleted
  // through journal_, as it is either this one or the operator's.
  delete builtJournal_;
  builtJournal_ = nullptr;
  if (builtParents_) {
    KyrGeoFactory* factory = GetFactory();
    for (int i = 1; i <= builtParents_->Size(); ++i)
      if (factory && (*builtParents_)[i])
        factory->Remove((*builtParents_)[i]->GetBoundImplementation());
    delete builtParents_;
  }
  delete edges_;
  delete faces_;
  delete cellToItem_;
  ClearGroups();
  ClearPropagations();
  body_ = nullptr;
  journal_ = nullptr;
}

// While the base constructor runs, a virtual call cannot reach this override, which is why the
// constructor installs the same kind of extension itself.
KyrExtGeoOperator* KyrTopSharpnessJournalInfoBuilderOrx::CreateExtensible() {
  return new SharpnessJournalInfoRunExt(this);
}

void KyrTopSharpnessJournalInfoBuilderOrx::ClearGroups() {
  // The tables are owned here, the cells in them are not.
  for (KyrCellHashTable* group : groups_) delete group;
  groups_.clear();
}

void KyrTopSharpnessJournalInfoBuilderOrx::ClearPropagations() {
  for (KyrCellHashTable* set : propagations_) delete set;
  propagations_.clear();
}

int KyrTopSharpnessJournalInfoBuilderOrx::RunOperator() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (runDone_) {
    out << "\n"
        << " * * * WARNING : KyrTopSharpnessJournalInfoBuilderOrx::Run() already performed. * * *"
        << "\n"
        << "\n";
    return 1;
  }
  // Set before the inputs are checked, so a run that fails also uses up the single run and a later
  // call only warns.
  runDone_ = 1;
  if (!body_) {
    KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
    return 0;
  }
  // A journal made by BuildJournalFromBody takes precedence over the operator's own.
  journal_ = builtJournal_ ? builtJournal_ : GetJournal();
  if (!journal_) {
    KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
    return 0;
  }
  // Flattened first, because the grouping walks the elements with Next and reports those that are
  // not items.
  journal_->Tass();
  delete edges_;
  delete faces_;
  edges_ = body_->GetAllCells(1);
  faces_ = body_->GetAllCells(2);
  if (!edges_ || !faces_) {
    KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
    return 0;
  }
  // The propagations start from the grouped cells, so the groups must be complete before they are
  // computed.
  BuildListsOfEdgesAndFacesWithSameNames();
  BuildG1Propagations();
  int propagated = 0;
  for (KyrCellHashTable* set : propagations_) propagated += set->Size();
  // The propagations must hold as many cells as the journal gave. With one group of 3 cells and
  // one single cell, they must total 4. When there are only single cells, nothing is propagated,
  // both counts of the first test are 0 and the run succeeds with nothing to number.
  if ((groupedCount_ == 0 && propagated == 0) || groupedCount_ + singleCount_ == propagated) {
    AssignJournalInfos();
    return 1;
  }
  out << "\n"
      << "        * * * ERROR * * * : the number of edges/faces from journal and G1 propagations "
         "are not the same."
      << "\n"
      << "\n";
  KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
  return 0;
}

void KyrTopSharpnessJournalInfoBuilderOrx::BuildListsOfEdgesAndFacesWithSameNames() {
  ClearGroups();
  delete cellToItem_;
  cellToItem_ = new KyrOrxHashTableWithAssoc();
  groupedCount_ = 0;
  singleCount_ = 0;
  std::vector<GroupName> names;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (KyrOrxJournal* element = journal_->Next(); element; element = journal_->Next(element)) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    if (!item) {
      KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
      continue;
    }
    const int type = item->GetType();
    if (!item->IsActive() ||
        (type != KyrOrxJournal::Creation && type != KyrOrxJournal::Modification &&
         type != KyrOrxJournal::Subdivision && type != KyrOrxJournal::Absorption))
      continue;
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    // The highest number is taken from the active items of the four accepted types; -9999 means
    // that none carried information.
    if (info && info->GetNumber() > highestInfo_) highestInfo_ = info->GetNumber();
    KyrDomain* key = nullptr;
    // The first resulting cell alone decides the key. Items whose first cell is neither an edge
    // nor a face share the null key.
    if (lasts.Size() >= 1 && IsEdgeOrFace(lasts[1])) {
      KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(lasts[1]);
      KyrTopology* objects[2] = {};
      short orientations[2] = {};
      KyrDomain* domains[2] = {};
      if (impl) impl->GetBoundedTopObjects(body_, objects, orientations, 2, domains, nullptr);
      key = domains[0];
      if (!key) KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
    }
    KyrCellHashTable* group = nullptr;
    // names[g] describes groups_[g]. The two vectors grow together, so no group may be removed
    // before this walk of the journal ends.
    for (size_t g = 0; g < names.size() && !group; ++g) {
      const GroupName& name = names[g];
      if (!SameInfo(name.info, info) || name.key != key || name.parents.Size() != parents.Size())
        continue;
      bool all = true;
      // The order of the parents does not matter: the counts are equal and each parent of the item
      // must be found in the group's list.
      for (int p = 1; p <= parents.Size() && all; ++p) all = name.parents.Locate(parents[p]) != 0;
      if (all) group = groups_[g];
    }
    if (!group) {
      group = new KyrCellHashTable();
      groups_.push_back(group);
      GroupName name;
      name.parents.Append(parents);
      name.info = info;
      name.key = key;
      names.push_back(name);
    }
    for (int l = 1; l <= lasts.Size(); ++l) {
      auto* cell = dynamic_cast<KyrCell*>(lasts[l]);
      // Cells that are not edges or faces of the body are left out, so a group can stay empty.
      if (!cell || (!edges_->Locate(cell) && !faces_->Locate(cell))) continue;
      // Inserted before the duplicate test: a cell made by two items joins both groups, while the
      // table keeps the first item for it.
      group->Insert(cell);
      if (cellToItem_->Locate(cell)) {
        const KyrOrxObject* impl = cell->GetBoundImplementation();
        out << "\n"
            << "KyrTopSharpnessJournalInfoBuilderOrx::BuildListsOfEdgesAndFacesWithSameNames() : "
               "* * * ERROR * * *"
            << "\n"
            << "          " << (impl ? impl->IsA() : "NULL") << " "
            << static_cast<unsigned>(impl ? impl->GetPersistentTag() : 0)
            << " appears in several Creation or Modification orders."
            << "\n"
            << "\n";
        KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
        continue;
      }
      cellToItem_->Insert(cell, item);
    }
  }
  // In mode 0 the given start is replaced. With a highest number of 7 and an increment of 2 the
  // numbering starts at 9; with no number in the journal it starts at 1.
  if (mode_ == 0) start_ = highestInfo_ == -9999 ? 1 : highestInfo_ + increment_;
  std::vector<KyrCellHashTable*> kept;
  for (KyrCellHashTable* group : groups_) {
    // A group of one cell cannot span two propagations, so it is only counted. An empty group is
    // dropped uncounted.
    if (group->Size() < 2) {
      if (group->Size() == 1) ++singleCount_;
      delete group;
      continue;
    }
    groupedCount_ += group->Size();
    kept.push_back(group);
  }
  groups_ = kept;
}

KyrCellHashTable* KyrTopSharpnessJournalInfoBuilderOrx::PropagationOf(KyrCell* cell) const {
  // Linear search; when several sets hold the cell, the first one made wins.
  for (KyrCellHashTable* set : propagations_)
    if (set->Locate(cell)) return set;
  return nullptr;
}

void KyrTopSharpnessJournalInfoBuilderOrx::BuildG1Propagations() {
  ClearPropagations();
  KyrGeoFactory* factory = GetFactory();
  for (KyrCellHashTable* group : groups_) {
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* cell = group->Get(i);
      // A cell reached by an earlier propagation needs none of its own, so a chain of tangent
      // edges is computed once, from its first grouped edge.
      if (!cell || PropagationOf(cell)) continue;
      KyrTopData data(GetConfig());
      auto* set = new KyrCellHashTable();
      if (dynamic_cast<KyrEdge*>(cell)) {
        KyrListPtrKyrCell start;
        start.Append(cell);
        std::unique_ptr<KyrTopPropagationEdge> propagation(
            KyrCreatePropagationEdge(factory, &data, body_, &start,
                                     static_cast<KyrBody::KyrPropagationTypePr3>(1), nullptr));
        if (propagation) {
          propagation->Run();
          KyrListPtrKyrCell result;
          propagation->GetResultListEdges(result);
          // Lists count from 1, cell tables from 0.
          for (int r = 1; r <= result.Size(); ++r) set->Insert(result[r]);
        }
      } else if (auto* face = dynamic_cast<KyrFace*>(cell)) {
        KyrListPtrKyrFace start;
        start.Append(face);
        std::unique_ptr<KyrTopPropagationFace> propagation(
            KyrCreatePropagationFace(factory, &data, body_, &start));
        if (propagation) {
          propagation->Run();
          KyrListPtrKyrFace result;
          propagation->GetPropagatedFaces(result);
          for (int r = 1; r <= result.Size(); ++r) set->Insert(result[r]);
        }
        // The starting face is put in its set even when the propagation could not be made. An edge
        // gets in only through the result of its propagation.
        set->Insert(cell);
      }
      // Added even when empty; AssignJournalInfos reports a cell that no set holds.
      propagations_.push_back(set);
    }
  }
}

// Take start 1, increment 1 and a group of e1, e2 and e3, where e1 and e2 lie in one propagation
// and e3 in another. If each edge has its own item without information, the items of e1 and e2 get
// 1 and that of e3 gets 2.
void KyrTopSharpnessJournalInfoBuilderOrx::AssignJournalInfos() {
  int next = start_;
  KyrCellHashTable numbered;
  for (KyrCellHashTable* group : groups_) {
    if (group->Size() == 0) continue;
    KyrCellHashTable* first = PropagationOf(group->Get(0));
    if (!first) {
      KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
      continue;
    }
    bool whole = true;
    for (int i = 0; i < group->Size() && whole; ++i)
      whole = first->Locate(group->Get(i)) != nullptr;
    // A group lying in a single propagation needs no number to tell its cells apart.
    if (whole) continue;
    for (int i = 0; i < group->Size(); ++i) {
      KyrCell* cell = group->Get(i);
      if (numbered.Locate(cell)) continue;
      KyrCellHashTable* set = PropagationOf(cell);
      if (!set) {
        KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
        continue;
      }
      auto* info = new KyrOrxJournalInfo(next);
      // Only the cells common to the propagation and the group are numbered, so other groups
      // crossed by the same propagation get numbers of their own.
      for (int d = 0; d < set->Size(); ++d) {
        KyrCell* other = set->Get(d);
        if (!group->Locate(other)) continue;
        auto* item = static_cast<KyrOrxJournalItem*>(cellToItem_->LocateAssoc(other));
        // Information already on an item is kept, and the number is used up all the same.
        if (item && !item->GetAssociatedInfo()) item->SetAssociatedInfo(info);
        numbered.Insert(other);
      }
      info->Release();  // the items given it hold it; none: it goes now
      next += increment_;
    }
  }
}

void KyrTopSharpnessJournalInfoBuilderOrx::BuildJournalFromBody() {
  KyrGeoFactory* factory = GetFactory();
  // A second call removes the parents of the first from the factory before it makes new ones.
  if (builtParents_) {
    for (int i = 1; i <= builtParents_->Size(); ++i)
      if (factory && (*builtParents_)[i])
        factory->Remove((*builtParents_)[i]->GetBoundImplementation());
    builtParents_->RemoveAll();
  } else {
    builtParents_ = new KyrListPtrKyrCell();
  }
  if (!body_) {
    KyrOrxnull("KyrTopSharpnessJournalInfoBuilderOrx", __LINE__);
    return;
  }
  builtParents_->Append(body_->CreateVertex());
  builtParents_->Append(body_->CreateEdge());
  builtParents_->Append(body_->CreateFace());
  std::unique_ptr<KyrCellHashTable> cells(body_->GetAllCells(-1));
  int highest = 0;
  unsigned char homogeneous = 0;
  body_->GetCellsHighestDimension(highest, homogeneous);
  // Pointers obtained earlier from GetBuiltJournal are no longer valid after this.
  delete builtJournal_;
  builtJournal_ = new KyrOrxJournalList(GetConfig());
  if (!cells) return;
  KyrListPtrKyrIOrxObject parents;
  for (int i = 1; i <= builtParents_->Size(); ++i) parents.Append((*builtParents_)[i]);
  const KyrListPtrKyrIOrxObject none;
  for (int i = 0; i < cells->Size(); ++i) {
    KyrCell* cell = cells->Get(i);
    KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    // With a highest dimension of 3, faces and volumes pass; with 2, edges and faces.
    if (!impl || impl->GetDimension() < highest - 1 || !impl->IsCandidateForReporting(body_, 0))
      continue;
    // The cell at rank 0 of the table, if it passes the filter, is reported without parents; the
    // others name the new vertex, edge and face.
    builtJournal_->ReportCreation(i == 0 ? none : parents, cell);
  }
}
