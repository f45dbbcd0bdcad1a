#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOwnedByPersistentCellFactory.h"
#include "KyrRawColl.h"

class KyrAutoBaseThreadContext;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentFace;
struct KyrAutoBaseColor;

/// An ordered set of persistent faces (not owned, repeats not checked) with one orientation
/// each (1 for a face taken with its shell's orientation, 0 in smooth skins). Owned by the
/// persistent-cell factory until it is destroyed.
class KyrPersistentShell : public KyrOwnedByPersistentCellFactory {
 public:
  explicit KyrPersistentShell(KyrPersistentCellFactory& factory)
      : KyrOwnedByPersistentCellFactory(factory) {}
  KyrPersistentShell(const KyrPersistentShell&) = default;
  ~KyrPersistentShell() override;

  /// "KyrPersistentShell".
  const char* GetClassNameW() const override;

  void AddPersistentFace(KyrPersistentFace* face, int orientation);
  void AddPersistentFacesFromList(const KyrListPtrKyrPersistentFace& faces,
                                  const KyrRawCollint& orientations);
  /// Both become copies of the fields (the orientations only when given).
  void GetPersistentFaces(KyrListPtrKyrPersistentCell& faces,
                          KyrRawCollint* orientations = nullptr) const;
  /// `faces` (emptied first) receives the entries that are persistent faces, `orientations`
  /// (not emptied) theirs.
  void GetPersistentFaces(KyrListPtrKyrPersistentFace& faces,
                          KyrRawCollint* orientations = nullptr) const;
  bool Owns(const KyrPersistentFace* face) const;
  bool IsInside(const KyrPersistentCell* cell) const;
  /// The first persistent face, null when empty.
  KyrPersistentCell* ReadFirstPersistentFace() const;
  /// Appends the edges bounding the cells that represent the faces in `container`.
  void GetEdges(const KyrAutoBaseThreadContext& context, KyrPersistentBody* container,
                KyrListPtrKyrEdge& edges) const;
  /// `vertices` (emptied first): the vertices of those edges, without repeats.
  void GetVertices(const KyrAutoBaseThreadContext& context, KyrPersistentBody* container,
                   KyrListPtrKyrVertex& vertices) const;
  /// Every persistent face takes `color`.
  void SetColor(const KyrAutoBaseColor& color);
  /// Writes the cells of each face in `container`: a dimension letter ("v", "e", "f") and the
  /// cell's tag, "/" between the cells of one face, ", " between faces; "Empty shell" when no
  /// face has a cell. No line end.
  void Dump(const KyrAutoBaseThreadContext& context, KyrPersistentBody* container,
            KyrOrxOutput& out) const;

  KYR_DECLARE_POOL();

 private:
  KyrListPtrKyrPersistentCell persistentFaces_;
  KyrRawCollint orientations_;
};
