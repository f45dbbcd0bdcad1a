#pragma once

#include <vector>

#include "KyrVqScanner.h"

class KyrVqA_LowerTable;
struct KyrVqA_Cell;
struct KyrVqA_Link;

/// The scanner of the downward search that an orientation propagation runs from each of its
/// cells (filter: the cells one dimension below). It records each use of a lower cell by the
/// scanned cell as a link (KyrVqA_Link), and each lower cell met as a record of the lower table.
///
/// Made from the TEMP pool ("KyrVqA_Scanner") on the partition's cell array, lower table and
/// list of links, which it fills and does not own.
class KyrVqA_Scanner : public KyrVqScanner {
 public:
  /// A scanner filling `cells` (their links), `lowers` and `links`.
  KyrVqA_Scanner(std::vector<KyrVqA_Cell>& cells, KyrVqA_LowerTable& lowers,
                 std::vector<KyrVqA_Link*>& links);
  ~KyrVqA_Scanner() override;
  KYR_DECLARE_POOL();

  /// "KyrVqA_Scanner".
  const char* IsA() const override;
  /// Makes the cell at `index` of the cell array the one whose scan follows.
  void SetCurrentCell(int index);
  /// The scan step at a lower cell reached by a path of `depth` levels: when the orientation of
  /// the use decoded from the path is 1 or -1, the lower cell's record is found or made (use
  /// count + 1) and a new link (the current cell, the lower cell's tag, the orientation) joins
  /// the ring of the current cell, the ring of the lower cell and the list of links. Other
  /// orientations are ignored. Answers 0 (the search goes on). A path not recorded, or a
  /// current cell out of the array, is a null report; an allocation failure throws the
  /// platform's out-of-memory error; errors of the path decoding are passed on.
  int enableGetLowerPath(int depth) override;

 private:
  std::vector<KyrVqA_Cell>& cells_;
  KyrVqA_LowerTable& lowers_;
  std::vector<KyrVqA_Link*>& links_;
  int current_ = -1;
  /// The last link made for the current cell (the ring is closed on its first link).
  KyrVqA_Link* lastOfCurrent_ = nullptr;
};
