// The face surface's part in the steps of a boolean: its double dispatch, its split along its
// cuttings and the journal of that split, the absorption of its confused face, the marking of
// touching loops and the end-of-operation cleaner.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrOrxFatal.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFSSeparatedByECIntError.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqDumpSubd.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBadSplit = 0x20004;
constexpr int kSubdivisionItem = 24;
constexpr int kDeletionItem = 26;
constexpr int kModificationItem = 23;

// The parameters of the innermost session, null outside any session.
KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue ? KyrSubdSession::GetParameters()
                                                                : nullptr;
}

// The session journal when engine results are to be journalled, else null.
KyrOrxJournalList* ReportingJournal() {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters || parameters->_JournalMode != 1) return nullptr;
  return parameters->_Journal;
}

KyrVqLoop* LoopOf(KyrVqDomain* domain) { return domain ? domain->CastToLoop() : nullptr; }

// The model face behind a journal entry, null when it is none.
KyrVqFace* FaceOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  return topology ? topology->CastToFace() : nullptr;
}

}  // namespace

// ---- Life ----------------------------------------------------------------------------------

void KyrSubdFaceSurface::Destroy(KyrSubdArrayOccurenceP*) {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = LoopOf(_FaceDomains[i]);
    if (!loop || loop->IsFrozen()) continue;
    KyrSubdArrayOccurenceP none;
    loop->Destroy(none);
  }
  Isolate();
}

KyrSubdOccurence* KyrSubdFaceSurface::CloneSelf() {
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();
  KyrVqFace* face = container->CreateFaceInContainer();
  KyrSubdFaceSurface* copy = face ? face->GetSubdFace() : nullptr;
  if (!IsLive(copy)) KyrSubdBlockThrowInternalError();
  copy->SetSupportSurface(_SupportSurface);
  if (_Class) face->SetGeometryOrientationFrom(_Class);
  copy->_OriVsClass = static_cast<int8_t>(GetOriVsClass());
  copy->SetLeftShell(_LeftShell);
  copy->SetRightShell(_RightShell);
  copy->SetOriVsShared(GetOriVsShared());
  return copy;
}

void KyrSubdFaceSurface::Dump(KyrOrxOutput& out) { KyrVqDumpSubdOccurence(out, this); }

KyrVqLoop* KyrSubdFaceSurface::CreateLoop() {
  KyrSubdParameters* parameters = SessionParameters();
  KyrVqBody* container = parameters ? parameters->_ContainerBody : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();
  return container->CreateLoopInContainer(10);
}

void KyrSubdFaceSurface::CloseBoundary() {
  if (_FaceDomains.Size() <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i)
    if (KyrVqLoop* loop = LoopOf(_FaceDomains[i])) loop->CloseBoundary();
}

// ---- Double dispatch -----------------------------------------------------------------------

KyrSubdPosition KyrSubdFaceSurface::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByFaceSurface(this);
  return position;
}

KyrSubdPosition KyrSubdFaceSurface::AskForPosition(KyrSubdOccurence* other,
                                                   KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsAskedForPositionByFaceSurface(this);
  return position;
}

void KyrSubdFaceSurface::Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                                  KyrSubdOccurence*& second) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  other->IsSmartifiedByFaceSurface(this, second, first);
}

void KyrSubdFaceSurface::IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve* edge, KyrSubdOccurence*& first,
                                                 KyrSubdOccurence*& second) {
  first = this;
  second = edge;
}

void KyrSubdFaceSurface::IsSmartifiedByFaceSurface(KyrSubdFaceSurface* face,
                                                   KyrSubdOccurence*& first,
                                                   KyrSubdOccurence*& second) {
  first = this;
  second = face;
}

void KyrSubdFaceSurface::CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean) {
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
    result->CleanBoundaryTwin(KyrSubdBooleanFalse);
  }
}

void KyrSubdFaceSurface::_GetAllContainerFaces(short, KyrOrxHashTable& faces,
                                               KyrOrxHashTable& visited, unsigned char) {
  visited.Insert(this);
  faces.Insert(GetClassItf());
}

// ---- Separation ----------------------------------------------------------------------------

KyrSubdStatus KyrSubdFaceSurface::Separate(KyrSubdOccurence*& treated,
                                           KyrSubdArrayOccurenceP& pieces) {
  if (!treated) KyrSubdBlockThrowInternalError();
  const KyrSubdStatus status = treated->IsSeparatedByFaceSurface(this, pieces);
  if (status != KyrSubdStatusReplaced) return status;
  treated->Isolate();
  KyrSubdOccurence* held = treated;
  treated = nullptr;
  return static_cast<KyrSubdStatus>(AddInGlobalGarbageCollectorOrDelete(held));
}

KyrSubdStatus KyrSubdFaceSurface::IsSeparatedByEdgeCurve(KyrSubdEdgeCurve*,
                                                         KyrSubdArrayOccurenceP&) {
  throw *KyrSubdFSSeparatedByECIntError(0x20001).Setup(__FILE__, __LINE__);
}

// The separation of one face by another runs the steps of a boolean on the two faces alone, in
// a session of its own, so that nothing of the enclosing run's lists is touched.
KyrSubdStatus KyrSubdFaceSurface::IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                                           KyrSubdArrayOccurenceP& results) {
  if (!IsLive(separator)) KyrSubdBlockThrowInternalError();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP cuttings;
    KyrSubdArrayOccurenceP reported;
    KyrSubdArrayOccurenceP* former = parameters->_CurrentOccurences;
    parameters->_CurrentOccurences = &cuttings;
    try {
      if (!SelectOperandShell() || !separator->SelectOperandShell())
        KyrSubdBlockThrowInternalError();
      IntersectTopology(separator, &cuttings);
      DishermetiseLoops();
      separator->DishermetiseLoops();
      UpdateTouched(KyrSubdBooleanFalse);
      separator->UpdateTouched(KyrSubdBooleanFalse);
      // Each face takes the results it holds as its cuttings: none may be left over.
      ReportCuttings(&cuttings, &reported, nullptr);
      separator->ReportCuttings(&cuttings, &reported, nullptr);
      if (cuttings.GetCount() != 0) KyrSubdBlockThrowInternalError();
      HomogenizeCuttings();
      separator->HomogenizeCuttings();
      status = Disconnect(&results);
    } catch (...) {
      parameters->_CurrentOccurences = former;
      throw;
    }
    parameters->_CurrentOccurences = former;
  });
  return status;
}

void KyrSubdFaceSurface::CreateTwinEdgeCurves(KyrSubdEdge* edge, KyrSubdEdgeCurve*& first,
                                              KyrSubdEdgeCurve*& second) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* cutting = edge->CastToIntersectionEdge();
  if (!cutting) KyrSubdBlockThrowInternalError();
  auto* one = new KyrSubdEdgeCurve();
  auto* other = new KyrSubdEdgeCurve();
  // Made by the engine for this operation, like any clone: modifiable.
  one->SetIsModifiable(KyrSubdBooleanTrue);
  other->SetIsModifiable(KyrSubdBooleanTrue);
  try {
    const KyrSubdBoolean faceSide = RetrieveOriVsMaterial();
    const KyrSubdBoolean edgeSide = edge->GetOriVsClass();
    const KyrSubdBoolean multiConfused = edge->GetMultiConfused();
    if (KyrSubdIntersectionEdge* partner = edge->GetInter()) partner->UpdateInitialOrder(1);
    const int side = faceSide == KyrSubdBooleanUnset || edgeSide == KyrSubdBooleanUnset
                         ? KyrSubdBooleanUnset
                         : faceSide * edgeSide;
    const int opposite = side == KyrSubdBooleanUnset ? side : -side;
    one->BecomeTwin(1);
    other->BecomeTwin(1);
    // The twin link wants both orientations against the class set, and the copy of the
    // cutting's support links is what sets them: copy first, then link.
    one->CopyIntersectionFeatures(cutting, side);
    other->CopyIntersectionFeatures(cutting, opposite);
    one->LinkTwin(other);
    if (multiConfused == KyrSubdBooleanTrue) {
      one->SetMultiConfused(KyrSubdBooleanTrue);
      other->SetMultiConfused(KyrSubdBooleanTrue);
    }
    KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
    if (!garbage) KyrSubdBlockThrowInternalError();
    garbage->GetOccurences().Add(edge);
  } catch (const KyrError&) {
    // An edge curve offers no Destroy (the base refuses it, which would replace the error
    // being passed on): isolating it releases its twin data, so that the cutting's partner and
    // the twin forget it, and its class and vertices.
    for (KyrSubdEdgeCurve* curve : {one, other}) {
      curve->Isolate();
      KyrSubdOccurence* made = curve;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    }
    throw;
  }
  first = one;
  second = other;
}

void KyrSubdFaceSurface::CreateTwinEdges(KyrSubdEdge* edge, KyrSubdEdge*& first,
                                         KyrSubdEdge*& second) {
  KyrSubdEdgeCurve* one = nullptr;
  KyrSubdEdgeCurve* other = nullptr;
  CreateTwinEdgeCurves(edge, one, other);
  first = one;
  second = other;
}

// ---- Split along the cuttings --------------------------------------------------------------

KyrSubdStatus KyrSubdFaceSurface::DisconnectInterior(KyrSubdArrayOccurenceP& results) {
  KyrSubdArrayOccurenceP extra(2);
  const KyrSubdStatus status = DisconnectInteriorByGraph(results, extra);
  if (status != KyrSubdStatusKept && status != KyrSubdStatusReplaced)
    KyrSubdBlockThrowInternalError(kBadSplit);
  if (extra.GetCount() != 0) KyrSubdBlockThrowInternalError(kBadSplit);
  if (status == KyrSubdStatusReplaced) JournalSplit(results);
  return status;
}

void KyrSubdFaceSurface::JournalSplit(KyrSubdArrayOccurenceP& pieces) {
  KyrOrxJournalList* journal = ReportingJournal();
  if (!journal) return;
  KyrListPtrKyrIOrxObject inputs;
  inputs.Append(_Class ? _Class->GetInterface() : nullptr);
  KyrListPtrKyrIOrxObject outputs;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdOccurence* piece = pieces[i];
    KyrVqCell* face = piece ? piece->GetClass() : nullptr;
    if (!face) KyrSubdBlockThrowInternalError();
    outputs.Append(face->GetInterface());
  }
  journal->Report(outputs.Size() == 0 ? kDeletionItem : kSubdivisionItem, inputs, outputs);
}

// ---- Confusion -----------------------------------------------------------------------------

void KyrSubdFaceSurface::SimplifyConfusion() {
  KyrSubdFace* confused = _ConfusedFace;
  if (!IsLive(confused) || confused->IsModifiable() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (KyrOrxJournalList* journal = ReportingJournal()) {
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(confused->GetVqFace() ? confused->GetVqFace()->GetInterface() : nullptr);
    outputs.Append(_Class ? _Class->GetInterface() : nullptr);
    journal->Report(kModificationItem, inputs, outputs);
  }
  confused->Destroy(nullptr);
  KyrSubdOccurence* held = confused;
  AddInGlobalGarbageCollectorOrDelete(held);
  _OriVsClass = KyrSubdBooleanUnset;
}

// ---- Touching loops ------------------------------------------------------------------------

namespace {

// The vertices of `loop` into `vertices` (emptied first), each once: the cells of dimension 0
// that the loop's downward scan collects, read along its chain of bounding edges instead (the
// scan costs a walk of the whole traversal engine per loop, and a face cut by many boxes has
// thousands of loops). An edge or a vertex leaving its factory, a bounding edge without model
// edge and a vertex without interface are passed over as the scan passes them over. A compact
// loop, an empty one and a chain holding a dead bounding edge are left to the scan itself.
void VerticesOfLoop(KyrVqLoop* loop, std::vector<KyrCell*>& vertices) {
  vertices.clear();
  KyrSubdBoundingEdge* first =
      loop->IsBeingRemoved() || loop->IsCompactFirstEdge() ? nullptr : loop->GetFirstEdgeNoExpand();
  bool walked = first != nullptr;
  for (KyrSubdBoundingEdge* edge = first; walked && edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) {
      walked = false;
      break;
    }
    KyrVqEdge* model = edge->GetVqEdge();
    if (model && !model->IsBeingRemoved()) {
      KyrVqVertex *start = nullptr, *end = nullptr;
      model->GetVerticesImpl(&start, &end);
      for (KyrVqVertex* vertex : {start, end})
        if (vertex && !vertex->IsBeingRemoved() && !vertex->IsDomain())
          if (KyrIOrxObject* itf = vertex->GetInterface())
            vertices.push_back(static_cast<KyrCell*>(itf));
    }
    KyrSubdBoundingEdge* next = loop->GetNextEdgeInDomain(edge);
    if (!next || next == first) break;
    edge = next;
  }
  if (walked) {
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
  }
#if KYR_CHECK_LEVEL >= 1
  // Checking builds ask the scan as well, and stop when the two sets differ.
  KyrListPtrKyrCell scanned;
  loop->GetAllCells(scanned, 0);
  std::vector<KyrCell*> expected;
  for (int v = 1; v <= scanned.Size(); ++v) expected.push_back(scanned[v]);
  std::sort(expected.begin(), expected.end());
  if (walked && expected != vertices)
    KyrOrxFatalError("KyrSubdFaceSurface::TouchLoops: a loop's vertices differ from its scan");
  if (!walked) vertices = std::move(expected);
#else
  if (!walked) {
    KyrListPtrKyrCell scanned;
    loop->GetAllCells(scanned, 0);
    vertices.clear();
    for (int v = 1; v <= scanned.Size(); ++v) vertices.push_back(scanned[v]);
  }
#endif
}

}  // namespace

// Loops that share a vertex belong to one group; every loop of a group of two or more is
// touched, and so is every loop located full.
void KyrSubdFaceSurface::TouchLoops() {
  std::vector<std::pair<KyrVqLoop*, short>> loops;
  int total = 0;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = LoopOf(domain);
    if (!loop) continue;
    loops.emplace_back(loop, location);
    total += loop->GetNbCellUses() + (location == KyrLocationFull ? 1 : 0);
  }
  const int count = static_cast<int>(loops.size());
  if (count >= 2 && total >= 3) {
    std::vector<std::pair<KyrCell*, int>> pairs;
    std::vector<KyrCell*> vertices;
    for (int k = 0; k < count; ++k) {
      VerticesOfLoop(loops[k].first, vertices);
      for (KyrCell* vertex : vertices) {
        pairs.emplace_back(vertex, k);
        if (static_cast<int>(pairs.size()) > total) KyrSubdBlockThrowInternalError();
      }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> group(count);
    for (int k = 0; k < count; ++k) group[k] = k;
    std::vector<int> size(count, 1);
    for (std::size_t run = 0; run < pairs.size();) {
      std::size_t end = run + 1;
      while (end < pairs.size() && pairs[end].first == pairs[run].first) ++end;
      const int target = group[pairs[run].second];
      for (std::size_t j = run + 1; j < end; ++j) {
        const int from = group[pairs[j].second];
        if (from == target) continue;
        for (int k = 0; k < count; ++k)
          if (group[k] == from) group[k] = target;
        size[target] += size[from];
        size[from] = 0;
      }
      run = end;
    }
    for (int k = 0; k < count; ++k)
      if (size[group[k]] > 1) loops[k].first->SetTouched(true);
  }
  for (const auto& [loop, location] : loops)
    if (location == KyrLocationFull) loop->SetTouched(true);
}

// ---- Journal look-ups ----------------------------------------------------------------------

KyrVqFace* KyrSubdFaceSurface::RetrieveFirstFace(KyrSubdOccurence* occurrence) {
  KyrSubdParameters* parameters = SessionParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (!journal) return nullptr;
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(cell->GetInterface(), firsts, 0);
  if (firsts.Size() != 1) return nullptr;
  return FaceOf(firsts[1]);
}

KyrSubdFaceSurface* KyrSubdFaceSurface::RetrieveLastFaceSurface(KyrSubdOccurence* occurrence,
                                                                KyrOrxJournalList* journal) {
  if (!journal) return nullptr;
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(cell->GetInterface(), lasts, 0);
  if (lasts.Size() != 1) return nullptr;
  KyrVqFace* face = FaceOf(lasts[1]);
  KyrSubdFaceSurface* surface = face ? face->GetSubdFace() : nullptr;
  if (!IsLive(surface)) KyrSubdBlockThrowInternalError();
  return surface;
}

// ---- End-of-operation cleaner --------------------------------------------------------------

KyrSubdBoolean KyrSubdFaceSurface::SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoolean clean = KyrSubdBooleanTrue;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const int tag = _Class ? _Class->GetTag() : 0;
  const auto report = [&](const char* what) {
    clean = KyrSubdBooleanFalse;
    if (mode == -1)
      out << " **** SubdCleaner : Face [" << tag << "] remains " << what << KyrOrxEndl;
    return mode == 1;
  };
  if (_Class && _Class->IsTouched() && report("Touched Status")) _Class->SetTouched(false);
  if (_Shared && report("IS")) {
    if (occurrences) occurrences->FindOrAdd(_Shared);
    _Shared = nullptr;
    _OriVsShared = KyrSubdBooleanUnset;
  }
  if (_ConfusedFace && report("Confused Face")) {
    if (_ConfusedFace->GetConfusedFace() == this) _ConfusedFace->SetConfusedFace(nullptr);
    _ConfusedFace = nullptr;
  }
  if (_FlattenedFace && report("Flattened Face")) {
    if (_FlattenedFace->GetFlattenedFace() == this) _FlattenedFace->SetFlattenedFace(nullptr);
    _FlattenedFace = nullptr;
  }
  if (_SubdCleaner(mode, occurrences) != KyrSubdBooleanTrue) clean = KyrSubdBooleanFalse;
  return clean;
}
