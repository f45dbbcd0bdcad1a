/*
 * Keeps a chain of bars in step with what the bars and connectors record themselves: previous and
 * next links and the stamped path number. AddBar, InsertBar and RemoveBar update links, numbers
 * and counts together, while Recompute rebuilds the counts and closed flag from the array alone. A
 * bar holds one pair of links and one number, so adding it to a second path hands both over
 * although the first may still list it. Neighbour queries go by array position, not by links. The
 * loop is built from the bars when first asked for and then kept.
 */
#include "KyrSubdPath.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrVqLoop.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPathIntError.h"

namespace {
// Numbers repeat after ResetNumbering, so a path that outlives the reset can share its number with
// a new one, and tests such as the one in ReleaseBars could not tell them apart.
int32_t gPathCounter = 0;
long gPathLive = 0;
}  // namespace

KyrSubdPath::KyrSubdPath(KyrSubdGraph* owner) : _Bars(5), _Number(gPathCounter++), _Owner(owner) {
  ++gPathLive;
}

KyrSubdPath::~KyrSubdPath() {
  // The path's own loop goes with it; a loop that was completed or frozen meanwhile belongs to
  // somebody else and is left alone. A destructor cannot raise: the fault goes to the null
  // report, whose count records it even when its test switch makes it throw.
  if (KyrVqLoop* loop = _Loop) {
    _Loop = nullptr;
    if (loop->IsFrozen()) {
      try {
        KyrOrxnull();
      } catch (...) {
      }
    } else {
      loop->Isolate();
      if (KyrOrxContainer* container = loop->GetContainer()) container->Remove(loop);
    }
  }
  if (_Owner) _Owner->_Paths.Remove(this);
  --gPathLive;
}

void KyrSubdPath::ResetNumbering() { gPathCounter = 0; }

long KyrSubdPath::LiveCount() { return gPathLive; }

KyrSubdBar* KyrSubdPath::GetBar(int i) const {
  KyrSubdBar* bar = _Bars[i];
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  return bar;
}

int KyrSubdPath::IndexOf(KyrSubdBar* bar) const {
  const int k = bar ? _Bars.Find(bar) : -1;
  if (k < 0) KyrSubdBlockThrowInternalError();
  return k;
}

// A flag that is neither TRUE nor FALSE raises. The boundary flag is read for interior bars alone:
// one exterior bar, one interior and one interior on the boundary give NbExt 1, NbInt 2, NbIntBndy
// 1.
void KyrSubdPath::Count(const KyrSubdBar* bar, int sign) {
  if (bar->_IsExterior == KyrSubdBooleanTrue) {
    _NbExt += sign;
  } else if (bar->_IsExterior == KyrSubdBooleanFalse) {
    _NbInt += sign;
    if (bar->_IsOnBoundary == KyrSubdBooleanTrue)
      _NbIntBndy += sign;
    else if (bar->_IsOnBoundary != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
}

// ---- Editing the chain ---------------------------------------------------------------------

void KyrSubdPath::AddBar(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  KyrSubdBar* last = _Bars.GetCount() ? GetBar(_Bars.GetCount() - 1) : nullptr;
  _Bars.Add(bar);
  bar->_Previous = last;
  if (last) last->_Next = bar;
  bar->_PathNumber = _Number;
  if (bar->_StartConnector) bar->_StartConnector->_PathNumber = _Number;
  Count(bar, 1);
  if (last && bar->_StartConnector != last->_EndConnector)
    throw *KyrSubdPathIntError(0x20001).Setup(__FILE__, __LINE__);
  KyrSubdBar* first = GetBar(0);
  // Coming back to the start ties the ends into a ring. A single bar that starts and ends at the
  // same connector is both first and last and becomes its own neighbour.
  if (bar->_EndConnector == first->_StartConnector) {
    _Closed = KyrSubdBooleanTrue;
    first->_Previous = bar;
    bar->_Next = first;
  } else {
    _Closed = KyrSubdBooleanFalse;
  }
}

void KyrSubdPath::Append(KyrSubdPath* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  const int n = other->_Bars.GetCount();
  for (int i = 0; i < n; ++i) AddBar(other->GetBar(i));
}

// The index must name an existing bar, so this can neither append nor fill an empty path. In a
// closed path, index 0 puts the bar between the last and the first. The closed flag is not
// revised.
void KyrSubdPath::InsertBar(KyrSubdBar* bar, int index) {
  if (!bar || index < 0 || index >= _Bars.GetCount()) KyrSubdBlockThrowInternalError();
  KyrSubdBar* at = GetBar(index);
  KyrSubdBar* before = nullptr;
  if (index > 0)
    before = GetBar(index - 1);
  else if (_Closed == KyrSubdBooleanTrue)
    before = GetBar(_Bars.GetCount() - 1);
  _Bars.InsertByIndex(index, bar);
  bar->_Next = at;
  at->_Previous = bar;
  if (before) {
    bar->_Previous = before;
    before->_Next = bar;
    // Just the junction with the bar before is tested: while InsertClosedPath adds a cycle of
    // several bars, the inserted part does not meet `at` until its last bar is in.
    if (bar->_StartConnector != before->_EndConnector) KyrSubdBlockThrowInternalError();
  } else {
    bar->_Previous = nullptr;
  }
  bar->_PathNumber = _Number;
  if (bar->_StartConnector) bar->_StartConnector->_PathNumber = _Number;
  Count(bar, 1);
}

void KyrSubdPath::InsertClosedPath(KyrSubdConnector* connector, int index, KyrSubdPath* other) {
  if (!connector || !other || other->_Bars.GetCount() == 0) KyrSubdBlockThrowInternalError();
  if (other->GetBar(0)->_StartConnector != connector ||
      other->GetBar(other->_Bars.GetCount() - 1)->_EndConnector != connector)
    KyrSubdBlockThrowInternalError();
  for (int i = 0; i < other->_Bars.GetCount(); ++i) InsertBar(other->GetBar(i), index + i);
}

void KyrSubdPath::RemoveBar(KyrSubdBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError();
  _Bars.RemoveByIndex(IndexOf(bar));
  if (bar->_Previous) bar->_Previous->_Next = bar->_Next;
  if (bar->_Next) bar->_Next->_Previous = bar->_Previous;
  // Read before the links are cleared. The start connector loses its number just when the bar had
  // no successor; otherwise it keeps the stamp.
  const bool hadNext = bar->_Next != nullptr;
  bar->_Previous = nullptr;
  bar->_Next = nullptr;
  bar->_PathNumber = -1;
  if (!hadNext && bar->_StartConnector) bar->_StartConnector->_PathNumber = -1;
  // The flags are read as they are now, so they must not have changed since the bar was counted;
  // after such a change Recompute puts the counts right.
  Count(bar, -1);
}

void KyrSubdPath::RemoveBarsOf(KyrSubdPath* other, int raw) {
  if (!other) KyrSubdBlockThrowInternalError();
  bool removed = false;
  for (int i = 0; i < other->_Bars.GetCount(); ++i) {
    KyrSubdBar* bar = other->GetBar(i);
    if (_Bars.Find(bar) < 0) continue;
    // With `raw` 0 each bar is unlinked and unstamped; otherwise it merely leaves the array,
    // keeping its links and number, and the counts and closed flag are rebuilt once at the end.
    if (raw == 0) {
      RemoveBar(bar);
    } else {
      _Bars.Remove(bar);
      removed = true;
    }
  }
  if (removed) Recompute();
}

// Goes by the array and mends no links. Closed means that the first start meets the last end; the
// junctions between are not looked at, which is what IsChained is for.
void KyrSubdPath::Recompute() {
  _Closed = KyrSubdBooleanFalse;
  _NbExt = _NbInt = _NbIntBndy = 0;
  for (int i = 0; i < _Bars.GetCount(); ++i) Count(GetBar(i), 1);
  if (_Bars.GetCount() &&
      GetBar(0)->_StartConnector == GetBar(_Bars.GetCount() - 1)->_EndConnector)
    _Closed = KyrSubdBooleanTrue;
}

// Unlike Recompute, this also links the last bar to the first, and it leaves the counts alone.
KyrSubdBoolean KyrSubdPath::UpdateClosure() {
  if (_Bars.GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBar* first = GetBar(0);
  KyrSubdBar* last = GetBar(_Bars.GetCount() - 1);
  if (last->_EndConnector == first->_StartConnector) {
    _Closed = KyrSubdBooleanTrue;
    first->_Previous = last;
    last->_Next = first;
  } else {
    _Closed = KyrSubdBooleanFalse;
  }
  return _Closed;
}

void KyrSubdPath::RelinkAsCycle() {
  const int n = _Bars.GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdBar* bar = GetBar(i);
    // Adding n before taking 1 keeps the index from going negative: with 4 bars, bar 0 gets (0 + 4
    // - 1) % 4 = 3. A lone bar becomes its own neighbour.
    KyrSubdBar* before = GetBar((i + n - 1) % n);
    bar->_Previous = before;
    before->_Next = bar;
    bar->_PathNumber = _Number;
    if (bar->_StartConnector) bar->_StartConnector->_PathNumber = _Number;
  }
  Recompute();
  if (_Closed != KyrSubdBooleanTrue) throw *KyrSubdPathIntError(0x20001).Setup(__FILE__, __LINE__);
}

void KyrSubdPath::StampNumber() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    if (!bar->_StartConnector || !bar->_EndConnector) KyrSubdBlockThrowInternalError();
    bar->_PathNumber = _Number;
    bar->_StartConnector->_PathNumber = _Number;
    bar->_EndConnector->_PathNumber = _Number;
  }
}

void KyrSubdPath::ReleaseBars() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    if (!bar->_StartConnector || !bar->_EndConnector) KyrSubdBlockThrowInternalError();
    // A bar or connector that another path has stamped since keeps that path's number. The bars
    // stay in the array with their links.
    for (KyrSubdGraphObject* object : {static_cast<KyrSubdGraphObject*>(bar),
                                       static_cast<KyrSubdGraphObject*>(bar->_StartConnector),
                                       static_cast<KyrSubdGraphObject*>(bar->_EndConnector)})
      if (object->_PathNumber == _Number) object->_PathNumber = -1;
  }
}

void KyrSubdPath::Clear() {
  ReleaseBars();
  _Bars.Reset();
  _Closed = KyrSubdBooleanFalse;
  _NbExt = _NbInt = _NbIntBndy = 0;
}

void KyrSubdPath::ResetFromBarSet(KyrSubdConnectedBarSet* barSet) {
  if (!barSet) KyrSubdBlockThrowInternalError();
  _Closed = KyrSubdBooleanFalse;
  _NbExt = _NbInt = _NbIntBndy = 0;
  if (_Bars.GetCount() == 0) return;
  // The first bar stands for the whole path: if the set contains it, the path is emptied,
  // otherwise the bars stay and the counts and flag zeroed above are rebuilt.
  if (barSet->ContainsBar(GetBar(0))) {
    ReleaseBars();
    _Bars.Reset();
  } else {
    Recompute();
  }
}

void KyrSubdPath::DeleteBars() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    bar->Remove(-1);
    delete bar;
    // A nulled entry makes GetBar raise instead of handing out a deleted bar should a later step
    // fail.
    _Bars[i] = nullptr;
  }
  _Bars.Reset();
}

void KyrSubdPath::MarkBarsUsed() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* bar = GetBar(i);
    if (bar->_IsUsed == KyrSubdBooleanTrue || !bar->_BarSet) KyrSubdBlockThrowInternalError();
    bar->_IsUsed = KyrSubdBooleanTrue;
    bar->_BarSet->RemoveBar(bar);
  }
}

// ---- Queries -------------------------------------------------------------------------------

KyrSubdBoolean KyrSubdPath::HasExteriorBars() const {
  return _NbExt >= 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdPath::HasInteriorBars() const {
  return _NbInt >= 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdConnector* KyrSubdPath::GetStartConnector() const {
  return _Bars.GetCount() ? GetBar(0)->_StartConnector : nullptr;
}

KyrSubdConnector* KyrSubdPath::GetEndConnector() const {
  return _Bars.GetCount() ? GetBar(_Bars.GetCount() - 1)->_EndConnector : nullptr;
}

KyrSubdBar* KyrSubdPath::GetLastBar() const {
  return _Bars.GetCount() ? GetBar(_Bars.GetCount() - 1) : nullptr;
}

KyrSubdBar* KyrSubdPath::GetNextBar(KyrSubdBar* bar) const {
  const int k = IndexOf(bar);
  return GetBar((k + 1) % _Bars.GetCount());
}

KyrSubdBar* KyrSubdPath::GetPreviousBar(KyrSubdBar* bar) const {
  const int k = IndexOf(bar);
  const int n = _Bars.GetCount();
  return GetBar((k + n - 1) % n);
}

// Looks at start connectors alone: the final connector of an open path gives -1 unless a bar also
// starts there. With several matches the lowest index wins.
int KyrSubdPath::LocateConnector(KyrSubdConnector* connector) const {
  if (!connector) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i)
    if (GetBar(i)->_StartConnector == connector) return i;
  return -1;
}

KyrSubdBar* KyrSubdPath::FirstAfter(KyrSubdBar* bar, KyrSubdBar* x, KyrSubdBar* y) const {
  const int k = IndexOf(bar);
  if (x == y) KyrSubdBlockThrowInternalError();
  const int n = _Bars.GetCount();
  // The walk wraps round and reaches `bar` itself last, at step n. With 5 bars, `bar` at 3, x at 1
  // and y at 2, it visits 4, 0 and 1 and answers x.
  for (int step = 1; step <= n; ++step) {
    KyrSubdBar* candidate = GetBar((k + step) % n);
    if (candidate == x || candidate == y) return candidate;
  }
  KyrSubdBlockThrowInternalError();
}

int KyrSubdPath::FindCycleStart(int& allExterior) const {
  const int n = _Bars.GetCount();
  if (n == 0) throw *KyrSubdPathIntError(0x2000d).Setup(__FILE__, __LINE__);
  KyrSubdConnector* end = GetBar(n - 1)->_EndConnector;
  allExterior = KyrSubdBooleanTrue;
  // For bars A-B, B-C, C-D, D-B the end is B, and going back from index 3 the first bar starting
  // there is 1. `allExterior` then speaks for bars 1 to 3, or for the whole path when -1 is
  // returned.
  for (int i = n - 1; i >= 0; --i) {
    KyrSubdBar* bar = GetBar(i);
    if (bar->_IsExterior != KyrSubdBooleanTrue) allExterior = KyrSubdBooleanFalse;
    if (bar->_StartConnector == end) return i;
  }
  return -1;
}

KyrSubdBoolean KyrSubdPath::LocateSingleBarOfConnector(KyrSubdConnector* connector,
                                                       int& index) const {
  if (!connector) KyrSubdBlockThrowInternalError();
  int found = 0;
  for (int i = 0; i < connector->_Bars.GetCount(); ++i) {
    const int k = _Bars.Find(connector->_Bars[i]);
    if (k >= 0) {
      ++found;
      // Holds the last match even when several make the answer FALSE, and stays untouched when
      // there is none, so it has a meaning only with TRUE.
      index = k;
    }
  }
  return found == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

void KyrSubdPath::CollectCommonConnectors(KyrSubdPath* other,
                                          KyrSubdArrayConnectorP& connectors) const {
  if (!other) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdConnector* connector = GetBar(i)->_StartConnector;
    if (connector && other->LocateConnector(connector) >= 0) connectors.FindOrAdd(connector);
  }
}

// The closing junction is not tested; an empty path or a single bar counts as chained.
KyrSubdBoolean KyrSubdPath::IsChained() const {
  for (int i = 0; i + 1 < _Bars.GetCount(); ++i)
    if (GetBar(i)->_EndConnector != GetBar(i + 1)->_StartConnector) return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

int KyrSubdPath::SharesBarWith(KyrSubdPath* other) const {
  if (!other) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i)
    if (other->_Bars.Find(GetBar(i)) >= 0) return 1;
  return 0;
}

KyrSubdBoolean KyrSubdPath::IsDoubleBarCycle() const {
  return (_Bars.GetCount() == 2 && GetBar(1) == GetBar(0)->_Opposite) ? KyrSubdBooleanTrue
                                                                      : KyrSubdBooleanFalse;
}

int KyrSubdPath::AreOppositesOwnedTwins() const {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubdBar* opposite = GetBar(i)->_Opposite;
    if (!opposite || opposite->_IsOwnedTwin != KyrSubdBooleanTrue) return 0;
  }
  return 1;
}

// A missing opposite counts as not free; an empty path answers TRUE.
KyrSubdBoolean KyrSubdPath::AreAllOppositesFree() const {
  for (int i = _Bars.GetCount() - 1; i >= 0; --i) {
    KyrSubdBar* opposite = GetBar(i)->_Opposite;
    if (!opposite || opposite->_IsUsed != KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrVqLoop* KyrSubdPath::GetLoop() {
  // Editing the chain does not renew a loop already made, so the bars should be final before the
  // first call.
  if (_Loop) return _Loop;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  _Loop = body->CreateLoopInContainer(10);
  if (!_Loop) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i) _Loop->BuildBarEdges(GetBar(i));
  _Loop->Close();
  return _Loop;
}

void KyrSubdPath::GetLoopBox(KyrSurLimits& limits) {
  KyrVqLoop* loop = GetLoop();
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = loop->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  limits = boxUV->GetLimits();
}

void KyrSubdPath::Dump(KyrOrxOutput& out) const {
  out << " Path{" << static_cast<int>(_Number) << "} Closed[" << static_cast<int>(_Closed) << "]";
  out << " NbBars[" << _Bars.GetCount() << "]";
  out << " NbExt[" << static_cast<int>(_NbExt) << "]";
  out << " NbIntBndy[" << static_cast<int>(_NbIntBndy) << "]";
  out << " NbInt[" << static_cast<int>(_NbInt) << "]" << "\n";
  for (int i = 0; i < _Bars.GetCount(); ++i)
    out << " Bar[" << i << "]=" << static_cast<int>(GetBar(i)->_Number);
  out << "\n";
}
