#pragma once

#include <cstdint>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"

class KyrBody;
class KyrCell;
class KyrOrxArrayOfOrientedObjects;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxOutput;
class KyrOrxStream;
class KyrechAttribute;
class KyrechMeta;
class KyrechSet;
struct KyrOrxAttributeDef;

/// The non-manifold sensor: an attribute put on a body that lists where its topology is not
/// manifold. Its findings are technological records (KyrechAttribute named "TheHolder") kept in
/// a record set named "NonManiFoldSet"; each names the body (role "Body"), the cell holding the
/// finding (role "Holder"), one sub-record "ThePath" per path (roles "Path_1", "Path_2", ...,
/// each holding the objects of the path under the role "Path"), and the flag roles of
/// KyrTopSensor.h that the cell's test added. The class of the domain
/// "KyrOrxNonManifoldSensor_001", over KyrOrxStreamAttribute.
///
/// Fields: the frozen flag (1 when the body was frozen when the sensor was computed), the state
/// (0 empty, 1 computed) and one reference on the record set (or null).
///
/// Role dimensions: a record keeps every object given to a role and stores the number kept as
/// the role's dimension; the readers take as many objects as the stored role declares.
class KyrOrxNonManifoldSensor : public KyrOrxStreamAttribute {
 public:
  /// An empty sensor: frozen flag 0, state 0, no record set.
  KyrOrxNonManifoldSensor();
  /// A sensor over `set` (one reference taken; null allowed): frozen flag 0, state 0. The
  /// holders of the records that are cells are declared as the attribute's links.
  explicit KyrOrxNonManifoldSensor(KyrechSet* set);
  /// Empties the record set, releases it, then destroys the attribute.
  ~KyrOrxNonManifoldSensor() override;

  // Identifier (KyrOrxNonManifoldSensor.cpp).
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the secured marker, the same on every call.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new, empty sensor.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  // Computation and records (KyrOrxNonManifoldSensor_Compute.cpp).
  /// Computes the sensor of `body`: a sensor the body carries is removed first; the body's
  /// inverse cache is ensured ("ComputeNonManifold"); a non-manifold scanner walks down from
  /// the body (errors of the platform's error class are flushed, others thrown again); when it
  /// collected records, a new sensor over them (state 1, frozen flag from the body's frozen
  /// state) is put on the body and answered (the body's attribute chain holds it). Null for a
  /// null body, one that is not a model body, or a body without finding.
  static KyrOrxNonManifoldSensor* ComputeNonManifold(KyrBody* body);
  /// A new record "TheHolder" (owned by the caller) naming `body` and `holder`, with one path
  /// sub-record per entry of `paths` in order (an empty one for a null entry). Null after a null
  /// report for a null body.
  static KyrechAttribute* Cell_BuildAttribute(
      KyrBody* body, KyrCell* holder, const KyrListPtrOf<KyrOrxArrayOfOrientedObjects>& paths);
  /// Empties `cells` and appends the holders of the records of `set` that are cells, in record
  /// order; nothing at all for a null set.
  static void GetNonTrivialCells(const KyrechSet* set, KyrListPtrKyrIOrxObject& cells);
  /// The role descriptions "Body", "Holder" and "Path" (format 16, dimension 1), made once.
  static const KyrechMeta& NonManifold_Body();
  static const KyrechMeta& NonManifold_Holder();
  static const KyrechMeta& NonManifold_Path();

  /// Entries 0, 1 and 2 receive, for the vertices, edges and faces holding a finding, the
  /// largest number of distinct objects reached at the ends of the paths of one finding; all 0
  /// without record set.
  void GetBoundedSignature(int32_t signature[3]) const;
  /// Runs the bordered-faces and common-edges services on every finding whose holder is a cell
  /// and answers the number of failed calls; 0 without record set.
  int64_t CheckBRepServices() const;

  // State and output (KyrOrxNonManifoldSensor.cpp).
  /// The record set (no new reference), null when none.
  KyrechSet* GetRecordSet() const { return set_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  bool GetFrozenFlag() const { return frozen_ != 0; }
  void SetFrozenFlag(bool frozen) { frozen_ = frozen ? 1 : 0; }
  /// The cells declared as the attribute's links (holders of the records at construction).
  const KyrListPtrKyrIOrxObject& GetLinks() const { return links_; }
  /// Kept with the body only when computed on a frozen body: frozen flag set and state >= 1.
  bool IsPersistent() const;
  /// IsPersistent.
  bool IsStreamable() const override { return IsPersistent(); }
  /// Nothing without record set. Otherwise " { ", a line end, then per finding whose holder is
  /// a cell: the holder's short name, " : ", the names of the flag roles present
  /// ("InternalFace", "MultipleWires", "MoreThanTwoLoops", "VertexNonConnexFaces") and a line
  /// end; per path, "    [  ", the short names of its objects separated by " , ", "  ] " and a
  /// line end; finally " }  " and a line end.
  void Dump(KyrOrxOutput& out) const override;
  /// The stream record: a header block of version 1 holding the state (Long), the frozen flag
  /// (Boolean) and the record set (KyrechSet::Save). A stream without implementation is a null
  /// report and writes nothing; a sensor without record set is a null report and writes an
  /// empty set.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads what Stream writes; a sensor without record set first makes an empty one named
  /// "NonManiFoldSet". The holders of the records read that are cells become the links again.
  void UnStream(KyrOrxStream& stream) override;
  /// The sensor has a record of its own at every level (written only when IsStreamable).
  bool HasStreamRecord(int) const override { return true; }
  /// The links: the holder cells of the records.
  void GetStreamLinks(KyrListPtrKyrIOrxObject& links) const override;
  /// The version of the stream record.
  static constexpr int kStreamVersion = 1;

 private:
  unsigned char frozen_ = 0;
  int32_t state_ = 0;
  KyrechSet* set_ = nullptr;
  KyrListPtrKyrIOrxObject links_;
};
