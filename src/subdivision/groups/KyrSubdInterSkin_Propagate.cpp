/*
 * Spreads a skin group from one record to its neighbours across the scar edges that bound the
 * skin. Each pass walks the skin's scar, looks at the other skins that meet at the same model
 * edge, and lets at most one new record join per scar edge. The first pass picks neighbours by the
 * rules of the operation, the second takes a neighbour only when it is the sole candidate, and the
 * closing pass adds one where the group has an odd number of skins at an edge. All passes share
 * the group pointer: once a record has joined, it is no longer a candidate, so later edges see the
 * effect of earlier ones.
 */
#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGroupLevels.h"
#include "KyrSubdGroupRecords.h"
#include "KyrSubdGroupWalk.h"
#include "KyrSubdGroups_Owed.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSkinGroup.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {
// A null entry of an engine array walked by a record: the engine's internal error under the
// record's source and the place of the walk.
[[noreturn]] void NullEntry(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdInterSkin", line);
}

// Whether the scar edge's face is live and a model face, and its model edge is present.
bool IsWalkableScar(KyrSubdEdgeCurve* scar) {
  KyrSubdOccurence* edge = scar;
  // The scar is used without a null test, so callers must rule out a null entry first.
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  return KyrSubdOccurence::IsLive(face) && face->IsFS() == KyrSubdBooleanTrue && edge->GetClass();
}

// Whether `skin` lies on a skin of the other operand (only a skin positioned on the other
// operand's boundary can).
bool IsBoundarySkin(KyrSubdIntersectionSkin* skin) {
  return skin && skin->GetPosition() == KyrSubdPositionBoundary &&
         skin->GetBoundarySupport() != nullptr;
}

// Whether `skin` lies inside a volume of the other operand (its position container is an
// engine volume with a model volume).
bool IsInOtherVolume(KyrSubdIntersectionSkin* skin) {
  KyrSubdOccurence* container = skin ? skin->GetContainer() : nullptr;
  return container && container->CastToVolume() && container->GetClass();
}

// The inter-skin data of the live skin that the edge curve `engineEdge` bounds (with that curve
// and skin), null for an engine edge of another kind or a skin without data; every skin met that
// is kept adds one to `kept`. A null engine edge is an internal error at `nullLine`.
KyrSubdInterSkin* InterSkinAcross(KyrSubdTrimGarbage* root, KyrSubdEdge* engineEdge,
                                  KyrSubdEdgeCurve*& curve, KyrSubdIntersectionSkin*& skin,
                                  int& kept, int nullLine) {
  if (!engineEdge) NullEntry(nullLine);
  if (engineEdge->IsEC() != KyrSubdBooleanTrue) return nullptr;
  curve = engineEdge->CastToEdgeCurve();
  skin = curve ? curve->RetrieveShared() : nullptr;
  if (!KyrSubdOccurence::IsLive(skin)) return nullptr;
  KyrSubdInterSkin* met = KyrSubdFindInterSkin(root, skin);
  // The count takes in the asking skin itself when the walk meets it, and also kept skins that are
  // not candidates. The neighbour searches compare it with 2 for that reason.
  if (met && skin->GetAction() == KyrSubdPositionKeep) ++kept;
  return met;
}

}  // namespace

bool KyrSubdInterSkin::IsCandidate(KyrSubdInterSkin* record) const {
  // A null record is simply refused, so registry lookups can be passed in directly. Two records
  // without a volume match each other, but one with a volume never matches one without.
  return record && record->skin_ && record->skin_->GetAction() == KyrSubdPositionKeep &&
         record != this && !record->group_ && (record->volume_ != nullptr) == (volume_ != nullptr);
}

void KyrSubdInterSkin::PropagateGroupOverScars(int operation) {
  if (!skin_ || !group_) KyrSubdBlockThrowInternalError();
  const bool newChoice = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder") >=
                         KyrOrxVersionLevel_ValidSkinBeyondEdge_New;
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) KyrSubdBlockThrowInternalError();
    KyrSubdInterSkin* neighbour = newChoice ? FindNeighbourBeyondScar_V2(operation, scar[i])
                                            : FindNeighbourBeyondScar_V1(operation, scar[i]);
    // Joining at once matters: the neighbour now has a group, so it is not chosen again at a later
    // edge that it shares with this skin.
    if (neighbour) JoinGroup(neighbour);
  }
  // A scar of 5 edges with 2 curves to simplify adds 7 to the group's count; without the second
  // array it adds 5.
  uint32_t count = static_cast<uint32_t>(scar.GetCount());
  if (KyrSubdArrayEdgeCurveP* curves = skin_->GetAddEdgToSimplify())
    count += static_cast<uint32_t>(curves->GetCount());
  group_->AddScarEdgeCount(count);
}

KyrSubdInterSkin* KyrSubdInterSkin::FindNeighbourBeyondScar_V2(int operation,
                                                               KyrSubdEdgeCurve* scar) {
  if (!scar) KyrSubdBlockThrowInternalError();
  auto* edge = static_cast<KyrVqEdge*>(scar->GetClass());
  if (!edge || edge->GetSubdEdgesCount() < 1) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdGroupConfiguration();
  KyrSubdTrimGarbage* root = KyrSubdRegistryRoot(this);
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  int kept = 0;
  KyrSubdInterSkin* held = nullptr;
  KyrSubdEdgeCurve* heldCurve = nullptr;
  bool first = true;
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = nullptr;
    KyrSubdIntersectionSkin* skin = nullptr;
    KyrSubdInterSkin* met = InterSkinAcross(root, engineEdges[i], curve, skin, kept, 430);
    if (!met) continue;
    if (!IsCandidate(met)) continue;
    // The first candidate is held untested. Its compatibility is checked only when a second one
    // turns up, so a lone candidate is returned whatever its sides or shell.
    if (first) {
      first = false;
      held = met;
      heldCurve = curve;
      continue;
    }
    if (held) {
      // With two candidates and a boundary skin involved, no choice is made and the edge gives no
      // neighbour.
      if (IsBoundarySkin(skin_) || IsBoundarySkin(held->skin_)) return nullptr;
      if (IsNeighbourCompatible(scar, heldCurve, this, held, operation, configuration) == 0)
        held = nullptr;
    }
    if (IsBoundarySkin(skin_) || IsBoundarySkin(skin)) continue;
    if (IsNeighbourCompatible(scar, curve, this, met, operation, configuration) != 0) {
      // Two compatible candidates do not cancel each other: the earlier one wins. With A
      // incompatible and B and C compatible, A is dropped when B comes, B is held, and meeting C
      // returns B.
      if (held) return held;
      held = met;
      heldCurve = curve;
    }
  }
  // A scar edge should join at least two kept skins, normally this one and one beyond it. The
  // early returns above leave before this check.
  if (kept < 2) KyrSubdBlockThrowInternalError();
  return held;
}

KyrSubdInterSkin* KyrSubdInterSkin::FindNeighbourBeyondScar_V1(int operation,
                                                               KyrSubdEdgeCurve* scar) {
  if (!scar) KyrSubdBlockThrowInternalError();
  auto* edge = static_cast<KyrVqEdge*>(scar->GetClass());
  if (!edge || edge->GetSubdEdgesCount() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdTrimGarbage* root = KyrSubdRegistryRoot(this);
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  const KyrSubdBoolean side = scar->IsLeft();
  const bool selfInVolume = IsInOtherVolume(skin_);
  int kept = 0;
  int previousSide = 2;
  KyrSubdInterSkin* held = nullptr;
  bool first = true;
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = nullptr;
    KyrSubdIntersectionSkin* skin = nullptr;
    KyrSubdInterSkin* met = InterSkinAcross(root, engineEdges[i], curve, skin, kept, 663);
    if (!met) continue;
    if (!IsCandidate(met)) continue;
    // As in the newer search, a lone first candidate is returned without further tests. For an
    // operation other than 0, 1 and 2 later candidates change nothing, so the first one stays.
    if (first) {
      first = false;
      held = met;
      previousSide = curve->IsLeft();
      continue;
    }
    if (operation == 0 || operation == 1) {
      if (held && IsBoundarySkin(held->skin_)) return nullptr;
      // From the second candidate on, only this record's own shell counts: a held one from another
      // shell is dropped, a single match is kept, and a second match gives null. A boundary skin
      // on either candidate also ends the search.
      if (held && held->shell_ != shell_) held = nullptr;
      if (IsBoundarySkin(skin)) return nullptr;
      if (met->shell_ == shell_) {
        if (held) return nullptr;  // ambiguous
        held = met;
      }
    } else if (operation == 2) {
      // The held candidate wins only if its curve has the scar's side, it lies in a volume of the
      // other operand and this skin does not. Otherwise it is dropped and the current candidate
      // has to pass the same three conditions.
      if (previousSide == side && !selfInVolume && held && IsInOtherVolume(held->skin_))
        return held;
      held = nullptr;
      if (curve->IsLeft() != side || selfInVolume) {
        previousSide = 2;
        continue;
      }
      if (IsInOtherVolume(skin)) return met;
      previousSide = 2;
    }
  }
  if (kept < 2) KyrSubdBlockThrowInternalError();
  return held;
}

namespace {
// The threshold from which union and intersection merge skins of one input shell whatever
// their sides: a per-process forced level, else the exported constant. Read once.
int InterSkinMergeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_InterSkinMergeFromSameShell");
    // The value -2 means that no level is forced, and the built-in constant applies. The result is
    // fixed at the first call, so a level forced later has no effect in the same process.
    return forced == -2 ? KyrOrxVersionLevel_Boolean_InterSkinMergeFromSameShell : forced;
  });
}
}  // namespace

int32_t KyrSubdInterSkin::IsNeighbourCompatible(KyrSubdEdgeCurve* scar, KyrSubdEdgeCurve* curve,
                                                KyrSubdInterSkin* self, KyrSubdInterSkin* candidate,
                                                int operation,
                                                KyrSoftwareConfiguration* configuration) {
  // A missing argument counts as not compatible and raises no error.
  if (!scar || !curve || !self || !candidate) return 0;
  const bool sameSides = scar->IsLeft() == curve->IsLeft();
  // An unset side, 2, is neither the same operand nor a different one, even against another 2, so
  // such a record fails each test that depends on operands.
  const bool differentOperands =
      (self->side_ == 1 && candidate->side_ == -1) || (self->side_ == -1 && candidate->side_ == 1);
  const bool sameOperand =
      (self->side_ == 1 || self->side_ == -1) && self->side_ == candidate->side_;
  switch (operation) {
    case 0:
    case 1: {
      if (!configuration) KyrSubdBlockThrowInternalError();
      // Below the threshold, skins whose curves have the same side are refused first; from it on,
      // sharing the input shell is enough.
      if (configuration->GetOrxLevel("") < InterSkinMergeThreshold() && sameSides) return 0;
      return self->shell_ == candidate->shell_ ? 1 : 0;
    }
    case 2:
      return sameSides && differentOperands ? 1 : 0;
    case 3: {
      // A record without a skin is compared as position 0.
      const int p = self->skin_ ? self->skin_->GetPosition() : 0;
      const int q = candidate->skin_ ? candidate->skin_->GetPosition() : 0;
      // Sides 1 and -1 with equal curve sides and different positions give 2; sides 1 and 1 with
      // opposite curve sides and one position give 1. Two operands at the same position give 0.
      // The caller in this class tests only for nonzero.
      if (sameSides) return differentOperands && p != q ? 2 : 0;
      return sameOperand && p == q ? 1 : 0;
    }
    default:
      return 0;
  }
}

void KyrSubdInterSkin::PropagateGroupToUniqueNeighbours(int) {
  if (!skin_ || !group_) KyrSubdBlockThrowInternalError();
  // A collected skin is left alone without an error, since its scar need not be walked any more.
  if (!KyrSubdOccurence::IsLive(skin_)) return;
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) NullEntry(159);
    // This test has to come before the search, because the walk through faces raises an error on a
    // missing model edge.
    if (!IsWalkableScar(scar[i])) continue;
    if (KyrSubdInterSkin* neighbour = FindUniqueNeighbour(scar[i])) JoinGroup(neighbour);
  }
}

KyrSubdInterSkin* KyrSubdInterSkin::FindUniqueNeighbour(KyrSubdEdgeCurve* scar) {
  KyrSubdInterSkin* found = nullptr;
  bool ambiguous = false;
  WalkThroughFaces(
      KyrSubdRegistryRoot(this), scar,
      [&](KyrSubdInterSkin* record, KyrSubdEdgeCurve*) {
        if (ambiguous || !IsCandidate(record)) return;
        // Any second meeting makes the result ambiguous, even with the same record reached through
        // another edge curve. The walk cannot be stopped from here, so the remaining records are
        // ignored one by one.
        if (found)
          ambiguous = true;
        else
          found = record;
      },
      510);
  return ambiguous ? nullptr : found;
}

void KyrSubdInterSkin::CloseGroupOverScars(int operation) {
  if (!skin_ || !group_) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(skin_)) return;
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) NullEntry(176);
    if (!IsWalkableScar(scar[i])) continue;
    // An even number of group skins means the group is closed at this edge. With 1 or 3 skins one
    // more is needed, making 2 or 4. The count is taken anew at each edge because joins at earlier
    // edges can change it.
    if (CountGroupSkinsAtEdge(scar[i]) % 2 == 0) continue;
    KyrSubdInterSkin* neighbour = ChooseNeighbourToClose(operation, scar[i]);
    // An open edge without a usable neighbour cannot be closed, so the operation stops. Older
    // levels raise the plain internal error, newer ones an error that shows the bodies involved.
    if (!neighbour) {
      if (KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder") <
          KyrOrxVersionLevel_InterSkin_SolveDiff_BetterError)
        KyrSubdBlockThrowInternalError();
      KyrTopOpInError* error =
          CreateInaccurateContactError(static_cast<KyrVqEdge*>(scar[i]->GetClass()));
      // The error is copied to a local object so that the allocated one can be deleted before the
      // throw; after the throw nothing here could free it.
      KyrTopOpInError thrown = *error;
      delete error;
      KYR_THROW(thrown);
    }
    JoinGroup(neighbour);
  }
}

int32_t KyrSubdInterSkin::CountGroupSkinsAtEdge(KyrSubdEdgeCurve* scar) {
  if (!group_) KyrSubdBlockThrowInternalError();
  int32_t count = 0;
  WalkThroughFaces(
      KyrSubdRegistryRoot(this), scar,
      [&](KyrSubdInterSkin* record, KyrSubdEdgeCurve*) {
        // Counting goes by edge curve: a skin of the group that meets the edge through two curves
        // adds 2, so it closes the edge by itself.
        if (record && record->group_ == group_) ++count;
      },
      554);
  return count;
}

KyrSubdInterSkin* KyrSubdInterSkin::ChooseNeighbourToClose(int operation, KyrSubdEdgeCurve* scar) {
  if (!KyrSubdOccurence::IsLive(scar) || !scar->GetClass()) KyrSubdBlockThrowInternalError();
  const int levelF = KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder");
  const int levelE = KyrSubdGroupLevel("");
  const int threshold = InterSkinMergeThreshold();
  const KyrSubdBoolean side = scar->IsLeft();
  // The candidates of the best priority met so far, in the order met.
  KyrOrxHashTable best(4);
  // Starting at 0 means that candidates which match no rule of the operation are still kept, as
  // long as nothing better is met.
  int bestPriority = 0;
  WalkThroughFaces(
      KyrSubdRegistryRoot(this), scar,
      [&](KyrSubdInterSkin* record, KyrSubdEdgeCurve* curve) {
        if (!IsCandidate(record)) return;
        const bool sameSides = side == curve->IsLeft();
        const bool differentOperands =
            (side_ == 1 && record->side_ == -1) || (side_ == -1 && record->side_ == 1);
        const bool sameOperand = (side_ == 1 || side_ == -1) && side_ == record->side_;
        int priority = 0;
        switch (operation) {
          case 0:
          case 1:
            // These are the rules of IsNeighbourCompatible applied as a ranking; a change to one
            // should be checked against the other.
            priority = (levelE >= threshold || !sameSides) && record->shell_ == shell_ ? 1 : 0;
            break;
          case 2:
            priority = sameSides && differentOperands ? 1 : 0;
            break;
          case 3: {
            if (!skin_ || !record->skin_) break;
            const int p = skin_->GetPosition();
            const int q = record->skin_->GetPosition();
            // For operation 3, crossing to the other operand outranks staying on the same one, so
            // a single candidate of priority 2 displaces all those of priority 1.
            if (sameSides && differentOperands && p != q)
              priority = 2;
            else if (!sameSides && sameOperand && p == q)
              priority = 1;
            break;
          }
          default:
            break;
        }
        // Only a strictly better candidate empties the table; an equal one is added and a lower
        // one ignored. Priorities 1, 2, 1, 2 leave the second and the fourth candidate.
        if (priority > bestPriority) {
          best.RemoveAll();
          bestPriority = priority;
        }
        if (priority == bestPriority) best.Insert(record);
      },
      596);
  if (best.Size() == 0) return nullptr;
  if (best.Size() == 1) return static_cast<KyrSubdInterSkin*>(best.Get(0));
  // Several equally good candidates are a tie. Below the threshold the tie gives null, which
  // CloseGroupOverScars turns into an error; from it on, the first one in the table is taken.
  return levelF < threshold ? nullptr : static_cast<KyrSubdInterSkin*>(best.Get(0));
}

// Gathers the input bodies whose faces meet at the edge, so that the diagnosis can point at them.
// The caller owns the returned error and must delete it.
KyrTopOpInError* KyrSubdInterSkin::CreateInaccurateContactError(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrBody bodies;
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* engineEdge = engineEdges[i];
    if (!engineEdge) NullEntry(110);
    if (engineEdge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* curve = engineEdge->CastToEdgeCurve();
    KyrSubdBoundingFace* face = curve ? curve->RetrieveFace() : nullptr;
    // The same filter as in WalkThroughFaces, so the bodies shown belong to the faces that were
    // counted at the edge.
    if (!KyrSubdOccurence::IsLive(face) || face->IsFS() != KyrSubdBooleanTrue) continue;
    if (!KyrSubdOccurence::IsLive(face->RetrieveShared())) continue;
    KyrVqFace* shown = nullptr;
    KyrVqBody* body = nullptr;
    KyrBody* input = nullptr;
    KyrSubdFace::ExtractInBody(face, &shown, &body, &input);
    if (!body) KyrSubdBlockThrowInternalError();
    // A body is appended once for each of its faces that passes the filter, so it can appear in
    // the list more than once.
    bodies.Append(static_cast<KyrBody*>(body->GetInterface()));
  }
  const char* key = "TopObInBoolInaccurateContact_ERR_4511";
  const char* catalogue = "KyrTopologicalObjects";
  auto* diagnosis = new KyrOrxDiagnosis(key, catalogue);
  KyrListPtrKyrBody none;
  diagnosis->SetLocationWithInputBodies(bodies, none);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  auto* error = new KyrTopOpInError(key, catalogue);
  // The diagnosis needs its bodies and the error needs its diagnosis list before the return,
  // because the caller copies and throws the error right away.
  error->SetDiagnosisList(diagnoses);
  return error;
}
