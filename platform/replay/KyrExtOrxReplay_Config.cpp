// The configuration record that the records of geometric operators carry: the software
// configuration the recorded run was made with, read back as a new configuration at its level.

#include <cstdint>

#include "KyrExtOrxReplay.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

namespace {
constexpr int kConfigVersion = 1;
}  // namespace

void KyrExtOrxReplay::StreamConfig(KyrOrxStream& stream,
                                   const KyrSoftwareConfiguration* configuration) {
  stream.OpenWriteStreamHeader(kConfigVersion);
  stream.WriteBoolean(configuration != nullptr, "ConfigurationPresent");
  if (configuration) stream.WriteLong(configuration->GetGeneralLevel(), "GeneralLevel");
  stream.CloseWriteStreamHeader();
}

KyrSoftwareConfiguration* KyrExtOrxReplay::UnStreamConfig(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kConfigVersion);
  if (mark.version != kConfigVersion)
    throw KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "Configuration version");
  bool present = false;
  stream.ReadBoolean(present, "ConfigurationPresent");
  int32_t level = 0;
  if (present) {
    stream.ReadLong(level, "GeneralLevel");
    // Checked before the configuration is made, whose constructor refuses it otherwise.
    if (level < 0 || level >= kKyrOrxNeverReachedVersionLevel)
      throw KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "GeneralLevel");
  }
  stream.CloseReadStreamHeader(mark);
  return present ? new KyrSoftwareConfiguration(level) : nullptr;
}
