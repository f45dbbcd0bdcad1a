#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrOrxPool.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdTypes.h"

class KyrSubd3DBar;
class KyrSubdCompositeShell;
class KyrVqShell;

/// An ordered set of 3D bars that together close a region of space. The path counts its bars by
/// their side positions, builds on demand the composite shell of their skins, positions other
/// bars and paths against that shell, exports the faces of its bars' skins into a shell, and
/// deletes its bars at the end (DeleteBars). It does not own its bars otherwise; it owns its
/// composite shell until TakeCompositeShell.
///
/// Allocation: the pool "KyrSubd3DPath" (TEMP family, 20 a block).
class KyrSubd3DPath {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  /// No bar, counts 0, no composite shell.
  KyrSubd3DPath();
  /// Isolates and deletes the composite shell still owned; the bars are not touched.
  virtual ~KyrSubd3DPath();
  KyrSubd3DPath(const KyrSubd3DPath&) = delete;
  KyrSubd3DPath& operator=(const KyrSubd3DPath&) = delete;

  /// Appends `bar` (required: internal error 0x2000d) and counts it: first side 1 as first
  /// true; first side -1 as first false, and also as first false second true when its second
  /// side is 1. A first side of 2, or a first side -1 with a second side 2, raises 0x20006
  /// after the bar is stored.
  void AddBar(KyrSubd3DBar* bar);
  /// Removes the first occurrence of `bar` (required), when there is one, and uncounts it by
  /// the same rule (also when it was absent).
  void RemoveBar(KyrSubd3DBar* bar);
  /// Every bar's first side becomes 1; every bar counts as first true.
  void SetAllFirstTrue();
  /// The bars, in the order added.
  KyrSubdArray3DBarP& GetBars() { return _Bars; }
  int GetNbFirstTrue() const { return _NbFirstTrue; }
  int GetNbFirstFalse() const { return _NbFirstFalse; }
  int GetNbFirstFalseSecondTrue() const { return _NbFirstFalseSecondTrue; }

  /// The composite shell of the bars' skins, one component per bar with the bar's side on its
  /// skin; made on the first call.
  KyrSubdCompositeShell* GetCompositeShell();
  /// The same, handed over: the path no longer owns it.
  KyrSubdCompositeShell* TakeCompositeShell();
  /// The orientation of the composite shell for side -1.
  int GetOrientation();
  /// The position of `bar` (required) against the composite shell: the middle of each edge of
  /// its skin's faces (twinned and non-manifold edges passed over) until one is inside (1) or
  /// outside (-1), then points of the faces beside each edge; 3 when every sample lay on the
  /// shell, 2 when no sample was positioned. A bar without live skin raises 0x2000d.
  int PositionBar(KyrSubd3DBar* bar);
  /// The position of `other` (required) against this path: the first bar of `other` found
  /// inside or outside decides; otherwise the answer for its last bar; 2 for an empty path.
  int PositionPath(KyrSubd3DPath* other);
  /// Unlinks and deletes every bar; with `status` 1 a bar's opposite left without connector is
  /// unlinked and deleted too, unless the path holds it further on (it then goes in its own
  /// turn, never twice). The bar array keeps its (dead) entries. A null bar raises
  /// 0x2000d, an unlink answering -1 the internal error.
  void DeleteBars(int status);
  /// Puts the faces of every bar's skin into `shell` (required) through the shell's export of
  /// 3D bar faces, with `composite` and `side`.
  void ExportFaces(KyrVqShell* shell, KyrSubdCompositeShell* composite, KyrSubdBoolean side);

 private:
  // Adds `delta` (1 or -1) to the count of `bar`'s side positions.
  void Count(const KyrSubd3DBar* bar, int delta);

  int32_t _NbFirstTrue = 0;
  int32_t _NbFirstFalse = 0;
  int32_t _NbFirstFalseSecondTrue = 0;
  KyrSubdArray3DBarP _Bars;
  KyrSubdCompositeShell* _CompositeShell = nullptr;

  static KyrOrxNewMetaBloc* poolHandle_;
};
