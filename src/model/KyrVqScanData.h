#pragma once

#include <cstdint>

#include "KyrVqTopology.h"

class KyrOrxHashTable;

/// Record of a downward scan, made on the stack by DownMany and passed to every DOWNWARD.
struct KyrVqDOWN_DATA {
  static constexpr int kInlineCapacity = 128;
  /// Bits of `flags`.
  static constexpr uint32_t kHighDimensionFilterMask = 0xFFu;  ///< bits 0-7
  static constexpr uint32_t kDimensionFilterShift = 8;         ///< bits 8-15
  static constexpr uint32_t kFilterGiven = 1u << 16;
  static constexpr uint32_t kVisitOnce = 1u << 17;
  static constexpr uint32_t kLinkTypesWanted = 1u << 18;
  static constexpr uint32_t kNotActivation = 1u << 20;

  uint32_t flags = 0;
  int16_t depth = 0;      ///< 0 before the root, 1 inside the root
  int16_t laterRoot = 0;  ///< 0 while the first root is scanned, 1 for the following ones
  int32_t visitedCount = 0;
  KyrVqTopology** visited = nullptr;
  int32_t capacity = kInlineCapacity;
  KyrVqTopology** ownBuffer = nullptr;  ///< the inline buffer, never freed
  int32_t linkCount = 0;
  KyrVqTopology::KyrVqScan scan = KyrVqTopology::ScanClosure;
  KyrVqTopology::KyrVqAction action = KyrVqTopology::ActionNone;
  KyrVqScanner* scanner = nullptr;
  KyrOrxHashTable* hiddenOccurrences = nullptr;  ///< made on demand for action 231
  KyrVqTopology* target = nullptr;
  const KyrTopData* topData = nullptr;
  KyrVqBody* activationBody = nullptr;
  KyrVqTopology* inlineBuffer[kInlineCapacity] = {};

  KyrVqDOWN_DATA() : visited(inlineBuffer), ownBuffer(inlineBuffer) {}
  KyrVqDOWN_DATA(const KyrVqDOWN_DATA&) = delete;
  KyrVqDOWN_DATA& operator=(const KyrVqDOWN_DATA&) = delete;

  short FilterHighDimension() const { return static_cast<short>(flags & kHighDimensionFilterMask); }
  short FilterDimension() const { return static_cast<short>((flags >> kDimensionFilterShift) & 0xFFu); }
  bool LinkTypesWanted() const { return (flags & kLinkTypesWanted) != 0; }
  /// The link handed with a child: the real one when link types are wanted, else the default.
  KyrVqLinkType LinkToHand(KyrVqLinkType real) const {
    return LinkTypesWanted() ? real : KyrVqLinkType::Default();
  }
};

/// Record of an upward scan: the same fields up to the target, with a 64-entry inline buffer.
struct KyrVqUP_DATA {
  static constexpr int kInlineCapacity = 64;
  static constexpr uint32_t kHighDimensionFilterMask = 0xFFu;
  static constexpr uint32_t kDimensionFilterShift = 8;
  static constexpr uint32_t kFilterGiven = 1u << 16;
  static constexpr uint32_t kVisitOnce = 1u << 17;
  static constexpr uint32_t kLinkTypesWanted = 1u << 18;
  static constexpr uint32_t kNotActivation = 1u << 20;

  uint32_t flags = 0;
  int16_t depth = 0;
  int16_t laterRoot = 0;
  int32_t visitedCount = 0;
  KyrVqTopology** visited = nullptr;
  int32_t capacity = kInlineCapacity;
  KyrVqTopology** ownBuffer = nullptr;
  int32_t linkCount = 0;
  KyrVqTopology::KyrVqScan scan = KyrVqTopology::ScanClosure;
  KyrVqTopology::KyrVqAction action = KyrVqTopology::ActionNone;
  KyrVqScanner* scanner = nullptr;
  KyrOrxHashTable* hiddenOccurrences = nullptr;  ///< stays null
  KyrVqTopology* target = nullptr;
  char* eachFound = nullptr;  ///< when set, a search's answer per root (KyrVqUpSearchEach)
  KyrVqTopology* inlineBuffer[kInlineCapacity] = {};

  KyrVqUP_DATA() : visited(inlineBuffer), ownBuffer(inlineBuffer) {}
  KyrVqUP_DATA(const KyrVqUP_DATA&) = delete;
  KyrVqUP_DATA& operator=(const KyrVqUP_DATA&) = delete;

  short FilterHighDimension() const { return static_cast<short>(flags & kHighDimensionFilterMask); }
  short FilterDimension() const { return static_cast<short>((flags >> kDimensionFilterShift) & 0xFFu); }
  bool LinkTypesWanted() const { return (flags & kLinkTypesWanted) != 0; }
  KyrVqLinkType LinkToHand(KyrVqLinkType real) const {
    return LinkTypesWanted() ? real : KyrVqLinkType::Default();
  }
};
