/*
 * Finds candidate clashing faces of a body by comparing bounding boxes in pairs, with no exact
 * geometry. SetInputCells fills the list of given faces, Run compares them with each other and
 * with the body's remaining faces, and CreateFacePairIterator hands out a copy of the stored
 * pairs. Input changed after a run leaves those pairs as they were until Run is called again.
 */
#include "KyrIPGMHybClashBodyChecker.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrTolerance.h"

namespace {

using FacePairs = std::vector<std::pair<KyrFace*, KyrFace*>>;

class FacePairIterator : public KyrIPGMHybClashFacePairIterator {
 public:
  explicit FacePairIterator(FacePairs pairs) : pairs_(std::move(pairs)) {}
  void Start() override { index_ = 0; }
  bool IsEnd() const override { return index_ >= pairs_.size(); }
  KyrFace* GetFirstFace() const override { return IsEnd() ? nullptr : pairs_[index_].first; }
  KyrFace* GetSecondFace() const override { return IsEnd() ? nullptr : pairs_[index_].second; }
  void Next() override {
    if (!IsEnd()) ++index_;
  }

 private:
  FacePairs pairs_;
  std::size_t index_ = 0;
};

class HybClashBodyChecker : public KyrIPGMHybClashBodyChecker {
 public:
  // The body must not be null, which the factory function below checks first; the destructor gives
  // back the reference taken here.
  explicit HybClashBodyChecker(KyrBody* body) : body_(body) { body_->AddRef(); }
  ~HybClashBodyChecker() override { body_->Release(); }

  void SetInputCells(const KyrListPtrKyrCell& cells, int mode) override {
    if (mode == 1) faces_.clear();
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* face = dynamic_cast<KyrFace*>(cells[i]);
      if (face && std::find(faces_.begin(), faces_.end(), face) == faces_.end())
        faces_.push_back(face);
    }
  }

  int Run(int, unsigned char& found) override {
    found = 0;
    ran_ = true;
    pairs_.clear();
    KyrGeoFactory* factory = body_->GetFactory();
    const double resolution = factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
    KyrListPtrKyrCell all;
    body_->GetAllCells(all, 2);
    std::vector<KyrFace*> others;
    for (int i = 1; i <= all.Size(); ++i) {
      auto* face = dynamic_cast<KyrFace*>(all[i]);
      // Leaving out the given faces keeps a face from being paired with itself and a given pair
      // from appearing twice.
      if (face && std::find(faces_.begin(), faces_.end(), face) == faces_.end() &&
          std::find(others.begin(), others.end(), face) == others.end())
        others.push_back(face);
    }
    auto meet = [resolution](KyrFace* a, KyrFace* b) {
      const KyrMathBox* boxA = a->Get3DBoundingBox();
      const KyrMathBox* boxB = b->Get3DBoundingBox();
      return boxA && boxB && boxA->Intersects(*boxB, resolution);
    };
    // With A and B given in a body of A, B and C, the tests are A-B, A-C, then B-C; starting j at
    // i + 1 avoids B-A.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
      for (std::size_t j = i + 1; j < faces_.size(); ++j)
        if (meet(faces_[i], faces_[j])) pairs_.push_back({faces_[i], faces_[j]});
      for (KyrFace* other : others)
        if (meet(faces_[i], other)) pairs_.push_back({faces_[i], other});
    }
    found = pairs_.empty() ? 0 : 1;
    return static_cast<int>(pairs_.size());
  }

  KyrIPGMHybClashFacePairIterator* CreateFacePairIterator() override {
    // ran_ tells a run without pairs, which yields an iterator already at its end, from no run; a
    // failed allocation also answers null.
    return ran_ ? new (std::nothrow) FacePairIterator(pairs_) : nullptr;
  }

 private:
  KyrBody* body_;
  std::vector<KyrFace*> faces_;
  FacePairs pairs_;
  bool ran_ = false;
};

}  // namespace

KyrIPGMHybClashBodyChecker* KyrPGMCreateHybClashBodyChecker(KyrBody* body,
                                                            KyrSoftwareConfiguration*) {
  if (!body) return nullptr;
  return new (std::nothrow) HybClashBodyChecker(body);
}
