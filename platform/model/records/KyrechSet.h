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

  /// Writes the set to `stream` (KyrechSet_Stream.cpp): String "Name", Long "NbRecords", then
  /// each record: String "Record" (its name), Long "NbRoles", and per role String "Role",
  /// Long "Format", Long "Dimension" and the value: nothing for a flag, one Long "Object" per
  /// object (the tag the innermost block being written gives the object, 0 for null or for an
  /// object that block does not write), the sub-record for format 18. Another format is
  /// written without value.
  void Save(KyrOrxStream& stream) const;
  /// Empties the set and reads a set written by Save into it (no dictionary): the name and the
  /// records. Objects are found by their tags in the stream being read (null when a tag names
  /// no object). A negative count, a record nested deeper than 32 levels or a format-18 role of
  /// a dimension other than 1 raises KyrOrxStreamError 5 (count out of range) / 11 (bad value).
  void Open(KyrOrxStream& stream);

 private:
  std::string name_;
  std::vector<KyrechAttribute*> records_;
};
