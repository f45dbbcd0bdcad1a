// Face substitution of the fast run: the reusable old result faces go into the subdivision
// shells of the new operands in place of the operand faces they came from; the edges where
// faces of both operands now meet are marked as scars, the new edges are journaled and the fast
// journal is copied into the operator's journal.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFace.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShell.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVq_FREEZE.h"
#include "TopoDebugTools.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Calls `visit` with each live bounding edge of each loop of the live face surface of `face`.
template <typename Visit>
void ForEachBorderEdge(KyrVqFace* face, Visit&& visit) {
  KyrSubdFaceSurface* subdFace = face ? face->GetSubdFace() : nullptr;
  if (!KyrSubdOccurence::IsLive(subdFace) || !subdFace->CastToFaceSurface()) InternalError();
  KyrVqLocatedDomains* domains = subdFace->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* start = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = start; edge;) {
      if (!KyrSubdOccurence::IsLive(edge)) InternalError();
      KyrVqEdge* vqEdge = edge->GetVqEdge();
      if (!vqEdge) InternalError();
      visit(vqEdge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == start) break;
    }
  }
}

// A list that keeps its first `N` elements inline and moves to the heap past them: the
// per-edge lists of the scar test hold a few entries each and are made for every edge of the
// substituted faces.
template <class T, int N = 8>
class SmallList {
 public:
  void push_back(const T& value) {
    if (size_ < N) {
      inline_[size_++] = value;
      return;
    }
    if (size_ == N) heap_.assign(inline_.begin(), inline_.end());
    heap_.push_back(value);
    ++size_;
  }
  size_t size() const { return static_cast<size_t>(size_); }
  T* begin() { return size_ <= N ? inline_.data() : heap_.data(); }
  T* end() { return begin() + size_; }
  bool contains(const T& value) { return std::find(begin(), end(), value) != end(); }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;
  int size_ = 0;
};

KyrShell* PublicShell(KyrVqShell* shell) {
  return shell ? dynamic_cast<KyrShell*>(shell->GetInterface()) : nullptr;
}

}  // namespace

void KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext(
    KyrOrxJournalList* journal) {
  const int level = GetLevelToExecute();
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrJournalWithNoDuplicata* madeEdgeJournal = edgeJournaling_ ? CreateEdgeJournal() : nullptr;

  MakeFaceBorderSubstitutions();

  KyrOrxJournalList* fast = GetFastJournal();
  if (!fast || !navigatorInOldResult_ || !operandOldRun_ || !resultOldRun_) InternalError();
  const int size = 3 * resultOldRun_->Size();
  KyrOrxHashTableWithAssoc linking(size);  // Vq face -> the Vq shell that receives it
  KyrOrxHashTable substituted(size);       // Vq faces

  CreateConfusedVolumesAssociations(GetNbVolumesOfOperandFaces(operandOldRun_));

  // The shell that receives each old result face, and the origin of the face.
  for (int i = 0; i < resultOldRun_->Size(); ++i) {
    auto* key = static_cast<KyrCell*>(resultOldRun_->GetKey(i));
    auto* origins = static_cast<KyrListPtrKyrCell*>(resultOldRun_->GetAssoc(i));
    KyrVqFace* face = key && origins ? KyrOrxTopologyImpl::GetImplementVqFace(key) : nullptr;
    if (!face) continue;
    substituted.Insert(face);
    if (!KyrSubdOccurence::IsLive(face->GetSubdFace())) InternalError();
    KyrListPtrKyrShell shells;
    for (KyrCell* origin : *origins) {
      KyrVqFace* originFace = origin ? KyrOrxTopologyImpl::GetImplementVqFace(origin) : nullptr;
      if (!originFace || !KyrSubdOccurence::IsLive(originFace->GetSubdFace())) InternalError();
      KyrVqShell* shell = RetrieveShellFromBoundingFace(originFace->GetSubdFace());
      if (!shell) continue;
      KyrShell* publicShell = PublicShell(shell);
      if (!publicShell) InternalError();
      shells.Append(publicShell);
      AddShellImpactedBySubstitution(shell);
    }
    int code = 0;
    if (shells.Size() > 0) {
      if (!firstBodyShells_) InternalError();
      int inFirst = 0;
      for (KyrShell* shell : shells)
        if (IsInHTFirstBodyShells(shell)) ++inFirst;
      code = inFirst == shells.Size() ? 1 : inFirst == 0 ? 2 : 3;
    }
    SetOriginBodyForOldResultFace(key, code);
    if (reconstructedToOldResult_ && reconstructedToOldResult_->Locate(key))
      if (KyrFace* linked = GetLinkReconstructedFaceToOldResultFace(static_cast<KyrFace*>(key)))
        SetOriginBodyForOldResultFace(linked, code);
    if (shells.Size() > 1) AddConfusedVolumesAssociations(shells);
    KyrShell* chosen = DecideShellForLinking(shells);
    KyrVqShell* target = chosen ? KyrOrxTopologyImpl::GetImplementVqShell(chosen) : nullptr;
    if (!target) InternalError();
    linking.Insert(face, target);
  }

  // The operand faces replaced by an old result face leave their shells.
  for (int i = 0; i < operandOldRun_->Size(); ++i) {
    auto* key = static_cast<KyrCell*>(operandOldRun_->GetKey(i));
    auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->GetAssoc(i));
    KyrVqFace* face = key && images ? KyrOrxTopologyImpl::GetImplementVqFace(key) : nullptr;
    if (!face) continue;
    bool hasFaceImage = false;
    for (KyrCell* image : *images) {
      if (!image) InternalError();
      if (KyrOrxTopologyImpl::GetImplementVqFace(image)) {
        hasFaceImage = true;
        break;
      }
    }
    if (!hasFaceImage) continue;
    if (!KyrSubdOccurence::IsLive(face->GetSubdFace())) InternalError();
    KyrVqShell* shell = RetrieveShellFromBoundingFace(face->GetSubdFace());
    if (!shell || KyrVq_FREEZE::IsRefused(shell)) {
      if (resultOldRun_->Size() > 0) InternalError();
      continue;
    }
    shell->RemoveCellImpl(face, 0);
  }

  // The old result faces join their shells with their orientation of the old result.
  for (int i = 0; i < resultOldRun_->Size(); ++i) {
    auto* key = static_cast<KyrCell*>(resultOldRun_->GetKey(i));
    KyrVqFace* face = key && resultOldRun_->GetAssoc(i)
                          ? KyrOrxTopologyImpl::GetImplementVqFace(key)
                          : nullptr;
    if (!face) continue;
    auto* shell = static_cast<KyrVqShell*>(linking.LocateAssoc(face));
    if (!shell || KyrVq_FREEZE::IsRefused(shell)) InternalError();
    const short orientation = GetOrientationInOldResult(face);
    if (orientation == 2) InternalError();
    const short kept =
        DecideOrientationForLinking(PublicShell(shell), static_cast<KyrFace*>(key), orientation);
    shell->AddCellImpl(face, kept);
  }
  linking.RemoveAll();
  if (level >= KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar) CleanGarbageCollector();

  // The edges of the substituted faces, and the scars among them.
  KyrAdaptiveHashTable edges(2 * substituted.Size() + 4);
  KyrOrxPointerMap<int> operandShells(2 * substituted.Size() + 4);
  for (int i = 0; i < substituted.Size(); ++i)
    ForEachBorderEdge(static_cast<KyrVqFace*>(substituted.Get(i)),
                      [&](KyrVqEdge* edge) { edges.Insert(edge); });
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(edges.Get(i));
    if (level < KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar ? IsScarByOrigins(edge)
                                                                 : IsScarByOperandShells(edge, operandShells))
      edge->SetIsScar(1);
  }

  if (journal && traces) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext:   Operator "
           "journal before insertion of fast journal"
        << "\n";
    TopoDebugTools::DuplicateTassAndDumpJournal(journal, out);
    out << "KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext:   FastJournal "
           "with only faces"
        << "\n";
    TopoDebugTools::DuplicateTassAndDumpJournal(fast, out);
  }
  if (journal) {
    KyrOrxHashTableWithAssoc* followed = subResultsWithContainer_;
    if (madeEdgeJournal && edgeJournal_ == madeEdgeJournal && followed) {
      for (int i = 0; i < substituted.Size(); ++i)
        ForEachBorderEdge(static_cast<KyrVqFace*>(substituted.Get(i)), [&](KyrVqEdge* edge) {
          auto* cell = dynamic_cast<KyrCell*>(edge->GetInterface());
          auto* from = cell ? static_cast<KyrListPtrKyrCell*>(followed->LocateAssoc(cell)) : nullptr;
          if (from && from->Size() > 0) edgeJournal_->Report(from, cell);
        });
    }
    InsertEdgeJournalInJournal(fast);
    journal->InsertJournal(fast->Duplicate());
    SetStatus(KyrFastRunPossible);
    if (traces) {
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      out << "KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext:   Operator "
             "journal after insertion of fast journal"
          << "\n";
      TopoDebugTools::DuplicateTassAndDumpJournal(journal, out);
    }
  }
  substituted.RemoveAll();
  CleanGarbageCollector();
}

bool KyrSubdContextForFastRunExt::IsScarByOrigins(KyrVqEdge* edge) {
  KyrListPtrKyrVqCell faces;
  navigatorInOldResult_->CollectFaces(edge, faces);
  KyrListPtrOf<KyrVqFace> reconstructed;
  if (edgeToReconstructed_) GetLinkEdgeToReconstructedFace(edge, reconstructed);
  bool first = false;
  bool second = false;
  bool both = false;
  auto read = [&](KyrVqCell* face) {
    auto* cell = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
    if (!cell || !originBodyForOldResultFaces_) InternalError();
    const int code = GetOriginBodyForOldResultFace(cell);
    if (code < 1 || code > 3) InternalError();
    first = first || code == 1;
    second = second || code == 2;
    both = both || code == 3;
  };
  for (KyrVqCell* face : faces) read(face);
  for (KyrVqFace* face : reconstructed) read(face);
  return both || (first && second);
}

bool KyrSubdContextForFastRunExt::IsScarByOperandShells(KyrVqEdge* edge,
                                                        KyrOrxPointerMap<int>& operandShells) {
  if (!firstBodyShells_ || !secondBodyShells_) InternalError();
  // The same few shells stand on the sides of the faces of many edges: whether each is an
  // operand shell is looked up once for all the edges of one substitution (1 or 0 in
  // `operandShells`; the operand tables do not change while the scars are marked).
  auto inOperand = [&](KyrVqShell* shell) {
    if (const int* known = operandShells.Find(shell)) return *known == 1;
    KyrShell* publicShell = PublicShell(shell);
    const bool in =
        publicShell && (IsInHTFirstBodyShells(publicShell) || IsInHTSecondBodyShells(publicShell));
    operandShells.Set(shell, in ? 1 : 0);
    return in;
  };
  KyrSubdArrayOccurenceP occurrences;
  edge->GetOccurences(occurrences);
  // An edge has a handful of occurrences, so the lists below stay small and are kept on the
  // stack. The faces are kept as implementations: their public faces are asked only when the
  // last test needs them.
  SmallList<KyrSubdOccurence*> onOperands;
  SmallList<KyrVqFace*> faces;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) InternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    KyrVqEdgeDomain* domain = curve ? curve->RetrieveEdgeDomain() : nullptr;
    if (!domain || domain->IsLoop() != KyrSubdBooleanTrue) continue;
    KyrSubdBoundingFace* face = domain->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) continue;
    KyrVqFace* vqFace = face->GetVqFace();
    if (!vqFace) continue;
    if (!face->CastToFaceSurface()) InternalError();
    for (KyrVqShell* shell : {face->GetLeftShell(), face->GetRightShell()}) {
      if (!shell || !inOperand(shell)) continue;
      onOperands.push_back(occurrence);
      if (!faces.contains(vqFace)) faces.push_back(vqFace);
    }
  }
  if (onOperands.size() < 2) return false;
  // Each entry counts once more for each operand side shell of its face.
  SmallList<std::pair<KyrVqShell*, int>> counts;
  for (KyrSubdOccurence* occurrence : onOperands) {
    KyrSubdBoundingFace* face = occurrence->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face) || !face->CastToFaceSurface()) InternalError();
    for (KyrVqShell* shell : {face->GetLeftShell(), face->GetRightShell()}) {
      if (!shell || !inOperand(shell)) continue;
      bool counted = false;
      for (auto& [met, count] : counts)
        if (met == shell) {
          ++count;
          counted = true;
          break;
        }
      if (!counted) counts.push_back({shell, 1});
    }
  }
  int odd = 0;
  for (const auto& [shell, count] : counts)
    if (count % 2 == 1) ++odd;
  if (odd >= 2) return true;
  // Otherwise a scar when the faces lie in more than one shell of the old result.
  KyrVqShell* oneShell = nullptr;
  bool several = false;
  for (KyrVqFace* implementation : faces) {
    auto* face = dynamic_cast<KyrFace*>(implementation->GetInterface());
    if (!face) continue;
    KyrFace* old = reconstructedToOldResult_ ? GetLinkReconstructedFaceToOldResultFace(face) : nullptr;
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(old ? old : face);
    if (!vqFace) InternalError();
    KyrVqShell* firstShell = nullptr;
    KyrVqShell* secondShell = nullptr;
    navigatorInOldResult_->GetShells(vqFace, firstShell, secondShell);
    for (KyrVqShell* shell : {firstShell, secondShell}) {
      if (!shell) continue;
      if (!oneShell)
        oneShell = shell;
      else if (shell != oneShell)
        several = true;
    }
  }
  return several;
}
