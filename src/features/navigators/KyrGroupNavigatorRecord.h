#pragma once

class KyrCellManifoldGroup;
class KyrGeoFactory;
class KyrLiveBody;
class KyrOrxStream;

/// The record of a group navigator: Short `versionLabel` of value 1, the live body (a presence
/// Boolean "" and, when present, ULong "" the tag of its body) and ULong "" the tag of the
/// group (0 for none).
class KyrGroupNavigatorRecord {
 public:
  KyrGroupNavigatorRecord() = delete;

  /// Writes the record; a live body without body throws the invalid-internal-data error.
  static void Write(KyrOrxStream& stream, KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
                    const char* versionLabel = "Version");
  /// Reads the record, the objects found in `container` (the stream's factories when null):
  /// a version other than 1 throws the invalid-internal-data error; an object not found, or
  /// not of its kind, reads as null.
  static void Read(KyrOrxStream& stream, KyrGeoFactory* container, KyrLiveBody*& liveBody,
                   KyrCellManifoldGroup*& group, const char* versionLabel = "Version");
};
