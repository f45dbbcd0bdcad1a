// The topology intersection of a shell with another shell or a list of shells: the faces that
// can meet are chosen by box, their supports intersected face by face, the intersection
// curves relimited against the faces into the caller's list, coincident intersection vertices
// rectified, and the composite shells of both shells made to record each other.

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrLockSurface.h"
#include "KyrMathBox.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPoint.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"
#include "KyrWithinResolution.h"
#include "SubdTracesInNOrx.h"

namespace {

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The 3D box of a shell's box on support; none raises the engine internal error.
KyrMathBox BoxOf(KyrVqShell* shell) {
  KyrSubdBoundingBox* box = shell->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}

// The threshold of "IntersectTopology_Rectify_ShellTouched": its per-name override, read once
// per process; the level table has no constant of that name, so without override no level
// reaches it.
int RectifyShellTouchedThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdGraphReadThreshold("IntersectTopology_Rectify_ShellTouched"); });
}

// The faces of `shell` chosen for the intersection: those of `listed` that the shell owns (at
// older levels every listed face), or else, by the fast-run choice, those whose box meets
// `common`.
void ChooseFaces(KyrVqShell* shell, KyrListPtrKyrFace* listed, KyrVqOrientedFaces& chosen,
                 const KyrMathBox& common, int level, KyrSubdParameters* parameters,
                 KyrDiagOfPersistence firstSwitch, KyrDiagOfPersistence secondSwitch) {
  if (listed) {
    for (int i = 1; i <= listed->Size(); ++i) {
      KyrFace* face = (*listed)[i];
      if (!face) KyrSubdBlockThrowInternalError();
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
      KyrVqFace* impl = cell ? cell->CastToFace() : nullptr;
      if (!impl) KyrSubdBlockThrowInternalError();
      if (!shell->Owns(face) && level >= KyrOrxVersionLevel_Projection_CoveredFacesMultiShell)
        continue;
      chosen.Add(impl, 1);
    }
    return;
  }
  // Without a fast-run context the choice has no backup mode.
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  const unsigned char backUp = context && context->GetBackUpMode() ? 1 : 0;
  KyrVqOrientedFaces faces(shell->GetOrientedFaces());
  shell->SelectFacesForFastRun(context, backUp, firstSwitch, secondSwitch, faces, common, chosen);
}

// The session's restriction to one pair of shells and its current occurrence list, for the
// length of the intersection; taken back on every exit.
class PairScope {
 public:
  PairScope(KyrSubdParameters* parameters, KyrVqShell* shell, KyrVqShell* other,
            KyrSubdArrayOccurenceP* created)
      : parameters_(parameters) {
    parameters_->SetSingleInterTopoShells(shell, other);
    if (created) {
      parameters_->_CurrentOccurences = created;
      listSet_ = true;
    }
  }
  ~PairScope() {
    parameters_->ResetInterTopoShells();
    if (listSet_) parameters_->_CurrentOccurences = nullptr;
  }
  PairScope(const PairScope&) = delete;
  PairScope& operator=(const PairScope&) = delete;

 private:
  KyrSubdParameters* parameters_;
  bool listSet_ = false;
};

// The surfaces locked for this shell and those activated for the face/face intersection,
// given back on every exit.
class SurfaceScope {
 public:
  explicit SurfaceScope(const void* owner) : owner_(owner) {}
  ~SurfaceScope() {
    for (KyrSurface* surface : activated_) surface->DeactivateForFaceFaceIntersection();
    for (KyrSurface* surface : locked_) KyrUnlockSurface(surface, owner_);
  }
  SurfaceScope(const SurfaceScope&) = delete;
  SurfaceScope& operator=(const SurfaceScope&) = delete;
  void Lock(KyrSurface* surface) {
    if (!surface) return;
    KyrLockSurface(surface, owner_);
    locked_.push_back(surface);
  }
  void Activate(KyrSurface* surface) {
    if (!surface) return;
    surface->ActivateForFaceFaceIntersection();
    activated_.push_back(surface);
  }

 private:
  const void* owner_;
  std::vector<KyrSurface*> locked_;
  std::vector<KyrSurface*> activated_;
};

// The face/face records of one call, deleted with it.
// The traces of one shell pair under the trace switch: saved by Stream when the pair is done;
// on an error their bodies only leave the factory.
struct PairTraces {
  KyrVq_NOrx* dumper = nullptr;
  KyrListPtrKyrIOrxObject objects;
  void Stream() {
    if (dumper) SubdTracesStreamWireTraces(dumper, &objects);
    dumper = nullptr;
  }
  ~PairTraces() {
    for (int i = 1; i <= objects.Size(); ++i) {
      KyrOrxObject* impl = objects[i] ? objects[i]->GetBoundImplementation() : nullptr;
      if (impl && impl->GetContainer() && !impl->IsBeingRemoved())
        impl->GetContainer()->Remove(impl);
    }
  }
};

struct Records {
  KyrSubdArrayInterFaceFaceP array{5};
  ~Records() {
    for (int i = 0; i < array.GetCount(); ++i) delete array[i];
  }
};

// The intersection vertex behind an engine vertex, null for another kind.
KyrSubdIntersectionVertex* AsIV(KyrSubdVertex* vertex) {
  return vertex && IsTrue(vertex->IsIV()) ? static_cast<KyrSubdIntersectionVertex*>(vertex)
                                          : nullptr;
}

// The occurrence arrays of the older surface intersection, deleted with the holder.
struct OccurrenceArrays {
  KyrSubdArrayArrayOccurencePP array{5};
  ~OccurrenceArrays() {
    for (int i = 0; i < array.GetCount(); ++i) delete array[i];
  }
};

// After an intersection that made something: the other shell is dishermetised, and the loops of
// the chosen faces of this shell.
void DishermetiseChosen(KyrVqShell* other, const KyrVqOrientedFaces& chosen) {
  other->Dishermetise();
  for (int i = 0; i < chosen.Size(); ++i)
    if (KyrVqFace* face = chosen[i])
      if (KyrSubdFaceSurface* subd = face->GetSubdFace()) subd->DishermetiseLoops();
}

// Marks coincident the intersection vertices of `created` that lie on two different edges of one
// face at the same point of the other operand: their twins rest on one model cell within the
// factory's resolution. The vertices are listed with their twins, (vertex, twin) pair after
// pair, and every entry is compared with the entries that follow it at an even distance, so
// that vertices meet vertices and twins meet twins.
void RectifyCoincidentVertices(KyrSubdArrayOccurenceP& created) {
  std::vector<KyrSubdVertex*> listed;
  for (int i = 0; i < created.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = created[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!IsTrue(occurrence->IsIV()) || !KyrSubdOccurence::IsLive(occurrence)) continue;
    auto* vertex = static_cast<KyrSubdIntersectionVertex*>(occurrence);
    if (vertex->GetCoincidence() != KyrSubdBooleanFalse ||
        vertex->GetMultiConfused() != KyrSubdBooleanFalse || !vertex->GetTwin())
      continue;
    listed.push_back(vertex);
    listed.push_back(vertex->GetTwin());
  }
  if (listed.size() <= 2) return;
  const double resolution = GetFactoryResolution();
  for (size_t a = 0; a < listed.size(); ++a) {
    for (size_t b = a + 2; b < listed.size(); b += 2) {
      KyrSubdIntersectionVertex* first = AsIV(listed[a]);
      KyrSubdIntersectionVertex* second = AsIV(listed[b]);
      if (!first || !second || !KyrSubdOccurence::IsLive(first) ||
          !KyrSubdOccurence::IsLive(second))
        continue;
      if (first->GetClass() == second->GetClass()) continue;
      if (first->GetContainerDimension() != 1 || second->GetContainerDimension() != 1) continue;
      if (first->GetContainer() == second->GetContainer()) continue;
      KyrSubdBoundingFace* face = first->RetrieveFace();
      if (!face || face != second->RetrieveFace()) continue;
      KyrSubdVertex* firstTwin = first->GetTwin();
      KyrSubdVertex* secondTwin = second->GetTwin();
      if (!KyrSubdOccurence::IsLive(firstTwin) || !KyrSubdOccurence::IsLive(secondTwin)) continue;
      if (firstTwin->GetContainerDimension() == 2 || secondTwin->GetContainerDimension() == 2)
        continue;
      KyrSubdOccurence* firstHolder = firstTwin->GetContainer();
      KyrSubdOccurence* secondHolder = secondTwin->GetContainer();
      if (!firstHolder || !secondHolder || firstHolder->GetClass() != secondHolder->GetClass())
        continue;
      KyrMathPoint p;
      KyrMathPoint q;
      for (auto [twin, point] : {std::pair{firstTwin, &p}, std::pair{secondTwin, &q}})
        if (KyrError* failure = twin->GetMathPoint(*point))
          KyrSubdThrowAnsweredError(failure, __FILE__, __LINE__);
      if (!KyrWithinResolution::IsSquareWithin(p.SquareDistanceTo(q), resolution)) continue;
      first->SetCoincidence(KyrSubdBooleanTrue);
      second->SetCoincidence(KyrSubdBooleanTrue);
      for (KyrSubdVertex* v : {static_cast<KyrSubdVertex*>(first),
                               static_cast<KyrSubdVertex*>(second), firstTwin, secondTwin})
        v->SetMultiConfused(KyrSubdBooleanTrue);
      static_cast<KyrSubdFace*>(face)->UpdateFlattened(1);
    }
  }
}

// Each shell without composite shell gets an empty one; then each records the other.
void BindComposites(KyrVqShell* shell, KyrVqShell* other) {
  for (KyrVqShell* s : {shell, other})
    if (!s->GetComposite()) s->CreateEmptyComposite();
  KyrSubdCompositeShell* mine = shell->GetComposite();
  KyrSubdCompositeShell* theirs = other->GetComposite();
  if (!mine || !theirs) KyrSubdBlockThrowInternalError();
  if (!IsTrue(mine->IsIntersectedWith(theirs))) mine->LinkNeighbours(theirs);
}

}  // namespace

void KyrVqShell::IntersectTopology(KyrVqShell* other, KyrListPtrKyrFace* faces,
                                   KyrListPtrKyrFace* otherFaces, KyrSubdArrayOccurenceP* created,
                                   int* hasIntersection, int* pairsDone, int* pairsRemaining,
                                   KyrDiagOfPersistence persistence,
                                   KyrDiagOfPersistence otherPersistence) {
  IntersectTopology(other, faces, otherFaces, created, nullptr, hasIntersection, pairsDone,
                    pairsRemaining, persistence, otherPersistence);
}

void KyrVqShell::IntersectTopology(KyrVqShell* other, KyrListPtrKyrFace* faces,
                                   KyrListPtrKyrFace* otherFaces, KyrSubdArrayOccurenceP* created,
                                   KyrSubdSmartManager* smartManager, int* hasIntersection,
                                   int* pairsDone, int* pairsRemaining,
                                   KyrDiagOfPersistence persistence,
                                   KyrDiagOfPersistence otherPersistence) {
  if (!other || !created || !IsTrue(KyrSubdSession::GetSubdSession()) || created->GetCount() != 0)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Intersection_4Aretes");
  if (hasIntersection) *hasIntersection = 0;
  const bool thisTouched = IsTouched();
  const bool otherTouched = other->IsTouched();

  const KyrMathBox box = BoxOf(this);
  const KyrMathBox otherBox = BoxOf(other);
  bool apart = !box.Intersects(otherBox, KyrWithinResolution::Reach(GetFactoryResolution())) ||
               Aside(otherBox) || other->Aside(box);
  KyrVqOrientedFaces mine;
  KyrVqOrientedFaces theirs;
  if (!apart) {
    // The common part of the boxes grown by half the resolution: it holds the faces within the
    // resolution of the other shell.
    KyrMathBox common = box;
    KyrMathBox reached = otherBox;
    common.Enlarge(KyrWithinResolution::Reach(0.5 * GetFactoryResolution()));
    reached.Enlarge(KyrWithinResolution::Reach(0.5 * GetFactoryResolution()));
    common.SetToIntersection(reached);
    ChooseFaces(this, faces, mine, common, level, parameters, otherPersistence, persistence);
    ChooseFaces(other, otherFaces, theirs, common, level, parameters, persistence,
                otherPersistence);
    apart = mine.Size() <= 0 || theirs.Size() <= 0;
  }

  PairTraces traces;
  if (apart) {
    if (pairsRemaining) --*pairsRemaining;
  } else {
    {
      PairScope pair(parameters, this, other, hasIntersection ? nullptr : created);
      SurfaceScope surfaces(this);
      // The tree is read in the order of the other shell's chosen faces: a face without engine
      // face stands there with an empty box, which meets nothing.
      KyrMathTreeDim tree(3, theirs.Size());
      for (int j = 0; j < theirs.Size(); ++j) {
        KyrVqFace* face = theirs[j];
        KyrMathBox faceBox;
        faceBox.SetToEmpty();
        if (face && face->GetSubdFace()) {
          surfaces.Lock(face->GetSurface());
          const KyrMathBox* support = face->Get3DBoundingBox();
          if (!support) KyrSubdBlockThrowInternalError();
          faceBox = *support;
        }
        tree.AddBox(faceBox);
      }
      if (level >= KyrOrxVersionLevel_InterFaceFace_Activation)
        for (int i = 0; i < mine.Size(); ++i)
          if (KyrVqFace* face = mine[i])
            if (KyrSubdFaceSurface* subd = face->GetSubdFace())
              surfaces.Activate(subd->GetSupportSurface());
      tree.Build(0.0);

      if (level < KyrOrxVersionLevel_InterFaceFace_Activation) {
        if (level < KyrOrxVersionLevel_Parallelized_InterTopo) {
          SerializedInterAndRelimit(other, &mine, &theirs, &tree, pairsDone, pairsRemaining,
                                    hasIntersection, created);
        } else {
          OccurrenceArrays arrays;
          IntersectSurfaces(other, &mine, &theirs, &tree, pairsDone, pairsRemaining,
                            hasIntersection, &arrays.array);
          if (!hasIntersection) RelimitGeometricIntersection(other, &arrays.array, created);
          if (arrays.array.GetCount() > 0) DishermetiseChosen(other, mine);
        }
      } else {
        Records records;
        IntersectSurfaces2(other, &mine, &theirs, &tree, pairsDone, pairsRemaining, hasIntersection,
                           &records.array, smartManager);
        // Under the trace switch, the geometric results of the face pairs and what their
        // relimitation made are traced; the traces are saved at the end of the pair.
        if (KyrVq_NOrx* dumper = KyrVq_NOrx::GetDebug("SubdTraces")) {
          traces.dumper = dumper;
          KyrSubdArrayOccurenceP gathered(10);
          for (int i = 0; i < records.array.GetCount(); ++i)
            if (KyrSubdInterFaceFace* record = records.array[i])
              if (KyrSubdArrayOccurenceP* results = record->GetResults()) gathered.Concat(*results);
          SubdTracesBuildWireTrace(dumper, &traces.objects, &gathered, "IntersectGeometry", 0, 1);
        }
        if (!hasIntersection) {
          RelimitGeometricIntersection2(other, &records.array, created, smartManager);
          if (traces.dumper)
            SubdTracesBuildWireTrace(traces.dumper, &traces.objects, created, "AfterRelimit", 0, 1);
        }
        if (records.array.GetCount() > 0) DishermetiseChosen(other, mine);
        if (level >= RectifyShellTouchedThreshold() && created->GetCount() == 0) {
          if (!thisTouched) SetTouched(false);
          if (!otherTouched) other->SetTouched(false);
        }
      }
    }
    RectifyCoincidentVertices(*created);
    if (pairsDone) ++*pairsDone;
  }
  BindComposites(this, other);
  traces.Stream();
}

// Intersects this shell with each shell of the list in turn, the occurrences of each pair
// gathered into the main list; the garbage collector is flushed once it holds many of them.
KyrSubdBoolean KyrVqShell::IntersectShells(
    KyrSubdArrayVqShellP& shells, KyrSubdArrayOccurenceP*& main, KyrSubdArrayOccurenceP*& receiving,
    int& pairsDone, int& pairsRemaining, int*& hasIntersection, KyrSubdBoolean& stop,
    KyrSubdSmartManager* smartManager, KyrDiagOfPersistence persistence,
    KyrDiagOfPersistence splitPersistence, KyrSubdArrayVqShellP* persistentShells,
    KyrSubdArrayVqShellP* nonPersistentShells, unsigned char swap) {
  (void)persistence;
  if (shells.GetCount() == 0) return KyrSubdBooleanFalse;
  if (!main || !receiving) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  if (context && context->GetBackUpMode()) context = nullptr;

  // One pair, this shell's persistence first; then the append, the garbage flush and the stop
  // tests. Answers true when the walk must stop.
  auto intersect = [&](KyrVqShell* shell, KyrDiagOfPersistence mine, KyrDiagOfPersistence its) {
    KyrVqShell* first = swap == 1 ? shell : this;
    KyrVqShell* second = swap == 1 ? this : shell;
    first->IntersectTopology(second, nullptr, nullptr, receiving, smartManager, hasIntersection,
                             &pairsDone, &pairsRemaining, swap == 1 ? its : mine,
                             swap == 1 ? mine : its);
    main->Concat(*receiving);
    if (receiving->GetCount() > 0) receiving->RemoveAllFrom(0);
    KyrSubdGarbageCollector* collector = parameters->_GarbageCollector;
    if (collector && collector->GetCount() > 950) {
      main->CleanGarbage();
      collector->Flush();
    }
    if (hasIntersection && *hasIntersection != 0) {
      stop = KyrSubdBooleanTrue;
      return true;
    }
    return stop == KyrSubdBooleanTrue;
  };

  if (!context) {
    for (int i = 0; i < shells.GetCount(); ++i) {
      KyrVqShell* shell = shells[i];
      if (!shell) KyrSubdBlockThrowInternalError();
      if (intersect(shell, KyrDiagNotDiagnosed, KyrDiagNotDiagnosed)) return KyrSubdBooleanFalse;
    }
    return IsTouched() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }

  // A fast run: a persistent shell meets only the shells that changed; a changed one meets them
  // all, the persistent ones told apart.
  const bool persistent =
      context->IsPersistentForFastRun(static_cast<KyrVqTopology*>(this), 1, nullptr) == 1;
  KyrSubdArrayVqShellP kept(shells.GetCount());
  KyrSubdArrayVqShellP changed(shells.GetCount());
  KyrDiagOfPersistence split = splitPersistence;
  if (split != 0) {
    split = context->PersistenceDismantling(shells, kept, changed, 1, split);
  } else {
    if (!persistentShells || !nonPersistentShells) KyrSubdBlockThrowInternalError();
    kept.Concat(*persistentShells);
    changed.Concat(*nonPersistentShells);
  }
  const KyrDiagOfPersistence mine = persistent ? KyrDiagPersistent : KyrDiagNotPersistent;
  int cursor = 0;
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    const bool atCursor = cursor < kept.GetCount() && kept[cursor] == shell;
    if (split != KyrDiagPersistent && !atCursor) {
      if (intersect(shell, mine, KyrDiagNotPersistent)) return KyrSubdBooleanFalse;
      continue;
    }
    ++cursor;
    if (!persistent && intersect(shell, KyrDiagNotPersistent, KyrDiagPersistent))
      return KyrSubdBooleanFalse;
  }
  return IsTouched() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrVqShell::Dishermetise() {
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrVqFace* face = faces_[i])
      if (KyrSubdFaceSurface* subd = face->GetSubdFace()) subd->DishermetiseLoops();
}
