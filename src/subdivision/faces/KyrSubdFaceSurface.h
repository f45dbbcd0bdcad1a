#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingFace.h"
#include "KyrSubdPoolTable.h"

class KyrSurface;
class KyrVqBody;
class KyrVqSmartBodyDuplicator;
class KyrVqduplicateManager;

/// The engine occurrence that every model face owns: the model face makes one in its
/// constructor and links it to itself, so that the engine treats the model face like any other
/// engine face (loops as located domains, support surface, partner faces, intersection skin,
/// left and right shells). It adds no data to the bounding face; it answers the engine's queries
/// for its own kind.
///
/// Allocation: the pool "KyrSubdFaceSurface" (TOPO family, 100 a block). The class may also be
/// derived from: its constructors take only what a face's constructor has (nothing, or the
/// support surface). Errors: a face surface without model face where one is needed raises the
/// engine internal error 0x2000c; other broken preconditions 0x2000d.
class KyrSubdFaceSurface : public KyrSubdBoundingFace {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A face surface without class and without support surface.
  KyrSubdFaceSurface();
  /// A face surface on `surface` (may be null), stored as the support without any attachment.
  explicit KyrSubdFaceSurface(KyrSurface* surface);
  ~KyrSubdFaceSurface() override;

  /// The size of a face surface.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x10001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdFaceSurface".
  const char* IsA() const override;
  /// Writes "FS" (`inLine` TRUE) or "SubdFaceSurface" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 687.
  int GetOrxSubdType() const override;
  /// The class (the model face).
  KyrVqCell* RetrieveClass() override;
  /// FALSE: a face surface is the model face's own occurrence.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// TRUE.
  KyrSubdBoolean IsFS() const override;
  /// The face surface itself.
  KyrSubdFaceSurface* CastToFaceSurface() override;
  /// FALSE when the model face is frozen, else TRUE; without model face 0x2000c.
  KyrSubdBoolean IsModifiable() override;
  /// TRUE.
  KyrSubdBoolean MustBeLogged() override;
  /// Isolates the located domains (heavy mode), then the bounding face.
  void Isolate() override;

  // Touch and duplication (KyrSubdFaceSurface_Duplicate.cpp).
  /// TRUE when the face has cuttings, vertices lying inside it, lower-dimension or
  /// same-dimension contents, or a located domain marked touched; FALSE otherwise.
  KyrSubdBoolean IsTouched() override;
  /// The occurrence that stands for this one in `target`. For a frozen model face: a new face
  /// surface on the same support and orientation, class of the face's duplicate, holding this
  /// occurrence's loops (the touched ones duplicated) and vertex-in-face domains; the manager
  /// records the pair. For a face that may be modified: this occurrence, its touched loops
  /// replaced by their duplicates. A missing target, manager or model face, or a failed
  /// duplicate of the face or of a domain, is a null report and null. Engine internal errors:
  /// 0x2000d for an occurrence held by a live container, one without domains, a dead
  /// vertex-in-face occurrence or a null content; 0x20007 for a loop location other than 1, -1
  /// and 2.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;
};
