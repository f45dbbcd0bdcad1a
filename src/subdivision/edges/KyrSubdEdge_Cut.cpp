// The cut of an edge class: the model edge that an engine edge stands for is replaced by one new
// model edge per piece, and every engine occurrence of it is cut at the same vertices and bound
// to the new model edges. Occurrences are sorted first into pairs of bounding edges adjacent
// across a shell (cut together, so that their pieces stay adjacent) and single occurrences.

#include <utility>
#include <vector>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeFailure.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVoBContactCheck.h"
#include "KyrVoBContactRecording.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

constexpr unsigned kDisconnectFailure = 0x20004;
constexpr unsigned kBadTriState = 0x20006;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr int kCompatibleOperation = 11;
constexpr int kSubdivisionItem = 24;

constexpr const char* kCompatibleJournalName = "Orx_Versionning_Compatible_Journal";
constexpr const char* kNonManifoldName = "Orx_Versionning_Compatible_NonManifoldCase";

[[noreturn]] void ThrowDisconnectFailure() {
  throw *KyrSubdDisconnectIntError(kDisconnectFailure).Setup(__FILE__, __LINE__);
}

KyrSubdEdgeSwitch gNoDuplicateForBinomials("Compatible_NoDuplicateForBinomials");

KyrSubdEdgeSwitch gRemoveMonomial("Compatible_RemoveMonomial");

// The orientation product of two tri-states: 2 as soon as either is not 1 or -1.
KyrSubdBoolean Product(KyrSubdBoolean a, KyrSubdBoolean b) {
  const bool known = (a == 1 || a == -1) && (b == 1 || b == -1);
  return known ? static_cast<KyrSubdBoolean>(a * b) : KyrSubdBooleanUnset;
}

// Whether `other` is a member of the report ring of `vertex` (a ring that does not close within
// a bounded walk answers false).
bool InReportRingOf(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* other) {
  constexpr int kLongestRing = 1024;
  KyrSubdIntersectionVertex* member = vertex->GetReport();
  for (int step = 0; member && member != vertex && step < kLongestRing; ++step) {
    if (member == other) return true;
    member = member->GetReport();
  }
  return false;
}

// Whether `vertex` holds nothing of its own that a cut through another vertex would lose: no
// twin and no confusion limit.
bool OnlyReadsACut(KyrSubdIntersectionVertex* vertex) {
  return !vertex->GetTwin() && vertex->CountConfusionLimits() == 0;
}

// Two cutting vertices of `edge` that stand for one model vertex and share one report ring are
// one cut read twice: kept apart while their model vertices were two, they were joined since.
// One of them that holds nothing of its own leaves the ring and goes, so that the edge is cut
// there once, as its other occurrences are.
void DropCutsReadTwice(KyrSubdEdge* edge) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
    const int count = contents ? contents->GetCount() : 0;
    for (int i = 0; i < count && !dropped; ++i) {
      KyrSubdOccurence* first = (*contents)[i];
      KyrSubdIntersectionVertex* a = first ? first->CastToIntersectionVertex() : nullptr;
      if (!a || !a->GetClass()) continue;
      for (int j = i + 1; j < count && !dropped; ++j) {
        KyrSubdOccurence* second = (*contents)[j];
        KyrSubdIntersectionVertex* b = second ? second->CastToIntersectionVertex() : nullptr;
        if (!b || b->GetClass() != a->GetClass() || !InReportRingOf(a, b)) continue;
        KyrSubdIntersectionVertex* gone = OnlyReadsACut(b) ? b : OnlyReadsACut(a) ? a : nullptr;
        if (!gone) continue;
        gone->LeaveReportRing();
        gone->Isolate();
        KyrSubdOccurence* collected = gone;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
        dropped = true;
      }
    }
  }
}

// Writes the trace of a failed cut: the count of cutting vertices against the count of pieces.
void TraceDisconnectKO(KyrSubdEdge* edge, int count, int pieces) {
  static const char kRule[] = "==========================================================";
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << kRule << "\n"
      << "==== Disconnect KO Edge ";
  if (KyrVqEdge* cls = edge->GetVqEdge()) out << "[" << cls->GetTag() << "]\n";
  out << "Nb IV in this : " << count << " Nb intervales : " << pieces << "\n" << kRule << "\n";
}

// The pieces made for one single occurrence of the class.
struct MonomialPieces {
  KyrSubdEdge* occurrence;
  KyrSubdArrayOccurenceP* pieces;
};

KyrSubdArrayOccurenceP* PiecesOf(std::vector<MonomialPieces>& monomials, KyrSubdEdge* edge) {
  for (MonomialPieces& entry : monomials)
    if (entry.occurrence == edge) return entry.pieces;
  return nullptr;
}

// The piece of `pieces` that stands, for relative orientation `relative`, at index `i` of the
// other row: i itself for 1, the mirrored index for -1.
KyrSubdOccurence* Facing(KyrSubdArrayOccurenceP& pieces, int i, KyrSubdBoolean relative) {
  const int k = relative == KyrSubdBooleanFalse ? pieces.GetCount() - 1 - i : i;
  if (k < 0 || k >= pieces.GetCount()) KyrSubdBlockThrowInternalError();
  return pieces[k];
}

}  // namespace

// ---- DisconnectClass --------------------------------------------------------------------------

// Cuts the class after the class report the session may ask for; the sharpness data of the old
// model edge goes to the new ones here below the level from which CutClass passes it itself.
KyrSubdStatus KyrSubdEdge::DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) {
  if (!GetVqEdge()) ThrowDisconnectFailure();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const int level = KyrSubdEdgeSessionLevel(kCompatibleJournalName);
  if (parameters && parameters->_ClassReportMode == KyrSubdBooleanTrue)
    ClassReport(parameters->_CurrentShell, static_cast<short>(level));
  KyrCell* itf = GetClassItf();
  KyrVqEdge* cls = GetVqEdge();
  const KyrSubdStatus status = CutClass(cutKind, pieces);
  if (status == KyrSubdStatusReplaced && itf && pieces && parameters &&
      parameters->_VoBContactCheck && parameters->_VoBContactCheck->IsContactCheckActive())
    ReplaceCutContactEdge(parameters->_VoBContactCheck, itf, pieces);
  if (level < KyrOrxVersionLevel_TranferSharpnessData_Clever && GetVqEdge() && pieces) {
    cls = GetVqEdge();
    for (int i = 0; i < pieces->GetCount(); ++i) {
      KyrSubdOccurence* piece = (*pieces)[i];
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrVqEdge* pieceClass = piece->GetClass() ? piece->GetClass()->CastToEdge() : nullptr;
      if (!pieceClass) continue;
      cls->DuplicateSharpnessData(pieceClass, 1);
      cls->DuplicateSharpnessDataForBoundingVertices(pieceClass);
    }
  }
  return status;
}

KyrSubdStatus KyrSubdEdge::_DisconnectClass(KyrSubdArrayOccurenceP* pieces) {
  if (!pieces) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean touched = IsTouched();
  if (touched == KyrSubdBooleanFalse) {
    pieces->Add(this);
    return KyrSubdStatusKept;
  }
  if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kBadTriState);
  if (IsModifiable() != touched) KyrSubdBlockThrowInternalError();
  KyrVqEdge* cls = GetVqEdge();
  if (!cls) KyrSubdBlockThrowInternalError();
  return cls->Disconnect(this, pieces);
}

// ---- CutClass ---------------------------------------------------------------------------------

KyrSubdStatus KyrSubdEdge::CutClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) {
  if (!pieces) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_ContainerBody || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(kCompatibleJournalName);
  DropCutsReadTwice(this);
  const int n = GetLowerDimContentsCount();
  KyrVqEdge* cls = GetVqEdge();
  // A confused piece may merge the class into another model edge while the occurrences are cut;
  // the class stays alive to the end of the cut, which still reads and updates it.
  struct ClassHold {
    KyrVqEdge* edge;
    ~ClassHold() {
      if (edge) edge->Release();
    }
  } classHold{cls};
  if (cls) cls->AddRef();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdStatus shared = KyrSubdStatusUnset;

  KyrSubdArrayVqEdgeP newEdges;
  KyrSubdArrayBoundingEdgeP binomials;
  KyrSubdArrayEdgeP inShell;
  KyrSubdArrayEdgeP offShell;
  KyrSubdArrayEdgeP walls;
  KyrSubdIsolateGarbage holder;
  std::vector<MonomialPieces> monomials;
  auto releaseLists = [&monomials] {
    for (MonomialPieces& entry : monomials) delete entry.pieces;
    monomials.clear();
  };

  try {
    // New model edges on the class curve.
    if (n > 0) {
      if (!cls) KyrSubdBlockThrowInternalError();
      short orientation = 2;
      KyrEdgeCurve* curve = cls->GetCurve(&orientation);
      if (!curve) KyrSubdBlockThrowInternalError();
      for (int i = 0; i <= n; ++i) {
        KyrVqEdge* edge = parameters->_ContainerBody->CreateEdgeInContainer();
        if (!edge) KyrSubdBlockThrowInternalError();
        newEdges.Add(edge);
        edge->SetGeometry(curve, orientation);
        edge->VqSetJunctionStatus(cls->GetJunctionStatus());
      }
    }

    // Journal.
    KyrOrxJournalList* journal = parameters->_Journal;
    if (journal && parameters->_JournalMode == 1 && n > 0) {
      const bool compatible = level < KyrOrxVersionLevel_BooleanFace_ThroughCompatible &&
                              level >= KyrOrxVersionLevel_Compatible_Journal &&
                              parameters->_OperationType == kCompatibleOperation;
      KyrListPtrKyrIOrxObject source;
      source.Append(cls->GetInterface());
      if (compatible) {
        for (int i = 0; i < newEdges.GetCount(); ++i)
          journal->ReportCreation(source, newEdges[i]->GetInterface());
        journal->ReportDeletion(source);
      } else {
        KyrListPtrKyrIOrxObject made;
        for (int i = 0; i < newEdges.GetCount(); ++i) made.Append(newEdges[i]->GetInterface());
        journal->Report(kSubdivisionItem, source, made);
      }
    }

    // Sorting of the occurrences of the class.
    const KyrSubdBoolean check = (parameters->_ClassReportMode == KyrSubdBooleanTrue ||
                                  parameters->_UnequalCuttingCounts == KyrSubdBooleanFalse)
                                     ? KyrSubdBooleanTrue
                                     : KyrSubdBooleanFalse;
    if (!cls) KyrSubdBlockThrowInternalError();
    cls->RetrieveBinomialAndMonomialEdges(
        &binomials, &inShell, &offShell, parameters->_CurrentShell,
        CastToBoundingEdge() ? ReturnWire() : nullptr, check, this);

    // Binomial pairs.
    KyrSubdArrayOccurenceP piecesA;
    KyrSubdArrayOccurenceP piecesB;
    for (int k = 0; k + 1 < binomials.GetCount(); k += 2) {
      KyrSubdBoundingEdge* a = binomials[k];
      KyrSubdBoundingEdge* b = binomials[k + 1];
      if (!IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
      const KyrSubdBoolean relative = Product(a->GetOriVsClass(), b->GetOriVsClass());
      const KyrSubdBoolean wallA = a->IsWallLimit();
      const KyrSubdBoolean wallB = b->IsWallLimit();
      bool cutA = true;
      if (wallA == KyrSubdBooleanTrue)
        walls.Add(a);
      else
        cutA = walls.Find(a) < 0;
      bool cutB = true;
      if (wallB == KyrSubdBooleanTrue)
        walls.Add(b);
      else
        cutB = walls.Find(b) < 0;
      if (cutA && cutB && b->GetLowerDimContentsCount() > n) {
        int before;
        do {
          before = b->GetLowerDimContentsCount();
          b->RemoveCuttingRedondancy();
        } while (b->GetLowerDimContentsCount() > n && b->GetLowerDimContentsCount() != before);
        // A cut read twice on this occurrence alone (two of its cutting vertices stand for one
        // model vertex in one report ring) goes as it goes on the reference occurrence.
        if (b->GetLowerDimContentsCount() > n) DropCutsReadTwice(b);
      }
      if (cutA && cutB && b->GetLowerDimContentsCount() != n) {
        TraceDisconnectKO(this, n, b->GetLowerDimContentsCount());
        ThrowDisconnectFailure();
      }
      KyrSubdStatus last = KyrSubdStatusUnset;
      auto cutOne = [&](KyrSubdBoundingEdge* edge, KyrSubdArrayOccurenceP& into) {
        last = edge->CutOccurence(this, n, &newEdges, shared, &into);
        if (edge == this) {
          status = last;
          pieces->Concat(into);
        } else if (last == KyrSubdStatusReplaced) {
          holder.GetOccurences().Add(edge);
        }
      };
      if (cutA) cutOne(a, piecesA);
      if (cutB) cutOne(b, piecesB);
      if (cutA && cutB) {
        KyrSubdOccurence* pb = nullptr;
        for (int i = 0; i < piecesA.GetCount(); ++i) {
          KyrSubdOccurence* pa = piecesA[i];
          if (!pa) KyrSubdBlockThrowInternalError();
          if (relative == KyrSubdBooleanTrue || relative == KyrSubdBooleanFalse)
            pb = Facing(piecesB, i, relative);
          // Facing pieces of a replaced pair stay adjacent across the shell they share.
          if (last == KyrSubdStatusReplaced) {
            KyrSubdBoundingEdge* boundingA = pa->CastToBoundingEdge();
            KyrSubdBoundingEdge* boundingB = pb ? pb->CastToBoundingEdge() : nullptr;
            if (!boundingA || !boundingB) KyrSubdBlockThrowInternalError();
            KyrVqShell* common = boundingA->RetrieveCommonShell(boundingB);
            if (!common) KyrSubdBlockThrowInternalError();
            KyrSubdEdgeCheckAdjacency(pa->CastToEdgeCurve(), pb->CastToEdgeCurve(), common);
          }
          // Twins stay twins piece by piece; the facing piece gets twin data when it has none.
          KyrSubdEdgeCurve* curveA = pa->CastToEdgeCurve();
          if (wallA == KyrSubdBooleanFalse && wallB == KyrSubdBooleanFalse && curveA &&
              curveA->GetTwinData()) {
            KyrSubdEdgeCurve* curveB = pb ? pb->CastToEdgeCurve() : nullptr;
            if (!curveB) KyrSubdBlockThrowInternalError();
            curveB->BecomeTwin(1);
            curveA->LinkTwin(curveB);
          }
        }
      }
      piecesA.RemoveAllFrom(0);
      piecesB.RemoveAllFrom(0);
    }

    // Single occurrences: the off-shell ones first when they are cut too.
    KyrSubdArrayEdgeP singles;
    if (cutKind == KyrSubdBooleanFalse) singles.Concat(offShell);
    singles.Concat(inShell);
    // Linking an end vertex into a new edge of a body in another context may have taken this
    // occurrence off its class's list, and out of every sorted list: it is cut all the same.
    KyrSubdBoundingEdge* self = CastToBoundingEdge();
    if (!IsContainedInClassOccurences() && singles.Find(this) < 0 && offShell.Find(this) < 0 &&
        !(self && binomials.Find(self) >= 0))
      singles.Add(this);
    for (int k = 0; k < singles.GetCount(); ++k) {
      KyrSubdEdge* m = singles[k];
      if (!m) KyrSubdBlockThrowInternalError();
      auto* made = new KyrSubdArrayOccurenceP();
      monomials.push_back({m, made});
      const KyrSubdStatus result = m->CutOccurence(this, n, &newEdges, shared, made);
      if (m == this) {
        status = result;
        pieces->Concat(*made);
      } else if (result == KyrSubdStatusReplaced) {
        holder.GetOccurences().Add(m);
      }
    }

    // Confused and intersection links carried over to the pieces of off-shell occurrences.
    if (level >= KyrOrxVersionLevel_Intersect_CutClosedScar && cutKind == KyrSubdBooleanFalse) {
      for (MonomialPieces& entry : monomials) {
        KyrSubdEdge* m = entry.occurrence;
        KyrSubdArrayOccurenceP& mine = *entry.pieces;
        if (KyrSubdEdge* confused = m->GetConfusedEdge()) {
          if (KyrSubdArrayOccurenceP* theirs = PiecesOf(monomials, confused)) {
            KyrSubdBoolean relative = KyrSubdBooleanTrue;
            if (level >= KyrOrxVersionLevel_Boolean_RelativeOriForCE) {
              const KyrSubdBoolean om = m->GetOriVsClass();
              const KyrSubdBoolean oc = confused->GetOriVsClass();
              if (om != oc) relative = KyrSubdBooleanFalse;
              if (om == 0 || om == 2 || oc == 0 || oc == 2) relative = KyrSubdBooleanTrue;
            }
            for (int i = 0; i < mine.GetCount(); ++i) {
              KyrSubdEdge* piece = mine[i] ? mine[i]->CastToEdge() : nullptr;
              KyrSubdOccurence* other = Facing(*theirs, i, relative);
              if (!piece || !other) KyrSubdBlockThrowInternalError();
              piece->SetConfusedEdge(other->CastToEdge());
            }
          }
        }
        if (m->IsIE() == KyrSubdBooleanTrue) {
          KyrSubdIntersectionEdge* pair = m->GetInter();
          KyrSubdArrayOccurenceP* theirs = pair ? PiecesOf(monomials, pair) : nullptr;
          if (theirs) {
            for (int i = 0; i < mine.GetCount(); ++i) {
              KyrSubdEdge* piece = mine[i] ? mine[i]->CastToEdge() : nullptr;
              KyrSubdOccurence* other = Facing(*theirs, i, KyrSubdBooleanTrue);
              if (!piece || !other || !other->CastToIntersectionEdge())
                KyrSubdBlockThrowInternalError();
              piece->SetInter(other->CastToIntersectionEdge());
            }
          }
        }
      }
    }

    if (level < KyrOrxVersionLevel_TranferSharpnessData_Clever) holder.ReleaseAll();

    // An uncut occurrence of a class the operation touched may need its own class.
    if (status == KyrSubdStatusKept && cls->IsTouched()) DuplicateClassIfNecessary();
    if (status != KyrSubdStatusKept && status != KyrSubdStatusReplaced)
      KyrSubdBlockThrowInternalError();

    for (int i = 0; i < pieces->GetCount(); ++i) {
      KyrSubdOccurence* piece = (*pieces)[i];
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrVqEdge* pieceClass = piece->GetClass() ? piece->GetClass()->CastToEdge() : nullptr;
      KyrSubdEdge* pieceEdge = piece->CastToEdge();
      if (!pieceClass || !pieceEdge) KyrSubdBlockThrowInternalError();
      pieceClass->UpdateRefToVertices(pieceEdge);
    }

    if (GetVqEdge()) {
      KyrVqEdge* own = cls;
      own->SetTouched(false);
      own->SetReportDone(-1);
      if (level >= KyrOrxVersionLevel_TranferSharpnessData_Clever) {
        for (int i = 0; i < pieces->GetCount(); ++i) {
          KyrSubdOccurence* piece = (*pieces)[i];
          KyrVqEdge* pieceClass = piece->GetClass() ? piece->GetClass()->CastToEdge() : nullptr;
          if (!pieceClass) continue;
          own->DuplicateSharpnessData(pieceClass, 1);
          own->DuplicateSharpnessDataForBoundingVertices(pieceClass);
        }
        holder.ReleaseAll();
      }
    }
  } catch (KyrError&) {
    KyrSubdEdgeCleanUpAfterFailure([&] { holder.ReleaseAll(); });
    releaseLists();
    throw;
  }
  releaseLists();
  return status;
}

// ---- Sorting of the occurrences ---------------------------------------------------------------

KyrSubdBoolean KyrSubdEdge::BinomialOrMonomialEdge(KyrSubdArrayBoundingEdgeP* binomials,
                                                   KyrSubdArrayEdgeP* inShell,
                                                   KyrSubdArrayEdgeP* offShell, KyrVqShell* shell,
                                                   KyrVqWire* wire, KyrSubdEdge* reference) {
  if (!binomials || !inShell || !offShell) KyrSubdBlockThrowInternalError();
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  if (shell) RetrieveShells(first, second);
  const int version = KyrSubdEdgeSessionLevel(kNonManifoldName);
  const KyrSubdBoolean result = confusedEdge_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;

  if (!first && !second) {
    if (IsEC() != KyrSubdBooleanTrue)
      offShell->Add(this);
    else if (!wire || ReturnWire() == wire)
      inShell->Add(this);
    return KyrSubdBooleanFalse;
  }
  if (CastToBoundingEdge() && binomials->Find(CastToBoundingEdge()) >= 0) return result;

  KyrVqShell* pairShell = nullptr;
  if (!first || !second || first == second) {
    pairShell = first ? first : second;
  } else if (first != shell && second != shell) {
    if (version < KyrOrxVersionLevel_Compatible_NonManifoldCase) KyrSubdBlockThrowInternalError();
    inShell->Add(this);
    return result;
  } else {
    pairShell = first == shell ? first : second;
  }

  KyrSubdEdge* partner = GetAdjacentEdge(pairShell, 1);
  KyrSubdBoundingEdge* partnerBounding = partner ? partner->CastToBoundingEdge() : nullptr;
  KyrSubdBoundingEdge* self = CastToBoundingEdge();
  if (version >= gNoDuplicateForBinomials.Threshold() && partnerBounding &&
      binomials->Find(partnerBounding) >= 0) {
    inShell->Add(this);
    return result;
  }
  if (!partnerBounding || !self) {
    inShell->Add(this);
    return result;
  }
  if (reference == partner) {
    binomials->Add(partnerBounding);
    binomials->Add(self);
  } else {
    binomials->Add(self);
    binomials->Add(partnerBounding);
  }
  if (version < gRemoveMonomial.Threshold() || version >= gNoDuplicateForBinomials.Threshold())
    inShell->Remove(partner);
  return result;
}

// ---- DuplicateClassIfNecessary ----------------------------------------------------------------

void KyrSubdEdge::DuplicateClassIfNecessary() {
  KyrVqEdge* cls = GetVqEdge();
  // A confusion limit edge has no model edge of its own: its class is its limit's.
  if (KyrSubdConfusionLimitEdge* limitEdge = cls ? nullptr : CastToCLE())
    cls = limitEdge->GetLimit() ? limitEdge->GetLimit()->GetVqEdge() : nullptr;
  if (!cls) KyrSubdBlockThrowInternalError(kBrokenLink);
  if (!cls->IsFrozen() || IsEC() != KyrSubdBooleanTrue || GetLowerDimContentsCount() != 0) return;
  if (KyrSubdArrayOccurenceP* contents = GetIsoDimContents()) {
    for (int i = 0; i < contents->GetCount(); ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (content->GetClass() != cls) return;
    }
  }
  // A face equality manager may keep the class whole (a cell both operands share).
  if (KyrBooleanFaceEqualityManager* manager = KyrBooleanFaceEqualityManager::GetCurrent()) {
    if (!manager->LocateFace(static_cast<KyrCell*>(cls->GetInterface()))) return;
  }
  cls->DuplicateAndGetMerged();
}
