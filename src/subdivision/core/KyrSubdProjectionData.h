#pragma once

class KyrPCurve;
class KyrSubdOccurence;

/// A projection record of an occurrence: the p-curve of the source (null when none), then the
/// confused edge that the projection made (may be null), held as the occurrence it is. It points to
/// both without owning them; whoever holds the record deletes it.
class KyrSubdProjectionData {
 public:
  KyrSubdProjectionData(KyrPCurve* source, KyrSubdOccurence* confusedEdge)
      : source_(source), confusedEdge_(confusedEdge) {}
  virtual ~KyrSubdProjectionData() = default;
  KyrSubdProjectionData(const KyrSubdProjectionData&) = delete;
  KyrSubdProjectionData& operator=(const KyrSubdProjectionData&) = delete;

  KyrPCurve* GetSource() const { return source_; }
  KyrSubdOccurence* GetConfusedEdge() const { return confusedEdge_; }
  void SetConfusedEdge(KyrSubdOccurence* edge) { confusedEdge_ = edge; }

 private:
  KyrPCurve* source_;
  KyrSubdOccurence* confusedEdge_;
};
