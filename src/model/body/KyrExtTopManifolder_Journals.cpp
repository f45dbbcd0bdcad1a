// The journals of the manifolder's results: each result body gets a journal of its own that
// speaks of the input body's cells (modifications, deletions and creations), made from the
// manifolder journal filled during the run.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopManifolder.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopGN_Services.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqTopologyLabelString.h"

namespace {

constexpr const char* kSource = "KyrExtTopManifolder";

// Raises the internal error and does not return, so code after a failed test may use the pointer
// it tested.
[[noreturn]] void Fail() { KyrSubdBlockThrowInternalError(0x2000d); }

int Threshold(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  // -2 means that no level is forced. With a constant of 7, a forced -2 gives 7 and a forced 3
  // gives 3.
  return forced == -2 ? constant : forced;
}

int FixBuildOfJournalsThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("TopManifolder_FixBuildOfJournals",
                     KyrOrxVersionLevel_TopManifolder_FixBuildOfJournals);
  });
}

int NewAlgoThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return Threshold("TopManifolder_NewAlgo", KyrOrxVersionLevel_TopManifolder_NewAlgo); });
}

// "Use_Manifolder_CheckJournal": on when the variable is set; read once.
bool CheckJournalSwitch() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrGetEnv("Use_Manifolder_CheckJournal") != nullptr; });
}

KyrVqCell* VqOf(KyrIOrxObject* object) {
  // A null object or one that is not a cell gives null, so callers test the answer and not the
  // argument.
  auto* cell = dynamic_cast<KyrCell*>(object);
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

KyrUnicodeString LabelOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return KyrVqTopologyLabelString(impl ? impl->CastToKyrVqTopology() : nullptr);
}

// The labels of a list, "( label label ... )".
void WriteLabels(KyrOrxOutput& out, const KyrListPtrKyrIOrxObject& objects) {
  out << "(";
  for (int i = 1; i <= objects.Size(); ++i) out << " " << LabelOf(objects[i]);
  out << " )";
}

KyrListPtrKyrIOrxObject AsObjects(const KyrListPtrKyrCell& cells) {
  KyrListPtrKyrIOrxObject objects;
  for (int i = 1; i <= cells.Size(); ++i) objects.Append(cells[i]);
  return objects;
}

short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = VqOf(cell);
  // Answers -1 when there is no model cell behind the interface. FillResultReports_New sorts by
  // this value, and -1 falls into the same list as edges and vertices.
  return vq ? vq->GetDimension() : -1;
}

// The cells of `body` expected in a journal, then its volumes when volumes are journalled.
void ExpectedCells(KyrBody* body, KyrSoftwareConfiguration* configuration, bool volumes,
                   KyrListPtrKyrCell& cells) {
  KyrTopGN_GetExpectedCellsForReporting(body, cells, configuration);
  if (!volumes) return;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) return;
  KyrListPtrKyrCell solids;
  vq->GetAllCells(solids, 3);
  // Guards against duplicates: a solid that the reporting service already listed must not be
  // entered twice, as the lists are later struck off cell by cell.
  for (int i = 1; i <= solids.Size(); ++i)
    if (!cells.Locate(solids[i])) cells.Append(solids[i]);
}

// Whether `cell` lies in `body` and has no item in `journal`.
bool IsSharedUnreported(KyrCell* cell, KyrBody* body, KyrOrxJournalList* journal) {
  KyrVqCell* vq = VqOf(cell);
  // Both conditions count. A cell outside the body is not shared, and one inside it that has an
  // origin in the journal must go through the normal origin search.
  if (!vq || !vq->IsInside(body, nullptr, 1)) return false;
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(cell, firsts);
  return firsts.Size() == 0;
}

// The number of cells that `cell` bounds in `body`.
int BoundedCount(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = VqOf(cell);
  // A cell without model object counts as bounding nothing, so it passes the "fewer than 2" test
  // of FillResultReports_Old.
  return vq ? static_cast<int>(vq->GetNbBoundedCells(body, 0)) : 0;
}

}  // namespace

void KyrExtTopManifolder::BuildReports(KyrOrxJournalList* journal) {
  // The manifolder journal and the result list must exist, and the journal array must not: it is
  // built once, after the separation has finished.
  if (!journal || !resultBodies_ || resultJournals_) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  const int count = resultBodies_->Size();
  // The entries start null. If making journal 1 of 3 fails, entries 1 and 2 are still null and the
  // clean-up can delete all three. At least one entry is allocated, so that a non-null array tells
  // RunOperator the reports were built even without bodies.
  resultJournals_ = new KyrOrxJournalList*[count > 0 ? count : 1]();
  resultJournalCount_ = count;
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("TopManifolder_FixResultJournal") : 0;
  // One level is held against two thresholds and must reach both. With thresholds 3 and 5, a level
  // of 4 still gives the old way.
  const bool newWay = level >= FixBuildOfJournalsThreshold() && level >= NewAlgoThreshold();
  try {
    for (int i = 0; i < count; ++i) {
      if (newWay) {
        // The new way starts from empty journals and writes each item itself. The old way starts
        // from a copy of the whole manifolder journal and adds deletions and creations to it.
        resultJournals_[i] = new KyrOrxJournalList(configuration);
      } else {
        KyrOrxJournalList* copy = journal->Duplicate();
        resultJournals_[i] = copy ? copy->CastToReportList() : nullptr;
      }
    }
    if (newWay) {
      // Done before FillResultReports_New looks up origins in this journal; the result journals
      // get the same call further down, once they are filled.
      journal->Tass();
      FillResultReports_New(journal);
    } else {
      FillResultReports_Old(journal);
    }
    for (int i = 0; i < count; ++i) {
      KyrOrxJournalList* result = resultJournals_[i];
      // Duplicate or the cast to a report list may have given null; such an entry stops the build
      // here.
      if (!result) Fail();
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      if (CheckJournalSwitch()) {
        out << "\n"
            << "Journal du Manifolder avant Tass du body " << i << ":"
            << "\n";
        result->Dump(out);
      }
      result->Tass();
      if (CheckJournalSwitch()) {
        out << "\n"
            << "Journal du Manifolder apres Tass du body " << i << ":"
            << "\n";
        result->Dump(out);
      }
    }
  } catch (const KyrError&) {
    // Nothing has been handed over yet, so the journals still belong to this object. The pointer
    // is nulled as well, because both BuildReports and RunOperator refuse to work while it is set.
    for (int i = 0; i < count; ++i) delete resultJournals_[i];
    delete[] resultJournals_;
    resultJournals_ = nullptr;
    resultJournalCount_ = 0;
    throw;
  }
}

KyrCell* KyrExtTopManifolder::SearchCellDupliItem_AndWriteItInJournal(
    KyrCell* cell, bool origins, KyrOrxJournalList* searched, KyrOrxJournalList* written,
    KyrListPtrKyrIOrxObject& inputs, KyrListPtrKyrIOrxObject& outputs) {
  // Both lists are emptied on entry, so callers can pass the same pair for one cell after another;
  // on return they hold the two sides of the item just found.
  inputs.RemoveAll();
  outputs.RemoveAll();
  if (!searched) Fail();
  if (origins) {
    outputs.Append(cell);
    searched->FindFirsts(cell, inputs);
  } else {
    inputs.Append(cell);
    searched->FindLasts(cell, outputs);
  }
  // The side that the journal filled. Searching the origin of F' with `origins` true gives outputs
  // = {F'} and inputs = {F}, and F is the answer.
  KyrListPtrKyrIOrxObject& found = origins ? inputs : outputs;
  // Exactly one cell is accepted. None and several both end in the internal error, so a caller
  // that gets an answer has a unique partner.
  if (found.Size() != 1) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "\n"
        << "ERROR : Unsupported modification in manifolder journal"
        << "\n";
    out << "        ";
    WriteLabels(out, outputs);
    out << " was generated by more than 1 element : ";
    WriteLabels(out, inputs);
    out << "\n"
        << "\n";
    Fail();
  }
  auto* result = dynamic_cast<KyrCell*>(found[1]);
  if (!result) Fail();
  // A cell that is its own partner gives no item, since nothing was modified. A null `written`
  // turns the call into a pure lookup, as ComputeOriginCells uses it.
  if (result != cell && written) written->Report(23, inputs, outputs);
  return result;
}

// Balances each result body against the input. With inputs F1, F2 and E and a body holding F1 and
// E', F1 is struck off as unchanged, E' writes the modification of E and strikes E off, and F2 is
// left over and reported as deleted. An output whose origin cannot be struck off leads to a
// creation item.
void KyrExtTopManifolder::FillResultReports_New(KyrOrxJournalList* journal) {
  if (!inputBody_ || !resultBodies_ || !resultJournals_) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const bool volumes = volumeJournalling_ != 0;

  KyrListPtrKyrCell inputs;
  ExpectedCells(inputBody_, configuration, volumes, inputs);
  if (inputs.Size() == 0) Fail();
  KyrListPtrKyrCell inputFaces;
  KyrListPtrKyrCell inputVolumes;
  KyrListPtrKyrCell inputEdgesAndVertices;
  for (int i = 1; i <= inputs.Size(); ++i) {
    // The input is split by dimension because each output is later looked up only in the list of
    // its own dimension.
    const short dimension = DimensionOf(inputs[i]);
    if (dimension == 2)
      inputFaces.Append(inputs[i]);
    else if (dimension == 3)
      inputVolumes.Append(inputs[i]);
    else
      inputEdgesAndVertices.Append(inputs[i]);
  }

  KyrListPtrKyrCell workingVolumes;
  KyrListPtrKyrIOrxObject inSide;
  KyrListPtrKyrIOrxObject outSide;
  for (int b = 1; b <= resultBodies_->Size(); ++b) {
    KyrBody* body = (*resultBodies_)[b];
    KyrOrxJournalList* report = resultJournals_[b - 1];
    // Fresh copies for each body, as matching removes entries. Each journal has to account for the
    // input faces, edges and vertices by itself, whatever the other bodies took.
    KyrListPtrKyrCell workingFaces = inputFaces;
    KyrListPtrKyrCell workingEdges = inputEdgesAndVertices;
    workingVolumes.Append(inputVolumes);
    KyrListPtrKyrCell outputs;
    ExpectedCells(body, configuration, volumes, outputs);
    if (outputs.Size() == 0) Fail();
    KyrListPtrKyrCell newCells;
    auto workingOf = [&](short dimension) -> KyrListPtrKyrCell& {
      return dimension == 2 ? workingFaces : dimension == 3 ? workingVolumes : workingEdges;
    };
    for (int x = 1; x <= outputs.Size(); ++x) {
      KyrCell* output = outputs[x];
      if (!output) continue;
      KyrListPtrKyrCell& own = workingOf(DimensionOf(output));
      // RemoveValue answers non-zero when it found the cell: the output is an input cell taken
      // over as it is and needs no item.
      if (own.RemoveValue(output) != 0) continue;
      // A cell shared with the input that the input does not report (the vertex of a vertex in
      // face of a solid) has no duplication item: it is neither modified nor new.
      if (IsSharedUnreported(output, inputBody_, journal)) continue;
      KyrCell* origin =
          SearchCellDupliItem_AndWriteItInJournal(output, true, journal, report, inSide, outSide);
      if (!origin) Fail();
      // A duplicate must keep its dimension; otherwise the origin would be struck off another list
      // than the one the output belongs to.
      if (DimensionOf(origin) != DimensionOf(output)) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << "\n"
            << "ERROR : In SmartDuplication, we have Item : [" << LabelOf(origin) << "]"
            << " -Modification -> [" << LabelOf(output) << "] "
            << "\n";
        out << "        " << LabelOf(origin) << " and " << LabelOf(output)
            << "should be the same type of Cells !!!!"
            << "\n";
        out << "\n";
        Fail();
      }
      KyrListPtrKyrCell& theirs = workingOf(DimensionOf(origin));
      // Zero means that the origin is no longer open: either it is not an expected input cell, or
      // another output of this body has struck it off already. The origin, not the output, is then
      // kept for a creation item.
      if (theirs.RemoveValue(origin) == 0) newCells.Append(origin);
    }
    // What is left was matched by no output of this body. This can be known only after the loop
    // over all outputs has ended.
    if (workingFaces.Size() > 0) {
      report->ReportDeletion(AsObjects(workingFaces));
      workingFaces.RemoveAll();
    }
    if (workingEdges.Size() > 0) {
      report->ReportDeletion(AsObjects(workingEdges));
      workingEdges.RemoveAll();
    }
    for (int z = 1; z <= newCells.Size(); ++z) {
      KyrCell* created = newCells[z];
      KyrListPtrKyrCell origins;
      ComputeOriginCells(created, origins, inputEdgesAndVertices, outputs, journal);
      // A creation item needs at least one input cell to come from; an empty answer is an internal
      // error, not an item without parents.
      if (origins.Size() == 0) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << "\n"
            << "ERROR : Couldn't compute tracked origin cells for " << LabelOf(created) << " in "
            << LabelOf(inputBody_) << "\n";
        out << "        (Needed for computation of journal of ResultBody[" << (b - 1)
            << "] = " << LabelOf(body) << "\n";
        out << "\n";
        Fail();
      }
      report->ReportCreation(AsObjects(origins), created);
    }
  }
}

// Origins are the cells that `cell` bounds in the input: faces count directly, lower cells when
// they are expected input cells. A vertex may also bound edges of full loops, which are not
// expected cells; these are collected first and traced after the iteration. The recursion is one
// level deep, since it is called on edges and edges collect no further ones.
void KyrExtTopManifolder::ComputeOriginCells(KyrCell* cell, KyrListPtrKyrCell& origins,
                                             const KyrListPtrKyrCell& inputEdgesAndVertices,
                                             const KyrListPtrKyrCell& outputCells,
                                             KyrOrxJournalList* journal) {
  if (!inputBody_) Fail();
  KyrVqCell* vq = VqOf(cell);
  if (!vq) Fail();
  const bool isVertex = vq->GetDimension() == 0;
  std::vector<KyrCell*> fullEdges;
  std::unique_ptr<KyrBoundedCellsIterator> it(vq->CreateBoundedCellsIterator(inputBody_));
  // Without an iterator no origin is added, and the caller has to deal with the empty list.
  if (it) {
    it->Reset();
    while (KyrCell* bounded = it->Next(nullptr, nullptr)) {
      const short dimension = DimensionOf(bounded);
      if (dimension == 2 || inputEdgesAndVertices.Locate(bounded)) {
        if (!origins.Locate(bounded)) origins.Append(bounded);
        continue;
      }
      if (!isVertex || dimension != 1) continue;
      // An edge of a full edge domain of a face is followed to its own origins.
      KyrVqCell* edge = VqOf(bounded);
      // Called twice: with no room it answers the number of bounded domains, then it fills a
      // vector of that size.
      const int count =
          edge->GetBoundedTopObjects(inputBody_, nullptr, nullptr, 0, nullptr, nullptr);
      std::vector<KyrDomain*> domains(count > 0 ? count : 0, nullptr);
      if (count > 0)
        edge->GetBoundedTopObjects(inputBody_, nullptr, nullptr, count, domains.data(), nullptr);
      bool full = false;
      for (KyrDomain* domain : domains) {
        KyrVqDomain* vqDomain = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
        if (!vqDomain) Fail();
        // Location 2 marks a full domain. One full loop among the domains is enough for the edge
        // to be followed.
        if (vqDomain->CastToLoop() && vqDomain->GetLocation() == 2) full = true;
      }
      if (full) fullEdges.push_back(bounded);
    }
  }
  KyrListPtrKyrIOrxObject inSide;
  KyrListPtrKyrIOrxObject outSide;
  for (KyrCell* edge : fullEdges) {
    KyrCell* origin =
        SearchCellDupliItem_AndWriteItInJournal(edge, true, journal, nullptr, inSide, outSide);
    if (!origin) Fail();
    // If the edge's origin is itself in the result body, it stands as the parent. Otherwise the
    // search moves up to what the edge bounds, normally the face in which it lay.
    if (outputCells.Locate(origin)) {
      if (!origins.Locate(origin)) origins.Append(origin);
    } else {
      ComputeOriginCells(edge, origins, inputEdgesAndVertices, outputCells, journal);
    }
  }
}

// Sorts the boundary cells of each body into those shared with the input and those made by the
// run. As each journal began as a copy of the full manifolder journal, it must be told that the
// cells kept by the other bodies are gone from its own.
void KyrExtTopManifolder::FillResultReports_Old(KyrOrxJournalList* journal) {
  if (!inputBody_ || !resultBodies_ || !resultJournals_ || !journal) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  // Boundary cells: faces, edges and vertices that bound fewer than 2 cells of their body.
  auto boundary = [](KyrBody* body) {
    KyrListPtrKyrCell cells;
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    for (short dimension : {2, 1, 0}) {
      KyrListPtrKyrCell some;
      if (vq) vq->GetAllCells(some, dimension);
      // An edge between two faces bounds 2 cells and is left out; the free edge of a sheet bounds
      // 1 and is taken. A face between two volumes is left out, the outer face of a solid is
      // taken.
      for (int i = 1; i <= some.Size(); ++i)
        if (BoundedCount(some[i], body) < 2) cells.Append(some[i]);
    }
    return cells;
  };
  const KyrListPtrKyrCell inputs = boundary(inputBody_);
  auto firstsInInput = [&](KyrCell* face) {
    KyrListPtrKyrIOrxObject firsts;
    journal->FindFirsts(face, firsts);
    // One origin outside the input's boundary cells is enough to refuse the face. A face with no
    // origin at all is accepted.
    for (int i = 1; i <= firsts.Size(); ++i)
      if (!inputs.Locate(dynamic_cast<KyrCell*>(firsts[i]))) return false;
    return true;
  };
  auto shared = [&](KyrCell* cell) {
    if (inputs.Locate(cell)) return true;
    // Edges and vertices count as shared only when they are themselves input boundary cells; faces
    // are also recognised through their origins, as they may have been duplicated.
    return DimensionOf(cell) == 2 && firstsInInput(cell);
  };
  const int count = resultBodies_->Size();
  std::vector<KyrListPtrKyrCell> cellsOf(count);
  // Computed for all bodies beforehand, because the pass for body i also reads the lists of the
  // bodies after it.
  for (int b = 0; b < count; ++b) cellsOf[b] = boundary((*resultBodies_)[b + 1]);
  for (int i = 0; i < count; ++i) {
    KyrListPtrKyrCell kept;
    KyrListPtrKyrCell made;
    for (int c = 1; c <= cellsOf[i].Size(); ++c) {
      KyrCell* cell = cellsOf[i][c];
      if (shared(cell))
        kept.Append(cell);
      else
        made.Append(cell);
    }
    // Each pair is visited once and served in both directions. With three bodies, pass 0 handles
    // (0,1) and (0,2) and pass 1 handles (1,2), so no deletion is reported twice for a pair.
    for (int j = i + 1; j < count; ++j) {
      KyrListPtrKyrCell theirs;
      for (int c = 1; c <= cellsOf[j].Size(); ++c)
        if (shared(cellsOf[j][c])) theirs.Append(cellsOf[j][c]);
      resultJournals_[i]->ReportDeletion(AsObjects(theirs));
      resultJournals_[j]->ReportDeletion(AsObjects(kept));
    }
    for (int n = 1; n <= made.Size(); ++n) {
      KyrCell* cell = made[n];
      KyrListPtrKyrIOrxObject parents;
      // The parents of a made cell are looked for among the cells it bounds in the input body, not
      // in its result body.
      KyrVqCell* vq = VqOf(cell);
      std::unique_ptr<KyrBoundedCellsIterator> it(vq ? vq->CreateBoundedCellsIterator(inputBody_)
                                                     : nullptr);
      KyrCell* first = nullptr;
      if (it) {
        it->Reset();
        first = it->Next(nullptr, nullptr);
      }
      parents.Append(first);
      while (it && first) {
        KyrCell* next = it->Next(nullptr, nullptr);
        if (!next) break;
        if (inputs.Locate(next)) parents.Append(next);
      }
      resultJournals_[i]->ReportCreation(parents, cell);
    }
  }
}
