#pragma once

#include <vector>

#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"

/// The matching of two lists that the face-list and cell-manifold-list comparisons of the
/// feature attributes share (the extrusion-like attributes, the logo attribute and the
/// comparisons of the logo and cutout attributes). Lists of different sizes do not match.
/// Otherwise every item of `first` goes into a table; for each item g of `second`, every item f
/// of `first` that `same` (f, g) accepts is taken out of the table, and the lists match when the
/// table ends empty. A null item of `second` is an impossible null: it is reported at the
/// caller's source `file` and `line` and the lists do not match, with no message. Otherwise,
/// with `trace`, a mismatch writes "Bodies Mapping Error : mismatch in size of lists" or
/// "Bodies Mapping Error : lists do not match" and a new line on the platform's standard output,
/// then what `writeLists` writes there.
template <class List, class Same, class WriteLists>
bool KyrMatchLists(const List& first, const List& second, Same same, bool trace,
                   WriteLists writeLists, const char* file, int line) {
  const auto mismatch = [&](const char* what) {
    if (!trace) return false;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "Bodies Mapping Error : " << what << "\n";
    writeLists(out);
    return false;
  };
  if (first.Size() != second.Size()) return mismatch("mismatch in size of lists");
  std::vector<typename List::value_type> table(first.begin(), first.end());
  for (auto* g : second) {
    if (!g) {
      KyrOrxnull(file, line);
      return false;
    }
    for (auto* f : first)
      if (same(f, g)) std::erase(table, f);
  }
  return table.empty() || mismatch("lists do not match");
}
