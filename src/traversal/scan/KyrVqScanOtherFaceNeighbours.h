#pragma once

#include "KyrListTypes.h"
#include "KyrVqScanner.h"

class KyrVqBody;
class KyrVqTopology;

/// The scanner that gathers the faces around an edge of the boundary of a set of faces, outside
/// that set: walking up from the edge, each face reached through a loop of the edge that is not
/// one of the set's faces, and (with a body given) is active in that body, is appended once, as
/// its public cell, to a working list that the caller empties between edges.
///
/// Made from the TEMP pool ("KyrVqScanOtherFaceNeighbours").
class KyrVqScanOtherFaceNeighbours : public KyrVqScanner {
 public:
  /// A scanner leaving out the faces of `faces` (public cells), keeping those active in `body`
  /// (any body when null) in `found`, which it does not empty.
  KyrVqScanOtherFaceNeighbours(const KyrListPtrKyrCell& faces, KyrVqBody* body,
                               KyrListPtrKyrCell& found);
  ~KyrVqScanOtherFaceNeighbours() override;
  KYR_DECLARE_POOL();

  /// "KyrVqScanOtherFaceNeighbours".
  const char* IsA() const override;
  /// Keeps the face of the upper path of `depth` levels: its level just above the first, which
  /// is a loop. Paths that do not pass through a loop and a face are passed over; a path that is
  /// not recorded is a null report. Answers 0: the walk goes on.
  int enableGetUpperPath(int depth) override;

 private:
  const KyrListPtrKyrCell& faces_;
  KyrVqBody* body_;
  KyrListPtrKyrCell& found_;
};
