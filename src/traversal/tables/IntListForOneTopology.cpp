/*
 * Holds a fixed-length array of small integers tied to one topology, with ordering, text and
 * stream forms. The array is owned and freed here, while the topology is a plain pointer on which
 * no reference is taken. Write stores the topology as a persistent tag, and Read turns that tag
 * back into a pointer by searching the container it is given. Failed checks end in the same
 * internal error.
 */
#include "IntListForOneTopology.h"

#include "KyrBody.h"
#include "KyrTopology.h"
#include "KyrMathStream.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrSubdInternalError.h"

namespace {
constexpr short kStreamVersion = 1;
// The class code of the topologies.
constexpr unsigned int kTopologyCode = 0x8000002;
}  // namespace

// A negative or zero count gives length 0 and no array. Otherwise the values are uninitialised, so
// each must be Set before it is read, compared or written.
IntListForOneTopology::IntListForOneTopology(int count)
    : count_(count < 0 ? 0 : count), values_(count > 0 ? new int32_t[count] : nullptr) {}

IntListForOneTopology::~IntListForOneTopology() { delete[] values_; }

KyrBody* IntListForOneTopology::GetBody() const { return dynamic_cast<KyrBody*>(topology_); }

void IntListForOneTopology::SetBody(KyrBody* body) { topology_ = body; }

int IntListForOneTopology::Get(int index) const {
  if (index < 0 || index >= count_ || !values_) KyrSubdBlockThrowInternalError(0x2000d);
  return values_[index];
}

void IntListForOneTopology::Set(int index, int value) {
  if (index < 0 || index >= count_ || !values_) KyrSubdBlockThrowInternalError(0x2000d);
  values_[index] = value;
}

// Lexicographic order on the plain numbers: 0, 1, 0 against 0, -1, 1 answers 1, because 1 is
// greater than -1 at index 1 and the last value is not reached.
int IntListForOneTopology::Compare(const IntListForOneTopology* other) const {
  if (!other || other->count_ != count_ || (count_ > 0 && (!values_ || !other->values_))) {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  for (int i = 0; i < count_; ++i) {
    if (values_[i] > other->values_[i]) return 1;
    if (values_[i] < other->values_[i]) return -1;
  }
  return 0;
}

void IntListForOneTopology::Print(std::ostream& out) const {
  if (!values_ || !topology_) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < count_; ++i) {
    const int value = values_[i];
    const char* text = nullptr;
    // The last value is the boolean and has its own texts, so 1, -1, 2, 1 prints as +1, -1, +-,
    // TRUE. The blank inside "TRUE " gives it the width of "FALSE".
    if (i == count_ - 1) {
      text = value == 0 ? "FALSE" : (value == 1 ? "TRUE " : nullptr);
    } else {
      switch (value) {
        case 0: text = "00"; break;
        case 1: text = "+1"; break;
        case -1: text = "-1"; break;
        case 2: text = "+-"; break;
        default: break;
      }
    }
    if (!text) KyrSubdBlockThrowInternalError(0x2000d);
    out << ' ' << text << ' ';
  }
}

void IntListForOneTopology::Write(KyrMathStream& stream) const {
  stream.WriteShort(kStreamVersion, "");
  stream.WriteLong(count_, "");
  if (values_)
    for (int i = 0; i < count_; ++i) stream.WriteLong(values_[i], "");
  // A topology without implementation is written as tag 0, just like no topology.
  const KyrOrxObject* impl = topology_ ? topology_->GetImpl(1) : nullptr;
  stream.WriteLong(impl ? impl->GetPersistentTag() : 0, "");
}

void IntListForOneTopology::Read(KyrMathStream& stream, KyrOrxContainer* context) {
  // Only an empty list may be filled, since the length is fixed once set.
  if (count_ != 0) KyrSubdBlockThrowInternalError(0x2000d);
  short version = 0;
  stream.ReadShort(version, "");
  if (version > kStreamVersion) KyrSubdBlockThrowInternalError(0x2000d);
  int32_t count = 0;
  stream.ReadLong(count, "");
  if (count > 0) {
    if (values_) KyrSubdBlockThrowInternalError(0x2000d);
    // A count beyond what the stream still holds is a damaged stream, not an allocation.
    if (static_cast<uint64_t>(count) * 4 > stream.GetNumberOfBytesToRead()) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    values_ = new int32_t[count];
    count_ = count;
    for (int i = 0; i < count; ++i) stream.ReadLong(values_[i], "");
  }
  int32_t tag = 0;
  stream.ReadLong(tag, "");
  // No tag was stored, so `topology_` keeps the value it had before the call.
  if (tag <= 0) return;
  KyrOrxObject* found = nullptr;
  for (KyrOrxObject* object = context ? context->First() : nullptr; object;
       object = context->Next(object)) {
    if (object->GetPersistentTag() == tag) {
      found = object;
      break;
    }
  }
  // The class code is checked on the model object before its interface is cast. A null context, an
  // unknown tag and an object of another class all end as null here and raise the error below.
  KyrTopology* topology = found && found->IsATypeOf(kTopologyCode)
                              ? dynamic_cast<KyrTopology*>(found->GetInterface())
                              : nullptr;
  if (!topology) KyrSubdBlockThrowInternalError(0x2000d);
  topology_ = topology;
}
