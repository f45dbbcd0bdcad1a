#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

/// A recordable test operator with a trivial record: one header block holding a version 1 and
/// a marker. Its identifier is that of KyrTestOperator, "TestOperator".
class KyrRecordedTestOperator : public KyrTestOperator {
 public:
  static constexpr int32_t kMarker = 0x5A17;
  using KyrTestOperator::KyrTestOperator;

  /// The marker written into the record (read back by the loader).
  int32_t marker = kMarker;
  /// Number of records written.
  int writes = 0;

  void WriteInput(KyrOrxStream& stream) override {
    ++writes;
    stream.OpenWriteStreamHeader(1);
    stream.WriteLong(marker, "Marker");
    stream.CloseWriteStreamHeader();
  }
};

/// Where the test loaders build what they load: the trivial record carries no objects, so the
/// copy is made on the factory and data the test names, building the body the test names.
struct KyrReplayTestTarget {
  static inline KyrGeoFactory* factory = nullptr;
  static inline KyrSoftwareConfiguration* configuration = nullptr;
  static inline KyrBody* bodyToBuild = nullptr;
  static inline int loads = 0;
};

/// The loader of the trivial record: null when the marker is not the one written.
inline KyrOrxOperator* KyrLoadRecordedTestOperator(KyrOrxStream& stream) {
  ++KyrReplayTestTarget::loads;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  int32_t marker = -1;
  stream.ReadLong(marker, "Marker");
  stream.CloseReadStreamHeader(mark);
  if (marker != KyrRecordedTestOperator::kMarker || !KyrReplayTestTarget::factory) return nullptr;
  auto* op = new KyrRecordedTestOperator(KyrReplayTestTarget::factory,
                                         KyrTopData(KyrReplayTestTarget::configuration),
                                         KyrBodyFreezeMode_Off);
  op->marker = marker;
  op->Ext()->bodyToBuild = KyrReplayTestTarget::bodyToBuild;
  return op;
}

/// The identifier of a platform operator that is not topological, and its loader, which reads
/// nothing.
constexpr const char* kKyrPlainTestOperatorId = "TestPlainOperator";
inline KyrOrxOperator* KyrLoadPlainTestOperator(KyrOrxStream&) {
  ++KyrReplayTestTarget::loads;
  return new KyrOrxOperator(kKyrPlainTestOperatorId);
}

/// Registers the two test loaders in the library the stream factory names for them
/// ("KyrTopologicalObjects") for the lifetime of the object.
class KyrReplayTestLoaders {
 public:
  KyrReplayTestLoaders() {
    KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "TestOperator",
                                  &KyrLoadRecordedTestOperator);
    KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kKyrPlainTestOperatorId,
                                  &KyrLoadPlainTestOperator);
    KyrReplayTestTarget::loads = 0;
  }
  ~KyrReplayTestLoaders() {
    KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "TestOperator", nullptr);
    KyrOrxReplayLoaders::Register("KyrTopologicalObjects", kKyrPlainTestOperatorId, nullptr);
  }
  KyrReplayTestLoaders(const KyrReplayTestLoaders&) = delete;
  KyrReplayTestLoaders& operator=(const KyrReplayTestLoaders&) = delete;
};

/// Value of `length` in KyrReplayTestRecord that writes the identifier's own length.
constexpr int32_t kKyrReplayOwnLength = INT32_MIN;

/// Bytes of a replay record written field by field: the replay header with `identifier` (its
/// length written as `length`, kKyrReplayOwnLength: the identifier's own), then, when `marker` is
/// not null, the trivial record holding *marker.
inline std::vector<uint8_t> KyrReplayTestRecord(const std::string& identifier,
                                                const int32_t* marker,
                                                int32_t length = kKyrReplayOwnLength,
                                                short headerVersion = 1) {
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  out.OpenWriteStreamHeader(headerVersion);
  out.WriteLong(length == kKyrReplayOwnLength ? static_cast<int32_t>(identifier.size()) : length,
                "IdLength");
  for (char c : identifier) out.WriteUChar(static_cast<unsigned char>(c), "Id");
  out.CloseWriteStreamHeader();
  if (marker) {
    out.OpenWriteStreamHeader(1);
    out.WriteLong(*marker, "Marker");
    out.CloseWriteStreamHeader();
  }
  return out.EndWrite();
}
