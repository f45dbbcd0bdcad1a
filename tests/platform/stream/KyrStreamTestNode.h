#pragma once

#include <cstdint>
#include <vector>

#include "KyrOrxObject.h"

class KyrOrxContainer;
class KyrOrxStream;

/// A small object of the tests of the stream framework: a record with a few fields and links to
/// other nodes. Two record types share the class: the leaf (rank 2) and the node (rank 5), so that
/// the ordering of records by rank can be seen.
///
/// Record: linked objects = the links (null allowed); Long "NbLinks" (must equal the number of
/// linked objects); Long "Value";
/// Double "Weight"; Long "NbShorts"; array of Short "Shorts"; from level 1011, Short "Extra";
/// then, only when `tail_` is set, Double "Tail" (a reader reads it when bytes remain).
class KyrStreamTestNode : public KyrOrxObject {
 public:
  static constexpr int kLeafType = 9101;
  static constexpr int kNodeType = 9102;
  static constexpr unsigned int kTypeCode = 0x7000001;

  /// A node of record type `type` (kLeafType or kNodeType) in `container`.
  KyrStreamTestNode(KyrOrxContainer* container, int type);
  ~KyrStreamTestNode() override;

  /// Registers the constructors of both record types with the stream binder.
  static void Register();
  /// Number of nodes alive in the process (leak checks).
  static int LiveCount();

  /// Adds a link (takes a reference; null allowed).
  void AddLink(KyrStreamTestNode* other);
  const std::vector<KyrStreamTestNode*>& GetLinks() const { return links_; }

  int32_t value = 0;
  double weight = 0.0;
  std::vector<short> shorts;
  bool streamable = true;
  bool tail = false;
  double tailValue = 0.0;
  short extra = 0;
  /// Set by the reader: the reading states of its links when it was read, and the bytes left
  /// in its record before its first field.
  std::vector<int> linkStatesSeen;
  uint32_t bytesLeftAtStart = 0;
  /// Set by the reader: the number of linked objects the stream gave for its record, and, with
  /// rereadFromStart, the bytes left after going back to its first field.
  int linkCountAnnounced = -1;
  uint32_t bytesLeftAfterReset = 0;
  /// The extra bits its record header carries, and those the stream gave back when it was read.
  KyrOrxHeaderExtraBits extraBits;
  KyrOrxHeaderExtraBits extraBitsRead;

  /// While set, readers stop after "Value" (the framework refuses the fields left).
  static bool readOnlyValue;
  /// With readOnlyValue: the reader skips the rest of its fields on purpose.
  static bool skipAfterValue;
  /// While set, readers go back to their first field after "Value" and read from there again.
  static bool rereadFromStart;
  /// What every Clear raises once the node has let its links go, while set: a platform error, or
  /// the error of a member not built yet (a clean-up that meets errors).
  enum class ClearError { kNone, kPlatform, kNotYetBuilt };
  static ClearError clearError;
  /// Number of errors Clear raised since the process started.
  static int clearErrorsRaised;

  int IsATypeOf(unsigned int code) const override;
  unsigned int GetVolatileType() const override;
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetStreamPreferedRank() const override;
  KyrOrxHeaderExtraBits GetStreamExtraBits() const override { return extraBits; }
  void UpdateUnstreamExtraBits(const KyrOrxHeaderExtraBits& bits) override { extraBitsRead = bits; }
  int GetType() const override { return type_; }
  int GetStaticMemoryBytes() const override { return static_cast<int>(sizeof(*this)); }
  void Clear() override;

 private:
  void ReleaseLinks();
  int type_;
  std::vector<KyrStreamTestNode*> links_;
};
