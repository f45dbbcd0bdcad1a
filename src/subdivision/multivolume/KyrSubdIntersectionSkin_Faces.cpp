// The skin as the unit in which faces move between shells and skins, and in which its edges
// are recorded, journalled and collected for simplification.

#include "HashTableAssocList.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrFace.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinLoopWalk.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The orientation of a face once its skin is taken with `orientation`: 2 when either is 2,
// their product otherwise.
KyrSubdBoolean Combined(KyrSubdBoolean face, KyrSubdBoolean orientation) {
  // The unset test must come before the product: -1 with -1 gives 1, but 2 with -1 would give -2,
  // which is no orientation.
  if (face == KyrSubdBooleanUnset || orientation == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(face * orientation);
}

// The face in slot `i` of `faces`; an empty slot raises 0x2000d.
KyrSubdBoundingFace* FaceAt(KyrSubdArrayBoundingFaceP& faces, int i) {
  KyrSubdBoundingFace* face = faces[i];
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  return face;
}

}  // namespace

// Adds the faces to the shell without taking them out of another one, and leaves the skin's own
// list and the orientations stored on the faces as they are. An empty slot met on the way raises
// an error after the faces before it were linked.
void KyrSubdIntersectionSkin::LinkFacesToShell(KyrVqShell* shell, KyrSubdBoolean orientation) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = FaceAt(_SharedFaces, i);
    // A face held with -1 in a skin taken with -1 enters the shell with 1; an unset orientation on
    // either side enters as unset.
    shell->LinkFace(face, Combined(face->GetOriVsShared(), orientation));
  }
}

// Each face leaves the source just before it enters the target. Its orientation in the target
// comes from the skin and the argument, not from the one it had in the source, so a caller must
// pass the orientation of the skin in the target.
void KyrSubdIntersectionSkin::MoveFacesToShell(KyrVqShell* target, KyrVqShell* source,
                                               KyrSubdBoolean orientation) {
  if (!target || !source) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = FaceAt(_SharedFaces, i);
    source->UnlinkFace(face, 1);
    target->LinkFace(face, Combined(face->GetOriVsShared(), orientation));
  }
}

// The shell is left as it is while its faces go: bit 28 of its state word is the platform's
// interface-through-virtual mark, which makes the shell unusable to the model, and an unlink
// from an unusable shell keeps the reference that the link took.
void KyrSubdIntersectionSkin::UnlinkFacesFromShell(KyrVqShell* shell) {
  // The skin's list and the faces' link to the skin are not touched, so the same faces can be
  // linked to a shell again afterwards.
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  // The faces stay in use by the skin: the shell keeps what lies below them active while they
  // leave it, so that their loops and edges keep their engine uses.
  const bool keptActive = shell->IsKeepActiveOnLastRemoveFrom();
  shell->KeepActiveOnLastRemoveFrom(true);
  try {
    for (int i = 0; i < _SharedFaces.GetCount(); ++i)
      shell->UnlinkFace(FaceAt(_SharedFaces, i), 1);
  } catch (...) {
    // An empty slot, among other things, can raise an error in the loop. The former setting is put
    // back, rather than plain false, because the shell may have had it on before this call; the
    // error then goes on to the caller.
    shell->KeepActiveOnLastRemoveFrom(keptActive);
    throw;
  }
  shell->KeepActiveOnLastRemoveFrom(keptActive);
}

// Hands the faces to another skin: each one is added to the target's list, points to the target
// and gets its combined orientation there, while its orientation against its class is reset. The
// target has to be a different skin, since the loop rereads the count of this list while it
// appends to the target's.
void KyrSubdIntersectionSkin::TransferFaces(KyrSubdIntersectionSkin* target,
                                            KyrSubdBoolean orientation, int16_t duplicate) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = FaceAt(_SharedFaces, i);
    // Worked out from the orientation in this skin before the face changes hands, and written once
    // it belongs to the target: -1 moved with -1 becomes 1.
    const KyrSubdBoolean moved = Combined(face->GetOriVsShared(), orientation);
    face->SetOriVsClass(KyrSubdBooleanUnset);
    target->_SharedFaces.Add(face);
    face->SetShared(target);
    face->SetOriVsShared(moved);
  }
  // With a non-zero duplicate this skin keeps its list and remembers the target, although its
  // faces now point to the target as their skin. With zero the list is emptied, so the faces are
  // listed by the target alone of the two.
  if (duplicate != 0)
    SetDuplicate(target);
  else
    _SharedFaces.RemoveAllFrom(0);
}

// The edge curves are not cloned: the same ones are entered in the target's scar and stay in this
// one. An empty scar ends the copy at once, so the additional edges to simplify are not handed on
// either in that case.
void KyrSubdIntersectionSkin::CopyScarTo(KyrSubdIntersectionSkin* target) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError(0x2000d);
  if (_Scar.GetCount() == 0) return;
  if (_AddEdgToSimplify) {
    // The target's list is made when it has none; otherwise the edges are appended to those it
    // already holds.
    if (!target->_AddEdgToSimplify) target->_AddEdgToSimplify = new KyrSubdArrayEdgeCurveP(4);
    for (int i = 0; i < _AddEdgToSimplify->GetCount(); ++i) {
      KyrSubdEdgeCurve* edge = (*_AddEdgToSimplify)[i];
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      target->_AddEdgToSimplify->Add(edge);
      edge->BecomeTwin(KyrSubdBooleanTrue);
    }
  }
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    target->_Scar.Add(edge);
    // The scar link is kept from both ends: the target lists the edge, and the edge is told of the
    // target.
    edge->PutInScarIS(target);
    edge->BecomeTwin(KyrSubdBooleanTrue);
  }
}

// Puts the new face in the old one's slot and answers what setting its orientation answers.
// Keeping the slot matters because _EquivalentFaces is matched to _SharedFaces by index; removing
// and appending would shift the pairs.
KyrSubdBoolean KyrSubdIntersectionSkin::ReplaceFace(KyrSubdBoundingFace* oldFace,
                                                    KyrSubdBoundingFace* newFace,
                                                    KyrSubdBoolean orientation) {
  if (!IsLive(oldFace) || !IsLive(newFace)) KyrSubdBlockThrowInternalError(0x2000d);
  // The old face must belong to this skin and the new one to none; otherwise the new face would
  // stay listed in a skin it no longer points to.
  if (oldFace->GetShared() != this || newFace->GetShared()) KyrSubdBlockThrowInternalError(0x2000d);
  const int slot = _SharedFaces.Find(oldFace);
  if (slot < 0) KyrSubdBlockThrowInternalError(0x2000d);
  _SharedFaces[slot] = newFace;
  // Read before the old face is reset below, as the new face's orientation is derived from it: a
  // former 1 with orientation -1 gives -1.
  const KyrSubdBoolean former = oldFace->GetOriVsShared();
  oldFace->SetShared(nullptr);
  newFace->SetShared(this);
  oldFace->SetOriVsShared(KyrSubdBooleanUnset);
  return newFace->SetOriVsShared(Combined(former, orientation));
}

void KyrSubdIntersectionSkin::InvertFacesOrientation() {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = FaceAt(_SharedFaces, i);
    const KyrSubdBoolean orientation = face->GetOriVsShared();
    // An unset orientation stays unset, since negating 2 would give -2, which is not a valid
    // value.
    if (orientation != KyrSubdBooleanUnset)
      face->SetOriVsShared(static_cast<KyrSubdBoolean>(-orientation));
  }
}

// ---- Queries on the composite shells that use the skin -------------------------------------

KyrSubdBoolean KyrSubdIntersectionSkin::IsDoubleShared() {
  // One component shell means the skin is used on one side. Apart from that, exactly two are
  // accepted; none, or three and more, is an error.
  if (_Sharings.GetCount() == 1) return KyrSubdBooleanFalse;
  if (_Sharings.GetCount() != 2 || !_Sharings[0] || !_Sharings[1])
    KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean first = _Sharings[0]->GetOriVsFederator();
  const KyrSubdBoolean second = _Sharings[1]->GetOriVsFederator();
  // The two uses must face opposite ways: 1 and -1 multiply to -1 and pass, while 1 and 1, or -1
  // and -1, give 1 and raise 0x20006.
  if (first == KyrSubdBooleanUnset || second == KyrSubdBooleanUnset || first * second != -1)
    KyrSubdBlockThrowInternalError(0x20006);
  return KyrSubdBooleanTrue;
}

// Sorts the two composite shells that use the skin, and their volumes, by side: the component
// oriented true fills the positive pair, the one oriented false the negative pair. On success all
// four results are set.
void KyrSubdIntersectionSkin::CollectNeighbourhood(KyrSubdCompositeVolume*& positiveVolume,
                                                   KyrSubdCompositeVolume*& negativeVolume,
                                                   KyrSubdCompositeShell*& positiveShell,
                                                   KyrSubdCompositeShell*& negativeShell) {
  if (_Sharings.GetCount() != 2) KyrSubdBlockThrowInternalError(0x2000d);
  // The results are cleared first because the loop reads a shell that is already set as a sign
  // that its side is taken.
  positiveVolume = nullptr;
  negativeVolume = nullptr;
  positiveShell = nullptr;
  negativeShell = nullptr;
  for (int i = 0; i < 2; ++i) {
    KyrSubdComponentShell* component = _Sharings[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean side = component->GetOriVsFederator();
    if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    // References to the caller's variables, so that the assignments below fill the results of the
    // chosen side directly.
    KyrSubdCompositeShell*& shell = side == KyrSubdBooleanTrue ? positiveShell : negativeShell;
    KyrSubdCompositeVolume*& volume = side == KyrSubdBooleanTrue ? positiveVolume : negativeVolume;
    KyrSubdCompositeShell* owner = component->GetOwner();
    // A shell already set here means that both components lie on the same side, which is refused
    // like a missing owner or volume.
    if (shell || !owner || !owner->GetVolume()) KyrSubdBlockThrowInternalError(0x2000d);
    shell = owner;
    volume = owner->GetVolume();
  }
}

// Appends to the volumes without clearing them, so a caller can gather over several skins.
// Components without owner, those of the given shell and those whose owner has no volume are
// passed over in silence.
void KyrSubdIntersectionSkin::CollectOtherVolumes(KyrSubdCompositeShell* shell,
                                                  KyrListPtrOf<KyrSubdCompositeVolume>& volumes) {
  for (int i = 0; i < _Sharings.GetCount(); ++i) {
    KyrSubdComponentShell* component = _Sharings[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdCompositeShell* owner = component->GetOwner();
    if (!owner || owner == shell || !owner->GetVolume()) continue;
    // Locate answers 0 for an absent element, as positions in this list start at 1. The test keeps
    // a volume reached through two shells from being entered twice.
    if (volumes.Locate(owner->GetVolume()) == 0) volumes.Append(owner->GetVolume());
  }
}

KyrSubdBoolean KyrSubdIntersectionSkin::IsSharedByShell(KyrVqShell* shell) {
  for (int i = 0; i < _Sharings.GetCount(); ++i) {
    KyrSubdComponentShell* component = _Sharings[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    if (component->GetOwner() && component->GetOwner()->GetShell() == shell)
      return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Follows each component to its composite shell, that one's shell and the shell's federator. A
// missing link moves on to the next component, and one federator that is a volume is enough for 1.
unsigned char KyrSubdIntersectionSkin::IsInVolume() {
  for (int i = 0; i < _Sharings.GetCount(); ++i) {
    KyrSubdComponentShell* component = _Sharings[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdCompositeShell* owner = component->GetOwner();
    KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
    KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
    if (federator && federator->IsVolume() == KyrSubdBooleanTrue) return 1;
  }
  return 0;
}

// The answer comes from the first component alone; the others are not consulted. A skin without
// components, or whose first component leads to no shell, answers false.
KyrSubdBoolean KyrSubdIntersectionSkin::IsOnFullShell() {
  if (_Sharings.GetCount() == 0) return KyrSubdBooleanFalse;
  KyrSubdComponentShell* component = _Sharings[0];
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCompositeShell* owner = component->GetOwner();
  KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
  return shell && shell->GetLocation() == 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// The skin is closed in the shell when each edge of its faces either has an adjacent edge in that
// shell or belongs to the scar. The finding is then checked against _HasFreeEdges, and a
// contradiction raises an error; an unset mark contradicts neither result.
int KyrSubdIntersectionSkin::IsClosedInShell(KyrSubdCompositeShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* bound = shell->GetShell();
  bool open = false;
  for (int i = 0; i < _SharedFaces.GetCount() && !open; ++i) {
    KyrSubdSkinLoopWalk::EachEdge(_SharedFaces[i], true, [&](KyrSubdBoundingEdge* edge) {
      // The walk over a face goes on after an open edge is found, so the flag makes the remaining
      // calls return at once; the outer loop stops at the next face.
      if (open || edge->GetAdjacentEdge(bound, 1)) return;
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      // An edge that is no edge curve cannot be in the scar, so without a neighbour it counts as
      // open.
      if (curve && _Scar.Find(curve) >= 0) return;
      // An open skin contradicts only a mark that says it has no free edge.
      if (_HasFreeEdges == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x2000d);
      open = true;
    });
  }
  if (open) return 0;
  // Every edge without neighbour is a scar edge: the free-edge mark must say so.
  if (_HasFreeEdges == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
  return 1;
}

// A scar edge whose model edge or face was cloned is replaced, at its place in the scar, by the
// edge curve of the cloned edge on the cloned face, on the same side.
void KyrSubdIntersectionSkin::TransferScarToClones(KyrCloneManager* clones) {
  if (!clones) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = edge->GetVqEdge();
    KyrSubdBoundingFace* face = edge->RetrieveFace();
    KyrVqCell* modelFace = face ? face->GetClass() : nullptr;
    if (!model || !modelFace) KyrSubdBlockThrowInternalError(0x2000d);
    KyrOrxObject* edgeImage = clones->ReadImage(model);
    KyrOrxObject* faceImage = clones->ReadImage(modelFace);
    // A missing image of the face is an error, whereas a missing image of the edge leaves the scar
    // edge in place.
    if (!faceImage) KyrSubdBlockThrowInternalError(0x2000d);
    // The edge stays when both images are the originals. If the face alone was cloned, the edge
    // image equals the model edge but the face image differs, and the replacement goes ahead.
    if (!edgeImage || (edgeImage == model && faceImage == modelFace)) continue;
    KyrVqTopology* edgeTopology = edgeImage->CastToKyrVqTopology();
    KyrVqTopology* faceTopology = faceImage->CastToKyrVqTopology();
    KyrVqEdge* clonedEdge = edgeTopology ? edgeTopology->CastToEdge() : nullptr;
    KyrVqFace* clonedFace = faceTopology ? faceTopology->CastToFace() : nullptr;
    if (!clonedEdge || !clonedFace) KyrSubdBlockThrowInternalError(0x2000d);
    // The counterpart is looked up by the public cell of the cloned face and the side of the
    // original edge, since the cloned edge can carry several engine edges, one for each use.
    KyrSubdBoundingEdge* found = clonedEdge->GetSubdEdge(
        static_cast<KyrFace*>(clonedFace->GetInterface()), edge->GetSubdSide(nullptr, 0));
    KyrSubdEdgeCurve* clone = found ? found->CastToEdgeCurve() : nullptr;
    if (!IsLive(clone)) KyrSubdBlockThrowInternalError(0x2000d);
    // The former edge lets go of the skin before its successor takes over. Slot i is overwritten
    // rather than removed and appended, so the order of the scar holds.
    edge->TakeOffScarIS(this);
    edge->SetShared(nullptr);
    clone->BecomeTwin(KyrSubdBooleanTrue);
    _Scar[i] = clone;
    clone->PutInScarIS(this);
  }
}

// ---- Edge tables, journal, simplification ------------------------------------------------

void KyrSubdIntersectionSkin::MapEdgesToSkin(HashTableAssocList& edges,
                                             HashTableAssocList& classes) {
  // The first table is keyed by engine edge, the second by model edge, so engine edges of
  // different skins that lie on one model edge meet under a single key in the second. An edge
  // without model edge is signalled and the walk goes on.
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdSkinLoopWalk::EachEdge(FaceAt(_SharedFaces, i), false, [&](KyrSubdBoundingEdge* edge) {
      edges.AddAssoc(edge, this);
      if (KyrVqEdge* model = edge->GetVqEdge())
        classes.AddAssoc(model, this);
      else
        KyrOrxnull();
    });
  }
}

void KyrSubdIntersectionSkin::ReportDeletedBoundaryEdges() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Nothing is collected without a journal in mode 1, so the checks below do not run in that case
  // either.
  if (!parameters || !parameters->_Journal || parameters->_JournalMode != 1) return;
  KyrSubdArrayEdgeP edges(2);
  CollectBoundaryEdgeCurves(edges);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    // The edges must still be live and attached to their model edge, so the report has to be made
    // before they are deleted.
    if (!IsLive(edge) || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrListPtrKyrIOrxObject olds;
    KyrListPtrKyrIOrxObject news;
    olds.Append(edge->GetVqEdge()->GetInterface());
    // The list of new objects stays empty: the entry names the edge's public cell as the old
    // object and gives it no successor.
    parameters->_Journal->Report(26, olds, news);
  }
}

namespace {

// Whether `edge` goes to the simplification with `skins`: its own mark, then its model edge's.
bool IsEdgeToSimplify(KyrSubdEdgeCurve* edge, KyrSubdArrayIntersectionSkinP* skins) {
  const KyrSubdBoolean own = edge->IsToSimplify();
  // The mark must have been decided by now; an unset one raises an error instead of counting as
  // no.
  if (own != KyrSubdBooleanTrue && own != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  if (own == KyrSubdBooleanFalse) return false;
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model || !skins) KyrSubdBlockThrowInternalError(0x2000d);
  // The model edge's test takes general occurrences, so the skins are copied into an array of that
  // type; the array is passed to that test alone.
  KyrSubdArrayOccurenceP asOccurrences;
  for (int i = 0; i < skins->GetCount(); ++i) asOccurrences.Add((*skins)[i]);
  return model->IsToSimplify(&asOccurrences) == KyrSubdBooleanTrue;
}

}  // namespace

// Adds the public cells of the edges to simplify to the table, from the scar and then from the
// additional list. The table is not cleared, so the cells of several skins can be gathered in it.
void KyrSubdIntersectionSkin::CollectCellsToSimplify(KyrSubdArrayIntersectionSkinP* skins,
                                                     KyrCellHashTable* cells) {
  if (!skins || !cells) KyrSubdBlockThrowInternalError(0x2000d);
  // A skin marked false contributes nothing, its additional edges included; an unset mark is an
  // error.
  if (_ToSimplify == KyrSubdBooleanFalse) return;
  if (_ToSimplify != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (IsEdgeToSimplify(edge, skins)) cells->Insert(edge->GetClassItf());
  }
  if (!_AddEdgToSimplify) return;
  // From this level on the additional edges are taken without a test. Below it they must pass the
  // same two marks as the scar edges.
  const bool untested = KyrSubdEdgeSessionLevel("Boolean_AllowMultiFaceBoundarySkins") >=
                        KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins;
  for (int i = 0; i < _AddEdgToSimplify->GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = (*_AddEdgToSimplify)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (!edge->GetVqEdge()) KyrSubdBlockThrowInternalError(0x2000d);
    if (untested || IsEdgeToSimplify(edge, skins)) cells->Insert(edge->GetClassItf());
  }
}
