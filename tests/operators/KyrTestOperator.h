#pragma once

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrExtTopOperator.h"
#include "KyrIOrxObject.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

/// The extension of KyrTestOperator: its run makes the operator's result the body it was told to
/// build (failing with 1 when none), and it answers the polyhedral tests as the test sets them.
class KyrTestOperatorExt : public KyrExtTopOperator {
 public:
  /// An extension of no operator; the operator's constructor binds it.
  KyrTestOperatorExt() = default;

  /// The body the run gives as result (null: the run fails with 1).
  KyrBody* bodyToBuild = nullptr;
  /// The inputs that count as polyhedral.
  std::vector<KyrIOrxObject*> polyhedral;
  /// Whether polyhedral inputs, and mixed polyhedral and exact inputs, are allowed.
  bool polyAllowed = false;
  bool mixedAllowed = false;
  /// Number of runs.
  int runs = 0;
  /// What PartialRun answers (1, not done, as the base) and what it was given last.
  int partialRunAnswer = 1;
  int partialRuns = 0;
  KyrBody* partialBody = nullptr;
  KyrOrxJournalList* partialJournal = nullptr;

  int RunOperator() override;
  int PartialRun(KyrBody* body, KyrOrxJournalList* journal) override {
    ++partialRuns;
    partialBody = body;
    partialJournal = journal;
    return partialRunAnswer;
  }
  bool Is_PolyInputs_Allowed() override { return polyAllowed; }
  bool Is_MixedPolyExactInputs_Allowed() override { return mixedAllowed; }
  using KyrExtTopOperator::AddInputBody;
  using KyrExtTopOperator::RetrieveTopCheckJournalData;
  using KyrExtTopOperator::SetFullyDefinedForInputAndOutputObjects;

 protected:
  bool IsPolyhedralInput(KyrIOrxObject* object) override {
    for (KyrIOrxObject* p : polyhedral)
      if (p == object) return true;
    return false;
  }
};

/// A topological operator for the tests: it declares the inputs listed in `declared` when asked
/// to (then calls the base), and its extension's run builds a body.
class KyrTestOperator : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data` (its configuration must be set) and freeze `mode`.
  KyrTestOperator(KyrGeoFactory* factory, const KyrTopData& data,
                  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On)
      : KyrTopOperator(factory, &data, mode, new KyrTestOperatorExt(), "TestOperator") {}

  /// The extension, as the test extension.
  KyrTestOperatorExt* Ext() const { return static_cast<KyrTestOperatorExt*>(GetTopExtensible(false)); }

  /// The inputs declared by RequireDefinitionOfInputAndOutputObjects.
  std::vector<std::pair<KyrBody*, KyrTopCheckJournalType>> declared;
  /// Number of declaration requests.
  int declarations = 0;

  void RequireDefinitionOfInputAndOutputObjects() override {
    ++declarations;
    for (const auto& [body, kind] : declared) AddInputBody(body, kind);
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }

  using KyrTopOperator::CreateTopDataForInner;
  using KyrTopOperator::GetTopCheckJournalData;
  using KyrTopOperator::SetResult;
};

namespace kyr_test_operator {
/// Reaches the protected SetResult of any topological operator: the extension serves operators
/// of other classes too (a replayed operator of its own test), so its operator is not cast down.
struct ResultSetter : KyrTopOperator {
  static void Set(KyrTopOperator* op, KyrBody* body) { (op->*&ResultSetter::SetResult)(body); }
};
}  // namespace kyr_test_operator

inline int KyrTestOperatorExt::RunOperator() {
  ++runs;
  KyrTopOperator* op = GetTopOperator();
  if (!op || !bodyToBuild) return 1;
  kyr_test_operator::ResultSetter::Set(op, bodyToBuild);
  return 0;
}
