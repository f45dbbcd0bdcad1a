#pragma once

#include <vector>

class BasicList;
class KyrBoundaryLink;
class KyrConnectorCell;
class KyrDiscoDomain;
class KyrDisconnectEngineData;
class KyrOrxOutput;
class KyrSkinCell;
class KyrSplitConnector;
class KyrSplitContext;
class KyrSplitDomain;
class KyrSplitLink;
class KyrSplitOperator;
class KyrSplitSkin;
class KyrSplitSkinCell;

/// The connector cells bounding `skin`, in link order (each must be a connector cell).
std::vector<KyrConnectorCell*> SplitConnectorCellsOf(KyrSkinCell* skin);
/// The split skin cell of the skin cell that `link` bounds, when it has one that is alive.
KyrSplitSkinCell* AliveSplitSkinCellOf(KyrBoundaryLink* link);
/// The alive split skin cells of the skin cells that `connector` bounds, in link order.
std::vector<KyrSplitSkinCell*> AliveSplitSkinCellsAt(KyrConnectorCell* connector);

/// The temporary graph of the split operator: a split context owns every split element of one
/// split, one singly linked list per kind, in creation order. Elements are numbered from 1 in
/// their kind; status 1 is alive, 0 dead (killed by the reduction; dead elements stay listed and
/// are skipped).
///
/// Errors: missing pointers fail through DiscoAssert, inconsistencies through BadError with the
/// texts of the operations; both throw "TopOpIntBadGeometry".
class KyrSplitElement {
 public:
  explicit KyrSplitElement(KyrSplitContext* context) : context_(context) {}
  /// Clears context and next (each kind unlinks itself from its list first).
  virtual ~KyrSplitElement();
  KyrSplitElement(const KyrSplitElement&) = delete;
  KyrSplitElement& operator=(const KyrSplitElement&) = delete;

  /// A line end, " SplitElement # ", the number, " :", the aligned " _Status :" and the status
  /// ("Alive   ", "Dead    " or "Unknown "), then sixty dashes and a line end.
  virtual void Dump(KyrOrxOutput& out);

  int GetNumber() const { return number_; }
  int GetStatus() const { return status_; }
  bool IsAlive() const { return status_ == 1; }
  void SetStatus(int status) { status_ = status; }
  KyrSplitElement* GetNext() const { return next_; }
  void SetNext(KyrSplitElement* next) { next_ = next; }
  void SetNumber(int number) { number_ = number; }
  KyrSplitContext* GetContext() const { return context_; }

 private:
  int number_ = 0;
  int status_ = 1;
  KyrSplitElement* next_ = nullptr;
  KyrSplitContext* context_ = nullptr;
};

/// The owner of the split elements of one split.
class KyrSplitContext {
 public:
  explicit KyrSplitContext(KyrSplitOperator* splitOperator) : operator_(splitOperator) {}
  /// Deletes the split connectors, then the split links, domains, skins and skin cells.
  virtual ~KyrSplitContext();
  KyrSplitContext(const KyrSplitContext&) = delete;
  KyrSplitContext& operator=(const KyrSplitContext&) = delete;

  KyrSplitOperator* GetSplitOperator() const { return operator_; }
  /// The engine data of the split operator (null without operator).
  KyrDisconnectEngineData* GetEngineData() const;
  /// The software level of the split operator, 0 without one.
  int GetSoftwareLevel() const;

  /// The kind lists: first element (next pointers give the rest).
  KyrSplitConnector* FirstConnector() const;
  KyrSplitSkinCell* FirstSkinCell() const;
  KyrSplitSkin* FirstSkin() const;
  KyrSplitDomain* FirstDomain() const;
  KyrSplitLink* FirstLink() const;
  /// The number of split skins and of split links: the number of the last one, 0 without any.
  int GetNbSplitSkins() const;
  int GetNbSplitLinks() const;

  /// Appends `element` to the list of kind `kind` and numbers it.
  enum Kind { kConnector, kSkinCell, kSkin, kDomain, kLink, kKinds };
  void Append(Kind kind, KyrSplitElement* element);
  /// Takes `element` out of the list of kind `kind` (first and last follow).
  void Unlink(Kind kind, KyrSplitElement* element);

 private:
  KyrSplitOperator* operator_ = nullptr;
  KyrSplitElement* first_[kKinds] = {};
  KyrSplitElement* last_[kKinds] = {};
};

/// One skin cell bounding the cell to split, with the split skin on each of its sides.
class KyrSplitSkinCell : public KyrSplitElement {
 public:
  /// The split skin cell of `skinCell` (whose back pointer is set); the orientation and the
  /// component come from `link` (the skin cell's link to the cell to split), 0 and -1 without.
  KyrSplitSkinCell(KyrSplitContext* context, KyrSkinCell* skinCell, KyrBoundaryLink* link);
  /// Leaves its left and right skins and clears the skin cell's back pointer.
  ~KyrSplitSkinCell() override;

  /// The element dump, "     SplitSkinCell        -> NextElement = ", the skin cell, the numbers
  /// of the left and right split skins and the dashes.
  void Dump(KyrOrxOutput& out) override;

  KyrSkinCell* GetSkinCell() const { return skinCell_; }
  KyrSplitSkin* GetLeftSkin() const { return left_; }
  KyrSplitSkin* GetRightSkin() const { return right_; }
  void SetLeftSkin(KyrSplitSkin* skin) { left_ = skin; }
  void SetRightSkin(KyrSplitSkin* skin) { right_ = skin; }
  int GetOrientation() const { return orientation_; }
  int GetComponent() const { return component_; }
  KyrSplitSkinCell* Next() const { return static_cast<KyrSplitSkinCell*>(GetNext()); }

 private:
  KyrSkinCell* skinCell_ = nullptr;
  KyrSplitSkin* left_ = nullptr;
  KyrSplitSkin* right_ = nullptr;
  int orientation_ = 0;
  int component_ = -1;
};

/// A maximal set of split skin cells joined through connector cells of degree 2, each with the
/// side (1 or 2) by which it belongs to the skin. A full skin (of full cells) has a twin for its
/// other side. A skin is dangling when it reaches a free end, a Moebius ribbon when a cell was
/// met with both sides.
class KyrSplitSkin : public KyrSplitElement {
 public:
  struct OriSkinCell {
    KyrSplitSkinCell* _SplitCell = nullptr;
    int _Ori = -1;
  };

  /// The skin spread from `initial` (see PropagateSplitSkinCells), owned by a new split domain.
  /// The skin is listed in the context before the propagation, so that a failure of the
  /// propagation leaves it to the context.
  static KyrSplitSkin* PropagateSplitSkinCells(KyrSplitContext* context, KyrSplitSkinCell* initial);
  /// The twin of the full skin `full`: the same cells from the last to the first with the other
  /// side, sharing the domain of a dangling `full`, else in a new split domain.
  static KyrSplitSkin* CreateTwinSplitSkin(KyrSplitSkin* full);
  ~KyrSplitSkin() override;

  void Dump(KyrOrxOutput& out) override { Dump(out, 0); }
  /// The element dump, the skin's fields and one line per cell (with `detail`, the cell's dump).
  void Dump(KyrOrxOutput& out, short detail);

  /// 0 added, 1 already there with that side, -1 already there with the other side (the skin is
  /// then a Moebius ribbon). "Bad SplitSkinCell Orientation Input KyrSplitSkin::AddSplitSkinCell"
  /// for a side other than 1 or 2.
  int AddSplitSkinCell(KyrSplitSkinCell* cell, int side);
  /// Removes the cell and clears its side pointers that designate this skin.
  void RemoveSplitSkinCell(KyrSplitSkinCell* cell);
  /// Appends `link` (ignored when null, or when `unique` and already present).
  void AddSplitLink(KyrSplitLink* link, bool unique);
  void RemoveSplitLink(KyrSplitLink* link);
  /// Appends to `connectors`, without repeats, the split connector of each link.
  void GetSplitConnectors(BasicList& connectors);
  /// The cell at `index` and its side ("Bad Index In KyrSplitSkin::GetSplitSkinCell()" outside
  /// [0, count), "NULL SplitSkinCell In KyrSplitSkin::GetSplitSkinCell()" for an empty entry).
  KyrSplitSkinCell* GetSplitSkinCell(int index, int& side);
  int GetNbSplitSkinCells() const { return static_cast<int>(cells_.size()); }
  int GetNbSplitLinks() const { return static_cast<int>(links_.size()); }
  KyrSplitLink* GetSplitLink(int i) const { return links_[static_cast<std::size_t>(i)]; }
  /// Makes dangling the skins that continue this dangling skin alone; answers their number.
  int PropagateDanglingInfo();
  /// Whether the skin lies inside `domain`: mode 0 asks the containment callback, 1 the
  /// set-enclosing callback, 2 the set-enclosing callback with the sides inverted.
  short IsInsideSplitDomain(KyrSplitDomain* domain, short mode);

  KyrSplitDomain* GetOwnerDomain() const { return _OwnerDomain; }
  void SetOwnerDomain(KyrSplitDomain* domain) { _OwnerDomain = domain; }
  KyrSplitSkin* GetTwinSkin() const { return _TwinSkin; }
  int GetComponent() const { return _Component; }
  bool IsDangling() const { return _IsDangling != 0; }
  void SetDangling() { _IsDangling = 1; }
  bool IsMoebiusRibbon() const { return _IsMoebiusRibbon != 0; }
  KyrSplitSkin* Next() const { return static_cast<KyrSplitSkin*>(GetNext()); }

 private:
  explicit KyrSplitSkin(KyrSplitContext* context);
  // The spread from `initial` with side `side`, the older recursion (on an explicit stack, in
  // the order of the recursion) or the work-item stack.
  void RecursivePropagation(KyrSplitSkinCell* initial, int side);
  void IterativePropagation(KyrSplitSkinCell* initial, int side);
  // Steps 1 and 2 of a visit: false when the visit ends there.
  bool Enter(KyrSplitSkinCell* cell, int side, const char* origin);
  // Step 3 at one connector: the neighbour to continue with (and its side), or null.
  KyrSplitSkinCell* Across(KyrSplitSkinCell* cell, int side, KyrConnectorCell* connector,
                           int& nextSide, const char* origin);

  KyrSplitDomain* _OwnerDomain = nullptr;
  KyrSplitSkin* _TwinSkin = nullptr;
  std::vector<OriSkinCell> cells_;
  std::vector<KyrSplitLink*> links_;
  short _Component = -1;
  short _IsDangling = 0;
  short _IsMoebiusRibbon = 0;
};

/// One side of a split skin at a connector cell where three or more split skin cells meet.
class KyrSplitLink : public KyrSplitElement {
 public:
  /// A link of `skin` over `link` (skin cell bounded, connector cell bounding) whose matter lies
  /// on side `matterOri` (1 or 2) at the connector.
  KyrSplitLink(KyrSplitContext* context, KyrSplitSkin* skin, KyrBoundaryLink* link, int matterOri);
  ~KyrSplitLink() override;
  void Dump(KyrOrxOutput& out) override;

  KyrSplitSkin* GetSplitSkin() const { return skin_; }
  KyrBoundaryLink* GetBoundaryLink() const { return link_; }
  int GetMatterOri() const { return MatterOri; }
  /// The split connector of the link's connector cell (null without one).
  KyrSplitConnector* GetSplitConnector();
  /// 1 when both links stand at the same connector cell with opposite matter orientations
  /// ("Not Common Connector Between 2 SplitLinks In KyrSplitLink::IsTopologicalyCompatibleWith"
  /// for different connector cells).
  int IsTopologicalyCompatibleWith(KyrSplitLink* other);
  /// Topologically compatible and in the same split domain.
  int IsCompatibleForRule1With(KyrSplitLink* other);
  /// Topologically compatible, not twins unless `tolerance`, of compatible domains.
  int IsCompatibleForRule3With(KyrSplitLink* other, short tolerance);

 private:
  KyrConnectorCell* ConnectorOf();

  KyrSplitSkin* skin_ = nullptr;
  KyrBoundaryLink* link_ = nullptr;
  int MatterOri = 0;
};

/// The split links arriving at a connector cell where three or more split skin cells meet; the
/// reduction rules pair them and merge split domains.
class KyrSplitConnector : public KyrSplitElement {
 public:
  /// Numbered and listed; the connector cell's back reference is set; the links are built and
  /// checked. A failed check throws after the connector left the context and its cell.
  KyrSplitConnector(KyrSplitContext* context, KyrConnectorCell* cell);
  /// Unlisted; every link leaves its split skin; the back reference is cleared.
  ~KyrSplitConnector() override;
  void Dump(KyrOrxOutput& out) override;
  /// For a four-link connector whose sides disagree on their domain, dumps both sides.
  void DumpIncompatibility(KyrOrxOutput& out);

  void BuildSplitLinks();
  /// Degree and orientation checks (texts of the form "... in KyrSplitConnector::CheckData").
  void CheckData();
  /// Cancels pairs of links of one domain with opposite orientations; 1 when changed.
  short ApplyRule1(BasicList* alive);
  /// Resolves a four-link connector by its only compatible pairing; 1 when applied.
  int ApplyRule3(short mode, BasicList* alive);

  KyrConnectorCell* GetConnectorCell() const { return cell_; }
  int GetDegree() const { return static_cast<int>(links_.size()); }
  KyrSplitLink* GetSplitLink(int i) const { return links_[static_cast<std::size_t>(i)]; }
  KyrSplitConnector* Next() const { return static_cast<KyrSplitConnector*>(GetNext()); }

 private:
  // Leaves the context's list, the links' skins and the connector cell.
  void Detach();
  // Removes the link at `i` from the table and from its split skin.
  void DropLink(std::size_t i);
  void DropAllLinks();
  void Die(BasicList* alive);
  KyrSplitDomain* DomainOf(KyrSplitLink* link);

  KyrConnectorCell* cell_ = nullptr;
  std::vector<KyrSplitLink*> links_;
};

/// The split skins bounding one connected piece of space; domains merge by absorption, carry
/// the disconnect-cell index of their piece (-1 undecided, 0 the cell to split, 1 the new cell)
/// and answer containment questions through the client's callbacks.
class KyrSplitDomain : public KyrSplitElement {
 public:
  /// Listed and numbered; with `skin`, the domain owns it.
  KyrSplitDomain(KyrSplitContext* context, KyrSplitSkin* skin);
  ~KyrSplitDomain() override;
  void Dump(KyrOrxOutput& out) override;

  void AddSplitSkin(KyrSplitSkin* skin);
  void AddIncompatibleDomain(KyrSplitDomain* domain);
  int IsCompatibleWith(KyrSplitDomain* domain) const;
  /// Takes over `other`'s skins and incompatibilities; `other` dies with this one as absorber.
  /// With `alive`, the split connectors of both domains are appended to it first.
  void Absorb(KyrSplitDomain* other, BasicList* alive);
  /// A new list (the caller frees it) of the split connectors of the domain's skins.
  BasicList* CollectSplitConnectors();
  /// Appends the domain's skin cells to `cells`, chained so that neighbours follow each other.
  void GetOrderedSkinCells(BasicList& cells);
  /// The client's matter answer for the piece bounded by this domain.
  short IsBoundedPartInside();
  /// Whether this domain lies inside `other` (mode as in KyrSplitSkin::IsInsideSplitDomain).
  short IsInside(KyrSplitDomain* other, short mode);
  /// Hands this domain's index to the undecided domains met at its split connectors; answers
  /// how many received it.
  int PropagateDiscoCellIndex();
  void SetCloneDiscoDomain(KyrDiscoDomain* domain);

  int GetNbSplitSkins() const { return static_cast<int>(skins_.size()); }
  KyrSplitSkin* GetSplitSkin(int i) const { return skins_[static_cast<std::size_t>(i)]; }
  /// The number of split skin cells of the domain's skins.
  int GetNbSkinCells() const;
  int GetNbIncompatibleDomains() const { return static_cast<int>(incompatible_.size()); }
  KyrSplitDomain* GetAbsorber() const { return absorber_; }
  bool IsDegenerate() const { return degenerate_ != 0; }
  short GetDiscoCellInd() const { return _DiscoCellInd; }
  void SetDiscoCellInd(short index) { _DiscoCellInd = index; }
  KyrDiscoDomain* GetCloneDiscoDomain() const { return clone_; }
  KyrSplitDomain* Next() const { return static_cast<KyrSplitDomain*>(GetNext()); }

 private:
  std::vector<KyrSplitSkin*> skins_;
  std::vector<KyrSplitDomain*> incompatible_;
  KyrSplitDomain* absorber_ = nullptr;
  short degenerate_ = 0;
  short _DiscoCellInd = -1;
  KyrDiscoDomain* clone_ = nullptr;
};
