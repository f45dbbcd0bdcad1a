#pragma once

#include <string>
#include <vector>

#include "KyrBaseUnknown.h"

class KyrechAttribute;

/// The playback set of a recording: the data saved for the records (each under a data name)
/// and the links that tie a record, under a link name, to one of those data. Linking a datum
/// keeps it in the set under its data name (a later datum of the same name replaces it for
/// look-ups); the set holds one reference on every datum it keeps and releases them when it is
/// destroyed. Records are named, not held.
class KyrechPlayBackSet : public KyrBaseUnknown {
 public:
  KyrechPlayBackSet() = default;
  ~KyrechPlayBackSet() override;
  KyrechPlayBackSet(const KyrechPlayBackSet&) = delete;
  KyrechPlayBackSet& operator=(const KyrechPlayBackSet&) = delete;

  /// The datum kept under `dataName`, null when none (no new reference).
  KyrBaseUnknown* FindData(const std::string& dataName) const;
  /// Links `record` under `linkName` to `data`, kept under `dataName`; nothing for a null record
  /// or datum.
  void Link(KyrechAttribute* record, const std::string& linkName, const std::string& dataName,
            KyrBaseUnknown* data);
  /// The datum that `record` is linked to under `linkName` (the latest link), null when none; and
  /// the data name of that link (empty when none).
  KyrBaseUnknown* GetLinked(const KyrechAttribute* record, const std::string& linkName) const;
  std::string GetLinkedDataName(const KyrechAttribute* record, const std::string& linkName) const;
  /// Number of links made.
  int GetLinkCount() const { return static_cast<int>(links_.size()); }

 private:
  struct Entry {
    const KyrechAttribute* record;
    std::string linkName;
    std::string dataName;
    KyrBaseUnknown* data;
  };
  const Entry* FindLink(const KyrechAttribute* record, const std::string& linkName) const;

  std::vector<Entry> links_;
};
