// Conversions of particular kinds of journal items (operand replacement, conversion of outputs,
// of creations into modifications, of modifications of skin faces into creations, imprint of new
// internal edges).

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsReports.h"
#include "KyrVqCell.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;
using KyrTopJournalToolsCells::IsFace;
using KyrTopJournalToolsCells::NbBoundedCells;

// Reports into `journal` an item of `type` with a copy of `info` (none when `info` is null).
void ReportWithInfoCopy(KyrOrxJournalList& journal, int type, const KyrListPtrKyrIOrxObject& firsts,
                        const KyrListPtrKyrIOrxObject& lasts, const KyrOrxJournalInfo* info) {
  KyrOrxJournalInfo* copy = info ? info->Duplicate() : nullptr;
  journal.Report(type, firsts, lasts, copy);
  if (copy) copy->Release();
}

void AppendOnce(KyrListPtrKyrIOrxObject& list, KyrIOrxObject* object) {
  if (list.Locate(object) == 0) list.Append(object);
}
}  // namespace

void KyrTopJournalTools::ReportLastCellsOutside(const CellHashTableAssocList& output,
                                                KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrIOrxObject gone;
  KyrTopJournalToolsForEachActiveItem(*journal_, [&](KyrOrxJournalItem* item) {
    for (KyrIOrxObject* object : item->GetLastObjs()) {
      KyrCell* cell = AsCell(object);
      if (cell && !output.IsInside(cell)) AppendOnce(gone, object);
    }
  });
  if (gone.Size() == 0) return;
  auto* deletions = new KyrOrxJournalList(configuration);
  deletions->ReportDeletion(gone);
  journal_->InsertJournal(deletions);
  journal_->Tass();
}

// Parents that are inside an input body (vertices and edges bounding two or more of its cells)
// are no operands a name can follow: each is reported created from the cells around it and
// deleted. Items whose children include cells inside the output are first reported again
// without them.
void KyrTopJournalTools::ReplaceOperandes() {
  if (!journal_) return;
  replacementJournal_ = nullptr;
  journal_->Tass();
  const KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances") : 0;
  KyrCellHashTable children(128);
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || item->GetType() == KyrOrxJournal::Creation ||
        item->GetType() == KyrOrxJournal::Deletion)
      continue;
    for (KyrIOrxObject* object : item->GetLastObjs())
      if (KyrCell* cell = AsCell(object)) children.Insert(cell);
  }
  KyrCellHashTable parentCells(128);
  std::vector<KyrListPtrKyrIOrxObject> kept;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || item->GetType() == KyrOrxJournal::Deletion) continue;
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    for (KyrIOrxObject* object : parents)
      if (KyrCell* cell = AsCell(object)) parentCells.Insert(cell);
    const bool withChildren = item->GetType() != KyrOrxJournal::Creation;
    if (withChildren && item->GetLastObjs().Size() > 0 && outputBody_) {
      KyrListPtrKyrIOrxObject remaining;
      remaining.Append(item->GetLastObjs());
      SortBorderCells(remaining, children);
      if (remaining.Size() < item->GetLastObjs().Size()) {
        item->SetActiveMode(0);
        if (remaining.Size() == 0) continue;
        ReportWithInfoCopy(ReplacementJournal(), item->GetType(), parents, remaining,
                           item->GetAssociatedInfo());
      }
    }
    if (parents.Size() > 0) kept.push_back(parents);
  }
  if (level < KyrOrxVersionLevel_Boolean_MoveToBoundary) {
    for (const KyrListPtrKyrIOrxObject& parents : kept) ReplaceOperandes(&parents, parentCells);
  } else {
    if (!insideCells_ && !kept.empty()) CellFromJournalInBodies(parentCells);
    for (int i = 1; i <= inputBodies_.Size(); ++i) {
      KyrCellHashTable* inside = GetInsideCellsOfInputBody(i);
      if (!inside || inside->Size() == 0) continue;
      for (const KyrListPtrKyrIOrxObject& parents : kept)
        ReplaceOperandes(parents, inputBodies_[i], *inside);
    }
  }
  if (replacementJournal_) journal_->InsertJournal(replacementJournal_);
}

KyrOrxJournalList& KyrTopJournalTools::ReplacementJournal() {
  if (!replacementJournal_) replacementJournal_ = new KyrOrxJournalList(RetrieveConfiguration());
  return *replacementJournal_;
}

void KyrTopJournalTools::ReplaceOperandes(const KyrListPtrKyrIOrxObject& parents, KyrBody* body,
                                          const KyrCellHashTable& inside) {
  const KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  const bool layDownLevel =
      configuration && configuration->GetOrxLevel("Orx_Versionning_LayDown_JournalModification") >=
                           KyrOrxVersionLevel_LayDown_JournalModification;
  for (KyrIOrxObject* parent : parents) {
    KyrCell* cell = AsCell(parent);
    if (!cell || !inside.Locate(cell)) continue;
    KyrListPtrKyrCell outer;
    if (!IsInsideCell(cell, body, outer)) continue;
    const bool sharedByWireAndShell =
        !oldJournal_ && layDownLevel && DimensionOf(cell) == 1 && inputBodies_.Size() == 2 &&
        IsInBody(parent, inputBodies_[1]) && IsInBody(parent, inputBodies_[2]) &&
        IsInputBodiesWireAndShell(inputBodies_);
    if (sharedByWireAndShell) continue;
    KyrListPtrKyrIOrxObject around, self;
    for (KyrCell* upper : outer) around.Append(upper);
    self.Append(parent);
    ReplacementJournal().Report(KyrOrxJournal::Creation, around, self);
    ReplacementJournal().ReportDeletion(self);
  }
}

void KyrTopJournalTools::ReplaceOperandes(const KyrListPtrKyrIOrxObject* parents,
                                          KyrCellHashTable& parentCells) {
  if (!parents || !journal_) {
    KyrOrxnull();
    return;
  }
  CellFromJournalInBodies(parentCells, false);
  // Parent by parent, each examined in every input body that holds it inside: the replacements
  // follow the order of the item's parents.
  for (KyrIOrxObject* parent : *parents) {
    KyrListPtrKyrIOrxObject one;
    one.Append(parent);
    for (int i = 1; i <= inputBodies_.Size(); ++i) {
      KyrCellHashTable* inside = GetInsideCellsOfInputBody(i);
      if (!inputBodies_[i]) {
        KyrOrxnull();
        continue;
      }
      if (inside) ReplaceOperandes(one, inputBodies_[i], *inside);
    }
  }
}

// A vertex or an edge that an item brings into the output and that bounds two or more cells
// there is inside the result: it is replaced by the cells around it, when those lie on the
// border of the output themselves; otherwise the item is dropped. The replacements are kept only
// when one of their parents lies on the border of an input body.
void KyrTopJournalTools::ConvertOutput() {
  if (!journal_ || !outputBody_) return;
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  KyrTopJournalToolsForEachActiveItem(*journal_, [&](KyrOrxJournalItem* item) {
    const int type = item->GetType();
    if (type != KyrOrxJournal::Creation && type != KyrOrxJournal::Modification &&
        type != KyrOrxJournal::Subdivision && type != KyrOrxJournal::Absorption)
      return;
    int status = 0;  // 0 nothing to convert, 1 converted, 2 not convertible
    KyrListPtrKyrIOrxObject outputs;
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    KyrTopJournalToolsForEachCellBackwards(
        item->GetLastObjs(), [&](KyrIOrxObject* object, KyrCell* cell) {
          const int dimension = DimensionOf(cell);
          if (dimension >= 2 || NbBoundedCells(cell, outputBody_, 0) < 2) {
            outputs.Append(object);
            return;
          }
          for (KyrIOrxObject* parent : parents) {
            KyrCell* parentCell = AsCell(parent);
            if (parentCell && DimensionOf(parentCell) > dimension) status = 2;
          }
          KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
          std::unique_ptr<KyrBoundedCellsIterator> around(
              status < 2 && impl ? impl->CreateBoundedCellsIterator(outputBody_) : nullptr);
          while (around && status < 2) {
            KyrCell* upper = around->Next(nullptr, nullptr);
            if (!upper) break;
            if (NbBoundedCells(upper, outputBody_, 0) < 2) {
              outputs.Append(upper);
              status = 1;
            } else {
              status = 2;
            }
          }
        });
    if (status == 0) return;
    if (status == 1) {
      if (type == KyrOrxJournal::Creation) {
        for (KyrIOrxObject* created : outputs) {
          KyrListPtrKyrIOrxObject one;
          one.Append(created);
          made.Report(KyrOrxJournal::Creation, parents, one, item->GetAssociatedInfo());
        }
      } else if (outputs.Size() > 0) {
        made.Report(KyrOrxJournal::Modification, parents, outputs, item->GetAssociatedInfo());
      }
    }
    item->SetActiveMode(0);
  });
  if (!made.IsMade()) return;
  KyrOrxJournalList& replacements = made.Get();
  std::vector<KyrOrxJournalItem*> items;
  replacements.CollectItems(items, true);
  for (KyrOrxJournalItem* item : items) item->SetActiveMode(0);
  size_t nbActive = 0;
  for (int b = 1; b <= inputBodies_.Size() && nbActive < items.size(); ++b) {
    KyrBody* body = inputBodies_[b];
    for (KyrOrxJournalItem* item : items) {
      if (item->IsActive()) continue;
      const unsigned char mode = item->GetType() == KyrOrxJournal::Creation ? 0 : 1;
      for (KyrIOrxObject* parent : item->GetFirstObjs()) {
        KyrCell* cell = AsCell(parent);
        if (cell && IsInBody(parent, body) && NbBoundedCells(cell, body, mode) < 2) {
          item->SetActiveMode(1);
          ++nbActive;
          break;
        }
      }
    }
  }
  if (nbActive < items.size()) {
    KyrOrxJournalList kept(RetrieveConfiguration());
    for (KyrOrxJournalItem* item : items) {
      if (!item->IsActive()) continue;
      KyrOrxJournalInfo* copy =
          item->GetAssociatedInfo() ? item->GetAssociatedInfo()->Duplicate() : nullptr;
      kept.Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(), copy);
      if (copy) copy->Release();
    }
    replacements.ClearFrom(nullptr);
    for (KyrOrxJournal* child = kept.Next(); child; child = kept.Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      KyrOrxJournalInfo* copy =
          item->GetAssociatedInfo() ? item->GetAssociatedInfo()->Duplicate() : nullptr;
      replacements.Report(item->GetType(), item->GetFirstObjs(), item->GetLastObjs(), copy);
      if (copy) copy->Release();
    }
  }
  made.InsertInto(*journal_);
}

// A creation whose parents were only modified (a parent that bounds nothing in its input body,
// or bounds one cell there and has the child's dimension) becomes a modification of those
// parents into the child; parents of a higher dimension still create it; the other parents of
// the child's dimension or lower are dropped. Deletions are rebuilt without the converted
// parents, keeping only cells that bound fewer than two cells of an input body, and faces.
void KyrTopJournalTools::ConvertCreationToModify() {
  if (!journal_ || !outputBody_) return;
  KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances") : 0;
  KyrTopJournalToolsNewJournal made(configuration);
  KyrListPtrKyrIOrxObject converted;
  KyrTopJournalToolsForEachActiveItem(*journal_, [&](KyrOrxJournalItem* creation) {
    if (creation->GetType() != KyrOrxJournal::Creation) return;
    const KyrListPtrKyrIOrxObject& parents = creation->GetFirstObjs();
    KyrTopJournalToolsForEachCellBackwards(creation->GetLastObjs(), [&](KyrIOrxObject* child,
                                                                        KyrCell* childCell) {
      const int dimension = DimensionOf(childCell);
      KyrListPtrKyrIOrxObject higher, modified;
      for (int p = 1; p <= parents.Size(); ++p) {
        KyrIOrxObject* parent = parents[p];
        if (!parent) {
          KyrOrxnull();
          continue;
        }
        KyrCell* parentCell = AsCell(parent);
        if (!parentCell) continue;
        const int parentDimension = DimensionOf(parentCell);
        if (parentDimension > dimension) {
          higher.Append(parent);
          continue;
        }
        for (int b = 1; b <= inputBodies_.Size(); ++b) {
          if (!IsInBody(parent, inputBodies_[b])) continue;
          const unsigned bounded = NbBoundedCells(parentCell, inputBodies_[b], 0);
          if (bounded == 0 || (bounded == 1 && parentDimension == dimension)) {
            AppendOnce(modified, parent);
            AppendOnce(converted, parent);
          }
        }
      }
      KyrListPtrKyrIOrxObject children;
      children.Append(child);
      if (higher.Size() > 0)
        made.Report(KyrOrxJournal::Creation, higher, children, creation->GetAssociatedInfo());
      if (modified.Size() > 0)
        made.Report(KyrOrxJournal::Modification, modified, children, creation->GetAssociatedInfo());
    });
    creation->SetActiveMode(0);
  });
  KyrListPtrKyrIOrxObject toDelete;
  KyrTopJournalToolsForEachActiveItem(*journal_, [&](KyrOrxJournalItem* deletion) {
    if (deletion->GetType() != KyrOrxJournal::Deletion) return;
    const KyrListPtrKyrIOrxObject& deleted = deletion->GetFirstObjs();
    for (int k = deleted.Size(); k >= 1 && level >= KyrOrxVersionLevel_Compatible_UnFollowedEdge;
         --k) {
      KyrIOrxObject* object = deleted[k];
      if (!object) {
        KyrOrxnull();
        continue;
      }
      KyrCell* cell = AsCell(object);
      if (!cell || converted.Locate(object) != 0 || toDelete.Locate(object) != 0) continue;
      for (int b = 1; b <= inputBodies_.Size(); ++b) {
        if (!IsInBody(object, inputBodies_[b])) continue;
        if (NbBoundedCells(cell, inputBodies_[b], 0) < 2 || IsFace(object)) {
          toDelete.Append(object);
          break;
        }
      }
    }
    deletion->SetActiveMode(0);
  });
  if (toDelete.Size() > 0) made.Report(KyrOrxJournal::Deletion, toDelete, {}, nullptr);
  made.InsertInto(*journal_);
}

// An edge created inside the output (not a cell to follow) between two faces is an imprint when
// the two faces are one, when one input body held faces that each of them comes from, or when a
// parent face lay above a parent edge in an input body: it gets the imprint attribute and its
// creation goes into the imprint journal. Children that left the output are reported deleted.
void KyrTopJournalTools::ImprintNewInternalEdges(KyrAdaptiveHashTable*) {
  if (!journal_ || !outputBody_) return;
  if (inputBodies_.Size() == 0) KyrOrxnull();
  journal_->Tass();
  Init_UpwardLinksForAllBodies(0);
  const CellHashTableAssocList* output = GetTableForOutputBody();
  if (!output) {
    KyrOrxnull();
    return;
  }
  KyrCellHashTable* followedMade = nullptr;
  RetrieveCellsToFollow(0, nullptr, nullptr, &followedMade, 0, 0);
  std::unique_ptr<KyrCellHashTable> followed(followedMade);

  ReportLastCellsOutside(*output, RetrieveConfiguration());

  std::vector<KyrOrxJournalItem*> candidates;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || !item->IsActive() || item->GetType() != KyrOrxJournal::Creation) continue;
    if (item->GetLastObjs().Size() != 1) {
      KyrOrxnull();
      continue;
    }
    KyrCell* edge = AsCell(item->GetLastObjs()[1]);
    if (edge && DimensionOf(edge) == 1 && !(followed && followed->Locate(edge)))
      candidates.push_back(item);
  }
  if (candidates.empty()) return;

  CellHashTableAssocList* backwardMade = nullptr;
  CellHashTableAssocList::FillFromJournal_NoTass(journal_, nullptr, &backwardMade, false);
  std::unique_ptr<CellHashTableAssocList> backward(backwardMade);
  // The input bodies (by index) holding each edge and face of the inputs' upward links.
  std::unordered_map<KyrCell*, std::vector<int>> holders;
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(i, kind);
    for (int k = 0; links && k < links->Size(); ++k) {
      KyrCell* cell = links->GetItem(k);
      const int dimension = DimensionOf(cell);
      if (dimension == 1 || dimension == 2) holders[cell].push_back(i);
    }
  }
  ImprintNewInternalEdges_Kernel(candidates, *output, backward.get(), holders);
}

void KyrTopJournalTools::ImprintNewInternalEdges_Kernel(
    const std::vector<KyrOrxJournalItem*>& candidates, const CellHashTableAssocList& output,
    const CellHashTableAssocList* backward,
    const std::unordered_map<KyrCell*, std::vector<int>>& holders) {
  // The input bodies holding an input face that `face` comes from.
  auto bodiesBehind = [&](KyrCell* face) {
    std::vector<int> bodies;
    KyrListPtrKyrCell sources;
    if (backward) backward->GetAllAssocCells(face, sources, 2);
    for (KyrCell* source : sources) {
      auto found = holders.find(source);
      if (found == holders.end()) continue;
      bodies.insert(bodies.end(), found->second.begin(), found->second.end());
    }
    return bodies;
  };
  for (KyrOrxJournalItem* item : candidates) {
    KyrCell* edge = AsCell(item->GetLastObjs()[1]);
    if (!edge) {
      KyrOrxnull();
      continue;
    }
    const int nbUpper = output.GetNbAssoc(edge);
    if (nbUpper > 2) continue;
    KyrListPtrKyrCell faces;
    output.GetAllAssocCells(edge, faces);
    if (faces.Size() != 2) {
      KyrOrxnull();
      continue;
    }
    KyrCell* first = faces[1];
    KyrCell* second = faces[2];
    if (static_cast<unsigned>(nbUpper) != NbBoundedCells(edge, outputBody_, 1) && first != second) {
      KyrOrxnull();
      continue;
    }
    bool imprint = first == second;
    if (!imprint) {
      const std::vector<int> behindFirst = bodiesBehind(first);
      for (int body : bodiesBehind(second))
        imprint =
            imprint || std::find(behindFirst.begin(), behindFirst.end(), body) != behindFirst.end();
    }
    const KyrListPtrKyrIOrxObject& parents = item->GetFirstObjs();
    for (KyrIOrxObject* parent : parents) {
      KyrCell* parentEdge = AsCell(parent);
      if (imprint || !parentEdge || DimensionOf(parentEdge) != 1) continue;
      KyrCellHashTable above;
      GetUpwardCellsInAllInputBodies(parentEdge, above);
      for (KyrIOrxObject* other : parents) {
        KyrCell* face = AsCell(other);
        if (face && DimensionOf(face) == 2 && above.Locate(face)) imprint = true;
      }
    }
    if (!imprint) continue;
    KyrTopImprintCellServices::SetImprint(edge);
    KyrListPtrKyrIOrxObject created;
    created.Append(edge);
    KyrTopImprintCellServices::Report(journal_, KyrOrxJournal::Creation, parents, created, nullptr);
  }
}

// A modification of faces into faces of a solid of the output, some of whose old faces bounded
// nothing in the inputs (a skin), creates the new faces from the old ones; the old faces that
// did bound cells of an input are reported deleted.
void KyrTopJournalTools::ConvertModifyToCreateForIncreasingDimension() {
  if (!journal_) return;
  Init_UpwardLinksForAllBodies(0);
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  journal_->Tass();
  const CellHashTableAssocList* output = GetTableForOutputBody();
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) {
      KyrOrxnull();
      continue;
    }
    // An inactive item was dropped by an earlier correction (which reported what replaces it):
    // converting it would bring its dropped parents back.
    if (!item->IsActive()) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption)
      continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (olds.Size() == 0 || news.Size() == 0) KyrSubdBlockThrowInternalError();
    bool convert = true;
    for (KyrIOrxObject* object : olds) convert = convert && (!object || IsFace(object));
    for (KyrIOrxObject* object : news) convert = convert && (!object || IsFace(object));
    if (!convert) continue;
    if (!output) {
      KyrOrxnull();
      continue;
    }
    for (KyrIOrxObject* object : news)
      convert = convert && (!object || output->GetNbAssoc(AsCell(object)) >= 1);
    if (!convert) continue;
    KyrListPtrKyrIOrxObject bounding;
    int nbFree = 0;
    for (KyrIOrxObject* object : olds) {
      if (!object) continue;
      if (HasUpperCellInAnInput(AsCell(object)))
        bounding.Append(object);
      else
        ++nbFree;
    }
    if (nbFree == 0) continue;
    for (KyrIOrxObject* object : news) {
      if (!object) continue;
      KyrListPtrKyrIOrxObject created;
      created.Append(object);
      made.Report(KyrOrxJournal::Creation, olds, created, nullptr);
    }
    if (bounding.Size() > 0) made.Report(KyrOrxJournal::Deletion, bounding, {}, nullptr);
    item->SetActiveMode(0);
  }
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}
