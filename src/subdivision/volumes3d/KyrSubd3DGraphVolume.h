#pragma once

#include "KyrSubdArray3DContourMaxP.h"

class KyrSubd3DContourMax;
class KyrSubd3DContourMin;
class KyrSubdCompositeShell;
class KyrSubdCompositeVolume;
class KyrSubdVolume;
class KyrVqShell;

/// One new volume of the volume decomposition graph: a contour min (its outer boundary) with
/// the contour maxes directly below it (its cavities). It owns them once it is built; its
/// destructor deletes neither, DeleteContours does.
class KyrSubd3DGraphVolume {
 public:
  KyrSubd3DGraphVolume() = default;
  virtual ~KyrSubd3DGraphVolume() = default;
  KyrSubd3DGraphVolume(const KyrSubd3DGraphVolume&) = delete;
  KyrSubd3DGraphVolume& operator=(const KyrSubd3DGraphVolume&) = delete;

  KyrSubd3DContourMin* GetOuterContour() const { return _OuterContour; }
  void SetOuterContour(KyrSubd3DContourMin* contour) { _OuterContour = contour; }
  /// Appends a cavity.
  void AddInnerContour(KyrSubd3DContourMax* contour) { _InnerContours.Add(contour); }
  KyrSubdArray3DContourMaxP& GetInnerContours() { return _InnerContours; }
  /// Releases (status -1) and deletes the outer contour and every cavity. A null cavity raises
  /// 0x2000d.
  void DeleteContours();
  /// Hands the composite shells of the paths to `volume` (required, as are the outer contour
  /// and its path): the outer one as its outer shell, each cavity's as an inner shell, all with
  /// orientation 1.
  void ExportToCompositeVolume(KyrSubdCompositeVolume* volume);
  /// Fills the new engine volume `volume` (required, live): the outer shell is `shell`, or a new
  /// shell of the volume; the outer path exports its faces into it (no composite shell, side 1,
  /// when a shell was given; else `composite`, side -1); each cavity exports into a new inner
  /// shell with `composite`, side -1.
  void ExportToVolume(KyrSubdVolume* volume, KyrVqShell* shell, KyrSubdCompositeShell* composite);
  /// 1 as soon as a contour (the cavities first, then the outer one) has a bar on a skin with
  /// faces; -1 when none has (or there is no contour); 0 on another answer.
  int IsBoundedByFaces() const;

 private:
  KyrSubd3DContourMin* _OuterContour = nullptr;
  KyrSubdArray3DContourMaxP _InnerContours;
};
