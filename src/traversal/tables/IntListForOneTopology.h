#pragma once

#include <cstdint>
#include <ostream>

class KyrBody;
class KyrTopology;
class KyrMathStream;
class KyrOrxContainer;

/// A fixed-length list of small values attached to one body, kept by the splitting of shells
/// by wires for each topology: every value is 0, 1, -1 or 2 but the last, which is a boolean.
/// It has a compact stream form and a text form. Misuse (an index out of range, lists of
/// different lengths, a damaged stream) raises the engine's generic failure (0x2000d).
class IntListForOneTopology {
 public:
  IntListForOneTopology() = default;
  /// `count` values (not set), no body.
  explicit IntListForOneTopology(int count);
  ~IntListForOneTopology();
  IntListForOneTopology(const IntListForOneTopology&) = delete;
  IntListForOneTopology& operator=(const IntListForOneTopology&) = delete;

  int GetCount() const { return count_; }
  /// The value at 0-based `index`.
  int Get(int index) const;
  void Set(int index, int value);
  /// The body the list belongs to (null when it belongs to no body, or to a topology that is
  /// not a body).
  KyrBody* GetBody() const;
  void SetBody(KyrBody* body);
  /// The topology the list belongs to: a body, or for the orientation table of the split of a
  /// shell by wires a result shell.
  KyrTopology* GetTopology() const { return topology_; }
  void SetTopology(KyrTopology* topology) { topology_ = topology; }
  /// 1 when this list's value is greater at the first difference, -1 when smaller, 0 when the
  /// lists are equal.
  int Compare(const IntListForOneTopology* other) const;
  /// Each value between two blanks: "00", "+1", "-1" or "+-", the last "FALSE" or "TRUE ".
  void Print(std::ostream& out) const;
  /// Version 1, the count, the values, the body's persistent tag (0 without body).
  void Write(KyrMathStream& stream) const;
  /// Reads what Write wrote into an empty list; the topology is that of `context` with the tag
  /// read.
  void Read(KyrMathStream& stream, KyrOrxContainer* context);

 private:
  int32_t count_ = 0;
  int32_t* values_ = nullptr;
  KyrTopology* topology_ = nullptr;
};
