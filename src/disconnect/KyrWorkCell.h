#pragma once

#include <vector>

#include "KyrDiscoSet.h"

class BasicList;
class Connector;
class DiscoSkin;
class KyrBoundaryLink;
class KyrConnectorCell;
class KyrDisconnectCell;
class KyrDisconnectEngine;
class KyrSkinCell;

/// The base of the three cell kinds of the disconnect engine: connector cells (rank 1), skin
/// cells (rank 2, carrying the client's identifier) and disconnect cells (rank 3). It keeps the
/// cell's boundary links (each listed in both of its cells), walks them under the set's
/// nested-walk guard (one open walk per cell), finds the link between two cells, carries the
/// work record of the work-cell split and asks the engine's matter callback for the cell.
///
/// Errors: null pointers fail through DiscoAssert, inconsistencies through BadError
/// ("KyrWorkCell::RemoveLink, link not in list", "KyrWorkCell::GetLink, aliasing",
/// "KyrWorkCell::GetLink, link not found"); both throw "TopOpIntBadGeometry".
class KyrWorkCell {
 public:
  /// The record the work-cell split attaches to a cell while it runs.
  struct WorkRecord {
    Connector* connector = nullptr;
    DiscoSkin* discoSkin = nullptr;
    KyrDisconnectCell* owner = nullptr;
    int orientation = 0;
  };

  explicit KyrWorkCell(KyrDisconnectEngine* engine);
  KyrWorkCell(KyrDisconnectEngine* engine, void* clientId);
  /// Deletes the remaining links (each leaves both of its cells) and the work record.
  virtual ~KyrWorkCell();
  KyrWorkCell(const KyrWorkCell&) = delete;
  KyrWorkCell& operator=(const KyrWorkCell&) = delete;

  /// 1 for a connector cell, 2 for a skin cell, 3 for a disconnect cell.
  virtual int GetRank() const = 0;
  /// The kind's running index of the cell.
  virtual int GetIndex() const = 0;
  virtual KyrConnectorCell* GetConnectorCell() { return nullptr; }
  virtual KyrSkinCell* GetSkinCell() { return nullptr; }
  virtual KyrDisconnectCell* GetDisconnectCell() { return nullptr; }
  /// Writes the cell on the trace output; `brief` writes only its name.
  virtual void Dump(int brief) = 0;
  /// Adds `link` (of which this cell must be an end) unless present.
  virtual void AddLink(KyrBoundaryLink* link);
  /// Removes `link`; an open walk neither skips nor repeats a link.
  virtual void RemoveLink(KyrBoundaryLink* link);
  /// Asks the engine's matter callback on the client identifiers of `skinCells` with `sides`
  /// (freed here); answers 1 when the callback answers 0; 0 without engine.
  virtual int CallMatterCB(const BasicList& skinCells, int* sides);

  KyrDisconnectEngine* GetEngine() const { return engine_; }
  void* GetClientId() const { return clientId_; }
  /// The number of links and the link at `position` (null outside).
  int GetNbLinks() const { return links_.Size(); }
  KyrBoundaryLink* GetLinkByPosition(int position) const;
  /// The first link between this cell and `other` (at either end).
  KyrBoundaryLink* GetLink(KyrWorkCell* other);

  // Walks, one open at a time per cell (`origin` names the walk in the nested-walk report).
  void BeginWalk(const char* origin = nullptr) { links_.BeginWalk(origin); }
  void EndWalk() { links_.EndWalk(); }
  /// The bounding cell of the next link whose bounded cell is this cell.
  KyrWorkCell* NextBoundingCell();
  /// The next link whose bounded cell is this cell.
  KyrBoundaryLink* NextBoundingLink();
  /// The bounded cell of the next link whose bounding cell is this cell.
  KyrWorkCell* NextBoundedCell();
  /// The next link whose bounding cell is this cell.
  KyrBoundaryLink* NextBoundedLink();

  /// The cells bounding this one (the links on which it is the bounded end), in link order.
  std::vector<KyrWorkCell*> BoundingCells() const;
  /// The links on which this cell is the bounding end, in link order.
  std::vector<KyrBoundaryLink*> BoundedLinks() const;
  /// Appends to `cells` the cells other than this one bounded by a cell that bounds this one.
  void CollectNeighbours(BasicList& cells);
  /// 1 when `cell` is bounded by a cell that bounds this one.
  int SharesBoundingCell(KyrWorkCell* cell);
  /// The only cell other than `cell` that this cell bounds; null when there are two or none.
  KyrWorkCell* OtherBoundedCell(KyrWorkCell* cell);

  // Work record.
  Connector* GetConnector() const { return record_ ? record_->connector : nullptr; }
  DiscoSkin* GetDiscoSkin() const { return record_ ? record_->discoSkin : nullptr; }
  /// The record, made on demand.
  WorkRecord& Record();
  bool HasRecord() const { return record_ != nullptr; }
  int GetWorkOrientation() const;
  void SetWorkOrientation(int orientation);
  void ReleaseRecord();
  /// On a disconnect cell: frees the work records of the connector cells that bound its skin
  /// cells and of the skin cells those connector cells bound.
  void ReleaseWorkRecords();
  /// The exclusive or of the left/right values of the work orientations of `s1` and `s2` and of
  /// the orientations of the links of `c` to them.
  static int RelativeOrientation(KyrWorkCell* c, KyrWorkCell* s1, KyrWorkCell* s2);

  /// On a disconnect cell: the work-cell split; the new disconnect cell or null.
  KyrDisconnectCell* split();

 private:
  // The next link of the walk whose `bounded` (or bounding) end is this cell; null at the end
  // or at a null entry (the walk is then closed).
  KyrBoundaryLink* NextLink(bool asBounded);

  KyrDisconnectEngine* engine_ = nullptr;
  void* clientId_ = nullptr;
  KyrDiscoSet links_;
  WorkRecord* record_ = nullptr;
};
