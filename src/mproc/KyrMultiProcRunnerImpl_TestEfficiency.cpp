#include <chrono>
#include <memory>

#include "KyrError.h"
#include "KyrMProcRecordFields.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxStream.h"

namespace {

using Clock = std::chrono::steady_clock;

unsigned ElapsedMs(Clock::time_point since) {
  return static_cast<unsigned>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

// A dry run in this process through the records a worker uses: the operation records of the
// first operations are written and read back, run, and their results written and read back.
// The ratio says how long loading took against running (load total / run total + 1, in
// milliseconds; 1 when nothing took measurable time to run).
long KyrMultiProcRunnerImpl::TestEfficiency(unsigned& ratio, unsigned* runTime,
                                            unsigned* loadTime) {
  ratio = 0;
  unsigned loadTotal = 0;
  unsigned runTotal = 0;
  long result = 0;
  auto timer = Clock::now();
  const uint32_t batches = static_cast<uint32_t>(GetBatchSizes().size());
  std::vector<uint8_t> input;
  std::vector<uint8_t> output;
  result = KyrMProcGuard([&] {
    KyrOrxStream in;
    KyrMProcRecordFields::BeginRecord(in);
    in.OpenWriteStreamHeader(1);
    in.WriteULong(batches, "NbOperations");
    long written = 0;
    uint32_t k = 0;
    for (auto it = operations_.begin(); it != operations_.end() && k < batches; ++it, ++k) {
      it->second->SetID(it->first);
      it->second->SetSmartStreaming(smartStreaming_);
      written = it->second->WriteInput(in);
      if (KyrMProcFailed(written)) break;
    }
    in.CloseWriteStreamHeader();
    input = KyrMProcRecordFields::EndRecord(in);
    return written;
  });
  uint32_t count = 0;
  if (!KyrMProcFailed(result)) {
    KyrOrxStream in;
    KyrOrxStream out;
    long guarded = KyrMProcGuard([&] {
      KyrMProcRecordFields::BeginRecord(out);
      out.OpenWriteStreamHeader(1);
      in.BeginRead(input);
      KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
      in.ReadULong(count, "NbOperations");
      for (uint32_t k = 1; k <= count && !KyrMProcFailed(result); ++k) {
        auto operation = std::make_unique<KyrMultiProcOperation>();
        long step = operation->ReadInput(in);
        const unsigned load = ElapsedMs(timer);
        timer = Clock::now();
        if (!KyrMProcFailed(step)) {
          const auto start = Clock::now();
          step = operation->Run();
          const unsigned run = ElapsedMs(start);
          if (!KyrMProcFailed(step)) step = operation->WriteOutput(out);
          if (!KyrMProcFailed(step)) {
            loadTotal += load;
            runTotal += run;
          }
        }
        if (KyrMProcFailed(step)) result = step;
        delete operation->GetTask();
      }
      if (!KyrMProcFailed(result)) in.CloseReadStreamHeader(mark);
      out.CloseWriteStreamHeader();
      output = KyrMProcRecordFields::EndRecord(out);
      return 0L;
    });
    if (KyrMProcFailed(guarded)) result = guarded;
  }
  if (!KyrMProcFailed(result)) {
    result = KyrMProcGuard([&] {
      KyrOrxStream out;
      out.BeginRead(output);
      KyrStreamHeaderMark mark = out.OpenReadStreamHeader(1);
      const OperationMap none;
      long read = 0;
      for (uint32_t k = 1; k <= count && !KyrMProcFailed(read); ++k) {
        std::unique_ptr<KyrMultiProcOperation> back(CreateResult(k));
        if (!back) continue;
        read = back->ReadOutput(out, factory_, none);
      }
      if (!KyrMProcFailed(read)) out.CloseReadStreamHeader(mark);
      return read;
    });
  }
  ratio = runTotal ? loadTotal / runTotal + 1 : 1;
  if (runTime) *runTime = runTotal;
  if (loadTime) *loadTime = loadTotal;
  return result;
}
