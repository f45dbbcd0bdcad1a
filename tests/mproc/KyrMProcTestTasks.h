#pragma once

// Tasks of the multi-process tests: a map task that sums integers (its input travels in the
// client stream of its input channel, its sum in its output data), which can also fail with a
// modeler error or kill its worker, and the loader the workers find it by.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "KyrError.h"
#include "KyrGMMultiProcInterfaces.h"
#include "KyrMProcRecordFields.h"
#include "KyrOrxStream.h"
#include "KyrUnicodeString.h"

class KyrTestSumTask : public KyrIPGMMapTask {
 public:
  enum class Behaviour : int32_t { kSum = 0, kModelerError = 1, kKillWorker = 2, kNoResult = 3 };

  KyrTestSumTask() = default;
  explicit KyrTestSumTask(std::vector<int32_t> values, Behaviour behaviour = Behaviour::kSum)
      : values(std::move(values)), behaviour(behaviour) {}

  std::vector<int32_t> values;
  Behaviour behaviour = Behaviour::kSum;
  /// The sum computed by the worker, read back on the master (-1 until then); for a map task,
  /// the sum of the reduced sub-tasks.
  int64_t sum = -1;
  /// The loader's name; a task naming a loader nobody registered cannot be rebuilt.
  const char* loader = "LoadKyrTestSumTask";

  static inline int loads = 0;
  static KyrIPGMMultiProcTask* Load() {
    ++loads;
    return new KyrTestSumTask();
  }

  long WriteInput(KyrIPGMMultiProcChannel& channel) override {
    KyrOrxStream stream;
    KyrMProcRecordFields::BeginRecord(stream);
    stream.WriteULong(static_cast<uint32_t>(values.size()), "count");
    for (int32_t v : values) stream.WriteLong(v, "value");
    stream.WriteLong(static_cast<int32_t>(behaviour), "behaviour");
    return channel.SetClientStream(stream);
  }
  long ReadInput(KyrIPGMMultiProcChannel& channel) override {
    KyrOrxStream stream;
    if (channel.GetClientStream(stream) != 0) return KYR_E_FAIL;
    uint32_t count = 0;
    stream.ReadULong(count, "count");
    values.assign(count, 0);
    for (int32_t& v : values) stream.ReadLong(v, "value");
    int32_t b = 0;
    stream.ReadLong(b, "behaviour");
    behaviour = static_cast<Behaviour>(b);
    return 0;
  }
  long Run(KyrIPGMMultiProcChannel& channel) override {
    if (behaviour == Behaviour::kKillWorker) throw std::runtime_error("the worker process dies");
    if (behaviour == Behaviour::kModelerError) {
      KYR_THROW(KyrInputError("TestSumTask_ERR_1", "KyrMProcTests"));
    }
    sum = 0;
    for (int32_t v : values) sum += v;
    KyrOrxStream stream;
    KyrMProcRecordFields::BeginRecord(stream);
    stream.OpenWriteStreamHeader(1);
    WriteOutputData(stream);
    stream.CloseWriteStreamHeader();
    return channel.SetClientStream(stream);
  }
  long ReadOutput(KyrIPGMMultiProcChannel& channel) override {
    if (channel.GetClientStreamSize() == 0) return 1;
    KyrOrxStream stream;
    if (channel.GetClientStream(stream) != 0) return KYR_E_FAIL;
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    long result = ReadOutputData(stream, channel.GetFactory());
    stream.CloseReadStreamHeader(mark);
    return result;
  }
  long GetLibraryName(KyrUnicodeString& name) override {
    name = KyrUnicodeString("KyrMProcTests");
    return 0;
  }
  long GetFunctionName(KyrUnicodeString& name) override {
    name = KyrUnicodeString(loader);
    return 0;
  }
  long WriteOutputData(KyrOrxStream& stream) override {
    stream.WriteLong(static_cast<int32_t>(sum), "sum");
    return 0;
  }
  long ReadOutputData(KyrOrxStream& stream, KyrGeoFactory*) override {
    int32_t read = 0;
    stream.ReadLong(read, "sum");
    sum = read;
    return 0;
  }
  KyrIPGMMultiProcTask* CreateSubTask(const std::vector<void*>& items) override {
    auto* sub = new KyrTestSumTask();
    for (void* item : items) sub->values.push_back(*static_cast<int32_t*>(item));
    return sub;
  }
  long Reduce(KyrGeoFactory*, KyrIPGMMultiProcTask& subTask) override {
    auto& sub = static_cast<KyrTestSumTask&>(subTask);
    if (sub.sum < 0) return KYR_E_FAIL;
    if (sum < 0) sum = 0;
    sum += sub.sum;
    ++reduced;
    return 0;
  }
  int reduced = 0;
};

/// Registers the loader of the test task (once per process).
void KyrRegisterTestSumTask();
