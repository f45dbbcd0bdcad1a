/*
 * Registers the fast-run attribute class with the platform, and writes, reads and compares the
 * parameter buffer that such an attribute carries. Registration runs at load time, and Id() hands
 * the same identifier object to every look-up. The buffer work goes to tool_, so the code here
 * only adds the record around it: a header block, a version, then the buffer. UnStream must read
 * these in the order in which Stream writes them.
 */
#include "KyrFastRunAttribute.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrTopObjInternalError.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

// KyrFastRunAttribute_Body.cpp reads this record by itself, with its own constant of the same
// value, so a new version or layout has to be changed in both places.
constexpr short kRecordVersion = 1;
}  // namespace

short KyrFastRunAttribute::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  // Set before the registration, so that a nested call arriving while it runs returns at once
  // instead of registering a second time.
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrFastRunAttribute", "FastRun", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
                  &KyrFastRunAttribute::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrFastRunAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrFastRunAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrFastRunAttribute::CreateAttribute() { return new KyrFastRunAttribute; }

KyrFastRunAttribute::KyrFastRunAttribute() : KyrOrxStreamAttribute("KyrFastRunAttribute") {}

KyrFastRunAttribute::~KyrFastRunAttribute() = default;

const KyrOrxAttrId& KyrFastRunAttribute::GetOrxAttrId() const { return Id(); }

const KyrOrxAttributeDef* KyrFastRunAttribute::GetAttributeDefinition() const {
  return gDefinition;
}

KyrFastRunAttribute* KyrFastRunAttribute::Cast(KyrOrxAttribute* attribute) {
  auto* fastRun = dynamic_cast<KyrFastRunAttribute*>(attribute);
  return fastRun && fastRun->IsOfId(GetId()) ? fastRun : nullptr;
}

KyrFastRunAttribute* KyrFastRunAttribute::GetFastRunAttributeOnBody(const KyrBody* body) {
  if (!body) return nullptr;
  return Cast(KyrOrxStreamAttribute::FindOn(body->GetBoundImplementation(), GetId()));
}

void KyrFastRunAttribute::CreateBuffer(uint64_t initialSize) {
  tool_.CreateBufferForWriteAndRead(initialSize);
}

void KyrFastRunAttribute::FillBuffer(KyrStreamToolFunction writer, void* data) {
  tool_.FillBuffer(writer, data);
}

void KyrFastRunAttribute::InterpretBuffer(KyrStreamToolFunction reader, void* data) {
  tool_.InterpretBuffer(reader, data);
}

unsigned char KyrFastRunAttribute::IsIdenticalTo(const KyrFastRunAttribute* other) const {
  return other ? KyrStreamTool::BuffersAreIdentical(tool_, other->tool_) : 0;
}

unsigned char KyrFastRunAttribute::AttributesAreIdentical(const KyrFastRunAttribute* a,
                                                          const KyrFastRunAttribute* b) {
  // The call is virtual, so the class of `a` decides how to compare; two null attributes count as
  // different.
  return a ? a->IsIdenticalTo(b) : 0;
}

uint32_t KyrFastRunAttribute::GetNumberOfStartingEqualBytes(const KyrFastRunAttribute* a,
                                                            const KyrFastRunAttribute* b) {
  if (!a || !b) return 0;
  return KyrStreamTool::GetNumberOfStartingEqualBytes(a->tool_, b->tool_);
}

void KyrFastRunAttribute::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "");
  tool_.WriteBufferToDestination(stream);
  stream.CloseWriteStreamHeader();
}

// The record is read inside its header block: a damaged record stops the reading of this
// attribute only, and closing the block moves the stream past it.
void KyrFastRunAttribute::UnStream(KyrOrxStream& stream) {
  // Dropped first, so a header that cannot be opened or another record version leaves the
  // attribute without a buffer, not with the old one.
  tool_.DeleteBuffer();
  KyrStreamHeaderMark mark;
  try {
    mark = stream.OpenReadStreamHeader(1);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return;
  }
  try {
    short version = -1;
    stream.ReadShort(version, "");
    if (version == kRecordVersion) tool_.ReadBufferFromSource(stream);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  // Reached after a full read, an unknown version and a flushed error alike.
  stream.CloseReadStreamHeader(mark);
}

namespace {
// Its initialization secures the identifier when the program or library is loaded; the value
// itself is not read.
[[maybe_unused]] const short gSecuredAtLoad = KyrFastRunAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
