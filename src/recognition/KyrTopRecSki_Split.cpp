/*
 * Looks for places where a skin has to be split or holds local extrusions, judging by its border
 * wires: how many closed outer ones it has, their convexity, and the faces beside them. Each
 * method first refuses an abandoned skin, and many return early when there is nothing to do, for
 * instance on a single wire. The steps that would build new skins report themselves as not yet
 * built.
 */
#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"

// Divides the faces into groups with Components and asks the container for one skin per group. The
// output list is added to, not cleared.
void KyrTopRecSki::CreateSkinsFromFaces(const KyrListPtrOf<KyrTopRecFac>& faces,
                                        KyrListPtrOf<KyrTopRecSki>& skins, unsigned type) {
  CheckNotAbandoned();
  if (faces.Size() == 0) RaiseInvalidInput();
  std::vector<KyrListPtrOf<KyrTopRecFac>> groups;
  Components(faces, groups);
  for (const KyrListPtrOf<KyrTopRecFac>& group : groups) {
    bool created = false;
    KyrTopRecSki* skin = container_->GetOrCreateSkin(group, &created, type);
    // A skin the container already had is not reported; only those made by this call are.
    if (skin && created) skins.Append(skin);
  }
}

void KyrTopRecSki::SplitAtIntermediateWires() {
  CheckNotAbandoned();
  if (resultProduced_) RaiseInvalidInput();
  if (splitProduct_ || (!IsRejected() && IsConcaveRim()) || wires_.Size() == 1) return;
  int closedOuter = 0;
  for (KyrTopRecWir* wire : wires_)
    if (wire->IsClosed() && !IsWireInnerLoop(wire)) ++closedOuter;
  // Zero closed outer wires pass this test just as two or more do, unlike in SplitAtConcaveSteps.
  if (closedOuter == 1) return;
  KyrListPtrOf<KyrTopRecFac> f;
  for (KyrTopRecWir* wire : wires_) {
    if (!wire->IsClosed() || IsWireInnerLoop(wire) || !IsWireTouchingOnlyCylinders(wire)) continue;
    for (KyrTopRecEdg* edge : wire->GetEdges())
      if (KyrTopRecFac* inside = GetInsideFace(edge); inside && f.Locate(inside) == 0)
        f.Append(inside);
  }
  if (f.Size() == 0) return;
  // When all faces were collected, none would be left on the other side of a split; below this
  // level the skin is then kept whole.
  if (f.Size() == faces_.Size() && GetLevel() < KyrOrxVersionLevel_ExtrusionsReK_Extract) return;
  KYR_NOT_YET_BUILT("KyrTopRecSki::SplitAtIntermediateWires (split into skins)");
}

void KyrTopRecSki::SplitAtConcaveSteps() {
  CheckNotAbandoned();
  if (wires_.Size() == 1) return;
  Validate();
  // Read only after Validate has run; a skin that is an extrusion is not split here.
  if (extrusion_) return;
  int closedOuter = 0;
  for (KyrTopRecWir* wire : wires_)
    if (wire->IsClosed() && !IsWireInnerLoop(wire)) ++closedOuter;
  if (closedOuter < 2) return;
  for (KyrTopRecWir* wire : wires_) {
    if (!wire->IsClosed() || IsWireInnerLoop(wire) || wire->GetConvexityKind() != -1) continue;
    KyrListPtrOf<KyrTopRecFac> outside;
    GetOutsideFacesOfWire(wire, outside);
    if (outside.Size() == 1)
      KYR_NOT_YET_BUILT("KyrTopRecSki::SplitAtConcaveSteps (step skins)");
  }
}

void KyrTopRecSki::ExtractSlots() {
  CheckNotAbandoned();
  if (faces_.Size() < 3 || !HasTwoEndProfiles()) return;
  for (KyrTopRecFac* face : faces_)
    if (face->IsCylindrical()) KYR_NOT_YET_BUILT("KyrTopRecSki::ExtractSlots (slot runs)");
}

void KyrTopRecSki::ExtractPartialHoles() {
  CheckNotAbandoned();
  if (resultProduced_) return;
  KYR_NOT_YET_BUILT("KyrTopRecSki::ExtractPartialHoles");
}

void KyrTopRecSki::RecognizePartialHole() {
  CheckNotAbandoned();
  if (IsRejected() || resultProduced_) RaiseInvalidInput();
  // One face that is not cylindrical is enough to rule the hole out.
  for (KyrTopRecFac* face : faces_)
    if (!face->IsCylindrical()) return;
  KYR_NOT_YET_BUILT("KyrTopRecSki::RecognizePartialHole (inner-side test of the faces)");
}

bool KyrTopRecSki::RecognizePartialHoleFaces() {
  CheckNotAbandoned();
  KYR_NOT_YET_BUILT("KyrTopRecSki::RecognizePartialHoleFaces");
}

bool KyrTopRecSki::CheckBifurcationHole() {
  CheckNotAbandoned();
  KYR_NOT_YET_BUILT("KyrTopRecSki::CheckBifurcationHole");
}

bool KyrTopRecSki::CreateDraftSkin(int wire, double) {
  CheckNotAbandoned();
  // Wire numbers start at 1, so 0 is refused.
  if (wire < 1 || wire > wires_.Size()) RaiseInvalidInput();
  KYR_NOT_YET_BUILT("KyrTopRecSki::CreateDraftSkin");
}

// A skin whose profile reverses convexity: its two end wires (one convex, one concave) and the
// mixed wires between them, whose runs of edges seed local extrusions.
void KyrTopRecSki::RecognizeLocalExtrusions() {
  CheckNotAbandoned();
  if (wires_.Size() == 1) return;
  int outer = 0;
  for (KyrTopRecWir* wire : wires_)
    if (!IsWireInnerLoop(wire)) ++outer;
  if (outer == 1) return;
  KyrTopRecWir* e1 = nullptr;
  KyrTopRecWir* e2 = nullptr;
  KyrListPtrOf<KyrTopRecWir> mixed;
  for (KyrTopRecWir* wire : wires_) {
    // Inner loops are neither end wires nor mixed wires.
    if (IsWireInnerLoop(wire)) continue;
    const int kind = wire->GetConvexityKind();
    if (kind == 1 || kind == -1) {
      // The first two wires of a single convexity become the ends, in the order met; a third one
      // means the skin has no clear pair of ends, which is noted as a failure.
      if (!e1) {
        e1 = wire;
      } else if (!e2) {
        e2 = wire;
      } else {
        if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Extract) {
          // The flag is lowered only around the split and raised again before the failure is
          // noted.
          extrusion_ = false;
          SplitAtIntermediateWires();
          extrusion_ = true;
        }
        NoteFailure();
        return;
      }
    } else if (IsWireCapped(wire)) {
      mixed.Append(wire);
    }
  }
  // No mixed wire means nothing local to find, which is not a failure; mixed wires without both
  // ends are one.
  if (mixed.Size() == 0) return;
  if (!e1 || !e2) {
    NoteFailure();
    return;
  }
  KYR_NOT_YET_BUILT("KyrTopRecSki::RecognizeLocalExtrusions (local pairs of the mixed wires)");
}

// Stores copies of the two lists at the same index of two parallel arrays, so seeds and bounds of
// one pair stay matched.
void KyrTopRecSki::AddLocalPair(const KyrListPtrOf<KyrTopRecFac>& seeds,
                                const KyrListPtrOf<KyrTopRecFac>& bounds) {
  CheckNotAbandoned();
  if (pairCount_ == pairCapacity_) {
    // Both arrays grow together by 10: with room for 10, the eleventh pair raises the capacity to
    // 20. The old arrays are freed only after their lists were copied.
    const int capacity = pairCapacity_ + 10;
    auto* newSeeds = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(capacity)];
    auto* newBounds = new KyrListPtrOf<KyrTopRecFac>[static_cast<size_t>(capacity)];
    for (int i = 0; i < pairCount_; ++i) {
      newSeeds[i] = pairSeeds_[i];
      newBounds[i] = pairBounds_[i];
    }
    delete[] pairSeeds_;
    delete[] pairBounds_;
    pairSeeds_ = newSeeds;
    pairBounds_ = newBounds;
    pairCapacity_ = capacity;
  }
  pairSeeds_[pairCount_] = seeds;
  pairBounds_[pairCount_] = bounds;
  ++pairCount_;
}

void KyrTopRecSki::PropagateLocalPairs(KyrTopRecWir*, KyrTopRecWir*) {
  CheckNotAbandoned();
  KYR_NOT_YET_BUILT("KyrTopRecSki::PropagateLocalPairs");
}

void KyrTopRecSki::PropagateLocalExtrusion(const KyrListPtrOf<KyrTopRecFac>& seeds,
                                           const KyrListPtrOf<KyrTopRecFac>& bounds) {
  CheckNotAbandoned();
  // Both sides of a pair are needed; an empty list on either is an input error.
  if (seeds.Size() == 0 || bounds.Size() == 0) RaiseInvalidInput();
  KYR_NOT_YET_BUILT("KyrTopRecSki::PropagateLocalExtrusion");
}
