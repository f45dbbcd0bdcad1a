// The 3D path: the bars that close one region of space, their composite shell, and the
// positions of bars and paths against it.

#include "KyrSubd3DPath.h"

#include "KyrMathPoint.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdEdgeIterator.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

// Holds the bars of one closed region and answers questions about them through a composite shell
// built from their skins on first need. GetOrientation, PositionBar and PositionPath share that
// shell, and a bar added or removed later does not change it, so the bars must be in place before
// the first such call. DeleteBars ends the bars, which the destructor leaves alone.
KyrOrxNewMetaBloc* KyrSubd3DPath::poolHandle_ = nullptr;

// Being noexcept, it lets a new-expression yield null, without running the constructor, when the
// pool returns null.
void* KyrSubd3DPath::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 20, "KyrSubd3DPath", kyrorxPoolTEMP, nullptr);
}

void KyrSubd3DPath::operator delete(void* p) { kyrorxdel(poolHandle_, "KyrSubd3DPath", p); }

KyrSubd3DPath::KyrSubd3DPath() : _Bars(10) {}

KyrSubd3DPath::~KyrSubd3DPath() {
  if (_CompositeShell) {
    _CompositeShell->Isolate();
    delete _CompositeShell;
    _CompositeShell = nullptr;
  }
}

// Reads the sides the bar has now, so they must be the same at RemoveBar as at AddBar for the
// counts to balance. Bars with sides (1, -1), (-1, 1) and (-1, -1) give 1 first true, 2 first
// false and 1 first false second true.
void KyrSubd3DPath::Count(const KyrSubd3DBar* bar, int delta) {
  const int first = bar->GetFirstSide();
  if (first == KyrSubdBooleanTrue) {
    _NbFirstTrue += delta;
  } else if (first == KyrSubdBooleanFalse) {
    _NbFirstFalse += delta;
    const int second = bar->GetSecondSide();
    if (second == KyrSubdBooleanTrue)
      _NbFirstFalseSecondTrue += delta;
    else if (second != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
}

void KyrSubd3DPath::AddBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  _Bars.Add(bar);
  Count(bar, 1);
}

void KyrSubd3DPath::RemoveBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  _Bars.Remove(bar);
  Count(bar, -1);
}

void KyrSubd3DPath::SetAllFirstTrue() {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubd3DBar* bar = _Bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    bar->SetSides(KyrSubdBooleanTrue, bar->GetSecondSide(), bar->GetThirdSide());
  }
  _NbFirstTrue = _Bars.GetCount();
  _NbFirstFalse = 0;
  // Zero whatever the second sides are, as this count covers only bars whose first side is -1.
  _NbFirstFalseSecondTrue = 0;
}

KyrSubdCompositeShell* KyrSubd3DPath::GetCompositeShell() {
  if (_CompositeShell) return _CompositeShell;
  _CompositeShell = new KyrSubdCompositeShell();
  if (!_CompositeShell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Bars.GetCount(); ++i) _CompositeShell->AddComponentShell(_Bars[i]);
  return _CompositeShell;
}

KyrSubdCompositeShell* KyrSubd3DPath::TakeCompositeShell() {
  KyrSubdCompositeShell* shell = GetCompositeShell();
  // Keeps the destructor from deleting the shell the caller now holds; a later GetCompositeShell
  // builds another.
  _CompositeShell = nullptr;
  return shell;
}

// For a piece of unset kind, KindOfPiece reads -1 as the outside and 1 as a cell.
int KyrSubd3DPath::GetOrientation() { return GetCompositeShell()->CalculateOrientation(-1); }

// The middles of the skin's edges first, then points of its faces beside the edges: the first
// sample that is not on the shell decides.
int KyrSubd3DPath::PositionBar(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = bar->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCompositeShell* shell = GetCompositeShell();
  KyrSubdEdgeIterator edges(&skin->GetSharedFaces(), KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  int answer = KyrSubdBooleanUnset;
  KyrSubdOccurence* cell = nullptr;
  while (edges.Next() != KyrSubdBooleanTrue) {
    KyrMathPoint middle;
    edges.EvaluateEdgeMiddle(middle);
    answer = shell->CalculatePosition(middle, -1, cell);
    if (answer == KyrSubdPositionBoundary) continue;
    if (answer == KyrSubdPositionIn || answer == KyrSubdPositionOut) return answer;
    break;
  }
  // The second pass also takes the edges the first one left out, and an edge that yields no face
  // point leaves the answer as it was.
  edges.SetSkipTwinned(KyrSubdBooleanFalse);
  edges.SetManifoldOnly(KyrSubdBooleanFalse);
  edges.Reset();
  while (edges.Next() != KyrSubdBooleanTrue) {
    KyrMathPoint inFace;
    if (edges.ComputePointInFace(inFace) != 1) continue;
    answer = shell->CalculatePosition(inFace, -1, cell);
    if (answer != KyrSubdPositionBoundary) return answer;
  }
  return answer;
}

int KyrSubd3DPath::PositionPath(KyrSubd3DPath* other) {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  int answer = KyrSubdBooleanUnset;
  for (int i = 0; i < other->_Bars.GetCount(); ++i) {
    answer = PositionBar(other->_Bars[i]);
    if (answer == KyrSubdPositionIn || answer == KyrSubdPositionOut) return answer;
  }
  return answer;
}

void KyrSubd3DPath::DeleteBars(int status) {
  for (int i = 0; i < _Bars.GetCount(); ++i) {
    KyrSubd3DBar* bar = _Bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    int result = 1;
    bar->Unlink(result);
    if (result == -1) KyrSubdBlockThrowInternalError();
    // Read before the delete, since the opposite is reached only through the bar.
    KyrSubd3DBar* opposite = bar->GetOppositeBar();
    delete bar;
    if (status != 1 || !opposite || opposite->GetConnectors().GetCount() != 0) continue;
    // An opposite that the path still holds further on goes in its own turn, once.
    bool later = false;
    // With bars A and B opposite each other, A's turn finds B further on and leaves it, and B's
    // own turn deletes it.
    for (int j = i + 1; j < _Bars.GetCount() && !later; ++j) later = _Bars[j] == opposite;
    if (later) continue;
    // The set must drop the opposite while it is alive, because RemoveBar writes to the bar and
    // the set would otherwise keep a dead pointer.
    if (KyrSubdConnected3DBarSet* owner = opposite->GetSet()) owner->RemoveBar(opposite);
    int oppositeResult = 1;
    opposite->Unlink(oppositeResult);
    if (oppositeResult == -1) KyrSubdBlockThrowInternalError();
    delete opposite;
  }
}

void KyrSubd3DPath::ExportFaces(KyrVqShell* shell, KyrSubdCompositeShell* composite,
                                KyrSubdBoolean side) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Bars.GetCount(); ++i) shell->Export3DBarFaces(_Bars[i], composite, side);
}
