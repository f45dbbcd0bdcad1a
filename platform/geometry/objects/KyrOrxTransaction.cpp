/*
 * Every live transaction is listed in one process-wide vector, from construction to destruction,
 * and the static queries read that list.
 */
#include "KyrOrxTransaction.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<KyrOrxTransaction*>& OpenTransactions() {
  static std::vector<KyrOrxTransaction*> open;
  return open;
}
}  // namespace

KyrOrxTransaction::KyrOrxTransaction(int kind, KyrBaseUnknown* object)
    : kind_(kind), object_(object) {
  OpenTransactions().push_back(this);
}

KyrOrxTransaction::KyrOrxTransaction(const KyrOrxTransaction& other)
    : kind_(other.kind_), object_(other.object_) {
  // A copy is a transaction of its own and needs its own entry, since its destructor removes only
  // its own address.
  OpenTransactions().push_back(this);
}

KyrOrxTransaction& KyrOrxTransaction::operator=(const KyrOrxTransaction& other) {
  kind_ = other.kind_;
  object_ = other.object_;
  return *this;
}

KyrOrxTransaction::~KyrOrxTransaction() {
  auto& open = OpenTransactions();
  // Removal by address lets transactions end in any order.
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

KyrOrxTransaction* KyrOrxTransaction::TrueSearch(int kind) {
  auto& open = OpenTransactions();
  // Searched from the back, so the newest match wins; the kind must be equal, not merely share
  // bits.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->kind_ == kind) return *it;
  return nullptr;
}

bool KyrOrxTransaction::AreUsed() { return !OpenTransactions().empty(); }

int KyrOrxTransaction::GetKindsInUse() {
  int kinds = 0;
  // Kinds combine as bits: 1 and 4 open together give 5.
  for (const KyrOrxTransaction* t : OpenTransactions()) kinds |= t->kind_;
  return kinds;
}
