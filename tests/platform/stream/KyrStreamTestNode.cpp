/*
 * Implements a linkable test object whose record goes out through Stream and comes back through
 * UnStream. The two must handle the fields in the same order and under the same level condition,
 * since the reader takes them one after another. Register ties both record types to creation
 * functions that differ only in the type passed to the constructor. Links are counted references,
 * taken in AddLink and given back by Clear or the destructor. The static switches change how every
 * node reads or clears, so a test that sets one affects all nodes until it is reset.
 */
#include "KyrStreamTestNode.h"

#include <atomic>

#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTie.h"
#include "KyrTopObjInternalError.h"

namespace {

std::atomic<int> gLive{0};

KyrBaseUnknown* MakeLeaf(KyrOrxContainer* container) {
  auto* node = new KyrStreamTestNode(container, KyrStreamTestNode::kLeafType);
  return node->GetInterface();
}

KyrBaseUnknown* MakeNode(KyrOrxContainer* container) {
  auto* node = new KyrStreamTestNode(container, KyrStreamTestNode::kNodeType);
  return node->GetInterface();
}

}  // namespace

bool KyrStreamTestNode::readOnlyValue = false;
bool KyrStreamTestNode::skipAfterValue = false;
bool KyrStreamTestNode::rereadFromStart = false;
KyrStreamTestNode::ClearError KyrStreamTestNode::clearError = KyrStreamTestNode::ClearError::kNone;
int KyrStreamTestNode::clearErrorsRaised = 0;

KyrStreamTestNode::KyrStreamTestNode(KyrOrxContainer* container, int type)
    : KyrOrxObject(container), type_(type) {
  // The creation functions return GetInterface(), so the tie is bound here, before either can ask
  // for it.
  BindTie(new KyrOrxTie<KyrIOrxObject>(this));
  ++gLive;
}

KyrStreamTestNode::~KyrStreamTestNode() {
  ReleaseLinks();
  --gLive;
}

void KyrStreamTestNode::Register() {
  KyrOrxStreamBinder::RegisterConstructor(kLeafType, &MakeLeaf);
  KyrOrxStreamBinder::RegisterConstructor(kNodeType, &MakeNode);
}

int KyrStreamTestNode::LiveCount() { return gLive.load(); }

void KyrStreamTestNode::AddLink(KyrStreamTestNode* other) {
  // A null link is stored too, so positions and the count written by Stream stay those of the
  // original list.
  if (other) other->AddRef();
  links_.push_back(other);
}

void KyrStreamTestNode::ReleaseLinks() {
  std::vector<KyrStreamTestNode*> links;
  // The member list is emptied before any Release, so a release that leads back to this node finds
  // no links, and a destructor running after Clear releases nothing twice.
  links.swap(links_);
  for (KyrStreamTestNode* l : links) {
    if (l) l->Release();
  }
}

void KyrStreamTestNode::Clear() {
  ReleaseLinks();
  KyrOrxObject::Clear();
  // Links and base state are already gone and the error is counted before the throw, so a raising
  // Clear still drops its references.
  if (clearError != ClearError::kNone) ++clearErrorsRaised;
  if (clearError == ClearError::kPlatform)
    throw KyrTopObjInternalError(0x20006, "Clear", "KyrStreamTestNode");
  if (clearError == ClearError::kNotYetBuilt)
    KyrNotYetBuiltThrow("KyrStreamTestNode::Clear", __FILE__, __LINE__);
}

int KyrStreamTestNode::IsATypeOf(unsigned int code) const { return code == kTypeCode ? 1 : 0; }

unsigned int KyrStreamTestNode::GetVolatileType() const { return kTypeCode; }

KyrOrxObject* KyrStreamTestNode::NewSameType(KyrOrxContainer* container) const {
  return new KyrStreamTestNode(container, type_);
}

bool KyrStreamTestNode::_IsStreamable(int, unsigned char& flag) const {
  flag = streamable ? 1 : 0;
  return streamable;
}

int KyrStreamTestNode::GetStreamPreferedRank() const { return type_ == kLeafType ? 2 : 5; }

void KyrStreamTestNode::Stream(KyrOrxStream& stream) const {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const int n = static_cast<int>(links_.size());
  impl->WriteLinkedObjectsCount(this, n, 0);
  for (KyrStreamTestNode* l : links_) impl->WriteObject(GetInterface(), l, "Link", 0);
  impl->WriteLong(n, "NbLinks");
  impl->WriteLong(value, "Value");
  impl->WriteDouble(weight, "Weight");
  impl->WriteLong(static_cast<int32_t>(shorts.size()), "NbShorts");
  impl->WriteShortArray(shorts.data(), static_cast<int>(shorts.size()), "Shorts");
  if (impl->GetLevel() >= 1011) impl->WriteShort(extra, "Extra");
  // No flag tells that the tail is present: the reader infers it from leftover bytes, so this must
  // stay the last field.
  if (tail) impl->WriteDouble(tailValue, "Tail");
}

void KyrStreamTestNode::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  bytesLeftAtStart = impl->GetNumberOfBytesToRead();
  linkCountAnnounced = impl->ReadLinkedObjectsCount(0);
  int32_t n = 0;
  impl->ReadLong(n, "NbLinks");
  // Checked before the loop because n indexes the 1-based list: with 3 linked objects and an n of
  // 4, linked[4] would be out of range.
  if (n != linked.Size()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "NbLinks"));
  }
  for (int i = 1; i <= n; ++i) {
    KyrIOrxObject* itf = linked[i];
    KyrOrxObject* impl0 = itf ? itf->GetImplementationForType(kTypeCode) : nullptr;
    auto* node = static_cast<KyrStreamTestNode*>(impl0);
    AddLink(node);
    // One state per link, in link order; -1 marks a null link.
    linkStatesSeen.push_back(node ? impl->GetObjectState(node) : -1);
  }
  impl->SkipRemainingLinkedObjectsToRead();
  impl->ReadLong(value, "Value");
  if (rereadFromStart) {
    impl->ResetToObjectUnstreaming();
    bytesLeftAfterReset = impl->GetNumberOfBytesToRead();
    // The second pass reads into a scratch variable, leaving the stream just after "Value" again
    // with the links and value unchanged.
    int32_t again = 0;
    impl->ReadLong(again, "NbLinks");
    impl->ReadLong(again, "Value");
  }
  if (readOnlyValue) {
    if (skipAfterValue) impl->SkipRemainingFieldsToRead();
    return;
  }
  impl->ReadDouble(weight, "Weight");
  int32_t count = 0;
  impl->ReadLong(count, "NbShorts");
  // Each short takes 2 bytes, so 10 shorts need 20 bytes left. The product is taken in 64 bits
  // because a count of 1500000000 would overflow 32, and the test precedes the allocation it
  // bounds.
  if (count < 0 || static_cast<int64_t>(count) * 2 > impl->GetNumberOfBytesToRead()) {
    KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, "NbShorts"));
  }
  shorts.assign(static_cast<std::size_t>(count), 0);
  impl->ReadShortArray(shorts.data(), count, "Shorts");
  if (impl->GetLevel() >= 1011) impl->ReadShort(extra, "Extra");
  tail = impl->GetNumberOfBytesToRead() > 0;
  if (tail) impl->ReadDouble(tailValue, "Tail");
}
