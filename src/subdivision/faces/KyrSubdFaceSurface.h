#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingFace.h"
#include "KyrSubdPoolTable.h"

class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSurface;
class KyrVqBody;
class KyrVqFace;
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
  /// The intersected mark: 1 once the face's support was intersected with another [0].
  int16_t GetIntersected() const { return intersected_; }
  void SetIntersected(int16_t mark) { intersected_ = mark; }
  /// The vertex-cut mark: TRUE once a model vertex was recorded as falling in the face or on
  /// its boundary, to be cut into it [FALSE].
  int16_t GetVertexCut() const { return vertexCut_; }
  void SetVertexCut(int16_t mark) { vertexCut_ = mark; }

  /// Destroys every modifiable loop, then isolates the face surface. A face without domains
  /// raises 0x2000d.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// A new face surface for a new model face made in the session's container body: same
  /// support, geometric orientation, orientation against the class (normalised), left and right
  /// shells and orientation against the intersection skin. Raises 0x2000d without container or
  /// when the new face has no live face surface.
  KyrSubdOccurence* CloneSelf() override;
  /// Writes the occurrence to `out` through the model dump of engine occurrences.
  void Dump(KyrOrxOutput& out) override;
  /// The position of `other` (live, else 0x2000d) against this face surface, asked of `other`;
  /// stored in `position` and answered.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The same through `other`'s IsAskedForPositionByFaceSurface.
  KyrSubdPosition AskForPosition(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// Asks `other` (live, else 0x2000d) to smartify with this face surface: `first` receives this
  /// face surface and `second` the other occurrence.
  void Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                KyrSubdOccurence*& second) override;
  /// `first` receives this face surface, `second` the asker.
  void IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve* edge, KyrSubdOccurence*& first,
                               KyrSubdOccurence*& second) override;
  /// `first` receives this face surface, `second` the asker.
  void IsSmartifiedByFaceSurface(KyrSubdFaceSurface* face, KyrSubdOccurence*& first,
                                 KyrSubdOccurence*& second) override;
  /// Each occurrence of `results` (a null one raises 0x2000d) cleans its boundary twins (-1).
  void CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean side) override;
  /// Separates the held occurrence `treated` (not null, else 0x2000d) by this face surface. On
  /// the answer 2 the held occurrence is isolated and handed to the garbage and the holder
  /// cleared; the hand-over's answer is then returned. Any other answer is returned as it is.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// Always raises KyrSubdFSSeparatedByECIntError (0x20001).
  KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                       KyrSubdArrayOccurenceP& pieces) override;
  /// The separation of this face by the face surface `separator`, in a private session.
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  /// Cuts the face along its cuttings, the pieces appended to `results`: 1 when the face stays
  /// whole, 2 when it was split (journalled: type 24 from the model face to the pieces' model
  /// faces, type 26 without output when there is no piece). A split answering another status,
  /// or leaving its working array filled, raises 0x20004.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The end-of-operation check: TRUE when nothing remained. Mode -1 writes one line for each
  /// leftover (" **** SubdCleaner : Face [tag] remains Touched Status", "... remains IS", "...
  /// remains Confused Face", "... remains Flattened Face"); mode 1 clears them (a skin met is
  /// added to `occurrences` when given). The engine face's own cleaner follows.
  KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) override;
  /// Absorbs the confused face (live and modifiable, else 0x2000d): journalled as type 23 from
  /// the confused face's model face to this one's, destroyed and handed to the garbage; the
  /// orientation against the class becomes 2.
  void SimplifyConfusion() override;
  /// Inserts this occurrence into `visited` and the model face's interface into `faces`, when
  /// absent.
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  /// Replaces the cutting `edge` (a live intersection edge, else 0x2000d) by two new twin edge
  /// curves standing for its two sides: each takes the cutting's support links and class, the
  /// first on the side of the product of this face's orientation against material and the
  /// cutting's orientation against its class, the second on the opposite side (2 when either is
  /// 2); both are multi-confused when the cutting is. The cutting goes to the session's isolate
  /// garbage. On a platform error both new curves are destroyed and the error passes.
  void CreateTwinEdgeCurves(KyrSubdEdge* edge, KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second);
  /// The two twin edge curves of CreateTwinEdgeCurves.
  void CreateTwinEdges(KyrSubdEdge* edge, KyrSubdEdge*& first, KyrSubdEdge*& second) override;
  /// A new model loop in the session's container body (location 10); 0x2000d without container.
  KyrVqLoop* CreateLoop() override;
  /// Closes every loop; a face without domains raises 0x2000d.
  void CloseBoundary() override;
  /// Marks touched the loops that share a vertex with another loop of the face, and every loop
  /// located full (2).
  void TouchLoops();
  /// The model face that the journal of the session traces `occurrence`'s class back to, when
  /// exactly one face; null without journal or otherwise.
  static KyrVqFace* RetrieveFirstFace(KyrSubdOccurence* occurrence);
  /// The face surface of the model face that `journal` traces `occurrence`'s class forward to,
  /// when exactly one; null without journal or otherwise. A found object without model face or
  /// live face surface raises 0x2000d.
  static KyrSubdFaceSurface* RetrieveLastFaceSurface(KyrSubdOccurence* occurrence,
                                                     KyrOrxJournalList* journal);

 protected:
  /// Journals a split of the face into `pieces`: type 24 to the pieces' model faces (a piece
  /// without one raises 0x2000d), type 26 without output when there is no piece. Nothing
  /// without session journal or with reporting off.
  void JournalSplit(KyrSubdArrayOccurenceP& pieces);

 public:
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
 private:
  int16_t intersected_ = 0;
  int16_t vertexCut_ = 0;
};
