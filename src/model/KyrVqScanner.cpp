/*
 * Gives the base behaviour of the scan callbacks and keeps the two paths that searches record, a
 * lower and an upper one. Each path is a pair of parallel arrays with a length: an insert writes
 * one level and sets the length, and the getters copy the path out or give its last topology. The
 * two paths share no data, so recording one leaves the other as it was. KyrVqInvertPath works on
 * arrays of its caller and touches no scanner.
 */
#include "KyrVqScanner.h"

#include <new>
#include <utility>

#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"

KYR_DEFINE_POOL(KyrVqScanner, kyrorxPoolTEMP, 3)

namespace {

// A callback the base does not provide: a scanner used with an action overrides it.
[[noreturn]] void NotProvided(const char* member) {
  // The throw means control does not come back, which is why callbacks with an int result can end
  // on this call without a return statement.
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, member, "KyrVqScanner"));
}

bool IsPathLevel(int level) { return level >= 0 && level < KyrVqScanner::kMaxPathLength; }

}  // namespace

KyrVqScanner::KyrVqScanner() = default;

KyrVqScanner::KyrVqScanner(const KyrVqScanner& other) { *this = other; }

// The topology pointers are copied as they are, so both scanners then refer to the same
// topologies.
KyrVqScanner& KyrVqScanner::operator=(const KyrVqScanner& other) {
  if (this == &other) return *this;
  upperLength_ = other.upperLength_;
  lowerLength_ = other.lowerLength_;
  for (int i = 0; i < kMaxPathLength; ++i) {
    upperTopologies_[i] = other.upperTopologies_[i];
    upperLinks_[i] = other.upperLinks_[i];
    lowerTopologies_[i] = other.lowerTopologies_[i];
    lowerLinks_[i] = other.lowerLinks_[i];
  }
  return *this;
}

KyrVqScanner::~KyrVqScanner() = default;

// The pool answers null when it has no memory; the scanner is then not made.
KyrVqScanner* KyrVqScanner::Create() {
  void* memory = KyrVqScanner::operator new(sizeof(KyrVqScanner));
  if (!memory) return nullptr;
  // The global placement form is named explicitly because the pool's operator new in the class
  // hides it.
  return ::new (memory) KyrVqScanner();
}

const char* KyrVqScanner::IsA() const { return "* * * KyrVqScanner * * *"; }

int KyrVqScanner::boundary(KyrVqTopology*, KyrVqTopology*, KyrVqLinkType) {
  NotProvided("boundary");
}

int KyrVqScanner::bounded(KyrVqTopology*, KyrVqTopology*, KyrVqLinkType) { NotProvided("bounded"); }

void KyrVqScanner::statistics(int, KyrVqTopology**) { NotProvided("statistics"); }

int KyrVqScanner::NeedsAction(KyrVqTopology*) { return 1; }

int KyrVqScanner::enableGetLowerPath(int) { NotProvided("enableGetLowerPath"); }

int KyrVqScanner::enableGetUpperPath(int) { NotProvided("enableGetUpperPath"); }

void KyrVqScanner::sharedTopology(KyrVqTopology*) { NotProvided("sharedTopology"); }

void KyrVqScanner::AddNonManiFold(KyrVqTopology*, KyrechAttribute*) {}

void KyrVqScanner::GetHiddenOccurences(KyrSubdArrayOccurenceP&) {
  NotProvided("GetHiddenOccurences");
}

// Paths ------------------------------------------------------------------------------------------

void KyrVqScanner::InsertLowerPath(int level, KyrVqTopology* topology, KyrVqLinkType link) {
  if (!IsPathLevel(level)) {
    KyrOrxnull();
    return;
  }
  lowerTopologies_[level] = topology;
  lowerLinks_[level] = link;
  // The last insert decides the length: after levels 0 to 4, an insert at level 2 gives length 3
  // and levels 3 and 4 are no longer read. The deepest level must therefore be written last.
  lowerLength_ = level + 1;
}

void KyrVqScanner::InsertUpperPath(int level, KyrVqTopology* topology, KyrVqLinkType link) {
  if (!IsPathLevel(level)) {
    KyrOrxnull();
    return;
  }
  upperTopologies_[level] = topology;
  upperLinks_[level] = link;
  upperLength_ = level + 1;
}

int KyrVqScanner::GetLowerPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links) const {
  // The length must match exactly: asking for 3 levels of a 4-level path copies nothing. Either
  // output array may be null.
  if (length != lowerLength_) return 0;
  for (int i = 0; i < length; ++i) {
    if (topologies) topologies[i] = lowerTopologies_[i];
    if (links) links[i] = lowerLinks_[i];
  }
  return length;
}

int KyrVqScanner::GetUpperPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links) const {
  if (length != upperLength_) return 0;
  for (int i = 0; i < length; ++i) {
    if (topologies) topologies[i] = upperTopologies_[i];
    if (links) links[i] = upperLinks_[i];
  }
  return length;
}

KyrVqTopology* KyrVqScanner::GetLowerObject() const {
  return lowerLength_ > 0 ? lowerTopologies_[lowerLength_ - 1] : nullptr;
}

KyrVqTopology* KyrVqScanner::GetUpperObject() const {
  return upperLength_ > 0 ? upperTopologies_[upperLength_ - 1] : nullptr;
}

// A lower path runs from the root's child down to the match; the upper order runs from the match
// up, and the root, which a lower path does not hold, is left unknown.
void KyrVqInvertPath(int length, KyrVqTopology** topologies, KyrVqLinkType* links) {
  if (length <= 0) return;
  if (links) {
    for (int i = 0, j = length - 1; i < j; ++i, --j) std::swap(links[i], links[j]);
  }
  if (topologies) {
    // The swap stops before the last entry, the match itself, which is then overwritten. With
    // length 3, topologies A, B, C become B, A, null, while links x, y, z become z, y, x.
    for (int i = 0, j = length - 2; i < j; ++i, --j) std::swap(topologies[i], topologies[j]);
    topologies[length - 1] = nullptr;
  }
}
