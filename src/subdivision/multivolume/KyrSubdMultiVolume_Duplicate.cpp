// The entry of a volume boolean into the engine: the topology intersection of the two operands
// and, when anything was touched, the smart duplication of both so that the stages that follow
// work on copies; and the marking of the loops of touched frozen shells that comes before it.

#include <exception>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxPointerMap.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

constexpr int kIntersectCumulIndex = 2;
constexpr int kSmartCumulIndex = 3;

// A step timing with its cumulated measure, both stopped on every exit.
class StepTiming {
 public:
  StepTiming(const char* name, int index) : index_(index) {
    KyrSubdPerfoMeasureStart(name);
    KyrSubdPerfoCumulMeasureStart(index_);
  }
  ~StepTiming() {
    KyrSubdPerfoCumulMeasureStop(index_);
    KyrSubdPerfoMeasureStop();
  }
  StepTiming(const StepTiming&) = delete;
  StepTiming& operator=(const StepTiming&) = delete;

 private:
  int index_;
};

// Calls `visit` with each located domain of `volume` (null: internal error) that is a shell.
template <class Visit>
void EachShellOf(KyrSubdVolume* volume, Visit visit) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = volume->GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int j = 0; j < count; ++j) {
    KyrVqDomain* domain = (*domains)[j];
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) visit(shell);
  }
}

// Whether a model vertex has a touched use (a bounding vertex carrying an intersection vertex),
// found once per model vertex: a vertex ends several edges of several loops.
using TouchedUseByModel = KyrOrxPointerMap<bool>;

bool HasTouchedUse(KyrVqVertex* model, TouchedUseByModel& known) {
  if (const bool* found = known.Find(model)) return *found;
  bool touched = false;
  // Read through the constant access: the other one grows the array to any index asked.
  const KyrSubdArrayMemVertexP& uses = model->GetSubdVertices();
  for (int i = 0; i < uses.GetCount() && !touched; ++i) {
    KyrSubdBoundingVertex* use = uses[i] ? uses[i]->CastToBoundingVertex() : nullptr;
    touched = use && use->IsTouched() == KyrSubdBooleanTrue;
  }
  known.Insert(model, touched);
  return touched;
}

// Whether an end of `edge`, an edge that is not touched, is a model vertex that an intersection
// vertex lies on in another face: the intersection ends there on a neighbour's edge (a contact
// reaching a face's boundary at a vertex of it), and the neighbour's copy takes a new vertex for
// it. The edge is not touched, so neither of its ends is: a touched use of an end's model
// vertex is another use, which `known` answers for each model vertex once.
bool EndCarriedElsewhere(KyrSubdBoundingEdge* edge, TouchedUseByModel& known) {
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    KyrVqVertex* model = end ? end->GetVqVertex() : nullptr;
    if (model && HasTouchedUse(model, known)) return true;
  }
  return false;
}

// The answers of HasTouchedUse for the two ends of the edge read last. The next edge of a loop
// starts where the last one ends, so that its shared end is answered here, not looked up again;
// the walk that asks changes no use of any vertex, so an answer stays true while it walks.
struct LastEnds {
  KyrVqVertex* model[2] = {nullptr, nullptr};
  bool touched[2] = {false, false};
};

bool HasTouchedUse(KyrVqVertex* model, TouchedUseByModel& known, const LastEnds& last) {
  for (int k = 0; k < 2; ++k)
    if (model == last.model[k]) return last.touched[k];
  return HasTouchedUse(model, known);
}

// EndCarriedElsewhere, reading the ends of the edge read last from `last` and keeping this
// edge's ends there (an end it did not reach, the answer being known at the first, is kept as
// none).
bool EndCarriedElsewhere(KyrSubdBoundingEdge* edge, TouchedUseByModel& known, LastEnds& last) {
  LastEnds read;
  KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
  for (int k = 0; k < 2; ++k) {
    KyrVqVertex* model = ends[k] ? ends[k]->GetVqVertex() : nullptr;
    if (!model) continue;
    const bool touched = HasTouchedUse(model, known, last);
    read.model[k] = model;
    read.touched[k] = touched;
    if (touched) {
      last = read;
      return true;
    }
  }
  last = read;
  return false;
}

// Calls `visit` with each loop of the faces of `shell`.
template <class Visit>
void EachLoopOf(KyrVqShell* shell, Visit visit) {
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    KyrVqCell* cell = shell->GetCellImpl(i);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
    const int count = domains ? domains->Size() : 0;
    for (int j = 0; j < count; ++j) {
      KyrVqDomain* domain = (*domains)[j];
      if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) visit(loop);
    }
  }
}

// Marks touched every loop of the faces of `shell` that holds a touched bounding edge (an edge
// carrying cuttings or confusions, or ending at a bounding vertex that carries an intersection
// vertex); marks are only added. The intersection marks the loops it cuts, but a point solution
// that left its face for a boundary vertex (the other operand's corner or face lying on that
// vertex) touches the vertex's edges without marking their loop. Those model edges are copied
// with the loops of the neighbouring faces, so a face left unmarked would keep the frozen
// edges while its neighbours take the copies, and the shells built from the copies would no
// longer be joined along them.
void MarkLoopsWithTouchedEdges(KyrVqShell* shell) {
  TouchedUseByModel known;
  known.Reserve(2 * shell->GetNbFaces());  // a vertex or so a face: the table grows once at most
  LastEnds last;
  EachLoopOf(shell, [&](KyrVqLoop* loop) {
    if (loop->IsTouched()) return;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      if (edge->IsTouched() == KyrSubdBooleanTrue || EndCarriedElsewhere(edge, known, last)) {
        loop->SetTouched(true);
        break;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  });
}

// Whether a loop of the faces of `shell` is touched, holds a touched model edge, or has a
// vertex whose model vertex carries a touched use in another face (an intersection vertex lies
// on it there). The last is the vertex of a lump touching a changed lump along an edge or at a
// point: the changed lump takes a copy of that model vertex and of the model edges that end
// there, while this shell, left as it was, would keep the frozen ones.
bool SharesTouchedCells(KyrVqShell* shell) {
  bool touched = false;
  TouchedUseByModel known;
  EachLoopOf(shell, [&](KyrVqLoop* loop) {
    for (int e = 1; !touched && e <= loop->GetNbCellUses(); ++e) {
      KyrVqCell* edge = loop->GetCellImpl(e);
      touched = edge && edge->IsTouched();
    }
    touched = touched || loop->IsTouched();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && !touched;) {
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      touched = EndCarriedElsewhere(edge, known);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  });
  return touched;
}

}  // namespace

void KyrSubdMultiVolume::TouchLoops() {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVolume* model = volume->GetVqVolume();
    if (volume->HasActiveContents(1) != KyrSubdBooleanTrue || !model || !model->IsFrozen())
      continue;
    EachShellOf(volume, [](KyrVqShell* shell) {
      if (!shell->IsTouched()) return;
      MarkLoopsWithTouchedEdges(shell);
      shell->TouchLoops();
    });
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    KyrVqShell* shell = _Shells[i];
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    if (!shell->IsTouched() || !shell->IsFrozen()) continue;
    MarkLoopsWithTouchedEdges(shell);
    shell->TouchLoops();
  }
  // A frozen volume that the run left alone may share faces and edges with a touched one (the
  // wall between two volumes of one body and its edges): the copies of the touched volume take
  // copies of them, and this volume, left as it was, would keep the frozen ones, so that the
  // two volumes would no longer meet; the same holds for two lumps of one body that touch
  // along an edge or at a vertex, the other operand changing one of them. A shell of it with a
  // loop that is touched, holds a touched edge or meets a vertex cut elsewhere is copied whole,
  // every loop touched: copied in part, its frozen faces would keep the model edges they share
  // with its copied faces while the copies took modifiable copies of them, and the shell would
  // no longer close.
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    KyrVqVolume* model = volume->GetVqVolume();
    if (volume->HasActiveContents(1) == KyrSubdBooleanTrue || !model || !model->IsFrozen())
      continue;
    EachShellOf(volume, [](KyrVqShell* shell) {
      if (shell->IsTouched() || !SharesTouchedCells(shell)) return;
      EachLoopOf(shell, [](KyrVqLoop* loop) { loop->SetTouched(true); });
      shell->SetTouched(true);
      shell->TouchLoops();
    });
  }
}

void KyrSubdMultiVolume::IntersectAndDuplicateTouchedFaces(KyrSubdMultiVolume* other,
                                                           KyrSubdOccurence*& first,
                                                           KyrSubdOccurence*& second,
                                                           KyrSubdArrayOccurenceP* occurrences,
                                                           KyrVqSmartBodyDuplicator** duplicator) {
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  if (!IsLive(other) || !p) KyrSubdBlockThrowInternalError(0x2000d);
  KyrBooleanFaceEqualityManager* manager = p->_FaceEqualityManager;
  const KyrSubdOperation operation = p->_OperationType;

  KyrSubdBoolean status;
  {
    StepTiming timing("KyrSubdMultiVolume::IntersectTopologyMulti", kIntersectCumulIndex);
    status = IntersectTopologyMulti(other, occurrences, nullptr);
  }

  if (manager) {
    KyrSubdArrayVolumeP& volumes = other->GetVolumes();
    for (int i = 0; i < volumes.GetCount(); ++i)
      EachShellOf(volumes[i],
                  [&](KyrVqShell* shell) { manager->AddSharedFacesToShell(shell, operation); });
    status = CombineResults(status, manager->HasInsertedSharedFaces());
  }

  if (status == KyrSubdBooleanFalse) {
    first = this;
    second = other;
    return;
  }
  if (status != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);

  StepTiming timing("KyrSubdMultiVolume::Smart", kSmartCumulIndex);
  KyrTopData data(p->_SoftwareConfiguration, p->_Journal);
  TouchLoops();
  other->TouchLoops();

  KyrVqSmartBodyDuplicator* smart = nullptr;
  std::exception_ptr kept;
  try {
    KyrVqBody* body = p->_ContainerBody;
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    smart = new KyrVqSmartBodyDuplicator(body->GetFactory(), body, body, data);
    if (!smart) KyrSubdBlockThrowInternalError(0x2000d);
    if (manager) {
      manager->TouchLoopsOfIncompatibleFaces(1);
      manager->FreezeChangedShells();
      manager->TouchChangedShells(1);
    }
    if (p->_ContextForFastRun) {
      KyrSubdArrayOccurenceP operands(2);
      operands.Add(this);
      operands.Add(other);
      p->_ContextForFastRun->ToDoBeforeSmartDuplication(&operands, nullptr);
    }
    first = SmartDuplicate(body, smart);
    second = other->SmartDuplicate(body, smart);
    // The fast-run memory of volume images follows the duplication first, then the
    // face-equality manager.
    if (KyrSubdVolumeDuplicationMemory* memory = p->_VolumeDuplicationMemory)
      memory->RecordDuplication(smart);
    if (manager) manager->FollowDuplication(smart);
  } catch (KyrError&) {
    kept = std::current_exception();
  }
  if (duplicator)
    *duplicator = smart;
  else
    delete smart;
  if (kept) std::rethrow_exception(kept);
}
