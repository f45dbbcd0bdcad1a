#pragma once
#include "KyrDiscoPairList.h"
#include "KyrDiscoSet.h"

class KyrConnectorCell;
class KyrDisconnectCell;
class KyrWorkCell;
class Region;
class SplitData;

/// The graph of the work-cell split of a disconnect cell: disco skins (sheets of skin cells
/// joined through connector cells of degree 2), connectors (one per branching or free-end
/// connector cell, with the disco skins that meet there and their multiplicities), regions (the
/// disco skins that bound one piece of space) and the split data that owns them all. Skin cells
/// and connector cells reach their disco skin and connector through their work record.
///
/// Errors: null pointers fail through DiscoAssert, inconsistencies through BadError with the
/// texts of the operations; both throw "TopOpIntBadGeometry".

/// A sheet of skin cells. Role: -1 boundary sheet ("U"), 0 full sheet not yet split ("F"), 1 and
/// 2 the two sides of a split full sheet ("L", "R"); the two sides share one cell set, owned by
/// the role-1 side.
class DiscoSkin {
 public:
  DiscoSkin(int dangling, int role);
  /// Frees the cell set unless this is a role-2 side ("DiscoSkin destructor, malformed skin
  /// detected" for a side without partner or a partner without side role).
  ~DiscoSkin();
  DiscoSkin(const DiscoSkin&) = delete;
  DiscoSkin& operator=(const DiscoSkin&) = delete;

  void addCell(KyrWorkCell* skinCell);
  void setOwner(Region* region);
  /// 1 when the cell's disco skin is this skin or its other side.
  int contains(KyrWorkCell* skinCell) const;
  /// 1 for a full sheet not yet split that is not dangling.
  int isPlain() const { return !dangling_ && role_ == 0; }
  /// Splits a full sheet into its two sides and answers the new role-2 side (null for a skin
  /// that is not full).
  DiscoSkin* splitSides();
  int GetNbCells() const { return cells_->Size(); }
  KyrWorkCell* GetCell(int position) const;
  KyrDiscoSet& Cells() { return *cells_; }
  void Dump(int brief) const;

  int GetRole() const { return role_; }
  int GetRepulsion() const { return repulsion_; }
  void SetRepulsion(int label) { repulsion_ = label; }
  DiscoSkin* GetOtherSide() const { return otherSide_; }
  int GetIdentifier() const { return identifier_; }
  int IsDangling() const { return dangling_; }
  Region* GetOwner() const { return owner_; }
  int GetConnectorCount() const { return connectorCount_; }
  void IncrementConnectorCount() { ++connectorCount_; }

  /// Restarts the running identifiers of disco skins, connectors and regions at 1.
  static void ResetIdentifiers();

 private:
  int repulsion_ = 0;
  DiscoSkin* otherSide_ = nullptr;
  int identifier_ = 0;
  int dangling_ = 0;
  KyrDiscoSet* cells_ = nullptr;
  Region* owner_ = nullptr;
  int connectorCount_ = 0;
  int role_ = 0;
};

/// Elements counted with multiplicity (disco skins of a connector, connector cells of a split).
class DiscoSkinBag {
 public:
  void add(void* element);
  DiscoSkinBag& operator-=(void* element);
  void* ElementAt(int position) const { return pairs_.At(position).element; }
  int MultiplicityAt(int position) const { return pairs_.At(position).multiplicity; }
  int Multiplicity(const void* element) const;
  int NbElements() const { return pairs_.Size(); }
  int GetTotal() const { return total_; }
  /// Opens a walk ("DiscoSkinBag: Warning: possible nested loop bug" on the error output when
  /// one was open).
  void BeginWalk();
  /// The next element and its multiplicity; null at the end (the walk is then closed).
  void* Next(int& multiplicity);
  /// 1 when both bags hold the same distinct elements.
  int IsIncludedIn(const DiscoSkinBag& other) const;

 private:
  int cursor_ = 0;
  int total_ = 0;
  KyrDiscoPairList pairs_;
};

/// The disco skins meeting at one connector cell; its degree is the bag's total.
class Connector {
 public:
  explicit Connector(KyrConnectorCell* cell);
  ~Connector();
  Connector(const Connector&) = delete;
  Connector& operator=(const Connector&) = delete;

  void addSkin(DiscoSkin* skin);
  int GetDegree() const { return bag_.GetTotal(); }
  DiscoSkinBag& Bag() { return bag_; }
  KyrConnectorCell* GetCell() const { return cell_; }
  int GetIdentifier() const { return identifier_; }
  /// 1 when both connectors hold the same disco skins.
  int sameSkins(const Connector* other) const;
  /// The two skins of a 2-connector.
  void skinsAB(DiscoSkin*& a, DiscoSkin*& b);
  /// Whether `s1` and `s2` can be joined here.
  int incidence(DiscoSkin* s1, DiscoSkin* s2);
  /// Takes one `a` and one `b` out of this connector into a new one on the same cell.
  Connector* reduce(DiscoSkin* a, DiscoSkin* b);
  void splitRule1(SplitData& data);
  void splitRule2(Connector* c, SplitData& data);
  /// Rule 3 on a 4-connector: 1 when exactly one pairing holds and the connector was reduced.
  int splitRule3(SplitData& data);
  void Dump(int brief);

 private:
  void propagateLabels(Connector* other, SplitData& data);

  int identifier_ = 0;
  DiscoSkinBag bag_;
  KyrConnectorCell* cell_ = nullptr;
};

/// The disco skins bounding one piece of the disconnect cell being split. Kind: 1 ordinary, 0
/// when the region holds both sides of a sheet or was grown from a free end. Owns its skins.
class Region {
 public:
  Region(KyrDisconnectCell* boundingCell, int kind);
  ~Region();
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  void addSkin(DiscoSkin* skin);
  int GetNbSkins() const { return skins_.Size(); }
  DiscoSkin* GetSkin(int position) const { return static_cast<DiscoSkin*>(skins_[position]); }
  /// The skin cells of the region (each sheet once), chained by shared connector cells.
  void getCells(BasicList& cells, bool ordered = true) const;
  /// The cell at `position` of the unordered collection; null past the end.
  KyrWorkCell* GetCell(int position) const;
  /// The first disco skin of the region that contains `cell`.
  DiscoSkin* skinOf(KyrWorkCell* cell) const;
  /// 1 when the kind is 0 or every skin's other side is in this region.
  int isPurePair() const;
  /// 0 outside, 1 inside `other`, 2 when every skin faces `other` across a sheet.
  int inside(Region* other);
  /// The engine's matter answer on the region's cells (non-zero: matter on the region's side).
  int matterTest();
  int GetKind() const { return kind_; }
  int GetIdentifier() const { return identifier_; }
  KyrDisconnectCell* GetBoundingCell() const { return boundingCell_; }
  void Dump(int brief) const;

 private:
  KyrDiscoSet skins_;
  KyrDisconnectCell* boundingCell_ = nullptr;
  int identifier_ = 0;
  int kind_ = 1;
};

/// The owner of the graph of one work-cell split.
class SplitData {
 public:
  SplitData();
  ~SplitData();
  SplitData(const SplitData&) = delete;
  SplitData& operator=(const SplitData&) = delete;

  void appendConnector(Connector* connector) { _connectors.AppendUnique(connector); }
  void appendSkin(DiscoSkin* skin) { _skins.AppendUnique(skin); }
  /// Deletes every connector holding the same skins as an earlier one.
  void removeDuplicates();
  int nextLabel() { return nextLabel_++; }
  void Dump();

  KyrDiscoSet _connectorCells;
  KyrDiscoSet _skins;
  KyrDiscoSet _connectors;
  KyrDiscoSet _regions;
  Region* _outerRegion1 = nullptr;
  Region* _outerRegion2 = nullptr;
  int hole = 0;
  KyrDiscoSet _innerRegions1;
  KyrDiscoSet _innerRegions2;

 private:
  int nextLabel_ = 1;
  int identifier_ = 0;
};
