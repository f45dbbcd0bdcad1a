#pragma once

#include <string>
#include <unordered_map>
#include <vector>

/// A set of names (copied strings), kept in the order they were first inserted: what a
/// comparison fills with the type names of the objects it found different.
class KyrOrxNameDictionary {
 public:
  /// An empty dictionary sized for about `buckets` names (a hint only; a negative one counts
  /// as 0).
  explicit KyrOrxNameDictionary(int buckets = 0);

  /// Adds a copy of `name` at the end. Answers 1 when it was added, 0 when it was there already
  /// or is null (nothing changes).
  int Insert(const char* name);
  /// Whether `name` is in the dictionary (false for null).
  bool Contains(const char* name) const;
  /// Number of names.
  int Size() const { return static_cast<int>(names_.size()); }
  /// The name at `position` (1 for the first inserted), null outside 1..Size().
  const char* GetName(int position) const;
  /// Empties the dictionary.
  void RemoveAll();

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> index_;
};
