#pragma once

#include <string>
#include <vector>

#include "KyrBaseUnknown.h"

class KyrechAttribute;
class KyrOrxStream;

/// A named, reference-counted set of technological records (KyrechAttribute), kept in the
/// order they were added; the set holds one reference on each record.
class KyrechSet : public KyrBaseUnknown {
 public:
  /// An empty set named `name`.
  explicit KyrechSet(std::string name);
  /// Releases every record.
  ~KyrechSet() override;

  /// The set's name.
  const std::string& GetName() const { return name_; }
  /// Appends `record` and takes a reference on it; nothing for null.
  void Add(KyrechAttribute* record);
  /// Number of records.
  int Size() const { return static_cast<int>(records_.size()); }
  /// The 0-based `index`-th record, without new reference; out of range raises
  /// KyrOrxIndexOutOfRangeError.
  KyrechAttribute* Get(int index) const;
  /// Releases and forgets every record.
  void Empty();

  /// Writes the set to `stream`. Object values need the stream's object references, which the
  /// set does not write yet: raises 0x20001 (not built).
  void Save(KyrOrxStream& stream) const;
  /// Reads a set written by Save into this one (no dictionary); raises 0x20001 (not built).
  void Open(KyrOrxStream& stream);

 private:
  std::string name_;
  std::vector<KyrechAttribute*> records_;
};
