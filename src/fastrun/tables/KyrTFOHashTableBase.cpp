/*
 * Builds set copying, moving and comparison on the position access and lookup of KyrOrxHashTable.
 * Inclusion and equality share AllIn, which walks one set and looks up its elements in the other,
 * so insertion order never affects an answer.
 */
#include "KyrTFOHashTableBase.h"

#include <utility>

#include "KyrAdaptiveHashTable.h"

KYR_DEFINE_POOL(KyrTFOHashTableBase, kyrorxPoolTEMP, 10)

namespace {
// Whether every element of `part` is in `whole`.
bool AllIn(const KyrOrxHashTable& part, const KyrOrxHashTable& whole) {
  for (int i = 0; i < part.Size(); ++i) {
    if (!whole.Locate(part.Get(i))) return false;
  }
  return true;
}
}  // namespace

KyrTFOHashTableBase::KyrTFOHashTableBase(int initialSize) : KyrOrxHashTable(initialSize) {}

KyrTFOHashTableBase::KyrTFOHashTableBase(const KyrTFOHashTableBase& other)
    : KyrOrxHashTable(2 * other.Size()) {
  for (int i = 0; i < other.Size(); ++i) Insert(other.Get(i));
}

KyrTFOHashTableBase::KyrTFOHashTableBase(KyrTFOHashTableBase&& other) noexcept
    : KyrOrxHashTable(std::move(static_cast<KyrOrxHashTable&>(other))) {
  // Emptying the source here keeps the promise of an empty `other` whatever the base move leaves
  // in it.
  other.RemoveAll();
}

KyrTFOHashTableBase::~KyrTFOHashTableBase() = default;

bool KyrTFOHashTableBase::Contains(const KyrOrxHashTable& other) const {
  if (other.Size() == 0 || other.Size() > Size()) return false;
  return AllIn(other, *this);
}

bool KyrTFOHashTableBase::IsIntersected(const KyrOrxHashTable& other) const {
  // Walking the smaller set bounds the lookups: sizes 3 and 500 need at most 3.
  const bool thisSmaller = Size() <= other.Size();
  const KyrOrxHashTable& smaller = thisSmaller ? static_cast<const KyrOrxHashTable&>(*this) : other;
  const KyrOrxHashTable& bigger = thisSmaller ? other : static_cast<const KyrOrxHashTable&>(*this);
  for (int i = 0; i < smaller.Size(); ++i) {
    if (bigger.Locate(smaller.Get(i))) return true;
  }
  return false;
}

bool KyrTFOHashTableBase::IsSameAs(const KyrOrxHashTable& other) const {
  // Elements are distinct, so equal sizes plus inclusion one way prove equality: {a, b} matches
  // {b, a}.
  return other.Size() == Size() && AllIn(other, *this);
}

void KyrTFOHashTableBase::ConvertTo(KyrAdaptiveHashTable& target) const {
  for (int i = 0; i < Size(); ++i) target.Insert(Get(i));
}
