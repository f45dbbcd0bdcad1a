/*
 * Answers a disconnect engine's questions about containment and matter for sets of 3D skins, and
 * records which volumes a disconnect cell lies in. Enclosure and matter questions go first to the
 * links between skins and volumes; an undecided answer falls back to a temporary shell built in
 * the result body, where single containment goes directly. The two creation callbacks write the
 * cell tables, the volumes' cell lists and the cells stored in links. The candidate callbacks read
 * that record, so they depend on earlier splits having been entered. A cell belongs either in
 * `_CellVols` with its volumes or in `_ExteriorCells`, and the callbacks move it between the two.
 */
#include "KyrDisco3DEngine.h"

#include <memory>

#include "BasicList.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopLumpFromShells.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

using AssocList = KyrListPtrDisco3DAssocSkinBoolori;

// ---- Association lists of the callbacks ------------------------------------------------------

void DeleteAssocs(AssocList* list) {
  // Deletes the associations as well as the list, so it must not be given a list that merely
  // shares them, such as the four split lists of TopoSolve_IsMatterInsideCB.
  if (!list) return;
  // Association lists count from 1, while BasicList and the subdivision arrays count from 0; loop
  // bounds differ accordingly throughout.
  for (int i = 1; i <= list->Size(); ++i) delete (*list)[i];
  delete list;
}

struct AssocListDeleter {
  void operator()(AssocList* list) const { DeleteAssocs(list); }
};
using OwnedAssocs = std::unique_ptr<AssocList, AssocListDeleter>;

// A null list counts as empty, so callers can test list pointers that were never filled.
bool IsEmpty(const AssocList* list) { return !list || list->Size() == 0; }

bool InList(const BasicList* list, const void* entry) {
  return list && list->Locate(entry) >= 0;
}

void Clear(BasicList* list) {
  while (list->Size() > 0) list->RemoveLast();
}

void AppendAll(BasicList* to, const BasicList* from) {
  // A null `from` appends nothing. Entries are not compared with those already in `to`, so
  // duplicates are kept.
  for (int i = 0; from && i < from->Size(); ++i) to->Append((*from)[i]);
}

void AddVolOnce(KyrSubdArrayDisco3DVolP& volumes, KyrDisco3DVol* volume) {
  if (volume) volumes.FindOrAdd(volume);
}

// ---- Matter side of links --------------------------------------------------------------------

// The side of `link`'s skin on which the volume's matter lies: its orientation through the
// outer shell, the opposite through an inner shell (the region it bounds is a hole).
int MatterSide(const KyrDisco3DLinkVolSkin* link) {
  if (link->_Location == KyrDisco3DLinkVolSkin::kOuter) return link->_Orientation;
  if (link->_Location == KyrDisco3DLinkVolSkin::kInner)
    return KyrDisco3DAssocSkinBoolori::Reverse(link->_Orientation);
  // A link that is neither outer nor inner has no matter side, and the error ends the call.
  KyrSubdBlockThrowInternalError();
}

// 1 when the association's orientation is the link's matter side, -1 when it is the opposite.
int16_t Agreement(int orientation, const KyrDisco3DLinkVolSkin* link) {
  // Both sides are compared explicitly, so an orientation that is neither raises the error instead
  // of passing for -1. For an inner link with orientation 1 the matter side is the reverse of 1,
  // so an association of orientation 1 gives -1.
  const int side = MatterSide(link);
  if (orientation == side) return 1;
  if (orientation == KyrDisco3DAssocSkinBoolori::Reverse(side)) return -1;
  KyrSubdBlockThrowInternalError();
}

// ---- Topological classification of skins against volumes -------------------------------------

int PositionOf(KyrDisco3DSkin* skin, KyrDisco3DVol* volume) {
  // The call needs somewhere to put the location, which is dropped here;
  // TopoSolve_IsSetEnclosingCB makes the same call itself because it uses that value.
  int location = 10;
  return KyrDisco3DUtilities::PositionSkinVsVol(skin, skin->_Operand, volume, volume->_Operand,
                                                location);
}

// ---- Volumes reached by a whole shell --------------------------------------------------------

using LocationSets = KyrRawCollPV;

void DeleteLocationSets(LocationSets* sets) {
  if (!sets) return;
  // The collection holds untyped pointers, so the cast is needed for the destructor of the
  // location set to run.
  for (int i = 1; i <= sets->Size(); ++i) delete static_cast<KyrDisco3DLocationSet*>((*sets)[i]);
  delete sets;
}

struct LocationSetsDeleter {
  void operator()(LocationSets* sets) const { DeleteLocationSets(sets); }
};

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

KyrDisco3DEngine::KyrDisco3DEngine(KyrVqBody* resultBody,
                                   const KyrSoftwareConfiguration* configuration)
    : KyrDisconnectEngine(const_cast<KyrSoftwareConfiguration*>(configuration)),
      _ResultBody(resultBody),
      _Config(configuration) {
  MakeTables();
}

void KyrDisco3DEngine::MakeTables() {
  _ExteriorCells = new BasicList(1);
  // The base engine is already constructed when this runs, so it can be asked for its exterior
  // cell. That cell starts in the exterior list because no volume has been tied to it yet.
  _ExteriorCell = GetExteriorDisconnectCell();
  _ExteriorCells->Append(_ExteriorCell);
  _CellVols = new HashTableAssocList(4);
  // Associate relies on this: a pair that is already present must be refused, otherwise the volume
  // would receive the same cell twice in its own list.
  _CellVols->SetDuplicataAutorized(0);
}

KyrDisco3DEngine::~KyrDisco3DEngine() {
  if (_CellVols) _CellVols->RemoveAll();
  delete _CellVols;
  delete _ExteriorCells;
  _CellVols = nullptr;
  _ExteriorCells = nullptr;
  _ResultBody = nullptr;
  _Config = nullptr;
  _CurrentVol = nullptr;
  // Only the pointer is cleared; the cell was obtained from the base engine and is not deleted
  // here.
  _ExteriorCell = nullptr;
}

KyrDisco3DOperatorEngine::KyrDisco3DOperatorEngine(KyrVqBody* resultBody,
                                                   const KyrSoftwareConfiguration* configuration,
                                                   bool proposeContainers)
    : KyrDisco3DEngine(resultBody, configuration) {
  _ProposeContainers = proposeContainers ? 1 : 0;
}

KyrDisco3DOperatorEngine::~KyrDisco3DOperatorEngine() = default;

// ---- The three geometric questions -----------------------------------------------------------

int KyrDisco3DEngine::IsContainedCB(void* id, int n, void** ids) {
  // There is no topological attempt for this question. The skins are taken with both sides, and
  // the association list frees itself even when the geometric test throws.
  OwnedAssocs shell(
      KyrDisco3DUtilities::MakeAssocListBothSides(n, reinterpret_cast<KyrDisco3DSkin**>(ids)));
  if (!shell) KyrSubdBlockThrowInternalError();
  // The single id is passed as an array of one by taking the address of the parameter.
  std::unique_ptr<KyrSubdArrayDisco3DSkinP> tests(
      KyrDisco3DUtilities::MakeSkinArray(1, reinterpret_cast<KyrDisco3DSkin**>(&id)));
  return GeomIsContained(shell.get(), tests.get()) ? 1 : 0;
}

int KyrDisco3DEngine::IsSetEnclosingCB(int nDomain, void** domainIds, short* sides, int nTest,
                                       void** testIds) {
  if (!domainIds || !sides || !testIds) KyrSubdBlockThrowInternalError();
  OwnedAssocs shell(KyrDisco3DUtilities::MakeAssocList(
      nDomain, reinterpret_cast<KyrDisco3DSkin**>(domainIds), sides));
  if (!shell) KyrSubdBlockThrowInternalError();
  std::unique_ptr<KyrSubdArrayDisco3DSkinP> tests(
      KyrDisco3DUtilities::MakeSkinArray(nTest, reinterpret_cast<KyrDisco3DSkin**>(testIds)));
  // The topological answer has three values and the callback two: 1 becomes 1, -1 becomes 0, and 0
  // means undecided, so that only then is the cost of a temporary shell paid.
  const int answer = TopoSolve_IsSetEnclosingCB(shell.get(), tests.get());
  if (answer == 1) return 1;
  if (answer == -1) return 0;
  return GeomIsContained(shell.get(), tests.get()) ? 1 : 0;
}

int KyrDisco3DEngine::IsMatterInsideCB(int n, void** ids, int* sides) {
  if (!ids || !sides) KyrSubdBlockThrowInternalError();
  OwnedAssocs shell(KyrDisco3DUtilities::MakeAssocList(
      n, reinterpret_cast<KyrDisco3DSkin**>(ids), sides));
  if (!shell) KyrSubdBlockThrowInternalError();
  return IsMatterInside(shell.get()) ? 1 : 0;
}

bool KyrDisco3DEngine::IsMatterInside(KyrListPtrDisco3DAssocSkinBoolori* shell) {
  // 2 is the undecided value here, unlike the 0 of the enclosure question. The final comparison
  // turns -1, 0 and a geometric 2 into false.
  int16_t answer = TopoSolve_IsMatterInsideCB(shell);
  if (answer == 2) answer = GeomIsMatterInside(shell);
  return answer == 1;
}

namespace {

// The level from which the geometric matter test imports the skins without composite: the
// override of "Disco3DCallbacks_DontMakeComposite", read once (none counts as 32000).
int DontMakeCompositeLevel() {
  // The static is initialised on the first call, so an override that changes later has no effect
  // on a running process.
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Disco3DCallbacks_DontMakeComposite");
    return forced == -2 ? 32000 : forced;
  }();
  return level;
}

}  // namespace

bool KyrDisco3DEngine::GeomIsContained(KyrListPtrDisco3DAssocSkinBoolori* list,
                                       KyrSubdArrayDisco3DSkinP* tests) {
  // The code after a null report is written for the case that it returns, which is why the
  // pointers are tested again. Without a result body, `shell` stays null and the internal error
  // ends the call.
  if (!_ResultBody) KyrOrxnull(__FILE__, __LINE__);
  KyrGeoFactory* factory = _ResultBody ? _ResultBody->GetFactory() : nullptr;
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  KyrVqShell* shell = _ResultBody ? _ResultBody->CreateShellInContainer(1) : nullptr;
  if (!shell || !shell->GetInterface()) KyrSubdBlockThrowInternalError();
  int position = KyrSubdPositionUnset;
  // The shell lives in the result body's container, so it has to be removed on the normal path and
  // when a KyrError passes through; otherwise the temporary shell would remain in the result.
  try {
    // The domain's intersection skins are imported into the shell and the test skins are
    // positioned against it.
    if (!tests) KyrSubdBlockThrowInternalError();
    position = KyrDisco3DUtilities::PositionSkinSetVsShell(*tests, list, shell, _Config);
  } catch (KyrError&) {
    if (factory) factory->Remove(shell);
    throw;
  }
  if (factory) factory->Remove(shell);
  // The shell is already removed when the position is judged, so the error for a boundary or
  // undecided position leaves nothing to release.
  if (position == KyrSubdPositionOut) return false;
  if (position == KyrSubdPositionIn) return true;
  // On the boundary or undecided: the containment question has no answer.
  KyrSubdBlockThrowInternalError();
}

int16_t KyrDisco3DEngine::GeomIsMatterInside(KyrListPtrDisco3DAssocSkinBoolori* list) {
  if (!_ResultBody) KyrOrxnull(__FILE__, __LINE__);
  KyrGeoFactory* factory = _ResultBody ? _ResultBody->GetFactory() : nullptr;
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  KyrVqShell* shell = _ResultBody ? _ResultBody->CreateShellInContainer(1) : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  // Shared by the normal and the error path. The shell gives up its imported intersection skins
  // before it is removed, so the order of the two calls matters.
  auto release = [&] {
    shell->FreeAllISFromThis();
    if (factory) factory->Remove(shell);
  };
  try {
    if (!_Config) KyrSubdBlockThrowInternalError();
    // The comparison is strict: with a threshold of 32000, a level of 31999 imports with composite
    // 1 and a level of 32000 with composite 0.
    const unsigned char composite = _Config->GetOrxLevel("") < DontMakeCompositeLevel() ? 1 : 0;
    for (int i = 1; list && i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
      if (!assoc) continue;
      // A null association is skipped, but one without skin or intersection skin is an error:
      // leaving that face out would test a shell that bounds a different region.
      if (!assoc->_Skin || !assoc->_Skin->_IS) KyrSubdBlockThrowInternalError();
      shell->ImportIS(assoc->_Skin->_IS, static_cast<KyrSubdBoolean>(assoc->_Orientation),
                      composite);
    }
    auto* itf = static_cast<KyrShell*>(shell->GetInterface());
    if (!itf) KyrOrxnull(__FILE__, __LINE__);
    // The shell of the imported skins is tested against the volume it bounds.
    const int16_t answer =
        KyrTopOriShellVsVolume(factory, itf, const_cast<KyrSoftwareConfiguration*>(_Config));
    // The test reads the shell, so its answer is taken before the shell is released and returned
    // unchanged, including an undecided 2.
    release();
    return answer;
  } catch (KyrError&) {
    release();
    throw;
  }
}

// ---- Topological answers ---------------------------------------------------------------------

int16_t KyrDisco3DEngine::TopoSolve_IsMatterInsideCB(KyrListPtrDisco3DAssocSkinBoolori* shell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  // A shell of one skin is decided by that skin's first link alone. With association orientation 1
  // and link orientation 1, an outer link gives 1 (matter inside) and an inner link gives -1.
  if (shell->Size() == 1) {
    KyrDisco3DAssocSkinBoolori* assoc = (*shell)[1];
    if (!assoc) KyrSubdBlockThrowInternalError();
    if (!assoc->_Skin) {
      KyrOrxnull(__FILE__, __LINE__);
      return 2;
    }
    KyrDisco3DLinkVolSkin* link = assoc->_Skin->GetFirstLink();
    // A skin that bounds no volume gives topology nothing to go by; 2 sends IsMatterInside to the
    // geometric test.
    if (!link) return 2;
    if (!link->_Vol) KyrSubdBlockThrowInternalError();
    return Agreement(assoc->_Orientation, link);
  }

  // The pointers start null so that the guard below can delete them even if the split throws
  // before filling them.
  AssocList* l1 = nullptr;
  AssocList* l2 = nullptr;
  AssocList* b1 = nullptr;
  AssocList* b2 = nullptr;
  // Declared before the guard and therefore destroyed after it: the four lists go first, then the
  // associations created for the twins that they point to.
  OwnedAssocs twins;
  // The four lists share their associations with `shell` and `twins`: only the lists go.
  struct Lists {
    // References, not copies: the guard is built before the split and must see the pointers that
    // the split writes later.
    AssocList*& a;
    AssocList*& b;
    AssocList*& c;
    AssocList*& d;
    ~Lists() {
      delete a;
      delete b;
      delete c;
      delete d;
    }
  } lists{l1, l2, b1, b2};
  // `l1` and `l2` receive the skins of the two operands, `b1` and `b2` the boundary skins that
  // speak for each operand. The returned list is kept because it owns the extra associations.
  twins.reset(KyrDisco3DUtilities::SplitAssocsByOperand(shell, l1, l2, b1, b2));

  // 2 means undecided. Each later attempt runs only while the answer is still 2, so the first
  // decision stands.
  int16_t answer = 2;
  KyrSubdArrayDisco3DVolP volumes(2);
  // A set of one operand (with boundary skins on its side) decides through a volume that all its
  // skins bound.
  auto oneOperand = [&](AssocList* own, AssocList* boundary) {
    // Both lambdas share this array, so what an earlier attempt left in it must be cleared first.
    volumes.RemoveAllFrom(0);
    // A failed intersection means that the skins have no volume in common; returning leaves the
    // answer at 2 for the next attempt.
    if (!IsEmpty(own) && !KyrDisco3DUtilities::IntersectCandidateVols(own, volumes)) return;
    if (!IsEmpty(boundary) && !KyrDisco3DUtilities::IntersectCandidateVols(boundary, volumes))
      return;
    if (volumes.GetCount() < 1) KyrSubdBlockThrowInternalError();
    // One common volume and one of its skins are enough: the skins all bound this volume, so the
    // first one's orientation against its link speaks for the set.
    KyrDisco3DVol* volume = volumes[0];
    AssocList* from = !IsEmpty(own) ? own : boundary;
    if (IsEmpty(from)) KyrSubdBlockThrowInternalError();
    KyrDisco3DAssocSkinBoolori* assoc = (*from)[1];
    KyrDisco3DLinkVolSkin* link = assoc->_Skin->FindLinkByVol(volume);
    if (!link) KyrSubdBlockThrowInternalError();
    answer = Agreement(assoc->_Orientation, link);
  };
  // Skins of one operand lying inside a volume of the other decide through that volume's outer
  // shell.
  auto inside = [&](AssocList* inner, AssocList* own, AssocList* boundary) {
    // Without one volume that holds the whole inner set, nothing can be concluded and the answer
    // stays 2.
    KyrDisco3DVol* volume = KyrDisco3DUtilities::GetCommonInsideVol(inner);
    if (!volume) return;
    volumes.RemoveAllFrom(0);
    // Seeding the array with this volume makes the intersections below check that the other skins
    // bound this very volume.
    volumes.Add(volume);
    if (!IsEmpty(own) && !KyrDisco3DUtilities::IntersectCandidateVols(own, volumes)) return;
    if (!IsEmpty(boundary) && !KyrDisco3DUtilities::IntersectCandidateVols(boundary, volumes))
      return;
    if (!IsEmpty(own)) answer = KyrDisco3DUtilities::OrientationVsOuterShell(own, volume);
    // The boundary skins are consulted only when the operand's own skins are absent or gave no
    // decision.
    if (answer == 2 && !IsEmpty(boundary))
      answer = KyrDisco3DUtilities::OrientationVsOuterShell(boundary, volume);
  };
  // A shell made only of boundary skins has both `l1` and `l2` empty, so it can try `b1` and then
  // `b2`. A shell with skins of both operands skips these two attempts and goes to `inside`.
  if (IsEmpty(l2)) oneOperand(l1, b1);
  if (answer == 2 && IsEmpty(l1)) oneOperand(l2, b2);
  if (answer == 2 && !IsEmpty(l2) && (!IsEmpty(l1) || !IsEmpty(b1))) inside(l2, l1, b1);
  if (answer == 2 && !IsEmpty(l1) && (!IsEmpty(l2) || !IsEmpty(b2))) inside(l1, l2, b2);
  return answer;
}

int KyrDisco3DEngine::TopoSolve_IsSetEnclosingCB(KyrListPtrDisco3DAssocSkinBoolori* domain,
                                                 KyrSubdArrayDisco3DSkinP* tests) {
  std::unique_ptr<LocationSets, LocationSetsDeleter> sets(
      KyrDisco3DUtilities::GetCommonVolsWithSides(domain));
  // No volume in common leaves the question undecided, and the caller turns to geometry.
  if (!sets) return 0;
  // The first pair of test skin and volume that decides ends the search and answers for the whole
  // set. Falling through the loops gives 0.
  for (int t = 0; tests && t < tests->GetCount(); ++t) {
    KyrDisco3DSkin* test = (*tests)[t];
    if (!test) KyrSubdBlockThrowInternalError(0x2000d);
    for (int k = 1; k <= sets->Size(); ++k) {
      auto* set = static_cast<KyrDisco3DLocationSet*>((*sets)[k]);
      if (!set) continue;
      KyrDisco3DVol* volume = set->GetVol();
      if (!volume || !volume->_Volume) KyrSubdBlockThrowInternalError();
      int location = 10;
      const int p = KyrDisco3DUtilities::PositionSkinVsVol(test, test->_Operand, volume,
                                                          volume->_Operand, location);
      // The position gives the link's location signed (-1 for an inner shell).
      const bool onInner = location == static_cast<int16_t>(KyrDisco3DLinkVolSkin::kInner);
      const bool onOuter = location == KyrDisco3DLinkVolSkin::kOuter;
      // The codes tell how the domain lies against this volume: 1 for skins on its outer shell, -1
      // on an inner shell, 2 for skins inside it. Several can hold at once.
      const bool outer = set->Has(1);
      const bool inner = set->Has(-1);
      const bool within = set->Has(2);
      // With inner shells, a skin can be out of the volume and still sit in one of its holes. Out
      // is therefore conclusive only for a volume without holes.
      const bool noHoles = volume->_NbInnerShells == 0;
      if (!outer) {
        // The domain bounds a hole here, so a test skin in the matter or on the volume's boundary
        // is not enclosed by it.
        if (inner && (p == KyrSubdPositionIn || p == KyrSubdPositionBoundary)) return -1;
        // The domain lies entirely within the volume, so a skin outside a volume without holes
        // must be outside the domain too.
        if (!inner && within && p == KyrSubdPositionOut && noHoles) return -1;
        if (!inner && !within) KyrSubdBlockThrowInternalError();
        continue;
      }
      if (p == KyrSubdPositionOut && noHoles) return -1;
      // The domain is the outer shell alone. For a volume without holes, In gives 1 here and Out
      // gave -1 just above.
      if (!inner && !within && p == KyrSubdPositionIn) return 1;
      if (!within && p == KyrSubdPositionBoundary) {
        // A skin on an inner shell is surrounded by the outer shell, so it is enclosed. Other
        // boundary positions decide nothing and are merely reported.
        if (onInner) return 1;
        KyrOrxOutput::GetOut() << "Warning : KyrSubdPositionBoundary position obtained in "
                                  "KyrDisco3DEngine::TopoSolve_IsSetEnclosingCB\n";
        continue;
      }
      // The domain also uses skins inside the volume, so it encloses only part of it, and a test
      // skin on the outer shell cannot be within that part.
      if (within && p == KyrSubdPositionBoundary && onOuter)
        return -1;
    }
  }
  return 0;
}

// ---- Container candidates --------------------------------------------------------------------

void KyrDisco3DEngine::CandidateDiscoCellsCB(int n, void** ids, BasicList* candidates) {
  if (!_Preliminary || !candidates) return;
  auto** skins = reinterpret_cast<KyrDisco3DSkin**>(ids);
  // A single candidate is left untouched, since there is no choice to narrow.
  if (candidates->Size() > 1) {
    FilterCandidates(n, skins, candidates);
  } else if (candidates->Size() == 0 && _ProposeContainers == 1) {
    ProposeCandidates(n, skins, candidates);
    // Only an unambiguous proposal is handed on; with two or more cells the list goes back empty,
    // as it came.
    if (candidates->Size() > 1) Clear(candidates);
  }
}

void KyrDisco3DEngine::FilterCandidates(int n, KyrDisco3DSkin** skins, BasicList* candidates) {
  if (n < 1 || !skins || !candidates) KyrSubdBlockThrowInternalError();
  if (!_CellVols || !_ExteriorCells) KyrSubdBlockThrowInternalError();
  // Whether one of the rules rules `cell` out for `skin`.
  auto rulesOut = [&](KyrDisconnectCell* cell, KyrDisco3DSkin* skin) {
    // A skin on the outer shell of the current volume cannot be contained in a cell of that same
    // volume. The boundary twin's link is used when the skin has none of its own.
    if (_CurrentVol) {
      KyrDisco3DLinkVolSkin* link = skin->FindLinkByVol(_CurrentVol);
      if (!link && skin->_BdrySkin) link = skin->_BdrySkin->FindLinkByVol(_CurrentVol);
      if (link && link->_Location == KyrDisco3DLinkVolSkin::kOuter &&
          InList(_CurrentVol->_DisconnectCells, cell))
        return true;
    }
    // Remembers that a full or inside volume has already constrained this skin, which switches off
    // the last rule below.
    bool volumeRule = false;
    if (KyrDisco3DVol* full = skin->_FullVol) {
      volumeRule = true;
      // A full volume must already be integrated and have cells, otherwise this is an error. An
      // inside volume that is not integrated is simply ignored further down.
      if (!full->_Integrated || full->GetNbDisconnectCells() == 0) KyrSubdBlockThrowInternalError();
      if (!InList(full->_DisconnectCells, cell)) return true;
    }
    if (KyrDisco3DVol* inside = skin->_InsideVol; inside && inside->_Integrated) {
      volumeRule = true;
      if (inside->GetNbDisconnectCells() == 0) KyrSubdBlockThrowInternalError();
      if (!InList(inside->_DisconnectCells, cell)) return true;
    }
    if (skin->_BdrySkin && skin->_BdrySkin->_FullVol && skin->_BdrySkin->_FullVol->_Integrated) {
      KyrDisco3DVol* full = skin->_BdrySkin->_FullVol;
      if (!full->_DisconnectCells) KyrSubdBlockThrowInternalError();
      // The twin's full volume settles the matter either way, so the last rule is not reached.
      return !InList(full->_DisconnectCells, cell);
    }
    // A skin that no volume constrains lies outside the integrated ones, so a cell in an
    // integrated volume is ruled out. Exterior cells pass this rule.
    if (!volumeRule && !InList(_ExteriorCells, cell)) {
      KyrListPtrOrxVoid* volumes = _CellVols->LocateAssoc(cell);
      for (int v = 1; volumes && v <= volumes->Size(); ++v) {
        auto* volume = static_cast<KyrDisco3DVol*>((*volumes)[v]);
        if (volume && volume->_Integrated) return true;
      }
    }
    return false;
  };
  // Walking from the end keeps the remaining indices valid when an entry is removed.
  for (int c = candidates->Size() - 1; c >= 0; --c) {
    auto* cell = static_cast<KyrDisconnectCell*>((*candidates)[c]);
    if (!cell) KyrSubdBlockThrowInternalError();
    for (int s = 0; s < n; ++s) {
      if (!skins[s]) KyrSubdBlockThrowInternalError();
      if (rulesOut(cell, skins[s])) {
        candidates->RemoveByIndex(c);
        // One objecting skin is enough, and after the removal `c` no longer names this cell.
        break;
      }
    }
  }
  // The skins must have a container somewhere, so an emptied list is treated as an error and not
  // as an answer.
  if (candidates->Size() < 1) KyrSubdBlockThrowInternalError();
}

void KyrDisco3DEngine::ProposeCandidates(int n, KyrDisco3DSkin** skins, BasicList* candidates) {
  if (!_ProposeContainers) return;
  if (n < 1 || !skins || !candidates || !_ExteriorCells) KyrSubdBlockThrowInternalError();
  CandidatesFromLinks(n, skins, candidates);
  // The volumes of the first skin are used only when the inner-shell links proposed nothing.
  if (candidates->Size() == 0) {
    KyrDisco3DSkin* first = skins[0];
    if (!first) KyrSubdBlockThrowInternalError();
    auto cellsOf = [&](KyrDisco3DVol* volume) {
      if (!volume->_Integrated || volume->GetNbDisconnectCells() == 0)
        KyrSubdBlockThrowInternalError();
      AppendAll(candidates, volume->_DisconnectCells);
    };
    if (first->_FullVol) {
      cellsOf(first->_FullVol);
    } else if (first->_Position == KyrSubdPositionBoundary) {
      if (!first->_BdrySkin) KyrSubdBlockThrowInternalError();
      KyrDisco3DVol* full = first->_BdrySkin->_FullVol;
      // Unlike the skin's own full volume, the twin's may still await integration; it is then
      // passed over and the inside volume is tried.
      if (full && full->_Integrated) cellsOf(full);
    }
    if (candidates->Size() == 0) {
      if (KyrDisco3DVol* inside = first->_InsideVol) {
        if (inside->_Integrated) {
          if (!inside->_DisconnectCells) KyrSubdBlockThrowInternalError();
          AppendAll(candidates, inside->_DisconnectCells);
        } else {
          // While the inside volume is not integrated, its region can still belong to exterior
          // cells, so both sets are proposed. Its cell list may be null, which AppendAll takes as
          // empty.
          AppendAll(candidates, _ExteriorCells);
          AppendAll(candidates, inside->_DisconnectCells);
        }
      } else {
        AppendAll(candidates, _ExteriorCells);
      }
    }
  }
  // The first skin produced the candidates, so only the others filter them: for n = 3, the two
  // skins from `skins[1]`. For n = 1 the list may stay empty without raising the filter's error.
  if (n > 1) FilterCandidates(n - 1, skins + 1, candidates);
}

void KyrDisco3DEngine::CandidatesFromLinks(int n, KyrDisco3DSkin** skins, BasicList* candidates) {
  if (!_ProposeContainers) return;
  if (n < 1 || !skins || !candidates) KyrSubdBlockThrowInternalError();
  // The rule concerns skins on an inner shell, so it needs a current volume that has at least one.
  if (!_CurrentVol || _CurrentVol->_NbInnerShells < 1) return;
  // One slot per operand, holding the volume and inner shell that the skins seen so far agree on.
  // A null volume means no proposal from that operand.
  struct Slot {
    KyrDisco3DVol* volume = nullptr;
    int16_t shell = 0;
  } slots[2];
  auto slotOf = [](int operand) { return operand == 1 ? 0 : 1; };
  KyrDisco3DSkin* first = skins[0];
  if (!first) KyrSubdBlockThrowInternalError();
  if (KyrDisco3DLinkVolSkin* link = first->FindLinkByLocation(KyrDisco3DLinkVolSkin::kInner))
    slots[slotOf(first->_Operand)] = {link->_Vol, link->_ShellIndex};
  // The boundary twin belongs to the other operand, hence the opposite slot: for a first skin of
  // operand 1, its own link fills slot 0 and the twin's slot 1.
  if (first->_BdrySkin)
    if (KyrDisco3DLinkVolSkin* link =
            first->_BdrySkin->FindLinkByLocation(KyrDisco3DLinkVolSkin::kInner))
      slots[1 - slotOf(first->_Operand)] = {link->_Vol, link->_ShellIndex};
  // Volumes that are not being integrated at this moment are dropped before the other skins are
  // compared.
  for (Slot& slot : slots)
    if (slot.volume && !slot.volume->_BeingIntegrated) slot = Slot{};
  auto agree = [](Slot& slot, const KyrDisco3DLinkVolSkin* link) {
    // A skin without an inner link leaves the slot alone, but a link to another volume or shell
    // empties it. A slot holding shell 2 is cleared by a skin on shell 3 of the same volume.
    if (link && (link->_Vol != slot.volume || link->_ShellIndex != slot.shell)) slot = Slot{};
  };
  for (int s = 1; s < n && (slots[0].volume || slots[1].volume); ++s) {
    KyrDisco3DSkin* skin = skins[s];
    if (!skin) KyrSubdBlockThrowInternalError();
    agree(slots[slotOf(skin->_Operand)], skin->FindLinkByLocation(KyrDisco3DLinkVolSkin::kInner));
    if (skin->_BdrySkin)
      agree(slots[1 - slotOf(skin->_Operand)],
            skin->_BdrySkin->FindLinkByLocation(KyrDisco3DLinkVolSkin::kInner));
  }
  auto counts = [](const Slot& slot) {
    return slot.volume && slot.volume->_BeingIntegrated && slot.volume->GetNbDisconnectCells() > 0;
  };
  // Proposals from both operands would contradict each other, so this is an error and not a
  // choice.
  if (counts(slots[0]) && counts(slots[1])) KyrSubdBlockThrowInternalError();
  for (const Slot& slot : slots)
    if (counts(slot)) AppendAll(candidates, slot.volume->_DisconnectCells);
}

// ---- Creation callbacks ----------------------------------------------------------------------

namespace {

// Ties `cell` and `volume` both ways: the table holds a pair once, and the volume's list gets
// the cell only when the table did not have the pair yet.
void Associate(HashTableAssocList* table, KyrDisconnectCell* cell, KyrDisco3DVol* volume) {
  if (table->AddAssoc(cell, volume)) volume->AddDisconnectCell(cell);
}

// The volumes that the skins of `left` (side 1) and `right` (side -1) bound on their side facing
// `cell`, the links of those sides taking `cell`; volumes of `known` that are the inside volume
// of the first unlinked skin; the inside volume common to all skins when it is not integrated.
void VolumesOfSides(KyrRawCollPV* left, KyrRawCollPV* right, KyrDisconnectCell* cell,
                    KyrListPtrOrxVoid* known, KyrSubdArrayDisco3DVolP& volumes) {
  // Spans both lists: the first non-null skin of `left`, or of `right` if `left` has none, sets
  // the common inside volume.
  bool first = true;
  bool unlinkedSeen = false;
  KyrDisco3DVol* common = nullptr;
  for (int side : {1, -1}) {
    KyrRawCollPV* skins = side == 1 ? left : right;
    for (int i = 1; skins && i <= skins->Size(); ++i) {
      auto* skin = static_cast<KyrDisco3DSkin*>((*skins)[i]);
      if (!skin) continue;
      if (first) {
        KyrDisco3DVol* inside = skin->_InsideVol;
        if (inside && !inside->_BeingIntegrated && !inside->_Integrated) common = inside;
        first = false;
      } else if (common && skin->_InsideVol != common) {
        // One skin with a different inside volume is enough to drop it, and it is never set again.
        common = nullptr;
      }
      KyrDisco3DLinkVolSkin* links[2] = {skin->FindLinkByOrientation(side),
                                         skin->_BdrySkin ? skin->GetLinkOfOtherSide(side) : nullptr};
      bool linked = false;
      for (KyrDisco3DLinkVolSkin* link : links) {
        if (!link) continue;
        linked = true;
        AddVolOnce(volumes, link->_Vol);
        if (!cell) KyrOrxnull(__FILE__, __LINE__);
        // Collecting has this side effect on purpose: the links must name their new cell before
        // DiscocellCreationCB_Level2 asks whether a volume still has a link with the split cell.
        link->_DisconnectCell = cell;
      }
      if (linked || unlinkedSeen) continue;
      unlinkedSeen = true;
      for (int v = 1; known && v <= known->Size(); ++v)
        if ((*known)[v] && (*known)[v] == skin->_InsideVol)
          AddVolOnce(volumes, static_cast<KyrDisco3DVol*>((*known)[v]));
    }
  }
  if (common) AddVolOnce(volumes, common);
}

// -1 when a skin of the two lists is out of `volume`, 1 when none is and one is in, 0 when
// every skin is on its boundary. Positions other than in, out and boundary are internal errors.
int Verdict(KyrDisco3DVol* volume, KyrRawCollPV* left, KyrRawCollPV* right) {
  // Positions In and Boundary together give 1, Boundary alone 0, and an Out gives -1 whatever came
  // before it. Empty lists give 0.
  bool in = false;
  for (KyrRawCollPV* skins : {left, right}) {
    for (int i = 1; skins && i <= skins->Size(); ++i) {
      auto* skin = static_cast<KyrDisco3DSkin*>((*skins)[i]);
      if (!skin) continue;
      const int p = PositionOf(skin, volume);
      if (p == KyrSubdPositionOut) return -1;
      if (p == KyrSubdPositionIn) in = true;
      else if (p != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError();
    }
  }
  return in ? 1 : 0;
}

// Removes from `volumes` (from the last) those that a skin of the lists is out of.
void FilterVolumes(KyrSubdArrayDisco3DVolP& volumes, KyrRawCollPV* left, KyrRawCollPV* right) {
  for (int v = volumes.GetCount() - 1; v >= 0; --v) {
    KyrDisco3DVol* volume = volumes[v];
    if (!volume) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (!volume->_Volume) KyrSubdBlockThrowInternalError();
    // A volume with verdict 0 stays, since its skins all lie on its boundary. Exchange is stricter
    // and adds a volume only for verdict 1.
    if (Verdict(volume, left, right) == -1) volumes.RemoveByIndex(v);
  }
}

// Adds to `to` the volumes of `from` that it lacks and that the skins of the lists lie in.
void Exchange(KyrSubdArrayDisco3DVolP& from, KyrSubdArrayDisco3DVolP& to, KyrRawCollPV* left,
              KyrRawCollPV* right) {
  for (int v = 0; v < from.GetCount(); ++v) {
    KyrDisco3DVol* volume = from[v];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    if (to.Find(volume) >= 0) continue;
    if (Verdict(volume, left, right) == 1) to.Add(volume);
  }
  // A cell lies in at most one volume of each operand, so more than two volumes is a
  // contradiction.
  if (to.GetCount() > 2) KyrSubdBlockThrowInternalError();
}

}  // namespace

void KyrDisco3DEngine::DiscocellCreationCB_Level2(KyrDisconnectCell* result,
                                                  KyrRawCollPV* resultLeft,
                                                  KyrRawCollPV* resultRight,
                                                  KyrDisconnectCell* split,
                                                  KyrRawCollPV* splitLeft,
                                                  KyrRawCollPV* splitRight) {
  if (!_CellVols || !_ExteriorCells) KyrSubdBlockThrowInternalError();
  // Tests for the engine's original exterior cell, not for membership in the exterior list, which
  // can hold other cells. For the original one, `vb` stays empty and no volume is ever tied to it
  // here.
  const bool exterior = split == _ExteriorCell;
  KyrListPtrOrxVoid* splitVolumes = _CellVols->LocateAssoc(split);
  KyrSubdArrayDisco3DVolP va(2);
  KyrSubdArrayDisco3DVolP vb(2);
  VolumesOfSides(resultLeft, resultRight, result, splitVolumes, va);
  if (!exterior) VolumesOfSides(splitLeft, splitRight, split, splitVolumes, vb);
  // Wrong volumes are filtered out before the exchange, so that neither cell passes on a volume
  // that its own skins contradict.
  FilterVolumes(va, resultLeft, resultRight);
  FilterVolumes(vb, splitLeft, splitRight);
  // A volume found through the skins of one cell may also hold the other. If V was collected for
  // `result` only and the split cell's skins lie in V, the second exchange gives V to `split` too.
  Exchange(vb, va, resultLeft, resultRight);
  if (!exterior) Exchange(va, vb, splitLeft, splitRight);

  const int exteriorAt = _ExteriorCells->Locate(split);
  if (exteriorAt >= 0) {
    // The split cell leaves the exterior list as soon as it has a volume, so it is never recorded
    // in both places.
    if (vb.GetCount() > 0) {
      _ExteriorCells->RemoveByIndex(exteriorAt);
      for (int v = 0; v < vb.GetCount(); ++v) Associate(_CellVols, split, vb[v]);
    }
  } else {
    KyrListPtrOrxVoid* volumes = _CellVols->LocateAssoc(split);
    if (!volumes) KyrSubdBlockThrowInternalError();
    for (int v = volumes->Size(); v >= 1; --v) {
      auto* volume = static_cast<KyrDisco3DVol*>((*volumes)[v]);
      // A volume stays with the split cell when the new cell has it too or when one of its links
      // still names the cell. The rest are removed from the table and from the volume's own list
      // together, which keeps both directions in step.
      if (!volume || va.Find(volume) >= 0 || volume->HasLinkWithCell(split)) continue;
      volumes->RemovePosition(v);
      volume->RemoveDisconnectCell(split);
    }
    // The cell lost its last volume and becomes exterior. `vb` is empty in this case, so the loop
    // below does not put it back in the table.
    if (vb.GetCount() == 0 && volumes->Size() == 0) {
      _CellVols->Remove(split);
      _ExteriorCells->Append(split);
    }
    for (int v = 0; v < vb.GetCount(); ++v) Associate(_CellVols, split, vb[v]);
  }
  // The new cell is entered in exactly one place: the exterior list without volumes, the table
  // otherwise.
  if (va.GetCount() == 0) {
    _ExteriorCells->Append(result);
  } else {
    for (int v = 0; v < va.GetCount(); ++v) Associate(_CellVols, result, va[v]);
  }
}

void KyrDisco3DEngine::DiscocellCreationCB_Level1(KyrDisconnectCell* result,
                                                  KyrDisconnectCell* split, KyrRawCollPV* moved) {
  if (!_ExteriorCells) KyrSubdBlockThrowInternalError();
  // A cell split off an exterior cell is exterior as well. There are no volumes to inherit, and
  // `moved` is not looked at.
  if (InList(_ExteriorCells, split)) {
    _ExteriorCells->Append(result);
    return;
  }
  if (!_CellVols) KyrSubdBlockThrowInternalError();
  if (KyrListPtrOrxVoid* volumes = _CellVols->LocateAssoc(split)) {
    // The list grows while the new cell is tied: walk a copy.
    const KyrListPtrOrxVoid inherited = *volumes;
    for (int v = 1; v <= inherited.Size(); ++v)
      if (auto* volume = static_cast<KyrDisco3DVol*>(inherited[v]))
        Associate(_CellVols, result, volume);
  }
  for (int i = 1; moved && i <= moved->Size(); ++i) {
    auto* skin = static_cast<KyrDisco3DSkin*>((*moved)[i]);
    if (!skin) continue;
    // The skin and its boundary twin carry separate flags and links, so each is checked and
    // updated on its own.
    if (skin->_TouchedVol == 1) skin->ReplaceLinkCell(split, result);
    if (skin->_BdrySkin && skin->_BdrySkin->_TouchedVol == 1)
      skin->_BdrySkin->ReplaceLinkCell(split, result);
  }
}

// ---- Membership and dump ---------------------------------------------------------------------

int32_t KyrDisco3DEngine::GetCellAppartenance(KyrDisconnectCell* cell, unsigned char all) {
  if (!_ExteriorCells || !_CellVols) KyrSubdBlockThrowInternalError();
  int32_t sum = 0;
  KyrListPtrOrxVoid* volumes = _CellVols->LocateAssoc(cell);
  for (int v = 1; volumes && v <= volumes->Size(); ++v) {
    auto* volume = static_cast<KyrDisco3DVol*>((*volumes)[v]);
    if (!volume) continue;
    if (!volume->_Volume) KyrSubdBlockThrowInternalError();
    // The operand numbers are added: volumes of operands 1 and 2 give 3, and if only the second is
    // touched and `all` is 0 the result is 2. This reads correctly only with at most one volume
    // per operand.
    if (all || volume->_Touched == 1) sum += volume->_Operand;
  }
  // With `all`, a sum of 0 means that the cell has no volume, so it must be in the exterior list.
  // Without it, 0 may just mean that no volume is touched, and nothing is checked.
  if (all && sum == 0 && !InList(_ExteriorCells, cell)) KyrSubdBlockThrowInternalError();
  return sum;
}

void KyrDisco3DEngine::DumpCB(void* id) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  try {
    auto* skin = static_cast<KyrDisco3DSkin*>(id);
    if (!skin) KyrOrxnull(__FILE__, __LINE__);
    else skin->ShortDump(out);
    out << " ";
  } catch (KyrError&) {
    // The message marks the spot in the output where the dump broke off, and the error still
    // reaches the caller.
    out << "** KyrDisconnectEngine::DumpCB : invalid id **";
    throw;
  }
}
