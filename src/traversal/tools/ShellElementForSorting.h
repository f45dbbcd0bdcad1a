#pragma once

class KyrHashTableWithIntAssoc;
class KyrVqShell;

/// A shell with the table numbering edges that all the elements of one sorting share. Two
/// elements are ordered by the increasing numbers of the edges met in their faces' loops: the
/// shell met first in the numbering comes first.
class ShellElementForSorting {
 public:
  ShellElementForSorting(KyrVqShell* shell, KyrHashTableWithIntAssoc* numbers)
      : shell_(shell), numbers_(numbers) {}

  KyrVqShell* GetShell() const { return shell_; }
  KyrHashTableWithIntAssoc* GetNumbers() const { return numbers_; }

  /// The smallest number of an edge of the shell strictly above `threshold`; without one, the
  /// number of items of the table plus 100. A missing shell or table is the engine's generic
  /// failure (0x2000d).
  int NextNumberAbove(int threshold) const;
  /// 1 when `a` comes before `b`, -1 after; two shells whose numbers run out together cannot be
  /// ordered (the engine's generic failure).
  static int Compare(const ShellElementForSorting& a, const ShellElementForSorting& b);

 private:
  KyrVqShell* shell_;
  KyrHashTableWithIntAssoc* numbers_;
};
