#pragma once

#include <cstdint>

class KyrSubdEdge;
class KyrVqTopology;

/// One link from a container to a contained topology (or, seen from below, from a topology to
/// its owner), packed into 64 bits. The 3 low bits give the kind; the rest holds a short biased
/// by 256 in bits 4-19, or a pointer or an index in bits 3-63.
class KyrVqLinkType {
 public:
  enum Kind : unsigned {
    kPlain = 0,         ///< a plain link (a volume in a lump, the vertex of a vertex in face)
    kLocated = 1,       ///< a domain in a cell or a body, with its location
    kOriented = 2,      ///< a face in a shell, with its orientation
    kSubdEdge = 3,      ///< an edge in a loop or wire, through the subdivision edge carrying it
    kVertexOfEdge = 4,  ///< a vertex bounding an edge: +1 start, -1 end
    kDefault = 5,       ///< the shared default link handed when link types are not asked for
    kCompactEntry = 6   ///< an edge in a loop or wire, by index of a compact entry
  };
  /// The one shared default link value.
  static constexpr uint64_t kDefaultValue = 0x66112805ull;

  constexpr KyrVqLinkType() = default;
  constexpr explicit KyrVqLinkType(uint64_t value) : value_(value) {}

  static KyrVqLinkType Plain() { return KyrVqLinkType(0); }
  static KyrVqLinkType Default() { return KyrVqLinkType(kDefaultValue); }
  /// A located link carrying `location` (-1, 0, 1, 2, 3, 4 or 10 are the ones the model uses).
  static KyrVqLinkType Located(short location) { return Biased(kLocated, location); }
  /// An oriented link, orientation -1 or +1.
  static KyrVqLinkType Oriented(short orientation) { return Biased(kOriented, orientation); }
  /// The link of a vertex bounding an edge: +1 start vertex, -1 end vertex.
  static KyrVqLinkType VertexOfEdge(short orientation) { return Biased(kVertexOfEdge, orientation); }
  /// The link of an edge in an edge domain through its subdivision edge (8-byte aligned).
  static KyrVqLinkType ThroughSubdEdge(const KyrSubdEdge* edge);
  /// The link of an edge given by a compact entry of its edge domain.
  static KyrVqLinkType CompactEntry(uint64_t index) { return KyrVqLinkType((index << 3) | kCompactEntry); }

  uint64_t Value() const { return value_; }
  unsigned GetKind() const { return static_cast<unsigned>(value_ & 7u); }
  /// The short of a located, oriented or vertex-of-edge link (bits 4-19 less 256).
  short GetShort() const { return static_cast<short>(static_cast<int>((value_ >> 4) & 0xFFFFu) - 256); }
  short GetLocation() const { return GetShort(); }
  short GetOrientation() const { return GetShort(); }
  /// The subdivision edge of a kind-3 link.
  KyrSubdEdge* GetSubdEdge() const;
  /// The compact-entry index of a kind-6 link.
  uint64_t GetCompactIndex() const { return value_ >> 3; }

  bool operator==(const KyrVqLinkType& o) const { return value_ == o.value_; }
  bool operator!=(const KyrVqLinkType& o) const { return value_ != o.value_; }

  // Compact owner codes of domains: code 0 plain, codes 1 to 6 the locations -1, 1, 2, 3, 4, 10.
  /// The owner code of a kind-0 or kind-1 link; any other link, or another location, is an
  /// invalid upward modelling (throws KyrTopObjInternalError 0x20009).
  static unsigned OwnerCodeOf(const KyrVqLinkType& link);
  /// Whether a stored owner code matches a link (code 0 matches kind 0 only; 1-6 match a kind-1
  /// link with the corresponding location).
  static bool OwnerCodeMatches(unsigned code, const KyrVqLinkType& link);
  /// The location of a code 1 to 6; 0 for code 0.
  static short LocationOfOwnerCode(unsigned code);
  /// The code of a new location for an entry that holds a located code; a plain entry or a
  /// location outside -1, 1, 2, 3, 4 and 10 is an invalid upward modelling.
  static unsigned RelocatedOwnerCode(unsigned code, short newLocation);
  /// The one-bit form of an oriented owner: 0 for -1, 1 for +1 (a kind-2 link with -1 or +1
  /// is required, else an invalid upward modelling).
  static unsigned OrientedOwnerBit(const KyrVqLinkType& link);
  /// The tag under which a vertex keeps an owner: 0 for an edge whose start it is, 1 for an edge
  /// whose end it is (a kind-4 link with +1 or -1 is required), 2 for a domain owner. Any other
  /// owner is a null report and gets 2.
  static unsigned VertexOwnerTag(const KyrVqTopology* owner, const KyrVqLinkType& link);

 private:
  static KyrVqLinkType Biased(unsigned kind, short v) {
    return KyrVqLinkType((static_cast<uint64_t>(static_cast<uint16_t>(v + 256)) << 4) | kind);
  }
  uint64_t value_ = 0;
};
