#pragma once

#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrLiveClassMacros.h"

class KyrCell;
class KyrRawCollint;
class KyrCellManifold;
class KyrCloneManager;
class KyrDeclarativeManifold;
class KyrIOrxObject;
class KyrMathBox;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTransfoManager;

/// The implementation of the live-body interface KyrCellManifold: a set of cells of a body that
/// belong together (the faces of one smooth region, for instance). It keeps its cells in order
/// without repeats, the declarative manifold that owns it (written only by that manifold's
/// representation setter), and checks that its cells form one smoothly connected set.
///
/// Made empty by the body (KyrVqBody::CreateCellManifold) for the live body, which gives it its
/// cells (SetCells) and attaches each cell to it. It holds no link to its live body.
///
/// Errors: the connectivity check raises the model errors 0x20008 (a null cell), 0x20001 (a
/// bounding cell that is neither an edge nor a vertex) and 0x20009 (the cells are not one
/// smoothly connected set).
class KyrCellManifoldOrx : public KyrGeometry {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty cell manifold (no owner, no cell) in `container`, presented by its tie.
  explicit KyrCellManifoldOrx(KyrOrxContainer* container);
  ~KyrCellManifoldOrx() override;

  /// The object's interface, null when it has none.
  KyrCellManifold* GetCellManifoldInterface() const;

  // Interface operations.
  /// True when `cell` is one of the cells (pointer equality).
  bool Contains(KyrCell* cell) const;
  /// Appends the cells, in order, to `cells` (not emptied first).
  void GetCells(KyrListPtrKyrCell& cells) const;
  /// The declarative manifold that owns the cell manifold, or null.
  KyrDeclarativeManifold* GetDeclarativeManifold() const { return owner_; }
  /// The dimension of the first non-null cell, -1 when there is none.
  int GetDimension() const;
  /// Sets the owner; only the owner's representation setter calls it.
  void SetDeclarativeManifold(KyrDeclarativeManifold* owner) { owner_ = owner; }

  /// Replaces the cells by `cells` with repeats dropped (null entries stay): 0, or 0x80004005
  /// when a platform error was caught.
  long SetCells(const KyrListPtrKyrCell& cells);
  /// The number of cells.
  int GetCellCount() const { return count_; }

  /// The connectivity check of the cells with `configuration` (null: one is made for the
  /// check): 0; raises the model errors of the class comment.
  long CheckConnexity(KyrSoftwareConfiguration* configuration);
  /// The interface's check: the connectivity check with a configuration made for it.
  long Check() { return CheckConnexity(nullptr); }

  /// The box of every non-null cell, first to last, into `box` (emptied first).
  void GetBoundingBox(KyrMathBox& box) const;

  // Copies and moves.
  /// The manager's images of the cells: this object's interface when every cell is its own
  /// image, else a new cell manifold of the target factory holding the images (null, with a
  /// null report, when it cannot be made).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// A new cell manifold holding the manager's images of the cells.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the cells in place by their images.
  void Move3D(KyrTransfoManager& manager) override;

  /// The cells as linked objects, named "Cell " and the position from 1; `integers`, when
  /// given, sized to the links and zero-filled.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;

  /// " KyrCellManifold#<tag> :  Rep = {<class>#<tag>, ...}, Owned by <class>#<tag>" and a new
  /// line (NULL for a null cell or no owner).
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the cells and the owner, then the platform clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  KyrCellManifold* CopyWithImages(KyrCloneManager& manager);

  KyrDeclarativeManifold* owner_ = nullptr;
  KyrCell** cells_ = nullptr;
  int count_ = 0;
};
