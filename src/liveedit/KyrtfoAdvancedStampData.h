#pragma once

class KyrGeoFactory;
class KyrOrxStream;

/// The data of an advanced stamp recognised on a live body: the stamp whose top faces a live
/// operator may keep. Its record (version 1: its live body, its two declarative manifolds, its
/// edge-to-face table and its face table) is written with the kept-top followers.
class KyrtfoAdvancedStampData {
 public:
  KyrtfoAdvancedStampData() = default;
  virtual ~KyrtfoAdvancedStampData() = default;
  KyrtfoAdvancedStampData(const KyrtfoAdvancedStampData&) = delete;
  KyrtfoAdvancedStampData& operator=(const KyrtfoAdvancedStampData&) = delete;

  /// Writes the stamp's record.
  void Stream(KyrOrxStream& stream) const;
  /// A new stamp data read from its record (owned by the caller); null after a null report when
  /// the version is not 1.
  static KyrtfoAdvancedStampData* UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
};
