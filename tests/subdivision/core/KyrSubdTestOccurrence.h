#pragma once

// Occurrences for the tests of the engine's object roots. The root class leaves the container
// link, the class cell, the dimension and the kind to the derived classes; these test classes
// keep them in plain fields, log their destruction, and answer GetBoundaries from a list.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"

namespace KyrSubdTest {

/// What the tests observe of the occurrences they make: the deleted ones in order of deletion,
/// and those that ran their PreDeleteClean.
struct Log {
  std::vector<const void*> deleted;
  std::vector<const void*> cleaned;
  std::vector<const void*> destroyed;
  void Clear() { deleted.clear(), cleaned.clear(), destroyed.clear(); }
  bool WasDeleted(const void* p) const {
    for (const void* d : deleted)
      if (d == p) return true;
    return false;
  }
};
inline Log& TheLog() {
  static Log log;
  return log;
}

/// The kind an occurrence answers through the kind queries.
enum class Kind {
  kPlain,
  kIntersectionVertex,
  kConfusedEdge,
  kBoundingVertex,
  kEdgeCurve,
  kConfusionLimitEdge
};

/// A test occurrence over the engine class `Base`.
template <class Base>
class OccurrenceOf : public Base {
 public:
  explicit OccurrenceOf(std::string name = "T", int dimension = 0)
      : name_(std::move(name)), dimension_(dimension) {}
  ~OccurrenceOf() override { TheLog().deleted.push_back(this); }

  // Settings of the test.
  void SetClass(KyrVqCell* cell) { class_ = retrievedClass_ = cell; }
  /// What RetrieveClass answers (by default the class).
  void SetRetrievedClass(KyrVqCell* cell) { retrievedClass_ = cell; }
  void SetKind(Kind kind) { kind_ = kind; }
  void SetLyingOnState(KyrSubdBoolean state) { lyingOn_ = state; }
  void AddBoundary(KyrSubdOccurence* boundary) { boundaries_.push_back(boundary); }
  /// Makes Destroy raise the engine internal error 0x2000d.
  void SetDestroyFails(bool fails) { destroyFails_ = fails; }
  /// Called by ChangeContainerOfContent with (old, new, dimension).
  std::vector<int> changeDimensions;

  // The container link.
  KyrSubdOccurence* GetContainer() const override { return container_; }
  int GetContainerDimension() const override { return containerDimension_; }
  void SetContainer(KyrSubdOccurence* container) override { container_ = container; }
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override {
    container_ = container;
    containerDimension_ = dimension;
  }
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override {
    if (container_ != oldContainer) KyrSubdBlockThrowInternalError();
    container_ = newContainer;
    containerDimension_ = dimension;
    changeDimensions.push_back(dimension);
  }
  KyrSubdBoolean IsLyingOn() const override { return lyingOn_; }
  void SetLyingOn(KyrSubdBoolean state) override { lyingOn_ = state; }

  // Class, dimension, name, boundaries.
  KyrVqCell* GetClass() const override { return class_; }
  KyrVqCell* RetrieveClass() override { return retrievedClass_; }
  int GetDimension() const override { return dimension_; }
  /// Writes the name given at construction; an empty name leaves the buffer as it is.
  void GetName(char* buffer, KyrSubdBoolean) override {
    if (!name_.empty()) std::strncpy(buffer, name_.c_str(), 29);
  }
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int, KyrSubdBoolean,
                     KyrSubdArrayBoolean*) override {
    for (KyrSubdOccurence* b : boundaries_) result.Add(b);
  }

  // Kinds.
  KyrSubdBoolean IsIV() const override { return Answer(Kind::kIntersectionVertex); }
  KyrSubdBoolean IsCE() const override { return Answer(Kind::kConfusedEdge); }
  KyrSubdBoolean IsBV() const override { return Answer(Kind::kBoundingVertex); }
  KyrSubdBoolean IsEC() const override { return Answer(Kind::kEdgeCurve); }
  KyrSubdBoolean IsCLE() const override { return Answer(Kind::kConfusionLimitEdge); }
  void DeleteFromArrays() override { ++deleteFromArraysCalls; }
  int deleteFromArraysCalls = 0;

  // Life: the content leaves its container's array (as the engine's contents do), then the
  // root isolation runs.
  void Isolate() override {
    if (container_ && this->IsContainedInSomeDimContents()) {
      if (containerDimension_ == 0)
        container_->UnlinkIsoDimContent(this, 0);
      else
        container_->UnlinkLowerDimContent(this, 0);
    }
    Base::Isolate();
  }
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override {
    if (destroyFails_) KyrSubdBlockThrowInternalError();
    destroyedWith = occurrences;
    TheLog().destroyed.push_back(this);
  }
  void PreDeleteClean() override {
    TheLog().cleaned.push_back(this);
    Base::PreDeleteClean();
  }
  KyrSubdArrayOccurenceP* destroyedWith = nullptr;

 private:
  KyrSubdBoolean Answer(Kind kind) const {
    return kind_ == kind ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }

  std::string name_;
  int dimension_;
  KyrVqCell* class_ = nullptr;
  KyrVqCell* retrievedClass_ = nullptr;
  Kind kind_ = Kind::kPlain;
  KyrSubdOccurence* container_ = nullptr;
  int containerDimension_ = -1;
  KyrSubdBoolean lyingOn_ = KyrSubdBooleanFalse;
  std::vector<KyrSubdOccurence*> boundaries_;
  bool destroyFails_ = false;
};

/// The plain test occurrence.
using Occurrence = OccurrenceOf<KyrSubdOccurence>;

/// An occurrence of the engine class `Base` that overrides nothing but the pure GetBoundaries:
/// it answers what `Base` answers.
template <class Base>
class BareOf : public Base {
 public:
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};
/// The bare root occurrence.
using Bare = BareOf<KyrSubdOccurence>;

/// The code of the engine internal error raised by `f`, 0 when none is raised.
inline unsigned CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrSubdInternalError& e) {
    return e.GetId();
  }
  return 0;
}

/// The message parameters of the "not yet built" error raised by `f` ("" when none).
inline std::string NotYetBuiltMember(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrError& e) {
    return e.GetParameters().empty() ? std::string("?") : e.GetParameters().front();
  }
  return "";
}

}  // namespace KyrSubdTest
