// The face/face intersection between two shells and the relimitation of its results: the three
// generations that the shell's topology intersection chooses among by the configuration's level.

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrLockSurface.h"
#include "KyrMathBox.h"
#include "KyrMathIsAGoodNumber.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShell_SubdSupport.h"
#include "KyrVq_NOrx.h"

namespace {

// The support surfaces of one face pair locked for `owner` while the pair is worked on; the
// locks are released by Release or, whatever happens, when the holder goes.
class KyrPairSurfaceLocks {
 public:
  explicit KyrPairSurfaceLocks(const void* owner) : owner_(owner) {}
  ~KyrPairSurfaceLocks() { Release(); }
  KyrPairSurfaceLocks(const KyrPairSurfaceLocks&) = delete;
  KyrPairSurfaceLocks& operator=(const KyrPairSurfaceLocks&) = delete;

  void Lock(KyrSurface* first, KyrSurface* second) {
    Release();
    if (first) {
      KyrLockSurface(first, owner_);
      first_ = first;
    }
    if (second) {
      KyrLockSurface(second, owner_);
      second_ = second;
    }
  }
  void Release() {
    if (first_) KyrUnlockSurface(first_, owner_);
    if (second_) KyrUnlockSurface(second_, owner_);
    first_ = second_ = nullptr;
  }

 private:
  const void* owner_;
  KyrSurface* first_ = nullptr;
  KyrSurface* second_ = nullptr;
};

// The result standing with `result` on the other face of its pair: a confused face's partner,
// else its intersector.
KyrSubdOccurence* TwinOf(KyrSubdOccurence* result) {
  return result->IsCF() == KyrSubdBooleanTrue ? static_cast<KyrSubdFace*>(result)->GetConfusedFace()
                                              : result->RetrieveIntersector();
}

// The live face surface that contains `occurrence`, null when there is none.
KyrSubdFace* ContainingFaceSurface(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence* container = occurrence->GetContainer();
  if (!KyrSubdOccurence::IsLive(container) || container->IsFS() == KyrSubdBooleanFalse)
    return nullptr;
  return dynamic_cast<KyrSubdFace*>(container);
}

// Inside the handler of an error met while an earlier error `held` is on its way: the earlier
// error passes, unless the new one is a member not built yet, which names what is missing and
// takes its place (the first such member met stays).
void KeepUnlessNotYetBuilt(std::exception_ptr& held) {
  const std::exception_ptr met = std::current_exception();
  try {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
    return;
  } catch (...) {
  }
  if (held) {
    try {
      std::rethrow_exception(held);
    } catch (const KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) return;
    } catch (...) {
    }
  }
  held = met;
}

// The intersection check of a face pair on `made`; its own failure is not the caller's error,
// save a member not built yet, which goes on.
void CheckPairQuietly(KyrSubdFace* face1, KyrSubdFace* face2, KyrSubdArrayOccurenceP& made) {
  try {
    KyrSubdArrayVqCellP cells;
    face1->IsConnectedTo(face2, &cells);
    face1->ErrorInIntersectionCheck(face2, cells, made);
  } catch (...) {
    KyrTopObjInternalError::RethrowIfNotYetBuilt();
  }
}

// Takes `result` out of the contents of its face: an intersection vertex from the vertices
// (it then lies inside the face), an intersection edge from the edges, a confused face from the
// faces of the same dimension.
void DetachFromFace(KyrSubdFace* face, KyrSubdOccurence* result) {
  if (result->IsIV() == KyrSubdBooleanTrue) {
    face->UnlinkLower2DimContent(result, 0);
    result->SetContainerDimension(2);
  } else if (result->IsIE() == KyrSubdBooleanTrue) {
    face->UnlinkLowerDimContent(result, 0);
  } else if (result->IsCF() == KyrSubdBooleanTrue) {
    face->UnlinkIsoDimContent(result, 0);
  }
}

// The results of a group that failed or came after the failure leave their faces, and the
// group's faces are checked on them.
void DetachAndCheckGroup(KyrSubdArrayOccurenceP* group) {
  if (!group) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP made;
  KyrSubdFace* first = nullptr;
  KyrSubdFace* second = nullptr;
  for (int i = 0; i < group->GetCount(); ++i) {
    KyrSubdOccurence* result = (*group)[i];
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(result)) continue;
    KyrSubdOccurence* twin = TwinOf(result);
    if (!KyrSubdOccurence::IsLive(twin)) continue;
    KyrSubdFace* face = ContainingFaceSurface(result);
    KyrSubdFace* across = ContainingFaceSurface(twin);
    if (!face || !across) continue;
    if (!first) {
      first = face;
      second = across;
    }
    made.Add(result);
    made.Add(twin);
    DetachFromFace(face, result);
    DetachFromFace(across, twin);
  }
  if (first) CheckPairQuietly(first, second, made);
}

// The relimitation of one non-empty group: its faces found from its first result and locked,
// every result and its twin watched, then the second face relimited along the group, or the
// first face along the twin of a group made of one whole confused face when the second face
// has fewer edges. Above the level of the intersections on common confused faces, what the
// group added goes through the second face's filtering of those intersections.
void RelimitGroup(KyrSubdArrayOccurenceP& group, int level, KyrSubdArrayOccurenceP* occurrences,
                  KyrPairSurfaceLocks& locks, KyrSubdFace*& face1, KyrSubdFace*& face2) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdOccurence* first = group[0];
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* firstTwin = TwinOf(first);
  if (!KyrSubdOccurence::IsLive(firstTwin)) KyrSubdBlockThrowInternalError(0x2000d);
  face1 = ContainingFaceSurface(first);
  face2 = ContainingFaceSurface(firstTwin);
  if (!face1 || !face2) KyrSubdBlockThrowInternalError(0x2000d);
  locks.Lock(face1->GetSupportSurface(), face2->GetSupportSurface());
  for (int i = 0; i < group.GetCount(); ++i) {
    KyrSubdOccurence* result = group[i];
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* twin = TwinOf(result);
    if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_TestOccurences->Add(result);
    parameters->_TestOccurences->Add(twin);
  }

  const int before = occurrences->GetCount();
  auto* confused = group.GetCount() == 1 && first->IsCF() == KyrSubdBooleanTrue
                       ? dynamic_cast<KyrSubdConfusedFace*>(first)
                       : nullptr;
  if (confused && level >= KyrOrxVersionLevel_OptimizeFaceFaceOnIdenticalSurfaces &&
      confused->GetComplete() == KyrSubdBooleanTrue && face2->GetNbEdges() < face1->GetNbEdges()) {
    KyrSubdArrayOccurenceP along;
    along.Add(firstTwin);
    KyrSubdArrayOccurenceP made(4);
    face1->RelimitTopology(face2, &along, &made);
    for (int i = 0; i < made.GetCount(); ++i) {
      if (!made[i]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence* twin = TwinOf(made[i]);
      if (!twin) KyrSubdBlockThrowInternalError(0x2000d);
      occurrences->Add(twin);
    }
  } else {
    face2->RelimitTopology(face1, &group, occurrences);
  }

  if (level >= KyrOrxVersionLevel_Boolean_IntersectionsOnCommonConfused &&
      occurrences->GetCount() - before > 1) {
    KyrSubdArrayOccurenceP added;
    for (int i = before; i < occurrences->GetCount(); ++i) {
      if (!(*occurrences)[i]) KyrSubdBlockThrowInternalError(0x2000d);
      added.Add((*occurrences)[i]);
    }
    occurrences->RemoveAllFrom(before);
    KyrSubdArrayOccurenceP kept;
    face2->ConcatenCutting(face1, added, kept);
    for (int i = 0; i < kept.GetCount(); ++i) occurrences->Add(kept[i]);
  }
}

// The one support surface locked for `owner` while the faces on it are paired; a lock is
// released when the next surface differs, by Release, or when the holder goes.
class KyrSingleSurfaceLock {
 public:
  explicit KyrSingleSurfaceLock(const void* owner) : owner_(owner) {}
  ~KyrSingleSurfaceLock() { Release(); }
  KyrSingleSurfaceLock(const KyrSingleSurfaceLock&) = delete;
  KyrSingleSurfaceLock& operator=(const KyrSingleSurfaceLock&) = delete;

  void Lock(KyrSurface* surface) {
    if (surface == locked_) return;
    Release();
    if (surface) KyrLockSurface(surface, owner_);
    locked_ = surface;
  }
  void Release() {
    if (locked_) KyrUnlockSurface(locked_, owner_);
    locked_ = nullptr;
  }

 private:
  const void* owner_;
  KyrSurface* locked_ = nullptr;
};

// Whether every extremity of `box` is a valid number.
bool IsFinite(const KyrMathBox& box) {
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  for (double value : {low.GetX(), low.GetY(), low.GetZ(), high.GetX(), high.GetY(), high.GetZ()})
    if (!KyrMathIsAGoodNumber(value)) return false;
  return true;
}

// Whether the model face `face` carries the attribute of `key` (through its public cell).
bool CarriesAttribute(KyrVqFace* face, int key) {
  auto* cell = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
  return cell && cell->GetAttribute(key) != nullptr;
}

}  // namespace

// Each face of this shell, its support locked, is paired through the box tree with the faces
// of the other shell whose boxes meet its box, and each pair is intersected and relimited at
// once into `occurrences`; faces that produced something are marked cut (and, in a compatible
// fusion, to be homogenised when their shell was touched before). In the test mode the walk
// stops at the first pair that produces something, and every occurrence made is taken back. A
// failed pair becomes the input error naming copies of its two faces.
void KyrVqShell::SerializedInterAndRelimit(KyrVqShell* other, KyrVqOrientedFaces* faces,
                                           KyrVqOrientedFaces* otherFaces, KyrMathTreeDim* tree,
                                           void* interrupt, void* progress, int* hasIntersection,
                                           KyrSubdArrayOccurenceP* occurrences) {
  if (!other || !faces || !otherFaces || !tree || !occurrences)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  // One answer per face of the other list: the tree must hold exactly those boxes.
  if (tree->GetNbBoxes() != otherFaces->Size()) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdInterTopoRestriction* restriction = parameters->_InterTopoRestriction;
  const int attributeKey = restriction ? restriction->_AttributeKey : 0;
  int (*filter)(KyrCell*, KyrCell*) = restriction ? restriction->_Filter : nullptr;
  const bool sameSupport = parameters->_SameSupportMode != 0;
  // A fast run keeps the intersection of the previous run for a pair of faces neither of which
  // appeared since; a context in backup mode takes no part.
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  if (context && context->GetBackUpMode()) context = nullptr;

  KyrSubdArrayOccurenceP* previousWatched = parameters->_TestOccurences;
  std::unique_ptr<KyrSubdArrayOccurenceP> watched;
  if (hasIntersection) {
    watched = std::make_unique<KyrSubdArrayOccurenceP>(10);
    parameters->_TestOccurences = watched.get();
  }

  const long pairCount = static_cast<long>(faces->Size()) * otherFaces->Size();
  const long step = progress && pairCount >= 20 ? pairCount / 10 : 1;
  const bool compatible = parameters->_OperationType == KyrSubdOperationCompatible;
  const bool thisTouchedBefore = compatible && IsTouched();
  const bool otherTouchedBefore = compatible && other->IsTouched();
  const int startCount = occurrences->GetCount();

  KyrSingleSurfaceLock lock(this);
  std::vector<int> answers(static_cast<size_t>(otherFaces->Size()) + 1, 0);
  const int meet = tree->GetFullMask();
  long visited = 0;
  bool anyIntersected = false;
  bool stopped = false;
  KyrSubdFace* pairFace1 = nullptr;
  KyrSubdFace* pairFace2 = nullptr;
  std::exception_ptr held;
  std::unique_ptr<KyrTopOpInError> replaced;

  // The occurrences taken back by the test mode, its array given back to the session.
  auto takeBackWatched = [&] {
    if (!watched) return;
    parameters->_TestOccurences = previousWatched;
    std::unique_ptr<KyrSubdArrayOccurenceP> list = std::move(watched);
    for (int k = 0; k < list->GetCount(); ++k) {
      KyrSubdOccurence* occurrence = (*list)[k];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(occurrence)) continue;
      // The caller's array must not keep what goes: outside a collecting session it is
      // deleted at once.
      for (int at = occurrences->Find(occurrence); at >= 0; at = occurrences->Find(occurrence))
        occurrences->RemoveByIndex(at);
      occurrence->RemoveFromContainerContents();
      occurrence->IsolateCleaner();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  };

  try {
    for (int i = 0; i < faces->Size() && !stopped; ++i) {
      KyrVqFace* face1 = (*faces)[i];
      KyrSubdFaceSurface* s1 = face1 ? face1->GetSubdFace() : nullptr;
      if (!s1) continue;
      lock.Lock(s1->GetSupportSurface());
      const KyrMathBox* box = face1->Get3DBoundingBox();
      if (!box) KyrSubdBlockThrowInternalError(0x2000d);
      if (IsFinite(*box))
        tree->BoolBox(*box, answers.data());
      else
        std::fill(answers.begin(), answers.end(), 0);
      const bool appeared1 = context && context->IsAppearedForFastRun(
                                            static_cast<KyrSubdOccurence*>(s1), nullptr) != 0;

      for (int j = 0; j < otherFaces->Size() && !stopped; ++j) {
        ++visited;
        if (interrupt && visited % step == 0) {
          try {
            KyrExtGeoOperator::S_MustInterruptExecution(visited * 80.0 / pairCount);
          } catch (...) {
            parameters->ResetInterTopoShells();
            throw;
          }
        }
        if (answers[j] != meet) continue;
        KyrSubdBoundingFace* listed = nullptr;
        KyrSubdBoolean orientation = KyrSubdBooleanUnset;
        otherFaces->AccessSubd(j, listed, orientation);
        if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
          KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqFace* face2 = (*otherFaces)[j];
        KyrSubdFaceSurface* s2 = face2 ? face2->GetSubdFace() : nullptr;
        if (!KyrSubdOccurence::IsLive(s2)) KyrSubdBlockThrowInternalError(0x2000d);
        if (context && !appeared1 &&
            context->IsAppearedForFastRun(static_cast<KyrSubdOccurence*>(s2), nullptr) == 0)
          continue;
        if (s1 == s2) {
          KyrOrxOutput& out = KyrOrxOutput::GetOut();
          const char* stars =
              " *******************************************************************";
          out << stars << KyrOrxEndl;
          out << " Modele invalide : Partage de Faces entre Shells differents INTERDIT"
              << KyrOrxEndl;
          out << stars << KyrOrxEndl;
          KyrSubdBlockThrowInternalError(0x20001);
        }

        const int before = occurrences->GetCount();
        if (attributeKey == 0) {
          // The pair's work, the filter included, runs in the pair's error context.
          pairFace1 = s1;
          pairFace2 = s2;
          bool wanted = true;
          if (filter) {
            if (s1->IsFS() != KyrSubdBooleanTrue || s2->IsFS() != KyrSubdBooleanTrue)
              KyrSubdBlockThrowInternalError(0x2000d);
            KyrVqFace* input1 = s1->RetrieveInputFace();
            KyrVqFace* input2 = s2->RetrieveInputFace();
            if (!input1) input1 = face1;
            if (!input2) input2 = face2;
            const int answer = filter(static_cast<KyrCell*>(input1->GetInterface()),
                                      static_cast<KyrCell*>(input2->GetInterface()));
            wanted = answer == 0 || answer == 1;
          }
          if (!wanted) {
            pairFace1 = pairFace2 = nullptr;
            continue;
          }
          s1->IntersectTopology(s2, occurrences);
          pairFace1 = pairFace2 = nullptr;
          anyIntersected = true;
          if (occurrences->GetCount() > before) {
            s1->SetIntersected(1);
            s2->SetIntersected(1);
            if (compatible && thisTouchedBefore) s1->SetHomogenizeMark(1);
            if (compatible && otherTouchedBefore) s2->SetHomogenizeMark(1);
          }
        } else {
          // Restricted by attributes: this shell's face takes part when operand 2's flag is not
          // 1 or when its model face carries the attribute of the key, the other face likewise
          // with operand 1's flag. The same-support mode takes both flags as 1 and keeps only
          // the pairs resting on one support surface. The pair runs without error context.
          const int flag1 = sameSupport ? 1 : parameters->GetOperandFlag(1);
          const int flag2 = sameSupport ? 1 : parameters->GetOperandFlag(2);
          const bool mine = flag2 != 1 || CarriesAttribute(face1, attributeKey);
          const bool its = flag1 != 1 || CarriesAttribute(face2, attributeKey);
          const bool supported =
              !sameSupport || s1->GetSupportSurface() == s2->GetSupportSurface();
          if (mine && its && supported) {
            s1->IntersectTopology(s2, occurrences);
            anyIntersected = true;
            if (occurrences->GetCount() > before) {
              s1->SetIntersected(1);
              s2->SetIntersected(1);
              for (int k = occurrences->GetCount() - 1; k >= before; --k)
                if (!KyrSubdOccurence::IsLive((*occurrences)[k])) occurrences->RemoveByIndex(k);
            }
          }
        }

        if (watched) {
          // What the pair made, and what stands with it on the other face, is watched.
          const int watchedBefore = watched->GetCount();
          for (int k = before; k < occurrences->GetCount(); ++k) {
            KyrSubdOccurence* made = (*occurrences)[k];
            if (!KyrSubdOccurence::IsLive(made)) continue;
            for (KyrSubdOccurence* o : {made, TwinOf(made)})
              if (KyrSubdOccurence::IsLive(o) && watched->Find(o) < 0) watched->Add(o);
          }
          if (occurrences->GetCount() > 0) {
            *hasIntersection = 1;
            for (int k = watchedBefore; k < watched->GetCount(); ++k) {
              KyrSubdOccurence* made = (*watched)[k];
              if (!KyrSubdOccurence::IsLive(made)) continue;
              made->CleanTouched();
            }
            stopped = true;
          }
        }
      }
      s1->DishermetiseLoops();
    }

    lock.Release();
    bool thisWasUntouched = false;
    bool otherWasUntouched = false;
    if (occurrences->GetCount() > 0) {
      thisWasUntouched = !IsTouched();
      otherWasUntouched = !other->IsTouched();
      SetTouched(true);
      other->SetTouched(true);
    }
    if (anyIntersected) other->Dishermetise();
    if (!watched) {
      if (occurrences->GetCount() == startCount) {
        if (thisWasUntouched) SetTouched(false);
        if (otherWasUntouched) other->SetTouched(false);
      }
    } else {
      takeBackWatched();
    }
  } catch (const KyrError& error) {
    held = std::current_exception();
    lock.Release();
    // The pair's own failure, not a member still owed, names the two faces.
    if (pairFace1 && pairFace2 && !KyrTopObjInternalError::IsNotYetBuilt(error)) {
      parameters->ResetInterTopoShells();
      try {
        takeBackWatched();
        KyrSubdBoundingFace* saved = pairFace1->CastToBoundingFace();
        if (saved && KyrVq_NOrx::GetDebug("InterTopoFaceFace"))
          saved->SaveFacesForDebug(pairFace2->CastToBoundingFace(), this, other);
        replaced = KyrVqShellFaceFaceFailure(pairFace1, pairFace2, true);
        const_cast<KyrError&>(error).Flush();
        held = nullptr;
      } catch (const KyrError&) {
        // A conversion that fails (a face gives no copy, or a member owed on the way) raises
        // its own error in place of the pair's.
        held = std::current_exception();
        replaced.reset();
      }
    }
  } catch (...) {
    held = std::current_exception();
  }

  lock.Release();
  if (watched) {
    try {
      takeBackWatched();
    } catch (...) {
      if (!held)
        held = std::current_exception();
      else
        KeepUnlessNotYetBuilt(held);
    }
  }
  occurrences->CleanGarbage();
  if (held) std::rethrow_exception(held);
  if (replaced) KYR_THROW(*replaced);
}

// Group by group, the geometric results of a face pair are relimited on the pair's faces with
// their supports locked; a garbage collector and a watched array are lent to the session for
// the group when it has none. On a failure the failing pair is checked, and the results of the
// failing group and of every later one leave their faces (each group then checked) before the
// error passes on.
void KyrVqShell::RelimitGeometricIntersection(KyrVqShell* other,
                                              KyrSubdArrayArrayOccurencePP* groups,
                                              KyrSubdArrayOccurenceP* occurrences) {
  if (!other || !groups || !occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdInterTopoRestriction* restriction = parameters->_InterTopoRestriction;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces")
          : 0;

  KyrPairSurfaceLocks locks(this);
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* ownWatched = nullptr;
  // The collector and the watched array lent for one group go back.
  auto returnLent = [&] {
    if (ownCollector) {
      parameters->_GarbageCollector = nullptr;
      if (ownCollector->GetCount() > 0) occurrences->CleanGarbage();
      ownCollector->Flush();
      delete ownCollector;
      ownCollector = nullptr;
    }
    if (ownWatched) {
      if (parameters->_TestOccurences == ownWatched) parameters->_TestOccurences = nullptr;
      delete ownWatched;
      ownWatched = nullptr;
    }
  };

  int failing = 0;
  KyrSubdFace* face1 = nullptr;
  KyrSubdFace* face2 = nullptr;
  try {
    for (int g = 0; g < groups->GetCount(); ++g) {
      failing = g;
      face1 = face2 = nullptr;
      KyrSubdArrayOccurenceP* group = (*groups)[g];
      if (!group) KyrSubdBlockThrowInternalError(0x2000d);
      if (!parameters->_GarbageCollector) {
        ownCollector = new KyrSubdGarbageCollector;
        parameters->_GarbageCollector = ownCollector;
      }
      if (!parameters->_TestOccurences) {
        ownWatched = new KyrSubdArrayOccurenceP;
        parameters->_TestOccurences = ownWatched;
      }
      if (group->GetCount() > 0) RelimitGroup(*group, level, occurrences, locks, face1, face2);
      locks.Release();
      returnLent();
    }
    if (occurrences->GetCount() > 0) {
      SetTouched(true);
      other->SetTouched(true);
    }
  } catch (const KyrError&) {
    std::exception_ptr held = std::current_exception();
    if (!restriction || restriction->_AttributeKey == 0) parameters->ResetInterTopoShells();
    // The error that stopped the relimitation is the one that passes, save a member not built
    // yet met by the checks.
    try {
      if (parameters->_TestOccurences && face1 && face2)
        CheckPairQuietly(face1, face2, *parameters->_TestOccurences);
    } catch (...) {
      KeepUnlessNotYetBuilt(held);
    }
    locks.Release();
    try {
      for (int g = failing; g < groups->GetCount(); ++g) DetachAndCheckGroup((*groups)[g]);
    } catch (...) {
      KeepUnlessNotYetBuilt(held);
    }
    returnLent();
    occurrences->CleanGarbage();
    std::rethrow_exception(held);
  } catch (...) {
    locks.Release();
    returnLent();
    occurrences->CleanGarbage();
    throw;
  }
  occurrences->CleanGarbage();
}

// Each face/face object is computed and relimited with the supports of its two faces locked. A
// failure runs the intersection checks of the failing object and of every object after it (so
// that the results already made on their faces are diagnosed), then passes on unchanged: the
// objects raise the face/face operation error themselves.
void KyrVqShell::RelimitGeometricIntersection2(KyrVqShell* other,
                                               KyrSubdArrayInterFaceFaceP* objects,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrSubdSmartManager* manager) {
  if (!other || !objects || !occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSubdInterTopoRestriction* restriction =
      parameters ? parameters->_InterTopoRestriction : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces")
          : 0;

  KyrPairSurfaceLocks locks(this);
  int started = -1;
  try {
    for (int i = 0; i < objects->GetCount(); ++i) {
      KyrSubdInterFaceFace* object = (*objects)[i];
      if (!object) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* face1 = object->GetFace1();
      KyrSubdFace* face2 = object->GetFace2();
      if (!KyrSubdOccurence::IsLive(face1) || !KyrSubdOccurence::IsLive(face2))
        KyrSubdBlockThrowInternalError(0x2000d);
      locks.Lock(face1->GetSupportSurface(), face2->GetSupportSurface());
      started = i;
      object->Compute();
      object->Relimit(occurrences, manager);
      locks.Release();
    }
    if (occurrences->GetCount() > 0) {
      SetTouched(true);
      other->SetTouched(true);
    }
  } catch (const KyrError&) {
    std::exception_ptr held = std::current_exception();
    occurrences->CleanGarbage();
    if (parameters && (!restriction || restriction->_AttributeKey == 0) &&
        (!restriction || level < KyrOrxVersionLevel_Boolean_GeneralizedFiltering))
      parameters->ResetInterTopoShells();
    locks.Release();
    // The error that stopped the run is the one that passes: a check that fails in turn (a
    // null object among the later ones included) does not replace it, save a member not built
    // yet, which does.
    try {
      for (int i = started < 0 ? 0 : started; i < objects->GetCount(); ++i) {
        KyrSubdInterFaceFace* object = (*objects)[i];
        if (!object) KyrSubdBlockThrowInternalError(0x2000d);
        object->CheckIntersectionErrors();
      }
    } catch (...) {
      KeepUnlessNotYetBuilt(held);
    }
    std::rethrow_exception(held);
  } catch (...) {
    occurrences->CleanGarbage();
    throw;
  }
  occurrences->CleanGarbage();
}
