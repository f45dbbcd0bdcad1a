#include "KyrOrxStreamRecordObject.h"

#include <mutex>
#include <unordered_map>

namespace {
// The record objects held, by stream. Kept beside the streams rather than in them: a stream
// holds one only while a scope of its writer lives, and the scope takes it off again.
struct Held {
  std::mutex lock;
  std::unordered_map<const KyrOrxStream*, KyrOrxStreamRecordObject*> records;
};
Held& HeldRecords() {
  static Held held;
  return held;
}
}  // namespace

KyrOrxStreamRecordObject* KyrOrxGetStreamRecordObject(const KyrOrxStream& stream) {
  Held& held = HeldRecords();
  std::lock_guard<std::mutex> guard(held.lock);
  const auto found = held.records.find(&stream);
  return found == held.records.end() ? nullptr : found->second;
}

KyrOrxStreamRecordScope::KyrOrxStreamRecordScope(KyrOrxStream& stream,
                                                 KyrOrxStreamRecordObject& record)
    : stream_(&stream), previous_(KyrOrxGetStreamRecordObject(stream)) {
  Held& held = HeldRecords();
  std::lock_guard<std::mutex> guard(held.lock);
  held.records[stream_] = &record;
}

KyrOrxStreamRecordScope::~KyrOrxStreamRecordScope() {
  Held& held = HeldRecords();
  std::lock_guard<std::mutex> guard(held.lock);
  if (previous_)
    held.records[stream_] = previous_;
  else
    held.records.erase(stream_);
}
