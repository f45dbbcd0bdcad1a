#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"

class KyrExtOrxReplay;
class KyrOrxOperator;

/// An operator's input record written at the current level, and read back under a fresh replay.
/// The replay is attached to the reading stream for the time of a read only and lives as long as
/// this object, which closes and releases it at its end (after the test has run what it loaded).
class KyrTestReplayedInput {
 public:
  /// Writes the record with `write` (the operator's WriteInput, or a record written field by
  /// field) into a stream begun at the current level.
  explicit KyrTestReplayedInput(const std::function<void(KyrOrxStream&)>& write);
  ~KyrTestReplayedInput();
  KyrTestReplayedInput(const KyrTestReplayedInput&) = delete;
  KyrTestReplayedInput& operator=(const KyrTestReplayedInput&) = delete;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  /// The replay, to give it a factory before the read.
  KyrExtOrxReplay* Replay() const { return replay_; }
  /// The reading stream, begun on the record: what the read leaves of it.
  KyrOrxStream& Stream() { return in_; }

  /// Loads the record with `loader` under the replay.
  KyrOrxOperator* Load(KyrOrxReplayLoader loader);
  /// Reads the record with `read` under the replay and answers what it answers.
  template <class Read>
  auto ReadWith(Read read) -> decltype(read(std::declval<KyrOrxStream&>())) {
    Attach(true);
    struct Detach {
      KyrTestReplayedInput* self;
      ~Detach() { self->Attach(false); }
    } detach{this};
    return read(in_);
  }

 private:
  void Attach(bool on);

  std::vector<uint8_t> bytes_;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrOrxStream in_;
};
