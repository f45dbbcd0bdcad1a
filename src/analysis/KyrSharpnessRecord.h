#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrTopSharpness.h"

class KyrBody;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrShell;
template <class Record>
class KyrSharpnessTable;

/// One sample of a sharpness record: where along the edge (ratio of the parameter range), the
/// local angle there (radians) and the local sharpness.
struct KyrSharpnessSample {
  float ratio = 0.0f;
  double angle = 0.0;
  KyrTopSharpness sharpness;
};

/// The smoothness bound of the samples and the fixed tolerance of KyrGemSharpness: half a
/// degree, in radians.
constexpr double kKyrSharpnessHalfDegree = 0.0087266463;

/// The sharpness record of one interface: an edge between two of its faces with the
/// orientations the faces take in the evaluation shell, optionally the body and shell it comes
/// from. The global evaluation says whether the faces meet smoothly or sharply (and with which
/// convexity); the samples check the answer along the whole edge. The verdict is 1 when they
/// agree. Records are not owners of their edge, faces, body or shell.
class KyrGemSharpness {
 public:
  /// A record of (edge, first face with `orientation1`, second face with `orientation2`) taken
  /// from `body` and `shell` (each may be null); nothing evaluated yet.
  KyrGemSharpness(KyrEdge* edge, KyrFace* face1, short orientation1, KyrFace* face2,
                  short orientation2, KyrBody* body, KyrShell* shell);
  virtual ~KyrGemSharpness();
  KyrGemSharpness(const KyrGemSharpness&) = delete;
  KyrGemSharpness& operator=(const KyrGemSharpness&) = delete;

  /// The records of the edges between the faces of `faces` (which need not form a body), of
  /// `body`, or of every body and loose face of `factory`, evaluated with `samples` points; all
  /// of them, or with `onlyAmbiguous` only those whose verdict is 0. `out` is emptied first;
  /// the caller owns and deletes the records. A null argument is a null report.
  static void GetSharpnesses(const KyrListPtrKyrFace& faces, int samples,
                             KyrListPtrKyrGemSharpness& out, unsigned char onlyAmbiguous);
  static void GetSharpnesses(KyrBody* body, int samples, KyrListPtrKyrGemSharpness& out,
                             unsigned char onlyAmbiguous);
  static void GetSharpnesses(KyrGeoFactory* factory, int samples, KyrListPtrKyrGemSharpness& out,
                             unsigned char onlyAmbiguous);

  /// Evaluates the record in `shell` (the two faces go in it during the evaluation) with
  /// `samples` points; answers 1 when computed with verdict 1, else 0. A record computed with
  /// the same number of samples answers its stored verdict. A null shell is a null report, 0.
  virtual int Run(KyrShell* shell, int samples);

  /// 1 for the same interface: same edge, same unordered pair of faces and same product of
  /// the orientations.
  int IsEqual(const KyrGemSharpness* other) const;
  /// The edge's persistent tag.
  uint32_t GetKey() const;
  /// 0 for the same interface, 1 otherwise (1 when `b` is null, 0 when `a` is null).
  static int CompareSharpInterface(const KyrGemSharpness* a, const KyrGemSharpness* b);

  // Read back.
  KyrEdge* GetEdge() const { return edge_; }
  KyrFace* GetFirstFace() const { return face1_; }
  KyrFace* GetSecondFace() const { return face2_; }
  short GetFirstOrientation() const { return orientation1_; }
  short GetSecondOrientation() const { return orientation2_; }
  KyrBody* GetBody() const { return body_; }
  KyrShell* GetShell() const { return shell_; }
  const KyrTopSharpness& GetGlobalSharpness() const { return global_; }
  unsigned char GetStaticFlag() const { return static_; }
  unsigned char IsComputed() const { return computed_; }
  unsigned char GetVerdict() const { return verdict_; }
  int GetSampleCount() const { return sampleCount_; }
  /// Sample `index` (0-based); the array holds GetSampleCount entries.
  const KyrSharpnessSample& GetSample(int index) const { return samples_[index]; }

 protected:
  /// The global evaluation of the edge between the two faces in `shell` into global_ and
  /// static_; the record's own uses the edge's GetGlobalSharpness at half a degree.
  virtual void EvalGlobal(KyrShell* shell);
  /// The local evaluation at `param` into `sample`.
  virtual void EvalLocal(KyrShell* shell, double param, KyrSharpnessSample& sample);

  KyrEdge* edge_;
  KyrFace* face1_;
  KyrFace* face2_;
  short orientation1_;
  short orientation2_;
  KyrBody* body_;
  KyrShell* shell_;
  KyrTopSharpness global_;
  unsigned char static_ = 0;
  unsigned char globalDone_ = 0;
  unsigned char samplesDone_ = 0;
  unsigned char computed_ = 0;
  unsigned char verdict_ = 0;
  int sampleCount_ = 0;
  KyrSharpnessSample* samples_ = nullptr;

 private:
  /// Fills `table` with the records of every edge of `body` that bounds more than one face;
  /// body and shell are kept in the records only with `keepBody`.
  static void GetSharpnesses(KyrBody* body, KyrSharpnessTable<KyrGemSharpness>& table,
                             unsigned char keepBody);
  /// Fills `table` from `faces` through a temporary body made of them (records without body
  /// nor shell); fewer than two faces give nothing.
  static void GetIsolatedFaces(const KyrListPtrKyrFace& faces,
                               KyrSharpnessTable<KyrGemSharpness>& table);
  /// Evaluates every record of `table` in a shell of `body` (a new body when null or frozen)
  /// and moves them to `out` or deletes them (see GetSharpnesses).
  static void ComputeSharpness(KyrGeoFactory* factory, KyrBody* body,
                               KyrSharpnessTable<KyrGemSharpness>& table, int samples,
                               KyrListPtrKyrGemSharpness& out, unsigned char onlyAmbiguous);
};

/// A table of records keyed by their edge's tag, compared by interface; it does not own the
/// records. It iterates in insertion order.
template <class Record>
class KyrSharpnessTable {
 public:
  /// The record of the same interface as `record` already in the table, or null.
  Record* Find(const Record* record) const {
    auto range = byKey_.equal_range(record->GetKey());
    for (auto it = range.first; it != range.second; ++it)
      if (order_[it->second]->IsEqual(record)) return order_[it->second];
    return nullptr;
  }
  /// Inserts `record` (not checked for duplicates).
  void Insert(Record* record) {
    byKey_.emplace(record->GetKey(), order_.size());
    order_.push_back(record);
  }
  /// The records in insertion order.
  const std::vector<Record*>& Records() const { return order_; }
  /// Forgets every record (they are not deleted).
  void Clear() {
    order_.clear();
    byKey_.clear();
  }

 private:
  std::vector<Record*> order_;
  std::unordered_multimap<uint32_t, size_t> byKey_;
};

/// The table of KyrGemSharpness records.
using KyrHashTabKyrGemSharpness = KyrSharpnessTable<KyrGemSharpness>;
