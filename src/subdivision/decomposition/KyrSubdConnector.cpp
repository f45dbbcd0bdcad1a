#include "KyrSubdConnector.h"

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
bool gConnectorMarking = false;
long gConnectorLive = 0;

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
    _Vertex = nullptr;
    KyrSubdBlockThrowInternalError();
  }
  _Vertex = vertex;
}

void KyrSubdConnector::Isolate() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = EntryOf(_Bars, i);
    if (bar->_IsUsed != KyrSubdBooleanFalse) continue;
    if (bar->_StartConnector == this) bar->_StartConnector = nullptr;
    if (bar->_EndConnector == this) bar->_EndConnector = nullptr;
  }
  _Bars.Reset();
  if (_Vertex) _Vertex->UnlinkGraphObject(nullptr);
}

// The flood follows the bars leaving each connector, in list order, and goes down into an end
// connector as soon as it reaches it, as a recursive walk would; the stack holds, for each
// connector being walked, the index of its next bar.
void KyrSubdConnector::PropagatePosition(KyrSubdConnectedBarSet* barSet) {
  struct Frame {
    KyrSubdConnector* connector;
    int next;
  };
  std::vector<Frame> stack{{this, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    KyrSubdConnector* connector = frame.connector;
    if (frame.next >= connector->_Bars.GetCount()) {
      stack.pop_back();
      continue;
    }
    KyrSubdBar* bar = EntryOf(connector->_Bars, frame.next++);
    if (bar->_Position != KyrSubdPositionUnset || bar->_BarSet != barSet) continue;
    const KyrSubdPosition p = connector->_Position;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!end) KyrSubdBlockThrowInternalError();
    bar->_Position = p;
    if (KyrSubdBar* opposite = bar->_Opposite; opposite && opposite->_BarSet == barSet) {
      const KyrSubdPosition q = opposite->_Position;
      if ((q == KyrSubdPositionOut && p == KyrSubdPositionIn) ||
          (q == KyrSubdPositionIn && p == KyrSubdPositionOut))
        KyrSubdBlockThrowInternalError(0x20003);
      opposite->_Position = p;
    }
    if (end->_Position == KyrSubdPositionUnset && end->_BarSet == barSet) {
      end->_Position = p;
      stack.push_back({end, 0});
    }
  }
}

void KyrSubdConnector::RemoveBar(KyrSubdBar* bar) {
  if (_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
}

int KyrSubdConnector::DetachBar(KyrSubdBar* bar) {
  if (_Bars.Remove(bar) < 0) KyrSubdBlockThrowInternalError();
  const int left = _Bars.GetCount();
  int kind = 0;
  bool broken = false;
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
    default:
      kind = 0;
      break;
  }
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
    noOther = KyrSubdBooleanFalse;
    if (listed->_IsExterior == KyrSubdBooleanTrue || listed->_IsOnBoundary == KyrSubdBooleanTrue)
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrSubdConnector* KyrSubdConnector::FindFaceConnector(KyrVqFace* face) const {
  if (!face || !_FaceConnectors) KyrSubdBlockThrowInternalError();
  KyrSubdConnector* unfrozen = nullptr;
  for (int i = 0; i < _FaceConnectors->GetCount(); ++i) {
    KyrSubdConnector* connector = (*_FaceConnectors)[i];
    if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
    if (!connector->_Face) KyrSubdBlockThrowInternalError();
    if (!connector->_Face->IsFrozen()) {
      if (unfrozen) KyrSubdBlockThrowInternalError();
      unfrozen = connector;
    }
    if (connector->_Face == face) return connector;
  }
  if (face->IsFrozen()) return nullptr;
  return unfrozen;
}

void KyrSubdConnector::ConnectWithCandidateClass(KyrSubdConnector*, KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdConnector::ConnectWithCandidateClass");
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
  o1->Concat(b0);
  o0->Concat(b1);
  return 2;
}

// Walks as the recursive spread would: each connector's bars in list order, going down into an
// end connector that receives the set before the next bar of the current connector is looked at.
void KyrSubdConnector::SpreadBarSet() {
  if (!_BarSet) KyrSubdBlockThrowInternalError();
  struct Frame {
    KyrSubdConnector* connector;
    int next;
  };
  std::vector<Frame> stack{{this, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    KyrSubdConnector* connector = frame.connector;
    if (frame.next >= connector->_Bars.GetCount()) {
      stack.pop_back();
      continue;
    }
    KyrSubdBar* bar = EntryOf(connector->_Bars, frame.next++);
    if (bar->_IsUsed == KyrSubdBooleanTrue) continue;
    if (bar->_IsUsed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
    if (bar->_BarSet) continue;
    KyrSubdConnector* end = bar->_EndConnector;
    if (!end) KyrSubdBlockThrowInternalError();
    connector->_BarSet->InsertBar(bar);
    if (!end->_BarSet) {
      end->_BarSet = connector->_BarSet;
      stack.push_back({end, 0});
    } else if (end->_BarSet != connector->_BarSet) {
      KyrSubdBlockThrowInternalError();
    }
  }
}

void KyrSubdConnector::SetKindFromCount() {
  const int n = _Bars.GetCount();
  if (n == 0) KyrSubdBlockThrowInternalError();
  _Kind = n == 1 ? 2 : (n == 2 ? 3 : 4);
}

void KyrSubdConnector::BeginMarking() {
  if (gConnectorMarking) KyrSubdBlockThrowInternalError();
  gConnectorMarking = true;
}

void KyrSubdConnector::EndMarking() {
  if (!gConnectorMarking) KyrSubdBlockThrowInternalError();
  gConnectorMarking = false;
}

bool KyrSubdConnector::IsMarking() { return gConnectorMarking; }

long KyrSubdConnector::LiveCount() { return gConnectorLive; }
