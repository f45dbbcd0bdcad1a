#pragma once

class KyrCell;
class KyrSubdArrayOccurenceP;

/// One tuple of cells (one or two) of an operator environment's table, in ascending order of
/// the cells' persistent tags (0 for a null cell; equal tags keep the order given), with its
/// state, the next element of its bucket (not owned) and its own copy of the occurrences given.
struct KyrOneComputedElement {
  /// Copies `count` cells of `cells` in canonical order and, when given, the occurrences.
  KyrOneComputedElement(int count, KyrCell* const* cells, KyrOneComputedElement* next,
                        const KyrSubdArrayOccurenceP* occurrences);
  KyrOneComputedElement(const KyrOneComputedElement&) = delete;
  KyrOneComputedElement& operator=(const KyrOneComputedElement&) = delete;
  /// Frees the cells array and the occurrences copy; leaves every field at zero.
  ~KyrOneComputedElement();

  int count = 0;
  KyrCell** cells = nullptr;
  int state = 1;
  KyrOneComputedElement* next = nullptr;
  KyrSubdArrayOccurenceP* occurrences = nullptr;
};
