// Local duplication of the frozen cells around a model vertex into the session's container
// body, and the journal items of a new extremity vertex of a projected or immersed wire.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"
#include "KyrVqWire.h"

using KyrVqVertexSubdWalk::EdgeOf;
using KyrVqVertexSubdWalk::GeneralLevel;
using KyrVqVertexSubdWalk::Occurrence;
using KyrVqVertexSubdWalk::RequiredParameters;

namespace {

// Touches the model edge of the edge curve `edge` on `container` when it is frozen, so that the
// next smart duplication copies it; answers whether it was. Other edges answer false.
bool TouchIfFrozen(KyrSubdEdge* edge, KyrVqBody* container) {
  if (!edge || edge->IsEC() != KyrSubdBooleanTrue) return false;
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  // Only a frozen edge needs a copy. One that is not frozen answers false and is not touched, so
  // it does not trigger a duplication by itself.
  if (!model->IsFrozen()) return false;
  model->Touch(static_cast<KyrBody*>(container->GetInterface()));
  return true;
}

// The items of a local journal that concern no face are dropped when no cell, vertex or edge
// reporting is asked, then the local journal goes into the session's journal.
void HandOver(std::unique_ptr<KyrOrxJournalList>& local, const KyrSubdParameters* parameters) {
  if (!parameters->_Journal || !local) KyrSubdBlockThrowInternalError();
  // One reporting mode different from -1 is enough to keep all the items.
  if (parameters->_AllCellsExpected == -1 && parameters->_VertexReportingMode == -1 &&
      parameters->_EdgeReportingMode == -1)
    KyrTopJournalTools::DeactivateNonFaceOrders(local.get());
  // The session's journal receives the bare pointer and local is null afterwards, so the caller
  // must not use the local journal again.
  parameters->_Journal->InsertJournal(local.release());
}

// One creation item (21) from `parents` to `child`, with the journal info `info` when not 0.
void ReportCreation(KyrOrxJournalList& journal, const KyrListPtrKyrIOrxObject& parents,
                    KyrVqVertex* child, int info) {
  KyrListPtrKyrIOrxObject children;
  children.Append(child->GetInterface());
  // An info of 0 makes no record at all, and the item is reported with a null one.
  KyrOrxJournalInfo* record = info ? new KyrOrxJournalInfo(info) : nullptr;
  journal.Report(KyrOrxJournal::Creation, parents, children, record);
  // Gives back the reference obtained from new, once the report has been made with the record.
  if (record) record->Release();
}

// The smart duplicator's own release, whatever path leaves the member.
struct SmartHolder {
  // Null until a duplicator is given to it; while it stays null, nothing is released on leaving.
  KyrVqSmartBodyDuplicator* smart = nullptr;
  ~SmartHolder() {
    if (smart) smart->Release();
  }
};

}  // namespace

// Touches the frozen edges at this vertex, then has the wire copy what was touched. TRUE means
// that one of those edges lies in the given wire. If the frozen edges all lie in other wires, the
// duplication still runs on the given wire and the answer is FALSE.
KyrSubdBoolean KyrVqVertex::LocalDuplication(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = RequiredParameters();
  KyrVqBody* container = parameters->_ContainerBody;
  if (!container) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  bool frozen = false;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    // The touch must come before the smart duplication further down, which copies what has been
    // touched.
    if (!TouchIfFrozen(edge, container)) continue;
    frozen = true;
    KyrVqWire* own = edge->RetrieveWire();
    if (!own) KyrSubdBlockThrowInternalError();
    if (own == wire) result = KyrSubdBooleanTrue;
  }
  // With nothing frozen no duplicator is made, and the result is still FALSE.
  if (!frozen) return result;
  SmartHolder holder;
  holder.smart = new KyrVqSmartBodyDuplicator(
      GetFactory(), nullptr, container,
      KyrTopData(parameters->_SoftwareConfiguration, parameters->_Journal));
  holder.smart->SetFullDuplication(1);
  // The wire has to come back as the same object; a different one raises, since callers go on with
  // the pointer they passed.
  if (wire->SmartDuplicate(container, holder.smart) != wire) KyrSubdBlockThrowInternalError();
  return result;
}

// Takes one of two paths according to the general level. From the newer level on, LocalDuplicate
// does all the work and mode is not read; below it, the edges are touched here and the duplication
// is run on the current shell or its container. TRUE reports that a frozen cell was found on the
// given face.
KyrSubdBoolean KyrVqVertex::LocalDuplication(KyrSubdFace* face, KyrSubdBoolean mode,
                                             KyrVqSmartBodyDuplicator** smartOut) {
  KyrSubdParameters* parameters = RequiredParameters();
  const int level = GeneralLevel(parameters);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdBoolean result = KyrSubdBooleanFalse;

  if (level >= KyrOrxVersionLevel_VqVtx_LocalDup_New) {
    std::unique_ptr<KyrOrxJournalList> local;
    // Without a session journal no local one is made, and the call below receives null. HandOver
    // raises on a missing journal, which is why it is called under the same condition.
    if (parameters->_Journal) local = std::make_unique<KyrOrxJournalList>(configuration);
    KyrVqCell* tested = face ? face->GetClass() : nullptr;
    LocalDuplicate(parameters->_ContainerBody, configuration, local.get(), smartOut, tested,
                   &result);
    if (parameters->_Journal) HandOver(local, parameters);
    return result;
  }

  KyrVqShell* shell = parameters->_CurrentShell;
  // With no current shell, or with one that is itself frozen, nothing is touched and the answer is
  // FALSE.
  if (!shell || shell->IsFrozen()) return KyrSubdBooleanFalse;
  KyrVqBody* container = parameters->_ContainerBody;
  if (!container) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqCell*> faces;
  faces.reserve(4);
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!TouchIfFrozen(edge, container)) continue;
    KyrVqLoop* loop = edge->RetrieveLoop();
    if (!loop) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* own = loop->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(own)) KyrSubdBlockThrowInternalError();
    // The faces are compared as engine objects here, while the list below holds model cells, so
    // two engine faces of one cell give one entry.
    if (own == face) result = KyrSubdBooleanTrue;
    KyrVqCell* cell = own->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    if (std::find(faces.begin(), faces.end(), cell) == faces.end()) faces.push_back(cell);
  }
  // The list is empty exactly when no frozen edge curve was touched, so there is nothing to
  // duplicate.
  if (faces.empty()) return result;

  std::unique_ptr<KyrOrxJournalList> local;
  // From this level on the duplication writes into a local journal, which HandOver can filter
  // before passing it on. Below it, the duplicator gets the session's journal directly and its
  // items stay unfiltered.
  if (parameters->_Journal && level >= KyrOrxVersionLevel_VqVtx_LocalDup_RemEdgeOrders)
    local = std::make_unique<KyrOrxJournalList>(configuration);
  // Tested before the duplicator is created, so that raising here leaves no object without an
  // owner.
  if (mode == KyrSubdBooleanTrue && !smartOut) KyrSubdBlockThrowInternalError();
  auto* smart = new KyrVqSmartBodyDuplicator(
      GetFactory(), nullptr, container,
      KyrTopData(configuration, local ? local.get() : parameters->_Journal));
  // Handed out before use, the duplicator is the caller's on every exit; kept, it is released
  // on every exit.
  SmartHolder holder;
  if (mode == KyrSubdBooleanTrue)
    *smartOut = smart;
  else
    holder.smart = smart;
  smart->SetFullDuplication(1);
  KyrSubdUpperDimContainer* federator = shell->GetFederator();
  // When the shell belongs to a container of dimension 3, the duplication starts from that
  // container; otherwise the shell is duplicated by itself.
  if (federator && federator->GetDimension() == 3)
    federator->SmartDuplicate(container, smart);
  else
    shell->SmartDuplicate(container, smart);
  if (local) HandOver(local, parameters);
  return result;
}

// Reports this vertex as created from the faces it lies in and from the cells whose projection
// gave its edges. It needs a session journal, at least one incident intersection edge, and a wire
// that starts or ends here; it raises if one of these is missing.
void KyrVqVertex::LogExtremityVerticesImmersedInFace() {
  KyrOrxJournalList* journal = RequiredParameters()->_Journal;
  if (!journal) KyrSubdBlockThrowInternalError();
  KyrSubdArrayIntersectionEdgeP edges;
  RetrieveIncidentIE(&edges);
  if (edges.GetCount() == 0) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqCell*> faces;
  std::vector<KyrVqCell*> sources;
  KyrVqWire* wire = nullptr;
  int count = 0;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = edges[i];
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdArrayFaceP further;
    KyrSubdFace* container = edge->RetrieveContainerFace(&further);
    // An edge lies in one face or, with one further face, in two. More than one further face
    // raises.
    if (!KyrSubdOccurence::IsLive(container) || further.GetCount() > 1)
      KyrSubdBlockThrowInternalError();
    auto addFace = [&faces](KyrSubdFace* f) {
      KyrVqCell* cell = f->GetClass();
      if (std::find(faces.begin(), faces.end(), cell) == faces.end()) faces.push_back(cell);
    };
    addFace(container);
    if (further.GetCount() == 1) addFace(further[0]);
    // Kept so that the records of this edge can be taken out of the count again if the edge leads
    // to no wire.
    const int before = count;
    if (KyrSubdArrayProjectionDataP* records = edge->GetProjectionSources()) {
      for (int r = 0; r < records->GetCount(); ++r) {
        KyrSubdProjectionData* record = (*records)[r];
        if (!record) KyrSubdBlockThrowInternalError();
        KyrSubdOccurence* confused = record->GetConfusedEdge();
        if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
        // A datum is an iso-dimension content of the bounding edge it projects: that bounding
        // edge is its source. A datum laid from a wire edge has no confused partner.
        KyrSubdOccurence* source = confused->GetContainer();
        if (!KyrSubdOccurence::IsLive(source)) KyrSubdBlockThrowInternalError();
        KyrVqCell* cell = source->GetClass();
        if (std::find(sources.begin(), sources.end(), cell) == sources.end())
          sources.push_back(cell);
      }
      count += records->GetCount();
    }
    // The wire comes from the first edge that has records and whose model edge has a leader. An
    // edge with 2 records but no leader takes count from 2 back to 0; a next edge with 1 record
    // and a leader then gives count 1 and the wire.
    if (!wire && count > before) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError();
      if (KyrSubdEdge* leader = model->RetrieveLeaderEdge())
        wire = leader->RetrieveWire();
      else
        count = before;
    }
  }
  if (!wire || count == 0) KyrSubdBlockThrowInternalError();
  int info = 0;
  // The journal info tells the end of the wire: 1 for its start, 2 for its end. On a wire closed
  // at this vertex both tests would hold, and the start wins.
  if (wire->GetStartVertex() == this)
    info = 1;
  else if (wire->GetEndVertex() == this)
    info = 2;
  else
    KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject parents;
  // The containing faces go in before the projected sources, so the order of the parents in the
  // item depends on this list. Null cells, stored unchecked above, are caught here.
  for (const std::vector<KyrVqCell*>* cells : {&faces, &sources})
    for (KyrVqCell* cell : *cells) {
      if (!cell) KyrSubdBlockThrowInternalError();
      parents.Append(cell->GetInterface());
    }
  ReportCreation(*journal, parents, this, info);
}

// Reports this vertex as created from the model edges meeting at it, but only when exactly one of
// its edge curve occurrences has position code 8.
void KyrVqVertex::SetCreationOrderOnNewExtremity(KyrOrxJournalList* journal) {
  if (!journal) KyrSubdBlockThrowInternalError();
  std::vector<KyrSubdEdge*> edges;
  edges.reserve(4);
  int counter = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdEdge* edge = EdgeOf(occurrence);
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    edges.push_back(edge);
    // The position is the one the occurrence's twin data records (8: an extremity kept by the
    // choice of pieces).
    auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
    KyrSubdTwinVertexData* twin = bounding ? bounding->GetTwinData() : nullptr;
    // Each edge curve occurrence must carry twin data; a missing record raises instead of counting
    // as another position.
    if (!twin) KyrSubdBlockThrowInternalError();
    if (static_cast<int>(twin->GetPositionCode()) == 8) ++counter;
  }
  // Three edges with a single code 8 give one item with three parents. With no code 8, or with
  // two, nothing is reported and the journal is left as it was.
  if (counter != 1) return;
  KyrListPtrKyrIOrxObject parents;
  for (KyrSubdEdge* edge : edges) {
    KyrVqCell* cell = edge->GetVqEdge();
    if (!cell) KyrSubdBlockThrowInternalError();
    parents.Append(cell->GetInterface());
  }
  // The 0 means that the item carries no journal info, unlike the start and end marks given to the
  // vertices of an immersed wire.
  ReportCreation(*journal, parents, this, 0);
}
