/*
 * Keeps a connector's bar list in step with the start and end links that the bars hold, and walks
 * the graph they form. A first group of methods edits or queries the list of one connector,
 * another finds the connector that stands for a face or loop, and the two spreading methods share
 * one depth-first walker that follows bars to their end connectors. Absorbing another connector
 * rewires its bars to this one and then derives the kind from the new count. Inconsistent links or
 * entries raise the internal error, in several places after part of the state has already changed.
 */
#include "KyrSubdConnector.h"

#include <vector>

#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMarkingPhase.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
bool gConnectorMarking = false;
long gConnectorLive = 0;

// Callers can dereference the answer without a test of their own. The index is not checked here:
// callers keep it below GetCount().
KyrSubdBar* EntryOf(const KyrSubdArrayBarP& bars, int i) {
  KyrSubdBar* bar = bars[i];
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  return bar;
}
}  // namespace

KyrSubdConnector::KyrSubdConnector() : _Bars(10) { ++gConnectorLive; }

KyrSubdConnector::~KyrSubdConnector() {
  _Vertex = nullptr;
  _Face = nullptr;
  _Loop = nullptr;
  delete _FaceConnectors;
  _FaceConnectors = nullptr;
  --gConnectorLive;
}

void KyrSubdConnector::SetCell(KyrVqCell* cell) {
  if (!cell) {
    _Vertex = nullptr;
    return;
  }
  KyrVqVertex* vertex = dynamic_cast<KyrVqVertex*>(cell);
  if (!vertex || cell->GetDimension() != 0 || cell->IsDomain()) {
    // The link is cleared before the raise, so a refused cell never leaves the earlier vertex in
    // place.
    _Vertex = nullptr;
    KyrSubdBlockThrowInternalError();
  }
  _Vertex = vertex;
}

void KyrSubdConnector::Isolate() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = EntryOf(_Bars, i);
    // A used bar keeps its links to this connector, although the Reset below drops it from the
    // list like the others.
    if (bar->_IsUsed != KyrSubdBooleanFalse) continue;
    if (bar->_StartConnector == this) bar->_StartConnector = nullptr;
    if (bar->_EndConnector == this) bar->_EndConnector = nullptr;
  }
  _Bars.Reset();
  if (_Vertex) _Vertex->UnlinkGraphObject(nullptr);
}

namespace {
// Walks the bars leaving each connector in list order, and goes down into the connector that
// `visit` answers for a bar before the next bar of the current connector is looked at, as a
// recursive walk would; the stack holds, for each connector being walked, the index of its next
// bar, so that a long chain does not exhaust the call stack.
template <class Visit>
void WalkDepthFirst(KyrSubdConnector* first, Visit visit) {
  struct Frame {
    KyrSubdConnector* connector;
    int next;
  };
  std::vector<Frame> stack{{first, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    KyrSubdConnector* connector = frame.connector;
    // The count is read again on each pass but a saved index is never adjusted, so `visit` must
    // not take bars out of a list being walked: with `next` at 2, removing an earlier entry would
    // make the walk skip a bar.
    if (frame.next >= connector->_Bars.GetCount()) {
      stack.pop_back();
      continue;
    }
    // The index advances before the visit, so the walk resumes at the following bar once the
    // branch below is finished. `frame` must not be used after the push, which may move the
    // stack's storage.
    KyrSubdBar* bar = EntryOf(connector->_Bars, frame.next++);
    if (KyrSubdConnector* below = visit(connector, bar)) stack.push_back({below, 0});
  }
}
}  // namespace

// The starting connector must already have its position. The value is copied as it is, and a set
// position is also the mark that stops the walk, so spreading the unset value would leave a cycle
// without an end.
void KyrSubdConnector::PropagatePosition(KyrSubdConnectedBarSet* barSet) {
  WalkDepthFirst(this, [barSet](KyrSubdConnector* connector,
                                KyrSubdBar* bar) -> KyrSubdConnector* {
    if (bar->_Position != KyrSubdPositionUnset || bar->_BarSet != barSet) return nullptr;
    const KyrSubdPosition p = connector->_Position;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!end) KyrSubdBlockThrowInternalError();
    bar->_Position = p;
    if (KyrSubdBar* opposite = bar->_Opposite; opposite && opposite->_BarSet == barSet) {
      const KyrSubdPosition q = opposite->_Position;
      // Just the pair In and Out is refused; any other earlier value of the opposite is
      // overwritten with p.
      if ((q == KyrSubdPositionOut && p == KyrSubdPositionIn) ||
          (q == KyrSubdPositionIn && p == KyrSubdPositionOut))
        KyrSubdBlockThrowInternalError(0x20003);
      opposite->_Position = p;
    }
    if (end->_Position != KyrSubdPositionUnset || end->_BarSet != barSet) return nullptr;
    // Set before the walk goes down, so that a cycle leading back to this end finds it positioned
    // and does not enter it again.
    end->_Position = p;
    return end;
  });
}

// Changes the list alone: the kind and the bar's own links are left to the caller, unlike
// DetachBar.
void KyrSubdConnector::RemoveBar(KyrSubdBar* bar) {
  if (_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
}

int KyrSubdConnector::DetachBar(KyrSubdBar* bar) {
  if (_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
  const int left = _Bars.GetCount();
  int kind = 0;
  bool broken = false;
  // The kind before the removal is checked against the count after it. Kind 3 must have one bar
  // left and becomes 2; kind 4 with four bars keeps three and stays 4, with three bars it keeps
  // two and becomes 3.
  switch (_Kind) {
    case 0:
    case 1:
      kind = 0;
      broken = true;
      break;
    case 2:
      kind = 1;
      broken = left != 0;
      break;
    case 3:
      kind = 2;
      broken = left != 1;
      break;
    case 4:
      if (left > 2) {
        kind = 4;
      } else if (left == 2) {
        kind = 3;
      } else {
        kind = 0;
        broken = true;
      }
      break;
    // A kind outside 0 to 4 falls back to 0 without raising.
    default:
      kind = 0;
      break;
  }
  // The new kind is stored and the start link cleared before a mismatch is raised, so a caller
  // that catches the error finds the bar already detached.
  _Kind = kind;
  if (bar && bar->_StartConnector == this) bar->_StartConnector = nullptr;
  if (broken) KyrSubdBlockThrowInternalError();
  return kind;
}

KyrSubdBar* KyrSubdConnector::GetFirstFreeBar() const {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = EntryOf(_Bars, i);
    if (bar->_IsUsed == KyrSubdBooleanFalse) return bar;
  }
  return nullptr;
}

void KyrSubdConnector::SortBars(KyrSubdArrayBarP& exterior, KyrSubdArrayBarP& onBoundary,
                                KyrSubdArrayBarP& other) const {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = EntryOf(_Bars, i);
    if (bar->_IsExterior == KyrSubdBooleanTrue)
      exterior.Add(bar);
    else if (bar->_IsOnBoundary == KyrSubdBooleanTrue)
      onBoundary.Add(bar);
    else
      other.Add(bar);
  }
}

KyrSubdBoolean KyrSubdConnector::CheckOtherBars(KyrSubdBar* bar, KyrSubdBoolean& noOther) const {
  if (!bar || !bar->_Opposite) KyrSubdBlockThrowInternalError();
  noOther = KyrSubdBooleanTrue;
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* listed = EntryOf(_Bars, i);
    if (listed == bar || listed == bar->_Opposite) continue;
    // Set before the flags are tested, so an answer of FALSE always comes with `noOther` FALSE. An
    // answer of TRUE needs `noOther` to tell "no other bar" from "other bars, all free of both
    // flags".
    noOther = KyrSubdBooleanFalse;
    if (listed->_IsExterior == KyrSubdBooleanTrue || listed->_IsOnBoundary == KyrSubdBooleanTrue)
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

// An exact match wins. Otherwise an unfrozen face is answered by the one listed connector whose
// face is unfrozen, and a frozen face gets null.
KyrSubdConnector* KyrSubdConnector::FindFaceConnector(KyrVqFace* face) const {
  if (!face || !_FaceConnectors) KyrSubdBlockThrowInternalError();
  KyrSubdConnector* unfrozen = nullptr;
  for (int i = 0; i < _FaceConnectors->GetCount(); ++i) {
    KyrSubdConnector* connector = (*_FaceConnectors)[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (!connector->_Face) KyrSubdBlockThrowInternalError();
    if (!connector->_Face->IsFrozen()) {
      // Two unfrozen entries would make the fallback ambiguous. The check covers the entries up to
      // the match, since the loop returns there.
      if (unfrozen) KyrSubdBlockThrowInternalError();
      unfrozen = connector;
    }
    if (connector->_Face == face) return connector;
  }
  if (face->IsFrozen()) return nullptr;
  return unfrozen;
}

// Matches the loop by identity, with no fallback of the kind FindFaceConnector has.
KyrSubdConnector* KyrSubdConnector::RetrieveForLoop(KyrVqLoop* loop) const {
  if (!loop || !_FaceConnectors) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceConnectors->GetCount(); ++i) {
    KyrSubdConnector* connector = (*_FaceConnectors)[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (connector->_Loop == loop) return connector;
  }
  return nullptr;
}

void KyrSubdConnector::ConnectWithCandidateClass(KyrSubdConnector* other,
                                                 KyrSoftwareConfiguration* configuration) {
  if (!other) KyrSubdBlockThrowInternalError();
  const int level = configuration
                        ? configuration->GetOrxLevel(
                              "Orx_Versionning_ComputeConnectionWithCandidatClass")
                        : 0;
  // Both vertices are held in locals because the merge still needs the absorbed one after the
  // unlink has cleared it in `other`.
  KyrVqVertex* kept = _Vertex;
  KyrVqVertex* absorbed = other->_Vertex;
  if (!kept || !absorbed || kept == absorbed) KyrSubdBlockThrowInternalError();
  // The absorbed vertex forgets the connector (which clears its vertex), then merges here.
  absorbed->UnlinkGraphObject(other);
  kept->Merge(absorbed, nullptr);
  // Older levels moved the end links without listing the bar at the connector it now ends at.
  const bool listEnds = level >= KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire;
  // Runs from the last entry down because each pass removes entry i, which leaves the lower
  // indices valid.
  for (int i = other->_Bars.GetCount() - 1; i >= 0; --i) {
    KyrSubdBar* bar = EntryOf(other->_Bars, i);
    if (bar->_IsExterior == KyrSubdBooleanTrue || bar->_IsOnBoundary == KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    other->RemoveBar(bar);
    if (bar->_StartConnector == other) {
      bar->SetConnector(this);
    } else if (bar->_EndConnector == other) {
      bar->_EndConnector = this;
      if (listEnds) _Bars.Add(bar);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    if (KyrSubdBar* opposite = bar->_Opposite) {
      // Whichever end of the bar was moved, its opposite must still end at the absorbed connector;
      // only that end link follows here.
      if (opposite->_EndConnector != other) KyrSubdBlockThrowInternalError();
      opposite->_EndConnector = this;
    }
  }
  SetKindFromCount();
}

int KyrSubdConnector::MergeBarsThrough() {
  if (_Bars.GetCount() < 2) KyrSubdBlockThrowInternalError();
  KyrSubdBar* b0 = _Bars[0];
  KyrSubdBar* b1 = _Bars[1];
  if (!b0 || !b1) KyrSubdBlockThrowInternalError();
  if (!b0->_Opposite || !b1->_Opposite) KyrSubdBlockThrowInternalError();
  if (b1->_Opposite == b0) return 1;
  KyrSubdBar* o0 = b0->_Opposite;
  KyrSubdBar* o1 = b1->_Opposite;
  // Each opposite arrives here and the other edge's bar leaves from here, so joining them passes
  // straight through. With b0 from K to A and b1 from K to B, o1 becomes B-K-A and o0 becomes
  // A-K-B.
  o1->Concat(b0);
  o0->Concat(b1);
  return 2;
}

void KyrSubdConnector::SpreadBarSet() {
  if (!_BarSet) KyrSubdBlockThrowInternalError();
  WalkDepthFirst(this, [](KyrSubdConnector* connector, KyrSubdBar* bar) -> KyrSubdConnector* {
    if (bar->_IsUsed == KyrSubdBooleanTrue) return nullptr;
    if (bar->_IsUsed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
    if (bar->_BarSet) return nullptr;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!end) KyrSubdBlockThrowInternalError();
    connector->_BarSet->InsertBar(bar);
    // An end without a set adopts this one before the walk enters it. An end already in the same
    // set just closes a cycle, while a different set would mean that two sets are connected, which
    // raises.
    if (!end->_BarSet) {
      end->_BarSet = connector->_BarSet;
      return end;
    }
    if (end->_BarSet != connector->_BarSet) KyrSubdBlockThrowInternalError();
    return nullptr;
  });
}

// Works from the count alone, where DetachBar steps on from the previous kind, so it suits a list
// that was changed in bulk.
void KyrSubdConnector::SetKindFromCount() {
  const int n = _Bars.GetCount();
  if (n == 0) KyrSubdBlockThrowInternalError();
  _Kind = n == 1 ? 2 : (n == 2 ? 3 : 4);
}

void KyrSubdConnector::BeginMarking() { KyrSubdOpenMarkingPhase(gConnectorMarking); }

void KyrSubdConnector::EndMarking() { KyrSubdCloseMarkingPhase(gConnectorMarking); }

bool KyrSubdConnector::IsMarking() { return gConnectorMarking; }

long KyrSubdConnector::LiveCount() { return gConnectorLive; }
