#pragma once

#include <cstdint>

#include "KyrSubdConnectedBarSet.h"

/// A connected bar set grown from a closed path, its own path (owned), whose bars are exterior:
/// a loop path of the face, or a closed path found by the walk of a set. Its walk keeps to the
/// own path. The graph marks the sets it builds in flattened mode (mark 1).
class KyrSubdOrientedConnectedBarSet : public KyrSubdConnectedBarSet {
 public:
  /// A set on `path` (may be null), which is made exterior (MakeExterior) and becomes the own
  /// path; the table is sized for `sizeHint` bars.
  KyrSubdOrientedConnectedBarSet(KyrSubdPath* path, uint32_t sizeHint);
  /// Deletes the own path.
  ~KyrSubdOrientedConnectedBarSet() override;

  /// Without interior bar and without mark 1, the own path becomes one min contour of the
  /// set; otherwise the walk of the base runs.
  void BuildContours(KyrSubdGraph* graph) override;
  void CloseWalk(KyrSubdPath* walk, KyrSubdArrayConnectorP& branching,
                 KyrSubdArrayPathP& closedPaths) override;
  void InitSidePositions(KyrSubdOrientedConnectedBarSet* carved) override;
  void PositionBoundaryConnectors(KyrSubdOrientedConnectedBarSet* carved, KyrSubdGraph* graph,
                                  int mode) override;
  /// Mode 0: a new max contour without path; another mode: one on the enclosing path. It
  /// receives the set's min contours as regions; a set that holds a max contour already raises
  /// KyrSubdCBSIntError 0x20004.
  KyrSubdContourMax* TakeMaxContour(int mode) override;
  /// The path that encloses the set: traced along the free opposites of the first min contour
  /// whose path gives any (its missing opposites made first); more than one raises the internal
  /// error; null when none.
  KyrSubdPath* FindEnclosingPath();
  /// The orientation (1 or -1) of the one cutting path that is not a bar and its opposite.
  int CuttingPathOrientation();
  KyrSubdBar* NextBar(KyrSubdBar* current, KyrSubdPath* walk,
                      KyrSubdArrayConnectorP& branching) override;
  KyrSubdBoolean IsOriented() const override { return KyrSubdBooleanTrue; }
  /// The mark read as 1, -1, 0, or 2 for any other value.
  int GetMark() const;
  void SetMark(int16_t mark) { _Mark = mark; }

  KyrSubdPath* _OwnPath = nullptr;
  int16_t _Mark = -1;
};
