#pragma once

#include "KyrOrxOperator.h"

class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Skill values given to the creation functions of the geometric operators: 0 is the
/// basic skill, 1 the usual one of the engine, 2 the advanced one (curve/curve
/// intersections among others). An operator keeps the value it was made with.
constexpr int kKyrGeoSkillBasic = 0;
constexpr int kKyrGeoSkillStandard = 1;
constexpr int kKyrGeoSkillAdvanced = 2;

/// The common frame of the platform's geometric operators. Each operator is made by a
/// creation function from the factory, the software configuration, its operands and a
/// skill value; it is configured through its setters, run with `Run` (which calls the
/// extension's RunOperator, that is this class's RunOperator), read back through its
/// getters in the order of its solutions, and released by `Remove`.
///
/// Subclasses put their work in RunOperator. Operand pairs that an operator does not handle
/// are refused when it is made, by ThrowUnsupportedOperands, never answered as "no solution".
class KyrGeoOperator : public KyrOrxOperator {
 public:
  /// An operator on `factory` (not counted; may be null), with `configuration` (a reference is
  /// held; may be null), the operator identifier `identifier` and the skill value `skill`.
  KyrGeoOperator(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 const char* identifier, int skill = kKyrGeoSkillStandard);
  ~KyrGeoOperator() override;

  /// Releases the caller's reference: the operator is destroyed when none is left.
  void Remove();

  /// The skill value the operator was made with.
  int GetSkill() const { return skill_; }

  /// The work of the run: answers 0 for success and nonzero for failure. Called by `Run`
  /// through the extension; raises platform errors for refused inputs.
  virtual int RunOperator() = 0;

  /// Whether the operator has been run successfully since it was made or last configured.
  bool HasRun() const { return hasRun_; }

  /// Raises the platform's input error for an operand pair that the creation function
  /// `creator` does not handle (the name of the creator is the error's parameter).
  [[noreturn]] static void ThrowUnsupportedOperands(const char* creator);

  /// For the creation functions of the operators that run as soon as they are made at the basic
  /// skill: runs `op` when `skill` is kKyrGeoSkillBasic and answers it; when the run throws,
  /// removes `op` and lets the error go on.
  template <class T>
  static T* RunWhenBasic(T* op, int skill) {
    if (skill != kKyrGeoSkillBasic) return op;
    try {
      op->Run();
    } catch (...) {
      op->Remove();
      throw;
    }
    return op;
  }

 protected:
  /// Marks the operator as not run: configuration setters call it so that a getter read
  /// before the next `Run` is refused.
  void ResetRun() { hasRun_ = false; }
  /// Raises the platform's input error when the operator is read before a successful `Run`;
  /// `member` is the name of the reading member.
  void RequireRun(const char* member) const;

  /// Makes the extension that forwards the run to RunOperator.
  KyrExtGeoOperator* CreateExtensible() override;

 private:
  friend class KyrGeoOperatorExt;
  int skill_;
  bool hasRun_ = false;
};
