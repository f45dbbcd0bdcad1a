#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"

class KyrOrxContainer;
class KyrechAttribute;
class KyrechPlayBackSet;

/// A technological datum holding streamed bytes: the stream of an object saved for a replay
/// record, with the container the object came from, the playback set and the record it was
/// made for, and the name of its type ("NOrx" for a saved body). Reference counted; it names the
/// container, the set and the record without holding them.
class KyrechDataKyrMathStream : public KyrBaseUnknown {
 public:
  KyrechDataKyrMathStream(const KyrOrxContainer* container, KyrechPlayBackSet* set,
                          KyrechAttribute* record, std::string typeName, std::vector<uint8_t> bytes)
      : container_(container),
        set_(set),
        record_(record),
        typeName_(std::move(typeName)),
        bytes_(std::move(bytes)) {}

  const KyrOrxContainer* GetContainer() const { return container_; }
  KyrechPlayBackSet* GetSet() const { return set_; }
  KyrechAttribute* GetRecord() const { return record_; }
  const std::string& GetTypeName() const { return typeName_; }
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }

 private:
  const KyrOrxContainer* container_;
  KyrechPlayBackSet* set_;
  KyrechAttribute* record_;
  std::string typeName_;
  std::vector<uint8_t> bytes_;
};
