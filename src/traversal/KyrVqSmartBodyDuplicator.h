#pragma once

#include "KyrListPtrOf.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrString.h"

class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrTopData;
class KyrVqBody;
class KyrVqSmartAssociationTable;
class KyrVqTopology;
class KyrVqVertex;

/// The model's smart body duplicator: it copies a model body into a result body through the
/// model classes' own duplication members, which ask it for the copies already made
/// (FindNext) and report every copy they make (LogDuplication). It also gathers the vertices
/// whose sharpness data must follow them, for the body to copy at the end.
///
/// The association table holds a reference on each input object and on its copy until the
/// duplicator is destroyed.
class KyrVqSmartBodyDuplicator : public KyrSmartBodyDuplicator {
 public:
  /// The operator identifier of the smart body duplicator, "TopSmartBodyDuplicator".
  static const KyrString _OperatorId;

  /// List of model vertices.
  using VertexList = KyrListPtrOf<KyrVqVertex>;

  /// A duplicator in `factory` of `input` (may be null: no initial body) into `result`, with the
  /// topological data `data`. The input's interface body is listed as an initial body; the
  /// result's interface body must exist (else a null report) and becomes the result body.
  KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input, KyrVqBody* result,
                           const KyrTopData& data);
  /// The same reporting into `journal`, without configuration.
  KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input, KyrVqBody* result,
                           KyrOrxJournalList* journal);
  /// Deletes the association table (releasing its references) and the vertex list.
  ~KyrVqSmartBodyDuplicator() override;

  /// Records that the model object `input` was copied into `copy`. Nothing when `input` is null
  /// or equal to `copy`; a null copy is a null report (the pair is recorded). A pair already
  /// recorded keeps its first copy and takes no second reference. When the pair is new and the
  /// duplicator has a journal, a cell of dimension 0 to 2 (3 with volume journaling on) is
  /// journaled as a modification item (23) from the input's interface cell to the copy's.
  void LogDuplication(KyrVqTopology* input, KyrVqTopology* copy);
  /// The copy recorded for `object`, or `object` itself when none; a null object is a null
  /// report and null.
  KyrVqTopology* FindNext(KyrVqTopology* object) const;
  /// Copies every initial body that has a model body into the result body through the body's
  /// own smart duplication, then answers 1; answers 0 without a result body. The topology debug
  /// object, when there is one, checks the result body before and after. Activating vertices
  /// in faces around the copy is not provided yet (0x20001).
  int RunOperator();
  /// Whether copies of volumes are journaled too (false by default).
  void SetVolumeJournaling(bool on) { volumeJournaling_ = on; }
  bool GetVolumeJournaling() const { return volumeJournaling_; }
  /// The interface cell of the copy of `cell`'s model cell, or `cell` itself when that cell was
  /// not copied; null for a null cell or one without a model cell.
  KyrCell* GetDuplicatedCell(KyrCell* cell) const;
  /// Number of copies recorded.
  int GetNbDuplications() const;

  /// The model body of the result, null when none.
  KyrVqBody* GetDuplicatedVqBody() const;
  /// Whether untouched domains may be reused instead of duplicated.
  bool IsOptimizedInCaseOfNoTouch() const { return optimizedInCaseOfNoTouch_; }
  /// Whether vertices in faces are activated around the duplication (false by default).
  void SetActivationVIF(bool on) { activationVIF_ = on; }
  bool GetActivationVIF() const { return activationVIF_; }

  /// Appends a non-null `vertex` to the vertices whose sharpness data follow their copies.
  void AddVertexWithSharpnessData(KyrVqVertex* vertex);
  /// The list of vertices with sharpness data (never null while the duplicator lives).
  VertexList* GetListOfVerticesWithSharpnessData() { return sharpVertices_; }

 private:
  void SetResult(KyrVqBody* input, KyrVqBody* result);

  KyrVqSmartAssociationTable* table_ = nullptr;
  bool activationVIF_ = false;
  bool volumeJournaling_ = false;
  VertexList* sharpVertices_ = nullptr;
};
