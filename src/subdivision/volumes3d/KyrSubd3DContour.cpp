// The contours of the volume decomposition graph and their tree: insertion of a contour at its
// place, containment through the positions of paths, simplification of shared paths, release,
// and the graph volumes the tree gives.

#include "KyrSubd3DContour.h"

#include "KyrError.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DContourIntError.h"
#include "KyrSubd3DGraphVolume.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DGraphVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTopOpInError.h"

// Keeps a tree in which contour maxes and contour mins alternate level by level, and turns it into
// graph volumes. Insert descends by asking Contains, which compares paths, and Insert on a min may
// also regroup existing children under the newcomer. BuildGraphVolumes then walks the finished
// tree, each min giving one volume and each max only passing the request down. While a max and its
// min still point to the same path, Release and Simplify must see to it that one of them alone
// deletes it.
KyrOrxNewMetaBloc* KyrSubd3DContourMax::poolHandle_ = nullptr;

namespace {

// A contour whose place cannot be decided: the skins do not let the volumes be told apart.
[[noreturn]] void ThrowUndecidedPosition() {
  KYR_THROW(KyrTopOpInError("TopObInBoolPositionComputation_ERR_4519", "KyrTopologicalObjects"));
}

// Releases with status 1 and deletes every contour of `children`, then empties it.
template <class Children>
void ReleaseChildren(Children& children) {
  for (int i = 0; i < children.GetCount(); ++i) {
    auto* child = children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    // Release has to come before delete, because the destructor frees neither the path nor the
    // children. With status 1 it recurses, so the whole subtree goes.
    child->Release(1);
    delete child;
    children[i] = nullptr;
  }
  children.Reset();
}

}  // namespace

// ---- Base -------------------------------------------------------------------------------------

KyrSubd3DContour::~KyrSubd3DContour() = default;

void KyrSubd3DContour::Release(int status) {
  if (_Path) {
    _Path->DeleteBars(status);
    delete _Path;
  }
  // Clearing the pointer makes a second Release harmless.
  _Path = nullptr;
}

void KyrSubd3DContour::Simplify() { KyrSubdBlockThrowInternalError(0x20002); }

int KyrSubd3DContour::HasFacedBar() const {
  if (!_Path) return -1;
  KyrSubdArray3DBarP& bars = _Path->GetBars();
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubd3DBar* bar = bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = bar->GetSkin();
    if (skin && skin->GetSharedFaces().GetCount() > 0) return 1;
  }
  return -1;
}

// ---- Max --------------------------------------------------------------------------------------

void* KyrSubd3DContourMax::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 50, "KyrSubd3DContourMax", kyrorxPoolTEMP, nullptr);
}

void KyrSubd3DContourMax::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrSubd3DContourMax", p);
}

void KyrSubd3DContourMax::Insert(KyrSubd3DContour* contour) {
  const int count = _Children.GetCount();
  if (count == 0) throw *KyrSubd3DContourIntError(0x20002).Setup(__FILE__, __LINE__);
  KyrSubd3DContourMin* chosen = nullptr;
  for (int i = 0; i + 1 < count && !chosen; ++i) {
    KyrSubd3DContourMin* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    const int answer = child->Contains(contour);
    if (answer == 1)
      chosen = child;
    else if (answer != -1)
      ThrowUndecidedPosition();
  }
  // The last child is taken by elimination without being asked. With three children, two answers
  // of -1 send the contour to the third; with a single child, Contains is not called at all.
  if (!chosen) chosen = _Children[count - 1];
  if (!chosen) KyrSubdBlockThrowInternalError(0x2000d);
  chosen->Insert(contour);
}

void KyrSubd3DContourMax::BuildGraphVolumes(KyrSubdArray3DGraphVolumeP* volumes) {
  for (int i = 0; i < _Children.GetCount(); ++i) {
    if (!_Children[i]) KyrSubdBlockThrowInternalError(0x2000d);
    _Children[i]->BuildGraphVolumes(volumes);
  }
}

void KyrSubd3DContourMax::Release(int status) {
  if (status == 1) {
    // Before the tree is simplified a single-shell max shares its path with its min: the min
    // releases it, once.
    for (int i = 0; i < _Children.GetCount(); ++i)
      if (_Children[i] && _Children[i]->GetPath() == _Path) _Path = nullptr;
    ReleaseChildren(_Children);
  }
  // With a status other than 1 the children are neither released nor deleted, so something else
  // must still hold them, as the graph volumes do in KyrSubd3DGraph::Clean(-1).
  KyrSubd3DContour::Release(status);
}

int KyrSubd3DContourMax::Contains(KyrSubd3DContour* contour) {
  if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
  if (_ContainsAll == 1) return 1;
  if (!_Path) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubd3DPath* other = contour->GetPath();
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  const int position = _Path->PositionPath(other);
  if (position == 1) return 1;
  // Position 3 counts as outside here, whereas a min answers 0 for it, which makes Insert throw.
  if (position == -1 || position == 3) return -1;
  return 0;
}

void KyrSubd3DContourMax::Simplify() {
  // Walking backwards keeps the remaining indices valid when a child is removed.
  for (int i = _Children.GetCount() - 1; i >= 0; --i) {
    KyrSubd3DContourMin* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    if (child->GetPath() != _Path) KyrSubdBlockThrowInternalError(0x2000d);
    if (child->GetChildren().GetCount() > 0) {
      // The child already holds the same pointer, so clearing this one hands over ownership. Any
      // child visited afterwards that still has the path fails the check above.
      _Path = nullptr;
      child->Simplify();
    } else {
      if (_Children.Remove(child) < 0) KyrSubdBlockThrowInternalError(0x2000d);
      // The max still owns this path; without the reset, Release would delete it along with its
      // bars.
      child->SetPath(nullptr);
      child->Release(-1);
      delete child;
    }
  }
}

// ---- Min --------------------------------------------------------------------------------------

void KyrSubd3DContourMin::Insert(KyrSubd3DContour* contour) {
  auto* max = dynamic_cast<KyrSubd3DContourMax*>(contour);
  if (!max) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Children.GetCount(); ++i) {
    KyrSubd3DContourMax* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    // A max without children cannot take the contour, since its Insert throws 0x20002.
    if (child->GetChildren().GetCount() == 0) continue;
    const int answer = child->Contains(max);
    if (answer == 1) {
      child->Insert(max);
      return;
    }
    if (answer != -1) ThrowUndecidedPosition();
  }
  if (max->GetChildren().GetCount() > 0) {
    KyrSubdArray3DContourMaxP moved;
    for (int i = 0; i < _Children.GetCount(); ++i) {
      KyrSubd3DContourMax* child = _Children[i];
      // The question is now reversed, because an inner contour may have been inserted before the
      // one that encloses it. With children A and C and a new B containing only A, A moves below B
      // and the list ends as C, B.
      const int answer = max->Contains(child);
      if (answer == 1) {
        max->Insert(child);
        // Removal waits until the loop is over so that no child is skipped.
        moved.Add(child);
      } else if (answer != -1) {
        KyrSubdBlockThrowInternalError(0x20006);
      }
    }
    for (int i = 0; i < moved.GetCount(); ++i)
      if (_Children.Remove(moved[i]) < 0) KyrSubdBlockThrowInternalError(0x2000d);
  }
  _Children.Add(max);
  _SecondMark = -1;
}

void KyrSubd3DContourMin::BuildGraphVolumes(KyrSubdArray3DGraphVolumeP* volumes) {
  if (!volumes) KyrSubdBlockThrowInternalError(0x2000d);
  auto* volume = new KyrSubd3DGraphVolume();
  volume->SetOuterContour(this);
  // Added before the recursion, so a cell precedes the cells nested in it.
  volumes->Add(volume);
  for (int i = 0; i < _Children.GetCount(); ++i) {
    KyrSubd3DContourMax* child = _Children[i];
    if (!child) KyrSubdBlockThrowInternalError(0x2000d);
    volume->AddInnerContour(child);
    child->BuildGraphVolumes(volumes);
  }
}

void KyrSubd3DContourMin::Release(int status) {
  if (status == 1) ReleaseChildren(_Children);
  KyrSubd3DContour::Release(status);
}

int KyrSubd3DContourMin::Contains(KyrSubd3DContour* contour) {
  // The path is required even with ContainsAll, unlike in a max, so a root without path cannot be
  // asked; its Insert questions only its children.
  if (!contour || !_Path) KyrSubdBlockThrowInternalError(0x2000d);
  if (_ContainsAll == 1) return 1;
  KyrSubd3DPath* other = contour->GetPath();
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  const int position = _Path->PositionPath(other);
  if (position == 1) return 1;
  if (position == -1) return -1;
  return 0;
}

void KyrSubd3DContourMin::Simplify() {
  for (int i = _Children.GetCount() - 1; i >= 0; --i) {
    if (!_Children[i]) KyrSubdBlockThrowInternalError(0x2000d);
    _Children[i]->Simplify();
  }
}

int KyrSubd3DContourMin::GetSkinFaceCount() const {
  if (!_Path) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArray3DBarP& bars = _Path->GetBars();
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubd3DBar* bar = bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    if (bar->GetOppositeBar()) continue;
    KyrSubdIntersectionSkin* skin = bar->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);
    // Only the first bar without opposite decides; later bars are not read.
    return skin->GetSharedFaces().GetCount();
  }
  // Zero never wins in ExportGraphVolumes, which needs a count strictly above its starting best of
  // 0: counts 0, 4, 4 choose index 1.
  return 0;
}
