#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrBoundaryIterator;
class KyrCell;
class KyrVqCell;
class KyrVqDomain;

/// The extension object of the create-domains tool, and its generic grouping of cells into
/// oriented domains: it finds which input cells touch through a shared bounding cell of one
/// dimension lower (a connector), propagates orientations across the connectors and fills one
/// new domain per connected group in the body. Connected faces become shells (a closed one a
/// lump on request), connected edges wires with their edges in chain order, vertices vertices in
/// volume, volumes lumps.
///
/// Connectors: a bounding cell used (side 1 or -1) by exactly two input cells links them with a
/// relative orientation, -1 when both use it on the same side (one of them is flipped), 1
/// otherwise. A bounding cell used by three cells or more, or with side 0 (in a full domain),
/// links nothing. A cell meeting one of its own bounding cells twice (a seam) stops registering
/// its bounding cells there.
///
/// Orientations: a given orientation of 1 or -1 fixes the orientation of a cell that starts a
/// group (a seed); the other cells of the group take the propagated orientation. A given value
/// other than 1 and -1, or one that disagrees with the propagated orientation, clears the
/// orientations-consistent flag. Cells without a given orientation (past the end of the list)
/// are free.
///
/// Records are kept in hash tables for the life of the extension (no attribute is put on a
/// cell). Status: -1 before the run, 0 success, 1 failure (no body, or a wire group whose edges
/// cannot be chained; its domain is still made with the edges in propagation order). Errors of
/// the body or the domains pass on.
class KyrExtTopToolsCreateDomains : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// An extension with no body, no cells, no reference cell, add-to-body on, lumps off, status
  /// -1 and the orientations-consistent flag set. The operator that takes it binds it.
  KyrExtTopToolsCreateDomains();
  /// Frees the records and the lists.
  ~KyrExtTopToolsCreateDomains() override;

  /// The run driver's entry. For the extension of a create-domains tool, entered by the run
  /// driver, the tool's RunOperator runs and its status is answered; otherwise (no tool, or the
  /// tool's own generic run) the grouping runs (RunGrouping).
  int RunOperator() override;
  /// The grouping itself: answers the status (0 success, 1 failure); a second call answers the
  /// status of the first without working again. No cells: 0. No body: 1.
  int RunGrouping();

  /// Sets the body that receives the domains (null: none).
  void SetBody(KyrBody* body) { _Body = body; }
  /// The body that receives the domains.
  KyrBody* GetBody() const { return _Body; }
  /// Replaces the cells and the given orientations by copies of `cells` and `orientations`.
  void SetCells(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations);
  /// The same (the name under which the tool hands its inputs over).
  void SetInputs(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations) {
    SetCells(cells, orientations);
  }
  /// Sets the reference cell of the dedicated creation (kept; the grouping does not read it).
  void SetReferenceCell(KyrCell* cell) { referenceCell_ = cell; }
  /// The reference cell.
  KyrCell* GetReferenceCell() const { return referenceCell_; }
  /// Whether the domains made are added to the body with location 3 at the end (on by default).
  void SetAddDomainsToBody(bool add) { _AddDomainsToBody = add; }
  /// Whether a closed shell becomes a lump (a new volume bounded by the shell in a new lump).
  void SetCreateLumps(bool create) { _CreateLumps = create; }

  /// Assigns the domains made (in creation order; a lump in place of a wrapped shell) to
  /// `domains` and answers the status.
  int GetDomains(KyrListPtrKyrDomain& domains) const;
  /// Appends the final orientation of each input cell (2 for a null cell) to `orientations` and
  /// answers the orientations-consistent flag (1: every given orientation was 1 or -1 and kept).
  int GetOrientations(KyrRawCollint& orientations) const;
  /// The status: -1 before the run, then 0 or 1.
  int GetStatus() const { return _Status; }
  /// Number of connector records made by the run.
  int GetNbConnectors() const { return _NbConnectors; }

 private:
  /// One bounding cell met by the input cells.
  struct Connector {
    KyrVqCell* first = nullptr;
    KyrVqCell* second = nullptr;
    /// The side of the first cell while it is alone, then the relative orientation of the two
    /// cells (1 or -1); 0 when the connector links nothing.
    short orientation = 0;
    int index = 0;
  };
  /// One input cell placed in a domain.
  struct OrientedCell {
    KyrVqDomain* domain = nullptr;
    short orientation = 1;
    int index = 0;
  };

  /// Records the bounding cells of every input cell of dimension 1 or more.
  void RegisterConnectors();
  /// Builds the domain of the group started at `seed` with `orientation` (the seed's record is
  /// made by the caller).
  void FillGroup(KyrVqCell* seed, short orientation, KyrDomain* domain);
  /// Puts the edges `cells` (orientations `orientations`) in chain order from the index
  /// `start`; answers false (lists untouched) when they do not make one chain.
  bool ChainWire(std::vector<KyrVqCell*>& cells, std::vector<short>& orientations,
                 std::size_t start) const;
  /// Stores the oriented-cell record of `cell`.
  void RecordOrientedCell(KyrVqCell* cell, KyrVqDomain* domain, short orientation);
  /// The connector record of the bounding cell `bound`, null when none.
  const Connector* FindConnector(KyrVqCell* bound) const;
  Connector* FindConnector(KyrVqCell* bound) {
    return const_cast<Connector*>(static_cast<const KyrExtTopToolsCreateDomains*>(this)
                                      ->FindConnector(bound));
  }
  /// Stores `record` as the connector record of `bound` (which has none yet).
  void AddConnector(KyrVqCell* bound, const Connector& record);
  /// The oriented-cell record of the input cell `cell`, null when none.
  OrientedCell* FindOrientedCell(KyrVqCell* cell);
  /// The boundary iterator held for the dimension of `cell`, made on first need and set on
  /// `cell`.
  KyrBoundaryIterator* IteratorOn(KyrVqCell* cell);

  KyrBody* _Body = nullptr;
  KyrListPtrKyrCell _Cells;
  KyrRawCollint _Orientations;
  KyrCell* referenceCell_ = nullptr;
  bool _AddDomainsToBody = true;
  bool _CreateLumps = false;
  std::unordered_map<KyrVqCell*, Connector> _ConnectorTable;
  std::unordered_map<KyrVqCell*, OrientedCell> _OrientedCellTable;
  // While their week switches are closed the records are raw attributes of the cells under
  // these keys, each the address of a record owned below.
  bool connectorsAsAttributes_ = false;
  bool orientedCellsAsAttributes_ = false;
  unsigned int _OrientedCellKey = 0;
  unsigned int _ConnectorKey = 0;
  std::vector<std::pair<KyrVqCell*, std::unique_ptr<Connector>>> connectorAttributes_;
  std::vector<std::pair<KyrVqCell*, std::unique_ptr<OrientedCell>>> orientedCellAttributes_;
  int _NbConnectors = 0;
  int _NbOrientedCells = 0;
  int _Status = -1;
  int _OrientationsConsistent = 1;
  KyrRawCollint _ResultOrientations;
  KyrListPtrKyrDomain _Domains;
  /// The boundary iterators of the run, one per cell dimension (released at its end).
  std::array<std::unique_ptr<KyrBoundaryIterator>, 4> iterators_;
  /// Set while this extension hands the run driver's call over to its tool.
  bool forwarding_ = false;
};
