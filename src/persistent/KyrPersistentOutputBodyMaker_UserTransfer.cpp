// The transfer of user persistent cells at the newest level: the output edges and vertices that
// come from the cells of the inputs' user persistent cells are written in a journal of their own
// (the user-cells journal), which then sets or creates the user persistent cells of the output.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentOutputBodyMaker.h"
#include "KyrPersistentOutputBodyMakerTools.h"
#include "KyrPersistentOutputHost.h"
#include "KyrRawColl.h"
#include "KyrTFOHashTable.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

using namespace KyrPersistentOutputBodyMakerTools;

namespace {

// In the tests below 0 stands for a vertex, 1 for an edge and 2 for a face.
int Dim(KyrCell* cell) { return KyrPersistentCellTools::DimensionOf(cell); }

// A cell without an implementation object counts as outside the body.
bool InsideBody(KyrCell* cell, KyrBody* body) {
  auto* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq && vq->IsInside(body, nullptr, 0);
}

// The one cell of `cells` (a trace line naming the user persistent cell kind `kind` and the
// invalid-internal-data error when there is not exactly one).
template <class List>
KyrCell* OnlyCell(const List& cells, const char* kind) {
  // An empty list fails here just as a list of two or more does, so callers never have to handle a
  // missing cell.
  if (cells.Size() != 1) {
    KyrOrxOutput::GetOut() << "*** PCell Error : several rep in user " << kind << "\n";
    KYR_INVALID_DATA();
  }
  if (!cells[1]) KYR_INVALID_DATA();
  return cells[1];
}

// The one cell that represents a user persistent edge or vertex in `body` (a trace line and the
// invalid-internal-data error when it has not exactly one); null for another persistent cell.
KyrCell* UserCellOf(const KyrAutoBaseThreadContext& context, KyrPersistentCell* p,
                    KyrPersistentBody* body) {
  // `p` must not be null; callers test it first. The null result for other kinds is treated
  // differently by the two transfers: the newer one skips the cell, the whole-body one raises an
  // error.
  if (KyrPersistentEdge* pe = p->GetAsPersistentEdge()) {
    KyrListPtrKyrEdge edges;
    pe->GetEdgeRepresentationInContainer(context, body, edges);
    return OnlyCell(edges, "PEdge");
  }
  if (KyrPersistentVertex* pv = p->GetAsPersistentVertex()) {
    KyrListPtrKyrVertex vertices;
    pv->GetVertexRepresentationInContainer(context, body, vertices);
    return OnlyCell(vertices, "PVertex");
  }
  return nullptr;
}

// The cells that `cell` bounds in `body`: the faces of an edge, the faces then edges of a vertex.
KyrListPtrKyrCell BoundedCells(const KyrAutoBaseThreadContext& context, KyrPersistentBody* body,
                               KyrCell* cell) {
  // The result stays empty for a cell that is neither an edge nor a vertex.
  KyrListPtrKyrCell out;
  if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
    KyrListPtrKyrFace faces;
    body->GetBnddFaces(context, edge, faces);
    for (KyrFace* f : faces) out.Append(f);
  } else if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
    KyrListPtrKyrFace faces;
    KyrListPtrKyrEdge edges;
    KyrRawCollint ints;
    body->GetBnddCells(context, vertex, faces, edges, ints);
    for (KyrFace* f : faces) out.Append(f);
    for (KyrEdge* e : edges) out.Append(e);
  }
  return out;
}

// Records an edge together with its end vertices; an end that the edge does not give is left out.
void AddEdgeAndVertices(KyrEdge* edge, KyrCellHashTable& into) {
  into.Insert(edge);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  if (start) into.Insert(start);
  if (end) into.Insert(end);
}

// The items of `journal` about `cell` that have it among their lasts (firsts when `asFirst`).
std::vector<KyrOrxJournalItem*> ItemsWith(KyrOrxJournalList* journal, KyrCell* cell, bool asFirst) {
  // A search returns the items that mention the cell on either side, hence the second test on the
  // wanted side. A null journal gives an empty result.
  std::vector<KyrOrxJournalItem*> about, out;
  if (journal) journal->SearchReportsAbout(cell, &about);
  for (KyrOrxJournalItem* item : about) {
    if (!item) KYR_INVALID_DATA();
    if (asFirst ? item->HasFirst(cell) : item->HasLast(cell)) out.push_back(item);
  }
  return out;
}

// A cell tracker of `configuration` that follows `journal` into the body of `output` in
// `context` (given in `outputBody`), in every dimension; invalid data when `output` has no body
// there or no tracker is made.
std::unique_ptr<KyrOrxCellTracker> TrackerOfOutput(const KyrAutoBaseThreadContext& context,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrPersistentBody* output,
                                                   KyrOrxJournalList* journal,
                                                   KyrBody*& outputBody) {
  // `outputBody` is written before the test and is non-null whenever the function returns
  // normally.
  outputBody = output ? output->GetBody(context) : nullptr;
  if (!outputBody) KYR_INVALID_DATA();
  std::unique_ptr<KyrOrxCellTracker> tracker(
      KyrOrxCellTrackerImp::KyrCreateCellTracker(configuration));
  if (!tracker) KYR_INVALID_DATA();
  tracker->AddOutputBody(outputBody, journal);
  tracker->SetMultiDimensionTrack(1);
  return tracker;
}

}  // namespace

// Works outwards from each input's user cells instead of scanning the output: user cells and the
// cells they bound, their images in the output, the edges and vertices of those images, then the
// sources of each. Cells whose user source changed go to the user journal, cells kept as they are
// go to `unchanged`, and the last call turns both into user persistent cells of the output.
void KyrPersistentOutputBodyMaker::TransferUserPersistentCellsRepresentation_V3(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal) {
  const int level = LevelOf("TransferUserPersistentCellsRepresentation_V3");
  const bool anyUserCell =
      host_.GetHasUserPersistentEdges() || host_.GetHasUserPersistentVertices();
  // Older levels take the scan of the whole output body, and only when some user persistent cell
  // exists.
  if (level < KyrOrxVersionLevel_AllOperators_NewPersistentCells) {
    if (anyUserCell) TransferUserCellsOverWholeBody(inputs, output, journal);
    return;
  }
  KyrOrxJournalList userJournal(
      level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 ? Configuration() : nullptr);
  // Leaving here avoids building a tracker when there is nothing to follow.
  if (!anyUserCell || inputs.Size() == 0) return;
  const KyrAutoBaseThreadContext& context = Context();
  KyrBody* outputBody = nullptr;
  std::unique_ptr<KyrOrxCellTracker> tracker =
      TrackerOfOutput(context, Configuration(), output, journal, outputBody);

  // The edges and vertices among the firsts and the lasts of the operator's items.
  KyrCellHashTable operatorFirsts, operatorLasts;
  if (journal) {
    for (KyrOrxJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
      KyrOrxJournalItem* item = entry->CastToReportItem();
      if (!item) KYR_INVALID_DATA();
      for (int side = 0; side < 2; ++side)
        for (KyrIOrxObject* object : side == 0 ? item->GetFirstObjs() : item->GetLastObjs()) {
          if (!object) KYR_INVALID_DATA();
          auto* cell = dynamic_cast<KyrCell*>(object);
          // Only edges and vertices matter; faces and objects that are not cells are ignored.
          if (cell && (Dim(cell) == 0 || Dim(cell) == 1))
            (side == 0 ? operatorFirsts : operatorLasts).Insert(cell);
        }
    }
  }

  // Both tables gather over all inputs. `withUserSources` holds every examined output cell with at
  // least one user source, while `unchanged` holds those that are their own single user source for
  // some input.
  KyrCellHashTable withUserSources, unchanged;
  for (KyrPersistentBody* input : inputs) {
    if (!input) KYR_INVALID_DATA();
    KyrBody* inputBody = input->GetBody(context);
    if (!inputBody) KYR_INVALID_DATA();
    const KyrTFOHashTable<KyrPersistentCell>* users =
        input->GetUserPersistentCells_NoDeleteHashTable();
    // An input without a table of user persistent cells has nothing to pass on.
    if (!users) continue;
    const KyrCellHashTable* inputExpected =
        input->GetExpectedCellsForReporting_NoDeleteHashTable(context);
    if (!inputExpected) KYR_INVALID_DATA();

    // The user cells, their neighbourhood and the persistent cells of both.
    KyrCellHashTable userCells, neighbourhood;
    KyrTFOHashTable<KyrPersistentCell> gathered(101);
    // Adds the journal persistent cell of `cell` to `gathered`. Its absence is an error only when
    // `required`, which is asked for faces; a user cell or a bounded edge may have none.
    auto gather = [&](KyrCell* cell, bool required) {
      KyrPersistentCell* p = GetTheJournalPersistentCellInContainer(*cell, *input);
      if (p)
        gathered.Insert(p);
      else if (required)
        KYR_INVALID_DATA();
    };
    for (int i = 0; i < users->Size(); ++i) {
      KyrPersistentCell* p = users->Get(i);
      if (!p) KYR_INVALID_DATA();
      KyrCell* user = UserCellOf(context, p, input);
      if (!user) continue;
      userCells.Insert(user);
      neighbourhood.Insert(user);
      gather(user, false);
      for (KyrCell* bounded : BoundedCells(context, input, user)) {
        if (!bounded) KYR_INVALID_DATA();
        neighbourhood.Insert(bounded);
        gather(bounded, Dim(bounded) == 2);
      }
    }
    KyrCellHashTable images(500);
    // The first way to reach the output: the cells that represent the gathered persistent cells
    // there.
    KyrPersistentCell::GetHashTableOfPersistentCellsRepresentation(context, gathered, output,
                                                                   images);
    // The output cells the operator makes from the neighbourhood's edges and vertices.
    for (int i = 0; i < neighbourhood.Size(); ++i) {
      KyrCell* n = neighbourhood.Get(i);
      // The second way: an edge or vertex that the operator used as a first. The table test spares
      // a journal search for cells that are the first of no item.
      if (Dim(n) == 2 || !operatorFirsts.Locate(n)) continue;
      for (KyrOrxJournalItem* item : ItemsWith(journal, n, true))
        for (KyrIOrxObject* object : item->GetLastObjs()) {
          auto* last = dynamic_cast<KyrCell*>(object);
          if (!last) KYR_INVALID_DATA();
          // An item can name lasts that are not in the output body; those are left out.
          if (!images.Locate(last) && InsideBody(last, outputBody)) images.Insert(last);
        }
    }
    KyrCellHashTable toExamine;
    // Images are brought down to edges and vertices, the only kinds that can carry a user
    // persistent cell. A face gives its border edges with their ends, so an edge newly made on the
    // border of a face next to a user edge is examined too.
    for (int i = 0; i < images.Size(); ++i) {
      KyrCell* image = images.Get(i);
      if (!image) KYR_INVALID_DATA();
      if (auto* face = dynamic_cast<KyrFace*>(image)) {
        KyrListPtrKyrEdge borders;
        KyrGMTessformUtilities::GetBorders(face, borders);
        for (KyrEdge* e : borders)
          if (e) AddEdgeAndVertices(e, toExamine);
      } else if (auto* edge = dynamic_cast<KyrEdge*>(image)) {
        AddEdgeAndVertices(edge, toExamine);
      } else if (dynamic_cast<KyrVertex*>(image)) {
        toExamine.Insert(image);
      }
    }
    const KyrCellHashTable* outputExpected =
        output->GetExpectedCellsForReporting_NoDeleteHashTable(context);
    if (!outputExpected) KYR_INVALID_DATA();
    for (int i = 0; i < toExamine.Size(); ++i) {
      KyrCell* s = toExamine.Get(i);
      KyrListPtrKyrCell sources;
      // A cell found in both the neighbourhood and the output was carried over as the same object,
      // so it is its own source and the tracker is not asked.
      const bool inNeighbourhood = neighbourhood.Locate(s) != nullptr;
      if (inNeighbourhood)
        sources.Append(s);
      else
        tracker->GetSource(s, inputBody, outputBody, sources, nullptr, nullptr);
      // A cell expected in the output's reporting but not in the input's, and made by the
      // operator, also descends from the firsts of the items that made it. Merging edge b into a
      // kept edge a, with an item {a, b} to a, gives a the sources a and b.
      if (outputExpected->Locate(s) && !inputExpected->Locate(s) && operatorLasts.Locate(s)) {
        for (KyrOrxJournalItem* item : ItemsWith(journal, s, false))
          sources.Append(CellsOf(item->GetFirstObjs()));
        sources.RemoveDuplicates();
      }
      KyrListPtrKyrCell userSources;
      // Only sources that carry a user persistent cell count; a cell without any gets no user
      // persistent cell from this input.
      for (KyrCell* c : sources)
        if (c && userCells.Locate(c)) userSources.Append(c);
      if (userSources.Size() == 0) continue;
      withUserSources.Insert(s);
      // Its only user source being itself, the cell needs no item. With sources a and b, both user
      // cells, it is a real change and goes to the journal even though a itself survived.
      if (inNeighbourhood && userSources.Size() == 1 && userSources[1] == s)
        unchanged.Insert(s);
      else
        FillUserCellsJournalForNewCell(s, output, userSources, journal, userJournal);
    }
  }

  // These two updates complete the user journal and must come before the report, which reads it.
  UpdateJournalForSharedPCellsInInputPBodies(inputs, &withUserSources, &userJournal);
  UpdateUserJournalForDimensionParadox(&userJournal);
  // The sources are all known by now; the report stage works from the journal and the tables
  // alone.
  tracker.reset();
  ReportUserPCellsFromUserCellsJournal(inputs, output, userJournal, unchanged);
}

// Every edge and vertex of the output is examined against each input's user cells: one that
// the input holds has itself as source (with the firsts of the items that make it when it is
// new to the reporting), one that no input holds and that comes from the cells around the user
// cells has its tracked sources. A cell whose only user source is itself is kept.
void KyrPersistentOutputBodyMaker::TransferUserCellsOverWholeBody(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList* journal) {
  const int level = LevelOf("TransferUserPersistentCellsRepresentation_V3");
  const KyrAutoBaseThreadContext& context = Context();
  KyrBody* outputBody = nullptr;
  std::unique_ptr<KyrOrxCellTracker> tracker =
      TrackerOfOutput(context, Configuration(), output, journal, outputBody);
  KyrOrxJournalList userJournal(
      level >= KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 ? Configuration() : nullptr);

  // The output's edges come first in the list, then its vertices.
  KyrListPtrKyrCell outputCells, outputVertices;
  outputBody->GetAllCells(outputCells, 1);
  outputBody->GetAllCells(outputVertices, 0);
  outputCells.Append(outputVertices);
  // Edges and vertices of all the inputs together, used to tell a cell new to the output from one
  // that another input holds.
  KyrCellHashTable inputCells;
  for (KyrPersistentBody* input : inputs) {
    KyrBody* inputBody = input ? input->GetBody(context) : nullptr;
    if (!inputBody) KYR_INVALID_DATA();
    for (short d = 0; d <= 1; ++d) {
      KyrListPtrKyrCell of;
      inputBody->GetAllCells(of, d);
      for (KyrCell* c : of) inputCells.Insert(c);
    }
  }
  const KyrCellHashTable* outputExpected =
      output->GetExpectedCellsForReporting_NoDeleteHashTable(context);
  if (!outputExpected) KYR_INVALID_DATA();

  for (KyrPersistentBody* input : inputs) {
    KyrBody* inputBody = input ? input->GetBody(context) : nullptr;
    if (!inputBody) KYR_INVALID_DATA();
    if (!input->GetUserPersistentCells_NoDeleteHashTable()) continue;
    const KyrCellHashTable* inputExpected =
        input->GetExpectedCellsForReporting_NoDeleteHashTable(context);
    if (!inputExpected) KYR_INVALID_DATA();
    KyrListPtrKyrCell userCells;
    KyrCellHashTable toSpy;
    GetInputBodyUserCellsAndCellsToSpy(input, userCells, toSpy);
    // Without a user cell no source could be retained, so the analysis of this input is skipped.
    if (userCells.Size() == 0) continue;
    KyrListPtrKyrCell spied;
    for (int i = 0; i < toSpy.Size(); ++i) spied.Append(toSpy.Get(i));
    // The table returned is owned here and freed at the end of this input's turn.
    std::unique_ptr<KyrCellHashTable> toAnalyze(
        KyrPersistentCellInfra::GetOutputCellsToAnalyze(journal, spied));
    if (!toAnalyze) KYR_INVALID_DATA();
    KyrCellHashTable inputEdges, inputVertices;
    for (short d = 0; d <= 1; ++d) {
      KyrListPtrKyrCell of;
      inputBody->GetAllCells(of, d);
      for (KyrCell* c : of) (d == 1 ? inputEdges : inputVertices).Insert(c);
    }
    for (KyrCell* s : outputCells) {
      if (!s) KYR_INVALID_DATA();
      const bool inInput =
          (Dim(s) == 1 ? inputEdges.Locate(s) : inputVertices.Locate(s)) != nullptr;
      KyrListPtrKyrCell sources;
      if (!inInput) {
        // A cell held by another input is dealt with in that input's own turn, and a cell outside
        // the analysed set does not come from around the user cells. Either way the tracker is not
        // called.
        if (inputCells.Locate(s) || !toAnalyze->Locate(s)) continue;
        tracker->GetSource(s, inputBody, outputBody, sources, nullptr, nullptr);
      } else {
        sources.Append(s);
        // Being new to the reporting, the cell may have absorbed others, so the firsts of the
        // items that made it are added to itself.
        if (outputExpected->Locate(s) && !inputExpected->Locate(s)) {
          for (KyrOrxJournalItem* item : ItemsWith(journal, s, false))
            sources.Append(CellsOf(item->GetFirstObjs()));
          sources.RemoveDuplicates();
        }
      }
      KyrListPtrKyrCell userSources;
      for (KyrCell* c : sources)
        if (c && userCells.Locate(c)) userSources.Append(c);
      if (userSources.Size() == 0) continue;
      // The kept cell is written as a keep item here, where the newer transfer puts it in
      // `unchanged`; the report then handles it in its loop over the items.
      if (inInput && userSources.Size() == 1 && userSources[1] == s)
        userJournal.ReportKeeping(s);
      else
        FillUserCellsJournalForNewCell(s, output, userSources, journal, userJournal);
    }
  }

  // All the output's edges and vertices are passed on, since this path keeps no finer table.
  // `unchanged` stays empty because kept cells are already in the journal.
  KyrCellHashTable withUserSources, unchanged;
  for (KyrCell* c : outputCells) withUserSources.Insert(c);
  UpdateJournalForSharedPCellsInInputPBodies(inputs, &withUserSources, &userJournal);
  UpdateUserJournalForDimensionParadox(&userJournal);
  tracker.reset();
  ReportUserPCellsFromUserCellsJournal(inputs, output, userJournal, unchanged);
}

// Collects the cells of the input's user persistent cells in `userCells`, and the same cells plus
// those they bound in `toSpy`. A null input or one without a table is an error, so the caller
// tests the table first.
void KyrPersistentOutputBodyMaker::GetInputBodyUserCellsAndCellsToSpy(KyrPersistentBody* input,
                                                                      KyrListPtrKyrCell& userCells,
                                                                      KyrCellHashTable& toSpy) {
  const KyrTFOHashTable<KyrPersistentCell>* users =
      input ? input->GetUserPersistentCells_NoDeleteHashTable() : nullptr;
  if (!users) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = Context();
  for (int i = 0; i < users->Size(); ++i) {
    KyrPersistentCell* p = users->Get(i);
    if (!p) KYR_INVALID_DATA();
    KyrCell* user = UserCellOf(context, p, input);
    if (!user) {
      KyrOrxOutput::GetOut() << "*** PCell Error : UserPCell is neither a PEdge nor a PVertex"
                             << "\n";
      KYR_INVALID_DATA();
    }
    userCells.Append(user);
    toSpy.Insert(user);
    for (KyrCell* bounded : BoundedCells(context, input, user))
      if (bounded) toSpy.Insert(bounded);
  }
}

// Writes one item from `sources` to `cell` in the user journal. Its type and information number
// are borrowed from the items that already make the cell, or failing that from the items around
// it; with nothing found it is a modification without a number.
void KyrPersistentOutputBodyMaker::FillUserCellsJournalForNewCell(KyrCell* cell,
                                                                  KyrPersistentBody* output,
                                                                  const KyrListPtrKyrCell& sources,
                                                                  KyrOrxJournalList* journal,
                                                                  KyrOrxJournalList& userJournal) {
  if (!cell || !output) KYR_INVALID_DATA();
  int type = KyrOrxJournal::Modification;
  bool hasInfo = false;
  int number = 0;
  std::vector<KyrOrxJournalItem*> reports;
  // The user journal is searched first, so a cell already reported for one input takes the same
  // type and number for the next. The operator's journal is read only when the user journal says
  // nothing about the cell.
  userJournal.SearchReportsAbout(cell, &reports);
  if (reports.empty() && journal) journal->SearchReportsAbout(cell, &reports);
  bool producedBy = false;
  for (KyrOrxJournalItem* item : reports) {
    if (!item) KYR_INVALID_DATA();
    // Items that have the cell only among their firsts say nothing about how it was made.
    if (!item->HasLast(cell)) continue;
    producedBy = true;
    // When several items make the cell the last one read gives the type, and the last one with an
    // information object gives the number.
    type = item->GetType();
    if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
      hasInfo = true;
      number = info->GetNumber();
    }
  }
  if (!producedBy) {
    // The cell and, when it is not an expected cell, the cells it bounds: a creation among their
    // reports makes a creation, and the smallest information number is kept.
    const KyrAutoBaseThreadContext& context = Context();
    const KyrCellHashTable* expected =
        output->GetExpectedCellsForReporting_NoDeleteHashTable(context);
    if (!expected) KYR_INVALID_DATA();
    KyrListPtrKyrCell look;
    look.Append(cell);
    if (!expected->Locate(cell)) look.Append(BoundedCells(context, output, cell));
    std::vector<KyrOrxJournalItem*> all;
    for (KyrCell* c : look) {
      if (!c) KYR_INVALID_DATA();
      if (journal) journal->SearchReportsAbout(c, &all);
    }
    std::vector<KyrOrxJournalItem*> seen;
    for (KyrOrxJournalItem* item : all) {
      if (!item) KYR_INVALID_DATA();
      // An item that names several of the cells looked at is found several times and must be
      // weighed once.
      if (std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
      seen.push_back(item);
      if (item->GetType() == KyrOrxJournal::Creation) type = KyrOrxJournal::Creation;
      if (KyrOrxJournalInfo* info = item->GetAssociatedInfo()) {
        // The first number is taken as it is, because the initial 0 is not a real number;
        // afterwards the smaller wins. Numbers 7 then 3 give 3, where a minimum taken from the
        // start would give 0.
        number = hasInfo ? std::min(number, info->GetNumber()) : info->GetNumber();
        hasInfo = true;
      }
    }
  }
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(cell);
  KyrOrxJournalInfo* info = hasInfo ? new KyrOrxJournalInfo(number) : nullptr;
  userJournal.Report(type, ObjectsOf(sources), lasts, info);
  // The reference held by this function is given up once the item has been reported.
  if (info) info->Release();
}

// Each item either moves an existing user persistent cell onto its output cell or makes a new one
// with its parents in the persistent cells journal. Moving is reserved for the plain case of one
// source and one result; splits, merges, creations, numbered items and cells common to the inputs
// get new ones. What remains in `unchanged` is handled last.
void KyrPersistentOutputBodyMaker::ReportUserPCellsFromUserCellsJournal(
    const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody* output,
    KyrOrxJournalList& userJournal, KyrCellHashTable& unchanged) {
  KyrPersistentCellsJournal* cellsJournal = host_.GetPersistentCellsJournal();
  if (!cellsJournal || !output) KYR_INVALID_DATA();
  const KyrAutoBaseThreadContext& context = Context();
  userJournal.Tass();
  // A persistent cell common to the inputs is never moved below; it becomes the parent of a new
  // one.
  KyrListPtrKyrPersistentCell common;
  host_.GetCommonPersistentCells(inputs, common);

  // The user persistent edges or vertices of `cell` in the inputs, each once.
  auto userCellsOf = [&](KyrCell* cell, KyrListPtrKyrPersistentCell& out) {
    if (!cell) KYR_INVALID_DATA();
    for (KyrPersistentBody* input : inputs) {
      if (!input) KYR_INVALID_DATA();
      KyrPersistentCell* found = nullptr;
      if (auto* edge = dynamic_cast<KyrEdge*>(cell))
        found = GetUserPersistentEdgeInContainer(edge, input);
      else if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
        found = GetUserPersistentVertexInContainer(vertex, input);
      else
        KYR_INVALID_DATA();
      if (found && !out.Locate(found)) out.Append(found);
    }
  };
  // Goes through the user creation methods, so a user persistent cell that the output already has
  // on this cell is returned instead of a second one.
  auto createOn = [&](KyrCell* cell) -> KyrPersistentCell* {
    KyrPersistentCell* made = nullptr;
    if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      made = CreateUserPersistentEdge(output, edge);
    else if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
      made = CreateUserPersistentVertex(output, vertex);
    if (!made) KYR_INVALID_DATA();
    return made;
  };
  auto anyCommon = [&](const KyrListPtrKyrPersistentCell& cells) {
    for (KyrPersistentCell* p : cells)
      if (common.Locate(p)) return true;
    return false;
  };

  // Collects the moved user persistent cells, which are entered in the output's table in one call
  // at the end. Created ones are entered by the creation methods.
  KyrListPtrKyrPersistentCell set;
  std::vector<KyrOrxJournalItem*> items;
  userJournal.CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (!item) KYR_INVALID_DATA();
    int type = item->GetType();
    KyrListPtrKyrCell lasts = CellsOf(item->GetLastObjs());
    KyrListPtrKyrCell firsts = CellsOf(item->GetFirstObjs());
    KyrOrxJournalInfo* info = item->GetAssociatedInfo();
    const int number = info ? info->GetNumber() : 0;
    // A keep item names the kept cell on both sides: the lasts take the firsts they lack, so
    // that a kept user cell stays one last and keeps its user persistent cell.
    if (type == KyrOrxJournal::Keep) {
      lasts.Append(firsts);
      lasts.RemoveDuplicates();
    }
    // Unchanged cells are not consumed by the item, so they are taken out of the firsts: {a, b}
    // with a unchanged leaves {b}. When all are unchanged the item becomes a creation and the
    // firsts stay, so their user persistent cells are still given as parents.
    if (type != KyrOrxJournal::Creation) {
      KyrListPtrKyrCell unchangedFirsts;
      for (KyrCell* f : firsts) {
        if (!f) KYR_INVALID_DATA();
        if (unchanged.Locate(f)) unchangedFirsts.Append(f);
      }
      if (unchangedFirsts.Size() == firsts.Size())
        type = KyrOrxJournal::Creation;
      else
        for (KyrCell* f : unchangedFirsts) firsts.RemoveValue(f);
    }
    KyrListPtrKyrPersistentCell users;
    for (KyrCell* f : firsts) userCellsOf(f, users);
    KyrListPtrKyrCell spied;
    // Lasts that an input had marked unchanged; they need their own user persistent cells added to
    // the parents.
    for (KyrCell* l : lasts)
      if (l && unchanged.Locate(l)) spied.Append(l);
    // The plain case: at most one first, one last and one user persistent cell, no number, no
    // creation and nothing common to the inputs.
    const bool simple = firsts.Size() <= 1 && lasts.Size() <= 1 && !info &&
                        type != KyrOrxJournal::Creation &&
                        (firsts.Size() == 0 || type == KyrOrxJournal::Modification ||
                         type == KyrOrxJournal::Keep) &&
                        users.Size() <= 1 && !anyCommon(users);
    if (simple && spied.Size() == 0 && lasts.Size() == 1) {
      if (users.Size() != 1 || !users[1]) KYR_INVALID_DATA();
      // The same persistent cell now represents the output cell too, so its identity goes on and
      // no journal entry is written.
      users[1]->SetRepresentationInContainer(context, output, lasts[1], 1, nullptr, 1);
      if (!set.Locate(users[1])) set.Append(users[1]);
      continue;
    }
    for (KyrCell* last : lasts) {
      if (!last) KYR_INVALID_DATA();
      // A copy for each last, so that the parents added for one last do not reach the next.
      KyrListPtrKyrPersistentCell parents = users;
      if (spied.Locate(last)) {
        // Removing the cell here keeps the final loop from treating it a second time.
        unchanged.Remove(last);
        userCellsOf(last, parents);
      }
      KyrPersistentCell* made = createOn(last);
      if (type == KyrOrxJournal::Creation)
        cellsJournal->ReportCreation(parents, made, info ? &number : nullptr);
      else
        cellsJournal->ReportModification(parents, made, info ? &number : nullptr);
    }
  }

  // Cells that no item took as a last are the ones left here.
  for (int i = 0; i < unchanged.Size(); ++i) {
    KyrCell* cell = unchanged.Get(i);
    if (!cell) KYR_INVALID_DATA();
    KyrListPtrKyrPersistentCell found;
    userCellsOf(cell, found);
    // An edge kept from two inputs with user persistent edges P1 and P2 cannot keep both, so a new
    // one is made with P1 and P2 as parents.
    if (found.Size() > 1 || anyCommon(found)) {
      KyrPersistentCell* made = createOn(cell);
      cellsJournal->ReportModification(found, made, nullptr);
      continue;
    }
    if (found.Size() != 1 || !found[1]) KYR_INVALID_DATA();
    found[1]->SetRepresentationInContainer(context, output, cell, 1, nullptr, 1);
    if (!set.Locate(found[1])) set.Append(found[1]);
  }
  // Has to follow both loops, as each of them adds to `set`.
  output->AddUserPersistentCells(set);
}
