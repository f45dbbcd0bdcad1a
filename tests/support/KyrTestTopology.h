#pragma once

#include <vector>

#include "KyrVqLinkType.h"
#include "KyrVqTopology.h"

class KyrOrxContainer;
class KyrechAttribute;
class KyrVqBody;

/// A topology of any kind for tests of the traversal engine and of the upward-link bookkeeping.
/// It keeps a list of downward children with their link types and a list of upward owners, and
/// its DOWNWARD and UPWARD are the engine's class steps over those lists, in list order:
/// beginDown, depthDown for each child with the link the record asks for, endDown (the same
/// upward over the owners). It registers no binding, so it has no public interface.
///
/// AddUpwardLink, RemoveUpwardLink and RemoveAllUpwardLink maintain the owners list (an owner
/// that is not there is an invalid upward modelling, 0x20009). Streams are not provided
/// (0x20001). Made in a container (a geometry factory), which holds its first reference.
class KyrTestTopology : public KyrVqTopology {
 public:
  /// One entry of the children or owners list.
  struct Link {
    KyrVqTopology* topology;
    KyrVqLinkType link;
  };
  /// What DOWNWARD or UPWARD throws after its begin step, to test the engine's clean-up.
  enum class Failure {
    kNone,
    kKyrError,   ///< a KyrTopObjInternalError 0x2000d
    kOtherError  ///< a std::runtime_error, of none of the platform's error classes
  };

  /// A topology of `dimension` and `highDimension` in `container`; with `body` it enters that
  /// body's upward context.
  KyrTestTopology(KyrOrxContainer* container, short dimension, short highDimension,
                  KyrVqBody* body = nullptr);
  ~KyrTestTopology() override;

  // Building the fixture.
  /// Appends `child` to the children list only (an activation scan then adds the owner).
  void AddChild(KyrVqTopology* child, KyrVqLinkType link = KyrVqLinkType::Plain());
  /// Appends `child` to the children list and this topology to the child's owners list.
  void LinkChild(KyrTestTopology* child, KyrVqLinkType link = KyrVqLinkType::Plain());
  /// Appends `owner` to the owners list (what AddUpwardLink does).
  void AddOwner(KyrVqTopology* owner, KyrVqLinkType link = KyrVqLinkType::Plain());
  const std::vector<Link>& Children() const { return children_; }
  const std::vector<Link>& Owners() const { return owners_; }

  /// Makes DOWNWARD throw after beginDown.
  void SetDownwardFailure(Failure failure) { downwardFailure_ = failure; }
  /// Makes UPWARD throw after beginUp.
  void SetUpwardFailure(Failure failure) { upwardFailure_ = failure; }

  /// Occurrences that DOWNWARD hands to the hidden-occurrence collection under action 231; the
  /// answers of the collection are appended to HiddenOccurrenceAnswers().
  void AddHiddenOccurrence(void* occurrence) { hiddenOccurrences_.push_back(occurrence); }
  const std::vector<int>& HiddenOccurrenceAnswers() const { return hiddenAnswers_; }

  /// The attribute that _HasNonTrivialConnectivity answers (null: none), with a new reference
  /// for its caller on each call; the topology holds none itself.
  void SetNonTrivialConnectivity(KyrechAttribute* attribute) {
    connectivity_ = attribute;
  }
  /// The status GetCachedBoxStatus answers (CachedBoxBase at first).
  void SetCachedBoxStatus(KyrVqCachedBoundingBox status) { cachedBoxStatus_ = status; }
  /// Number of calls of ResetCachedBox and of ResetBoundingBox.
  int ResetCachedBoxCount() const { return resetCachedBoxCount_; }
  int ResetBoundingBoxCount() const { return resetBoundingBoxCount_; }

  // KyrOrxObject.
  /// 1 for the type code of the model class of the same dimensions (or of its parents).
  int IsATypeOf(unsigned int code) const override;
  unsigned int GetVolatileType() const override;
  /// A topology of the same dimensions in `container`, with no links.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Streams are not provided: each throws KyrTopObjInternalError 0x20001.
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// 0.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  /// Empties both lists, then clears the topology.
  void Clear() override;

  // KyrVqTopology.
  /// Number of children, whatever the dimension.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The child at `index` (from 0); out of range is an invalid upward modelling.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Number of owners, whatever the dimension.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// The owner at `index` (from 0); out of range is an invalid upward modelling.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  bool _HasNonTrivialConnectivity(unsigned char detectionOnly, KyrechAttribute*& attribute) override;
  KyrVqCachedBoundingBox GetCachedBoxStatus() const override { return cachedBoxStatus_; }
  void ResetCachedBox() override { ++resetCachedBoxCount_; }
  void ResetBoundingBox() override;
  /// Does nothing.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  /// Leaves the box as it is.
  void _GetBoundingBox(KyrMathBox& box) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  int UPWARD(KyrVqUP_DATA& record) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Removes the first owner entry equal to (`owner`, `link`).
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;

 private:
  static void Fail(Failure failure, const char* member);

  std::vector<Link> children_;
  std::vector<Link> owners_;
  std::vector<void*> hiddenOccurrences_;
  std::vector<int> hiddenAnswers_;
  Failure downwardFailure_ = Failure::kNone;
  Failure upwardFailure_ = Failure::kNone;
  KyrechAttribute* connectivity_ = nullptr;
  KyrVqCachedBoundingBox cachedBoxStatus_ = CachedBoxBase;
  int resetCachedBoxCount_ = 0;
  int resetBoundingBoxCount_ = 0;
};
