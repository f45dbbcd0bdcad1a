/*
 * Implements a topology node whose links are plain lists, so that tests can shape a graph by hand
 * and run the engine's scans over it. The linking methods fill children_ and owners_; DOWNWARD and
 * UPWARD walk these lists, handing each link to the base class's begin, depth and end steps, and
 * can be told to throw midway. The engine may change the owner list through the upward-link
 * methods while a scan runs, and UPWARD is written to bear that. Streaming is refused with an
 * error.
 */
#include "KyrTestTopology.h"

#include <stdexcept>

#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestDomainTypeCode.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqScanData.h"
#include "KyrechAttribute.h"

namespace {

// The type code of the cell or domain class of these dimensions; the topology code for any
// other pair.
unsigned TypeCodeOf(short dimension, short highDimension) {
  using Impl = KyrOrxTopologyImpl;
  // Packs the pair into one number, which stays unique while the dimension is below 8: a face (2,
  // 0) gives 2, whereas (1, 2) gives 17 and goes to the domain codes.
  switch (highDimension * 8 + dimension) {
    case 0:
      return Impl::kVertexCode;
    case 1:
      return Impl::kEdgeCode;
    case 2:
      return Impl::kFaceCode;
    case 3:
      return Impl::kVolumeCode;
    case 4:
      return Impl::kBodyCode;
    default:
      return KyrTestDomainTypeCode(dimension, highDimension, Impl::kTopologyCode);
  }
}

// Being noreturn, it lets _IsStreamable end without a return value.
[[noreturn]] void StreamNotProvided(const char* member) {
  KYR_THROW(
      KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, member, "KyrTestTopology"));
}

}  // namespace

KyrTestTopology::KyrTestTopology(KyrOrxContainer* container, short dimension, short highDimension,
                                 KyrVqBody* body)
    : KyrVqTopology(container, dimension, highDimension, body) {}

KyrTestTopology::~KyrTestTopology() = default;

// One-sided: the child does not learn of this owner, so an upward scan from it will not come here.
// LinkChild records both sides.
void KyrTestTopology::AddChild(KyrVqTopology* child, KyrVqLinkType link) {
  children_.push_back({child, link});
}

void KyrTestTopology::LinkChild(KyrTestTopology* child, KyrVqLinkType link) {
  children_.push_back({child, link});
  child->owners_.push_back({this, link});
}

// The other one-sided link: the owner's children stay as they are, so its downward scan does not
// reach this node.
void KyrTestTopology::AddOwner(KyrVqTopology* owner, KyrVqLinkType link) {
  owners_.push_back({owner, link});
}

// With kNone it simply returns, so the scans can call it unconditionally.
void KyrTestTopology::Fail(Failure failure, const char* member) {
  switch (failure) {
    case Failure::kKyrError:
      KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant, member,
                                       "KyrTestTopology"));
    case Failure::kOtherError:
      throw std::runtime_error("KyrTestTopology failure");
    case Failure::kNone:
      break;
  }
}

int KyrTestTopology::IsATypeOf(unsigned int code) const {
  return IsTypeCodeOf(GetVolatileType(), code);
}

unsigned int KyrTestTopology::GetVolatileType() const {
  return TypeCodeOf(GetDimension(), GetHighDimension());
}

// Only the two dimensions carry over; links, failure settings and body do not.
KyrOrxObject* KyrTestTopology::NewSameType(KyrOrxContainer* container) const {
  return new KyrTestTopology(container, GetDimension(), GetHighDimension());
}

bool KyrTestTopology::_IsStreamable(int, unsigned char&) const {
  StreamNotProvided("_IsStreamable");
}

void KyrTestTopology::Stream(KyrOrxStream&) const { StreamNotProvided("Stream"); }

void KyrTestTopology::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) {
  StreamNotProvided("UnStream");
}

int KyrTestTopology::GetType() const { return 0; }

int KyrTestTopology::GetStaticMemoryBytes() const { return static_cast<int>(sizeof(*this)); }

void KyrTestTopology::Clear() {
  children_.clear();
  owners_.clear();
  KyrVqTopology::Clear();
}

int KyrTestTopology::GetNumberOfDownwardLinks(short) { return static_cast<int>(children_.size()); }

// Indices run from 0 here and in GetUpwardLink, in the order the links were added.
void KyrTestTopology::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  if (index < 0 || index >= static_cast<int>(children_.size())) InvalidUpwardModelisation();
  topology = children_[index].topology;
  link = children_[index].link;
}

int KyrTestTopology::GetNumberOfUpwardLinks(short) { return static_cast<int>(owners_.size()); }

void KyrTestTopology::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  if (index < 0 || index >= static_cast<int>(owners_.size())) InvalidUpwardModelisation();
  topology = owners_[index].topology;
  link = owners_[index].link;
}

// The added reference belongs to the caller, who has to release it. Without an attribute the
// answer is false and the pointer is set to null.
bool KyrTestTopology::_HasNonTrivialConnectivity(unsigned char, KyrechAttribute*& attribute) {
  attribute = connectivity_;
  if (attribute) attribute->AddRef();
  return connectivity_ != nullptr;
}

// Counts the call before passing it on, so a test can tell how often a reset was asked for.
void KyrTestTopology::ResetBoundingBox() {
  ++resetBoundingBoxCount_;
  KyrVqTopology::ResetBoundingBox();
}

void KyrTestTopology::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {}

void KyrTestTopology::_GetBoundingBox(KyrMathBox&) {}

// The class steps of a downward scan. Children are read by index: the engine's link work
// changes the children's owner lists, never this list.
int KyrTestTopology::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // True means that the scan ends at this node with the answer already in result; neither the
  // failure nor the children are reached then.
  if (beginDown(record, result)) return result;
  // Throwing after beginDown lets a test see how a scan copes with an error in a node it has
  // already entered.
  Fail(downwardFailure_, "DOWNWARD");
  if (record.action == ActionHiddenOccurrences)
    for (void* occurrence : hiddenOccurrences_)
      hiddenAnswers_.push_back(RecordHiddenOccurrence(record, occurrence));
  // A true depthDown stops the walk at once, so the later children and endDown are skipped.
  for (size_t i = 0; i < children_.size(); ++i) {
    const Link entry = children_[i];
    if (depthDown(record, this, entry.topology, record.LinkToHand(entry.link), result))
      return result;
  }
  return endDown(record);
}

int KyrTestTopology::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  Fail(upwardFailure_, "UPWARD");
  // From the last owner to the first, as the model's cells and domains walk theirs: a step that
  // removes the owner's link (an upward deactivation) leaves the owners still to visit in place.
  for (size_t i = owners_.size(); i-- > 0;) {
    // A step may remove more than one link. With three owners, if the visit at index 2 clears the
    // list, indices 1 and 0 are now past its end and are skipped.
    if (i >= owners_.size()) continue;
    // A copy, because the step may erase this very entry from owners_ and a reference would then
    // dangle.
    const Link entry = owners_[i];
    if (depthUp(record, this, entry.topology, record.LinkToHand(entry.link), result)) return result;
  }
  return endUp(record);
}

void KyrTestTopology::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  owners_.push_back({owner, link});
}

// Owner and link type must both match, and only the first match goes: an owner linked twice the
// same way keeps one link. The others keep their order, which the backward walk in UPWARD relies
// on.
void KyrTestTopology::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  for (auto it = owners_.begin(); it != owners_.end(); ++it) {
    if (it->topology == owner && it->link == link) {
      owners_.erase(it);
      return;
    }
  }
  // Reached only when no entry matches, which means the two sides of a link disagree.
  InvalidUpwardModelisation();
}

void KyrTestTopology::RemoveAllUpwardLink() { owners_.clear(); }
