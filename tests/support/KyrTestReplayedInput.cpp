/*
 * Writes the record once in the constructor and opens the reading stream on its bytes; each load
 * then runs with the replay attached, and the guard in ReadWith detaches it even if the reader
 * throws.
 */
#include "KyrTestReplayedInput.h"

#include "KyrExtOrxReplay.h"
#include "KyrSoftwareConfiguration.h"

KyrTestReplayedInput::KyrTestReplayedInput(const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  write(out);
  bytes_ = out.EndWrite();
  replay_ = KyrExtOrxReplay::CreateReplay();
  in_.BeginRead(bytes_);
}

KyrTestReplayedInput::~KyrTestReplayedInput() {
  if (!replay_) return;
  replay_->Close();
  replay_->Release();
}

KyrOrxOperator* KyrTestReplayedInput::Load(KyrOrxReplayLoader loader) {
  return ReadWith([loader](KyrOrxStream& in) { return loader(in); });
}

void KyrTestReplayedInput::Attach(bool on) {
  KyrExtOrxReplay::SetStreamReplay(in_, on ? replay_ : nullptr);
}
